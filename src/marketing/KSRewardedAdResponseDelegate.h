// The answerer of a watched rewarded ad: told the rewards ({"rewards": ...,
// "rewardPriority": ...}) and the point the collect was tapped at.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Types.h"

namespace kestova {

class KSRewardedAdResponseDelegate {
public:
    virtual void OnRewardedAdBonusCollect(engine::Dictionary* rewards, engine::Point point) = 0;

protected:
    ~KSRewardedAdResponseDelegate() = default;
};

}  // namespace kestova
