// The names of the notifications the store posts about a purchase: its
// validation completed or failed, or the player cancelled it. Screens that
// start a purchase observe them.
#pragma once

namespace kestova {

class KSInAppEvents {
public:
    static const char* PurchaseValidatingCompleted();
    static const char* PurchaseValidatingFailed();
    static const char* PurchaseCancelled();
};

}  // namespace kestova
