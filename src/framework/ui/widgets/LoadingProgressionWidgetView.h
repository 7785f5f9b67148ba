// The progress bar of the start-up loading screen: a meter ("Bar"), a glow
// riding on the bar's filled end ("Glow") and the app's version, built from
// the "LoadingScreen" layout when the view loads. Every update eases the
// shown progress a thirtieth of the way towards the loading flow's, and with
// auto-complete on, once the bar is within 0.05 of full and the hub reports
// loading completed, ends the loading through the hub (on every such update:
// the hub shows the first screen only once). The bar, the glow and the label
// belong to the view's display list; the loading panel owns the view.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace zobrin {

class KSMeterObject;
class ZBRBasicObject;

// The view loads its own layout; the model only satisfies the framework.
class LoadingProgressioWidgetModel : public KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

class LoadingProgressionWidgetView : public KSWidgetView {
public:
    static constexpr const char* kWidgetName = "LoadingProgressWidget";
    static constexpr const char* kLayoutName = "LoadingScreen";
    static constexpr int kLayoutKind = 1;
    // Each update closes this fraction of the gap to the flow's progress.
    static constexpr float kEaseDivisor = 30.0f;
    // The gap to full below which the loading may end (compared as the
    // single-precision value widened to double).
    static constexpr float kCompletionGap = 0.05f;

    explicit LoadingProgressionWidgetView(bool autoComplete);

    // Class-wide: empty by default; a subclass sets it before its view loads.
    static void SetFontConfigFileName(const std::string& name) { fontConfigFileName = name; }
    static std::string GetFontConfigFileName() { return fontConfigFileName; }

    void OnInitcompleted() override {}
    // The font configuration when one is named, then the layout.
    void OnViewLoad() override;
    void OnViewUnload() override {}
    // Eases towards the flow's progress; may end the loading (see above).
    void OnViewUpdate() override;
    // "Loading" "Bar" and "Glow", and "Label" "VersionNumber"; nothing else,
    // and never an object for the layouter.
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    float GetDisplayedProgress() const { return displayedProgress; }
    bool GetAutoComplete() const { return autoComplete; }
    KSMeterObject* GetBar() const { return bar; }
    ZBRBasicObject* GetGlow() const { return glow; }

protected:
    // Reads the flow's progress, eases the shown one towards it and moves the
    // bar and the glow (steps shared with the product's loading screen).
    void AdvanceDisplayedProgress();
    // The bar is within the completion gap of full.
    bool IsBarNearlyFull() const;

    float displayedProgress = 0;
    bool autoComplete;
    KSMeterObject* bar = nullptr;
    ZBRBasicObject* glow = nullptr;

private:
    static std::string fontConfigFileName;
};

}  // namespace zobrin
