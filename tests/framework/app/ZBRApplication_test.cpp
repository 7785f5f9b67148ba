// The application classes: delegate set-up, launch, background and foreground, maintenance reloads.
#include "framework/app/ZBRApplication.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "audio/AudioRecorder.h"
#include "engine/Director.h"
#include "engine/LogCapture.h"
#include "engine/NativeEntry.h"
#include "framework/app/ZBRGameLayer.h"
#include "framework/app/ZBRGameScene.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/GameApplication.h"
#include "game/hub/KSApplicationHub.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/hub/KSLoadingScreen.h"
#include "game/hub/KSPlayerLoginLoadingFlow.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "marketing/ZBRAdsManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "support/HubTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/NotificationCatcher.h"

#include "engine/Dictionary.h"
#include "engine/String.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using kestova::KSGame;
using zobrin::ZBRApplication;
using zobrin::ZBRUserDefaults;

// Records, when "APP_LAUNCHED" arrives, what had happened by then.
class LaunchWatcher : public zbrtest::RecordingDelegate {
public:
    // Takes its snapshot before passing the event on, so the values show the state at the moment
    // the event arrives.
    void HandleEvent(const std::string& name) override {
        if (name == "APP_LAUNCHED") {
            screensAtLaunch = zobrin::EngineUtils::GetInstance()->screenManager->GetScreenCount();
            framesAtLaunch = engine::Director::getInstance().drawnFrames();
            // A loader of another type leaves -1, which cannot be mistaken for a flow that has
            // started no loading.
            auto* flow = dynamic_cast<kestova::KSPlayerLoginLoadingFlow*>(KSGame::GetGameLoader());
            loadingsAtLaunch = flow ? flow->GetLoadingsStarted() : -1;
        }
        RecordingDelegate::HandleEvent(name);
    }
    // -1 means that the event never came. The frame count is unsigned and has no such marker.
    int screensAtLaunch = -1;
    unsigned long framesAtLaunch = 0;
    int loadingsAtLaunch = -1;
};

// Drives one application by hand through its lifecycle calls, on a clock the test controls.
class ApplicationTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        zbrtest::HubTest::SetUp();
        engine::Director::getInstance().setWinSizeInPixels({1920, 1080});
        // The clock reads now at each call, so a test moves time by changing the member, without
        // waiting.
        zobrin::ZBRClock::SetSource([this] { return now; });
    }
    void TearDown() override {
        // The foreground asks the server for its time: let that call answer
        // before the hub and its user-data manager go.
        if (zobrin::JSONRPCClient::GetInstance()) zbrtest::FrameUntilCallsSettle(&zbrtest::RunFrame, 3);
        // The application goes before the base takes down what it was using.
        app.reset();
        zbrtest::HubTest::TearDown();
    }
    // The delegate type is a parameter so that a test can pass its own recorder, as the launch
    // test does with LaunchWatcher. The returned pointer is borrowed; the fixture never deletes
    // it.
    template <class Delegate = zbrtest::RecordingDelegate>
    Delegate* Launch() {
        auto* delegate = new Delegate();
        app = std::make_unique<ZBRApplication>(new kestova::KSApplicationHub(delegate));
        // The constructor has already installed the delegate, so it sees the events of the launch
        // itself.
        app->applicationDidFinishLaunching();
        return delegate;
    }
    // The reload notification posted by the foreground decision, once delivered.
    bool ReloadPosted() {
        // The catcher can be created after the post because posts wait in a queue until they are
        // delivered. Nothing else may deliver between the foreground call and this one. The queue
        // is emptied here, so a second call sees only newer posts.
        zbrtest::NotificationCatcher reload(kestova::KSGameEvents::ReloadGame);
        zbrtest::NotificationCatcher::DeliverQueued();
        return reload.Count() > 0;
    }

    // The test clock in seconds. Tests only move it forward.
    int64_t now = 1700000000;
    std::unique_ptr<ZBRApplication> app;
};

// Covers the constructor alone, without a launch: the hub's parts exist, but no scene does.
TEST_F(ApplicationTest, ConstructionInstallsTheDelegateAndWiresTheHub) {
    auto* delegate = new zbrtest::RecordingDelegate();
    app = std::make_unique<ZBRApplication>(new kestova::KSApplicationHub(delegate));
    EXPECT_EQ(KSGame::GetKSGameDelegate(), delegate);
    EXPECT_NE(KSGame::GetUserDataManager(), nullptr);
    EXPECT_NE(KSGame::GetGameDataManager(), nullptr);
    EXPECT_NE(KSGame::GetGameLoader(), nullptr);
    // The background time starts at the clock's present value and not at 0, so the first
    // difference taken from it is not huge.
    EXPECT_EQ(app->getBackgroundTime(), now);
    EXPECT_FALSE(app->getIsResigned());
    EXPECT_FALSE(app->getWasMusicPlaying());
    // Nothing runs yet.
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), nullptr);
}

TEST_F(ApplicationTest, LaunchRunsTheSceneAndStartsLoadingBeforeReportingIt) {
    // Registered before Launch(), since the launch makes this call. The method returns void, so
    // its answer is an empty value.
    jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/GADMobileAdsManager", "InitializeNetworkSDKs", "()V",
                                  jni::Value());
    engine::Director& director = engine::Director::getInstance();
    // Taken as a baseline because the director is shared and its count need not start at 0.
    const unsigned long framesBefore = director.drawnFrames();
    LaunchWatcher* delegate = Launch<LaunchWatcher>();
    // One sixtieth of a second, compared exactly: 1 / 60 as a double.
    EXPECT_EQ(director.getAnimationInterval(), 0.016666666666666666);
    ASSERT_NE(app->getGameScene(), nullptr);
    EXPECT_EQ(director.getRunningScene(), app->getGameScene());
    // Other code finds the layer through EngineUtils, so it must be the same object as the
    // scene's.
    EXPECT_EQ(zobrin::EngineUtils::GetInstance()->gameLayer, app->getGameScene()->getGameLayer());
    // The mediation SDKs were asked to start.
    EXPECT_EQ(
        jni::hosttest::recordedCallsTo("com/zobrin/zbrjavalib/GADMobileAdsManager", "InitializeNetworkSDKs")
            .size(),
        1u);

    // The layer entered the scene inside the launch: the launch hook set up the
    // hub and pushed the loading screen before "APP_LAUNCHED" and any frame.
    ASSERT_EQ(delegate->events, std::vector<std::string>{"APP_LAUNCHED"});
    // The snapshot shows one screen, one loading started and no frame drawn since the baseline.
    // Reporting the launch earlier, or drawing first, would change one of these numbers.
    EXPECT_EQ(delegate->screensAtLaunch, 1);
    EXPECT_EQ(delegate->loadingsAtLaunch, 1);
    EXPECT_EQ(delegate->framesAtLaunch, framesBefore);
    EXPECT_NE(dynamic_cast<kestova::KSLoadingScreen*>(
                  zobrin::EngineUtils::GetInstance()->screenManager->GetTopScreen()),
              nullptr);
    // Read before the first frame below, so it still holds its launch value.
    EXPECT_EQ(KSGame::GetInstance()->GetIdlePopupCountdown(), KSGame::kIdlePopupFramesAfterLaunch);
    EXPECT_EQ(zbrtest::TempAppFolders::ReadDocument("cacert.pem"), "certificates");

    // Frames now run the hub's update.
    director.drawFrame();
    // Exactly one: the launch ran no hook of its own, and a frame runs the hook once.
    EXPECT_EQ(delegate->frameHooks, 1);
}

TEST_F(ApplicationTest, BackgroundPausesAndForegroundResumes) {
    zbrtest::RecordingDelegate* delegate = Launch();
    // Music has to be playing before the pause, or there would be nothing to remember and resume.
    engine::AudioEngine::getInstance().playBackgroundMusic("lobby.mp3", true);
    // One change is far from the automatic save; only the background save writes it.
    ZBRUserDefaults::standardUserDefaults()->setInt(42, "LIFECYCLE_KEY");
    // Proves that the key is not on disk yet; otherwise finding it later would say nothing about
    // the background save.
    ASSERT_EQ(zbrtest::TempAppFolders::ReadDocument(ZBRUserDefaults::kStandardFileName).find("LIFECYCLE_KEY"),
              std::string::npos);
    // Created after the launch, so a server-time request logged during loading cannot satisfy the
    // check at the end.
    engine::hosttest::LogCapture log;

    // Moves the clock off the construction time, so that the background time checked below must
    // have been written by the pause.
    now += 50;
    app->applicationDidEnterBackground();
    EXPECT_EQ(delegate->events.back(), "APP_ENTER_BACKGROUND");
    EXPECT_FALSE(engine::Director::getInstance().isAnimating());
    EXPECT_EQ(app->getBackgroundTime(), now);
    EXPECT_TRUE(app->getWasMusicPlaying());
    EXPECT_FALSE(engine::AudioEngine::getInstance().isBackgroundMusicPlaying());
    EXPECT_FALSE(kestova::KestovaAnalyticsManager::GetInstance()->IsSessionActive());
    EXPECT_TRUE(zobrin::ZBRTimerPool::GetTimerPool()->isPaused());
    // The file is parsed rather than searched, which also shows that the save left complete JSON.
    auto* saved = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
        zbrtest::TempAppFolders::ReadDocument(ZBRUserDefaults::kStandardFileName)));
    ASSERT_NE(saved, nullptr);
    EXPECT_NE(saved->objectForKey("LIFECYCLE_KEY"), nullptr);

    app->applicationWillEnterForeground();
    EXPECT_EQ(delegate->events.back(), "APP_ENTER_FOREGROUND");
    EXPECT_TRUE(engine::Director::getInstance().isAnimating());
    // Resumed because the pause had noted that music was playing.
    EXPECT_TRUE(engine::AudioEngine::getInstance().isBackgroundMusicPlaying());
    EXPECT_TRUE(kestova::KestovaAnalyticsManager::GetInstance()->IsSessionActive());
    EXPECT_FALSE(zobrin::ZBRTimerPool::GetTimerPool()->isPaused());
    // This request is still open when the test ends, which is why TearDown runs frames until calls
    // settle.
    EXPECT_TRUE(log.contains("[KSUserDataManager] GetServerTime"));
}

// Once the application has resigned, the resign and become-active pair looks after the music, and
// the background and foreground pair no longer touches it.
TEST_F(ApplicationTest, ResignPausesMusicAndFromThenOnBackgroundLeavesItAlone) {
    Launch();
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();

    // Not playing: become-active does not start it.
    app->applicationWillResignActive();
    // Set even though no music was playing.
    EXPECT_TRUE(app->getIsResigned());
    app->applicationDidBecomeActive();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("lobby.mp3", true);
    app->applicationWillResignActive();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    app->applicationDidBecomeActive();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(app->getIsResigned());  // never cleared

    // The resigned flag is still set, so the music goes on playing through this pause.
    app->applicationDidEnterBackground();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Stopped by hand, so that a foreground which wrongly resumed it would be noticed.
    audio.pauseBackgroundMusic();
    app->applicationWillEnterForeground();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

// The reverse order of the test above: the background comes first, while the resigned flag is
// still unset, so it pauses the music. The resign that follows finds silence and must not make the
// application forget that music was playing.
TEST_F(ApplicationTest, MusicPausedByTheBackgroundComesBackAfterTheFocusIsLostAndRegained) {
    Launch();
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.playBackgroundMusic("lobby.mp3", true);
    // The platform reports the pause before the focus loss, and the focus last.
    app->applicationDidEnterBackground();
    app->applicationWillResignActive();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    app->applicationWillEnterForeground();
    app->applicationDidBecomeActive();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // Music the game itself stopped stays stopped across the next pause.
    audio.pauseBackgroundMusic();
    // No music is playing at this point, so the "was playing" noted in the first round must not
    // carry over and start it again.
    app->applicationWillResignActive();
    app->applicationDidBecomeActive();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

// The foreground reload decision (the store platform here is Android: the
// Java side names no platform).
struct ReloadCase {
    // Also becomes the ending of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    bool maintenance;
    bool initConfigReceived;
    // How far the clock moves between the background and the foreground call.
    int64_t secondsAway;
    bool loadingCompleted;
    bool advertiserId;
    bool reloads;
};

class ForegroundReload : public ApplicationTest, public ::testing::WithParamInterface<ReloadCase> {};

// Maintenance decides first. With the initial configuration received, a reload takes 3600 seconds
// away and finished loading. Without it, the advertiser id alone decides.
TEST_P(ForegroundReload, FollowsTheThreeBranches) {
    const ReloadCase& c = GetParam();
    Launch();
    kestova::KSGameDataManager* data = KSGame::GetGameDataManager();
    // Set after the launch, so that nothing done while launching can overwrite the case's values.
    data->setIsMaintenance(c.maintenance);
    data->setIsInitConfigReceived(c.initConfigReceived);
    KSGame::GetInstance()->setGameLoadingCompleted(c.loadingCompleted);
    KSGame::GetInstance()->setAndroidAdvertiserIDGenerated(c.advertiserId);
    // Empties the queue of what the launch posted, so ReloadPosted() sees only what the foreground
    // posts.
    zbrtest::NotificationCatcher::DeliverQueued();
    jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSGenericUtils", "HideAlertView", "()V",
                                  jni::Value());
    // The calls made while launching are dropped, so the count below belongs to the pause and
    // return.
    jni::hosttest::clearRecordedCalls();

    app->applicationDidEnterBackground();
    // Placed between the two calls, because the time away is measured from the moment the
    // background call noted.
    now += c.secondsAway;
    app->applicationWillEnterForeground();
    // Cleared on return in the maintenance case, and still false in the others.
    EXPECT_FALSE(data->getIsMaintenance());
    // The alert is hidden once when maintenance was on; otherwise the Java side is not called.
    EXPECT_EQ(jni::hosttest::recordedCallsTo("com/zobrin/zbrjavalib/KSGenericUtils", "HideAlertView").size(),
              c.maintenance ? 1u : 0u);
    EXPECT_EQ(ReloadPosted(), c.reloads);
}

// 3599 and 3600 seconds fix the limit: 3600 itself already reloads. Without the configuration the
// time away plays no part: 7200 seconds without the id do not reload, while 0 seconds with it do,
// even before loading has completed.
INSTANTIATE_TEST_SUITE_P(Branches, ForegroundReload,
                         ::testing::Values(
                             // Maintenance reloads whatever the time away.
                             ReloadCase{"maintenance", true, true, 0, false, false, true},
                             ReloadCase{"init_received_3599_seconds", false, true, 3599, true, false, false},
                             ReloadCase{"init_received_3600_seconds", false, true, 3600, true, false, true},
                             ReloadCase{"init_received_3600_seconds_still_loading", false, true, 3600, false,
                                        false, false},
                             ReloadCase{"no_init_no_advertiser_id", false, false, 7200, true, false, false},
                             ReloadCase{"no_init_advertiser_id_known", false, false, 0, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first return clears the maintenance flag. The clock does not move, so the second return has
// no other ground for a reload.
TEST_F(ApplicationTest, MaintenanceReloadsOnlyOnce) {
    Launch();
    KSGame::GetGameDataManager()->setIsMaintenance(true);
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    EXPECT_TRUE(ReloadPosted());
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    EXPECT_FALSE(ReloadPosted());
}

// ---- Through the engine's entry points -------------------------------------------------

class EngineEntryTest : public zbrtest::HubTest {
protected:
    // Only registers the function that creates the application; the first rendererInit of a test
    // runs it.
    void SetUp() override {
        zbrtest::HubTest::SetUp();
        engine::setApplicationInit(&lvb::InitGameApplication);
    }
    void TearDown() override {
        // The engine's entry point created the application, so no smart pointer owns it here. It
        // goes before the hub's own teardown. Deleting null does nothing, should a test have
        // created none.
        delete engine::Application::getInstance();
        engine::setApplicationInit(nullptr);
        zbrtest::HubTest::TearDown();
    }
    // The test screen writes into this through a pointer, so it is a member and not a local: it
    // lives until after TearDown.
    std::vector<std::string> journal;
};

// A second rendererInit is told from the first by the application that already exists.
TEST_F(EngineEntryTest, RendererStartCreatesTheProductApplicationOnce) {
    engine::native::rendererInit(2340, 1080);
    engine::Application* application = engine::Application::getInstance();
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(KSGame::GetUserDataManager()->getPreFix(), "Lorvane_");
    EXPECT_EQ(zobrin::EngineUtils::GetInstance()->gameLayer->getDeviceKind(), 1003);

    // A lost graphics context: the engine restores itself, no second application.
    engine::native::rendererInit(2340, 1080);
    EXPECT_EQ(engine::Application::getInstance(), application);
    // The first start is not counted, so two calls make one restore.
    EXPECT_EQ(engine::native::graphicsRestores(), 1);

    const unsigned long drawn = engine::Director::getInstance().drawnFrames();
    // Drawn after the restore, to show that the loop still works: one render call, one frame.
    engine::native::render();
    EXPECT_EQ(engine::Director::getInstance().drawnFrames(), drawn + 1);
}

TEST_F(EngineEntryTest, PauseAndResumeReachTheApplication) {
    engine::native::rendererInit(1920, 1080);
    const unsigned long drawn = engine::Director::getInstance().drawnFrames();
    engine::native::pause();
    EXPECT_FALSE(engine::Director::getInstance().isAnimating());
    engine::native::render();
    // The engine may still call render while paused, and that must not draw.
    EXPECT_EQ(engine::Director::getInstance().drawnFrames(), drawn);
    engine::native::resume();
    engine::native::render();
    // Counted from before the pause: of the two render calls, just the second drew.
    EXPECT_EQ(engine::Director::getInstance().drawnFrames(), drawn + 1);
}

TEST_F(EngineEntryTest, TouchesAndTheBackKeyReachTheTopScreen) {
    engine::native::rendererInit(1920, 1080);
    auto* screen = new zbrtest::TestScreen("top", &journal);
    zobrin::EngineUtils::GetInstance()->screenManager->AddScreen(screen);
    // Drops whatever the screen noted while being added, so the touches are the first entries.
    journal.clear();

    // The expected point fits a scale of 1080 / 320 = 3.375 with the fraction dropped: 961 / 3.375
    // = 284.7 gives 284, and 540 / 3.375 gives 160. Both calls carry the same first argument, 7,
    // so they belong to one touch.
    engine::native::touchesBegin(7, 961, 540);
    engine::native::touchesEnd(7, 961, 540);
    EXPECT_EQ(journal, (std::vector<std::string>{"top down 284,160", "top up 284,160"}));
    // True tells the platform that the key was handled; another key code is left to the platform.
    EXPECT_TRUE(engine::native::keyDown(engine::native::kKeyCodeBack));
    EXPECT_FALSE(engine::native::keyDown(66));
    // A frame runs before the journal is read, so the screen may receive the back key as late as
    // that frame.
    engine::native::render();
    EXPECT_EQ(journal.back(), "top back");
}

}  // namespace
