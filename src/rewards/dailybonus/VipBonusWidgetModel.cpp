/*
 * Keeps the figures given to ConfigureVipBonus and derives the shown multiplier and total from
 * them on request.
 */
#include "rewards/dailybonus/VipBonusWidgetModel.h"
#include "framework/core/ZBRSaturating.h"

namespace zobrin {

void VipBonusWidgetModel::ConfigureVipBonus(int64_t amount, int multiplier, float percentage) {
    vipBonusAmount = amount;
    vipBonusMultiplier = multiplier;
    vipBonusPercentage = percentage;
    // A percentage of 0 still counts as a percentage; kNoPercentage alone selects the multiplier.
    showPercentage = percentage != kNoPercentage;
}

int VipBonusWidgetModel::GetVipBonusMultiplier() const {
    return showPercentage ? static_cast<int>(vipBonusPercentage) : vipBonusMultiplier;
}

int64_t VipBonusWidgetModel::GetVipBonusTotalAmount() const {
    if (!showPercentage) return zobrin::SaturatingMultiply(vipBonusAmount, vipBonusMultiplier);
    // Single precision throughout, as the screen's own VIP stage computes it.
    const float amount = static_cast<float>(vipBonusAmount);
    const float p = vipBonusPercentage;
    float total = amount + amount * (p / 100.0f);
    if (p > 0) {
        // Raises the total to a full hundred: 1000 with 25 percent gives 1250, remainder 50, so 50
        // is added for 1300. A total of 60 equals its own remainder and becomes 100.
        const int64_t remainder = zobrin::SaturatingFromDouble(total) % 100;
        if (static_cast<float>(remainder) == total)
            total = 100;
        else if (remainder > 0)
            total = total + static_cast<float>(100 - remainder);
    }
    return zobrin::SaturatingFromDouble(total);
}

}  // namespace zobrin
