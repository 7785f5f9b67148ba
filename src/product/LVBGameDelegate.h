// The product game delegate: the bingo product's side of the casino delegate.
// So far it names the product's user-id prefix, creates the product's player
// record, shows the loading spinner, builds the connection-lost, network-lost
// and coming-soon popups and the reconnect info widget, and opens the
// network-lost popup when the connection goes; its other screens, popups and
// widgets arrive with the product.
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
    // "LoadingSpinner"; for "ReconnectGenericInfoWidget" the login-error
    // notice whose button reloads the game; null otherwise. One reference for
    // the caller.
    virtual zobrin::KSWidgetView* CreateWLWidgetView(const std::string& name);
    // The network-disabled event opens the network-lost popup over whatever is open.
    void HandleEvent(const std::string& name) override;
    // The product's popups first, then the casino framework's.
    zobrin::KSPopupScreen* CreatePopupObject(const std::string& name,
                                             engine::Dictionary* parameters) override;
    // A ConnectionLostPopup for names containing "ConnectionLostPopupNoReload"
    // or "ConnectionLostPopup"; a ComingSoonPopup for other names containing
    // "NA"; a KSNetworkDisconnectPopup for "NetworkDisconnect"; null
    // otherwise. One reference for the caller.
    virtual zobrin::KSPopupScreen* CreateWLPopupObject(const std::string& name,
                                                       engine::Dictionary* parameters);
    // Puts a new spinner (the widget tag + "LoadingSpinner") on the overlay
    // layer under "LoadingSpinner", without touches; while one is there the
    // new one is released unused.
    void OnShowLoadSpinner(const std::string& tag) override;
    // Hides and then drops the overlay's spinner, except for "PurchaseMachine".
    void OnHideLoadSpinner(const std::string& tag) override;
};

}  // namespace lvb
