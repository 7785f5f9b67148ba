// The popup queue as the hub uses it: one popup at a time, overlays at once,
// the idle poll and the delegate's open and last-close calls.
#include "framework/ui/KSPopupManager.h"

#include "engine/LogCapture.h"
#include "framework/core/EngineUtils.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

namespace {

using zobrin::KSPopupManager;

class PopupQueue : public zbrtest::HubTest {
protected:
    KSPopupManager* Queue() { return KSPopupManager::GetInstance(); }
    zobrin::ZBRScreenManager* Stack() { return zobrin::EngineUtils::GetInstance()->screenManager; }
};

TEST_F(PopupQueue, ShowsOneAtATimeAndTheNextAFrameAfterTheCloseLeaves) {
    auto* first = new zbrtest::TestPopup("first");
    auto* second = new zbrtest::TestPopup("second");
    Queue()->AddPopup(first, false);
    Queue()->AddPopup(second, false);
    EXPECT_FALSE(Queue()->PollIdleStatus());
    EXPECT_EQ(Stack()->GetScreenCount(), 1);
    EXPECT_EQ(second->getStackIndex(), -1);

    first->ClosePopUp();
    Frame();  // the closed popup leaves the stack
    EXPECT_EQ(Stack()->GetScreenCount(), 0);
    Frame();  // the next one goes up a frame later
    EXPECT_EQ(Stack()->GetTopScreen(), second);
    second->ClosePopUp();
    Frame();
    EXPECT_TRUE(Queue()->PollIdleStatus());
}

TEST_F(PopupQueue, AnOverlayGoesUpAtOnce) {
    Queue()->AddPopup(new zbrtest::TestPopup("normal"), false);
    auto* overlay = new zbrtest::TestPopup("overlay");
    Queue()->AddPopup(overlay, true);
    EXPECT_EQ(Stack()->GetTopScreen(), overlay);
    EXPECT_EQ(overlay->getStackIndex(), 1);
}

TEST_F(PopupQueue, TheHubHearsOfTheLastCloseOnly) {
    zbrtest::RecordingDelegate* delegate = InstallDelegate();
    (void)delegate;
    EXPECT_EQ(Queue()->GetNotificationDelegate(), hub);
    auto* first = new zbrtest::TestPopup("first");
    Queue()->AddPopup(first, false);
    Queue()->AddPopup(new zbrtest::TestPopup("second"), false);
    engine::hosttest::LogCapture log;
    first->ClosePopUp();
    EXPECT_FALSE(log.contains("[KSCasinoManager] popup closed"));
    Frame();
    Frame();
    static_cast<zobrin::KSPopupScreen*>(Stack()->GetTopScreen())->ClosePopUp();
    EXPECT_TRUE(log.contains("[KSCasinoManager] popup closed"));
}

TEST_F(PopupQueue, DiscardingReleasesTheWaitingPopupsUnshown) {
    auto* shown = new zbrtest::TestPopup("shown");
    Queue()->AddPopup(shown, false);
    Queue()->AddPopup(new zbrtest::TestPopup("waiting"), false);
    Queue()->RemoveAllPopupsFromQueue();
    EXPECT_TRUE(Queue()->PollIdleStatus());
    EXPECT_EQ(zbrtest::TestScreen::Destroyed(), std::vector<std::string>{"waiting"});
    EXPECT_TRUE(shown->getExited());
}

}  // namespace
