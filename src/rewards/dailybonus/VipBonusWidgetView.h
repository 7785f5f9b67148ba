// The VIP stage panel: the bonus reached before the stage, the VIP
// multiplier ("3X") or percentage ("+20%") and the resulting total, in the
// payout currency, with a badge for a percentage; greyed out with zeroes
// when the stage gives nothing.
#pragma once

#include "rewards/dailybonus/BonusStageWidgetView.h"

#include <string>

namespace zobrin {

class VipBonusWidgetView : public BonusStageWidgetView {
public:
    static constexpr const char* kViewName = "VipBonusWidget";

    explicit VipBonusWidgetView(const std::string& name);

    void OnInitcompleted() override;
    void OnViewUpdate() override;
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    void DisableWidget();
    void EnableWidget();

    KSBMFontLabel* GetVipAmountLabel() const { return vipAmountLabel; }
    KSBMFontLabel* GetVipMultiplierLabel() const { return vipMultiplierLabel; }
    KSBMFontLabel* GetVipTotalLabel() const { return vipTotalLabel; }
    ZBRBasicObject* GetVipBadge() const { return vipBadge; }

private:
    KSBMFontLabel* vipAmountLabel = nullptr;
    KSBMFontLabel* vipMultiplierLabel = nullptr;
    KSBMFontLabel* vipTotalLabel = nullptr;
    ZBRBasicObject* vipBadge = nullptr;
};

}  // namespace zobrin
