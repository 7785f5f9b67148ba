// The product's start-up and lobby popup chain: one pass asks its candidates
// in priority order and the first that shows something ends it, so the
// player never gets two start-up popups stacked. Beside the chain: the
// prompts on coming back to the lobby (sign-in, Facebook connect, rate-us),
// the featured room and its room-ready bubble, the idle report, the close of
// the subscription sale and the lobby's leaderboard rewards.
#include "account/KSFacebookAdapter.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "bingo/data/MachineInfoVO.h"
#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/ForceReloadPopup.h"
#include "framework/ui/KSPopupManager.h"
#include "game/data/BingoMachineVO.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "gifting/GiftingSurfacingPopup.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/LBAnimations.h"
#include "leaderboards/LBIntroPopup.h"
#include "lobby/FeaturedRoomPopup.h"
#include "lobby/LVBMainLobbyView.h"
#include "marketing/MEConfigManager.h"
#include "net/assets/CustomAssetsManager.h"
#include "product/LVBGameDelegate.h"
#include "rewards/system/KSRewardingSystem.h"
#include "sales/KSSalesManager.h"
#include "sales/KSSalesVO.h"
#include "store/KSInAppManager.h"
#include "support/tutorials/KSTutorialManager.h"

namespace lvb {

namespace {

constexpr const char* kSignInClosedNotification = "BaseSignInWidgetView::ClosePopup";
constexpr const char* kSubscriptionSaleClosedNotification = "ON_SUBSCRIPTION_SALE_CLOSE";
constexpr const char* kRateUsCounterKey = "RATE_US_COUNTER";
constexpr const char* kRateUsReturnKey = "RateUsReturnToLobby";
constexpr const char* kFbPopupReturnKey = "FbPopupReturnToLobby";
constexpr const char* kFbSyncRewardKey = "SSO_ENABLE_FB_SYNC_REWARD";
constexpr const char* kSsoRewardShownKey = "SSORewardPopupShown";
// The rate-us popup opens while the counter is at most this, three times in all.
constexpr int kRateUsLastCount = 2;

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

// Writes the settings through at once, so a flag that marks a popup as shown or used up is stored
// before the next step runs.
void StoreBool(bool value, const char* key) {
    Settings()->setBool(value, key);
    Settings()->synchronize();
}

// Null when the game has no user record of this type. The callers in the chain test the pointer
// before using it, and most treat null as a reason to show nothing.
LVBUserData* Record() {
    return kestova::KSGame::GetCustomeUserData<LVBUserData>();
}

kestova::KSUserDataManager* Users() {
    return kestova::KSGame::GetUserDataManager();
}

// Without a user manager the answer is 0, the same as for a player who joined today. That makes
// the migration popup and the featured room, which both want at least one full day, decline.
int64_t DaysSinceJoining() {
    kestova::KSUserDataManager* users = Users();
    return users ? users->getDaysFromJoining() : 0;
}

void SaveModifiedRecord() {
    if (kestova::KSUserDataManager* users = Users()) users->SaveModifiedUserData();
}

void OpenPopup(const std::string& name, bool overlay, bool queued) {
    kestova::KSGame::GetInstance()->LoadPopup(name, overlay, queued, nullptr);
}

// Hands a popup built here to the queue, not as an overlay; the queue takes the reference.
void AddPopup(zobrin::KSPopupScreen* popup) {
    zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
}

// Yields null for a null parent, an absent key or a value of another type, so look-ups can be
// nested and tested once at the end, as IsFeaturedGameAvailable does with "featured" and
// "machines".
engine::Dictionary* DictionaryAt(engine::Dictionary* parent, const char* key) {
    return parent ? dynamic_cast<engine::Dictionary*>(parent->objectForKey(key)) : nullptr;
}

// The player's first session ever: joined today and the first session of the window.
bool FirstSessionEver(int sessionCounter) {
    // Both halves are needed: day 0 with counter 2 is a second session on the joining day, and day
    // 3 with counter 1 is an older player's first session of the window. Neither counts.
    return DaysSinceJoining() == 0 && sessionCounter == 1;
}

}  // namespace

void LVBGameDelegate::TriggerGamePriorityPopups() {
    NoteProductAction("TriggerGamePriorityPopups");
    const char* shown = RunPopupChainPass();
    engine::log("[LVBGameDelegate] popup chain pass: %s", shown ? shown : "nothing shown");
}

// Returns a label for what ended the pass, or null when nothing did; the label goes to the log
// line above. A label does not always mean a popup: a tutorial held back or in progress and a
// pending purchase end the pass too. Several candidates change flags or the record as they are
// asked, so moving one changes what the later ones see.
const char* LVBGameDelegate::RunPopupChainPass() {
    whitelabel::WLUtility* utility = whitelabel::WLUtility::GetInstance();
    if (utility->getForceReloadFlag()) {
        // Cleared before the popup is queued, so one reload demand gives one popup and the next
        // pass can go on to the other candidates.
        utility->setForceReloadFlag(false);
        AddPopup(new zobrin::ForceReloadPopup(zobrin::ForceReloadPopup::kNoLayout, "ForceReloadPopup"));
        return "ForceReloadPopup";
    }
    if (ShowMigrationPopup()) return "MigrationSuccessPopup";
    if (ShowWelcomePopup()) {
        // Remembered for the tutorial step below, which a later pass may reach: a tutorial still
        // pending by then is held back because the welcome popup has been shown.
        m_welcomePopupShown = true;
        return "WelcomePopup";
    }
    if (ShowRewardPopup()) return "SSORewardPopup";
    if (!isGiftSurfacingShown() && Settings()->getBool("dailyBonusCollected", false)) {
        AddPopup(new lvb::GiftingSurfacingPopup());
        if (LVBUserData* record = Record()) record->SetGiftSurfaceShown(true);
        return "GiftingSurfacingPopup";
    }
    if (ShowTrackerReward()) return "the promotion reward";
    kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
    if (m_tutorialPending) {
        // Cleared before the test on the next line, so the pending start is used up even when the
        // tutorial is held back. The pass ends either way, and the candidates below wait for
        // another one.
        m_tutorialPending = false;
        if (m_welcomePopupShown || m_trackerRewardShown || !tutorials) return "the tutorial held back";
        tutorials->StartTutorial(true, false, 0, nullptr);
        return "the first tutorial";
    }
    // Nothing below this line may open over a running tutorial, including the purchase validation,
    // the sale and the idle report.
    if (tutorials && tutorials->getTutorialInProgress()) return "the tutorial in progress";

    kestova::KSInAppManager* store = kestova::KSInAppManager::GetInstance();
    if (!store->getValidateInitiated() && store->HavePendingTransation()) {
        // The pass runs once more from the top after asking for the
        // validation, but only once: a validation that does not report
        // itself started (the client drops a duplicate call in flight) would
        // otherwise ask again and again without end.
        if (m_chainRerunAfterValidation) return "the pending purchase's validation";
        store->ValidatePendingTransaction();
        // The flag is up just for the nested call, which runs to its end before the next line
        // lowers it. If the nested pass finds validation started, it skips this block and asks the
        // remaining candidates; this outer pass then ends without asking them again.
        m_chainRerunAfterValidation = true;
        TriggerGamePriorityPopups();
        m_chainRerunAfterValidation = false;
        return "the pending purchase's validation";
    }
    if (ShowSyncRewardPopup()) return "the sync reward";
    LVBUserData* record = Record();
    if (record && record->ShowReimbersment()) return "the reimbursement";
    if (ShowForceUpdateReward()) return "the force-update reward";
    if (ShowFBSyncPopup()) return "the return-to-lobby prompt";
    if (ShowSubscription()) return "the subscription collect";
    if (IsSaleAvailable()) return "the sale";
    if (ShowRoomReadyToPlayBubble()) return "the room-ready bubble";
    if (ShowFeaturedGamePopup()) return "FeaturedRoomPopup";

    // The idle report belongs to a pass in which no candidate had anything to show and no
    // leaderboard intro is waiting. A pass that uses up the pending intro does not report, even
    // when the intro turns out to have been shown before.
    if (!m_leaderboardIntroPending) {
        TrackLoadingCompleteIdle();
        return nullptr;
    }
    m_leaderboardIntroPending = false;
    return ShowLeaderboardIntroOnce() ? "LBIntroPopup" : nullptr;
}

// The shown mark lives in the player's record and is saved at once. Without a record nothing
// opens, because the mark could not be kept.
bool LVBGameDelegate::ShowLeaderboardIntroOnce() {
    LVBUserData* record = Record();
    if (!record || record->GetLeaderBoardSurfacingShown()) return false;
    AddPopup(new kestova::LBIntroPopup("NA", "LeaderBoardIntroPopup"));
    record->SetLeaderBoardSurfacingShown(true);
    SaveModifiedRecord();
    return true;
}

// Shares the migrated mark with ShowWelcomePopup, which is asked next. With the mark at 0, a
// player who joined at least a day ago gets this popup, while one who joined today falls through
// to the welcome popup. Setting the mark to 1 makes both decline from then on.
bool LVBGameDelegate::ShowMigrationPopup() {
    LVBUserData* record = Record();
    if (!record || record->GetIsMigrated() != 0) return false;
    if (DaysSinceJoining() == 0) return false;
    OpenPopup("MigrationSuccessPopup", true, true);
    record->SetIsMigrated(1);
    return true;
}

bool LVBGameDelegate::ShowWelcomePopup() {
    LVBUserData* record = Record();
    if (!record || record->IsFirstLaunch() || record->GetIsMigrated() != 0) return false;
    OpenPopup("WelcomePopup", false, false);
    Settings()->synchronize();
    record->SetWelcomeBonusAwarded(true);
    return true;
}

// Can open the popup for two reasons: the sign-in reward is not yet given, or the Facebook sync
// reward is switched on and not yet given. The first opening is remembered in the settings. After
// it, an outstanding sign-in reward alone no longer opens the popup; only a due Facebook reward
// does.
bool LVBGameDelegate::ShowRewardPopup() {
    kestova::KSUserDataManager* users = Users();
    LVBUserData* record = Record();
    if (!users || !record || users->getIsAnyLoginExist() == 0) return false;
    const bool fbSyncReward = Settings()->getBool(kFbSyncRewardKey, false);
    const bool fbRewardDue = !record->GetFBRewardedStatus() && fbSyncReward;
    const bool due = !record->GetSSORewardedStatus() || fbRewardDue;
    if (!due) {
        // The Facebook reward has already been given, so a sync flag still standing is dropped
        // here and cannot count as due later.
        if (record->GetFBRewardedStatus() && fbSyncReward) StoreBool(false, kFbSyncRewardKey);
        return false;
    }
    if (!Settings()->getBool(kSsoRewardShownKey, false)) {
        // The sync flag is used up by this opening as well. Left standing, it would make the next
        // pass open the same popup again through the branch below.
        StoreBool(false, kFbSyncRewardKey);
        StoreBool(true, kSsoRewardShownKey);
        OpenPopup("SSORewardPopup", true, false);
        return true;
    }
    if (!fbRewardDue) return false;
    StoreBool(false, kFbSyncRewardKey);
    OpenPopup("SSORewardPopup", true, false);
    return true;
}

bool LVBGameDelegate::isGiftSurfacingShown() {
    LVBUserData* record = Record();
    return record && record->GetGiftSurfaceShown();
}

bool LVBGameDelegate::ShowFBSyncPopup() {
    kestova::KSLeaderboardManager* boards = kestova::KSGame::GetLeaderboardManager();
    // The return prompts give way to a rank-up animation not yet played this session and to a
    // leaderboard intro still to come. Leaving here changes no flag, so the prompts stay due for a
    // later pass.
    const bool rankUpWaits = boards && boards->getShowRankUpAnimation() &&
                             !kestova::LBAnimations::GetInstance()->getRankUpShownInSession();
    LVBUserData* record = Record();
    const bool introWillShow =
        m_leaderboardIntroPending && !(record && record->GetLeaderBoardSurfacingShown());
    if (rankUpWaits || introWillShow) return false;
    if (!getIsRevisitingMainLobby() || !m_mainLobbyView) return false;
    if (FirstSessionEver(getSessionCounter())) {
        // The first session counts as no return at all: the revisit flag is lowered and the stored
        // prompt flags are left as they are.
        setIsRevisitingMainLobby(false);
        return false;
    }
    // Rate-us needs the stored return flag and a bingo win in this session. With the Facebook flag
    // also set, the two prompts are combined, and the next branch handles both.
    const bool rateUs = Settings()->getBool(kRateUsReturnKey, false) && getBingoWinInSession();
    if (Settings()->getBool(kFbPopupReturnKey, false)) {
        ShowFBSyncPopupOnReturnToLobby(rateUs);
        StoreBool(false, kFbPopupReturnKey);
        return true;
    }
    if (rateUs) {
        ShowRateUs();
        return true;
    }
    return false;
}

bool LVBGameDelegate::ShowFBSyncPopupOnReturnToLobby(bool withRateUs) {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&LVBGameDelegate::OnBaseSignInWidgetClose),
        kSignInClosedNotification, nullptr);
    // A player who is logged in, or who has already had the sign-in popup from this delegate, gets
    // at most the rate-us prompt.
    if (kestova::KSFacebookAdapter::GetInstance()->IsLoggedIn() || m_signInPopupShown) {
        if (withRateUs) ShowRateUs();
        return false;
    }
    const std::string popup = withRateUs ? "FBConnectAndRateUs" : "SingleSignOnPopup";
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackGUI(
        "manage_account", "trigger", "", std::to_string(record ? record->GetPrimaryCurrency() : 0),
        std::to_string(record ? record->GetXp() : 0), "", 3, "open_from_" + getActiveScreenName(), "");
    OpenPopup(popup, true, true);
    // With the combined popup, the close handler is called directly instead of waiting for the
    // notification. It queues rate-us behind the popup just opened and removes the observer added
    // above, so closing the sign-in does not ask for rate-us a second time.
    if (withRateUs) OnBaseSignInWidgetClose();
    m_signInPopupShown = true;
    return true;
}

// Runs from the sign-in's closing notification, or straight from ShowFBSyncPopupOnReturnToLobby
// with no sender. It removes its own observer, so one registration leads to one rate-us request.
void LVBGameDelegate::OnBaseSignInWidgetClose(engine::Object*) {
    if (auto* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>()) product->ShowRateUs();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this,
                                                                              kSignInClosedNotification);
}

void LVBGameDelegate::ShowRateUs() {
    const int counter = Settings()->getInt(kRateUsCounterKey, 0);
    // Counters 0, 1 and 2 open the popup and are stored as 1, 2 and 3; at 3 the method returns
    // before touching any setting.
    if (counter > kRateUsLastCount) return;
    // Written without StoreBool because the single synchronize at the end covers this flag and the
    // counter together.
    Settings()->setBool(false, kRateUsReturnKey);
    OpenPopup("RateUs", true, true);
    Settings()->setInt(counter + 1, kRateUsCounterKey);
    Settings()->synchronize();
}

// Does more than ask: on true the sale has already been handed to the sales manager for display,
// so callers must not show it again. The shown mark is set only once an active sale was found,
// which leaves a later pass free to try when there is none yet.
bool LVBGameDelegate::IsSaleAvailable() {
    if (m_saleShown || getIsRevisitingMainLobby()) return false;
    if (!kestova::KSGameDataManager::GetInstance()->isPurchaseEnabled()) return false;
    if (getIsMigratedUser() || FirstSessionEver(getSessionCounter())) return false;
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    kestova::KSSalesVO* sale = sales->GetActiveSale();
    if (!sale) return false;
    sales->ShowSaleWithTag(sale->getTag(), GetAnalyticsIDForScreen(std::string()), 0, false, "");
    m_saleShown = true;
    return true;
}

// Answers whether the player can now afford the newly featured room, and keeps the change flag up
// to date on the way. Once that flag is down it returns false at once and leaves the record alone.
bool LVBGameDelegate::IsRoomReadyToPlay() {
    if (!m_featuredRoomChanged) return false;
    LVBUserData* record = Record();
    // Asked on every pass and by the room map: the record changes, and is
    // saved, only the first time.
    if (record && record->GetPrevFeatured() != m_previousFeaturedRoom) {
        record->SetPrevFeatured(m_previousFeaturedRoom);
        SaveModifiedRecord();
    }
    // The change is finished only when the bubble has been shown and the room has been reached on
    // the map. Until both have happened, the room can be announced again.
    if (m_roomReadyBubbleShown && m_roomReachedOnMap) {
        m_featuredRoomChanged = false;
        return false;
    }
    LVBUserMachineData* room = record ? record->GetUserRoomData(m_featuredRoom) : nullptr;
    if (!room || !room->enabled) return false;
    whitelabel::MachineInfoVO* info = GetMachineInfo(m_featuredRoom);
    kestova::KSCasinoHUD* hud = kestova::KSCasinoManager::GetInstance()->getHUD();
    if (!info || !hud) return false;
    // An exact match is enough: with a card cost of 50, a balance of 50 is ready and 49 is not.
    // The balance is the one the HUD holds, so without a HUD the answer is no.
    return hud->GetSecondaryCurrencyInHUD() >= info->cardCost;
}

bool LVBGameDelegate::ShowRoomReadyToPlayBubble() {
    NoteProductAction("ShowRoomReadyToPlayBubble");
    // The room is asked about before the view is checked, so the record's previous featured room
    // is updated even when there is no lobby view to carry the bubble.
    if (!IsRoomReadyToPlay() || !m_mainLobbyView) return false;
    m_mainLobbyView->AddRoomAvailablBubbleWidget();
    m_roomReadyBubbleShown = true;
    return true;
}

// Also stores the machine id that ShowFeaturedGamePopup passes to its popup, so this must run
// first. The id is set even when the final test fails. A player in session 2, one day after
// joining, with no previous room gets true; in session 1 the same player gets false.
bool LVBGameDelegate::IsFeaturedGameAvailable() {
    LVBUserData* record = Record();
    const std::string previous = record ? record->GetPrevFeaturedRoom() : std::string();
    engine::Dictionary* events = kestova::MEConfigManager::GetInstance()->getMarketingEventsResponse();
    engine::Dictionary* machines = DictionaryAt(DictionaryAt(events, "featured"), "machines");
    auto* bingo = machines ? dynamic_cast<engine::Array*>(machines->objectForKey("bingo")) : nullptr;
    if (!bingo || bingo->count() == 0) return false;
    auto* first = dynamic_cast<engine::String*>(bingo->objectAtIndex(0));
    const std::string name = first ? first->getString() : std::string();
    m_featuredRoomMachineId = GetMachineIDFromAnalyticsname(name);
    return DaysSinceJoining() > 0 && getSessionCounter() > 1 && (previous.empty() || previous != name);
}

// Builds the machine objects from the configuration on each call and scans them in order, so the
// first row with the name wins. An unknown name or missing configuration gives an empty string.
std::string LVBGameDelegate::GetMachineIDFromAnalyticsname(const std::string& name) {
    kestova::KSGameDataManager* data = kestova::KSGameDataManager::GetInstance();
    engine::Dictionary* bingo = DictionaryAt(data ? data->getMachineData() : nullptr, "BingoMachineConfig");
    auto* rows = bingo ? dynamic_cast<engine::Array*>(bingo->objectForKey("machines")) : nullptr;
    if (!rows) return std::string();
    engine::Array* machines = kestova::KSGameDataManager::GetVOArray<kestova::BingoMachineVO>(rows);
    for (engine::Object* element : *machines) {
        auto* machine = static_cast<kestova::BingoMachineVO*>(element);
        if (machine->analyticsName == name) return machine->machine_identifier;
    }
    return std::string();
}

bool LVBGameDelegate::ShowFeaturedGamePopup() {
    NoteProductAction("ShowFeaturedGamePopup");
    if (!IsFeaturedGameAvailable()) return false;
    // While the artwork is not ready the answer is false and nothing is queued, so the pass can go
    // on and a later one can try again.
    if (!zobrin::CustomAssetsManager::GetInstance()->IsReadyToLoad("featuredAsset", "CustomFeaturedPopup"))
        return false;
    AddPopup(new FeaturedRoomPopup(m_featuredRoomMachineId));
    return true;
}

void LVBGameDelegate::TrackLoadingCompleteIdle() {
    // The report needs the lobby in its loading state and the idle flag up. Moving the status on
    // before logging keeps later calls from reporting again while that status stands.
    if (getLobbyStatus() != kLobbyLoading || !getIsIdle()) return;
    setLobbyStatus(kLobbyIdleReported);
    kestova::KSPlatformSDKManager::GetInstance()->LogCustomEvent("loading_complete_idle");
    setIsIdle(false);
}

void LVBGameDelegate::OnSubsriptionSaleClose(engine::Object*) {
    // Picks up the end of the popup chain once the subscription sale is gone, in the same order:
    // sale, bubble, featured room, then the leaderboard intro or the idle report. The && stops at
    // the first candidate that shows something, so two never open together.
    if (!IsSaleAvailable() && !ShowRoomReadyToPlayBubble() && !ShowFeaturedGamePopup()) {
        if (m_leaderboardIntroPending) {
            m_leaderboardIntroPending = false;
            ShowLeaderboardIntroOnce();
        } else {
            TrackLoadingCompleteIdle();
        }
    }
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, kSubscriptionSaleClosedNotification);
}

void LVBGameDelegate::CheckForLBReward() {
    kestova::KSRewardingSystem* rewards = kestova::KSGame::GetRewardingSystem();
    if (!rewards) return;
    // The launch reward goes first; the plain lobby reward is asked for only when the launch one
    // triggers nothing.
    if (!rewards->TriggerRewardFor("MainLobby_Launch")) rewards->TriggerRewardFor("MainLobby");
}

}  // namespace lvb
