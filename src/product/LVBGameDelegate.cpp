#include "product/LVBGameDelegate.h"

#include "bingo/roominfo/MachineInfoPopup.h"
#include "bingo/widgets/DaubAlertSuccessPopup.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRDrawable.h"
#include "framework/ui/ComingSoonPopup.h"
#include "framework/ui/ConnectionLostPopup.h"
#include "framework/ui/LoadingSpinner.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/hub/KSPlayerLoginLoadingFlow.h"
#include "game/user/LVBUserData.h"
#include "net/http/KSNetworkDisconnectPopup.h"
#include "product/LVBLoadingScreen.h"

namespace lvb {

namespace {

constexpr const char* kSpinnerName = "LoadingSpinner";

bool Contains(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}

zobrin::ZBROverlayScreen* Overlay() {
    return zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay();
}

}  // namespace

kestova::KSUserData* LVBGameDelegate::CreateUserObject() {
    return new LVBUserData();
}

kestova::KSGameLoader* LVBGameDelegate::CreateLoadingFlow() {
    return new kestova::KSPlayerLoginLoadingFlow();
}

zobrin::KSWidgetView* LVBGameDelegate::CreateLoadingWidget() {
    return new LVBLoadingScreen();
}

void LVBGameDelegate::StartCustomAssetFetch() {
    if (!m_isGameLoadingFromLaunch) {
        WLGameDelegate::StartCustomAssetFetch();
        return;
    }
    m_isWaitingForCustomAssets = true;
    m_isGameLoadingFromLaunch = false;
}

zobrin::KSPopupScreen* LVBGameDelegate::CreateWLPopupObject(const std::string& name, engine::Dictionary*) {
    if (zobrin::KSPopupScreen* bonusGame = CreateBonusGamePopup(name)) return bonusGame;
    // "ConnectionLostPopupNoReload" included: both give the same popup.
    if (Contains(name, "ConnectionLostPopup")) return new zobrin::ConnectionLostPopup();
    if (name == zobrin::KSNetworkDisconnectPopup::kPopupId) return new zobrin::KSNetworkDisconnectPopup();
    if (Contains(name, "MachineInfo"))
        return new whitelabel::MachineInfoPopup(
            zobrin::ZBRString::replaceString(name, whitelabel::MachineInfoPopup::kPopupPrefix, ""));
    if (Contains(name, whitelabel::DaubAlertSuccessPopup::kPopupId))
        return new whitelabel::DaubAlertSuccessPopup();
    if (Contains(name, "NA")) return new zobrin::ComingSoonPopup();
    return nullptr;
}

void LVBGameDelegate::OnShowLoadSpinner(const std::string& tag) {
    zobrin::KSWidgetView* view = CreateWidgetView(tag + kSpinnerName);
    if (!view) return;
    auto* spinner = dynamic_cast<zobrin::ZBRUpdatable*>(view);
    zobrin::ZBROverlayScreen* overlay = Overlay();
    if (!spinner || overlay->GetZBRUpdatable(kSpinnerName)) {
        // Not taken (one is showing already, or it is no updatable): given up here.
        view->Destroy();
        return;
    }
    overlay->AddZBRUpdatable(spinner, kSpinnerName, false);
}

void LVBGameDelegate::OnHideLoadSpinner(const std::string& tag) {
    if (tag == "PurchaseMachine") return;
    Overlay()->RemoveZBRUpdatable(kSpinnerName, false);
}

}  // namespace lvb
