// The VIP stage panel's data: the bonus reached before the stage and the VIP
// multiplier, or the VIP percentage (-1: none) that is added instead. The
// panel shows the total it works out; the daily bonus screen credits its own.
// The panel's view owns the model.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
#include "rewards/dailybonus/KSCurrencyType.h"

#include <cstdint>

namespace zobrin {

class VipBonusWidgetModel : public KSWidgetModel {
public:
    static constexpr float kNoPercentage = -1.0f;

    void OnModelLoad() override {}
    void OnModelUnload() override {}

    void ConfigureVipBonus(int64_t amount, int multiplier, float percentage);
    int64_t GetVipBonusAmount() const { return vipBonusAmount; }
    bool ShouldShowPercentageValue() const { return showPercentage; }
    // The multiplier, or with a percentage the percentage truncated.
    int GetVipBonusMultiplier() const;
    // The amount times the multiplier; with a positive percentage the amount
    // plus that share, raised to the next multiple of 100.
    int64_t GetVipBonusTotalAmount() const;
    void SetBonusPayoutCurrency(KSCurrencyType currency) { bonusPayoutCurrency = currency; }
    KSCurrencyType GetBonusPayoutCurrency() const { return bonusPayoutCurrency; }

private:
    int64_t vipBonusAmount = 0;
    int vipBonusMultiplier = 0;
    float vipBonusPercentage = kNoPercentage;
    bool showPercentage = false;
    KSCurrencyType bonusPayoutCurrency = KSCurrencyTypeNone;
};

}  // namespace zobrin
