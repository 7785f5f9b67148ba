// The game hub: one static object, built while the library loads, that owns
// the long-lived managers (user data, game data, delegate registry, tutorials,
// popup texts, leaderboards, rewarding, gifting), the product delegate, the
// current user object and the loading flow; holds the game-wide state flags;
// routes named events, screens and popups; and runs the per-frame update.
// The managers, the delegate and the loading flow live as long as the process;
// only the user object is replaced, on a reload. Main thread only; what other
// threads have to say reaches the hub as notifications delivered in the frame.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "framework/app/ZBRGameLayerUpdateDelagate.h"
#include "framework/ui/KSPopupScreenNotificationDelegate.h"
#include "game/data/KSMachineCategory.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace zobrin {
class KSPopupScreen;
class KSPopupTextsManager;
class ZBRGameScreen;
}  // namespace zobrin

namespace kestova {

class KSDelegateManager;
class KSGameDataManager;
class KSGameDelegate;
class KSGameLoader;
class KSGiftingSystem;
class KSLeaderboardManager;
class KSMobileDefaultsVO;
class KSRewardingSystem;
class KSTutorialManager;
class KSUserData;
class KSUserDataManager;
class KSUserObjectHolder;

// How the app was launched: 0 normally, 1 from a push notification, 2 from a URL.
enum APP_LAUNCH_STATES : int {};

class KSGame : public engine::Object,
               public zobrin::ZBRGameLayerUpdateDelagate,
               public zobrin::KSPopupScreenNotificationDelegate {
public:
    // Names of the deployment settings the hub reads (config/deployment.json).
    static constexpr const char* kSettingUserDataRequestKey = "userDataRequestKey";
    static constexpr const char* kSettingGameServerEndpoint = "gameServerEndpoint";
    static constexpr const char* kSettingInHouseTrackerURL = "inHouseTrackerURL";
    static constexpr const char* kSettingHelpDeskApiKey = "helpDeskApiKey";
    static constexpr const char* kSettingHelpDeskDomain = "helpDeskDomain";
    static constexpr const char* kSettingHelpDeskAppId = "helpDeskAppId";
    static constexpr const char* kSettingHelpDeskFaqURL = "helpDeskFaqURL";

    static constexpr const char* kAddScreenNotification = "KSGame::AddScreen";
    static constexpr const char* kAddPopupNotification = "KSGame::AddPopup";
    static constexpr int kIdlePopupFramesAfterLaunch = 600;
    static constexpr int kIdlePopupFrames = 300;

    // ---- Access (static, no side effects) ------------------------------------
    static KSGame* GetInstance();
    static KSUserDataManager* GetUserDataManager();
    static KSUserData* GetUserData();
    static KSGameDataManager* GetGameDataManager();
    static KSGameDelegate* GetKSGameDelegate();
    static KSDelegateManager* GetDelegateManager();
    static KSGameLoader* GetGameLoader();
    static KSMobileDefaultsVO* GetMobileDefaults();
    static KSRewardingSystem* GetRewardingSystem();
    static KSGiftingSystem* GetGiftingSystem();
    static KSTutorialManager* GetTutorialManager();
    static zobrin::KSPopupTextsManager* GetPopupTextsManager();
    static KSLeaderboardManager* GetLeaderboardManager();

    // Installs the product delegate (the hub owns it from now on) and runs Init.
    static void SetDelegate(KSGameDelegate* delegate);
    // Replaces the hub's user object without touching the user-data manager
    // (the account switch); the hub takes over the given reference and
    // releases the one it held, after telling the user-object holders.
    static void SetUserData(KSUserData* userObject);
    // The product's mobile-defaults record (game/hub/KSMobileDefaultsVO.h),
    // read back by GetMobileDefaults; not owned.
    static void SetMobileDefaults(KSMobileDefaultsVO* record);

    // The user object as one of its layers; null when it is not one (or absent).
    template <class T>
    static T* GetCustomeUserData() {
        return dynamic_cast<T*>(GetUserData());
    }
    template <class T>
    static T* GetCustomeGameDelegate() {
        return dynamic_cast<T*>(GetKSGameDelegate());
    }

    // Told before a reload frees the user object; not owned.
    static void AddUserObjectHolder(KSUserObjectHolder* holder);
    static void RemoveUserObjectHolder(KSUserObjectHolder* holder);

    // ---- Start-up --------------------------------------------------------------
    // The wiring of an installed delegate: observers, managers, user object,
    // JSON-RPC client, loading flow. Once.
    void Init();
    // The launch hook, run by the game layer when it enters the scene.
    void Initialize();
    // The four sound and play switches from the settings store, and the volumes.
    void ResetSoundandMusic();
    void InitializeSDKs();
    // Starts a loading; see the reload and Facebook-without-reload forms.
    // Both reload forms first block the JSON-RPC calls in flight: their
    // replies belong to the record being replaced.
    void InitiateLoading(bool reload, bool facebookWithoutReload);
    // Posts the reload notification; the reload runs when it is delivered.
    void InitiateReLoading();
    void UpdateLobbyIdleAfterLoading() { m_lobbyIdleAfterLoading = true; }
    // The end of a loading (the loading flow calls it once all its groups have
    // finished): attribution tokens, retention and days since joining go to
    // analytics, loading is marked completed, a waiting launch link is
    // handled, and the game systems that need the record start.
    void InitiliazeGame();
    // Decodes the launch options (Base64 JSON; anything else counts as no
    // launch parameters) and hands the link to the user-data manager, or
    // keeps it waiting until loading has completed.
    void PerformAppLaunchTasks();
    // Raises "LOADING COMPLETED" and starts the tutorials; the first time
    // after a loading it opens "DailyBonus" when due (and the player joined
    // before today or has the welcome bonus), else "main_lobby" followed by
    // "INITIAL_LOBBY_LAUNCH".
    void LoadingAnimationCompleted();

    // ---- Events, screens, popups ------------------------------------------------
    // Handles a few events itself and passes the rest to the delegate.
    void HandleEvent(const std::string& name);
    // Builds the named screen through the delegate and shows it (through the
    // loading transition, or posted for the next frame); false when the
    // delegate builds no such screen.
    bool LoadScreen(const std::string& name, bool viaLoadingScreen);
    void LoadPopup(const std::string& name, bool overlay, bool deferred, engine::Dictionary* parameters);
    // Shows an already built popup, taking over the caller's reference.
    void LoadPopup(zobrin::KSPopupScreen* popup, bool overlay, bool deferred);
    // The full reload (observer of "KSGameEvents::ReloadGame").
    void ReloadGame(engine::Object* unused);
    // Restarts the parked loading steps while loading has not completed.
    void ReTriggerFailedServices();
    void HTMLGameLoadingCompleted() {}

    // ---- Hub services -------------------------------------------------------------
    int GetDeploymentMode() const { return m_deploymentMode; }
    // CDN address + "assets/" + name (no separator is added).
    std::string GenerateAssetURL(const std::string& name) const;
    // Gateway address + "/" + name.
    std::string GenerateServiceURL(const std::string& name) const;
    void PurchaseSuccess(engine::Dictionary* purchase);
    // Deletes the player's local data: backup, logins, ids, settings, the
    // documents folder's contents (names beginning with "." survive). No reload.
    void DeleteAccount();

    // ---- State properties ---------------------------------------------------------
    virtual std::string getCurrentScreen() const { return m_currentScreen; }
    virtual void setCurrentScreen(const std::string& screen) { m_currentScreen = screen; }
    virtual KSMachineCategory getCurrentMachineType() const { return m_currentMachineType; }
    virtual void setCurrentMachineType(KSMachineCategory type) { m_currentMachineType = type; }
    virtual std::string getCurrentMachineSubType() const { return m_currentMachineSubType; }
    virtual void setCurrentMachineSubType(const std::string& subType) { m_currentMachineSubType = subType; }
    virtual std::string getIPAddress() const { return m_ipAddress; }
    virtual void setIPAddress(const std::string& address) { m_ipAddress = address; }
    virtual bool getGameLoadingCompleted() const { return m_gameLoadingCompleted; }
    virtual void setGameLoadingCompleted(bool completed) { m_gameLoadingCompleted = completed; }
    virtual bool getTriggerAppsflyerEventSave() const { return m_triggerAppsflyerEventSave; }
    virtual void setTriggerAppsflyerEventSave(bool save) { m_triggerAppsflyerEventSave = save; }
    virtual APP_LAUNCH_STATES getAppLaunchState() const { return m_appLaunchState; }
    virtual void setAppLaunchState(APP_LAUNCH_STATES state) { m_appLaunchState = state; }
    virtual bool getDeviceBackupFeatureEnabled() const { return m_deviceBackupFeatureEnabled; }
    virtual void setDeviceBackupFeatureEnabled(bool enabled) { m_deviceBackupFeatureEnabled = enabled; }
    virtual bool getLoadLobbyDirectly() const { return m_loadLobbyDirectly; }
    virtual void setLoadLobbyDirectly(bool direct) { m_loadLobbyDirectly = direct; }
    virtual bool getIsReadyToReload() const { return m_isReadyToReload; }
    virtual void setIsReadyToReload(bool ready) { m_isReadyToReload = ready; }
    virtual bool getLobbyIdleAfterLoading() const { return m_lobbyIdleAfterLoading; }
    // Setting a sound switch only stores the flag.
    virtual bool getStatusMusic() const { return m_statusMusic; }
    virtual void setStatusMusic(bool on) { m_statusMusic = on; }
    virtual bool getStatusEffects() const { return m_statusEffects; }
    virtual void setStatusEffects(bool on) { m_statusEffects = on; }
    virtual bool getStatusVoiceCallout() const { return m_statusVoiceCallout; }
    virtual void setStatusVoiceCallout(bool on) { m_statusVoiceCallout = on; }
    virtual bool getStatusDaub() const { return m_statusDaub; }
    virtual void setStatusDaub(bool on) { m_statusDaub = on; }
    virtual std::string getFbSyncMachineName() const { return m_fbSyncMachineName; }
    virtual void setFbSyncMachineName(const std::string& name) { m_fbSyncMachineName = name; }
    virtual std::string getFbSyncPopupName() const { return m_fbSyncPopupName; }
    virtual void setFbSyncPopupName(const std::string& name) { m_fbSyncPopupName = name; }
    virtual bool getFbSyncingSession() const { return m_fbSyncingSession; }
    virtual void setFbSyncingSession(bool syncing) { m_fbSyncingSession = syncing; }
    virtual bool getPurchaseInProgress() const { return m_purchaseInProgress; }
    virtual void setPurchaseInProgress(bool inProgress) { m_purchaseInProgress = inProgress; }
    virtual bool getFeatureRevealInProgress() const { return m_featureRevealInProgress; }
    virtual void setFeatureRevealInProgress(bool inProgress) { m_featureRevealInProgress = inProgress; }
    virtual bool getAndroidAdvertiserIDGenerated() const { return m_androidAdvertiserIDGenerated; }
    virtual void setAndroidAdvertiserIDGenerated(bool generated) {
        m_androidAdvertiserIDGenerated = generated;
    }

    // The per-frame update: network status, the delegate's hook, the idle-popup poll.
    void OnUpdate() override;
    void NotifyKSPopupOpened() override {}
    // Tells the casino manager.
    void NotifyKSPopupClosed() override;

    // ---- Notification handlers (observed in Init) ---------------------------------
    void UserAcquisitionChanged(engine::Object* object);
    void UserAcquisitionUpdated(engine::Object* object);
    void AppLaunchWithOpenURL(engine::Object* object);
    void AppLaunchWithFbOpenURL(engine::Object* object);
    void AppLaunchWithPushNotification(engine::Object* object);
    void SetIpAddress(engine::Object* address);
    void FBLoggedIn(engine::Object* object);
    void FBSessionExpired(engine::Object* object);
    void RefreshGameOnNewSession(engine::Object* object);
    void FailedServicesCalls(engine::Object* stepName);
    void NetworkIsNotAvailable(engine::Object* object);
    void NetworkIsAvailable(engine::Object* object);
    void AddScreen(engine::Object* screen);
    void AddPopup(engine::Object* popup);
    void ScreenRevealed(engine::Object* object);
    void ScreenRemoved(engine::Object* object);
    void HUDButtonsDisabled(engine::Object* object);
    void HUDButtonsEnabled(engine::Object* object);
    void UpdateXPBar(engine::Object* object);

    // ---- Read-outs ------------------------------------------------------------------
    bool IsDelegateInstalled() const { return m_delegate != nullptr; }
    bool GetInitialLobbyShown() const { return m_initialLobbyShown; }
    int GetIdlePopupCountdown() const { return m_idlePopupCountdown; }
    std::string GetServerEndpoint() const { return m_serverEndpoint; }
    // The parked loading steps, oldest first.
    std::vector<std::string> GetFailedServices() const {
        return {m_failedServices.begin(), m_failedServices.end()};
    }

    // Forgets the delegate, the managers, the holders and every state flag and
    // removes the observers, back to the state after library load (tests only).
    void ResetForTesting();

private:
    // ---- End of loading, launch links and the first screen ----
    // The daily bonus opens the game after a loading when it is due and the
    // player joined on an earlier day or already has the welcome bonus.
    bool DailyBonusIsFirstScreen();
    // The daily-bonus screen or the main lobby, the first time loading ends.
    void ShowFirstScreen();

    KSGame();
    ~KSGame() override;
    friend struct HubStorage;

    void ResetState();
    void RemoveObservers();
    // Asks the delegate for a new user object and installs it in the hub and
    // the user-data manager, telling the holders of the old one first.
    void ReplaceUserObject();
    // Discards the replies of the JSON-RPC calls in flight and tells those
    // that outlive a reload and wait for one (the server outbox, the
    // leaderboard's win report).
    void BlockCallsInFlight();
    // InitiateLoading without blocking the calls in flight.
    void BeginLoading(bool reload, bool facebookWithoutReload);

    bool m_initialLobbyShown = false;
    int m_idlePopupCountdown = 0;
    // The engine objects (delegate, user object, user-data manager, rewarding
    // and gifting systems, loader) are held by one reference each; the plain managers are
    // owned outright.
    KSGameDelegate* m_delegate = nullptr;
    KSMobileDefaultsVO* m_mobileDefaults = nullptr;
    KSUserData* m_userObject = nullptr;
    KSUserDataManager* m_userDataManager = nullptr;
    // The process's one configuration store; not the hub's to free.
    KSGameDataManager* m_gameDataManager = nullptr;
    std::unique_ptr<KSDelegateManager> m_delegateManager;
    KSRewardingSystem* m_rewardingSystem = nullptr;
    KSGiftingSystem* m_giftingSystem = nullptr;
    // One reference, the hub's.
    KSTutorialManager* m_tutorialManager = nullptr;
    std::unique_ptr<zobrin::KSPopupTextsManager> m_popupTextsManager;
    KSLeaderboardManager* m_leaderboardManager = nullptr;
    KSGameLoader* m_gameLoader = nullptr;
    std::string m_serverEndpoint;
    int m_deploymentMode = 0;
    std::deque<std::string> m_failedServices;
    std::string m_currentScreen;
    KSMachineCategory m_currentMachineType = static_cast<KSMachineCategory>(-1);
    std::string m_currentMachineSubType;
    std::string m_ipAddress;
    bool m_gameLoadingCompleted = false;
    bool m_triggerAppsflyerEventSave = true;
    APP_LAUNCH_STATES m_appLaunchState = static_cast<APP_LAUNCH_STATES>(0);
    bool m_deviceBackupFeatureEnabled = true;
    bool m_loadLobbyDirectly = false;
    bool m_isReadyToReload = true;
    bool m_lobbyIdleAfterLoading = false;
    bool m_statusMusic = false;
    bool m_statusEffects = false;
    bool m_statusVoiceCallout = false;
    bool m_statusDaub = false;
    std::string m_fbSyncMachineName;
    std::string m_fbSyncPopupName;
    bool m_fbSyncingSession = false;
    bool m_purchaseInProgress = false;
    bool m_featureRevealInProgress = false;
    bool m_androidAdvertiserIDGenerated = false;
    std::vector<KSUserObjectHolder*> m_userObjectHolders;
};

}  // namespace kestova
