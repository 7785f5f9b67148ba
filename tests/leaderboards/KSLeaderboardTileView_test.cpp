// One leaderboard row tile built from its layout: rank, trophy and tag by
// rank, the reward marks, the player's own row, names and win amounts, the
// counting pass, the pinned-edge object, and which row ids may name a
// picture (hostile ones request and write nothing).
#include "leaderboards/KSLeaderboardTileView.h"

#include "engine/AutoreleasePool.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "leaderboards/KSLeaderboardDummyTile.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/KSLeaderboardTileModel.h"
#include "net/assets/KSProfilePicLoader.h"
#include "support/LeaderboardTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using kestova::KSLeaderboardTileView;

// Builds single row tiles from JSON and inspects their children, texts, frames and picture paths.
// Build turns the JSON into records, sets the rank, wraps the first record in a model and
// initialises the tile, which the helpers then search by child name. The fixture holds one tile
// and its rows at a time, so every Build replaces the previous pair. The text rules are tested
// without the fixture through the view's static functions.
class KSLeaderboardTileViewThreads : public zbrtest::LeaderboardTest {
protected:
    void SetUp() override {
        LeaderboardTest::SetUp();
        // The folder name becomes part of each picture's local path, so it has to be set before a
        // tile is built; the picture test expects it in the path.
        kestova::KSGame::GetLeaderboardManager()->setPicFolderName("1798700000");
        // The widget makes the period's folder before any tile is built.
        std::filesystem::create_directories(std::filesystem::path(zbrtest::TempAppFolders::DocumentsPath()) /
                                            "LeaderboardPics/1798700000");
    }
    void TearDown() override {
        // The tile goes before the rows because its model was made from one of them. Build keeps
        // the same order.
        DestroyTile();
        ReleaseRows(rows);
        LeaderboardTest::TearDown();
    }
    void DestroyTile() {
        if (tile) tile->Destroy();
        // Both Build and TearDown call this, so clearing the pointer keeps the same tile from
        // being destroyed twice.
        tile = nullptr;
    }
    // A tile for the first row of `json`, with the given rank.
    KSLeaderboardTileView* Build(const std::string& json, int rank, bool own = false) {
        DestroyTile();
        ReleaseRows(rows);
        rows = Rows(json);
        // The rank is not in the JSON, so it is set on the record before the model and tile are
        // made from it.
        rows[0]->rank = rank;
        tile = new KSLeaderboardTileView("LeaderboardTileWidgetView00001", "A");
        tile->LoadFontConfig("LeaderboardFontConfig.json", "");
        auto* model = new kestova::KSLeaderboardTileModel(rows[0]);
        // The own flag picks only the layout here. Tests that pass it also give the row the
        // user_id Lorvane_1000001.
        model->AddLayout(own ? "LeaderboardUserItem_layout_widget" : "LeaderboardItem_layout_widget", 1);
        tile->initWithModel(model);
        return tile;
    }
    // The search stops at the first child with the name, so a child of another type gives null,
    // just as a missing one does.
    template <class T>
    T* Child(const std::string& name) {
        for (zobrin::ZBRDrawable* child : tile->getChildren())
            if (child->getName() == name) return dynamic_cast<T*>(child);
        return nullptr;
    }
    std::string Text(const std::string& name) {
        auto* label = Child<zobrin::KSBMFontLabel>(name);
        return label ? label->GetText() : "<none>";
    }
    // A missing object counts as not shown, so a false result does not prove that the object
    // exists.
    static bool Shown(zobrin::ZBRBasicObject* object) { return object && object->IsVisible(); }

    std::vector<kestova::KSLeaderboardDataVO*> rows;
    KSLeaderboardTileView* tile = nullptr;
};

TEST_F(KSLeaderboardTileViewThreads, RankDecidesTheRankTextTrophyAndTag) {
    // Ranks 1 to 3 use frame rank - 1 for both trophy and tag, so rank 2 gives frame 1. Rank 0
    // means no rank and shows "--", yet it shares tag frame 3 with rank 4.
    const struct {
        int rank;
        const char* text;
        bool trophy;
        int tagFrame;
    } cases[] = {
        {0, "--", false, 3}, {1, "1", true, 0}, {2, "2", true, 1}, {3, "3", true, 2}, {4, "4", false, 3}};
    for (const auto& c : cases) {
        // The reward is above zero on purpose: an unpaid row hides its tag, which would mix a
        // second rule into this test.
        Build(R"([{"user_id":"blob_9","first_name":"zed","coins":"10","reward":"500"}])", c.rank);
        EXPECT_EQ(Text("Rank"), c.text) << c.rank;
        EXPECT_EQ(Shown(tile->GetTrophy()), c.trophy) << c.rank;
        ASSERT_NE(tile->GetTag(), nullptr);
        EXPECT_EQ(tile->GetTag()->GetFrame(), c.tagFrame) << c.rank;
        if (c.trophy) {
            EXPECT_EQ(tile->GetTrophy()->GetFrame(), c.rank - 1);
        }
    }
}

TEST_F(KSLeaderboardTileViewThreads, AZeroRewardHidesTheRewardAndTagAndMarksTheOwnRow) {
    // The four rows cross own with paid. Background and glow follow own alone, the reward, tag and
    // RankUp mark follow paid alone, and RankUpAnim needs both an own row and no reward.
    const struct {
        const char* label;
        const char* row;
        bool own;
        bool reward;
        bool rankUpAnim;
        int background;
    } cases[] = {
        {"other, paid", R"([{"user_id":"blob_9","coins":"10","reward":"500"}])", false, true, false, 0},
        {"other, unpaid", R"([{"user_id":"blob_9","coins":"10","reward":"0"}])", false, false, false, 0},
        {"own, unpaid", R"([{"user_id":"Lorvane_1000001","coins":"10","reward":"0"}])", true, false, true, 1},
        {"own, paid", R"([{"user_id":"Lorvane_1000001","coins":"10","reward":"20"}])", true, true, false, 1},
    };
    for (const auto& c : cases) {
        Build(c.row, 5, c.own);
        auto* reward = Child<zobrin::KSBMFontLabel>("RewardText");
        ASSERT_NE(reward, nullptr) << c.label;
        EXPECT_EQ(reward->IsVisible(), c.reward) << c.label;
        if (c.reward) {
            EXPECT_NE(reward->GetText(), "");
        }
        EXPECT_EQ(Shown(tile->GetTag()), c.reward) << c.label;
        EXPECT_EQ(Shown(Child<zobrin::ZBRBasicObject>("RankUp")), !c.reward) << c.label;
        auto* anim = Child<zobrin::ZBRBasicObject>("RankUpAnim");
        ASSERT_NE(anim, nullptr);
        // The animation counts as on only when it is visible and running; for the other rows it is
        // enough that one of the two is off.
        EXPECT_EQ(anim->IsVisible() && anim->IsAnimated(), c.rankUpAnim) << c.label;
        EXPECT_EQ(Child<zobrin::ZBRBasicObject>("LeaderboardItemBg")->GetFrame(), c.background) << c.label;
        EXPECT_EQ(Child<zobrin::ZBRBasicObject>("ItemGlow")->IsAnimated(), c.own) << c.label;
        // These rows have no first name, so another player's name falls back to the user id after
        // its prefix: "blob_9" shows as "9".
        EXPECT_EQ(Text("PlayerName"), c.own ? "You" : "9") << c.label;
    }
}

TEST(KSLeaderboardTileViewText, WinAmountsShowInFullUpToElevenDigits) {
    // Longer amounts are cut, not rounded. 123,456,789,012 has twelve digits, so it is divided by
    // a million and shows 123,456M although the dropped 789,012 would round it up. At sixteen
    // digits the divisor is a billion, giving 1,234,567B.
    const struct {
        long long amount;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {123456789, "123,456,789"},
        {12345678901LL, "12,345,678,901"},
        {123456789012LL, "123,456M"},
        {12345678901234LL, "12,345,678M"},
        {1234567890123456LL, "1,234,567B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KSLeaderboardTileView::FormatCurrency(c.amount), c.text) << c.amount;
}

TEST(KSLeaderboardTileViewText, DisplayNames) {
    // Names are cut to ten characters plus dots, counted in characters and not bytes: the accented
    // name keeps ten characters that take thirteen bytes, and its first letter stays lower case. A
    // prefix is dropped from a user id but not from a first name, so "blob_eve" only gains a
    // capital. "%s%n" must come through unchanged, so a name may never be used as a format string.
    const struct {
        const char* firstName;
        const char* userId;
        bool own;
        const char* shown;
    } cases[] = {
        {"ann", "blob_1", false, "Ann"},
        {"ann", "blob_1", true, "You"},
        {"maximilianus", "blob_1", false, "Maximilian..."},
        {"", "blob_77", false, "77"},
        {"blob_eve", "x", false, "Blob_eve"},
        {"%s%n", "x", false, "%s%n"},
        {"\xC3\xA9milie-\xC3\xA9l\xC3\xA9onore", "x", false, "\xC3\xA9milie-\xC3\xA9l\xC3\xA9..."},
    };
    for (const auto& c : cases) {
        auto* row = new kestova::KSLeaderboardDataVO();  // autoreleased
        row->firstName = c.firstName;
        row->userId = c.userId;
        EXPECT_EQ(KSLeaderboardTileView::DisplayName(*row, c.own), c.shown) << c.firstName;
    }
    // The rows were left to the autorelease pool, so draining it after the loop frees them.
    engine::AutoreleasePool::shared().drain();
}

TEST_F(KSLeaderboardTileViewThreads, ARankCountsIntoItsCommaFormOnTheFirstPass) {
    Build(R"([{"user_id":"blob_9","coins":"10","reward":"2500"}])", 1234);
    // Before the first update the rank is plain digits; the comma form arrives only with the
    // counting pass.
    EXPECT_EQ(Text("Rank"), "1234");
    // The two counting labels are the rank and the reward, and a single OnViewUpdate must bring
    // both to their final text.
    ASSERT_EQ(tile->GetCountingLabels().size(), 2u);
    tile->OnViewUpdate();
    EXPECT_EQ(Text("Rank"), "1,234");
    EXPECT_EQ(Text("RewardText"), "2,500");
}

TEST_F(KSLeaderboardTileViewThreads, ThePinnedEdgeObjectShowsOnlyAtTheEdge) {
    Build(R"([{"user_id":"Lorvane_1000001","coins":"10"}])", 3, true);
    auto* shadow = new zobrin::ZBRBasicObject();
    tile->addDisplayChild(shadow);
    // The shadow is made a child of the tile first and then named as the edge object, whose
    // visibility the tile switches while drawing.
    tile->SetPinnedEdgeObject(shadow);
    tile->SetInPlace(false);
    tile->Draw();
    tile->OverDraw();
    EXPECT_TRUE(shadow->IsVisible());
    tile->SetInPlace(true);
    // The two draw calls run here in the opposite order to the first half, and the shadow must
    // still end up hidden once the tile is back in place.
    tile->OverDraw();
    tile->Draw();
    EXPECT_FALSE(shadow->IsVisible());
}

TEST_F(KSLeaderboardTileViewThreads, OnlyDigitIdsNameAPictureInThePeriodFolder) {
    ServePictures();
    // A prefix before the digits is dropped, so "Lorvane_100" names the same picture as "100". The
    // own row ignores its fb_id and uses the session's player: 555 in the row still gives LB_100,
    // and without a session there is no picture at all.
    const struct {
        const char* label;
        const char* row;
        bool own;
        bool session;
        const char* file;  // "" when nothing may be asked for
    } cases[] = {
        {"digits", R"([{"user_id":"blob_2","fb_id":"100"}])", false, false, "LB_100-hd.jpeg"},
        {"prefixed digits", R"([{"user_id":"blob_2","fb_id":"Lorvane_100"}])", false, false,
         "LB_100-hd.jpeg"},
        {"no id", R"([{"user_id":"blob_2"}])", false, false, ""},
        {"climbing out", R"([{"user_id":"blob_2","fb_id":"../x"}])", false, false, ""},
        {"a folder", R"([{"user_id":"blob_2","fb_id":"1/2"}])", false, false, ""},
        {"encoded dots", R"([{"user_id":"blob_2","fb_id":"%2e%2e"}])", false, false, ""},
        {"own row, no session", R"([{"user_id":"Lorvane_1000001","fb_id":"100"}])", true, false, ""},
        {"own row, logged in", R"([{"user_id":"Lorvane_1000001","fb_id":"555"}])", true, true,
         "LB_100-hd.jpeg"},
    };
    for (const auto& c : cases) {
        // The player is set before Build because an own tile picks its picture id from the session
        // while it is being built.
        Player(c.own && c.session ? "100" : "", c.session);
        Build(c.row, 4, c.own);
        auto* loader = Child<zobrin::KSProfilePicLoader>("ProfilePic");
        ASSERT_NE(loader, nullptr) << c.label;
        if (std::string(c.file).empty()) {
            // For a refused id both the URL and the local path must be empty, so there is nothing
            // to fetch and nowhere to write.
            EXPECT_EQ(loader->GetURL(), "") << c.label;
            EXPECT_EQ(loader->GetLocalPath(), "") << c.label;
        } else {
            EXPECT_NE(loader->GetURL().find("/100/picture"), std::string::npos) << c.label;
            EXPECT_NE(loader->GetLocalPath().find(std::string("LeaderboardPics/1798700000/") + c.file),
                      std::string::npos)
                << c.label;
        }
        Deliver();
    }
    // A download may be tried again, so the requests are counted by the id they name.
    for (const Json::Value& request : server.Requests()) {
        const std::string path = request["path"].asString();
        // Other requests may reach the server too, so only picture paths are checked. Every
        // accepted case resolves to 100, which makes any other id in such a path a failure.
        if (path.find("/picture") == std::string::npos) continue;
        EXPECT_NE(path.find("/100/picture"), std::string::npos)
            << "only the digit ids reach the server: " << path;
    }
    // The walk covers the whole documents folder, not just the period's, to catch files written
    // elsewhere. The iterator skips the "." and ".." entries itself, so a match would be a real
    // file or folder name.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(zbrtest::TempAppFolders::DocumentsPath()))
        EXPECT_EQ(entry.path().filename().string().find(".."), std::string::npos) << entry.path();
}

TEST_F(KSLeaderboardTileViewThreads, TheDummyTileShowsOnlyTheEmptyBackground) {
    auto* dummy = new kestova::KSLeaderboardDummyTileView("Dummy", "A");
    auto* model = new kestova::KSLeaderboardDummyTileModel();
    // The dummy gets the same layout as an ordinary row, so the single child shows that the other
    // widgets were left out.
    model->AddLayout("LeaderboardItem_layout_widget", 1);
    dummy->initWithModel(model);
    ASSERT_EQ(dummy->getChildren().size(), 1u);
    auto* background = dynamic_cast<zobrin::ZBRBasicObject*>(dummy->getChildren()[0]);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getName(), "LeaderboardItemBg");
    // Frame 2 is the empty look; ordinary tiles use frame 0 for other players and 1 for the own
    // row.
    EXPECT_EQ(background->GetFrame(), 2);
    // The tile reports no width even though it has a background child.
    EXPECT_EQ(dummy->GetWidth(), 0);
    dummy->Destroy();
}

}  // namespace
