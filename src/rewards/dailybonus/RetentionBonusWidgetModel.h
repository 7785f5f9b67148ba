// The retention stage panel's data: the bonus of the current day of the login
// streak and that day. The daily bonus screen configures it and keeps the
// running total itself; the panel's view owns the model.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
#include "rewards/dailybonus/KSCurrencyType.h"

#include <cstdint>

namespace zobrin {

class RetentionBonusWidgetModel : public KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    void ConfigureRetentionBonus(int64_t bonus, int day) {
        retentionBonus = bonus;
        retentionDay = day;
    }
    int64_t GetRetentionBonus() const { return retentionBonus; }
    int GetRetentionDay() const { return retentionDay; }
    void SetBonusPayoutCurrency(KSCurrencyType currency) { bonusPayoutCurrency = currency; }
    KSCurrencyType GetBonusPayoutCurrency() const { return bonusPayoutCurrency; }

private:
    int64_t retentionBonus = 0;
    int retentionDay = 0;
    KSCurrencyType bonusPayoutCurrency = KSCurrencyTypeNone;
};

}  // namespace zobrin
