// The full-screen progress screen of the device asset packs: one widget with
// a loading bar and a message line that polls the device asset pack manager
// every frame and announces "KS_BUNDLED_ASSET_DOWNLOAD_COMPLETED" once all
// packs have ended. Nothing in the game opens it; whoever shows it decides
// what follows the announcement. The screen stack owns the screen; the
// screen's display list owns the widget view, which owns its model; the bar
// and the label belong to the view's display list.
#pragma once

#include "engine/Types.h"
#include "framework/ui/KSInteractiveScreen.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "net/assets/KSBundledAssetManager.h"

namespace zobrin {

class KSBMFontLabel;
class KSMeterObject;

class KSAssetOptimizationWidgetModel : public KSWidgetModel {
public:
    static constexpr const char* kLayoutName = "AssetOptimization";

    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

class KSAssetOptimizationWidgetView : public KSWidgetView, public KSBundledAssetManagerDelegate {
public:
    static constexpr const char* kViewName = "LoadingWidget";
    static constexpr const char* kFontConfig = "AssetOptimizationFontConfig.json";
    static constexpr const char* kCompletedNotification =
        KSBundledAssetManager::KS_BUNDLED_ASSET_DOWNLOAD_COMPLETED;

    explicit KSAssetOptimizationWidgetView(const std::string& widgetId) : KSWidgetView(widgetId) {}

    // The view built from its model, layout and font configuration, with its
    // origin at the point; one reference for the caller.
    static KSAssetOptimizationWidgetView* CreatWidget(engine::Point point);

    // The "LoadingBar" meter (empty) and the "Message" label; nothing else is built.
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;
    // Polls the manager, then draws the widget.
    void Draw() override;
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}

    void InitializingManager() override;
    // The bar follows the manager's progress and the label its message.
    void GetDownloadProgression(float percent) override;
    void AllBundledAssetDownloadCompleted() override;

    KSMeterObject* GetLoadingBar() const { return m_loadingBar; }
    KSBMFontLabel* GetMessageLabel() const { return m_messageLabel; }

private:
    KSMeterObject* m_loadingBar = nullptr;
    KSBMFontLabel* m_messageLabel = nullptr;
};

class KSAssetOptimizationScreen : public KSInteractiveScreen {
public:
    KSAssetOptimizationScreen() = default;

    // The widget at the origin, drawn and touchable, then the reveal.
    void LoadContent() override;
    void UnloadContent() override;
    using KSInteractiveScreen::CreateCustomObject;
    ZBRDrawable* CreateCustomObject(engine::String*, const layoutData&, bool) override { return nullptr; }

    KSAssetOptimizationWidgetView* GetWidget() const { return m_widget; }

private:
    // Belongs to the display list.
    KSAssetOptimizationWidgetView* m_widget = nullptr;
};

}  // namespace zobrin
