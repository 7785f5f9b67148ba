/*
 * Starts the casino framework for the hub, does its per-frame work and takes its registrations
 * back on destruction. InitiliazeGame resets state, registers the delegate with the machine
 * manager, then installs the HUD, the casino interface and the navigation table.
 * HandleGameLayerOnUpdate counts frames down to a periodic save of the user data, on a counter
 * that start-up refills. Start-up can run again on the same delegate, so what it installs replaces
 * what an earlier run left.
 */
#include "casino/delegate/WLGameDelegate.h"

#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/WLCasinoInterface.h"
#include "casino/bets/WLUtility.h"
#include "casino/delegate/NavigationNode.h"
#include "engine/Log.h"
#include "framework/ui/widgets/LoadingProgressionWidgetView.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "lobby/KSGenericHud.h"
#include "net/assets/CustomAssetsManager.h"
#include "platform/NativeHUDBridge.h"
#include "webgames/service/FennicManager.h"

namespace whitelabel {

WLGameDelegate::~WLGameDelegate() {
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    // Cleared only while the manager still points at this delegate's own interface, so one
    // installed since by another delegate survives. The interface is freed after this body, when
    // its member goes, so the manager has to forget it here.
    if (m_casinoInterface && casino->GetCasinoInterface() == m_casinoInterface.get())
        casino->SetCasinoInterface(nullptr);
    kestova::KSMachineManager* machines = kestova::KSMachineManager::GetInstance();
    if (machines->getCasinoMachineDelegate() == static_cast<kestova::KSMachineLoaderDelegate*>(this))
        machines->setCasinoMachineDelegate(nullptr);
    engine::safeRelease(m_navData);
    engine::safeRelease(m_popupParams);
}

kestova::KSUserData* WLGameDelegate::CreateUserObject() {
    return new WLUserData();
}

zobrin::KSWidgetView* WLGameDelegate::CreateLoadingWidget() {
    return new zobrin::LoadingProgressionWidgetView(true);
}

void WLGameDelegate::InitiliazeGame() {
    setIsJackpotLoungeActive(false);
    m_appPausedTime = 0;
    m_needsNativeHUDInAndroid = false;
    kestova::KSMachineManager::GetInstance()->setCasinoMachineDelegate(this);
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    analytics->SetInGameCurrencyNames("coins", "powerups", "");

    m_consumablePacksPresent = false;
    setActiveMachine(nullptr);
    m_currentMachineType = kMachineTypeNone;
    m_appFBID.clear();
    m_casinoName.clear();
    m_casinoNameShort.clear();
    setActiveScreenName("");
    setActiveLobbyNameForAnalytics("");
    m_previousScreenName.clear();
    m_inviteTitleText.clear();
    m_pausedLobbyMusic.clear();

    m_machineLoaded = false;
    m_hasEnteredMachine = false;
    m_isMainLobbyAnimationComplete = false;
    m_shouldSuppressMachineUnlock = false;
    m_leaderboardRewardPending = false;
    m_leaderboardRewardAmount = 0;
    setRodirizadeSink(0);
    setRodirizadeSinkCount(0);

    // Called for its effect: it installs the utility when the product has not already created its
    // own.
    WLUtility::GetInstance();
    // Has to precede InitializeCurrentLevel below, which is handed this manager's current level.
    kestova::KSLevelManager::GetInstance()->Initialize(kestova::KSGame::GetUserData());

    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    auto* hud = new kestova::KSGenericHud(this, "Hud", true, 0);
    casino->setHUD(hud);
    // Drops the reference that came with new; the HUD lives on through the one the casino manager
    // holds.
    hud->release();
    // A reload installs a new interface; the one it replaces goes once it is out.
    std::unique_ptr<WLCasinoInterface> previous = std::move(m_casinoInterface);
    // Assigning over the old interface directly would free it while the manager still pointed at
    // it. Held in previous, it outlives the switch and is freed by the reset; on a first start
    // previous is null and the reset does nothing.
    m_casinoInterface = std::make_unique<WLCasinoInterface>();
    casino->SetCasinoInterface(m_casinoInterface.get());
    previous.reset();

    kestova::NativeHUDBridge::getInstance()->InitializeWebGameHUD("SpinHUDViewController");
    SetNavData(kestova::KSGameDataManager::GetVODictionary<NavigationNode>(NavigationNode::kSheetName,
                                                                           "currentScreen"));
    m_autoSaveCountdown = kAutoSaveFrames;
    zobrin::CustomAssetsManager::GetInstance()->InitAssetDownload();
    kestova::KSPlatformSDKManager::GetInstance()->SetUserAttributesCoinAndXP(
        casino->GetPrimaryCurrency(), casino->GetXP(), casino->GetCurrentLevel());
    analytics->InitializeCurrentLevel(
        static_cast<long>(kestova::KSLevelManager::GetInstance()->GetCurrentLevel()));

    m_showSurfacing = false;
    m_previousMaxBet = 0;
    m_previousChipBet = 0;
    m_autoSaveEnabled = true;
}

void WLGameDelegate::SetNavData(engine::Dictionary* navData) {
    // A reload builds a new table; the old one is let go here.
    engine::assignRetained(m_navData, navData);
}

void WLGameDelegate::HandleGameLayerOnUpdate() {
    kestova::KSLevelManager::GetInstance()->Update();
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    // Until loading completes, the level manager's update above is the frame's whole work; neither
    // the countdown nor the leaderboards move.
    if (!hub || !hub->getGameLoadingCompleted()) return;
    // The && stops the count while auto-save is off, so switching it back on resumes where it
    // stood. From 1200 the save falls on the 1200th counted call, about 20 seconds at 60 frames a
    // second, and the refill starts the next round.
    if (m_autoSaveEnabled && --m_autoSaveCountdown <= 0) {
        m_autoSaveCountdown = kAutoSaveFrames;
        kestova::KestovaAnalyticsManager::GetInstance()->SetSessionDuration();
        if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager()) {
            // Offsets first, as on going to the background: the full save
            // then leaves out the amounts they carry.
            users->SaveOffsetUserData();
            users->SaveModifiedUserData();
        }
    }
    if (kestova::KSLeaderboardManager* boards = kestova::KSGame::GetLeaderboardManager())
        boards->UpdateStatus();
}

void WLGameDelegate::HandleSupportLinkAction() {
    WLUtility::GetInstance()->OpenHelpShift("loading_screen");
}

void WLGameDelegate::HandlePurchaseSuccess(engine::Dictionary*) {
    kestova::KSMachineVO* machine = getActiveMachine();
    if (!machine) return;
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    // The purchase argument is ignored: the balance sent is the record's current one. Without a
    // record it is 0, and without a user data manager the id is empty.
    fennics::FennicManager::sharedManager()->PostCoinUpdateToKSMachines(
        record ? record->GetPrimaryCurrency() : 0, machine->machine_name,
        users ? users->GetUserIdWithPrefix() : std::string());
}

long WLGameDelegate::GetCurrentLevelFromGame() {
    return static_cast<long>(kestova::KSLevelManager::GetInstance()->GetCurrentLevel());
}

engine::Dictionary* WLGameDelegate::CreateVODictionary(const std::string&) {
    return nullptr;
}

}  // namespace whitelabel
