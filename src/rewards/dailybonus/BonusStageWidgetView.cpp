/*
 * Builds the parts a daily bonus stage panel shares while its layout loads, then reveals and
 * recolours them on request. CreateStageObject records the background and leaves each currency
 * icon hidden; ShowCurrencyIcon finds one by name and records it for TintStage. The recorded
 * pointers stay null for a layout that lacks the entry, so they are tested before use.
 */
#include "rewards/dailybonus/BonusStageWidgetView.h"

#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/text/KSBMFontLabel.h"

namespace zobrin {

BonusStageWidgetView::BonusStageWidgetView(const std::string& name, const std::string& backgroundName)
    : KSWidgetView(name), backgroundName(backgroundName) {}

ZBRDrawable* BonusStageWidgetView::CreateStageObject(engine::String* frameName, const layoutData& entry,
                                                     bool animated, bool& handled) {
    handled = false;
    if (entry.type == "BG" && entry.name.find(backgroundName) != std::string::npos) {
        handled = true;
        background = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(background);
        // Null with handled true means the entry is used up, so a caller must test handled, not
        // the result.
        return nullptr;
    }
    if (entry.type == "Currency") {
        handled = true;
        auto* icon = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(icon);
        icon->SetVisible(false);
        return icon;
    }
    return nullptr;
}

void BonusStageWidgetView::ShowCurrencyIcon(KSCurrencyType currency) {
    // After one icon is shown, another currency changes nothing; a failed lookup leaves the flag
    // false, so a later call tries again.
    if (currencyShown || currency == KSCurrencyTypeNone) return;
    if (ZBRBasicObject* icon = GetLayoutObjectByName(CurrencyIconName(currency))) {
        currencyIcon = icon;
        icon->SetVisible(true);
        currencyShown = true;
    }
}

void BonusStageWidgetView::TintStage(float shade, std::initializer_list<KSBMFontLabel*> labels) {
    liveLabels = false;
    if (background) background->SetColor(shade, shade, shade, 1);
    for (KSBMFontLabel* label : labels)
        if (label) label->SetColor(shade, shade, shade, 1);
    if (currencyIcon) currencyIcon->SetColor(shade, shade, shade, 1);
}

void SetStageLabel(KSBMFontLabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace zobrin
