/*
 * Creates the bonus and day labels from the model while the layout is read, greys the stage out
 * once if the bonus is zero, and refreshes texts and currency icon on later updates. The model
 * must be set before the layout is read, since every step reads it directly.
 */
#include "rewards/dailybonus/RetentionBonusWidgetView.h"

#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "rewards/dailybonus/RetentionBonusWidgetModel.h"

namespace zobrin {

RetentionBonusWidgetView::RetentionBonusWidgetView(const std::string& name)
    : BonusStageWidgetView(name, "RetentionBonusWidget") {}

ZBRDrawable* RetentionBonusWidgetView::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                          bool animated) {
    bool handled = false;
    // The base class gets each entry first; what it handles is returned as it stands, and only the
    // labels it leaves over are matched by name below.
    ZBRDrawable* built = CreateStageObject(frameName, entry, animated, handled);
    if (handled || entry.type != "Label") return built;
    auto* retention = GetModel<RetentionBonusWidgetModel>();
    if (entry.name == "RetentionBonusAmount") {
        retentionBonusLabel = LoadAndAddLabelFromConfig<KSBMFontLabel>(
            ZBRUtils::FormatNumberWithComma(retention->GetRetentionBonus()), frameName, entry);
        return retentionBonusLabel;
    }
    if (entry.name == "RetentionBonusDay") {
        retentionDayLabel = LoadAndAddLabelFromConfig<KSBMFontLabel>(
            ZBRUtils::FormatNumberWithComma(retention->GetRetentionDay()), frameName, entry);
        return retentionDayLabel;
    }
    return nullptr;
}

void RetentionBonusWidgetView::OnInitcompleted() {
    // Tested only at this point: a bonus configured later does not lift the grey shade, which
    // takes a call to EnableWidget.
    if (GetModel<RetentionBonusWidgetModel>()->GetRetentionBonus() == 0) DisableWidget();
}

void RetentionBonusWidgetView::OnViewUpdate() {
    auto* retention = GetModel<RetentionBonusWidgetModel>();
    // While liveLabels is set, the model's values replace whatever text the labels had, including
    // the "0" and "-" from DisableWidget.
    if (liveLabels) {
        SetStageLabel(retentionBonusLabel, ZBRUtils::FormatNumberWithComma(retention->GetRetentionBonus()));
        SetStageLabel(retentionDayLabel, NumberToString(retention->GetRetentionDay()));
    }
    ShowCurrencyIcon(retention->GetBonusPayoutCurrency());
}

void RetentionBonusWidgetView::DisableWidget() {
    SetStageLabel(retentionBonusLabel, "0");
    SetStageLabel(retentionDayLabel, "-");
    TintStage(kDisabledShade, {retentionBonusLabel, retentionDayLabel});
}

void RetentionBonusWidgetView::EnableWidget() {
    // Restores the shade only; the texts stay as they are until an update with liveLabels set
    // rewrites them.
    TintStage(kEnabledShade, {retentionBonusLabel, retentionDayLabel});
}

}  // namespace zobrin
