// The engine utilities record: start values, the launch hook, the camera and
// zoom helpers, the version number's references and the reload counter that
// server-call workers share.
#include "framework/core/EngineUtils.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/ZBRScreenManager.h"

#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using zobrin::EngineUtils;
using zobrin::ZBRUserDefaults;

// A record of its own for each test; the game's is the singleton.
class FreshEngineUtils : public EngineUtils {};

// The settings store is shared by the whole process and the app folders live outside any one
// record, so both are reset around each test. Without that, a reload counter written by one test
// would become the start value another test reads.
class EngineUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { folders.Reset(); }
    void TearDown() override {
        // Purging is not enough on its own to forget a setting:
        // ReloadCounterStartsFromTheSettingsStore writes a value, purges and still reads it back.
        // The folders are therefore reset as well.
        ZBRUserDefaults::Purge();
        engine::AutoreleasePool::shared().drain();
        folders.Reset();
    }

    zbrtest::TempAppFolders folders;
};

TEST_F(EngineUtilsTest, StartsWithTheDocumentedValues) {
    FreshEngineUtils utils;
    EXPECT_EQ(utils.gameLayer, nullptr);
    // An ASSERT rather than an EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(utils.screenManager, nullptr);
    EXPECT_FALSE(utils.screenManager->getTouchInProgress());
    EXPECT_EQ(utils.pendingScreen, nullptr);
    EXPECT_FALSE(utils.replaceScreens);
    EXPECT_EQ(utils.draggedObject, nullptr);
    EXPECT_EQ(utils.dragOriginX, 0);
    EXPECT_EQ(utils.dragOriginY, 0);
    EXPECT_FLOAT_EQ(utils.getSoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(utils.getMusicVolume(), 1.0f);
    // The enums are compared as ints, which pins their numeric start value of 0 without tying the
    // test to an enumerator's name.
    EXPECT_EQ(static_cast<int>(utils.getZBRUIInterfaceOrientation()), 0);
    EXPECT_EQ(static_cast<int>(utils.getCurrentPlatform()), 0);
    EXPECT_FLOAT_EQ(utils.getCameraX(), 0);
    EXPECT_FLOAT_EQ(utils.getCameraY(), 0);
    EXPECT_FLOAT_EQ(utils.getSafeAreaBottom(), 0);
    for (bool flag :
         {utils.getIsHDIpad(), utils.getIsIPad(), utils.getIsIPhone5(), utils.getIsIPhoneX(),
          utils.getIsHDDisplay(), utils.getIsIPadPro(), utils.getAutoNonRetinaTextureSupport(),
          utils.getIsPortraitSizeCalculated(), utils.getGameInPortraitMode(), utils.getAutoRotateMode(),
          utils.getIsCurrentAutoRotateLayoutPortrait(), utils.getHandleBackButtonInPortraitMode(),
          utils.getIsUserDataErrorTracked(), utils.getIsHelpshiftSessionInProgress()})
        EXPECT_FALSE(flag);
    // Checked apart from the loop above, since this switch starts on.
    EXPECT_TRUE(utils.getShouldAutorotateView());
    EXPECT_FLOAT_EQ(utils.getMaxZoomFactor(), 2.0f);
    EXPECT_FLOAT_EQ(utils.getMinZoomFactor(), 1.0f);
    // The constructor takes this number from the settings store, so 0 holds only because the
    // fixture left no stored value behind.
    EXPECT_EQ(utils.getReloadCounter(), 0);
    EXPECT_FLOAT_EQ(utils.getScreenZoomFactor(), 1.0f);
    EXPECT_FLOAT_EQ(utils.getPtmRatio(), 32.0f);
    EXPECT_EQ(utils.getVersionNumber(), nullptr);
    EXPECT_FLOAT_EQ(utils.getResolutionHandler(), 1.0f);
    EXPECT_EQ(utils.getscreenWidthOffset(), 0);
    EXPECT_EQ(utils.getscreenHeightOffset(), 0);
}

TEST_F(EngineUtilsTest, ReloadCounterStartsFromTheSettingsStore) {
    // The order matters: the value is written first, the live store object is purged, and only
    // then is the record built. The 3 must therefore come from what the store kept, and it must be
    // read during construction, as nothing else touches the record.
    ZBRUserDefaults::standardUserDefaults()->setInt(3, EngineUtils::kReloadCounterKey);
    ZBRUserDefaults::Purge();
    FreshEngineUtils utils;
    EXPECT_EQ(utils.getReloadCounter(), 3);
}

// The singleton outlives a single test, so this one compares identities only. Checking start
// values here would depend on which tests ran before.
TEST_F(EngineUtilsTest, SingletonKeepsOneScreenManager) {
    EngineUtils* utils = EngineUtils::GetInstance();
    ASSERT_NE(utils, nullptr);
    EXPECT_EQ(EngineUtils::GetInstance(), utils);
    ASSERT_NE(utils->screenManager, nullptr);
    EXPECT_EQ(EngineUtils::GetInstance()->screenManager, utils->screenManager);
}

// A step covers the remaining distance divided by the divisor: from 0 to 10 with divisor 4 gives 0
// + 10 / 4 = 2.5, and from 100 to 0 with divisor 20 gives 95. Close to the target the value snaps
// instead: a distance of 1.5 (-1 to 0.5) lands on the target, while a distance of 2 (8 to 10)
// still steps, to 8.5. Both directions are covered, as is a value already at its target.
TEST(EngineUtilsFollowValueTest, StepsTowardsTheTargetAndSnapsWhenClose) {
    struct Case {
        float current, target, divisor, expected;
    } cases[] = {
        {0, 10, 4, 2.5f}, {9, 10, 4, 10},      {10, 9, 4, 9},    {8, 10, 4, 8.5f},
        {0, -10, 2, -5},  {-1, 0.5f, 4, 0.5f}, {100, 0, 20, 95}, {3, 3, 4, 3},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(EngineUtils::FollowValue(c.current, c.target, c.divisor), c.expected)
            << c.current << " -> " << c.target << " / " << c.divisor;
    }
}

// Counts the calls to each method, so a test can tell which hook ran and how often. It derives
// from engine::Object because the engine's callback selectors point at methods of that base.
class LaunchTarget : public engine::Object {
public:
    void Initialize() { ++initializeCalls; }
    void Other() { ++otherCalls; }
    int initializeCalls = 0;
    int otherCalls = 0;
};

TEST_F(EngineUtilsTest, LaunchRunsTheLatestHookOnly) {
    FreshEngineUtils utils;
    utils.Launch();  // no hook yet: nothing to run

    LaunchTarget target;
    // This hook is set only to be replaced. If hooks were collected instead of overwritten,
    // otherCalls would end at 1.
    utils.SetLaunchFunc(&target, engine::callfunc_selector(&LaunchTarget::Other));
    utils.SetLaunchFunc(&target, engine::callfunc_selector(&LaunchTarget::Initialize));
    utils.Launch();
    EXPECT_EQ(target.initializeCalls, 1);
    EXPECT_EQ(target.otherCalls, 0);
}

TEST_F(EngineUtilsTest, ResetScreenToOriginalSizeClearsZoomAndCamera) {
    FreshEngineUtils utils;
    utils.setScreenZoomFactor(1.7f);
    utils.setCameraX(120);
    utils.setCameraY(-40);
    // The limit is moved off its start value of 2, so the last check can tell "left alone" from
    // "reset to the default".
    utils.setMaxZoomFactor(3);
    utils.ResetScreenToOriginalSize();
    EXPECT_FLOAT_EQ(utils.getScreenZoomFactor(), 1.0f);
    EXPECT_FLOAT_EQ(utils.getCameraX(), 0);
    EXPECT_FLOAT_EQ(utils.getCameraY(), 0);
    EXPECT_FLOAT_EQ(utils.getMaxZoomFactor(), 3);
}

// Both conditions must hold. Platform 1 with width 1024 or 2048 qualifies, platform 1 with 1920
// does not, and a matching width on platform 0, 2 or 3 does not either.
TEST_F(EngineUtilsTest, IPadModeNeedsPlatformOneAndATabletWidth) {
    struct Case {
        int platform, width;
        bool expected;
    } cases[] = {
        {1, 1024, true},  {1, 2048, true},  {1, 1920, false}, {1, 0, false},
        {0, 1024, false}, {2, 2048, false}, {3, 1024, false},
    };
    // One record serves every case, so the answer has to follow the current platform and width; a
    // result remembered from the first call would fail at the third case.
    FreshEngineUtils utils;
    for (const Case& c : cases) {
        utils.setCurrentPlatform(static_cast<zobrin::PLATFORMS>(c.platform));
        utils.screenWidth = c.width;
        EXPECT_EQ(utils.iPadMode(), c.expected) << "platform " << c.platform << " width " << c.width;
    }
}

TEST_F(EngineUtilsTest, WorldIsTheWindowUntilSet) {
    FreshEngineUtils utils;
    utils.screenWidth = 1920;
    utils.screenHeight = 1080;
    // With no world size set, the getters answer with the screen size.
    EXPECT_FLOAT_EQ(utils.getWorldWidth(), 1920);
    EXPECT_FLOAT_EQ(utils.getWorldHeight(), 1080);
    utils.setWorldWidth(3000);
    // Zero is a real setting, not a sign for "unset": the height must read 0 afterwards and not
    // fall back to 1080.
    utils.setWorldHeight(0);
    // Once a width is set, the world no longer follows the screen, so this change must leave 3000
    // in place.
    utils.screenWidth = 1024;
    EXPECT_FLOAT_EQ(utils.getWorldWidth(), 3000);
    EXPECT_FLOAT_EQ(utils.getWorldHeight(), 0);
}

TEST_F(EngineUtilsTest, VersionNumberHoldsOneReference) {
    // Each string starts with a count of 1 that belongs to the test. Every count above 1 below is
    // therefore a reference held by the record.
    engine::String* first = new engine::String("1.2.3");
    engine::String* second = new engine::String("1.2.4");
    {
        FreshEngineUtils utils;
        utils.setVersionNumber(first);
        EXPECT_EQ(first->retainCount(), 2u);
        utils.setVersionNumber(first);  // the same string again changes nothing
        EXPECT_EQ(first->retainCount(), 2u);
        utils.setVersionNumber(second);
        // Replacing the string gives back the reference to the old one, and only the test's own
        // remains.
        EXPECT_EQ(first->retainCount(), 1u);
        EXPECT_EQ(second->retainCount(), 2u);
        EXPECT_EQ(utils.getVersionNumber(), second);
        utils.setVersionNumber(nullptr);
        EXPECT_EQ(second->retainCount(), 1u);
        EXPECT_EQ(utils.getVersionNumber(), nullptr);
        // Set once more so that the record still holds a reference when the scope ends, which
        // leaves its destructor something to give up.
        utils.setVersionNumber(second);
    }
    // Dropping the record gives its string up too.
    EXPECT_EQ(second->retainCount(), 1u);
    first->release();
    second->release();
}

// A suite name of its own for the threaded test, with the same set-up, so that a test filter can
// pick it out.
class EngineUtilsThreadsTest : public EngineUtilsTest {};

TEST_F(EngineUtilsThreadsTest, ReloadCounterIsSharedWithServerWorkers) {
    FreshEngineUtils utils;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        // The worker number is captured by value because the loop variable changes while the
        // threads run. The record is captured by reference and has to outlive them, which the
        // joins below ensure.
        workers.emplace_back([&utils, w] {
            for (int i = 0; i < 1000; ++i) {
                utils.setReloadCounter(w + 1);
                // Another worker may write between this thread's write and its read, so the value
                // need not be w + 1. It must still be one of the written numbers 1 to 4; the start
                // value 0 can no longer appear after this thread's own write.
                int seen = utils.getReloadCounter();
                EXPECT_TRUE(seen >= 1 && seen <= 4) << seen;
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    int last = utils.getReloadCounter();
    EXPECT_TRUE(last >= 1 && last <= 4);
}

}  // namespace
