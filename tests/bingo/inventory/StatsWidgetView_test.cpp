// The profile tab built from its layout: the texts, alignment and scale of
// each statistics label from the player record and the level, the absent
// bingo statistics shown as 0, the guest rule for the name and the picture,
// the level meter, and the snapshot kept when the record changes later.
#include "bingo/inventory/StatsWidgetView.h"

#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSMeterObject.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "game/data/KSLevelManager.h"
#include "net/assets/KSProfilePicLoader.h"
#include "support/FixedLevel.h"
#include "support/InventoryTestKit.h"
#include "support/TempAppFolders.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using whitelabel::StatsWidgetView;

// Keeps at most one open tab and a level source of its own, so each test sets the player record,
// opens the tab and reads the labels of that one build. Values are read when the tab is built,
// hence Record and Player have to run before Open.
class StatsWidgetViewTest : public zbrtest::InventoryTest {
protected:
    // The level 12345 is long enough to show the thousands separator, as "12,345" in the level
    // label.
    void SetUp() override {
        InventoryTest::SetUp();
        player.level = 12345;
        kestova::KSLevelManager::GetInstance()->Initialize(&player);
        // The players' pictures are on disk already, so nothing is downloaded.
        for (const char* id : {"1234", "KS_abc"})
            zbrtest::TempAppFolders::WriteDocument(std::string("Assets/") + id + "-hd.jpeg",
                                                   zbrtest::MakeJPEG(50, 50));
    }
    // The tab goes first, while the level manager still has its player. The manager is a singleton
    // and player is a member of this fixture, so the pointer has to be taken back before the
    // fixture dies.
    void TearDown() override {
        if (view) view->Destroy();
        kestova::KSLevelManager::GetInstance()->Initialize(nullptr);
        InventoryTest::TearDown();
    }
    // The tab as the product's tab factory builds it.
    StatsWidgetView* Open() {
        // Tests that open the tab once per case rely on this: the earlier view is destroyed before
        // its pointer is overwritten. A tab of another type leaves view null, which the callers
        // assert against.
        if (view) view->Destroy();
        view = dynamic_cast<StatsWidgetView*>(product->CreateTabView("btnProfile"));
        return view;
    }
    std::string Text(const std::string& name) const { return LabelText(view, name); }

    zbrtest::FixedLevel player;
    StatsWidgetView* view = nullptr;
};

TEST_F(StatsWidgetViewTest, EachLabelShowsItsValueInItsOwnForm) {
    // The power-up label has no field of its own in the record: it shows the sum over the items,
    // here 1200 + 34 = 1,234.
    Record(
        R"({"coins":"1500000","energy":"12345","firstName":"Ada","weekly_highest_rank":"1234567890",)"
        R"("powerUps":{"powerItem1":"1200","powerItem2":"34"},)"
        R"("bingoStats":{"total_bingos_won":"4321","total_rounds_played":"98765","highest_score":"1500000"}})");
    Player("1234", true);
    ASSERT_NE(Open(), nullptr);
    struct Case {
        const char* name;
        const char* text;
        int alignment;  // 0 left, 1 centred
        float scale;
    };
    // The same number takes different forms: 1500000 is "1.5M" as coins but "1,500,000" as the
    // high score, and the two bingo counts carry no separator at all. The rank 1234567890 becomes
    // "1.234B", cut and not rounded, since rounding would give 1.235.
    const Case cases[] = {
        {"CoinLabel", "1.5M", 1, 0.4f},           {"LevelTxt", "12,345", 1, 0.4f},
        {"EnergyLabel", "12,345", 1, 0.4f},       {"PowerupLabel", "1,234", 1, 0.4f},
        {"TotalCardsCount", "4321", 0, 0.5f},     {"TotalRoundsPlayed", "98765", 0, 0.5f},
        {"HighScore", "1,500,000", 0, 0.5f},      {"HighestTournamentRank", "1.234B", 0, 0.5f},
        {"Achievements", "Coming Soon", 0, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* label = ChildOf<zobrin::ZBRBMFontLabel>(view, c.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText(), c.text);
        EXPECT_EQ(label->GetAlignment(), c.alignment);
        EXPECT_FLOAT_EQ(label->GetScale(), c.scale);
    }
    // The name is checked outside the table because it is a KSBMFontLabel, while the table looks
    // for ZBRBMFontLabel children.
    auto* name = ChildOf<zobrin::KSBMFontLabel>(view, "PlayerName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(Text("PlayerName"), "Ada");
    EXPECT_FLOAT_EQ(name->GetScale(), 0.5f);
    // A label the tab does not know is not built.
    EXPECT_FALSE(HasChild(view, "Nickname"));
    EXPECT_FALSE(HasChild(view, "Badge"));
}

TEST_F(StatsWidgetViewTest, AbsentBingoStatisticsShowZeroAndTheAchievementsAreComingSoon) {
    // Covers both ways the statistics can be absent: an empty bingoStats object, and a record with
    // no bingoStats member.
    for (const char* blob : {R"({"bingoStats":{}})", R"({})"}) {
        SCOPED_TRACE(blob);
        Record(blob);
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(Text("TotalCardsCount"), "0");
        EXPECT_EQ(Text("TotalRoundsPlayed"), "0");
        EXPECT_EQ(Text("HighScore"), "0");
        EXPECT_EQ(Text("HighestTournamentRank"), "0");
        EXPECT_EQ(Text("Achievements"), "Coming Soon");
    }
}

TEST_F(StatsWidgetViewTest, AGuestSeesGuestAndAPlaceholderOthersTheirNameAndSquarePicture) {
    struct Case {
        const char* what;
        const char* userId;
        bool session;
        bool guest;
    };
    // Only the KS_ account without a session counts as a guest. Either a session or an id without
    // that prefix is enough to show the real name and picture.
    const Case cases[] = {
        {"guest account", "KS_abc", false, true},
        {"guest account with a Facebook session", "KS_abc", true, false},
        {"account without a session", "1234", false, false},
        {"Facebook player", "1234", true, false},
    };
    Record(R"({"firstName":"Ada"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player(c.userId, c.session);
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(Text("PlayerName"), c.guest ? "Guest" : "Ada");
        zobrin::ZBRDrawable* layoutObject = view->GetLayoutObjectByName<zobrin::ZBRDrawable>("ProfileImage");
        ASSERT_NE(layoutObject, nullptr);
        // The picture has to be one object under both lookups, by layout name and as a child of
        // the view; otherwise code using the layout name would reach a drawable that is not on
        // screen.
        EXPECT_EQ(ChildOf<zobrin::ZBRDrawable>(view, "ProfileImage"), layoutObject);
        auto* loader = dynamic_cast<zobrin::KSProfilePicLoader*>(layoutObject);
        // The type of the drawable tells the two apart: a guest's placeholder is no
        // KSProfilePicLoader, so the URL and path checks below apply to the other three cases
        // only.
        EXPECT_EQ(loader == nullptr, c.guest);
        if (!loader) continue;
        EXPECT_NE(loader->GetURL().find(c.userId), std::string::npos) << loader->GetURL();
        EXPECT_NE(loader->GetURL().find("square"), std::string::npos) << loader->GetURL();
        EXPECT_NE(loader->GetURL().find("50"), std::string::npos) << loader->GetURL();
        // This is the path SetUp wrote the JPEG to; a different file name would miss it and start
        // a download.
        EXPECT_NE(loader->GetLocalPath().find(std::string("Assets/") + c.userId + "-hd.jpeg"),
                  std::string::npos)
            << loader->GetLocalPath();
    }
}

TEST_F(StatsWidgetViewTest, TheLevelMeterAndTheSnapshotTakenWhenBuilt) {
    Record(R"({"coins":"100"})");
    ASSERT_NE(Open(), nullptr);
    auto* meter = ChildOf<zobrin::KSMeterObject>(view, "LevelBar");
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->getMeterType(), zobrin::kMeterSlideLeftToRight);
    EXPECT_FLOAT_EQ(meter->getMeterLength(), kestova::KSLevelManager::GetInstance()->GetLevelBarProgress());
    // A later record does not change what the tab shows.
    Record(R"({"coins":"999"})");
    // Gives the view some frames in which it could pick up the new record; the label still has to
    // show the 100 it was built with.
    Frames(3);
    EXPECT_EQ(Text("CoinLabel"), "100");
}

}  // namespace
