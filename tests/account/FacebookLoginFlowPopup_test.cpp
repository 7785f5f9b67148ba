// The login-flow popup: the delegate's widget hosted while the loading runs, closed once it is complete.
#include "account/FacebookLoginFlowPopup.h"

#include "engine/LogCapture.h"
#include "framework/core/EngineUtils.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "support/LoadingScreenTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using kestova::FacebookLoginFlowController;
using kestova::FacebookLoginFlowPopup;
using kestova::FacebookLoginFlowWidgetView;

class FacebookLoginFlowPopupTest : public zbrtest::LoadingScreenTest {
protected:
    static zobrin::ZBRGameScreen* Top() {
        return zobrin::EngineUtils::GetInstance()->screenManager->GetTopScreen();
    }
    // Frames until the condition holds (at most `limit`); the frames run.
    static int FramesUntil(const std::function<bool()>& done, int limit) {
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
    engine::hosttest::LogCapture log;
    zbrtest::NotificationCatcher completed(FacebookLoginFlowPopup::kCompleteNotification);
    auto* popup = new FacebookLoginFlowPopup(false);
    popup->retain();  // ours, to look at it after the stack lets it go
    zobrin::KSPopupManager::GetInstance()->AddPopup(popup, true);
    FramesUntil([popup] { return popup->GetWidgetView() != nullptr; }, 10);

    auto* view = dynamic_cast<FacebookLoginFlowWidgetView*>(popup->GetWidgetView());
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->GetMeter(), nullptr);
    EXPECT_TRUE(log.contains("[KSCasinoManager] web-game views hidden"));
    auto* controller = zobrin::KSWidgetsManager::GetController<FacebookLoginFlowController>(
        FacebookLoginFlowController::kControllerName);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetDelegate(), popup);
    EXPECT_EQ(controller->GetView<FacebookLoginFlowWidgetView>(), view);

    // No time-out: while the loading stands still the popup stays.
    FramesUntil([] { return false; }, 200);
    EXPECT_EQ(Top(), popup);
    EXPECT_FLOAT_EQ(view->GetShownProgress(), 0);

    // Loaded: the meter fills, and once past the end the popup goes.
    Flow()->progression = 1.0f;
    const int frames = FramesUntil([popup] { return Top() != popup; }, 400);
    EXPECT_GE(frames, 136);
    EXPECT_LT(frames, 150);
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(completed.Count(), 1u);
    EXPECT_TRUE(log.contains("[KSCasinoManager] web-game views shown"));
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController(FacebookLoginFlowController::kControllerName), nullptr);
    EXPECT_TRUE(zobrin::KSPopupManager::GetInstance()->PollIdleStatus());
    popup->release();
}

}  // namespace
