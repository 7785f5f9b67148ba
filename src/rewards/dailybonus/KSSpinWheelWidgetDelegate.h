// How a spin wheel tells its host that a spin has ended: the amount won over
// all win positions, the currency of the last of them, and whether the spin
// was cut short. The host owns the wheel; the wheel does not own the host.
#pragma once

#include "rewards/dailybonus/KSCurrencyType.h"

#include <cstdint>

namespace zobrin {

class KSWheelWedgeView;

class KSSpinWheelWidgetDelegate {
public:
    virtual void KSSpinWheelGameOver(int64_t payout, KSCurrencyType currency, bool quickStopped) = 0;
    // A host's own wedge view; the wheel builds its own and never asks.
    virtual KSWheelWedgeView* KSCreateWheelWedgeView() { return nullptr; }

    virtual ~KSSpinWheelWidgetDelegate() = default;
};

}  // namespace zobrin
