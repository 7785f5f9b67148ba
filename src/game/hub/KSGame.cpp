#include "game/hub/KSGame.h"

#include "account/KSFacebookAdapter.h"
#include "account/KSSocialLoginAdapter.h"
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KSPlatformMediator.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "engine/Array.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/KSPopupTextsManager.h"
#include "framework/ui/ZBRGameScreen.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSDelegateManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGameDelegate.h"
#include "game/hub/KSGameEvents.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSGameNetServices.h"
#include "game/hub/KSGameReplyHook.h"
#include "game/hub/KSGameServices.h"
#include "game/hub/KSLoadingScreen.h"
#include "game/hub/KSSequenceController.h"
#include "game/hub/KSUserObjectHolder.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "gifting/KSGiftingSystem.h"
#include "gifting/framework/KSGiftingManager.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "marketing/KSPlatformEventManager.h"
#include "net/assets/CustomAssetsManager.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "net/http/KSDownloadManager.h"
#include "net/http/KSNetworkManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/KSGenericUtils.h"
#include "platform/KSTouchBlock.h"
#include "platform/sdk/KSFacebookEvents.h"
#include "quests/KSQuestManager.h"
#include "rewards/club/KestoRewardsClubManager.h"
#include "rewards/system/KSRewardingSystem.h"
#include "sales/KSSalesManager.h"
#include "store/InAppHelper.h"
#include "store/KSInAppManager.h"
#include "support/helpdesk/HelpShiftManager.h"
#include "support/tutorials/KSTutorialManager.h"
#include "webgames/bridge/WebviewBaseScreen.h"

#include <algorithm>

namespace kestova {

// The one hub, built while the library loads.
struct HubStorage {
    static KSGame hub;
};
KSGame HubStorage::hub;

namespace {

// Any tag hides the one load spinner; this one names who hid it.
constexpr const char* kReloadSpinnerTag = "GameReload";

zobrin::ZBRNotificationCenter* Center() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

// The notifications the hub observes, with their handlers.
struct Observation {
    const char* name;
    void (KSGame::*handler)(engine::Object*);
};

const std::vector<Observation>& Observations() {
    static const std::vector<Observation> observations = {
        {"ADJ_ATRIBUTION_CHANGED", &KSGame::UserAcquisitionChanged},
        {"ADJ_ATRIBUTION_UPDATE", &KSGame::UserAcquisitionUpdated},
        {"kGameLaunchWithURLSchemeEvent", &KSGame::AppLaunchWithOpenURL},
        {"kGameLaunchWithFBURLSchemeEvent", &KSGame::AppLaunchWithFbOpenURL},
        {"kKSGameLaunchWithPushNotification", &KSGame::AppLaunchWithPushNotification},
        {"ZBR_CURRENT_IP_GENERATED", &KSGame::SetIpAddress},
        {KSFacebookEvents::FBSessionLoginSuccess(), &KSGame::FBLoggedIn},
        // One handler for both outcomes: it reads the login state itself.
        {KSFacebookEvents::FBSessionLoginFail(), &KSGame::FBLoggedIn},
        {KSFacebookEvents::FBSessionExpired(), &KSGame::FBSessionExpired},
        {"REFRESH_GAME_NEW_ACTIVE_SESSION", &KSGame::RefreshGameOnNewSession},
        {KSSequenceController::kRetryCountExceededNotification, &KSGame::FailedServicesCalls},
        {zobrin::KSNetworkEvents::NetworkConnectionLost(), &KSGame::NetworkIsNotAvailable},
        {zobrin::KSNetworkEvents::NetworkConnectionGain(), &KSGame::NetworkIsAvailable},
        {KSGame::kAddScreenNotification, &KSGame::AddScreen},
        {KSGame::kAddPopupNotification, &KSGame::AddPopup},
        {KSGameEvents::ReloadGame, &KSGame::ReloadGame},
        {zobrin::ZBRLoadingScreen::kScreenRevealedNotification, &KSGame::ScreenRevealed},
        {zobrin::ZBRLoadingScreen::kScreenRemovedNotification, &KSGame::ScreenRemoved},
        {"KSCasinoHUD::DisabledAllButtons", &KSGame::HUDButtonsDisabled},
        {"KSCasinoHUD::EnabledAllButtons", &KSGame::HUDButtonsEnabled},
        {"kKSAndroidXPBarUpdatedToNewLevel", &KSGame::UpdateXPBar},
    };
    return observations;
}

// A deployment setting the build needs. Its value is never logged, reported
// or stored; a missing one is reported by name.
std::string DeploymentSetting(const char* key) {
    std::string value = zobrin::ZBRDeploymentSettings::GetString(key);
    if (value.empty()) {
        engine::log("[KSGame] deployment setting \"%s\" is missing", key);
        KSInhouseErrorTracker::GetInstance()->TrackErrorMessage("KSGame deployment settings",
                                                                std::string("missing setting ") + key,
                                                                KSInhouseErrorTracker::GetFrameworkOwner());
    }
    return value;
}

}  // namespace

KSGame::KSGame() {
    KSGenericUtils::GetInstance();
}

KSGame::~KSGame() = default;

// ---- Access ---------------------------------------------------------------------------

KSGame* KSGame::GetInstance() {
    return &HubStorage::hub;
}

KSUserDataManager* KSGame::GetUserDataManager() {
    return GetInstance()->m_userDataManager;
}

KSUserData* KSGame::GetUserData() {
    return GetInstance()->m_userObject;
}

KSGameDataManager* KSGame::GetGameDataManager() {
    return GetInstance()->m_gameDataManager;
}

KSGameDelegate* KSGame::GetKSGameDelegate() {
    return GetInstance()->m_delegate;
}

KSDelegateManager* KSGame::GetDelegateManager() {
    return GetInstance()->m_delegateManager.get();
}

KSGameLoader* KSGame::GetGameLoader() {
    return GetInstance()->m_gameLoader;
}

KSMobileDefaultsVO* KSGame::GetMobileDefaults() {
    return GetInstance()->m_mobileDefaults;
}

KSRewardingSystem* KSGame::GetRewardingSystem() {
    return GetInstance()->m_rewardingSystem;
}

KSGiftingSystem* KSGame::GetGiftingSystem() {
    return GetInstance()->m_giftingSystem;
}

KSTutorialManager* KSGame::GetTutorialManager() {
    return GetInstance()->m_tutorialManager;
}

zobrin::KSPopupTextsManager* KSGame::GetPopupTextsManager() {
    return GetInstance()->m_popupTextsManager.get();
}

KSLeaderboardManager* KSGame::GetLeaderboardManager() {
    return GetInstance()->m_leaderboardManager;
}

void KSGame::SetDelegate(KSGameDelegate* delegate) {
    KSGame* hub = GetInstance();
    if (!delegate || hub->m_delegate) {
        // The wiring runs once; a second delegate would leave two sets of managers.
        engine::log("[KSGame] SetDelegate ignored: %s", delegate ? "a delegate is installed" : "no delegate");
        if (delegate) delegate->release();
        return;
    }
    hub->m_delegate = delegate;
    hub->Init();
}

void KSGame::SetUserData(KSUserData* userObject) {
    KSGame* hub = GetInstance();
    if (hub->m_userObject == userObject) return;
    KSUserData* previous = hub->m_userObject;
    std::vector<KSUserObjectHolder*> holders = hub->m_userObjectHolders;
    for (KSUserObjectHolder* holder : holders) holder->UserObjectReplaced(previous, userObject);
    hub->m_userObject = userObject;
    if (previous) previous->release();
}

void KSGame::SetMobileDefaults(KSMobileDefaultsVO* record) {
    GetInstance()->m_mobileDefaults = record;
}

void KSGame::AddUserObjectHolder(KSUserObjectHolder* holder) {
    auto& holders = GetInstance()->m_userObjectHolders;
    if (holder && std::find(holders.begin(), holders.end(), holder) == holders.end())
        holders.push_back(holder);
}

void KSGame::RemoveUserObjectHolder(KSUserObjectHolder* holder) {
    auto& holders = GetInstance()->m_userObjectHolders;
    holders.erase(std::remove(holders.begin(), holders.end(), holder), holders.end());
}

// ---- Start-up -----------------------------------------------------------------------------

void KSGame::Init() {
    for (const Observation& observation : Observations())
        Center()->addObserver(this, static_cast<engine::SEL_CallFuncO>(observation.handler), observation.name,
                              nullptr);
    zobrin::KSPopupManager::GetInstance()->SetNotificationDelegate(this);
    KestovaAnalyticsManager::GetInstance()->SetVersion(KSGenericUtils::GetInstance()->GetVersionName());
    m_deploymentMode = 1;

    m_userDataManager = new KSUserDataManager();
    // The one configuration store; it may already exist (GetInstance creates it).
    m_gameDataManager = KSGameDataManager::GetInstance();
    m_delegateManager = std::make_unique<KSDelegateManager>();

    m_userObject = m_delegate->CreateUserObject();
    m_userDataManager->setKSUserObject(m_userObject);
    m_userDataManager->UpdateUserIDFromBackup();
    m_userDataManager->setPreFix(m_delegate->UserIDPrefix());
    // The request key is the deployment's, never the source's.
    m_userDataManager->setFBSecretKey(DeploymentSetting(kSettingUserDataRequestKey));

    engine::safeRelease(m_tutorialManager);
    m_tutorialManager = new KSTutorialManager();
    m_popupTextsManager = std::make_unique<zobrin::KSPopupTextsManager>();
    engine::safeRelease(m_leaderboardManager);
    m_leaderboardManager = new KSLeaderboardManager();

    m_serverEndpoint = DeploymentSetting(kSettingGameServerEndpoint);
    zobrin::JSONRPCClient::SetPackageName(KSGenericUtils::GetInstance()->GetPackageId());
    zobrin::JSONRPCClient::SetURL(m_serverEndpoint);
    zobrin::JSONRPCClient::SetReplyHook(KSGameReplyHook::GetInstance());
    zobrin::NetGameServices::Install(KSGameNetServices::GetInstance());
    zobrin::ZBRGameServices::Install(KSGameServices::GetInstance());

    m_gameLoader = m_delegate->CreateLoadingFlow();

    m_rewardingSystem = new KSRewardingSystem();
    engine::safeRelease(m_giftingSystem);
    m_giftingSystem = new KSGiftingSystem();
    // The framework gifting's collects are settled by its manager, also
    // when read back from the outbox after a restart.
    zobrin::KSGiftingManager::RegisterWithOutbox();
    // The currency rewards' mediator registers its outbox kind as it is made.
    KSPlatformMediator::GetInstance();
    KestoRewardsClubManager::RegisterWithOutbox();
}

void KSGame::Initialize() {
    m_idlePopupCountdown = kIdlePopupFramesAfterLaunch;
    ResetSoundandMusic();
    zobrin::ZBRFileSaverAdapter::SetCACertPath();
    InAppHelper::GetInstance();
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    KSInAppManager::GetInstance()->Initialize(utils->GetPackageId());
    InitializeSDKs();
    zobrin::JSONRPCClient::SetAppIdAndVersion(utils->GetFacebookAppID(), utils->GetBundleVersion(),
                                              KSInAppManager::GetInstance()->getPlatform(),
                                              utils->GetOSVersion());
    InitiateLoading(false, false);
}

void KSGame::ResetSoundandMusic() {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    m_statusMusic = settings->getBool("AudioMusic", true);
    m_statusEffects = settings->getBool("AudioEffects", true);
    m_statusVoiceCallout = settings->getBool("StatusVoiceCallout", true);
    m_statusDaub = settings->getBool("StatusDaub", true);
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.setEffectsVolume(0);
    audio.setBackgroundMusicVolume(0);
    if (m_statusEffects) audio.setEffectsVolume(1);
    if (m_statusMusic) audio.setBackgroundMusicVolume(1);
}

void KSGame::InitializeSDKs() {
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    PlatForm storeIndex = kPlatFormAndroid;
    switch (utils->GetApplicationPlatform()) {
        case KSGenericUtils::kPlatformIOS:
            storeIndex = kPlatFormIOS;
            break;
        case KSGenericUtils::kPlatformAmazon:
            storeIndex = kPlatFormAmazon;
            break;
        default:
            storeIndex = kPlatFormAndroid;
            break;
    }
    KestovaAnalyticsManager* analytics = KestovaAnalyticsManager::GetInstance();
    analytics->InitializeInHouseAnalytics(utils->GetFacebookAppID(), storeIndex,
                                          DeploymentSetting(kSettingInHouseTrackerURL));
    HelpShiftManager::GetInstance()->Initialize(
        DeploymentSetting(kSettingHelpDeskApiKey), DeploymentSetting(kSettingHelpDeskDomain),
        DeploymentSetting(kSettingHelpDeskAppId), DeploymentSetting(kSettingHelpDeskFaqURL));
    analytics->InitializeFBAnalytics(utils->GetFacebookAppID());
    if (m_delegate) m_delegate->InitiliazeSDKs();
    analytics->StartSession();
}

void KSGame::ReplaceUserObject() {
    KSUserData* old = m_userObject;
    KSUserData* replacement = m_delegate ? m_delegate->CreateUserObject() : nullptr;
    // Whoever kept the old record learns of the new one before the old is freed.
    std::vector<KSUserObjectHolder*> holders = m_userObjectHolders;
    for (KSUserObjectHolder* holder : holders) holder->UserObjectReplaced(old, replacement);
    m_userObject = replacement;
    if (old) old->release();
    if (m_userDataManager) m_userDataManager->setKSUserObject(m_userObject);
}

void KSGame::InitiateLoading(bool reload, bool facebookWithoutReload) {
    // Both reload forms replace the record: the replies of the calls made
    // for the last one must not reach the new one.
    if (reload) BlockCallsInFlight();
    BeginLoading(reload, facebookWithoutReload);
}

void KSGame::BlockCallsInFlight() {
    // The server outbox hears of it from the client and sends its entry in
    // flight again (a leaderboard win report among them); the leaderboard's
    // board call in flight gives up its loader.
    zobrin::JSONRPCClient::BlockCurrentNetworkCalls();
    if (m_leaderboardManager) m_leaderboardManager->CallsBlocked();
    // The framework gifting's loading screen would wait for them for good.
    zobrin::KSGiftingManager::CallsBlocked();
    // The dropped answers will not put away the spinner or the loader shown
    // while they were out (nor will the screens a reload takes down): touches
    // would stay off in the game loaded next.
    if (m_delegate && KSTouchBlock::IsShown(KSTouchBlock::Loader::kLoadSpinner))
        m_delegate->HideLoadSpinner(kReloadSpinnerTag);
    if (KSTouchBlock::IsShown(KSTouchBlock::Loader::kCustomLoader))
        KSGenericUtils::GetInstance()->HideCustomLoader();
}

void KSGame::BeginLoading(bool reload, bool facebookWithoutReload) {
    if (m_userObject) m_userObject->Reiniting();
    if (m_gameDataManager) {
        m_gameDataManager->setIsInitConfigReceived(false);
        m_gameDataManager->ResetInitConfigLoadingState();
    }
    m_initialLobbyShown = false;
    setGameLoadingCompleted(false);

    if (reload) {
        if (m_userDataManager) {
            m_userDataManager->setKSUserObject(nullptr);
            m_userDataManager->ResetLocalVariables();
        }
        ReplaceUserObject();
        // The quest manager holds the last record's progress entries and runs
        // its set: it goes, and the lobby loads the quests of the new record.
        KSQuestManager::Purge();
        KSPlatformEventManager::GetInstance()->ClearAllEvents();
        KSPlatformEventManager::GetInstance()->setGameReloaded(true);
        zobrin::Tweener::RemoveAllTweens();
        Center()->postNotification(KSGameEvents::TweensRemovedForReload, false);
        if (!facebookWithoutReload) KSGenericUtils::GetInstance()->ResetDeviceAfterPotraitGame();
        if (m_gameLoader) m_gameLoader->UpdateFlagsForReload(facebookWithoutReload);
        if (m_delegate) m_delegate->LoadingReinitiated();
        if (facebookWithoutReload) {
            // No loading screen in this form: the game keeps running.
            if (m_gameLoader) m_gameLoader->OnStartFBLoadingWithoutReloadFlow();
            return;
        }
    }

    // Created only when it is shown: the form above would lose it.
    KSLoadingScreen* screen = new KSLoadingScreen();
    m_lobbyIdleAfterLoading = false;
    if (reload) {
        if (m_gameLoader) m_gameLoader->UpdateFlagsForReload(false);
        screen->retain();  // ours until the loader has it; the transition takes the creator's
        zobrin::ZBRLoadingScreen::GetInstance()->LoadScreen(screen, false, nullptr);
    } else {
        screen->retain();
        zobrin::EngineUtils::GetInstance()->screenManager->AddScreen(screen);
    }
    if (m_gameLoader) m_gameLoader->StartLoading(screen);
    screen->release();
}

void KSGame::InitiateReLoading() {
    Center()->postNotification(KSGameEvents::ReloadGame, false);
}

// ---- Events, screens, popups ------------------------------------------------------------

void KSGame::HandleEvent(const std::string& name) {
    engine::log("[KSGame] event %s", name.c_str());
    if (name == "SURVEY_REWARD_COLLECTED") {
        if (m_giftingSystem) m_giftingSystem->RefreshAfterSurvey();
    } else if (name == "RESET_SURVEY_COUNT") {
        if (auto* user = GetCustomeUserData<whitelabel::WLUserData>()) user->setSurveyCount(0);
        if (m_userDataManager) m_userDataManager->SaveModifiedUserData();
    }

    if (name == "TIMEEVENT_DATA_FETCH_COMPLETED") {
        engine::Dictionary* eventData = m_gameDataManager ? m_gameDataManager->getEventGameData() : nullptr;
        auto* events = eventData ? dynamic_cast<engine::Array*>(eventData->objectForKey("events")) : nullptr;
        if (events && m_userObject) {
            for (engine::Object* entry : *events) {
                auto* event = dynamic_cast<engine::Dictionary*>(entry);
                if (!event || event->count() == 0) break;
                auto* challenge =
                    dynamic_cast<engine::Dictionary*>(event->objectForKey("dailyChallengeData"));
                if (!challenge || challenge->count() == 0) continue;
                m_userObject->GetDailyChallengeDetails()->removeAllObjects();
                engine::Dictionary* parameters = m_userObject->getParameters();
                if (auto* stored = parameters ? dynamic_cast<engine::Dictionary*>(
                                                    parameters->objectForKey("dailyChallengeDetails"))
                                              : nullptr)
                    stored->removeAllObjects();
            }
        }
        return;
    }
    if (name.find("CurtainRaiser:") != std::string::npos) return;
    if (name.find("NPS_ACTIVE") != std::string::npos) {
        KSPlatformSDKManager::GetInstance()->SetUserAttributeNPSActive(true);
        return;
    }
    if (name.find("NPS_INACTIVE") != std::string::npos) {
        KSPlatformSDKManager::GetInstance()->SetUserAttributeNPSActive(false);
        return;
    }
    if (name == "NOMORE_POPUP_TO_TRIGGER") ReTriggerFailedServices();
    if (m_delegate) m_delegate->HandleEvent(name);
}

bool KSGame::LoadScreen(const std::string& name, bool viaLoadingScreen) {
    if (m_tutorialManager && m_tutorialManager->getTutorialInProgress())
        m_tutorialManager->CreateTutorialWidgetForScreen(name);
    zobrin::ZBRGameScreen* screen = m_delegate ? m_delegate->CreateScreenObject(name) : nullptr;
    if (!screen) return false;
    m_currentMachineType = static_cast<KSMachineCategory>(-1);
    m_currentMachineSubType.clear();
    KSMachineManager::GetInstance()->setCurrentMachineVO(nullptr);
    m_currentScreen = name;
    if (viaLoadingScreen) {
        zobrin::ZBRLoadingScreen::GetInstance()->LoadScreen(screen, false, nullptr);
    } else {
        // A later post replaces this one; the pool then frees the screen that
        // never went up.
        Center()->postNotification(kAddScreenNotification, screen, true);
        screen->autorelease();
    }
    return true;
}

void KSGame::AddScreen(engine::Object* object) {
    auto* screen = dynamic_cast<zobrin::ZBRGameScreen*>(object);
    if (!screen) return;
    zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
    stack->RemoveAllScreens();
    screen->retain();  // the stack's
    stack->AddScreen(screen);
}

void KSGame::LoadPopup(const std::string& name, bool overlay, bool deferred, engine::Dictionary* parameters) {
    if (!m_delegate) return;
    LoadPopup(m_delegate->CreatePopupObject(name, parameters), overlay, deferred);
}

void KSGame::LoadPopup(zobrin::KSPopupScreen* popup, bool overlay, bool deferred) {
    if (!popup) return;
    if (deferred) {
        popup->setOverlayPopUp(overlay);
        Center()->postNotification(kAddPopupNotification, popup, false);
        popup->autorelease();
    } else {
        zobrin::KSPopupManager::GetInstance()->AddPopup(popup, overlay);
    }
}

void KSGame::AddPopup(engine::Object* object) {
    auto* popup = dynamic_cast<zobrin::KSPopupScreen*>(object);
    if (!popup) return;
    popup->retain();  // the queue takes it over
    zobrin::KSPopupManager::GetInstance()->AddPopup(popup, popup->getOverlayPopUp());
}

void KSGame::ReloadGame(engine::Object*) {
    engine::log("[KSGame] reloading the game");
    fennics::WebviewBaseScreen::UnloadWebView();
    zobrin::EngineUtils::GetInstance()->screenManager->RemoveAllScreens();
    Center()->ClearFiredNotifications();
    KSSequenceController::GetInstance()->SuspendAllParallelSequencer();
    KSSequenceController::PurgeKSSequenceController();
    BlockCallsInFlight();
    // What outlives the reload makes up for the outcomes and timer calls it
    // waited for in the dropped queue, and for its blocked calls (the server
    // outbox and the leaderboard do so as the calls are blocked).
    KSInhouseErrorTracker::ResumeAfterReload();
    KestovaAnalyticsManager::ResumeAfterReload();
    zobrin::KSDownloadManager::ResumeAfterReload();
    zobrin::CustomAssetsManager::ResumeAfterReload();
    KSPlatformEventManager::GetInstance()->ResumeAfterReload();
    // The calls are blocked already.
    BeginLoading(true, false);
}

void KSGame::ReTriggerFailedServices() {
    if (m_gameLoadingCompleted) return;
    while (!m_failedServices.empty()) {
        const std::string step = m_failedServices.front();
        m_failedServices.pop_front();
        if (m_gameLoader) m_gameLoader->RestartProcess(step);
    }
}

// ---- Hub services ---------------------------------------------------------------------------

std::string KSGame::GenerateAssetURL(const std::string& name) const {
    const std::string cdn = m_gameDataManager ? m_gameDataManager->getCdnURL() : std::string();
    return cdn + "assets/" + name;
}

std::string KSGame::GenerateServiceURL(const std::string& name) const {
    const std::string gateway = m_gameDataManager ? m_gameDataManager->getGatewayURL() : std::string();
    return gateway + "/" + name;
}

void KSGame::PurchaseSuccess(engine::Dictionary* purchase) {
    m_purchaseInProgress = false;
    if (m_delegate) m_delegate->HandlePurchaseSuccess(purchase);
}

void KSGame::DeleteAccount() {
    KSGenericUtils::GetInstance()->ClearBackUpData();
    KSSocialLoginAdapter::GetInstance()->DeleteFromKeyChain("KS_ID_KEY");
    KSSocialLoginAdapter::GetInstance()->DeleteFromKeyChain("KS_ID_KEY_STAGE");
    if (m_userDataManager) {
        m_userDataManager->RemoveAllLogins(nullptr);
        m_userDataManager->DeleteUserData();
    }
    zobrin::ZBRUserDefaults::resetStandardUserDefaults();
    ResetSoundandMusic();
    // The documents folder itself: its path is the folder's own, not one found
    // by cutting some longer path at a name it happens to contain.
    std::string documents = zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments("");
    while (documents.size() > 1 && documents.back() == '/') documents.pop_back();
    if (documents.size() <= 1)
        engine::log("[KSGame] DeleteAccount: the documents folder is not known; nothing removed");
    else
        zobrin::ZBRFileSaverAdapter::RemoveAllFiles(documents, false);
    // The certificate bundle went with the folder; the next call needs it.
    zobrin::ZBRFileSaverAdapter::SetCACertPath();
    KestovaAnalyticsManager::GetInstance()->SaveQueData();
    KSSalesManager::Purge();
    zobrin::KSAssetDownloadManager::Purge();
}

// ---- Per-frame update and popups -------------------------------------------------------------

void KSGame::OnUpdate() {
    zobrin::KSNetworkManager::UpdateNetworkStatus();
    if (m_delegate) m_delegate->HandleGameLayerOnUpdate();
    if (m_idlePopupCountdown != 0) {
        --m_idlePopupCountdown;
        return;
    }
    m_idlePopupCountdown = kIdlePopupFrames;
    if (zobrin::KSPopupManager::GetInstance()->PollIdleStatus()) HandleEvent("NOMORE_POPUP_TO_TRIGGER");
}

void KSGame::NotifyKSPopupClosed() {
    KSCasinoManager::GetInstance()->KSPopupClosed();
}

// ---- Notification handlers -------------------------------------------------------------------

void KSGame::UserAcquisitionChanged(engine::Object*) {
    KSSequenceController::ProcessCompleted(KSGameLoader::UAInitCompleted);
}

void KSGame::UserAcquisitionUpdated(engine::Object*) {
    KSSequenceController::ProcessCompleted(KSGameLoader::UAInitCompleted);
}

void KSGame::AppLaunchWithOpenURL(engine::Object*) {
    m_appLaunchState = static_cast<APP_LAUNCH_STATES>(2);
    PerformAppLaunchTasks();
}

void KSGame::AppLaunchWithFbOpenURL(engine::Object*) {
    m_appLaunchState = static_cast<APP_LAUNCH_STATES>(2);
}

void KSGame::AppLaunchWithPushNotification(engine::Object*) {
    m_appLaunchState = static_cast<APP_LAUNCH_STATES>(1);
    PerformAppLaunchTasks();
}

void KSGame::SetIpAddress(engine::Object* address) {
    if (auto* text = dynamic_cast<engine::String*>(address)) m_ipAddress = text->getString();
}

void KSGame::FBLoggedIn(engine::Object*) {
    if (!m_gameLoadingCompleted) {
        if (m_gameLoader) m_gameLoader->HandleFBLogin(true);
        return;
    }
    HandleEvent(KSFacebookAdapter::GetInstance()->IsLoggedIn() ? KSGameEvents::UserLoggedInToFB
                                                               : KSGameEvents::UserDeclinedFBLogin);
}

void KSGame::FBSessionExpired(engine::Object*) {}

void KSGame::RefreshGameOnNewSession(engine::Object*) {
    if (zobrin::KSPopupManager::GetInstance()->PollIdleStatus())
        LoadPopup("ReconnectInfoPopup", true, false, nullptr);
}

void KSGame::FailedServicesCalls(engine::Object* stepName) {
    if (auto* text = dynamic_cast<engine::String*>(stepName)) m_failedServices.push_back(text->getString());
}

void KSGame::NetworkIsNotAvailable(engine::Object*) {
    HandleEvent(KSGameEvents::NetworkDisabled);
}

void KSGame::NetworkIsAvailable(engine::Object*) {
    ReTriggerFailedServices();
    HandleEvent(KSGameEvents::NetworkEnabled);
}

void KSGame::ScreenRevealed(engine::Object*) {}
void KSGame::ScreenRemoved(engine::Object*) {}
void KSGame::HUDButtonsDisabled(engine::Object*) {}
void KSGame::HUDButtonsEnabled(engine::Object*) {}

void KSGame::UpdateXPBar(engine::Object*) {
    if (m_delegate) m_delegate->XPBarUpdatedToNewLevel();
}

// ---- Tests ------------------------------------------------------------------------------------

void KSGame::RemoveObservers() {
    for (const Observation& observation : Observations()) Center()->removeObserver(this, observation.name);
}

void KSGame::ResetForTesting() {
    RemoveObservers();
    if (m_userDataManager) m_userDataManager->setKSUserObject(nullptr);
    // Holders let go of the record before it is freed, as on a reload.
    std::vector<KSUserObjectHolder*> holders = m_userObjectHolders;
    for (KSUserObjectHolder* holder : holders) holder->UserObjectReplaced(m_userObject, nullptr);
    engine::safeRelease(m_userObject);
    if (m_gameLoader) m_gameLoader->ReleaseLoader();
    // The configuration store is not the hub's: it is reset in its own entry.
    engine::safeRelease(m_userDataManager);
    engine::safeRelease(m_rewardingSystem);
    m_delegateManager.reset();
    engine::safeRelease(m_giftingSystem);
    engine::safeRelease(m_tutorialManager);
    m_popupTextsManager.reset();
    engine::safeRelease(m_leaderboardManager);
    engine::safeRelease(m_delegate);
    ResetState();
}

void KSGame::ResetState() {
    m_initialLobbyShown = false;
    m_idlePopupCountdown = 0;
    m_delegate = nullptr;
    m_mobileDefaults = nullptr;
    m_userObject = nullptr;
    m_userDataManager = nullptr;
    m_gameDataManager = nullptr;
    m_delegateManager.reset();
    m_rewardingSystem = nullptr;
    m_giftingSystem = nullptr;
    m_tutorialManager = nullptr;
    m_popupTextsManager.reset();
    m_leaderboardManager = nullptr;
    m_gameLoader = nullptr;
    m_serverEndpoint.clear();
    m_deploymentMode = 0;
    m_failedServices.clear();
    m_currentScreen.clear();
    m_currentMachineType = static_cast<KSMachineCategory>(-1);
    m_currentMachineSubType.clear();
    m_ipAddress.clear();
    m_gameLoadingCompleted = false;
    m_triggerAppsflyerEventSave = true;
    m_appLaunchState = static_cast<APP_LAUNCH_STATES>(0);
    m_deviceBackupFeatureEnabled = true;
    m_loadLobbyDirectly = false;
    m_isReadyToReload = true;
    m_lobbyIdleAfterLoading = false;
    m_statusMusic = m_statusEffects = m_statusVoiceCallout = m_statusDaub = false;
    m_fbSyncMachineName.clear();
    m_fbSyncPopupName.clear();
    m_fbSyncingSession = false;
    m_purchaseInProgress = false;
    m_featureRevealInProgress = false;
    m_androidAdvertiserIDGenerated = false;
    m_userObjectHolders.clear();
}

namespace {

// Screens still up may call the hub's delegate as they unload: they go while
// it is still there. The sequencer goes after the hub, whose reset may still
// end its processes.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kGame, "KSGame", [] {
    if (zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager)
        screens->RemoveAllScreens();
    KSGame::GetInstance()->ResetForTesting();
    KSSequenceController::PurgeKSSequenceController();
});

}  // namespace

}  // namespace kestova
