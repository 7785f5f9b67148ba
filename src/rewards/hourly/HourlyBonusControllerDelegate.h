// What the hourly-bonus widget asks of the game delegate: the collect tap,
// the end of the bonus timer, the watch-ad and take-survey buttons. The
// controller does not own it.
#pragma once

#include "engine/Types.h"

namespace zobrin {

class HourlyBonusControllerDelegate {
public:
    virtual void OnHBCollectButtonClick(engine::Point origin) = 0;
    virtual void OnHBTimerFinish() = 0;
    virtual void HBWatchAD() = 0;
    virtual void HBTakeSurvey() = 0;

protected:
    ~HourlyBonusControllerDelegate() = default;
};

}  // namespace zobrin
