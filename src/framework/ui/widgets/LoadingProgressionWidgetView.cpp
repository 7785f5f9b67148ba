/*
 * Shows loading progress as a bar that trails the real value, and reports when the loading may
 * end. Loading the view builds the layout, whose entries reach CreateCustomObject and set the bar
 * and glow pointers; either stays null when the layout lacks it, so updates test them. Each update
 * moves the shown progress first, then tests the new value for completion.
 */
#include "framework/ui/widgets/LoadingProgressionWidgetView.h"

#include "framework/core/ZBRProcessState.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/ZBRGameServices.h"
#include "framework/ui/controls/KSMeterObject.h"
#include "framework/ui/text/KSBMFontLabel.h"

namespace zobrin {

std::string LoadingProgressionWidgetView::fontConfigFileName;

namespace {

const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkUI, "LoadingProgressionWidgetView font configuration",
                           [] { LoadingProgressionWidgetView::SetFontConfigFileName(""); });

}  // namespace

LoadingProgressionWidgetView::LoadingProgressionWidgetView(bool autoComplete)
    : KSWidgetView(kWidgetName), autoComplete(autoComplete) {}

void LoadingProgressionWidgetView::OnViewLoad() {
    // The font configuration has to be in place before the layout, because building the version
    // label reads from it.
    if (!fontConfigFileName.empty()) LoadFontConfig(fontConfigFileName, "");
    LoadLayout(kLayoutName, kLayoutKind);
}

ZBRDrawable* LoadingProgressionWidgetView::CreateCustomObject(engine::String* frameName,
                                                              const layoutData& entry, bool animated) {
    if (entry.type == "Loading" && entry.name == "Bar") {
        bar = CreateObjectFromLayout<KSMeterObject>(frameName, entry, animated);
        bar->setMeterType(kMeterFillLeftToRight);
        bar->SetMeterTo(0.0f);
        addDisplayChild(bar);
    } else if (entry.type == "Loading" && entry.name == "Glow") {
        glow = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        // The layout lists the bar first; without one the glow stays where laid out.
        if (bar) glow->SetCenterX(bar->GetCenterX() - bar->GetWidth() / 2);
        addDisplayChild(glow);
    } else if (entry.type == "Label" && entry.name == "VersionNumber") {
        LoadAndAddLabelFromConfig<KSBMFontLabel>("v" + ZBRGameServices::Get()->GetVersionName(), frameName,
                                                 entry);
    }
    return nullptr;
}

void LoadingProgressionWidgetView::AdvanceDisplayedProgress() {
    ZBRGameServices* game = ZBRGameServices::Get();
    // Without a loading flow there is nothing to follow: the bar stays.
    const float target = game->HasLoadingFlow() ? game->GetLoadingProgression() : displayedProgress;
    // The step shrinks with the gap, so the bar nears its target without a jump. From 0 towards a
    // steady 1 it shows 0.033, then 0.066, and comes within 0.05 of full after 89 updates.
    displayedProgress = displayedProgress + (target - displayedProgress) / kEaseDivisor;
    if (bar) bar->SetMeterTo(displayedProgress);
    if (glow && bar) {
        const float width = bar->GetWidth();
        // Left edge plus the filled part: a bar centred at 200 and 300 wide starts at 50, so at
        // progress 0.5 the glow sits at 200.
        glow->SetCenter(bar->GetCenterX() - width / 2 + width * displayedProgress, bar->GetCenterY());
    }
}

bool LoadingProgressionWidgetView::IsBarNearlyFull() const {
    return 1.0 - static_cast<double>(displayedProgress) < static_cast<double>(kCompletionGap);
}

void LoadingProgressionWidgetView::OnViewUpdate() {
    AdvanceDisplayedProgress();
    ZBRGameServices* game = ZBRGameServices::Get();
    // Both tests are needed: the shown value lags behind the real one, so loading can be completed
    // while the bar is still visibly short of full.
    if (autoComplete && IsBarNearlyFull() && game->IsGameLoadingCompleted())
        game->LoadingAnimationCompleted();
}

}  // namespace zobrin
