// The product's answers to taps on the HUD, on the main lobby and on the
// hourly-bonus view, and the short tweens that keep the HUD buttons off for a
// moment or redraw the HUD later.
#include "account/KSFacebookAdapter.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "gifting/GiftingSurfacingPopup.h"
#include "leaderboards/DummyLeaderboardScreen.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/LBAnimations.h"
#include "leaderboards/LBIntroPopup.h"
#include "lobby/HUDCoinFlyAnim.h"
#include "lobby/KSGenericHud.h"
#include "lobby/LVBMainLobbyView.h"
#include "product/LVBGameDelegate.h"
#include "rewards/hourly/HourlyBonusVO.h"
#include "rewards/system/KSRewardingSystem.h"
#include "sales/KSSalesManager.h"
#include "webgames/service/FennicManager.h"

namespace lvb {

namespace {

constexpr int kButtonLockFrames = 40;
constexpr int kHudRefreshFrames = 100;
constexpr int kMapMusicFadeFrames = 50;
constexpr int kRankUpAnimation = 0;
// The player opened the cart.
constexpr int kTriggeredByPlayer = 2;
constexpr int kGuiTarget = 3;

// Null when there is no HUD or it is of another class, so each caller tests the result before
// using it.
kestova::KSGenericHud* Hud() {
    return dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
}

// The balances are read at the moment of the call and turned into text, because the tracking calls
// take their fields as strings.
std::string Coins() {
    return std::to_string(kestova::KSCasinoManager::GetInstance()->GetPrimaryCurrency());
}
std::string Xp() {
    return std::to_string(kestova::KSCasinoManager::GetInstance()->GetXP());
}
std::string Energy() {
    return std::to_string(kestova::KSCasinoManager::GetInstance()->GetSecondaryCurrency());
}

// Fills in the GUI target and leaves the last two fields empty, so callers pass just the six that
// vary.
void TrackGui(const std::string& t1, const std::string& t2, const std::string& t3, const std::string& t4,
              const std::string& t5, const std::string& t6) {
    kestova::KestovaAnalyticsManager::GetInstance()->TrackGUI(t1, t2, t3, t4, t5, t6, kGuiTarget, "", "");
}

void OpenPopup(const std::string& name, bool overlay) {
    kestova::KSGame::GetInstance()->LoadPopup(name, overlay, false, nullptr);
}

void LogEvent(const std::string& name) {
    kestova::KSPlatformSDKManager::GetInstance()->LogCustomEvent(name);
}

void Post(const char* name) {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name);
}

// The callers treat this as possibly null and still answer the tap without a user record.
LVBUserData* Record() {
    return kestova::KSGame::GetCustomeUserData<LVBUserData>();
}

// The main lobby is known by two names: the one the product's own screens set
// and the one the screen factory gives it.
bool IsMainLobby(const std::string& screen) {
    return screen == "lobbyScreen" || screen == "main_lobby";
}

}  // namespace

// Runs in a fixed order: lock the HUD if a machine is loaded, drop the lobby bubble, try the cart
// buttons, then the other names, and finally log the lobby events. An unknown name still goes
// through the steps around the name tests.
void LVBGameDelegate::HandleWLHudButtons(const std::string& name) {
    kestova::KSGenericHud* hud = Hud();
    // With a machine loaded, a tap turns the buttons off for 40 frames, so a quick second tap
    // cannot repeat the action. The tween's values do not matter here; its end calls
    // EnableButtonComplete, which is what turns the buttons on again.
    if (getMachineLoaded()) {
        if (hud) hud->DisableAllButtons();
        zobrin::Tweener::AddTween(zobrin::kTweenEaseInSine, 0.0f, 1.0f, kButtonLockFrames, this,
                                  engine::callfunc_selector(&LVBGameDelegate::EnableButtonComplete),
                                  engine::callfuncO_selector(&LVBGameDelegate::EnableButtonUpdate), 0);
    }
    if (m_mainLobbyView) m_mainLobbyView->RemoveRoomAvailablBubbleWidget();

    static const std::pair<const char*, const char*> carts[] = {{"CoinBtn", "coin"},
                                                                {"EnergyBtn", "energy"},
                                                                {"PowerupBtn", "powerup"},
                                                                {"DaubAlertBtn", "daubAlert"}};
    // Remembers that a cart was opened, so the empty branch below ends the name tests for those
    // buttons.
    bool cart = false;
    for (const auto& entry : carts)
        if (name == entry.first) {
            kestova::KSSalesManager::GetInstance()->ShowPurchaseCart(
                entry.second, false, GetAnalyticsIDForScreen(""), kTriggeredByPlayer, false);
            cart = true;
        }
    if (cart) {
    } else if (name == "SettingsBtn") {
        OpenPopup("SettingsPopUp", true);
        TrackGui("hud", "settings", "click", Coins(), Xp(), Energy());
    } else if (name == "LevelBg") {
        // Set before the popup is requested, so the tab choice is already in place while the popup
        // loads.
        m_inventoryOpeningTab = "btnProfile";
        OpenPopup("InventoryPopup", true);
    } else if (name == "Info") {
        OpenPopup("AppInbox", true);
    } else if (name == "HomeBtn" || name == "BackButton") {
        // Lifts any hold on HUD updates before leaving, so the HUD is not left frozen on the next
        // screen.
        if (hud) hud->setDisableUpdate(false);
        // Inside a machine the tap is only passed on as a message and no screen is loaded here; a
        // missing user manager or machine is sent as an empty string. Outside one, the previous
        // screen is loaded, unless the main lobby is already showing.
        if (getMachineLoaded()) {
            kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
            kestova::KSMachineVO* machine = getActiveMachine();
            fennics::FennicManager::PostMessageToKSMachines(
                "KS_BACK_BUTTON_TAP", std::string(), users ? users->GetUserIdWithPrefix() : std::string(),
                machine ? machine->machine_name : std::string());
        } else if (!IsMainLobby(getActiveScreenName())) {
            // With no previous screen recorded, the way back leads to the lobby, and that choice
            // is kept in the member.
            if (m_previousScreen.empty()) m_previousScreen = "LobbyScreen";
            kestova::KSGame::GetInstance()->LoadScreen(m_previousScreen, true);
        }
    }

    // Reached whichever branch ran, and read only now, after any LoadScreen call above.
    const std::string screen = getActiveScreenName();
    if (screen == "wis_lobby")
        LogEvent("return_to_wisteralobby");
    else if (screen == "lum_lobby")
        LogEvent("return_to_lumbralobby");
}

// Ends both lock tweens. The HUD is looked up afresh because it may have changed while the tween
// ran. The lobby's back button is disabled last, since enabling all the buttons first would
// otherwise undo it.
void LVBGameDelegate::EnableButtonComplete() {
    if (kestova::KSGenericHud* hud = Hud()) hud->EnableAllButtons();
    if (!getMachineLoaded() && m_mainLobbyView) m_mainLobbyView->DisableBackbutton();
}

// Only schedules the enabling; nothing here turns the buttons off, so the caller must have done
// that.
void LVBGameDelegate::EnableHUDButtonsAfterDelay(int frames) {
    NoteProductAction("EnableHUDButtonsAfterDelay " + std::to_string(frames));
    zobrin::Tweener::AddTween(zobrin::kTweenEaseInSine, 0.0f, 1.0f, frames, this,
                              engine::callfunc_selector(&LVBGameDelegate::EnableButtonComplete),
                              engine::callfuncO_selector(&LVBGameDelegate::EnableButtonUpdate), 0);
}

// The update hold is lifted before the redraw is requested, so that the refresh is not asked of a
// HUD still on hold.
void LVBGameDelegate::DelayedHudRefresh() {
    if (kestova::KSGenericHud* hud = Hud()) {
        hud->setDisableUpdate(false);
        hud->RefreshHUD(true);
    }
}

// Names are compared exactly, except for the invite button, which is recognised by "InviteFriends"
// anywhere in its name.
void LVBGameDelegate::HandleWLMainLobbyButton(const std::string& name) {
    if (m_mainLobbyView) m_mainLobbyView->RemoveRoomAvailablBubbleWidget();
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    if (name == "LumbraBingo" || name == "WisteraBingo") {
        // The fade to silence is started before the map is loaded, and both maps share it.
        FadeBGM(0.0f, kMapMusicFadeFrames);
        hub->LoadScreen(name == "LumbraBingo" ? "LumbraMap" : "WisteraMap", true);
    } else if (name.find("InviteFriends") != std::string::npos) {
        kestova::KSFacebookAdapter* facebook = kestova::KSFacebookAdapter::GetInstance();
        // A player who is not logged in gets the connect popup instead; the invite is not resumed
        // from here, so it takes another tap.
        if (facebook->IsLoggedIn()) {
            facebook->InviteFriends("Invite friends");
            kestova::KestovaAnalyticsManager::GetInstance()->TrackVirality("fb_invite", "", Coins(), Xp(),
                                                                           Energy());
        } else {
            ConnectToFB();
        }
    } else if (name == "Gifting") {
        Post("OnGiftBtnTapped");
        // The first tap shows the surfacing popup and marks it as shown; later taps open the gift
        // center. Without a record nothing can be marked, so the surfacing popup comes up again.
        LVBUserData* record = Record();
        if (record && record->GetGiftSurfaceShown()) {
            OpenPopup("GiftCenterPopup", false);
        } else {
            zobrin::KSPopupManager::GetInstance()->AddPopup(new lvb::GiftingSurfacingPopup(), false);
            if (record) record->SetGiftSurfaceShown(true);
        }
        TrackGui("giftcenter", "click", "", Coins(), Xp(), Energy());
    } else if (name == "Leaderboards") {
        // This button opens the inventory on its collectibles tab; the leaderboard itself is
        // reached through "LeaderboardInfo".
        m_inventoryOpeningTab = "btnCollectibles";
        OpenPopup("InventoryPopup", true);
    } else if (name == "LeaderboardInfo") {
        Post("LBBtnTapped");
        LVBUserData* record = Record();
        kestova::KSLeaderboardManager* board = kestova::KSGame::GetLeaderboardManager();
        kestova::LBAnimations* animations = kestova::LBAnimations::GetInstance();
        // One tap shows one thing, in this order: intro, weekly winner, rank-up, leaderboard. Each
        // of the first three updates its flag so that the next tap can move on. With all three
        // pending and nothing else changing the flags, the leaderboard opens on the fourth tap.
        // The intro needs no leaderboard manager, so the null test comes after it.
        if (record && !record->GetLeaderBoardSurfacingShown()) {
            zobrin::KSPopupManager::GetInstance()->AddPopup(
                new kestova::LBIntroPopup("NA", "LeaderBoardIntroPopup"), false);
            record->SetLeaderBoardSurfacingShown(true);
            // Saved at once, while the gift flag above is only set on the record.
            if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
                users->SaveModifiedUserData();
        } else if (!board) {
        } else if (board->getShowWeeklyWinner()) {
            // The board is known to exist from here on, because the empty branch before this one
            // takes the null case.
            Post("CLOSE_DUMMYLEADERBOARD_POPUP");
            board->setShowWeeklyWinner(false);
            if (kestova::KSRewardingSystem* rewards = kestova::KSGame::GetRewardingSystem())
                rewards->TriggerRewardFor("PendingReward");
        } else if (board->getShowRankUpAnimation() && !animations->getRankUpShownInSession()) {
            zobrin::KSPopupManager::GetInstance()->AddPopup(animations->PlayAnimation(kRankUpAnimation),
                                                            false);
            engine::AudioEngine::getInstance().playEffect("RankUp.mp3", false);
            // Two flags are kept: the board's pending one is cleared, and the session one stops a
            // second animation even if the board raises its flag again.
            board->setShowRankUpAnimation(false);
            animations->setRankUpShownInSession(true);
        } else {
            zobrin::EngineUtils::GetInstance()->screenManager->AddScreen(
                new kestova::DummyLeaderboardScreen());
            // Set before ShowLeaderboard, so the manager already knows that the player asked for
            // it when the call runs.
            board->setTriggeredWithClick(true);
            board->ShowLeaderboard(false);
        }
    }
}

// Does nothing for a player who is already logged in, so it can be called without checking first.
void LVBGameDelegate::ConnectToFB() {
    if (!kestova::KSFacebookAdapter::GetInstance()->IsLoggedIn()) OpenPopup("FBConnect", false);
}

void LVBGameDelegate::OnHBCollectButtonClick(engine::Point point) {
    TrackGui("bihourly_bonus", "collect", "", "", "", "");
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    // A missing bonus row is reported as 0 energy; a row with energy 25 is reported as "25".
    lvb::HourlyBonusVO* bonus = GetHourlyBonusVO();
    analytics->TrackEconomySource(0, analytics->GetSecondaryCurrencyName(), "bihourly_bonus", "metagame", "",
                                  std::to_string(bonus ? bonus->energy : 0), Coins(), Xp(), Energy(),
                                  kGuiTarget);
    // Arms OnHBTimerFinish, which tracks its trigger event only after a collect.
    m_hourlyBonusReady = true;
    if (HUDCoinFlyAnim* fly = AddCoinFly()) fly->CollectEnergyFrom(point, this, "HourlyBonus");
    LogEvent("bihourly_bonus_collect");
    // The HUD is redrawn 100 frames later, whether or not a coin animation could be created; no
    // per-step callback is needed.
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0.0f, 1.0f, kHudRefreshFrames, this,
                              engine::callfunc_selector(&LVBGameDelegate::DelayedHudRefresh), nullptr, 0);
}

// Clearing the flag means that two finishes in a row, with no collect between them, track at most
// one trigger.
void LVBGameDelegate::OnHBTimerFinish() {
    if (m_hourlyBonusReady) TrackGui("bihourly_bonus", "trigger", "", "", "", "");
    m_hourlyBonusReady = false;
}

void LVBGameDelegate::HBWatchAD() {
    // Without a lobby view the base class is not called either, so the whole request is dropped.
    if (!m_mainLobbyView) return;
    WLGameDelegate::HBWatchAD();
    m_mainLobbyView->HandleWatchAdButton();
}

// The HUD is refreshed and the popup told to close before the lobby's rewards are triggered. The
// subscription step comes last and runs even without a HUD or a rewarding system.
void LVBGameDelegate::CloseLeaderboardWeeklyReward() {
    if (kestova::KSGenericHud* hud = Hud()) hud->RefreshHUD(true);
    Post("KSLeaderboardCongratulationsPopup::ClosePopup");
    if (kestova::KSRewardingSystem* rewards = kestova::KSGame::GetRewardingSystem())
        rewards->TriggerRewardFor("MainLobby");
    ShowSubscription();
}

// The room travels inside the popup name, after the colon, because OpenPopup passes no parameters:
// room "r7" asks for "RoomUnlockPopup:r7".
void LVBGameDelegate::RoomUnlockPopup(const std::string& roomId) {
    OpenPopup("RoomUnlockPopup:" + roomId, false);
}

}  // namespace lvb
