// The casino framework's game delegate, which the product delegate extends.
// So far it answers the hub's factory calls with nothing (no screen, popup or
// widget is built yet) and a casino-layer player record, sets up the level
// manager at game start and steps its bar every frame; the string-id
// factories and the event and button routing arrive with the casino framework.
#pragma once

#include "game/hub/KSGameDelegate.h"

namespace whitelabel {

class WLGameDelegate : public kestova::KSGameDelegate {
public:
    WLGameDelegate() = default;

    // A new casino-layer record (WLUserData), one reference for the caller.
    kestova::KSUserData* CreateUserObject() override;
    zobrin::KSWidgetView* CreateWidgetView(const std::string& name) override;
    // The casino framework's game start: the level manager set up with the
    // current player record (or none).
    void InitiliazeGame() override;
    // One step of the level bar's animation per frame.
    void HandleGameLayerOnUpdate() override;
    zobrin::ZBRGameScreen* CreateScreenObject(const std::string& name) override;
    zobrin::KSPopupScreen* CreatePopupObject(const std::string& name,
                                             engine::Dictionary* parameters) override;
    engine::Dictionary* CreateVODictionary(const std::string& name) override;
    void HandlePurchaseSuccess(engine::Dictionary* purchase) override { (void)purchase; }
    void HandleSupportLinkAction() override {}
    void HandleHudButtons(const std::string& name) override { (void)name; }
    bool IsWelcomeBonusAwarded() override { return false; }
    void FacebookLoginWithoutReloadSuccess() override {}
    void SSOSyncingWithoutReloadSuccess() override {}
    void SSOSyncingWithReloadSuccess() override {}
    void ShowRewardPopup() override {}
    std::vector<engine::Point> GetHudPositions() override { return {}; }
    void CollectCoinsFrom(engine::Point point) override { (void)point; }
    void XPBarUpdatedToNewLevel() override {}
};

}  // namespace whitelabel
