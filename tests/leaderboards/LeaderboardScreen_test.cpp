// The board screen from a served reply: one widget per holder whose kind the
// reply carries, the player's row appended only when unranked or below the
// listed rows, the first available tab selected, the manager's flags, and
// the rank-up hand-over on the close and refresh buttons only.
#include "leaderboards/LeaderboardScreen.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "game/hub/KSGame.h"
#include "leaderboards/DummyLeaderboardScreen.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/KSLeaderboardWidgetModel.h"
#include "leaderboards/KSLeaderboardWidgetView.h"
#include "support/LeaderboardTestKit.h"
#include "support/NotificationCatcher.h"

#include "framework/core/DictionaryMembers.h"
#include "framework/core/EngineUtils.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kestova::KSLeaderboardManager;
using kestova::LeaderboardScreen;

// The two holders lie on top of each other, one per board. Their order, weekly before monthly, is
// also the order of the screen's tabs and widgets, so index 0 is weekly and 1 is monthly
// throughout the tests.
const std::vector<zbrtest::LayoutEntry> kScreen = {
    {"WeeklyTab", "Tab", 100, 440, 80, 40},
    {"MonthlyTab", "Tab", 200, 440, 80, 40},
    {"weeklyHolder", "Holder", 200, 200, 400, 300},
    {"monthlyHolder", "Holder", 200, 200, 400, 300},
    {"Paytable", "PayTableHolder", 350, 400, 100, 100},
    {"CloseBtn", "Button", 380, 460, 40, 40},
    {"RefreshBtn", "Button", 20, 460, 40, 40},
    {"InfoBtn", "Button", 60, 460, 40, 40},
};

class LeaderboardScreenThreads : public zbrtest::LeaderboardTest {
protected:
    void SetUp() override {
        LeaderboardTest::SetUp();
        zbrtest::Assets extra = zbrtest::ScreenLayout(LeaderboardScreen::kLayoutName, kScreen);
        extra.push_back(
            {"LeaderboardPaytable_layout_widget.json", zbrtest::LayoutJson({{"Prize1", "Label", 0, 0}})});
        PackageLeaderboardAssets(extra);
        manager = zobrin::EngineUtils::GetInstance()->screenManager;
    }
    // The stack is emptied and stepped first, then the fixture's own reference goes, and the base
    // class tears down last.
    void TearDown() override {
        manager->RemoveAllScreens();
        Steps(3);
        engine::safeRelease(screen);
        LeaderboardTest::TearDown();
    }
    // Fired notifications are handled first, then tweens, then the frame itself. A notification
    // posted before the call is therefore acted on within its first turn.
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
            zobrin::Tweener::UpdateTweens();
            Frame();
        }
    }
    // Gives the manager a rank through a served reply that carries no rows. The screens opened
    // later use a fixed reply, so the rank that decides their row count is the manager's, not the
    // "userRank" in that reply.
    void Rank(const std::string& rank) {
        Json::Value result;
        result["weekly"]["endTime"] = "1798700400";
        result["weekly"]["userRank"] = rank;
        Json::Value action;
        action["result"] = result;
        ScriptNext("Leaderboard.getLeaderBoard", action);
        Boards()->ShowLeaderboard(true);
        Deliver();
    }
    // Replaces the screen of an earlier call, so a test may open several in turn. The new one is
    // retained so that it can still be examined after it closes, and the pointer stays valid until
    // the next Open or TearDown.
    LeaderboardScreen* Open(const std::string& reply, bool exitAtOnce = false) {
        if (screen) {
            manager->RemoveAllScreens();
            Steps(2);
            engine::safeRelease(screen);
        }
        auto* data = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(reply));
        screen = new LeaderboardScreen(data, exitAtOnce);
        screen->retain();
        zobrin::KSPopupManager::GetInstance()->AddPopup(screen, false);
        Steps(3);
        return screen;
    }
    // Compares by pointer with the last screen opened here. A board opened by the manager itself
    // does not count.
    bool IsOpen() const {
        for (int i = 0; i < manager->GetScreenCount(); ++i)
            if (manager->GetScreenAt(i) == screen) return true;
        return false;
    }
    // The widget at this index must exist, so callers check it for null first. A widget without a
    // model counts as no rows.
    size_t RowsOf(size_t widget) const {
        auto* model = screen->GetWidgets()[widget]->GetModel<kestova::KSLeaderboardWidgetModel>();
        return model ? model->GetData().size() : 0;
    }
    static KSLeaderboardManager* Boards() { return kestova::KSGame::GetLeaderboardManager(); }

    zobrin::ZBRScreenManager* manager = nullptr;
    LeaderboardScreen* screen = nullptr;
};

// Three weekly rows with the player second, a separate row for the player in "userData", and no
// monthly board.
const char* kReply = R"({"weekly":{"endTime":"1798700400","userRank":"2","data":[
  {"user_id":"blob_a","coins":"900"},{"user_id":"Lorvane_1000001","coins":"800"},{"user_id":"blob_c","coins":"10"}],
  "userData":{"user_id":"Lorvane_1000001","coins":"800"}}})";

TEST_F(LeaderboardScreenThreads, ThePlayersRowIsAppendedOnlyWhenNotListed) {
    // With three listed rows, ranks 2 and 3 fall inside the list and leave 3 rows; rank 4 is below
    // it and gives 3 + 1 = 4. Ranks 0 and -1 mean unranked and also give 4, even though the
    // player's id is in the list: the rank decides, not a search for the id.
    const struct {
        const char* rank;
        size_t rows;
    } cases[] = {{"0", 4}, {"2", 3}, {"3", 3}, {"4", 4}, {"-1", 4}};
    for (const auto& c : cases) {
        Rank(c.rank);
        Open(kReply);
        ASSERT_EQ(screen->GetWidgets().size(), 2u);
        ASSERT_NE(screen->GetWidgets()[0], nullptr);
        EXPECT_EQ(RowsOf(0), c.rows) << "rank " << c.rank;
        EXPECT_EQ(screen->GetWidgets()[1], nullptr) << "no monthly board in the reply";
        // Opened a second time to show that an appended row does not carry over and make the count
        // grow.
        Open(kReply, true);
        EXPECT_EQ(RowsOf(0), c.rows) << "the same reply again, rank " << c.rank;
    }
    // This is the data of the last case, rank -1, where a row was appended for display. The
    // reply's own array must still hold three.
    auto* data = dynamic_cast<engine::Array*>(
        zobrin::DictionaryMember(screen->getLeaderboardData(), "weekly")->objectForKey("data"));
    EXPECT_EQ(data->count(), 3u) << "the reply itself is not changed";
}

TEST_F(LeaderboardScreenThreads, TheFirstBoardThatExistsIsSelected) {
    Rank("0");
    Open(R"({"monthly":{"data":[{"user_id":"blob_a","coins":"5"}]}})");
    ASSERT_EQ(screen->GetTabs().size(), 2u);
    EXPECT_EQ(screen->GetWidgets()[0], nullptr);
    ASSERT_NE(screen->GetWidgets()[1], nullptr);
    // Both tabs end up in the same disabled state, so the visible widget is what shows which board
    // was selected.
    EXPECT_TRUE(screen->GetWidgets()[1]->GetVisibility());
    EXPECT_EQ(screen->GetTabs()[0]->getCurrentState(), zobrin::kButtonStateDisabled)
        << "a tab without a board stays disabled";
    EXPECT_EQ(screen->GetTabs()[1]->getCurrentState(), zobrin::kButtonStateDisabled) << "the selected tab";
    EXPECT_TRUE(Boards()->getIsLeaderboardOpen());
}

TEST_F(LeaderboardScreenThreads, FlagsAreReadOnceAndTheOpenFlagFollowsTheScreen) {
    Rank("2");
    // Set before opening, because the screen reads the flag as it opens and clears it.
    Boards()->setTriggeredWithClick(true);
    Open(kReply);
    EXPECT_FALSE(Boards()->getTriggeredWithClick());
    // The same rule for the other flag, which needs a fresh screen: the first one has already done
    // its reading.
    Boards()->setRefreshBtnClicked(true);
    Open(kReply);
    EXPECT_FALSE(Boards()->getRefreshBtnClicked());
    screen->CloseBtnClick(false);
    Steps(3);
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(Boards()->getIsLeaderboardOpen());
}

TEST_F(LeaderboardScreenThreads, OnlyTheButtonsHandOverAfterARankUp) {
    // Four ways out of the same screen. Only the two that go through a button expect the
    // notification.
    const struct {
        const char* label;
        int how;  // 0 close button, 1 refresh, 2 notification, 3 back key
        size_t handOvers;
    } cases[] = {{"close", 0, 1}, {"refresh", 1, 1}, {"notification", 2, 0}, {"back key", 3, 0}};
    for (const auto& c : cases) {
        Rank("2");
        Open(kReply);
        // Set with the screen already open, so the case tests the way out and not the opening.
        Boards()->setLeaderboardAfterRankUp(true);
        // Made anew in each turn, so a count never includes an earlier case.
        zbrtest::NotificationCatcher handOvers(LeaderboardScreen::kRankUpCompletedNotification);
        const int requests = Boards()->GetShowRequestCount();
        if (c.how == 0) screen->CloseBtnClick(false);
        if (c.how == 1) {
            screen->RefreshBtnClick();
            // Checked before any frame: the refresh's reply is taken on the
            // main loop, and the board it opens reads the flag and clears it.
            EXPECT_TRUE(Boards()->getRefreshBtnClicked());
        }
        if (c.how == 2)
            zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
                KSLeaderboardManager::kCloseLeaderboardNotification);
        if (c.how == 3) manager->HandleBackButton();
        Steps(3);
        EXPECT_EQ(handOvers.Count(), c.handOvers) << c.label;
        // The refresh closes this screen too; the board that replaces it is a new object, which is
        // why the checks after the reply ask the manager instead.
        EXPECT_FALSE(IsOpen()) << c.label;
        if (c.how == 1) {
            EXPECT_EQ(Boards()->GetShowRequestCount(), requests + 1);
        }
        // The refresh's reply is taken here, and with it the new board opens and reads the refresh
        // flag.
        Deliver();
        if (c.how == 1) {
            EXPECT_TRUE(Boards()->getIsLeaderboardOpen()) << "the refreshed board opens";
            EXPECT_FALSE(Boards()->getRefreshBtnClicked()) << "and reads the flag once";
        }
        // Clears the refreshed board, which the fixture has no pointer to, before the next case
        // begins.
        manager->RemoveAllScreens();
        Steps(2);
    }
}

}  // namespace
