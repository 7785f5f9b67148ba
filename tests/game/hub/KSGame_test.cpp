// The game hub: its wiring, launch, loadings and reloads, events, screens, popups and the idle poll.
#include "game/hub/KSGame.h"

#include "analytics/KSInHouseAnalytics.h"
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/LogCapture.h"
#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGameEvents.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSLoadingScreen.h"
#include "game/hub/KSMobileDefaultsVO.h"
#include "game/hub/KSSequenceController.h"
#include "game/hub/KSUserObjectHolder.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "gifting/KSGiftingSystem.h"
#include "java/JavaSideControl.h"
#include "marketing/KSPlatformEventManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ZBRDataConnectionContainer.h"
#include "platform/KSGenericUtils.h"
#include "sales/KSSalesManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/GameDataFixtures.h"
#include "support/HubTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/TutorialTestKit.h"
#include "support/WebGamePageKit.h"
#include "support/helpdesk/HelpShiftManager.h"
#include "support/tutorials/KSTutorialManager.h"
#include "webgames/bridge/WebviewBaseScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using kestova::KSGame;
using zbrtest::RecordingDelegate;

// The tests post with a last argument of false, which queues the notification. Its handlers run in
// the next Frame(), so a check placed before that frame still sees the old state.
zobrin::ZBRNotificationCenter* Center() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

// Read from the engine utilities at each call instead of being kept, so a test always looks at the
// stack the hub itself is using.
zobrin::ZBRScreenManager* Screens() {
    return zobrin::EngineUtils::GetInstance()->screenManager;
}

// ---- State after library load and the delegate's wiring ------------------------------------

class HubState : public zbrtest::HubTest {};

TEST_F(HubState, DefaultsBeforeADelegateIsInstalled) {
    EXPECT_FALSE(hub->IsDelegateInstalled());
    EXPECT_FALSE(hub->getGameLoadingCompleted());
    // -1 stands for no machine; loading a screen brings the type back to this value.
    EXPECT_EQ(static_cast<int>(hub->getCurrentMachineType()), -1);
    EXPECT_FALSE(hub->getLoadLobbyDirectly());
    // These three switches start as true while the loading flags start as false, so a reset that
    // merely cleared every flag would break the defaults.
    EXPECT_TRUE(hub->getIsReadyToReload());
    EXPECT_TRUE(hub->getTriggerAppsflyerEventSave());
    EXPECT_TRUE(hub->getDeviceBackupFeatureEnabled());
    EXPECT_EQ(static_cast<int>(hub->getAppLaunchState()), 0);
    EXPECT_FALSE(hub->getStatusMusic());
    EXPECT_EQ(hub->GetDeploymentMode(), 0);
    // The manager and user getters answer null before the wiring instead of creating anything, so
    // early callers have to check.
    EXPECT_EQ(KSGame::GetUserDataManager(), nullptr);
    EXPECT_EQ(KSGame::GetCustomeUserData<whitelabel::WLUserData>(), nullptr);
}

// The hub holds the record the product made from the game data; it takes no
// reference of its own and holds none before one is installed.
TEST_F(HubState, MobileDefaultsAreTheRecordInstalledFromTheGameData) {
    EXPECT_EQ(KSGame::GetMobileDefaults(), nullptr);
    ASSERT_NE(zbrtest::InstallGameDataFixture("platform_sheets.json"), nullptr);
    engine::Array* rows = kestova::KSGameDataManager::GetVOArray<kestova::KSMobileDefaultsVO>(
        kestova::KSMobileDefaultsVO::kSheet);
    ASSERT_EQ(rows->count(), 1u);
    auto* record = static_cast<kestova::KSMobileDefaultsVO*>(rows->objectAtIndex(0));
    // Taken before the hub gets the record, so that the comparison after SetMobileDefaults shows
    // whether the hub added a reference.
    const unsigned int references = record->retainCount();

    KSGame::SetMobileDefaults(record);
    EXPECT_EQ(KSGame::GetMobileDefaults(), record);
    EXPECT_EQ(record->retainCount(), references);
    // The parameters hold engine objects, so the value has to be cast to a string. The cast gives
    // null both for a missing key and for another type, and the assertion stops the test in either
    // case.
    auto* page = dynamic_cast<engine::String*>(
        KSGame::GetMobileDefaults()->getParameters()->objectForKey("fbPageURL"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getString(), "https://fb.example/page");

    // The hub's pointer goes before the game data that keeps the record alive. The other way
    // round, the hub would hold a pointer to a record it does not own and that may be gone.
    hub->ResetForTesting();
    EXPECT_EQ(KSGame::GetMobileDefaults(), nullptr);
    kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
}

TEST_F(HubState, InstallingTheDelegateCreatesTheManagersAndConfiguresTheClient) {
    // The answer has to be registered before the delegate is installed, because the wiring reads
    // the package name while it configures the JSON-RPC client.
    jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSGenericUtils", "GetPackageId",
                                  "()Ljava/lang/String;", "com.zobrin.bingo");
    RecordingDelegate* delegate = InstallDelegate();
    EXPECT_EQ(KSGame::GetKSGameDelegate(), delegate);
    EXPECT_EQ(KSGame::GetCustomeGameDelegate<lvb::LVBGameDelegate>(), delegate);
    EXPECT_EQ(hub->GetDeploymentMode(), 1);
    // The managers have unrelated types, so their pointers are cast to const void* to fit one
    // list. None of them may be null once the delegate is in.
    for (const void* manager : {static_cast<const void*>(KSGame::GetUserDataManager()),
                                static_cast<const void*>(KSGame::GetGameDataManager()),
                                static_cast<const void*>(KSGame::GetDelegateManager()),
                                static_cast<const void*>(KSGame::GetTutorialManager()),
                                static_cast<const void*>(KSGame::GetPopupTextsManager()),
                                static_cast<const void*>(KSGame::GetLeaderboardManager()),
                                static_cast<const void*>(KSGame::GetGameLoader()),
                                static_cast<const void*>(KSGame::GetRewardingSystem()),
                                static_cast<const void*>(KSGame::GetGiftingSystem())})
        EXPECT_NE(manager, nullptr);
    // The game-data manager can be reached through its own singleton and through the hub, and both
    // ways must lead to the same object.
    EXPECT_EQ(kestova::KSGameDataManager::GetInstance(), KSGame::GetGameDataManager());

    // The user object comes from the delegate and is the user-data manager's too.
    EXPECT_EQ(delegate->userObjectsCreated, 1);
    EXPECT_NE(KSGame::GetCustomeUserData<lvb::LVBUserData>(), nullptr);
    // The hub and the user-data manager each keep a pointer to the user object. They must agree,
    // or one would load a record that the other does not show.
    EXPECT_EQ(KSGame::GetUserDataManager()->getKSUserObject(), KSGame::GetUserData());
    EXPECT_EQ(KSGame::GetUserDataManager()->getPreFix(), "Lorvane_");
    EXPECT_TRUE(KSGame::GetUserDataManager()->HasFBSecretKey());

    // The endpoint is the deployment's.
    const std::string endpoint = zobrin::ZBRDeploymentSettings::GetString(KSGame::kSettingGameServerEndpoint);
    // The hub and the client are checked separately, since each holds its own copy of the endpoint
    // text.
    EXPECT_EQ(hub->GetServerEndpoint(), endpoint);
    ASSERT_NE(zobrin::JSONRPCClient::GetInstance(), nullptr);
    EXPECT_EQ(zobrin::JSONRPCClient::GetInstance()->getServerURL(), endpoint);
    EXPECT_EQ(zobrin::JSONRPCClient::GetInstance()->getPackageName(), "com.zobrin.bingo");
    // The popup manager reports back to the hub, which is therefore installed as its notification
    // delegate during the wiring.
    EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetNotificationDelegate(), hub);
}

TEST_F(HubState, DeploymentSecretsAreNeverLoggedReportedOrStored) {
    // The capture starts before the wiring and the launch hook, the two places where these
    // settings are read, so that no line they write is missed.
    engine::hosttest::LogCapture log;
    zbrtest::ClearErrorReports();
    InstallDelegate();
    hub->Initialize();
    // The settings store is written out first; otherwise the file read below might not contain
    // what the launch hook had just stored.
    zobrin::ZBRUserDefaults::standardUserDefaults()->synchronize();
    const std::string stored =
        zbrtest::TempAppFolders::ReadDocument(zobrin::ZBRUserDefaults::kStandardFileName);
    for (const char* key : {KSGame::kSettingUserDataRequestKey, KSGame::kSettingHelpDeskApiKey,
                            KSGame::kSettingHelpDeskAppId}) {
        const std::string secret = zobrin::ZBRDeploymentSettings::GetString(key);
        // An empty value would be found at position 0 of any text, and the searches below would
        // then fail for a reason that has nothing to do with logging.
        ASSERT_FALSE(secret.empty()) << key;
        for (const std::string& line : log.lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        for (const auto& report : zbrtest::QueuedErrorReports())
            EXPECT_EQ(report.message.find(secret), std::string::npos);
        EXPECT_EQ(stored.find(secret), std::string::npos);
    }
    // Shows that the help desk was really set up from these settings, so the searches above did
    // not pass merely because nothing had used them.
    EXPECT_TRUE(kestova::HelpShiftManager::GetInstance()->IsInitialized());
}

TEST_F(HubState, MissingDeploymentSettingsAreReportedByName) {
    // An empty object loads successfully and leaves every setting missing, which is different from
    // a text that cannot be parsed.
    ASSERT_TRUE(zobrin::ZBRDeploymentSettings::LoadFromText("{}"));
    zbrtest::ClearErrorReports();
    InstallDelegate();
    // A missing key does not stop the wiring: the manager exists, knows that it has no key, and
    // the endpoint is simply empty. The error report names the setting, not a value.
    EXPECT_FALSE(KSGame::GetUserDataManager()->HasFBSecretKey());
    EXPECT_TRUE(hub->GetServerEndpoint().empty());
    bool reported = false;
    for (const auto& report : zbrtest::QueuedErrorReports())
        reported = reported || report.message == "missing setting userDataRequestKey";
    EXPECT_TRUE(reported);
    zbrtest::ClearErrorReports();
}

// The first delegate stays, and so do the managers made for it. Replacing them would leave other
// code with pointers into the old set.
TEST_F(HubState, ASecondDelegateIsRefused) {
    RecordingDelegate* first = InstallDelegate();
    kestova::KSUserDataManager* users = KSGame::GetUserDataManager();
    InstallDelegate();
    EXPECT_EQ(KSGame::GetKSGameDelegate(), first);
    EXPECT_EQ(KSGame::GetUserDataManager(), users);
}

// Each observed notification reaches its handler.
TEST_F(HubState, ObserversRegisteredByTheWiringReachTheirHandlers) {
    RecordingDelegate* delegate = InstallDelegate();
    // Created before the posts because a catcher can count only what is delivered while it exists.
    zbrtest::NotificationCatcher completed(kestova::KSSequenceController::kProcessCompletedNotification);

    // The payload is an engine string. The handler keeps its text as the hub's address, which is
    // checked after the frame.
    Center()->postNotification("ZBR_CURRENT_IP_GENERATED", engine::String::create("10.1.2.3"), false);
    Center()->postNotification("kKSAndroidXPBarUpdatedToNewLevel", false);
    // The payload names the loading step that ran out of retries; the hub puts that name on its
    // list of failed services.
    Center()->postNotification("KSSequencedProcess_RetryCount_Exceeded",
                               engine::String::create(kestova::KSGameLoader::LoadingUserData), false);
    Center()->postNotification("KSNetworkEventsNetworkConnectionLost", false);
    Center()->postNotification("ADJ_ATRIBUTION_CHANGED", false);
    Center()->postNotification("ADJ_ATRIBUTION_UPDATE", false);
    Center()->postNotification("kGameLaunchWithFBURLSchemeEvent", false);
    Center()->postNotification("FBSessionLoginSuccess", false);
    Center()->postNotification("FBSessionLoginFail", false);
    Frame();
    EXPECT_EQ(hub->getIPAddress(), "10.1.2.3");
    EXPECT_EQ(delegate->xpBarUpdates, 1);
    EXPECT_EQ(hub->GetFailedServices(), std::vector<std::string>{"KSGameLoader::LoadingUserData"});
    EXPECT_EQ(delegate->events, std::vector<std::string>{"KSGameEvents::NetworkDisabled"});
    EXPECT_EQ(static_cast<int>(hub->getAppLaunchState()), 2);
    // Both Facebook outcomes go to the same handler: during loading, the loader hears of it.
    EXPECT_EQ(Loader()->fbLogins, (std::vector<bool>{true, true}));
    // The handlers queued completions of their own during the first frame, and those are delivered
    // one frame later.
    Frame();
    ASSERT_EQ(completed.Count(), 2u);
    EXPECT_EQ(completed.TextAt(0), kestova::KSGameLoader::UAInitCompleted);
}

// The launch state holds the latest kind of launch: 1 after a push notification, then 2 once a URL
// launch arrives. A later launch overwrites the earlier one.
TEST_F(HubState, LaunchHandlersSetTheLaunchState) {
    InstallDelegate();
    Center()->postNotification("kKSGameLaunchWithPushNotification", false);
    Frame();
    EXPECT_EQ(static_cast<int>(hub->getAppLaunchState()), 1);
    Center()->postNotification("kGameLaunchWithURLSchemeEvent", false);
    Frame();
    EXPECT_EQ(static_cast<int>(hub->getAppLaunchState()), 2);
}

TEST_F(HubState, FacebookOutcomeAfterLoadingBecomesAnEvent) {
    RecordingDelegate* delegate = InstallDelegate();
    hub->setGameLoadingCompleted(true);
    Center()->postNotification("FBSessionLoginFail", false);
    Frame();
    // Both outcomes share one handler, so after loading it is the Java side's login state that
    // tells them apart. Without this answer the first outcome counted as declined; with it the
    // next one counts as a login.
    jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSFacebookManager", "IsLoggedIn", "()Z", true);
    Center()->postNotification("FBSessionLoginSuccess", false);
    Frame();
    EXPECT_EQ(delegate->events, (std::vector<std::string>{kestova::KSGameEvents::UserDeclinedFBLogin,
                                                          kestova::KSGameEvents::UserLoggedInToFB}));
    // With loading completed the loader is left out, since it has no step waiting for the login.
    EXPECT_TRUE(Loader()->fbLogins.empty());
}

// ---- The launch hook --------------------------------------------------------------------------

struct SoundCase {
    const char* name;
    // At most one switch is stored per case, so a changed result can be traced to that key alone.
    const char* storedKey;  // stored as false, or null for none
    // The expected switches after the reset. A switch with nothing stored is on.
    bool music, effects, voice, daub;
    // The expected volumes. Music and effects each drive a volume of 1 or 0, while voice and daub
    // are flags without a volume here.
    float musicVolume, effectsVolume;
};

class LaunchHookSounds : public zbrtest::HubTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(LaunchHookSounds, SwitchesComeFromTheSettingsStore) {
    const SoundCase& c = GetParam();
    // Stored before the delegate goes in, so the value is present whenever the hub first reads the
    // settings. For the null key the store is left untouched, which tests the defaults.
    if (c.storedKey) zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(false, c.storedKey);
    InstallDelegate();
    hub->ResetSoundandMusic();
    EXPECT_EQ(hub->getStatusMusic(), c.music);
    EXPECT_EQ(hub->getStatusEffects(), c.effects);
    EXPECT_EQ(hub->getStatusVoiceCallout(), c.voice);
    EXPECT_EQ(hub->getStatusDaub(), c.daub);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getBackgroundMusicVolume(), c.musicVolume);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getEffectsVolume(), c.effectsVolume);
}

// In "music_off", AudioMusic is stored as false: the music switch is off and its volume 0, while
// the three other switches stay on and the effects volume stays 1.
INSTANTIATE_TEST_SUITE_P(
    Settings, LaunchHookSounds,
    ::testing::Values(SoundCase{"nothing_stored", nullptr, true, true, true, true, 1, 1},
                      SoundCase{"music_off", "AudioMusic", false, true, true, true, 0, 1},
                      SoundCase{"effects_off", "AudioEffects", true, false, true, true, 1, 0},
                      SoundCase{"voice_off", "StatusVoiceCallout", true, true, false, true, 1, 1},
                      SoundCase{"daub_off", "StatusDaub", true, true, true, false, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubState, SettingASwitchOnlyStoresTheFlag) {
    InstallDelegate();
    hub->ResetSoundandMusic();
    // The setter changes just the hub's flag. The music volume stays at 1 and no AudioMusic key
    // appears, so a caller that wants either must do it separately.
    hub->setStatusMusic(false);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getBackgroundMusicVolume(), 1);
    EXPECT_FALSE(zobrin::ZBRUserDefaults::standardUserDefaults()->haveString("AudioMusic"));
}

TEST_F(HubState, LaunchHookSetsUpTheSDKsAndStartsTheFirstLoading) {
    // The application id and the version are read from the Java side during the launch hook, so
    // both answers must be in place before Initialize runs.
    jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSGenericUtils", "GetFacebookAppID",
                                  "()Ljava/lang/String;", "1234");
    jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSGenericUtils", "GetBundleVersion",
                                  "()Ljava/lang/String;", "77");
    RecordingDelegate* delegate = InstallDelegate();
    hub->Initialize();
    // The launch sets its own countdown for the idle poll, so the first idle event is timed from
    // here.
    EXPECT_EQ(hub->GetIdlePopupCountdown(), KSGame::kIdlePopupFramesAfterLaunch);
    // The certificate bundle is copied from the package into the documents folder.
    EXPECT_EQ(zbrtest::TempAppFolders::ReadDocument("cacert.pem"), "certificates");
    EXPECT_EQ(delegate->sdkSetUps, 1);
    EXPECT_TRUE(kestova::KestovaAnalyticsManager::GetInstance()->IsSessionActive());
    ASSERT_NE(kestova::KestovaAnalyticsManager::GetInstance()->GetInHouseAnalytics(), nullptr);
    EXPECT_EQ(kestova::KestovaAnalyticsManager::GetInstance()->GetInHouseAnalytics()->getPlatform(),
              "Android");
    EXPECT_EQ(zobrin::JSONRPCClient::GetInstance()->getAppID(), "1234");
    EXPECT_EQ(zobrin::JSONRPCClient::GetInstance()->getVersion(), "77");
    EXPECT_EQ(zobrin::JSONRPCClient::GetInstance()->getGamePlatform(), "android");

    // The first loading pushes the loading screen straight on the stack.
    ASSERT_EQ(Screens()->GetScreenCount(), 1);
    auto* screen = dynamic_cast<kestova::KSLoadingScreen*>(Screens()->GetTopScreen());
    ASSERT_NE(screen, nullptr);
    // Since no transition will reveal this screen, it has to count as revealed already when it is
    // pushed.
    EXPECT_TRUE(screen->getRevealed());
    EXPECT_FALSE(zobrin::ZBRLoadingScreen::GetInstance()->IsLoadingSomething());
    EXPECT_EQ(Loader()->GetLoadingsStarted(), 1);
    // The loader must hold the very screen on the stack, not another one of the same type.
    EXPECT_EQ(Loader()->GetLoaderScreen(), screen);
}

// ---- Loadings and the reload -----------------------------------------------------------------

class RecordingHolder : public kestova::KSUserObjectHolder {
public:
    void UserObjectReplaced(kestova::KSUserData* oldObject, kestova::KSUserData* newObject) override {
        told = true;
        // The hub must still answer with the old object here, so that a holder can detach from it
        // before the switch.
        oldWasCurrent = KSGame::GetUserData() == oldObject;
        // A null old object counts as not alive, and the check comes first so that the count is
        // not read through null. Reading the count is valid only while the old object has not been
        // released.
        oldAlive = oldObject && oldObject->retainCount() > 0;
        replacement = newObject;
    }
    bool told = false;
    bool oldWasCurrent = false;
    bool oldAlive = false;
    kestova::KSUserData* replacement = nullptr;
};

// Installing the delegate makes the first user object and Initialize starts the first loading, so
// each test here begins with both counts at 1.
class HubLoading : public zbrtest::HubTest {
protected:
    void SetUp() override {
        zbrtest::HubTest::SetUp();
        delegate = InstallDelegate();
        hub->Initialize();
    }
    RecordingDelegate* delegate = nullptr;
};

TEST_F(HubLoading, ReloadReplacesOnlyTheUserObjectAndTellsItsHoldersFirst) {
    kestova::KSUserData* old = KSGame::GetUserData();
    kestova::KSUserDataManager* users = KSGame::GetUserDataManager();
    kestova::KSGameDataManager* data = KSGame::GetGameDataManager();
    kestova::KSGameLoader* loader = KSGame::GetGameLoader();
    RecordingHolder holder;
    // The hub keeps the address of this local object, so it is removed again before the test
    // function ends.
    KSGame::AddUserObjectHolder(&holder);
    // From here to the tween, the test changes values that the reload should start over and parks
    // a step that should survive it.
    users->setRetentionCount(5);
    data->setIsInitConfigReceived(true);
    hub->setGameLoadingCompleted(true);
    hub->UpdateLobbyIdleAfterLoading();
    Center()->postNotification("KSSequencedProcess_RetryCount_Exceeded",
                               engine::String::create("KSGameLoader::X"), false);
    Frame();
    kestova::KSPlatformEventManager::GetInstance()->TriggerBonusCollect("Welcome");
    engine::Object tweenTarget;
    // The tween runs for 100, far longer than the test, so the idle tweener below must come from
    // the reload and not from the tween ending by itself.
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, 100, &tweenTarget, nullptr, nullptr, 0);

    // The first argument asks for a reload, and the second being false keeps the loading screen.
    // The work is done within the call, so the checks follow without a frame.
    hub->InitiateLoading(true, false);
    EXPECT_TRUE(holder.told);
    EXPECT_TRUE(holder.oldWasCurrent);
    EXPECT_TRUE(holder.oldAlive);
    EXPECT_EQ(holder.replacement, KSGame::GetUserData());
    EXPECT_NE(KSGame::GetUserData(), nullptr);
    EXPECT_EQ(users->getKSUserObject(), KSGame::GetUserData());
    // One object from the wiring and one from this reload.
    EXPECT_EQ(delegate->userObjectsCreated, 2);
    (void)old;
    // The same managers and loader; per-session values start over.
    EXPECT_EQ(KSGame::GetUserDataManager(), users);
    EXPECT_EQ(KSGame::GetGameDataManager(), data);
    EXPECT_EQ(KSGame::GetGameLoader(), loader);
    // -1 is the value of a fresh session and replaces the 5 set above, although the manager itself
    // is the same object.
    EXPECT_EQ(users->getRetentionCount(), -1);
    EXPECT_FALSE(data->getIsInitConfigReceived());
    EXPECT_FALSE(hub->getGameLoadingCompleted());
    EXPECT_FALSE(hub->getLobbyIdleAfterLoading());
    // The list of parked steps is carried over the reload, unlike the other values of the session.
    EXPECT_EQ(hub->GetFailedServices(), std::vector<std::string>{"KSGameLoader::X"});
    EXPECT_TRUE(kestova::KSPlatformEventManager::GetInstance()->getGameReloaded());
    EXPECT_TRUE(kestova::KSPlatformEventManager::GetInstance()->GetBonusEvents().empty());
    // A tween left running would go on writing to a target that belongs to the game being torn
    // down.
    EXPECT_FALSE(zobrin::Tweener::IsTweenerActive());
    EXPECT_EQ(delegate->loadingsReinitiated, 1);
    EXPECT_FALSE(Loader()->GetFlagsForReload());
    // A reload shows the loading screen through the transition.
    EXPECT_TRUE(zobrin::ZBRLoadingScreen::GetInstance()->IsLoadingSomething());
    EXPECT_NE(
        dynamic_cast<kestova::KSLoadingScreen*>(zobrin::ZBRLoadingScreen::GetInstance()->GetNextScreen()),
        nullptr);
    // The second loading has started while its screen is still on its way through the transition.
    EXPECT_EQ(Loader()->GetLoadingsStarted(), 2);
    KSGame::RemoveUserObjectHolder(&holder);

    FinishTransition();
    EXPECT_NE(dynamic_cast<kestova::KSLoadingScreen*>(Screens()->GetTopScreen()), nullptr);
    // The new loading screen replaces the first one instead of being stacked on top of it.
    EXPECT_EQ(Screens()->GetScreenCount(), 1);
}

TEST_F(HubLoading, FacebookLoginWithoutReloadShowsNoScreen) {
    const int screensBefore = Screens()->GetScreenCount();
    // With the second argument true, the loader runs its Facebook loading. The count of full
    // loadings stays at 1 from the launch, and no transition starts.
    hub->InitiateLoading(true, true);
    EXPECT_EQ(Loader()->GetFacebookLoadingsStarted(), 1);
    EXPECT_EQ(Loader()->GetLoadingsStarted(), 1);
    EXPECT_TRUE(Loader()->GetFlagsForReload());
    EXPECT_FALSE(zobrin::ZBRLoadingScreen::GetInstance()->IsLoadingSomething());
    EXPECT_EQ(Screens()->GetScreenCount(), screensBefore);
    // The user object is replaced in this form as well, because the login may bring another
    // player's record.
    EXPECT_EQ(delegate->userObjectsCreated, 2);
}

TEST_F(HubLoading, ReloadNotificationTearsTheGameDownAndLoadsAgain) {
    // A step without targets or selectors is enough here, as the test just asks whether its name
    // is still in the sequencer afterwards.
    kestova::KSSequenceController::GetInstance()->AddToSequencer(nullptr, nullptr, nullptr, nullptr,
                                                                 "OLD_STEP", "OLD_GROUP", false);
    zbrtest::NotificationCatcher late("HUB_TEST_LATE");
    engine::hosttest::LogCapture log;
    zbrtest::InstallWebGamePage();
    // Recorded Java calls add up, so the check compares with the count before the reload instead
    // of a fixed number.
    const size_t destroysBefore =
        jni::hosttest::recordedCallsTo(fennics::WebviewBaseScreen::kJavaClass, "DestroyView").size();
    // This merely queues the reload notification. The notification posted next therefore stands
    // behind it in the queue and is lost when the reload empties it.
    hub->InitiateReLoading();
    Center()->postNotification("HUB_TEST_LATE", false);
    EXPECT_EQ(Loader()->GetLoadingsStarted(), 1);  // nothing until delivered
    Frame();
    EXPECT_EQ(jni::hosttest::recordedCallsTo(fennics::WebviewBaseScreen::kJavaClass, "DestroyView").size(),
              destroysBefore + 1)
        << "the web view is taken down";
    EXPECT_EQ(late.Count(), 0u);  // dropped with the queue
    EXPECT_FALSE(kestova::KSSequenceController::GetInstance()->HaveSequence("OLD_STEP"));
    EXPECT_EQ(Loader()->GetLoadingsStarted(), 2);
    // The teardown takes the launch's loading screen off the stack, so it is empty until the
    // transition finishes.
    EXPECT_EQ(Screens()->GetScreenCount(), 0);  // the loading screen comes back through the transition
    FinishTransition();
    EXPECT_EQ(Screens()->GetScreenCount(), 1);
}

// The reload against the local game server: calls on worker threads.
class HubReloadThreads : public zbrtest::GameConfigTest {};

// A dropped reply must still free its method's entry among the open connections. If the entry
// stayed, the same call would be held back as already running, here for the rest of the session.
TEST_F(HubReloadThreads, AReplyQueuedWhileTheGameReloadsLeavesItsMethodFreeToBeCalledAgain) {
    using zobrin::JSONRPCClient;
    auto* target = new zbrtest::RecordingTarget();
    const auto success = engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess);
    const auto failure = engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure);
    // The fixture may have started loadings of its own, so the check asks for one more than this
    // number.
    const int loadingsBefore = Loader()->GetLoadingsStarted();
    hub->InitiateReLoading();
    // The reply reaches the main loop's queue behind the reload, which drops it.
    JSONRPCClient::CallServerMethodWithParams(target, success, target, failure, "Game.echo", "1", "__null__");
    // Once no call is pending, the worker has handed its reply over. The frame that follows thus
    // holds the reload first and the reply behind it.
    ASSERT_TRUE(zbrtest::WaitFor([] { return JSONRPCClient::GetInstance()->GetPendingCallCount() == 0; }));
    Frame();
    ASSERT_EQ(Loader()->GetLoadingsStarted(), loadingsBefore + 1) << "the reload ran";
    // The first call gets neither success nor failure: its answer was dropped with the queue.
    EXPECT_EQ(target->count(), 0u);
    EXPECT_FALSE(zobrin::ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("Game.echo"));

    // The same call after the reload is sent and answered.
    JSONRPCClient::CallServerMethodWithParams(target, success, target, failure, "Game.echo", "2", "__null__");
    // Repeats the same method name, with 2 in place of 1, so the echoed [2] can belong to the
    // second call alone.
    Deliver();
    ASSERT_EQ(target->count(), 1u);
    EXPECT_TRUE(target->last().success);
    EXPECT_EQ(target->lastJson(), "[2]");
    // Two calls reached the server, so the first one was really sent and lost just its answer.
    EXPECT_EQ(ParamsOf("Game.echo").size(), 2u);
    target->release();
}

// A reload drops the answers of the calls out and takes their screens down:
// the spinner a call showed, or a screen's custom loader, would never be put
// away, and touches would stay off in the game loaded next.
TEST_F(HubReloadThreads, AReloadPutsAwayTheSpinnersNothingIsLeftToHide) {
    const struct {
        const char* name;
        bool customLoader;
        bool notification;  // the reload notification, else a reload of the loading
    } cases[] = {
        {"spinner, reload notification", false, true},
        {"spinner, reload of the loading", false, false},
        {"spinner and custom loader, reload notification", true, true},
        {"spinner and custom loader, reload of the loading", true, false},
    };
    // The Java methods need registered answers so that showing and hiding the custom loader count
    // as successful calls.
    for (const char* method : {"ShowCustomLoader", "HideCustomLoader"})
        jni::hosttest::registerAnswer(kUtilsClass, method, "()V", jni::Value());
    engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.Reset());
        Json::Value slow;
        // A delay of 300 ms keeps the answer out while the reload runs, so the answer cannot be
        // what hides the spinner.
        slow["delay_ms"] = 300;
        ScriptNext("Privacy.setCCPA", slow);
        // The delegate is the same for all cases, so the tags are emptied to let each case count
        // from zero.
        delegate->spinnerTags.clear();
        // This call shows a spinner while it waits for the server, and showing it turns the
        // touches off.
        Manager()->UpdateCCPAStatus();
        if (c.customLoader) kestova::KSGenericUtils::GetInstance()->ShowCustomLoader("ProgressSpinner");
        // Checks the starting point: if touches were still on, the check after the reload would
        // prove nothing.
        ASSERT_FALSE(touches->isDispatchEvents());

        if (c.notification) {
            // The notification form runs in the next frame, whereas InitiateLoading below tears
            // down within the call.
            hub->InitiateReLoading();
            Frame();
        } else {
            hub->InitiateLoading(true, false);
        }
        EXPECT_TRUE(touches->isDispatchEvents());
        // The first tag is the spinner being shown and the second its removal, which the delegate
        // records with a leading minus.
        ASSERT_EQ(delegate->spinnerTags.size(), 2u);
        EXPECT_EQ(delegate->spinnerTags[1].front(), '-');
        if (c.customLoader) {
            // Recorded Java calls add up over the cases, so the test asks that shows and hides
            // balance instead of expecting a fixed count.
            EXPECT_EQ(JavaCalls("HideCustomLoader").size(), JavaCalls("ShowCustomLoader").size());
        }
        // The dropped answer still arrives at the server's pace and changes nothing.
        ASSERT_TRUE(zbrtest::WaitFor(
            [] { return zobrin::JSONRPCClient::GetInstance()->GetPendingCallCount() == 0; }));
        // Gives a late answer the chance to be delivered. A third tag would mean that it had
        // hidden a spinner a second time.
        Frame();
        EXPECT_EQ(delegate->spinnerTags.size(), 2u);
        EXPECT_TRUE(touches->isDispatchEvents());
    }
}

// A switch of account reloads the record: a read of the last player's record
// still out, whether it would land before or after the new player's, never
// reaches the new record, in either reload form.
TEST_F(HubReloadThreads, AReadOfTheLastPlayersRecordStillOutNeverReachesTheNextPlayers) {
    constexpr const char* kLast = "Lorvane_1000001";
    constexpr const char* kNext = "Lorvane_2000002";
    const struct {
        const char* name;
        // The two delays decide which answer comes first, while the reads are sent in the same
        // order in every case.
        int lastDelayMs;  // the last player's refresh
        int nextDelayMs;  // the next player's load
        // Passed on as the second argument of InitiateLoading, so both reload forms meet both
        // orders of the answers.
        bool withoutLoadingScreen;
    } cases[] = {
        {"answered after the next record", 400, 0, false},
        {"answered before the next record", 0, 400, false},
        {"answered after the next record, no loading screen", 400, 0, true},
        {"answered before the next record, no loading screen", 0, 400, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.Reset());
        kestova::KSUserDataManager* users = Users();
        // The manager outlives the cases and still has the next player's id from the one before,
        // so the last player's id is set again.
        users->SetBlobID(kLast);
        Json::Value last;
        last["delay_ms"] = c.lastDelayMs;
        last["player_record"]["firstName"] = "Ann";
        last["player_record"]["blobVersion"] = 68;
        last["player_record"]["coins"] = 1000;
        // A field that is missing from the next record. It would show a late merge even if the
        // shared fields had been overwritten correctly afterwards.
        last["player_record"]["annOnly"] = "kept by Ann";
        ScriptNext("User.getData", last);
        Json::Value next;
        next["delay_ms"] = c.nextDelayMs;
        next["player_record"]["firstName"] = "Bea";
        next["player_record"]["blobVersion"] = 68;
        next["player_record"]["coins"] = 2000;
        ScriptNext("User.getData", next);
        users->UserDataRefreshServer("");
        // The scripted answers go in the order the reads arrive.
        ASSERT_TRUE(zbrtest::WaitFor([&] { return ParamsOf("User.getData").size() == 1; }));

        // The record is replaced before the id changes, so the new player's load writes into the
        // new object.
        hub->InitiateLoading(true, c.withoutLoadingScreen);
        users->SetBlobID(kNext);
        users->GetUserDataFromServerInLoading();
        Deliver();

        // Confirms that each read named its own player, so the scripted answers went where the
        // case meant them to go.
        const std::vector<Json::Value> reads = ParamsOf("User.getData");
        ASSERT_EQ(reads.size(), 2u);
        EXPECT_EQ(reads[0][0].asString(), kLast);
        EXPECT_EQ(reads[1][0].asString(), kNext);
        engine::Dictionary* record = KSGame::GetUserData()->getParameters();
        ASSERT_NE(record, nullptr);
        // Gives a visible marker for a missing field or one that is not a string, so a failed
        // comparison prints something useful.
        auto text = [record](const char* key) {
            auto* value = dynamic_cast<engine::String*>(record->objectForKey(key));
            return value ? value->getString() : std::string("<none>");
        };
        EXPECT_EQ(text("firstName"), "Bea");
        EXPECT_EQ(text("coins"), "2000");
        EXPECT_EQ(record->objectForKey("annOnly"), nullptr);
    }
}

// ---- Events -------------------------------------------------------------------------------------

struct EventCase {
    const char* event;
    // True when the delegate should hear of the event, even if the hub also acts on it itself.
    bool passedOn;
};

class HubEvents : public zbrtest::HubTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(HubEvents, AreHandledOrPassedToTheDelegate) {
    RecordingDelegate* delegate = InstallDelegate();
    hub->HandleEvent(GetParam().event);
    // Counts the events that reached the delegate: one for a passed event, none for one the hub
    // kept.
    EXPECT_EQ(delegate->events.size(), GetParam().passedOn ? 1u : 0u);
}

// The curtain raiser shows that the colon matters: "CurtainRaiser:Lobby" is handled by the hub,
// while "CurtainRaiser" without a colon is passed on like an ordinary event.
INSTANTIATE_TEST_SUITE_P(
    Names, HubEvents,
    ::testing::Values(EventCase{"APP_LAUNCHED", true}, EventCase{"LEVEL_UP", true},
                      EventCase{"SURVEY_REWARD_COLLECTED", true}, EventCase{"RESET_SURVEY_COUNT", true},
                      EventCase{"NOMORE_POPUP_TO_TRIGGER", true},
                      EventCase{"TIMEEVENT_DATA_FETCH_COMPLETED", false},
                      EventCase{"CurtainRaiser:Lobby", false}, EventCase{"Show_CurtainRaiser:", false},
                      EventCase{"CurtainRaiser", true}, EventCase{"NPS_ACTIVE", false},
                      EventCase{"NPS_INACTIVE", false}, EventCase{"SURVEY_NPS_ACTIVE_1", false}));

TEST_F(HubState, SurveyAndNPSEventsChangeTheirRecords) {
    InstallDelegate();
    auto* user = KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    ASSERT_NE(user, nullptr);
    // Starts above 0 so that the reset can be told apart from the default.
    user->setSurveyCount(3);
    engine::hosttest::LogCapture log;
    hub->HandleEvent("RESET_SURVEY_COUNT");
    EXPECT_EQ(user->getSurveyCount(), 0);
    // The reset has to be saved too, or the old count would return with the next load. The log
    // line is the visible sign of that save.
    EXPECT_TRUE(log.contains("[KSUserDataManager] SaveModifiedUserData"));

    hub->HandleEvent("SURVEY_REWARD_COLLECTED");
    EXPECT_EQ(KSGame::GetGiftingSystem()->GetSurveyRefreshCount(), 1);

    zbrtest::StartMarketingAutomation();
    hub->HandleEvent("NPS_ACTIVE");
    hub->HandleEvent("NPS_INACTIVE");
    // Both events go through the same call, and its first argument tells them apart: true for
    // active, then false for inactive.
    const auto calls = zbrtest::MarketingCalls("SetNPSActive");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].args[0].asBool());
    EXPECT_FALSE(calls[1].args[0].asBool());
}

// Builds a dictionary with a single entry; nested calls put together the event lists used below.
engine::Dictionary* DictionaryWith(const char* key, engine::Object* value) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    dictionary->setObject(value, key);
    return dictionary;
}

TEST_F(HubState, TimeEventsWithADailyChallengeEmptyTheChallengeDetails) {
    InstallDelegate();
    kestova::KSUserData* user = KSGame::GetUserData();
    // The challenge details exist twice, as the user object's own dictionary and inside the stored
    // parameters. Both are filled so that the test can see both emptied.
    auto fill = [user] {
        user->GetDailyChallengeDetails()->setObject(zobrin::ZBRString::createWithInt(4), "day");
        user->getParameters()->setObject(DictionaryWith("day", zobrin::ZBRString::createWithInt(4)),
                                         "dailyChallengeDetails");
    };
    // Looked up again at each call, because the hub may swap the dictionary for a new one instead
    // of emptying the old one.
    auto storedDetails = [user] {
        return static_cast<engine::Dictionary*>(user->getParameters()->objectForKey("dailyChallengeDetails"));
    };
    // Installs a new event list in the game data, in the given order; the order matters because
    // the hub reads it from the front.
    auto events = [](std::initializer_list<engine::Object*> entries) {
        engine::Array* list = engine::Array::create();
        for (engine::Object* entry : entries) list->addObject(entry);
        KSGame::GetGameDataManager()->setEventGameData(DictionaryWith("events", list));
    };

    // No entry carries a challenge: nothing changes.
    fill();
    events({DictionaryWith("name", zobrin::ZBRString::createWithString("sale"))});
    hub->HandleEvent("TIMEEVENT_DATA_FETCH_COMPLETED");
    EXPECT_EQ(user->GetDailyChallengeDetails()->count(), 1u);

    // An empty entry ends the list before the challenge.
    events(
        {engine::Dictionary::create(),
         DictionaryWith("dailyChallengeData", DictionaryWith("day", zobrin::ZBRString::createWithInt(1)))});
    // The scan stops at the empty dictionary, so the valid challenge behind it is not reached and
    // the details keep their one entry.
    hub->HandleEvent("TIMEEVENT_DATA_FETCH_COMPLETED");
    EXPECT_EQ(user->GetDailyChallengeDetails()->count(), 1u);

    // An empty challenge counts as none; a non-empty one empties both copies.
    events(
        {DictionaryWith("dailyChallengeData", engine::Dictionary::create()),
         DictionaryWith("dailyChallengeData", DictionaryWith("day", zobrin::ZBRString::createWithInt(1)))});
    // An empty challenge does not end the scan as an empty entry does. The hub goes on to the
    // second entry, whose challenge is not empty, and clears the details.
    hub->HandleEvent("TIMEEVENT_DATA_FETCH_COMPLETED");
    EXPECT_EQ(user->GetDailyChallengeDetails()->count(), 0u);
    EXPECT_EQ(storedDetails()->count(), 0u);
}

// ---- Screens and popups ------------------------------------------------------------------------

class HubScreens : public zbrtest::HubTest {
protected:
    void SetUp() override {
        zbrtest::HubTest::SetUp();
        delegate = InstallDelegate();
        // The names the delegate can create; any other name is unknown to the hub's loading calls.
        delegate->screens = {"main_lobby", "DailyBonus"};
        delegate->popups = {"ReconnectInfoPopup", "SalePopup"};
        // The test screens write their loads and unloads into this journal, which lets a test
        // compare the order of both.
        delegate->screenJournal = &journal;
    }
    RecordingDelegate* delegate = nullptr;
    std::vector<std::string> journal;
};

TEST_F(HubScreens, UnknownScreenChangesNothing) {
    hub->setCurrentScreen("before");
    hub->setCurrentMachineType(static_cast<kestova::KSMachineCategory>(2));
    // The lookup fails before anything is changed, so the caller gets false and the old name and
    // machine type stay valid.
    EXPECT_FALSE(hub->LoadScreen("nowhere", false));
    EXPECT_EQ(hub->getCurrentScreen(), "before");
    EXPECT_EQ(static_cast<int>(hub->getCurrentMachineType()), 2);
}

TEST_F(HubScreens, DirectScreenGoesUpNextFrameAndResetsTheMachineState) {
    auto* machine = new kestova::KSMachineVO();  // autoreleased
    // The three machine values are set first so that their reset shows. A lobby that kept them
    // would still look like a running machine to later code.
    kestova::KSMachineManager::GetInstance()->setCurrentMachineVO(machine);
    hub->setCurrentMachineType(static_cast<kestova::KSMachineCategory>(2));
    hub->setCurrentMachineSubType("90-ball");
    EXPECT_TRUE(hub->LoadScreen("main_lobby", false));
    // The hub's state changes within the call, while the screen itself loads in the next frame. In
    // between, the current screen's name is ahead of the stack.
    EXPECT_EQ(hub->getCurrentScreen(), "main_lobby");
    EXPECT_EQ(static_cast<int>(hub->getCurrentMachineType()), -1);
    EXPECT_EQ(hub->getCurrentMachineSubType(), "");
    EXPECT_EQ(kestova::KSMachineManager::GetInstance()->getCurrentMachineVO(), nullptr);
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_EQ(journal, std::vector<std::string>{"main_lobby load"});
    EXPECT_EQ(Screens()->GetScreenCount(), 1);
}

TEST_F(HubScreens, TwoDirectScreensInOneFrameShowOnlyTheSecond) {
    hub->LoadScreen("DailyBonus", false);
    hub->LoadScreen("main_lobby", false);
    Frame();
    EXPECT_EQ(journal, std::vector<std::string>{"main_lobby load"});
    // The first never went up and is not kept.
    EXPECT_EQ(zbrtest::TestScreen::Destroyed(), std::vector<std::string>{"DailyBonus"});
}

TEST_F(HubScreens, AddingAScreenReplacesTheStack) {
    hub->LoadScreen("DailyBonus", false);
    // This frame puts the first screen up for real, unlike the test with two loads in one frame,
    // so it must be unloaded.
    Frame();
    hub->LoadScreen("main_lobby", false);
    Frame();
    // The old screen unloads before the new one loads, so the two are never active together.
    EXPECT_EQ(journal, (std::vector<std::string>{"DailyBonus load", "DailyBonus unload", "main_lobby load"}));
    EXPECT_EQ(Screens()->GetScreenCount(), 1);
}

TEST_F(HubScreens, ScreenThroughTheLoadingTransition) {
    zbrtest::NotificationCatcher removed(zobrin::ZBRLoadingScreen::kScreenRemovedNotification);
    EXPECT_TRUE(hub->LoadScreen("main_lobby", true));
    EXPECT_TRUE(zobrin::ZBRLoadingScreen::GetInstance()->IsLoadingSomething());
    // The screen change happens inside the transition, so the journal is checked after it has
    // finished.
    FinishTransition();
    EXPECT_EQ(removed.Count(), 1u);
    EXPECT_EQ(journal, std::vector<std::string>{"main_lobby load"});
}

TEST_F(HubScreens, TutorialInProgressGetsItsWidgetForTheScreen) {
    zbrtest::InstallPlainTutorials(3);
    KSGame::GetTutorialManager()->StartTutorial(false, false, 0, nullptr);
    // The tutorial is told the name even though no such screen exists, so its widget does not
    // depend on the delegate making a screen.
    hub->LoadScreen("nowhere", false);
    EXPECT_EQ(KSGame::GetTutorialManager()->getLastScreen(), "nowhere");
    EXPECT_EQ(KSGame::GetTutorialManager()->getCurrentPage(), 2);
}

TEST_F(HubScreens, PopupsShowAtOnceOrTheFrameAfter) {
    // An unknown name is dropped and leaves the popup manager idle; a queued entry without a popup
    // would block the idle events.
    hub->LoadPopup("NoSuchPopup", false, false, nullptr);
    EXPECT_TRUE(zobrin::KSPopupManager::GetInstance()->PollIdleStatus());

    // With both flags true the popup waits for the next frame, so the manager is still idle right
    // after the call, and the popup then shows as an overlay.
    hub->LoadPopup("SalePopup", true, true, nullptr);
    EXPECT_TRUE(zobrin::KSPopupManager::GetInstance()->PollIdleStatus());
    Frame();
    EXPECT_FALSE(zobrin::KSPopupManager::GetInstance()->PollIdleStatus());
    auto* shown = dynamic_cast<zobrin::KSPopupScreen*>(Screens()->GetTopScreen());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->getOverlayPopUp());
    EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 1);

    // With both flags false the popup is queued within the call: the count goes from 1 to 2
    // without a frame.
    hub->LoadPopup("ReconnectInfoPopup", false, false, nullptr);
    EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 2);
}

TEST_F(HubScreens, NewSessionShowsTheReconnectPopupOnlyWhenIdle) {
    Center()->postNotification("REFRESH_GAME_NEW_ACTIVE_SESSION", false);
    Frame();
    EXPECT_EQ(delegate->popupsAsked, std::vector<std::string>{"ReconnectInfoPopup"});
    // The popup from the first notification is still in the queue, so the manager is not idle and
    // the second one asks for nothing.
    Center()->postNotification("REFRESH_GAME_NEW_ACTIVE_SESSION", false);
    Frame();
    EXPECT_EQ(delegate->popupsAsked.size(), 1u);
}

TEST_F(HubScreens, LoadingAnimationShowsTheLobbyOncePerLoading) {
    hub->LoadingAnimationCompleted();
    FinishTransition();
    // The second completion sends its own event again but no lobby launch, because the initial
    // lobby counts as shown until the next loading.
    hub->LoadingAnimationCompleted();
    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"LOADING COMPLETED", "INITIAL_LOBBY_LAUNCH", "LOADING COMPLETED"}));
    EXPECT_EQ(journal, std::vector<std::string>{"main_lobby load"});
    EXPECT_TRUE(hub->GetInitialLobbyShown());
}

// ---- Parked loading steps and the idle poll -----------------------------------------------------

class HubRetries : public zbrtest::HubTest {
protected:
    void SetUp() override {
        zbrtest::HubTest::SetUp();
        delegate = InstallDelegate();
    }
    // Parks a loading step the way the sequencer does, by posting its name. The frame is included,
    // so the step is already on the failed list when this returns.
    static void Park(const char* step) {
        Center()->postNotification("KSSequencedProcess_RetryCount_Exceeded", engine::String::create(step),
                                   false);
        Frame();
    }
    RecordingDelegate* delegate = nullptr;
};

// The list is emptied and each step restarted in the order it was parked, so a step that relies on
// an earlier one keeps its place behind it.
TEST_F(HubRetries, IdlePopupsRestartTheParkedStepsInOrder) {
    Park("KSGameLoader::LoadingUserData");
    Park("KSGameLoader::LoadingSalesData");
    // Each restarted step is also announced as failed to the sequencer. Those posts are queued,
    // which is why a frame comes before the count.
    zbrtest::NotificationCatcher failed(kestova::KSSequenceController::kProcessFailedNotification);
    hub->HandleEvent("NOMORE_POPUP_TO_TRIGGER");
    EXPECT_TRUE(hub->GetFailedServices().empty());
    EXPECT_EQ(Loader()->restarted,
              (std::vector<std::string>{"KSGameLoader::LoadingUserData", "KSGameLoader::LoadingSalesData"}));
    Frame();
    ASSERT_EQ(failed.Count(), 2u);
    EXPECT_EQ(failed.TextAt(0), "KSGameLoader::LoadingUserData");
}

TEST_F(HubRetries, NetworkRegainedRestartsThemToo) {
    Park("KSGameLoader::LoadingUserData");
    Center()->postNotification("KSNetworkEventsNetworkConnectionGain", false);
    Frame();
    EXPECT_EQ(Loader()->restarted, std::vector<std::string>{"KSGameLoader::LoadingUserData"});
    // The network event still goes to the delegate besides restarting the steps.
    EXPECT_EQ(delegate->events, std::vector<std::string>{kestova::KSGameEvents::NetworkEnabled});
}

TEST_F(HubRetries, AfterLoadingCompletedParkedStepsStay) {
    Park("KSGameLoader::LoadingUserData");
    // Once loading is completed, neither trigger restarts anything. The step is not dropped
    // either; it stays on the list.
    hub->setGameLoadingCompleted(true);
    hub->HandleEvent("NOMORE_POPUP_TO_TRIGGER");
    Center()->postNotification("KSNetworkEventsNetworkConnectionGain", false);
    Frame();
    EXPECT_TRUE(Loader()->restarted.empty());
    EXPECT_EQ(hub->GetFailedServices(), std::vector<std::string>{"KSGameLoader::LoadingUserData"});
}

// The first idle event comes on frame 601 and the next ones 301 frames apart: 601 + 301 = 902 and
// 902 + 301 = 1203. The following one would be frame 1504, beyond the 1300 run here.
TEST_F(HubRetries, IdlePollRunsOnFrames601Then902Then1203) {
    hub->Initialize();
    std::vector<int> polls;
    for (int frame = 1; frame <= 1300; ++frame) {
        // The size before the update tells a new event from an old one, as the last entry stays
        // the same on frames that add nothing.
        const size_t before = delegate->events.size();
        hub->OnUpdate();
        if (delegate->events.size() > before && delegate->events.back() == "NOMORE_POPUP_TO_TRIGGER")
            polls.push_back(frame);
    }
    EXPECT_EQ(polls, (std::vector<int>{601, 902, 1203}));
    // The delegate's frame hook runs on every update, whether or not the idle poll is due.
    EXPECT_EQ(delegate->frameHooks, 1300);
}

TEST_F(HubRetries, NoIdleEventWhileAPopupIsQueued) {
    delegate->popups = {"SalePopup"};
    hub->LoadPopup("SalePopup", false, false, nullptr);
    // No frame is delivered in between, so the popup stays queued for all 700 updates and holds
    // the idle event back.
    for (int frame = 0; frame < 700; ++frame) hub->OnUpdate();
    for (const std::string& event : delegate->events) EXPECT_NE(event, "NOMORE_POPUP_TO_TRIGGER");
}

// ---- Services -------------------------------------------------------------------------------------

TEST_F(HubState, AddressBuildersJoinWithoutAddingSeparators) {
    InstallDelegate();
    // With no addresses set, what remains is the fixed part: "assets/" has no slash in front,
    // while a service name gets one.
    EXPECT_EQ(hub->GenerateAssetURL("x.zip"), "assets/x.zip");
    EXPECT_EQ(hub->GenerateServiceURL("token"), "/token");
    // The asset address therefore has to end in a slash itself, and the gateway address must not.
    // A CDN address without its final slash would run straight into "assets".
    KSGame::GetGameDataManager()->setCdnURL("https://cdn.example/");
    KSGame::GetGameDataManager()->setGatewayURL("https://gw.example");
    EXPECT_EQ(hub->GenerateAssetURL("x.zip"), "https://cdn.example/assets/x.zip");
    EXPECT_EQ(hub->GenerateServiceURL("token"), "https://gw.example/token");
}

TEST_F(HubState, PurchaseSuccessClearsTheFlagBeforeTheDelegateRuns) {
    RecordingDelegate* delegate = InstallDelegate();
    hub->setPurchaseInProgress(true);
    // The flag is cleared before the delegate is called, so a delegate that starts another
    // purchase from its handler does not find the old one still in progress.
    hub->PurchaseSuccess(engine::Dictionary::create());
    EXPECT_EQ(delegate->purchaseInProgressSeen, std::vector<bool>{false});
}

TEST_F(HubState, PopupClosedReachesTheCasinoManager) {
    InstallDelegate();
    engine::hosttest::LogCapture log;
    // The casino manager's log line is the sign that the hub passed the closing on.
    hub->NotifyKSPopupClosed();
    EXPECT_TRUE(log.contains("[KSCasinoManager] popup closed"));
}

TEST_F(HubState, DeleteAccountEmptiesTheDocumentsFolderItselfOnly) {
    namespace fs = std::filesystem;
    InstallDelegate();
    zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(false, "AudioMusic");
    zobrin::ZBRUserDefaults::standardUserDefaults()->synchronize();
    hub->ResetSoundandMusic();
    // Makes sure the stored switch is really off, so that its return to on after the deletion
    // means something.
    ASSERT_FALSE(hub->getStatusMusic());
    // A file inside nested folders, so the deletion has to remove whole folder trees. The hidden
    // file below is expected to stay.
    zbrtest::TempAppFolders::WriteDocument("Assets/pack/image.png", "png");
    zbrtest::TempAppFolders::WriteDocument("LocalData.json", "{}");
    zbrtest::TempAppFolders::WriteDocument(".keep", "hidden");
    // The folder has the same name as one in the documents folder but lies outside it, so a
    // deletion that used a wrong base path would show here.
    const fs::path outside = fs::path(zbrtest::TempAppFolders::ScratchPath()) / "Assets" / "outside.txt";
    fs::create_directories(outside.parent_path());
    std::ofstream(outside) << "untouched";
    // Creates the sales manager so that there is an instance for the deletion to remove.
    kestova::KSSalesManager::GetInstance();
    jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSGenericUtils", "ClearBackUpData", "()V",
                                  jni::Value());

    // The deletion clears the folder and the settings, reads the sound switches again, drops the
    // sales manager and asks the Java side to clear its backup, in one call without a frame.
    hub->DeleteAccount();
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(zbrtest::TempAppFolders::DocumentsPath()))
        left.push_back(entry.path().filename().string());
    // The order of a directory listing is unspecified, so the names are sorted before they are
    // compared.
    std::sort(left.begin(), left.end());
    // Only the certificate bundle comes back, from the package, for the next server call.
    EXPECT_EQ(left, (std::vector<std::string>{".keep", "cacert.pem"}));
    EXPECT_EQ(zbrtest::TempAppFolders::ReadDocument("cacert.pem"), "certificates");
    EXPECT_TRUE(fs::exists(outside));
    // The music is on again because the stored false is gone and the switches were read anew from
    // an empty store.
    EXPECT_TRUE(hub->getStatusMusic());
    EXPECT_FALSE(zobrin::ZBRUserDefaults::standardUserDefaults()->haveString("AudioMusic"));
    EXPECT_FALSE(kestova::KSSalesManager::HasInstance());
    EXPECT_EQ(
        jni::hosttest::recordedCallsTo("com/zobrin/zbrjavalib/KSGenericUtils", "ClearBackUpData").size(), 1u);
}

}  // namespace
