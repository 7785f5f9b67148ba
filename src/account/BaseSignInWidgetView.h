// The frame of the manage-account popup: the title, and either the player's
// id and the app's version (some login exists) or the bonus for connecting an
// account (a guest). Its siblings in the popup re-arrange it through the
// widget registry ("BaseSignInWidgetController") after every change of the
// logins. On unload it opens the social-login adapter's follow-up popup, if
// one is named. The view owns its model; its labels are held by its display
// list; the registry owns the controller. Main thread only.
#pragma once

#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"

#include <string>

namespace zobrin {
class KSBMFontLabel;
}

namespace kestova {

class BaseSignInWidgetView : public zobrin::KSWidgetView, public zobrin::KSWidgetViewParentWrapper {
public:
    static constexpr const char* kWidgetName = "BaseSignInWidget";
    static constexpr const char* kControllerName = "BaseSignInWidgetController";
    static constexpr const char* kCloseNotification = "BaseSignInWidgetView::ClosePopup";

    BaseSignInWidgetView() : KSWidgetView(kWidgetName) {}
    // Takes its controller out of the registry, so no sibling reaches a view that went.
    ~BaseSignInWidgetView() override;

    void OnInitcompleted() override { ArrangeLayoutObjects(); }
    void OnViewLoad() override {}
    // Opens the adapter's follow-up popup once and forgets its name.
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    // The "Title", "UserId", "Version", "CoinValue" and "EnergyValue" labels.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // The popup's own close button: the close notice and the "close" event.
    void ClosingParent() override;

    // The logged-in or the guest state, by whether any login exists now.
    void ArrangeLayoutObjects();
    // Apple, Google, Facebook or a logged-in e-mail, asked in that order.
    static bool AnyLoginExists();

    zobrin::KSBMFontLabel* GetTitleLabel() const { return titleLabel; }
    zobrin::KSBMFontLabel* GetUserIdLabel() const { return userIdLabel; }
    zobrin::KSBMFontLabel* GetVersionLabel() const { return versionLabel; }
    zobrin::KSBMFontLabel* GetCoinValueLabel() const { return coinValueLabel; }
    zobrin::KSBMFontLabel* GetEnergyValueLabel() const { return energyValueLabel; }

private:
    zobrin::KSBMFontLabel* titleLabel = nullptr;
    zobrin::KSBMFontLabel* userIdLabel = nullptr;
    zobrin::KSBMFontLabel* versionLabel = nullptr;
    zobrin::KSBMFontLabel* coinValueLabel = nullptr;
    zobrin::KSBMFontLabel* energyValueLabel = nullptr;
};

// Only a name in the registry, through which the siblings find the view.
class BaseSignInWidgetController : public zobrin::KSWidgetController {
public:
    using KSWidgetController::KSWidgetController;
    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}
};

}  // namespace kestova
