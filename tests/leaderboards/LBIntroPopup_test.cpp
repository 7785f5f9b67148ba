// The leaderboard introduction: the background switch 100 frames after
// loading, the close and let's-go buttons shown with it, closing early
// cancelling only the popup's own tweens, "LBAnimationStart" on the way out,
// and let's-go opening the board behind the placeholder.
#include "leaderboards/LBIntroPopup.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/Tweener.h"
#include "game/hub/KSGame.h"
#include "leaderboards/DummyLeaderboardScreen.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"
#include "support/NotificationCatcher.h"
#include "support/SysPopupFixtures.h"

#include "framework/core/DictionaryMembers.h"
#include "framework/core/EngineUtils.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"

#include <gtest/gtest.h>

namespace {

using kestova::LBIntroPopup;

// Counts the completions of a tween that does not belong to the popup.
class OtherAnimation : public engine::Object {
public:
    void Done() { ++completed; }
    int completed = 0;
};

class LBIntroPopupTest : public zbrtest::SysPopupTest {
protected:
    // The base class runs first because it provides the folders that the pictures and layout are
    // packaged into. The two backgrounds share one position and size, so the tests tell them apart
    // by scale, not by place.
    void SetUp() override {
        SysPopupTest::SetUp();
        zbrtest::PackageSysPopupFixtures(
            folders, {"CloseBtn", "LetsGoBtn", "Bg", "Bg1"},
            zbrtest::ScreenLayout("LeaderBoardIntroPopup", {{"Bg", "bo", 200, 200, 400, 300},
                                                            {"Bg1", "bo", 200, 200, 400, 300},
                                                            {"CloseBtn", "Button", 380, 380},
                                                            {"LetsGoBtn", "Button", 200, 60}}));
    }
    // Screens go before the reference is dropped, and the steps let the removal finish while the
    // popup can still be read. The placeholder test never opens the popup, so the release here
    // must also cope with a null pointer.
    void TearDown() override {
        manager->RemoveAllScreens();
        Steps(3);
        engine::safeRelease(popup);
        SysPopupTest::TearDown();
    }
    void Open() {
        // The extra reference keeps the popup readable after it has closed. Without it the checks
        // on its buttons after closing could touch a destroyed object.
        popup = new LBIntroPopup("NA", "LeaderBoardIntroPopup");
        popup->retain();
        zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
        Step();
    }
    LBIntroPopup* popup = nullptr;
};

TEST_F(LBIntroPopupTest, TheBackgroundSwitchesAfterAHundredFramesAndShowsTheButtons) {
    Open();
    ASSERT_NE(popup->GetSecondBackground(), nullptr);
    ASSERT_NE(popup->GetCloseButton(), nullptr);
    EXPECT_FLOAT_EQ(popup->GetSecondBackground()->GetScaleFromCenter(), 0);
    EXPECT_FALSE(popup->GetCloseButton()->IsVisible());
    EXPECT_FALSE(popup->GetLetsGoButton()->IsVisible());
    // With the frame run in Open this makes 91, short of the hundred, so the second background
    // must still have no size.
    Steps(90);
    EXPECT_FLOAT_EQ(popup->GetSecondBackground()->GetScaleFromCenter(), 0) << "still waiting";
    // Now at 131 frames: the switch is past and its scale change has had about thirty frames to
    // settle at 0 and 1.
    Steps(40);
    EXPECT_TRUE(popup->GetCloseButton()->IsVisible());
    EXPECT_FLOAT_EQ(popup->GetFirstBackground()->GetScaleFromCenter(), 0);
    EXPECT_FLOAT_EQ(popup->GetSecondBackground()->GetScaleFromCenter(), 1);
}

TEST_F(LBIntroPopupTest, ClosingEarlyCancelsOnlyThePopupsOwnTweens) {
    auto* other = new OtherAnimation();
    // Started before the popup opens, so it is under way when the popup closes. If closing removed
    // tweens other than the popup's own, Done would not be called and the count would stay 0.
    zobrin::Tweener::AddTween("None", 0, 1, 60, other, engine::callfunc_selector(&OtherAnimation::Done),
                              nullptr, 0);
    // Listening starts before the popup exists, so the single notification counted below covers
    // its whole life.
    zbrtest::NotificationCatcher starts(LBIntroPopup::kAnimationStartNotification);
    Open();
    Steps(10);
    // The handler is called directly because the close button is not yet visible at this point and
    // cannot be tapped.
    popup->OnCloseButtonClick(nullptr);
    // Long enough to pass the hundredth frame, so a switch left running would have shown the close
    // button.
    Steps(150);
    EXPECT_FALSE(IsOpen(popup));
    EXPECT_FALSE(popup->GetCloseButton()->IsVisible()) << "the switch never ran";
    EXPECT_EQ(other->completed, 1) << "another screen's animation carries on";
    EXPECT_EQ(starts.Count(), 1u);
    other->release();
}

TEST_F(LBIntroPopupTest, LetsGoOpensTheBoardBehindThePlaceholder) {
    // The board's call goes to the local server, which holds it past the
    // checks: its failure closes the placeholder, so an answer arriving
    // within the frames below would hide what the click opened.
    zbrtest::LocalGameServer server;
    ASSERT_TRUE(server.IsRunning());
    zbrtest::InstallCertificateBundle(folders);
    zobrin::JSONRPCClient::SetURL(server.JsonRpcURL());
    ASSERT_TRUE(server.Script(
        R"({"match": {"kvcall": "Leaderboard.getLeaderBoard"}, "action": {"delay_ms": 120000}, "times": 1})"));
    Open();
    kestova::KSLeaderboardManager* boards = kestova::KSGame::GetLeaderboardManager();
    // The count is compared as a difference, so requests made earlier through the same manager do
    // not matter.
    const int requests = boards->GetShowRequestCount();
    popup->OnLetsGoButtonClick(nullptr);
    Steps(40);
    EXPECT_EQ(boards->GetShowRequestCount(), requests + 1);
    EXPECT_FALSE(boards->getLeaderboardAfterRankUp());
    EXPECT_TRUE(boards->IsBoardRequestInProgress());
    EXPECT_NE(dynamic_cast<kestova::DummyLeaderboardScreen*>(manager->GetTopScreen()), nullptr);
    EXPECT_FALSE(IsOpen(popup));
    // The request travels outside the frame loop, so it is waited for rather than assumed after
    // forty frames. The assertion also guards the read of the first request below.
    ASSERT_TRUE(zbrtest::WaitFor([&server] { return server.Requests().size() == 1u; }))
        << "the board was asked of the server";
    EXPECT_NE(server.Requests()[0]["query"].asString().find("kvcall=Leaderboard.getLeaderBoard"),
              std::string::npos);

    // The server gone, the board's own failure closes the placeholder.
    server.Stop();
    // Frames must keep running here, because the failed call is taken up by the game between them.
    EXPECT_TRUE(zbrtest::FrameUntilCallsSettle([] { Step(); }));
    Steps(3);
    EXPECT_FALSE(boards->IsBoardRequestInProgress());
    // The cast also gives null when no screen is left, so this holds whether the stack is empty or
    // shows something else.
    EXPECT_EQ(dynamic_cast<kestova::DummyLeaderboardScreen*>(manager->GetTopScreen()), nullptr);
}

TEST_F(LBIntroPopupTest, ThePlaceholderClosesOnceAndItsButtonsDoNothing) {
    // The button sits at 200, 200, exactly where the tap below lands; otherwise the tap would
    // prove nothing.
    zbrtest::PackageSysPopupFixtures(
        folders, {"Btn"},
        zbrtest::ScreenLayout(kestova::DummyLeaderboardScreen::kLayoutName, {{"Btn", "Button", 200, 200}}));
    auto* dummy = new kestova::DummyLeaderboardScreen();
    dummy->retain();
    manager->AddScreen(dummy);
    Steps(2);
    EXPECT_TRUE(IsOpen(dummy));
    Tap(200, 200);
    Steps(2);
    EXPECT_TRUE(IsOpen(dummy)) << "a tap on its button does nothing";
    auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->postNotification(kestova::DummyLeaderboardScreen::kCloseNotification);
    // Posted again before a frame has run, so the second one meets a placeholder that is already
    // closing or closed. It must not close anything twice.
    center->postNotification(kestova::DummyLeaderboardScreen::kCloseNotification);
    Steps(3);
    EXPECT_FALSE(IsOpen(dummy));
    dummy->release();
}

}  // namespace
