// The product game delegate: the bingo product's side of the casino delegate.
// So far it names the product's user-id prefix, creates the product's player
// record and shows the loading spinner; its screens, popups and other widgets
// arrive with the product.
#pragma once

#include "casino/WLGameDelegate.h"

namespace lvb {

class LVBGameDelegate : public whitelabel::WLGameDelegate {
public:
    LVBGameDelegate() = default;

    std::string UserIDPrefix() override { return "Lorvane_"; }
    // A new LVBUserData, one reference for the caller.
    kestova::KSUserData* CreateUserObject() override;

    // The product's widgets first, then the casino framework's.
    zobrin::KSWidgetView* CreateWidgetView(const std::string& name) override;
    // A LoadingSpinner named "LoadingSpinner" for any name containing
    // "LoadingSpinner"; null otherwise. One reference for the caller.
    virtual zobrin::KSWidgetView* CreateWLWidgetView(const std::string& name);
    // Puts a new spinner (the widget tag + "LoadingSpinner") on the overlay
    // layer under "LoadingSpinner", without touches; while one is there the
    // new one is released unused.
    void OnShowLoadSpinner(const std::string& tag) override;
    // Hides and then drops the overlay's spinner, except for "PurchaseMachine".
    void OnHideLoadSpinner(const std::string& tag) override;
};

}  // namespace lvb
