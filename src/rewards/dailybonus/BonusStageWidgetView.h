// What the VIP, retention and friend stage panels of the daily bonus screen
// share: the background and the hidden currency icons built from the layout,
// the payout currency's icon shown once it is known, and the grey (disabled)
// or white (enabled) tint. Each panel adds its labels. Whatever is built here
// belongs to the view's display list.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"
#include "rewards/dailybonus/KSCurrencyType.h"

#include <initializer_list>
#include <string>

namespace zobrin {

class KSBMFontLabel;
class ZBRBasicObject;

class BonusStageWidgetView : public KSWidgetView {
public:
    void OnViewLoad() override {}
    void OnViewUnload() override {}

    bool GetLiveLabels() const { return liveLabels; }
    ZBRBasicObject* GetBackground() const { return background; }
    ZBRBasicObject* GetCurrencyIcon() const { return currencyIcon; }
    bool GetCurrencyShown() const { return currencyShown; }

protected:
    // `backgroundName` is the part of the name that marks the panel's background entry.
    BonusStageWidgetView(const std::string& name, const std::string& backgroundName);

    // The background ("BG" whose name holds the panel's name, not handed
    // back) and the currency icons ("Currency", hidden, handed back); null
    // with `handled` false for every other entry.
    ZBRDrawable* CreateStageObject(engine::String* frameName, const layoutData& entry, bool animated,
                                   bool& handled);
    // Finds and shows the icon "Cur_N" of the currency the first time it can.
    void ShowCurrencyIcon(KSCurrencyType currency);
    // Labels stop following the model; background, labels and the icon, once
    // found, take the tint.
    void TintStage(float shade, std::initializer_list<KSBMFontLabel*> labels);

    static constexpr float kDisabledShade = 0.5f;
    static constexpr float kEnabledShade = 1.0f;

    bool liveLabels = true;
    ZBRBasicObject* background = nullptr;
    ZBRBasicObject* currencyIcon = nullptr;
    bool currencyShown = false;

private:
    std::string backgroundName;
};

// A label's text, when the layout has the label.
void SetStageLabel(KSBMFontLabel* label, const std::string& text);

}  // namespace zobrin
