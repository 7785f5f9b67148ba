// One widget view for small informational popups: a title, a message, an
// optional bet value and coin icon, and buttons whose meaning their layout
// type fixes (continue or try again, contact us, Facebook connect, play,
// reconnect). It is hosted in a popup, its parent, which its buttons close.
// The case "BetUnlock" (the maximum bet was unlocked) also reports analytics
// and raises hub events. The view owns its model (GenericInfoWidgetModel);
// the parent is not owned; buttons, labels and icon belong to its display
// list. Main thread only.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"

#include <string>

namespace zobrin {

class GenericInfoWidget : public KSWidgetView, public KSWidgetViewParentWrapper {
public:
    static constexpr const char* kWidgetId = "GenericInfoWidget";
    static constexpr const char* kBetUnlock = "BetUnlock";

    // For "BetUnlock" the "trigger" analytics event is sent here.
    explicit GenericInfoWidget(const std::string& type);

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUpdate() override {}
    // Raises the model's unload event, when it has one.
    void OnViewUnload() override;
    // The hosting popup's own close button: for "BetUnlock" the "close"
    // analytics event and "BETUNLOCK_CLOSEPOPUP"; otherwise nothing.
    void ClosingParent() override;
    // "Button" entries by their type, "Label" entries by their type from the
    // font configuration, and the "Icon" of type "Coin"; nothing else.
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    void OnContinueButtonClicked(engine::Object* sender);
    void OnContactUsButtonClicked(engine::Object* sender);
    void OnFBConnectButtonClicked(engine::Object* sender);
    void OnPlayButtonClicked(engine::Object* sender);
    // Reloads the game, the first time only: the reload tears the popup down.
    void OnReconnectBtnClicked(engine::Object* sender);

    const std::string& GetWidgetType() const { return widgetType; }
    bool IsReloadRequested() const { return reloadRequested; }

private:
    // Asks the parent to close; without a parent nothing is closed.
    void CloseParent();
    void TrackBetUnlock(const std::string& action) const;

    std::string widgetType;
    bool reloadRequested = false;
};

}  // namespace zobrin
