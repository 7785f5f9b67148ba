// The retention stage panel: the bonus of the current day of the login streak
// and that day, in the payout currency; greyed out with "0" and "-" when the
// stage gives nothing.
#pragma once

#include "rewards/dailybonus/BonusStageWidgetView.h"

#include <string>

namespace zobrin {

class RetentionBonusWidgetView : public BonusStageWidgetView {
public:
    static constexpr const char* kViewName = "RetentionBonusWidget";

    explicit RetentionBonusWidgetView(const std::string& name);

    void OnInitcompleted() override;
    void OnViewUpdate() override;
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    void DisableWidget();
    void EnableWidget();

    KSBMFontLabel* GetRetentionBonusLabel() const { return retentionBonusLabel; }
    KSBMFontLabel* GetRetentionDayLabel() const { return retentionDayLabel; }

private:
    KSBMFontLabel* retentionBonusLabel = nullptr;
    KSBMFontLabel* retentionDayLabel = nullptr;
};

}  // namespace zobrin
