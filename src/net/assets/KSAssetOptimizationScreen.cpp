/*
 * Shows the progress of the bundled packs by asking their manager for its state on each draw. The
 * manager answers through the delegate methods of the view, which move the bar, change the message
 * or post the completion notification. The screen itself just builds the widget, registers it for
 * display and touch, and reveals it.
 */
#include "net/assets/KSAssetOptimizationScreen.h"

#include "engine/Log.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSMeterObject.h"
#include "framework/ui/text/KSBMFontLabel.h"

namespace zobrin {

// ---- Widget view ----

KSAssetOptimizationWidgetView* KSAssetOptimizationWidgetView::CreatWidget(engine::Point point) {
    auto* model = new KSAssetOptimizationWidgetModel();
    // Layout and font configuration are set before initWithModel, so both are there for whatever
    // it builds.
    model->AddLayout(KSAssetOptimizationWidgetModel::kLayoutName, 1);
    auto* view = new KSAssetOptimizationWidgetView(kViewName);
    view->LoadFontConfig(kFontConfig, "");
    view->initWithModel(model);
    view->SetOrigin(static_cast<int>(point.x), static_cast<int>(point.y));
    return view;
}

ZBRDrawable* KSAssetOptimizationWidgetView::CreateCustomObject(engine::String* frameName,
                                                               const layoutData& entry, bool animated) {
    if (entry.type == "MeterObject" && entry.name == "LoadingBar") {
        auto* meter = CreateObjectFromLayout<KSMeterObject>(frameName, entry, animated);
        meter->setMeterType(kMeterFillLeftToRight);
        meter->SetMeterTo(0);
        m_loadingBar = meter;
        addDisplayChild(meter);
    } else if (entry.type == "Label" && entry.name == "Message") {
        // Drawn with the bar: the display list keeps it.
        m_messageLabel = LoadAndAddLabelFromConfig<KSBMFontLabel>(
            KSBundledAssetManager::GetInstance()->getDisplayMessage(), frameName, entry);
    }
    // Null although something may have been built: the meter and the label have already been added
    // to the view above.
    return nullptr;
}

void KSAssetOptimizationWidgetView::Draw() {
    // Polled before drawing, so the bar and the message show this frame's values.
    KSBundledAssetManager::GetInstance()->NotifyManagerStatus(this);
    KSWidgetView::Draw();
}

void KSAssetOptimizationWidgetView::InitializingManager() {
    engine::log("[KSAssetOptimizationWidgetView] InitializingManager!!!");
}

void KSAssetOptimizationWidgetView::GetDownloadProgression(float percent) {
    engine::log("[KSAssetOptimizationWidgetView] Progression : %f", percent);
    KSBundledAssetManager* manager = KSBundledAssetManager::GetInstance();
    // The meter takes a fraction, so 45 percent becomes 0.45. Bar and label stay null when the
    // layout has no such entry.
    if (m_loadingBar) m_loadingBar->SetMeterTo(manager->GetDownloadProgression() / 100);
    if (m_messageLabel) m_messageLabel->SetText(manager->getDisplayMessage());
}

void KSAssetOptimizationWidgetView::AllBundledAssetDownloadCompleted() {
    engine::log("[KSAssetOptimizationWidgetView] All asset download completed!");
    // Posted once per run, because the manager leaves its all-ended state right after this call.
    ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kCompletedNotification, false);
}

// ---- Screen ----

void KSAssetOptimizationScreen::LoadContent() {
    KSInteractiveScreen::LoadContent();
    m_widget = KSAssetOptimizationWidgetView::CreatWidget(engine::Point{0, 0});
    addDisplayChild(m_widget);
    AddToInteractiveList(m_widget);
    RevealScreen();
}

void KSAssetOptimizationScreen::UnloadContent() {
    KSInteractiveScreen::UnloadContent();
}

}  // namespace zobrin
