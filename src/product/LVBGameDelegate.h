// The product game delegate: the bingo product's side of the casino delegate.
// So far it names the product's user-id prefix, creates the product's player
// record and the start-up loading flow, holds the custom-asset fetch of the
// loading that follows the launch until the loading screen lets it go, shows
// the loading spinner, builds the connection-lost, network-lost and
// coming-soon popups and the reconnect info widget, opens the network-lost
// popup when the connection goes, and stands plain placeholder screens in for
// the main lobby and the daily bonus; its other screens, popups and widgets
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
    // The player login loading flow, owned by the caller.
    kestova::KSGameLoader* CreateLoadingFlow() override;

    // Set while the first loading after the launch runs (the product's loading
    // widget sets it when it loads).
    void setIsGameLoadingFromLaunch(bool fromLaunch) { m_isGameLoadingFromLaunch = fromLaunch; }
    bool getIsGameLoadingFromLaunch() const { return m_isGameLoadingFromLaunch; }
    // The custom-asset step held open for the loading widget, which completes
    // it once the automatic downloads are done and clears the flag.
    void setIsWaitingForCustomAssets(bool waiting) { m_isWaitingForCustomAssets = waiting; }
    bool getIsWaitingForCustomAssets() const { return m_isWaitingForCustomAssets; }
    // In the loading from launch: only marks the fetch as waiting (and ends the
    // from-launch state); in later loadings it completes at once.
    void StartCustomAssetFetch() override;

    // The product's screens first, then the casino framework's.
    zobrin::ZBRGameScreen* CreateScreenObject(const std::string& name) override;
    // A placeholder screen named "main_lobby" or "DailyBonus" for those two
    // names until the lobby and the bonus screens are built; null otherwise.
    // One reference for the caller.
    virtual zobrin::ZBRGameScreen* CreateWLScreenObject(const std::string& name);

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

private:
    bool m_isGameLoadingFromLaunch = false;
    bool m_isWaitingForCustomAssets = false;
};

}  // namespace lvb
