// The collect panel's data: the total to show, the currency it is paid in, the
// price label of the collect-and-buy button and whether that button shows a
// rewarded ad instead of a purchase. The daily bonus screen pushes the values;
// the panel's view owns the model.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
#include "rewards/dailybonus/KSCurrencyType.h"

#include <cstdint>
#include <string>

namespace zobrin {

class DailyBonusBaseWidgetModel : public KSWidgetModel {
public:
    // The collect-and-buy button's label in ad mode.
    static const std::string WATCH_AD_LABEL;

    DailyBonusBaseWidgetModel(const std::string& btnLabelText, bool adMode);

    void OnModelLoad() override {}
    void OnModelUnload() override {}

    void ConfigureDailyBonusBase(int64_t total) { totalBonus = total; }
    int64_t GetTotalBonus() const { return totalBonus; }
    void SetBonusPayoutCurrency(KSCurrencyType currency) { bonusPayoutCurrency = currency; }
    KSCurrencyType GetBonusPayoutCurrency() const { return bonusPayoutCurrency; }
    std::string GetBtnLabelText() const { return btnLabelText; }
    bool GetAdMode() const { return adMode; }

private:
    std::string btnLabelText;
    bool adMode;
    int64_t totalBonus = 0;
    KSCurrencyType bonusPayoutCurrency = KSCurrencyTypeNone;
};

}  // namespace zobrin
