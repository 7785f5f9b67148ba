// The login-flow popup: the delegate's widget hosted while the loading runs,
// closed once it is complete, and the player's picture fetched once.
#include "account/FacebookLoginFlowPopup.h"

#include "engine/LogCapture.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "support/JsonRpcTestKit.h"
#include "support/LoadingScreenTestKit.h"
#include "support/LocalGameServer.h"
#include "support/NotificationCatcher.h"
#include "support/ScreenTestKit.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace {

using kestova::FacebookLoginFlowController;
using kestova::FacebookLoginFlowPopup;
using kestova::FacebookLoginFlowWidgetView;

class FacebookLoginFlowPopupTest : public zbrtest::LoadingScreenTest {
protected:
    // Whether the popup is still up is told by comparing this pointer with it, which stays
    // meaningful after the closing because the tests retain the popup.
    static zobrin::ZBRGameScreen* Top() {
        return zobrin::EngineUtils::GetInstance()->screenManager->GetTopScreen();
    }
    // Frames until the condition holds (at most `limit`); the frames run.
    static int FramesUntil(const std::function<bool()>& done, int limit) {
        // The condition is tested before the first frame, so one that already holds costs no frame
        // and returns 0. Running out gives back `limit` without failing anything; the caller has
        // to check the outcome itself.
        int frames = 0;
        while (!done() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(FacebookLoginFlowPopupTest, ItHostsTheWidgetUntilTheShownProgressPassesTheEnd) {
    Install();
    Flow()->progression = 0.0f;
    // The log and the notification catcher are set up before the popup is added, as the first line
    // looked for, the hiding of the web-game views, is written while the popup comes up.
    engine::hosttest::LogCapture log;
    zbrtest::NotificationCatcher completed(FacebookLoginFlowPopup::kCompleteNotification);
    auto* popup = new FacebookLoginFlowPopup(false);
    popup->retain();  // ours, to look at it after the stack lets it go
    zobrin::KSPopupManager::GetInstance()->AddPopup(popup, true);
    // The widget is not expected to be there right after AddPopup, so up to ten frames are allowed
    // for it. If it still is not, the assertion below stops the test.
    FramesUntil([popup] { return popup->GetWidgetView() != nullptr; }, 10);

    auto* view = dynamic_cast<FacebookLoginFlowWidgetView*>(popup->GetWidgetView());
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->GetMeter(), nullptr);
    EXPECT_TRUE(log.contains("[KSCasinoManager] web-game views hidden"));
    auto* controller = zobrin::KSWidgetsManager::GetController<FacebookLoginFlowController>(
        FacebookLoginFlowController::kControllerName);
    ASSERT_NE(controller, nullptr);
    // The controller is the link between the two: the view's completion goes to the controller's
    // delegate, and that has to be this popup for it to close.
    EXPECT_EQ(controller->GetDelegate(), popup);
    EXPECT_EQ(controller->GetView<FacebookLoginFlowWidgetView>(), view);

    // No time-out: while the loading stands still the popup stays.
    FramesUntil([] { return false; }, 200);
    EXPECT_EQ(Top(), popup);
    EXPECT_FLOAT_EQ(view->GetShownProgress(), 0);

    // Loaded: the meter fills, and once past the end the popup goes.
    Flow()->progression = 1.0f;
    // The shown progress covers a thirtieth of what is left on each update, so after n updates
    // from 0 the rest is (29/30)^n. It falls below 0.01 at n = 136, hence the lower bound; the
    // upper one leaves a few frames for the closing itself.
    const int frames = FramesUntil([popup] { return Top() != popup; }, 400);
    EXPECT_GE(frames, 136);
    EXPECT_LT(frames, 150);
    // The completion travels as a queued notification, so the queue is delivered before it is
    // counted.
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(completed.Count(), 1u);
    EXPECT_TRUE(log.contains("[KSCasinoManager] web-game views shown"));
    // With the popup gone its controller must no longer be found by name, and the popup manager
    // must report itself idle, or the next popup would meet leftovers of this one.
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController(FacebookLoginFlowController::kControllerName), nullptr);
    EXPECT_TRUE(zobrin::KSPopupManager::GetInstance()->PollIdleStatus());
    popup->release();
}

TEST_F(FacebookLoginFlowPopupTest, UnderAScriptedProgressionItFetchesThePictureOnceFromTheServer) {
    zbrtest::LocalGameServer server;
    ASSERT_TRUE(server.IsRunning());
    zbrtest::InstallCertificateBundle(folders);
    // The certificate stays installed; the package gets the layouts back.
    zbrtest::PackageUIFixtures(folders);
    // The picture address is built from this base, so a request for user fb-77 lands on
    // /files/fb-77/picture, the file written just below. The setting is static and outlives the
    // test, which is why it is set again at the end.
    zobrin::ZBRUtils::SetGraphAPIURL(server.BaseURL() + "/files");
    // An output stream creates no folders, so the user's folder has to exist before the picture is
    // written.
    std::filesystem::create_directories(std::filesystem::path(server.FilesDir()) / "fb-77");
    // The stream is a temporary that closes at the end of this statement, so the whole picture is
    // on disk before any request can come.
    std::ofstream(std::filesystem::path(server.FilesDir()) / "fb-77" / "picture", std::ios::binary)
        << zbrtest::MakeJPEG(40, 40);
    jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSFacebookManager", "IsLoggedIn", "()Z",
                                  jni::Value(true));
    jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSFacebookManager", "GetUserID",
                                  "()Ljava/lang/String;", jni::Value(std::string("fb-77")));
    Install();
    zbrtest::NotificationCatcher completed(FacebookLoginFlowPopup::kCompleteNotification);
    auto* popup = new FacebookLoginFlowPopup(false);
    popup->retain();
    zobrin::KSPopupManager::GetInstance()->AddPopup(popup, true);

    // The loading moves on in steps; the shown progress eases after it.
    const float steps[] = {0.3f, 0.7f, 1.0f};
    // With 40 frames a step the shown progress reaches about 0.22, 0.58 and 0.89. Each is above
    // the one before and below its target, so the loading is still unfinished when this loop ends,
    // and the 60 percent mark that asks for the picture is passed during the third step.
    float lastShown = 0;
    for (float step : steps) {
        Flow()->progression = step;
        // This waits in the first round only; afterwards the widget is there and the call returns
        // without running a frame.
        FramesUntil([popup] { return popup->GetWidgetView() != nullptr; }, 10);
        auto* view = dynamic_cast<FacebookLoginFlowWidgetView*>(popup->GetWidgetView());
        ASSERT_NE(view, nullptr);
        for (int i = 0; i < 40 && Top() == popup; ++i) Frame();
        EXPECT_GT(view->GetShownProgress(), lastShown);
        EXPECT_LT(view->GetShownProgress(), step);
        lastShown = view->GetShownProgress();
    }
    // The stored name depends on the display, so the expected one is put together the same way:
    // PI_ and the user id, then "-hd.jpeg" or ".jpeg".
    const std::string picture =
        "Assets/FBPlayerIcons/PI_fb-77" +
        std::string(zobrin::EngineUtils::GetInstance()->getIsHDDisplay() ? "-hd.jpeg" : ".jpeg");
    // The download takes real time and not a number of frames, so this wait is bounded by a steady
    // clock and sleeps briefly between frames. It ends when the popup has gone and the picture is
    // stored, whichever comes last.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((Top() == popup || !zbrtest::TempAppFolders::DocumentExists(picture)) &&
           std::chrono::steady_clock::now() < deadline) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_NE(Top(), popup);
    EXPECT_TRUE(zbrtest::TempAppFolders::DocumentExists(picture));
    // Twenty more frames give a second fetch or a second completion the chance to show up before
    // both are counted.
    for (int i = 0; i < 20; ++i) Frame();
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(completed.Count(), 1u);
    // Only the start of the path is compared, so a query string after it does not matter. One
    // match proves that the frames after the 60 percent mark did not ask again.
    int fetches = 0;
    for (const Json::Value& request : server.Requests())
        if (request["path"].asString().find("/files/fb-77/picture") == 0) ++fetches;
    EXPECT_EQ(fetches, 1);
    zobrin::ZBRUtils::SetGraphAPIURL("");
    popup->release();
}

}  // namespace
