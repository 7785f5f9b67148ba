// The popup queue: one popup at a time in arrival order, overlays at once,
// the next popup pushed one frame after the previous has left, the front of
// the queue for overlays that arrive while a popup closes, the delegate told
// of the first open and the last close, the idle poll, discarding shown and
// waiting popups, pausing, and the start point of a run of popups; and the
// queue as the hub uses it.
#include "framework/ui/KSPopupManager.h"

#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/ZBRScreenManager.h"

#include "engine/LogCapture.h"
#include "framework/core/EngineUtils.h"
#include "support/HubTestKit.h"
#include "support/ScreenTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zbrtest::RecordingPopup;
using zobrin::KSPopupManager;
using Lines = std::vector<std::string>;

class KSPopupManagerTest : public zbrtest::ScreenTestScene {
protected:
    void SetUp() override {
        ScreenTestScene::SetUp();
        popups = KSPopupManager::GetInstance();
        // The first delegate set is the one that stays, so this comes before a test can set
        // another.
        popups->SetNotificationDelegate(&delegate);
    }
    // The queue takes over the new popup's reference, so the returned pointer is good only while
    // the queue or the stack holds it. The optional flag reports its destruction.
    RecordingPopup* Add(const std::string& name, bool overlay = false, bool tween = true,
                        bool* gone = nullptr) {
        auto* popup = new RecordingPopup(name, &log, tween, gone);
        popups->AddPopup(popup, overlay);
        return popup;
    }
    // Frames until the popup's tween-in has ended.
    void Open() { Frames(31); }
    KSPopupManager* popups = nullptr;
    zbrtest::CountingPopupDelegate delegate;
};

TEST_F(KSPopupManagerTest, PopupsAreShownOneAtATimeEachOneFrameAfterThePreviousLeaves) {
    RecordingPopup* a = Add("A", false, false);
    Add("B", false, false);
    Add("C", false, false);
    EXPECT_EQ(Matching("A:LoadContent").size(), 1u);
    EXPECT_TRUE(Matching("B:").empty());
    // The shown popup counts as queued too: three in the queue, one of them visible.
    EXPECT_EQ(popups->GetPopupQueueSize(), 3);
    EXPECT_EQ(popups->getVisiblePopUpCount(), 1);
    EXPECT_EQ(a->getStackIndex(), 0);

    // These popups have no tween, so a single frame takes a closed one off the stack.
    a->ClosePopUp();
    Frame();  // A leaves the stack
    EXPECT_EQ(manager->GetScreenCount(), 0);
    EXPECT_TRUE(Matching("B:LoadContent").empty()) << "not in the frame A left";
    Frame();
    EXPECT_EQ(Matching("B:LoadContent").size(), 1u);
    // The shown popup sits at index 0 of the queue, so with A gone that is B.
    RecordingPopup* b = static_cast<RecordingPopup*>(popups->GetQueuedPopup(0));
    EXPECT_EQ(b->getStackIndex(), 0);
    b->ClosePopUp();
    Frames(2);
    EXPECT_EQ(Matching("C:LoadContent").size(), 1u);
    EXPECT_EQ(popups->GetPopupQueueSize(), 1);
}

TEST_F(KSPopupManagerTest, AnOverlayIsShownAtOnceOverTheOpenPopupWhichTweensInAgainAfterwards) {
    RecordingPopup* below = Add("Below");
    Open();
    RecordingPopup* over = Add("Over", true);
    EXPECT_EQ(over->getStackIndex(), 1);
    EXPECT_EQ(popups->getVisiblePopUpCount(), 2);
    // Cleared so that the draw counts below cover exactly one frame.
    log.clear();
    Frame();
    EXPECT_TRUE(Matching("Below:Draw").empty()) << "covered popups are not drawn";
    EXPECT_EQ(Matching("Over:Draw").size(), 1u);
    // Being covered marks the popup to tween in again when it is next at the bottom of the stack.
    EXPECT_TRUE(below->getTweenAgain());

    Open();
    over->ClosePopUp();
    EXPECT_TRUE(Matching("Over:TweenOut").empty()) << "an overlay closes without a tween";
    Frame();  // the overlay leaves; the popup below is the bottom one again
    EXPECT_EQ(popups->getVisiblePopUpCount(), 1);
    EXPECT_EQ(below->getStackIndex(), 0);
    Frame();
    // The mark is used up when the new tween starts, so it does not run a second time.
    EXPECT_LT(below->getTweenValue(), 1) << "tweening in again";
    EXPECT_FALSE(below->getTweenAgain());
    Open();
    below->ClosePopUp();
    // Alone on the stack again, the popup closes with its tween, unlike the overlay above it.
    EXPECT_EQ(Matching("Below:TweenOut").size(), 1u);
}

TEST_F(KSPopupManagerTest, WhileAPopupClosesAnOverlayGoesToTheFrontAndANormalPopupToTheBack) {
    RecordingPopup* first = Add("First");
    Add("Waiting");
    Open();
    first->ClosePopUp();
    // Removing starts with the call to ClosePopUp() itself, before a frame has run, so popups
    // added from here on meet a closing queue.
    EXPECT_TRUE(popups->IsRemoving());
    Add("Late");
    Add("Overlay", true);
    EXPECT_TRUE(Matching("Overlay:LoadContent").empty()) << "it waits for the close to finish";
    // An index of -1 means that the popup is queued but not on the stack.
    EXPECT_EQ(popups->GetQueuedPopup(0)->getStackIndex(), -1);
    EXPECT_EQ(static_cast<RecordingPopup*>(popups->GetQueuedPopup(0))->Name(), "Overlay");
    // The closing popup still has its place, so the queue reads Overlay, First, Waiting, Late.
    EXPECT_EQ(static_cast<RecordingPopup*>(popups->GetQueuedPopup(3))->Name(), "Late");

    Frames(8);  // six tween-out frames, the exit, the push one frame later
    EXPECT_FALSE(popups->IsRemoving());
    EXPECT_EQ(Matching("Overlay:LoadContent").size(), 1u);
    EXPECT_TRUE(Matching("Waiting:LoadContent").empty());
    EXPECT_TRUE(Matching("Late:LoadContent").empty());
}

TEST_F(KSPopupManagerTest, TheDelegateHearsOfEveryOpeningAndOnlyOfTheLastClose) {
    zbrtest::CountingPopupDelegate second;
    popups->SetNotificationDelegate(&second);  // the first one stays
    RecordingPopup* a = Add("A", false, false);
    Add("B", false, false);
    // B is queued but not shown, so it has not counted as an opening yet.
    EXPECT_EQ(delegate.opened, 1);
    a->ClosePopUp();
    EXPECT_EQ(delegate.closed, 0) << "another popup is still queued";
    Frames(2);
    EXPECT_EQ(delegate.opened, 2);
    popups->GetQueuedPopup(0)->ClosePopUp();
    // The last close is reported as soon as it is asked for, without waiting for the popup to
    // leave the stack.
    EXPECT_EQ(delegate.closed, 1);
    // The second delegate was refused, so it heard nothing at all.
    EXPECT_EQ(second.opened + second.closed, 0);
}

TEST_F(KSPopupManagerTest, TheIdlePollIsFalseFromQueueingUntilTheLastPopupHasLeft) {
    EXPECT_TRUE(popups->PollIdleStatus());
    RecordingPopup* a = Add("A");
    EXPECT_FALSE(popups->PollIdleStatus());
    Open();
    a->ClosePopUp();
    // The popup stays queued through its six tween-out frames, and the seventh frame takes it off
    // and makes the queue idle.
    for (int i = 0; i < 6; ++i) {
        Frame();
        EXPECT_FALSE(popups->PollIdleStatus());
    }
    Frame();
    EXPECT_TRUE(popups->PollIdleStatus());
}

TEST_F(KSPopupManagerTest, DiscardingExitsTheShownPopupAndReleasesTheWaitingOnesUnloaded) {
    Add("Shown", false, true, &destroyed[0]);
    Add("W1", false, true, &destroyed[1]);
    Add("W2", false, true, &destroyed[2]);
    Frame();
    popups->RemoveAllPopupsFromQueue();
    EXPECT_TRUE(destroyed[1]);
    EXPECT_TRUE(destroyed[2]);
    EXPECT_FALSE(destroyed[0]) << "the stack still holds it until its next update";
    // The queue is already idle although the stack has not let go of the shown popup, so idle does
    // not mean an empty stack here.
    EXPECT_TRUE(popups->PollIdleStatus());
    Frame();
    EXPECT_TRUE(destroyed[0]);
    EXPECT_EQ(Matching("Shown:UnloadContent").size(), 1u);
    // The waiting popups were never loaded, so there is nothing to unload and they leave no line
    // in the log.
    EXPECT_TRUE(Matching("W1:").empty());
    EXPECT_TRUE(Matching("W2:").empty());
}

TEST_F(KSPopupManagerTest, DiscardingDuringATweenOutReleasesTheOverlayWaitingAtTheFront) {
    RecordingPopup* closing = Add("Closing", false, true, &destroyed[0]);
    Open();
    closing->ClosePopUp();
    // Added during the close, the overlay stands in front of the closing popup. The front of the
    // queue is then not the popup on the stack, and discarding has to treat each correctly.
    Add("Overlay", true, true, &destroyed[1]);
    // Two of the six tween-out frames, so the discard falls in the middle of the tween.
    Frames(2);
    popups->RemoveAllPopupsFromQueue();
    EXPECT_TRUE(destroyed[1]);
    Frame();
    // The discard cuts the tween short: the closing popup is gone after one more frame.
    EXPECT_TRUE(destroyed[0]);
    // Gives a push that was already due the time to show itself; the discarded overlay must not
    // appear.
    Frames(3);
    EXPECT_TRUE(Matching("Overlay:").empty());
    EXPECT_EQ(manager->GetScreenCount(), 0);
}

TEST_F(KSPopupManagerTest, PauseAndResumeReachEveryQueuedPopupInOrder) {
    Add("A");
    Add("B");
    log.clear();
    popups->PauseAllOtherPopups();
    popups->ResumeAllOtherPopups();
    // B gets both calls although it is still waiting, and so does the shown popup A.
    EXPECT_EQ(log, (Lines{"A:Pause", "B:Pause", "A:Resume", "B:Resume"}));
}

TEST_F(KSPopupManagerTest, ARunOfPopupsStartsFromTheCoordinatesSetBeforeIt) {
    popups->SetPopupStartPosition(120, 80);
    // -1 is the value before any run. A position that has been set is held back until a run
    // begins.
    EXPECT_FLOAT_EQ(popups->getPopupStartPoint().x, -1);
    RecordingPopup* a = Add("A", false, false);
    EXPECT_FLOAT_EQ(popups->getPopupStartPoint().x, 120);
    EXPECT_FLOAT_EQ(popups->getPopupStartPoint().y, 80);
    // Within a run the start point stays.
    popups->SetPopupStartPosition(5, 5);
    Add("B", false, false);
    EXPECT_FLOAT_EQ(popups->getPopupStartPoint().x, 120);
    a->ClosePopUp();
    Frames(2);
    popups->GetQueuedPopup(0)->ClosePopUp();
    // This empties the queue and ends the run, so C begins a new one and picks up the 5 set during
    // the last.
    Frame();
    Add("C", false, false);
    EXPECT_FLOAT_EQ(popups->getPopupStartPoint().x, 5);
}

TEST_F(KSPopupManagerTest, APopupAddedTwiceIsQueuedOnce) {
    RecordingPopup* a = Add("A", false, false);
    // Each AddPopup() call takes over one reference, so the repeated call needs one of its own to
    // give up.
    a->retain();  // the second reference the second call hands over
    popups->AddPopup(a, false);
    EXPECT_EQ(popups->GetPopupQueueSize(), 1);
    EXPECT_EQ(manager->GetScreenCount(), 1);
    // A null popup is ignored and leaves the queue as it was.
    popups->AddPopup(nullptr, false);
    EXPECT_EQ(popups->GetPopupQueueSize(), 1);
}

}  // namespace

namespace {

// ---- As the hub uses it ----

using zobrin::KSPopupManager;

class PopupQueue : public zbrtest::HubTest {
protected:
    // The same singleton queue as above, here with the hub's screen stack behind it.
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
    // Waiting in the queue, the second popup has no place on the stack yet.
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
    // Installing the delegate also makes the hub the queue's listener, which is what the log lines
    // below rely on.
    EXPECT_EQ(Queue()->GetNotificationDelegate(), hub);
    auto* first = new zbrtest::TestPopup("first");
    Queue()->AddPopup(first, false);
    Queue()->AddPopup(new zbrtest::TestPopup("second"), false);
    engine::hosttest::LogCapture log;
    first->ClosePopUp();
    // The second popup is still queued, so this is not the last close.
    EXPECT_FALSE(log.contains("[KSCasinoManager] popup closed"));
    Frame();
    // The first of these frames removes the closed popup and the second puts up the next, so the
    // top screen below is the second popup.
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
    // No frame has run, so the shown popup is marked as exited but the stack still holds it. Just
    // the waiting one has been destroyed.
    EXPECT_EQ(zbrtest::TestScreen::Destroyed(), std::vector<std::string>{"waiting"});
    EXPECT_TRUE(shown->getExited());
}

}  // namespace
