// The pay table: the n-th "Prize" label shows the n-th positive amount of the
// bucket's column with thousands commas; labels past the list, of an absent
// bucket, or not named "Prize" stay empty. The reward collection popup is
// built alone: buttons and animations only.
#include "leaderboards/KSLeaderboardPayTableView.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "leaderboards/KSLeaderboardPayTableModel.h"
#include "leaderboards/LeaderboardRewardCollectPopup.h"
#include "support/LeaderboardTestKit.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSLeaderboardPayTableView;

// Checks what the pay table and the reward collection popup build from packaged layouts. The prize
// texts depend on two shared stores, the reward sheet in the game data and the player's bucket
// under "weekly" in the user data, so both are filled before a view is initialised. The first test
// builds a fresh view for each bucket and reads its labels by child name; the second loads the
// popup and lists its children.
class KSLeaderboardPayTableThreads : public zbrtest::LeaderboardTest {
protected:
    void SetUp() override {
        LeaderboardTest::SetUp();
        zbrtest::Assets extra = zbrtest::WidgetLayout(
            "LeaderboardPaytable",
            {{"Prize1", "Label"}, {"Prize2", "Label"}, {"Prize3", "Label"}, {"Title", "Label"}});
        for (const auto& layout :
             zbrtest::ScreenLayout("LeaderboardRewardScreen", {{"Collect", "Button", 100, 100},
                                                               {"Sparkle", "Animation", 50, 50},
                                                               {"Caption", "Label", 20, 20}}))
            extra.push_back(layout);
        PackageLeaderboardAssets(extra);
        // The zero in the third row is the point of this sheet: bucket 2 holds 5000, 2500, 0 and
        // 1000, so the third label must skip the zero and show 1,000.
        Manager()->setGameData(dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
            R"({"weeklyLeaderboardRewards":[{"levelBucket2":"5000","levelBucket4":"7"},{"levelBucket2":"2500"},)"
            R"({"levelBucket2":"0"},{"levelBucket2":"1000"}]})")));
    }
    std::string Text(KSLeaderboardPayTableView* view, const std::string& name) {
        for (zobrin::ZBRDrawable* child : view->getChildren())
            if (child->getName() == name)
                if (auto* label = dynamic_cast<zobrin::KSBMFontLabel*>(child)) return label->GetText();
        return "<none>";
    }
};

TEST_F(KSLeaderboardPayTableThreads, PrizeLabelsTakeThePositiveAmountsInOrder) {
    // Bucket 4 appears in the first row only, so it fills Prize1 with 7 and leaves the other two
    // labels empty.
    const struct {
        const char* bucket;
        std::vector<std::string> prizes;
    } cases[] = {{"2", {"5,000", "2,500", "1,000"}}, {"4", {"7", "", ""}}, {nullptr, {"", "", ""}}};
    for (const auto& c : cases) {
        engine::Dictionary* buckets = kestova::KSGame::GetUserData()->GetLeaderboardLevelBucket();
        // The user data keeps its dictionary between cases, so it is cleared first; with a null
        // bucket it then stays empty, which is the absent-bucket case.
        buckets->removeAllObjects();
        if (c.bucket) buckets->setObject(zobrin::ZBRString::createWithString(c.bucket), "weekly");
        auto* view = new KSLeaderboardPayTableView("Paytable");
        auto* model = new kestova::KSLeaderboardPayTableModel();
        model->AddLayout("LeaderboardPaytable_layout_widget", 1);
        // The font config is loaded before initWithModel, since the labels exist by the time that
        // call returns.
        view->LoadFontConfig("LeaderboardFontConfig.json", "");
        view->initWithModel(model);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Text(view, "Prize" + std::to_string(i + 1)), c.prizes[i])
                << (c.bucket ? c.bucket : "none");
        EXPECT_EQ(Text(view, "Title"), "");
        view->Destroy();
    }
}

TEST_F(KSLeaderboardPayTableThreads, TheRewardCollectionPopupBuildsButtonsAndAnimationsOnly) {
    auto* popup = new kestova::LeaderboardRewardCollectPopup();
    popup->LoadContent();
    std::vector<std::string> names;
    for (zobrin::ZBRDrawable* child : popup->getChildren()) names.push_back(child->getName());
    // The layout also holds the "Caption" label, which must not become a child. Comparing whole
    // vectors fixes the order of the other two as well.
    EXPECT_EQ(names, (std::vector<std::string>{"Collect", "Sparkle"}));
    // The handler gets a null argument, so it must work without reading its sender.
    popup->CollectButtonClicked(nullptr);
    popup->UnloadContent();
    popup->release();
}

}  // namespace
