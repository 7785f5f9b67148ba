// The leaderboard widget built from its layout: the podium texts and
// pictures, the row tiles with the player's row pinned and carrying the
// player's rank, the rank badges, the previous standing kept for the next
// rank-up, the period's picture folder, and the countdown.
#include "leaderboards/KSLeaderboardWidgetView.h"

#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "game/hub/KSGame.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/KSLeaderboardTileView.h"
#include "leaderboards/KSLeaderboardWidgetModel.h"
#include "net/assets/KSProfilePicLoader.h"
#include "net/http/KSDownloadManager.h"
#include "support/LeaderboardTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using kestova::KSLeaderboardManager;
using kestova::KSLeaderboardWidgetView;
namespace fs = std::filesystem;

// Four rows in board order. Rows two and three carry fb_ids that would climb out of a folder if
// pasted into a path, "../x" plainly and "%2e%2e" as percent-encoded dots. The last row is the
// player's own: position four, 20 coins, no fb_id.
const char* kBoard = R"([
  {"user_id":"blob_a","fb_id":"100","first_name":"annabelle-marie","coins":"900"},
  {"user_id":"blob_b","fb_id":"../x","first_name":"","coins":"800"},
  {"user_id":"blob_c","fb_id":"%2e%2e","first_name":"cy","coins":"700"},
  {"user_id":"Lorvane_1000001","fb_id":"","first_name":"me","coins":"20"}])";

// Each test first calls Period, which gives the manager an end time and a rank through a scripted
// board reply, and then Open, which builds the widget over rows parsed from JSON. The rows and the
// view belong to the fixture.
class KSLeaderboardWidgetViewThreads : public zbrtest::LeaderboardTest {
protected:
    void SetUp() override {
        LeaderboardTest::SetUp();
        Manager()->setGameData(nullptr);
        ServePictures();
    }
    // The view goes before the rows, because its model was built on those same row objects.
    void TearDown() override {
        DestroyView();
        ReleaseRows(rows);
        LeaderboardTest::TearDown();
    }
    // Clearing the pointer lets Open, a test body and TearDown each call this without destroying a
    // view twice.
    void DestroyView() {
        if (view) view->Destroy();
        view = nullptr;
    }
    // The manager's period and the player's rank as a board reply would set them.
    void Period(int64_t end, const std::string& rank) {
        // The numbers travel as strings, as in a board reply, so rank "0" can be told from no
        // rank. The closing ASSERT proves the reply was applied before a test relies on it.
        Json::Value result;
        result["weekly"]["endTime"] = std::to_string(end);
        result["weekly"]["userRank"] = rank;
        // Left empty on purpose: the rows a widget shows come from Open, not from this reply.
        result["weekly"]["data"] = Json::arrayValue;
        Json::Value action;
        action["result"] = result;
        ScriptNext("Leaderboard.getLeaderBoard", action);
        Boards()->ShowLeaderboard(true);
        Deliver();
        ASSERT_EQ(Boards()->getUserRank(), rank);
    }
    // May be called again within a test. The former view and rows are released first, so pointers
    // taken from an earlier Open must not be used afterwards.
    KSLeaderboardWidgetView* Open(const char* json = kBoard) {
        DestroyView();
        ReleaseRows(rows);
        rows = Rows(json);
        view = new KSLeaderboardWidgetView("weeklyHolder");
        // The model receives the same row pointers the fixture keeps, so a rank written into a row
        // while the widget is built can be read back through rows.
        auto* model = new kestova::KSLeaderboardWidgetModel("weekly", rows);
        model->AddLayout("LeaderboardWidget_layout_widget", 1);
        view->LoadFontConfig("LeaderboardFontConfig.json", "");
        view->initWithModel(model);
        return view;
    }
    // Searches direct children only and stops at the first match by name. Null means either that
    // no child has the name or that it has another type.
    template <class T>
    T* Child(const std::string& name) {
        for (zobrin::ZBRDrawable* child : view->getChildren())
            if (child->getName() == name) return dynamic_cast<T*>(child);
        return nullptr;
    }
    std::string Text(const std::string& name) {
        auto* label = Child<zobrin::KSBMFontLabel>(name);
        return label ? label->GetText() : "<none>";
    }
    static KSLeaderboardManager* Boards() { return kestova::KSGame::GetLeaderboardManager(); }
    static std::string Documents(const std::string& name) {
        return (fs::path(zbrtest::TempAppFolders::DocumentsPath()) / name).string();
    }

    // Period sends this as endTime, and the same digits name the picture folder in the expected
    // paths.
    const int64_t end = 1798700400;
    std::vector<kestova::KSLeaderboardDataVO*> rows;
    KSLeaderboardWidgetView* view = nullptr;
};

TEST_F(KSLeaderboardWidgetViewThreads, PodiumShowsNamesRewardsAndOnlySafePictures) {
    Period(end, "9");
    Open();
    // The name is cut after ten characters, "annabelle-", then capitalised and given three dots.
    EXPECT_EQ(Text("Player1"), "Annabelle-...");
    // An empty first_name still gives a text: the row with user_id "blob_b" shows "B".
    EXPECT_EQ(Text("Player2"), "B");
    EXPECT_EQ(Text("Player3"), "Cy");
    EXPECT_EQ(Text("RewardAmount1"), "0");
    auto* first = Child<zobrin::KSProfilePicLoader>("ProfilePic1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetLocalPath(), Documents("LeaderboardPics/" + std::to_string(end) + "/LB_100-hd.jpeg"));
    // An unusable fb_id must leave the loader without a URL, so nothing is requested for it.
    // ProfilePic7 has no row behind it, since kBoard holds four.
    for (const char* hostile : {"ProfilePic2", "ProfilePic3", "ProfilePic7"}) {
        auto* loader = Child<zobrin::KSProfilePicLoader>(hostile);
        ASSERT_NE(loader, nullptr) << hostile;
        EXPECT_EQ(loader->GetURL(), "") << hostile;
    }
    // Pending work is delivered before the scan, so a file written late would be found too.
    Deliver();
    for (const auto& entry : fs::recursive_directory_iterator(zbrtest::TempAppFolders::DocumentsPath()))
        EXPECT_EQ(entry.path().string().find(".."), std::string::npos) << entry.path();
}

TEST_F(KSLeaderboardWidgetViewThreads, APodiumPictureDownloadsIntoThePeriodFolderAndShows) {
    // Download state is shared between tests, so it is purged here and again at the end.
    zobrin::KSDownloadManager::Purge();
    // The stored pictures are HD files.
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    const bool hd = utils->getIsHDDisplay();
    utils->setIsHDDisplay(true);
    ServePicture("100");
    Period(end, "9");
    // Must exist before Open, which starts the download, or the completion could pass unseen.
    zbrtest::NotificationCatcher completed(zobrin::KSDownloadManagerEvent::KSDownloadCompleted());
    Open();
    auto* first = Child<zobrin::KSProfilePicLoader>("ProfilePic1");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsImageSet());
    const std::string file = "LeaderboardPics/" + std::to_string(end) + "/LB_100-hd.jpeg";
    ASSERT_TRUE(completed.WaitFor(1));
    EXPECT_EQ(completed.TextAt(0), Documents(file));
    EXPECT_TRUE(fs::is_regular_file(Documents(file)));
    // No copy may stay under Download/ once the picture is in the period's folder.
    EXPECT_FALSE(fs::exists(Documents("Download/" + file)));
    EXPECT_TRUE(first->IsImageSet()) << "the loader shows the picture once it is in place";
    bool asked = false;
    for (const Json::Value& request : server.Requests())
        asked = asked || request["path"].asString() == "/files/100/picture";
    EXPECT_TRUE(asked);
    // The view and its loaders go before the purge, and the HD flag, kept in a shared object, is
    // put back last.
    DestroyView();
    zobrin::KSDownloadManager::Purge();
    utils->setIsHDDisplay(hd);
}

TEST_F(KSLeaderboardWidgetViewThreads, TilesCarryPositionsAndThePlayersRankIsPinned) {
    Period(end, "9");
    Open();
    EXPECT_EQ(rows[0]->rank, 1);
    EXPECT_EQ(rows[2]->rank, 3);
    // The player is fourth in the list, but the reply gave rank "9".
    EXPECT_EQ(rows[3]->rank, 9) << "the player's row carries the player's rank, not its position";
    EXPECT_TRUE(view->IsShadowHandedOver()) << "the scroll shadow goes into the player's tile";
    EXPECT_TRUE(view->GetScroller()->GetVisibility());
    EXPECT_FALSE(Boards()->getShowRankUpAnimation());
}

TEST_F(KSLeaderboardWidgetViewThreads, ATopThreeRankAnimatesItsTwoBadges) {
    // 2 lies inside the podium, while 0 and 4 sit just outside its two ends. Pairs are numbered
    // from 1, so an animated value of 0 matches none and all six badges must stand still.
    const struct {
        const char* rank;
        int animated;  // the badge pair that animates, 0 for none
    } cases[] = {{"2", 2}, {"0", 0}, {"4", 0}};
    for (const auto& c : cases) {
        Period(end, c.rank);
        Open();
        for (int pair = 1; pair <= 3; ++pair)
            for (const char* side : {"Left", "Right"}) {
                auto* badge = Child<zobrin::ZBRBasicObject>("RankAnim" + std::to_string(pair) + side);
                ASSERT_NE(badge, nullptr);
                EXPECT_EQ(badge->IsAnimated(), pair == c.animated) << c.rank << " " << pair << side;
            }
    }
}

TEST_F(KSLeaderboardWidgetViewThreads, ThePreviousStandingFollowsARankUpOnly) {
    Period(end, "3");
    KSLeaderboardManager* boards = Boards();
    // A stale standing of rank 7 and score 5. With the flag set it must become rank 3 from the
    // reply and score 20 from the player's row.
    boards->GetPrevLeaderboardData()->rank = 7;
    boards->GetPrevLeaderboardData()->score = 5;
    boards->setRankUpTriggered(true);
    Open();
    EXPECT_EQ(boards->GetPrevLeaderboardData()->rank, 3);
    EXPECT_EQ(boards->GetPrevLeaderboardData()->score, 20);
    EXPECT_FALSE(boards->getRankUpTriggered());

    // The first Open cleared the flag and stored rank 3, so this second one must leave the score
    // at 5 although the row still says 20.
    boards->GetPrevLeaderboardData()->score = 5;
    Open();
    EXPECT_EQ(boards->GetPrevLeaderboardData()->score, 5) << "same rank, no rank-up: unchanged";
}

TEST_F(KSLeaderboardWidgetViewThreads, ANewPeriodReplacesThePictureFolder) {
    // The stored name decides what is deleted. "../Assets" under LeaderboardPics would resolve to
    // Documents/Assets, so it must delete nothing, yet the stored name is still replaced by the
    // new period.
    const struct {
        const char* label;
        const char* stored;
        bool oldFolderGoes;
    } cases[] = {{"previous period", "1798000000", true}, {"not a period number", "../Assets", false}};
    for (const auto& c : cases) {
        const std::string old = std::string("LeaderboardPics/") + c.stored;
        // Written afresh in each pass, since the first case deletes this folder.
        zbrtest::TempAppFolders::WriteDocument("LeaderboardPics/1798000000/LB_1-hd.jpeg", "x");
        zbrtest::TempAppFolders::WriteDocument("Assets/keep.txt", "x");
        zobrin::ZBRUserDefaults::standardUserDefaults()->setString(c.stored,
                                                                   KSLeaderboardWidgetView::kPicFolderKey);
        Period(end, "5");
        Open();
        EXPECT_EQ(fs::exists(Documents("LeaderboardPics/1798000000")), !c.oldFolderGoes) << c.label;
        EXPECT_TRUE(fs::exists(Documents("Assets/keep.txt"))) << c.label;
        EXPECT_EQ(zobrin::ZBRUserDefaults::standardUserDefaults()->getString(
                      KSLeaderboardWidgetView::kPicFolderKey),
                  std::to_string(end))
            << c.label;
        EXPECT_EQ(Boards()->getPicFolderName(), std::to_string(end)) << c.label;
        EXPECT_TRUE(fs::is_directory(Documents("LeaderboardPics/" + std::to_string(end)))) << c.label;
        // Removed so that the next case has to create the period's folder itself.
        fs::remove_all(Documents("LeaderboardPics/" + std::to_string(end)));
    }
}

TEST_F(KSLeaderboardWidgetViewThreads, TheCountdownRefreshesBelowADay) {
    const int64_t now = Users()->GetCurrentServerTime();
    Period(now + 30, "5");
    // A refresh need not happen on every call, so both the manager and the view are updated sixty
    // times.
    for (int i = 0; i < 60; ++i) Boards()->UpdateStatus();
    Open();
    for (int i = 0; i < 60; ++i) view->OnViewUpdate();
    // Only the hours and minutes are compared, since the seconds depend on how long the test has
    // run.
    EXPECT_NE(Text("TournamentEnds").find("00:00:"), std::string::npos) << Text("TournamentEnds");
    // Ten seconds past the end (now + 40 against now + 30): the text must stop at zero and not go
    // negative.
    Users()->SetServerTime(now + 40);
    for (int i = 0; i < 60; ++i) Boards()->UpdateStatus();
    for (int i = 0; i < 60; ++i) view->OnViewUpdate();
    EXPECT_EQ(Text("TournamentEnds"), "00:00:00");
}

}  // namespace
