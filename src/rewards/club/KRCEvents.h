// The names of the notifications the rewards club posts (without an object)
// when a step of its server exchange ends. Observers compare names, so the
// texts are fixed.
#pragma once

namespace kestova {

class KRCEvents {
public:
    static const char* OnInitialize() { return "KRCEvents::OnInitialize"; }
    static const char* OnInitializeFailed() { return "KRCEvents::OnInitializeFailed"; }
    static const char* OnTierUpgrade() { return "KRCEvents::OnTierUpgrade"; }
    static const char* OnPointUpdateSuccess() { return "KRCEvents::OnPointUpdateSuccess"; }
    static const char* OnPointUpdateFailed() { return "KRCEvents::OnPointUpdateFailed"; }
    static const char* OnPurchaseUpdateSuccess() { return "KRCEvents::OnPurchaseUpdateSuccess"; }
    static const char* OnPurchaseUpdateFailed() { return "KRCEvents::OnPurchaseUpdateFailed"; }
};

}  // namespace kestova
