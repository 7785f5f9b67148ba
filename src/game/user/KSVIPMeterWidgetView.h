// The VIP meter widget's view: the meter base, the fill meter, pictures of
// the current and the next tier and, at the top tier, the "ULTIMATE VIP"
// label, built from its layout. ShowMeterFill fills the meter from empty to
// the model's progression over 15 frames. The objects it creates belong to
// its display list; the view owns its model.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace zobrin {
class KSBMFontLabel;
class KSMeterObject;
}  // namespace zobrin

namespace kestova {

class KSVIPMeterWidgetView : public zobrin::KSWidgetView {
public:
    static constexpr int kTopTier = 5;
    static constexpr int kFillFrames = 15;
    static constexpr const char* kTopTierText = "ULTIMATE VIP";

    // Loads the named font configuration (no custom path).
    KSVIPMeterWidgetView(const std::string& fontConfig, const std::string& widgetId);

    // Builds the "VIP" and "Label" entries it knows into its display list;
    // always returns null.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // Re-crops the fill at its current length, then draws as usual.
    void Draw() override;

    // Ignored while a fill runs.
    void ShowMeterFill();
    // Tween callbacks of the fill.
    void MeterFillUpUpdate(engine::Object* value);
    void MeterFillUpComplete();
    // Empty meter, no label text.
    void ResetMeter();

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}

    bool IsFillInProgress() const { return fillInProgress; }
    zobrin::KSMeterObject* GetFillMeter() const { return fillMeter; }
    zobrin::KSBMFontLabel* GetTopTierLabel() const { return topTierLabel; }

private:
    int32_t Tier() const;
    float Progression() const;

    bool fillInProgress = false;
    zobrin::KSMeterObject* fillMeter = nullptr;
    zobrin::KSBMFontLabel* topTierLabel = nullptr;
};

}  // namespace kestova
