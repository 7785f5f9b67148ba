// The delegate's and the loader's base behaviour: spinners, power-up analytics
// texts, the welcome-bonus credit, music fades, the custom-asset step and the
// loader's restart and loader screen.
#include "game/hub/KSGameDelegate.h"

#include "audio/AudioEngine.h"
#include "engine/Director.h"
#include "engine/LogCapture.h"
#include "engine/String.h"
#include "engine/Touch.h"
#include "framework/app/ZBRGameLayer.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/display/Tweener.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSLoadingScreen.h"
#include "game/hub/KSSequenceController.h"
#include "java/JavaSideControl.h"
#include "marketing/KSPlatformEventManager.h"
#include "support/HubTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSGame;

// Drives a recording delegate and a bare loader, and reads the results from the places they reach:
// recorded Java calls, captured log lines, notifications, the tweener and the audio engine. The
// base set-up has to run before the delegate is installed. Notifications are queued, so a test
// creates its catcher first, then acts, then delivers the queue and only then counts.
class DelegateBase : public zbrtest::HubTest {
protected:
    void SetUp() override {
        zbrtest::HubTest::SetUp();
        delegate = InstallDelegate();
    }
    zbrtest::RecordingDelegate* delegate = nullptr;
};

TEST_F(DelegateBase, SpinnerBlocksTouchesAndForgetsThoseDownBeforeIt) {
    const char* utils = "com/zobrin/zbrjavalib/KSGenericUtils";
    // Both Java methods return nothing, so an empty value is registered as their answer before the
    // spinner calls them.
    jni::hosttest::registerAnswer(utils, "ShowLoader", "()V", jni::Value());
    jni::hosttest::registerAnswer(utils, "HideLoader", "()V", jni::Value());
    auto* layer = new zobrin::ZBRGameLayer(nullptr);
    zobrin::EngineUtils::GetInstance()->gameLayer = layer;
    engine::Director::getInstance().runWithScene(nullptr);
    layer->onEnter();
    engine::Array* touches = engine::Array::create();
    auto* touch = new engine::Touch(1, {10, 10});
    touches->addObject(touch);
    // The array keeps the touch alive from here on, so the test gives back the reference it got
    // from new.
    touch->release();
    // Puts a touch down before the spinner appears. Its end could not arrive while dispatching is
    // off, so a touch still tracked afterwards would stay down for good.
    layer->touchesBegan(touches, nullptr);
    ASSERT_EQ(layer->getTrackedTouchCount(), 1u);

    engine::TouchDispatcher* dispatcher = engine::Director::getInstance().getTouchDispatcher();
    delegate->ShowLoadSpinner("spin");
    EXPECT_FALSE(dispatcher->isDispatchEvents());
    delegate->ShowLoadSpinner("spin");  // nested: the Java loader shows once
    delegate->HideLoadSpinner("spin");
    // Two shows need two hides before touches are dispatched again, while Java gets a single call
    // of each kind.
    delegate->HideLoadSpinner("spin");
    EXPECT_TRUE(dispatcher->isDispatchEvents());
    EXPECT_EQ(layer->getTrackedTouchCount(), 0u);
    EXPECT_EQ(jni::hosttest::recordedCallsTo(utils, "ShowLoader").size(), 1u);
    EXPECT_EQ(jni::hosttest::recordedCallsTo(utils, "HideLoader").size(), 1u);
    layer->onExit();
    layer->release();
}

// Builds a dictionary of counts keyed by power-up id, with the numbers stored as text objects.
engine::Dictionary* PowerUps(int bomb, int star) {
    engine::Dictionary* counts = engine::Dictionary::create();
    counts->setObject(zobrin::ZBRString::createWithInt(bomb), "bomb");
    counts->setObject(zobrin::ZBRString::createWithInt(star), "star");
    return counts;
}

// A text that is already given is returned unchanged, whatever the parameters hold. With an empty
// text the result is built from the "powerUpsOffset" dictionary.
TEST_F(DelegateBase, PowerupAnalyticsTextComesFromTheOffsetsDictionaryOnly) {
    struct Case {
        const char* name;
        engine::Dictionary* parameters;
        const char* text;
        std::string expected;
    };
    engine::Dictionary* withOffsets = engine::Dictionary::create();
    withOffsets->setObject(PowerUps(2, 0), "powerUpsOffset");
    // A text object under the key where a dictionary is expected: the wrong type must leave the
    // given text as it is.
    engine::Dictionary* offsetsAsText = engine::Dictionary::create();
    offsetsAsText->setObject(zobrin::ZBRString::createWithString("{}"), "powerUpsOffset");
    // These rows translate the ids into the names that are reported, which is why the last case
    // expects "Bomb" although the counts use "bomb".
    kestova::KSGameDataManager::GetInstance()->setGameData(dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData("{\"powerups\":[{\"id\":\"bomb\",\"analyticsID\":\"Bomb\"},"
                                         "{\"id\":\"star\",\"analyticsID\":\"Star\"}]}")));
    const Case cases[] = {
        {"no parameters", nullptr, "given", "given"},
        {"offsets not a dictionary", offsetsAsText, "given", "given"},
        {"offsets with a text", withOffsets, "given", "given"},
        // Zero counts are left out; the form is escaped for a JSON string.
        {"offsets without a text", withOffsets, "", "{\\\"Bomb\\\":2}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(delegate->GeneratePowerupAnalyticsData(c.text, c.parameters), c.expected);
    }
}

TEST_F(DelegateBase, WelcomeBonusAlreadyCreditedStillReports) {
    engine::hosttest::LogCapture log;
    // The events sit in a shared manager, so earlier ones are dropped before the exact list is
    // compared.
    kestova::KSPlatformEventManager::GetInstance()->ClearAllEvents();
    // With both flags true nothing is added or saved, yet the currency and coin sources and the
    // "Welcome" event are still reported.
    delegate->WelcomeBonusCollected(500, 20, 7, true, "welcome", 500, true);
    EXPECT_FALSE(log.contains("AddPrimaryCurrency"));
    EXPECT_FALSE(log.contains("SaveOffsetUserData"));
    EXPECT_TRUE(log.contains("[KSCasinoManager] currency source 0 primary welcome_bonus 500 onetime_bonus"));
    EXPECT_TRUE(log.contains("[KSCasinoManager] currency source 0 secondary welcome_bonus 20 onetime_bonus"));
    EXPECT_TRUE(log.contains("[KSCasinoManager] coin source 0 welcome 500 onetime_bonus"));
    EXPECT_EQ(kestova::KSPlatformEventManager::GetInstance()->GetBonusEvents(),
              std::vector<std::string>{"Welcome"});

    // Without this the lines of the first call would still be in the log and the two checks for
    // absent reports would fail.
    log.clear();
    // With both flags false the 500 coins are added and saved. The zero secondary amount and the
    // empty name with its 0 coins leave their reports out.
    delegate->WelcomeBonusCollected(500, 0, 0, false, "", 0, false);
    EXPECT_TRUE(log.contains("[KSCasinoManager] AddPrimaryCurrency 500"));
    EXPECT_TRUE(log.contains("[KSUserDataManager] SaveOffsetUserData"));
    EXPECT_FALSE(log.contains("secondary welcome_bonus"));
    EXPECT_FALSE(log.contains("coin source"));
}

TEST_F(DelegateBase, MusicFadeTweensTheVolumeOnlyWhileMusicIsOn) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // Starting at full volume, the 0 at the end can only come from the fade.
    audio.setBackgroundMusicVolume(1);
    hub->setStatusMusic(false);
    delegate->BackgroundMusicFadeInOut(0, 10);
    EXPECT_FALSE(zobrin::Tweener::IsTweenerActive());

    hub->setStatusMusic(true);
    delegate->BackgroundMusicFadeInOut(0, 10);
    // The fade has a length of 10 and each update moves it one step, so ten updates bring it to
    // its target.
    for (int i = 0; i < 10; ++i) zobrin::Tweener::UpdateTweens();
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0);
}

TEST_F(DelegateBase, CustomAssetFetchCompletesItsStep) {
    zbrtest::NotificationCatcher completed(kestova::KSSequenceController::kProcessCompletedNotification);
    delegate->StartCustomAssetFetch();
    zbrtest::NotificationCatcher::DeliverQueued();
    ASSERT_EQ(completed.Count(), 1u);
    // The notification carries the name of the step as its text, which tells the listener what has
    // completed.
    EXPECT_EQ(completed.TextAt(0), "KSGameLoader::LoadWaitForCustomAssets");
}

// The base loader's own behaviour.
class PlainLoader : public kestova::KSGameLoader {
public:
    // Lives on the test's stack; nobody else owns it.
    void ReleaseLoader() override {}
    // The hook that StartLoading ends in; the count shows that it ran exactly once, while the
    // other overrides are plain stubs.
    void OnStartLoading() override { ++starts; }
    void OnStartFBLoadingWithoutReloadFlow() override {}
    float GetProgression() override { return 0; }
    bool GetFlagsForReload() override { return false; }
    void UpdateFlagsForReload(bool) override {}
    int starts = 0;
};

TEST_F(DelegateBase, LoaderRestartReportsTheStepFailedEvenWhenNotRunning) {
    PlainLoader loader;
    zbrtest::NotificationCatcher failed(kestova::KSSequenceController::kProcessFailedNotification);
    // No step of this name was started on the loader, and the failure is still posted once, with
    // the name that was passed in.
    loader.RestartProcess("KSGameLoader::NotRunning");
    zbrtest::NotificationCatcher::DeliverQueued();
    ASSERT_EQ(failed.Count(), 1u);
    EXPECT_EQ(failed.TextAt(0), "KSGameLoader::NotRunning");
}

TEST_F(DelegateBase, LoaderKeepsItsScreenAliveAndPassesTheMusicOn) {
    PlainLoader loader;
    loader.LoadBackGroundSound("none.mp3", true);  // no screen yet: nothing
    auto* screen = new kestova::KSLoadingScreen();
    loader.StartLoading(screen);
    EXPECT_EQ(loader.starts, 1);
    // The stack may let the screen go; the loader still holds it.
    screen->release();
    // The loader plays music through its screen, so with a bare pointer this call would reach an
    // object already destroyed by the release above.
    loader.LoadBackGroundSound("loading.mp3", true);
    EXPECT_TRUE(engine::AudioEngine::getInstance().isBackgroundMusicPlaying());
}

}  // namespace
