// How a daily bonus game (the wheel, the scratch card) tells the screen that
// hosts it that it has ended and what it paid.
#pragma once

#include "rewards/dailybonus/KSCurrencyType.h"

#include <cstdint>

namespace zobrin {

class DailyBonusWidgetDelegate {
public:
    virtual ~DailyBonusWidgetDelegate() = default;

    virtual void BonusGameOver(int64_t amount, KSCurrencyType currency, bool quickStopped) = 0;
};

}  // namespace zobrin
