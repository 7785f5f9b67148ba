/*
 * Builds the product's player record, loading flow and progress bar, defers the asset fetch of the
 * launch loading, and keeps at most one loading spinner on the overlay. Showing and hiding meet
 * through one fixed overlay name, whatever tag they are given.
 */
#include "product/LVBGameDelegate.h"

#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRDrawable.h"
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
    // Clearing this makes the deferral a one-time step: the next call takes the branch above
    // unless the flag is set again.
    m_isGameLoadingFromLaunch = false;
}

void LVBGameDelegate::OnShowLoadSpinner(const std::string& tag) {
    // The tag picks the widget only: "BonusGame" asks for "BonusGameLoadingSpinner", yet the
    // overlay holds it under "LoadingSpinner".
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
    // This tag leaves the spinner up for a later hide with another tag.
    if (tag == "PurchaseMachine") return;
    Overlay()->RemoveZBRUpdatable(kSpinnerName, false);
}

}  // namespace lvb
