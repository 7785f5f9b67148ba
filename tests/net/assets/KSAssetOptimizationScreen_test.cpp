// The asset optimisation screen over the device asset pack manager and the
// local game server: the widget built from its layout (an empty bar and the
// manager's message), the manager's not-initialised banner every frame before
// it starts, the bar and the message following the packs while they download,
// and the completion announced once with the bar left where it was.
#include "net/assets/KSAssetOptimizationScreen.h"

#include "engine/AppPackageBuilder.h"
#include "engine/LogCapture.h"
#include "framework/display/ZBRRectangle.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSMeterObject.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "java/JavaSideControl.h"
#include "net/Thread.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"
#include "support/NotificationCatcher.h"
#include "support/ScreenTestKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using zbrtest::NotificationCatcher;
using zobrin::KSAssetOptimizationScreen;
using zobrin::KSAssetOptimizationWidgetView;
using zobrin::KSBundledAssetManager;

// The fixture's constructor calls this in its initialiser list, so the settings file is already
// chosen when the server member is built, before SetUp runs.
zbrtest::LocalGameServer::Options ServerOptions() {
    zbrtest::LocalGameServer::Options options;
    options.settingsFile = zbrtest::DeploymentSettingsPath();
    return options;
}

// Counts matching lines, not occurrences: a line that holds the text twice still adds one. The
// search is case-sensitive and matches anywhere in the line.
size_t LinesWith(const engine::hosttest::LogCapture& log, const std::string& text) {
    size_t count = 0;
    for (const std::string& line : log.lines())
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

// Each test gets a new fixture object, and so its own server. The manager and the JSON-RPC client
// are reached through static calls instead, which is why SetUp and TearDown both deal with them
// explicitly.
class KSAssetOptimizationScreenThreads : public zbrtest::ScreenTestScene {
protected:
    KSAssetOptimizationScreenThreads() : server(ServerOptions()) {}

    void SetUp() override {
        ScreenTestScene::SetUp();
        // A fatal failure here leaves SetUp at once and GoogleTest skips the test body, but
        // TearDown still runs.
        ASSERT_TRUE(server.IsRunning());
        // The certificate goes to the documents folder; the package is the UI fixtures again.
        zbrtest::InstallCertificateBundle(folders);
        zbrtest::PackageUIFixtures(folders);
        zbrtest::UseDeploymentSettings();
        zobrin::JSONRPCClient::SetURL(server.JsonRpcURL());
        // Purged here as well as in TearDown, so a test does not depend on how the previous one
        // left the shared manager.
        KSBundledAssetManager::Purge();
        const char utils[] = "com/zobrin/zbrjavalib/KSGenericUtils";
        // The JNI signature means no arguments and a String result; the name and signature must
        // match the native call for the canned answer to be found.
        jni::hosttest::registerAnswer(utils, "GetPlatform", "()Ljava/lang/String;", jni::Value("android"));
        jni::hosttest::registerAnswer(utils, "GetBundleVersion", "()Ljava/lang/String;", jni::Value("250"));
        // ServeBundle writes its archives here, so the folder has to exist before a test body
        // runs. A folder that already exists is not an error.
        fs::create_directories(server.FilesDir() + "/bundles");
    }
    void TearDown() override {
        KSBundledAssetManager::Purge();
        // Both pending calls and running threads must reach zero while the scene and server still
        // exist. EXPECT is used so that a timeout is reported yet the rest of the teardown still
        // runs.
        EXPECT_TRUE(zbrtest::WaitFor([] {
            return zobrin::JSONRPCClient::GetInstance()->GetPendingCallCount() == 0 &&
                   system_util::Thread::RunningCount() == 0;
        }));
        zbrtest::RunFrame();
        ScreenTestScene::TearDown();
    }

    // Runs one frame after adding the screen, so callers get it after its first update. The tests
    // never delete the pointer.
    KSAssetOptimizationScreen* Show() {
        auto* screen = new KSAssetOptimizationScreen();
        manager->AddScreen(screen);
        Frame();
        return screen;
    }
    // The ASSERT returns from this helper only; the calling test carries on after a failed write.
    // For "a.zip" the archive holds one entry, sheets/a.zip.txt, whose content is "a.zip".
    void ServeBundle(const std::string& name) {
        ASSERT_TRUE(engine::hosttest::writeZip(server.FilesDir() + "/bundles/" + name,
                                               {{"sheets/" + name + ".txt", name}}));
    }
    // Frames until the condition holds (at most 30 s).
    bool FramesUntil(const std::function<bool()>& done) {
        // The steady clock keeps the limit immune to changes of the system time.
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The condition is tested before the first frame, so one that already holds runs no frame
        // at all.
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frame();
        }
        return true;
    }

    zbrtest::LocalGameServer server;
};

TEST_F(KSAssetOptimizationScreenThreads, BeforeTheManagerStartsTheBarIsEmptyAndTheBannerShowsEveryFrame) {
    engine::hosttest::LogCapture log;
    KSAssetOptimizationScreen* screen = Show();
    EXPECT_TRUE(screen->getRevealed());
    KSAssetOptimizationWidgetView* widget = screen->GetWidget();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetWidgetId(), "LoadingWidget");
    EXPECT_EQ(widget->GetFontConfigFileName(), "AssetOptimizationFontConfig.json");
    zobrin::KSMeterObject* bar = widget->GetLoadingBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getMeterType(), zobrin::kMeterFillLeftToRight);
    EXPECT_FLOAT_EQ(bar->getMeterLength(), 0);
    EXPECT_FLOAT_EQ(bar->GetDrawRect()->width, 0);
    ASSERT_NE(widget->GetMessageLabel(), nullptr);
    EXPECT_EQ(widget->GetMessageLabel()->GetText(), "");
    EXPECT_EQ(widget->GetLayoutObjectCount(), 0) << "the view answers no object";
    EXPECT_EQ(widget->getNumberOfChildren(), 2) << "the bar and the label; the other label is not built";

    // Show has already run a frame, so the log is emptied first; three frames must then give
    // exactly three banners.
    log.clear();
    Frames(3);
    EXPECT_EQ(LinesWith(log, "BUNDLED ASSET MANAGER NOT INITIALIZED"), 3u);
}

TEST_F(KSAssetOptimizationScreenThreads, TheBarFollowsThePacksAndTheEndIsAnnouncedOnce) {
    ServeBundle("a.zip");
    ServeBundle("b.zip");
    // Holding back b.zip by 600 ms opens a window in which a.zip has ended alone, many polls of
    // about 2 ms long.
    ASSERT_TRUE(server.Script(R"({"match": {"path": "/files/bundles/b.zip"}, "action": {"delay_ms": 600}})"));
    // Listens before the screen exists, so an early completion would be counted too.
    NotificationCatcher completed(KSAssetOptimizationWidgetView::kCompletedNotification);
    engine::hosttest::LogCapture log;
    KSAssetOptimizationScreen* screen = Show();
    KSAssetOptimizationWidgetView* widget = screen->GetWidget();
    KSBundledAssetManager* packs = KSBundledAssetManager::GetInstance();
    packs->InitManager();
    Frame();
    EXPECT_GE(LinesWith(log, "InitializingManager!!!"), 1u);

    // One pack has ended, the slow one still downloads.
    ASSERT_TRUE(FramesUntil([&] {
        return packs->getState() == KSBundledAssetManager::kInProgress &&
               packs->getBundledAssetObjects()->count() == 1;
    }));
    // The condition can turn true after the widget's update in the same frame, so one more frame
    // lets the bar and message catch up.
    Frame();
    EXPECT_GE(LinesWith(log, "Progression : "), 1u);
    EXPECT_EQ(widget->GetMessageLabel()->GetText(), "Optimising the game for this device");
    // Progression is a percentage while the bar takes a fraction: 50 would give a length of 0.5.
    EXPECT_FLOAT_EQ(widget->GetLoadingBar()->getMeterLength(), packs->GetDownloadProgression() / 100);

    ASSERT_TRUE(FramesUntil([&] { return completed.Count() > 0; }));
    // Compared only with itself after the extra frames; no full bar is required at completion.
    const float last = widget->GetLoadingBar()->getMeterLength();
    // Five further frames give a repeated announcement the chance to show up as a count above one.
    Frames(5);
    EXPECT_EQ(completed.Count(), 1u);
    EXPECT_EQ(LinesWith(log, "All asset download completed!"), 1u);
    EXPECT_FLOAT_EQ(widget->GetLoadingBar()->getMeterLength(), last);
    EXPECT_EQ(completed.ObjectAt(0), nullptr) << "posted without an object";
}

}  // namespace
