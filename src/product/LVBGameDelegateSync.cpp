// Promotion notices from the tracker, the end of a Facebook login, account
// syncing through single sign-on, and the timers that bring the web game and
// the HUD up to date once the player's data has been saved.
#include "account/KSFacebookAdapter.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRTimer.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "gifting/KSGiftingSystem.h"
#include "lobby/KSGenericHud.h"
#include "lobby/LVBMainLobbyView.h"
#include "product/LVBGameDelegate.h"

namespace lvb {

namespace {

// Brings the HUD, the lobby view, the gifts and the friends list up to date after a promotion
// notice, a Facebook login or an account sync. The three promotion callbacks differ only in the
// type they store and share one helper. The handlers test the HUD, the lobby view, the gifting
// system and the user-data manager before use, because a sync may end when one of them is not
// there. After a Facebook login the server is asked at once, while the full HUD refresh follows on
// a timer.
constexpr double kFacebookSyncRefreshSeconds = 3.5;

// Null when there is no HUD or it is of another type, so callers test the result.
kestova::KSGenericHud* Hud() {
    return dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
}

// The HUD's numbers and the player's picture after the account changed.
void RefreshHudAndPicture() {
    if (kestova::KSGenericHud* hud = Hud()) {
        hud->RefreshHUD(false);
        hud->SetProfilePicture();
    }
}

// The popup chain's tracker-reward step opens the popup of the type.
void StorePromoNotice(LVBGameDelegate& product, engine::Dictionary* data, const char* type) {
    // The caller's own dictionary is used when there is one, so the popup entry is added to it.
    // Without data an "Expired" notice becomes {"popupData": {"type": "Expired"}}.
    engine::Dictionary* notice = data ? data : engine::Dictionary::create();
    engine::Dictionary* popupData = engine::Dictionary::create();
    popupData->setObject(zobrin::ZBRString::createWithString(type), "type");
    notice->setObject(popupData, "popupData");
    // Stored before the lobby test, so the popup chain finds the notice when it is triggered on
    // the next line. Before the lobby is reached the notice is only kept.
    product.setUrlRewardDataDict(notice);
    if (product.getLobbyStatus() == LVBGameDelegate::kLobbyReached) product.TriggerGamePriorityPopups();
}

}  // namespace

void LVBGameDelegate::PromoReward(engine::Dictionary* data) {
    StorePromoNotice(*this, data, "Available");
}

void LVBGameDelegate::PromoRewardExpired(engine::Dictionary* data) {
    StorePromoNotice(*this, data, "Expired");
}

void LVBGameDelegate::PromoRewardClaimed(engine::Dictionary* data) {
    StorePromoNotice(*this, data, "Claimed");
}

void LVBGameDelegate::FBLoggedIn(engine::Object*) {
    kestova::KSFacebookAdapter* facebook = kestova::KSFacebookAdapter::GetInstance();
    if (facebook->IsLoggedIn()) facebook->PopulateFriendsDetails(false);
    // Removed whether or not the login held, so one registration serves one notification.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, "FBSessionLoginSuccess");
}

void LVBGameDelegate::SSOSyncingWithoutReloadSuccess() {
    RefreshHudAndPicture();
    // Only ever set to true here: after one sync on the main lobby, later syncs update the view
    // even if another screen is current.
    if (kestova::KSGame::GetInstance()->getCurrentScreen() == "main_lobby") m_syncedOnMainLobby = true;
    if (m_syncedOnMainLobby && m_mainLobbyView) m_mainLobbyView->UpdateHBView();
    kestova::KSGiftingSystem* gifts = kestova::KSGame::GetGiftingSystem();
    kestova::KSFacebookAdapter* facebook = kestova::KSFacebookAdapter::GetInstance();
    if (facebook->IsLoggedIn()) {
        if (gifts) gifts->UpdateAppRequests(true);
        facebook->PopulateFriendsDetails(false);
    }
    // Runs for a player who is not logged in as well, and after the request update for one who is.
    if (gifts) gifts->FBRefreshUI();
}

void LVBGameDelegate::SSOSyncingWithReloadSuccess() {
    RefreshHudAndPicture();
}

void LVBGameDelegate::FacebookLoginWithoutReloadSuccess() {
    if (m_mainLobbyView) m_mainLobbyView->HandleFBSyncInMainLobbyView();
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->UserDataRefreshServer(std::string());
    // A second login within the 3.5 seconds cancels the pending refresh and starts the wait again,
    // so only one remains due.
    m_fbSyncRefresh.invalidate();
    // The wait is a fixed time, not tied to the server's answer. The timer holds a plain pointer
    // to this delegate, which is why the destructor invalidates it.
    m_fbSyncRefresh = zobrin::ZBRTimerHandle(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        kFacebookSyncRefreshSeconds, this,
        engine::callfunc_selector(&LVBGameDelegate::RefreshUserDataAfterFBSync), false));
    if (kestova::KSGenericHud* hud = Hud()) hud->ReSetProfilePicture();
}

void LVBGameDelegate::RefreshUserDataAfterFBSync() {
    if (kestova::KSGenericHud* hud = Hud()) hud->RefreshHUD(true);
}

void LVBGameDelegate::RefreshUserDataAfterSaving() {
    SendBingoDataToMachine();
    RefreshGenericHUD();
}

}  // namespace lvb
