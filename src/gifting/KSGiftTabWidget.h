// The gift center's one widget, hosted by the "GiftCenter" custom popup: it
// shows one tab view at a time (claim or send, its bool model says which
// opens first), switches and rebuilds tabs on their buttons, and is the
// gifting system's UI refresh handler while it exists. The tab view is its
// child widget; the popup owns the widget through its display list.
// Main thread only.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"
#include "gifting/KSGiftingSystem.h"

namespace kestova {

class KSGiftTabWidgetView;

class KSGiftTabWidget : public zobrin::KSWidgetView,
                        public zobrin::KSWidgetViewParentWrapper,
                        public KSGiftingSystem::KSGiftingUIRefreshHandler {
public:
    static constexpr const char* kWidgetId = "KSGiftTabWidget";

    // Registers as the gifting system's UI refresh handler.
    KSGiftTabWidget();
    ~KSGiftTabWidget() override;

    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }
    void ClosingParent() override;

    // Tab button callbacks: the shown tab goes and the asked one is built anew.
    void LoadClaimTab(engine::Object* sender);
    void LoadSendTab(engine::Object* sender);

    // ---- The gifting system's UI refresh handler; nothing while no tab is shown ----
    void RefreshGiftUIData() override;
    void RefreshUIAfterSendAll() override;
    void RefreshUIAfterClaimAll(engine::Dictionary* summary) override;
    void RemoveUI() override;
    void RefreshUIAfterSurvey() override;
    void ReloadCurrentTab() override;

    KSGiftTabWidgetView* GetCurrentTabView() const { return currentTabView; }

private:
    void LoadTab(bool claim);
    bool OpensOnClaim() const;
    void Unregister();

    KSGiftTabWidgetView* currentTabView = nullptr;  // a child widget
};

}  // namespace kestova
