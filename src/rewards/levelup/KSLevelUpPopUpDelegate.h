// What a level-up popup tells its creator (the game delegate) when the player
// collects the level's rewards: the three amounts, the level and the points
// the delegate flies them from. Not owned by the popup.
#pragma once

#include "engine/Types.h"

#include <cstdint>

namespace kestova {

class KSLevelUpPopUpDelegate {
public:
    // At most once per popup.
    virtual void OnLevelUpBonusCollect(int64_t primary, int64_t secondary, int64_t tertiary, int64_t level,
                                       engine::Point primaryPosition, engine::Point secondaryPosition,
                                       engine::Point tertiaryPosition) = 0;

protected:
    ~KSLevelUpPopUpDelegate() = default;
};

}  // namespace kestova
