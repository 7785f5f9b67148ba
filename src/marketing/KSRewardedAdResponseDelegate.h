// The answerer of a watched rewarded ad: told the rewards ({"rewards": ...,
// "rewardPriority": ...}) once when the ad's reward is reported, to credit
// and save its part of them, and again with the point the reward popup's
// collect was tapped at, to show them (a reload may drop the popup before).
#pragma once

#include "engine/Dictionary.h"
#include "engine/Types.h"

namespace kestova {

class KSRewardedAdResponseDelegate {
public:
    virtual void OnRewardedAdBonusEarned(engine::Dictionary* rewards) = 0;
    // Credits nothing: the report did.
    virtual void OnRewardedAdBonusCollect(engine::Dictionary* rewards, engine::Point point) = 0;

protected:
    ~KSRewardedAdResponseDelegate() = default;
};

}  // namespace kestova
