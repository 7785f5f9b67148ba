// The product delegate's game start after every loading, the per-frame hook,
// the session counter, the monetisation attributes, the featured room and
// the loading tips on the native transition view.
#include "account/KSFacebookAdapter.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "bingo/casino/LVBCasinoInterface.h"
#include "casino/KSCasinoManager.h"
#include "casino/delegate/NavigationNode.h"
#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/MobileDefaultsVO.h"
#include "game/data/PlatformDataVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "lobby/KSGenericHud.h"
#include "lobby/MapScreen.h"
#include "marketing/KSPlacementManager.h"
#include "marketing/KSPlatformEventManager.h"
#include "net/assets/CustomAssetsManager.h"
#include "platform/KSNativeTransitionAdapter.h"
#include "platform/NativeHUDBridge.h"
#include "product/GlobalUtils.h"
#include "product/LVBGameDelegate.h"
#include "product/LoadingTipsVO.h"
#include "quests/KSGenericAction.h"
#include "sales/KSSalesManager.h"
#include "sales/KSSalesVO.h"
#include "sales/SubscriptionSaleManager.h"
#include "store/InGameCurrencyPurchaseManager.h"
#include "webgames/bridge/WebviewBaseScreen.h"

#include <cmath>
#include <string>

namespace lvb {

namespace {

// Brings the delegate and the managers it works with to a fresh state after a loading, then serves
// the callbacks that follow. InitiliazeGame runs again on a reload, so it clears session fields
// early, replaces the objects it owns and then sets up levels, sales and placements anew. Its
// helpers leave results in members and user defaults for later calls, such as the session counter
// and the featured-room flags. OnTweenComplete raises a flag that the per-frame hook consumes. The
// loading tips run as a chain of timers, started by CloudAnimationCompleted and ended by
// RevealAnimationCompleted.
constexpr int kHudMeterType = 4;
constexpr int64_t kHudFormatThreshold = 1000000;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSessionWindowHours = 24;
constexpr double kFirstTipSeconds = 2.0;
constexpr double kNextTipSeconds = 4.0;

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

LVBUserData* Record() {
    return kestova::KSGame::GetCustomeUserData<LVBUserData>();
}

int64_t Now() {
    return static_cast<int64_t>(zobrin::ZBRTimerPool::GetCurrentTime());
}

}  // namespace

// Order matters in several places: the level manager is initialised before its level is read,
// SetUpHud installs the HUD before its labels are updated, and the settings are synchronised after
// the last flag of this method has been written.
void LVBGameDelegate::InitiliazeGame() {
    GlobalUtils::getInstance();
    setPopupParams(engine::Dictionary::create());
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->UserDataRefreshServer("");
    ResetSessionState();
    ReplaceObservers();
    engine::safeRelease(m_pendingLevelUpAction);
    // Cleared so that OnTweenComplete does not load the room for a tutorial that belongs to the
    // session before a reload.
    m_loadRoomAfterTutorial = false;
    m_powerUpPurchased = 0;

    zobrin::KSButton::SetGenericButtonSound("button_tap.mp3");
    zobrin::KSPopupScreen::_popupEntrySound = "PopupEntry.mp3";
    zobrin::KSPopupScreen::_popupExitSound = "PopupExit.mp3";

    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager()) {
        users->SaveOffsetUserData();
        users->SaveModifiedUserData();
    }

    kestova::KSLevelManager* levels = kestova::KSLevelManager::GetInstance();
    levels->Initialize(kestova::KSGame::GetUserData());
    // Level-ups wait until a machine reports the round's result
    // (TriggerLevelUpEvent); the record is saved by the product's own saves.
    levels->setAutoFireLevelUpEvent(false);
    levels->setEnableAutoSave(false);
    kestova::KSPlatformEventManager::GetInstance()->setRewardedAdResponseDelegate(this);

    SetUpHud();

    // A reload installs a new interface; the one it replaces goes once it is out.
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    std::unique_ptr<LVBCasinoInterface> previousInterface = std::move(m_casinoInterface);
    m_casinoInterface = std::make_unique<LVBCasinoInterface>();
    m_casinoInterface->setIsInGamePlay(false);
    casino->SetCasinoInterface(m_casinoInterface.get());
    previousInterface.reset();

    kestova::NativeHUDBridge::getInstance()->InitializeWebGameHUD("SpinHUDViewController");
    zobrin::CustomAssetsManager::GetInstance()->InitAssetDownload();
    m_isLevelUp = 0;
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    analytics->SetInGameCurrencyNames("coins", "energy", "powerups");
    m_tutorialBonusGamePopup = nullptr;

    kestova::KSMachineManager* machines = kestova::KSMachineManager::GetInstance();
    // The machine manager holds a plain pointer to a delegate owned here, so the old one lives on
    // in a local until the new one is installed; destroying it earlier would leave the manager
    // with a dangling pointer.
    std::unique_ptr<LVBMachineLoaderDelegate> previousLoader = std::move(m_machineLoaderDelegate);
    m_machineLoaderDelegate = std::make_unique<LVBMachineLoaderDelegate>();
    machines->setCasinoMachineDelegate(m_machineLoaderDelegate.get());
    previousLoader.reset();

    SetUpSales();
    SetNavData(kestova::KSGameDataManager::GetVODictionary<whitelabel::NavigationNode>(
        whitelabel::NavigationNode::kSheetName, "currentScreen"));
    // Needs the HUD from SetUpHud and the level manager's Initialize above. A HUD of another class
    // fails the cast and is left alone.
    if (auto* hud = dynamic_cast<kestova::KSGenericHud*>(casino->getHUD())) {
        hud->UpdateHudLabel("Level", levels->GetCurrentLevel(), false);
        hud->SetMetreProgression("LevelProgression", levels->GetLevelBarProgress());
    }
    setNeedsNativeHUDInAndroid(true);
    kestova::InGameCurrencyPurchaseManager::GetInstance()->InitWith(this);
    setUrlRewardDataDict(nullptr);
    m_musicOn = Settings()->getBool("AudioMusic", true);
    m_effectsOn = Settings()->getBool("AudioEffects", true);
    m_cachedBingoMachine = nullptr;
    UpdateMonetizationInSDKs();
    CalculateAndSaveSessionCounter();
    kestova::KSSalesManager::GetInstance()->setShowPurchaseCartOnSaleExit(false);

    LVBUserData* record = Record();
    kestova::KSPlatformSDKManager* sdk = kestova::KSPlatformSDKManager::GetInstance();
    if (record) {
        sdk->SetUserAttributeEnergy(record->GetSecondaryCurrency());
        sdk->SetUserAttributePowerUp(record->GetUserPowerUpCount());
    }
    setActiveScreenName("");
    if (record)
        analytics->TrackAnalyticsEvent(
            "user_info", "powerup_balance", "loading", record->GetPowerBalanceAnalyticsList(), "", "",
            std::to_string(record->GetPrimaryCurrency()), std::to_string(record->GetXp()),
            std::to_string(record->GetSecondaryCurrency()), 3);
    // The product's lobby view refreshes its gift-center badge here once it exists.

    // Without a defaults row the leaderboard wins are not counted.
    kestova::MobileDefaultsVO* defaults = kestova::MobileDefaultsVO::GetFirstRow();
    if (kestova::KSLeaderboardManager* boards = kestova::KSGame::GetLeaderboardManager())
        boards->setLeaderboardWinType(defaults && defaults->leaderboardwintype == 1 ? kestova::CUMMULATIVE_WIN
                                                                                    : kestova::HIGHEST_WIN);
    SetPreviousFeaturedRoom();
    // IsRoomReadyToPlay stops announcing the featured room once this flag and the next are both
    // true, so a new loading starts with both cleared.
    m_roomReadyBubbleShown = false;
    m_roomReachedOnMap = false;
    m_checkLBOnLobbyReEnter = false;

    kestova::SubscriptionSaleManager* subscriptions = kestova::SubscriptionSaleManager::GetInstance();
    subscriptions->InitManager();
    subscriptions->DownloadAllAssetsFromGD();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&LVBGameDelegate::OnSubsriptionSaleClose),
        "ON_SUBSCRIPTION_SALE_CLOSE", nullptr);

    m_showLoosingStreakPopup = false;
    // Without a record the energy and streak members keep the values they had before.
    if (record) {
        m_energyPurchased = record->GetEnergyPurchased();
        m_energyAfterPurchase = record->GetEnergyAfterPuchase();
        m_loosingStreakStartTime = record->GetLoosingStreakTimer();
    }

    kestova::KSPlacementManager* placements = kestova::KSPlacementManager::GetInstance();
    placements->Initialize();
    // The handler is set before the "LoadingComplete" placements are activated, so that it is
    // already in place when they start.
    placements->setDelegateHandler(this);
    placements->ActivateAllPlacementsFor("LoadingComplete");
    kestova::KSGameDataManager::SetDataVO<kestova::PlatformDataVO>("platformDataConfig");
    if (kestova::KSGame* hub = kestova::KSGame::GetInstance()) hub->UpdateLobbyIdleAfterLoading();
    StoreCartAnimationFlags();
    Settings()->setBool(false, "COUNTDOWNSTARTED");
    // Covers the cart animation flags stored just above as well, since StoreCartAnimationFlags
    // does not synchronise by itself.
    Settings()->synchronize();
    if (MapScreen* map = getRoomMapScreen()) map->RefreshMapIcons();
    setAutoSaveEnabled(true);
    ResetAutoSaveCountdown();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&LVBGameDelegate::FBLoggedIn), "FBSessionLoginSuccess", nullptr);
}

// Resets members that describe one session and leaves the player's saved record alone. The two
// tile pointers are simply forgotten, with no release, so they must not be the holders of a
// reference.
void LVBGameDelegate::ResetSessionState() {
    m_isRoomUnlockingInProgress = false;
    m_nextUnlockRoomData.clear();
    m_nextMusicFile.clear();
    m_musicFadeInProgress = false;
    m_lobbyStatus = kLobbyLoading;
    m_isIdle = true;
    m_bingoWinInSession = false;
    m_isRevisitingMainLobby = false;
    m_isRevisitingLumbraLobby = false;
    m_isRevisitingWisteraLobby = false;
    m_lumbraScroll = 0;
    m_wisteraScroll = 0;
    m_nextUnlockMachineTile = nullptr;
    m_previousFeaturedRoomTile = nullptr;
    m_coinFlyFinished = false;
    // Count and flag are reset together because SetPowerupInQueue derives the flag from the count.
    // A leftover count of 1 would make the next single view look like a second one.
    m_powerUpQueueCount = 0;
    m_powerUpQueued = false;
    m_isMigratedUser = false;
    setPurchaseData(nullptr);
    setInGamePurchaseData(nullptr);
    m_signInPopupShown = false;
}

void LVBGameDelegate::ReplaceObservers() {
    if (m_observers) {
        // The old observers are unregistered before their reference is given up; otherwise
        // notifications could still reach them beside the new set. The reference that comes from
        // new is held until the next replacement.
        m_observers->RemoveAllObserversInInstance();
        engine::safeRelease(m_observers);
    }
    m_observers = new LVBGameDelegateObservers();
    m_observers->AddAllObservers();
}

void LVBGameDelegate::SetUpHud() {
    auto* hud = new kestova::KSGenericHud(this, "TopHUD", true, kHudMeterType);
    kestova::KSCasinoManager::GetInstance()->setHUD(hud);
    // This gives up the creation reference. The pointer is still used below, so setHUD must have
    // taken a reference of its own.
    hud->release();
    hud->setDefaultFormatThreshold(kHudFormatThreshold);
    hud->setCurrencyFormatThreshold(kHudFormatThreshold);
    m_hourlyBonusReady = true;

    // Guests ("KS_" ids) have no picture of their own until they log in.
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    // Without a user manager the id is empty and contains no "KS_", so the profile picture is set
    // in that case too.
    const std::string userId = users ? users->GetUserId() : std::string();
    if (kestova::KSFacebookAdapter::GetInstance()->IsLoggedIn() || userId.find("KS_") == std::string::npos)
        hud->SetProfilePicture();
}

void LVBGameDelegate::SetUpSales() {
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    sales->SetCartLoader(this);
    sales->setDefaultCartType("energy");
    sales->SetFontName("IBM_Plex_Sans_Bold_70");
    sales->SetPriceLableScale(0.6f);
}

// A sale that is not found leaves its stored flag as it was.
void LVBGameDelegate::StoreCartAnimationFlags() {
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    if (kestova::KSSalesVO* energy = sales->GetPurchaseCartSale("energy"))
        Settings()->setBool(energy->getCartAnimNeeded(), "EnergyAnimNeeded");
    if (kestova::KSSalesVO* powerUp = sales->GetPurchaseCartSale("powerup"))
        Settings()->setBool(powerUp->getCartAnimNeeded(), "PowerupAnimNeeded");
}

// Sorts the player by spend: at or above whaleMonetizationFactor means whale and payer, below that
// a spend strictly above spender means payer. With thresholds of 50 and 0, for example, a spend of
// 50 sets both flags, 10 sets payer alone and 0 sets neither.
void LVBGameDelegate::UpdateMonetizationInSDKs() {
    LVBUserData* record = Record();
    const float spend = record ? record->GetMonetizationFactor() : 0;
    // Without a defaults row nobody counts as a payer.
    bool payer = false;
    bool whale = false;
    if (kestova::MobileDefaultsVO* defaults = kestova::MobileDefaultsVO::GetFirstRow()) {
        if (spend >= defaults->whaleMonetizationFactor) {
            payer = true;
            whale = true;
        } else {
            payer = spend > defaults->spender;
        }
    }
    kestova::KSPlatformSDKManager* sdk = kestova::KSPlatformSDKManager::GetInstance();
    sdk->SetUserAttributes(payer, whale, 0);
    // Sent for payers alone, while the two analytics attributes below go out for everyone, as 0
    // when there is no record.
    if (payer) sdk->SetUserAttributeSpend(spend * 5);
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    // Rounded to two decimals: a factor of 2.4691 gives 12.3455, which times 100 rounds to 1235
    // and is sent as 12.35.
    analytics->SetUserAttribute(std::round(spend * 5 * 100.0) / 100.0, "total_amount");
    analytics->SetUserAttribute(static_cast<long>(record ? record->GetMonetizationCount() : 0), "txn_count");
}

// Counts game starts within a window that begins at GAME_START_TIME and does not slide along with
// later starts. Missing settings are seeded with 0 and the present time, so the very first call
// stores a counter of 1.
void LVBGameDelegate::CalculateAndSaveSessionCounter() {
    zobrin::ZBRUserDefaults* settings = Settings();
    int counter = 0;
    if (settings->haveInt("SESSION_COUNTER"))
        counter = settings->getInt("SESSION_COUNTER", 0);
    else
        settings->setInt(0, "SESSION_COUNTER");
    const int64_t now = Now();
    int64_t start = now;
    if (settings->haveLongLong("GAME_START_TIME"))
        start = settings->getLongLong("GAME_START_TIME", now);
    else
        settings->setLongLong(now, "GAME_START_TIME");
    // Integer division drops the part hour: 89,999 seconds make 24 and the count goes on, while
    // 90,000 make 25 and open a new window with this start as number 1.
    if ((now - start) / kSecondsPerHour > kSessionWindowHours) {
        settings->setLongLong(now, "GAME_START_TIME");
        m_sessionCounter = 1;
    } else {
        m_sessionCounter = counter + 1;
    }
    settings->setInt(m_sessionCounter, "SESSION_COUNTER");
    settings->synchronize();
}

void LVBGameDelegate::SetPreviousFeaturedRoom() {
    LVBUserData* record = Record();
    m_previousFeaturedRoom = record ? record->GetPrevFeatured() : std::string();
    // Without a defaults row there is no featured room.
    kestova::MobileDefaultsVO* defaults = kestova::MobileDefaultsVO::GetFirstRow();
    m_featuredRoom = defaults ? defaults->prevFeaturedRoom : std::string();
    if (m_previousFeaturedRoom == m_featuredRoom) {
        m_featuredRoomChanged = false;
    } else {
        m_featuredRoomChanged = true;
        // The record itself is not changed here. IsRoomReadyToPlay writes this name into it, after
        // which the next loading finds both names equal as long as the configured room stays the
        // same.
        m_previousFeaturedRoom = m_featuredRoom;
    }
}

void LVBGameDelegate::LoadingReinitiated() {
    zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
}

void LVBGameDelegate::HandleGameLayerOnUpdate() {
    WLGameDelegate::HandleGameLayerOnUpdate();
    if (!m_coinFlyFinished) return;
    // Raised by OnTweenComplete. Clearing it at once makes the clean-up run a single time per
    // finished flight, and doing the work here keeps the removal of the updatable out of the
    // tween's callback.
    m_coinFlyFinished = false;
    zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay()->RemoveZBRUpdatable("coinFly", false);
    if (m_isLevelUp != 0) m_isLevelUp = 0;
}

// Any tween reported here marks the coin flight as finished. Loading the room also needs
// "Tutorial" in the name and m_loadRoomAfterTutorial, which is cleared afterwards so that a
// further tutorial tween does not load it again.
void LVBGameDelegate::OnTweenComplete(std::string name) {
    m_coinFlyFinished = true;
    if (name.find("Tutorial") == std::string::npos || !m_loadRoomAfterTutorial) return;
    m_gamePlayTutorialInProgress = false;
    kestova::KSMachineManager::GetInstance()->LoadMachineViaDummyScreen(
        "LVB_PU", kestova::KSMachineCategoryBingo, true, false, "");
    m_loadRoomAfterTutorial = false;
}

// Returns null while the sheet has no rows; TipText then shows "Tip: " with nothing after it.
LoadingTipsVO* LVBGameDelegate::GetRandomLoadingTipsVO() {
    // Read while empty, so a sheet that arrives later is still found. One
    // reference each for the delegate, given up by its destructor.
    if (m_loadingTips.empty())
        m_loadingTips = kestova::KSGameDataManager::GetVOVector<LoadingTipsVO>("loadingTips");
    if (m_loadingTips.empty()) return nullptr;
    const int last = static_cast<int>(m_loadingTips.size()) - 1;
    return m_loadingTips[static_cast<size_t>(zobrin::ZBRUtils::GetRandomInt(0, last))];
}

namespace {

std::string TipText(LoadingTipsVO* tip) {
    return "Tip: " + (tip ? tip->text : std::string());
}

}  // namespace

// Starts the tip chain: one text appears at once, the next after 2 seconds and later ones 4
// seconds apart, so at about 0, 2, 6 and 10 seconds. The flag is cleared first because
// UpdateCloudText stops while it is set.
void LVBGameDelegate::CloudAnimationCompleted() {
    m_cloudAnimationComplete = false;
    m_tipTimer = zobrin::ZBRTimerHandle(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        kFirstTipSeconds, this, engine::callfunc_selector(&LVBGameDelegate::UpdateCloudText), false));
    kestova::KSNativeTransitionAdapter::UpdateLoadingText(TipText(GetRandomLoadingTipsVO()));
}

void LVBGameDelegate::UpdateCloudText() {
    // A tip timer that fires after the out-animation has nothing to show on.
    if (m_cloudAnimationComplete) return;
    kestova::KSNativeTransitionAdapter::UpdateLoadingText(TipText(GetRandomLoadingTipsVO()));
    // A call arms the timer for the one after it, so the chain ends as soon as one call returns
    // early.
    m_tipTimer = zobrin::ZBRTimerHandle(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        kNextTipSeconds, this, engine::callfunc_selector(&LVBGameDelegate::UpdateCloudText), false));
}

// The tip timer is not cancelled here. Setting the flag is enough: a timer still pending fires
// once more, finds it set and arms no successor.
void LVBGameDelegate::RevealAnimationCompleted() {
    kestova::KSNativeTransitionAdapter::UpdateLoadingText(" ");
    m_cloudAnimationComplete = true;
    kestova::KSNativeTransitionAdapter::RemoveTransitionView();
    fennics::WebviewBaseScreen::UnloadURLInBackground();
}

}  // namespace lvb
