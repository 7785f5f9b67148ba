// How the free-coins and daily-bonus screens tell the casino framework about
// sign-ins, shares and ad requests, and ask it for the reward popup's size.
// The casino utility implements it; the platform mediator holds it unowned.
#pragma once

#include <string>

namespace kestova {

class KSCustomPlatformDelegate {
public:
    virtual void OnFBSignedIn(const std::string& source) = 0;
    virtual void OnEmailShared() = 0;
    virtual void AdRequested(const std::string& placement) = 0;
    virtual void AdRewardCompleted() {}
    virtual std::string RewardPopupSize() { return ""; }

protected:
    ~KSCustomPlatformDelegate() = default;
};

}  // namespace kestova
