/*
 * Takes the application object through launch, background and foreground, with the package and the
 * documents in temporary folders. Launch is judged by the frame interval, the installed
 * certificate file and the logged event; the background step by the settings file it writes and by
 * the stopped timers and director. The settings, the timer pool and the director are shared by the
 * whole process and outlive each application object, so the fixture resets the first two around
 * the tests.
 */
#include "game/hub/ZBRApplication.h"

#include "engine/Director.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "support/TempAppFolders.h"

#include "engine/Dictionary.h"
#include "engine/String.h"

#include <gtest/gtest.h>

namespace {

using zobrin::ZBRUserDefaults;

class ApplicationLifecycle : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        zbrtest::TempAppFoldersTest::SetUp();
        folders.SetPackagedAssets({{"cacert.pem", "certificates"}});
        ZBRUserDefaults::Purge();
    }
    void TearDown() override {
        // A fatal check between background and foreground ends the test with the pool paused, so
        // the pool is started again here for the tests that follow.
        zobrin::ZBRTimerPool::GetTimerPool()->setPaused(false);
        ZBRUserDefaults::Purge();
    }
    zobrin::ZBRApplication app;
};

TEST_F(ApplicationLifecycle, LaunchRunsTheHookAndReportsLaunch) {
    engine::hosttest::LogCapture log;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_DOUBLE_EQ(engine::Director::getInstance().getAnimationInterval(), 1.0 / 60.0);
    // The launch hook installed the certificate bundle from the app package.
    EXPECT_EQ(zbrtest::TempAppFolders::ReadDocument("cacert.pem"), "certificates");
    EXPECT_TRUE(log.contains("APP_LAUNCHED"));
}

TEST_F(ApplicationLifecycle, BackgroundSavesSettingsAndPausesTimers) {
    app.applicationDidFinishLaunching();
    // One change is far from the automatic save; only the background save writes it.
    ZBRUserDefaults::standardUserDefaults()->setInt(42, "LIFECYCLE_KEY");
    ASSERT_FALSE(zbrtest::TempAppFolders::DocumentExists(ZBRUserDefaults::kStandardFileName));

    app.applicationDidEnterBackground();
    EXPECT_TRUE(zobrin::ZBRTimerPool::GetTimerPool()->isPaused());
    EXPECT_FALSE(engine::Director::getInstance().isAnimating());
    // The value is read from the file and not from the settings object, which would hold 42 even
    // if nothing had been saved.
    engine::Dictionary* saved = static_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
        zbrtest::TempAppFolders::ReadDocument(ZBRUserDefaults::kStandardFileName)));
    ASSERT_NE(saved, nullptr);
    // The integer comes back from the file as text, hence the cast to a string object and the
    // comparison with "42".
    auto* value = static_cast<engine::String*>(saved->objectForKey("LIFECYCLE_KEY"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getString(), "42");

    app.applicationWillEnterForeground();
    EXPECT_FALSE(zobrin::ZBRTimerPool::GetTimerPool()->isPaused());
    EXPECT_TRUE(engine::Director::getInstance().isAnimating());
}

}  // namespace
