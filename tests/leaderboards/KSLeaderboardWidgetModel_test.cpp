// Rewards by list position from the reward sheet for the player's bucket:
// the first four sheet rows, then the fifth up to its "id"; the walk ends
// with the sheet and rows it does not reach keep the reply's reward.
#include "leaderboards/KSLeaderboardWidgetModel.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::KSLeaderboardDataVO;
using kestova::KSLeaderboardWidgetModel;

// Checks how the widget model replaces row rewards with amounts from the reward sheet. Every board
// row starts with a reward of 7, so a 7 in an expected list marks a row the sheet did not reach.
// The sheet lives in the shared game data and the bucket under "weekly" in the user data; both are
// set before the model is constructed, and the rewards are read back through its GetData.
std::vector<KSLeaderboardDataVO*> Board(int count) {
    std::string json = "[";
    for (int i = 0; i < count; ++i)
        json += std::string(i ? "," : "") + R"({"user_id":"blob_)" + std::to_string(i) + R"(","reward":"7"})";
    json += "]";
    auto* rows = dynamic_cast<engine::Array*>(zobrin::ZBRJSONParser::ParseData(json));
    return kestova::KSBasicVO::GetVOVector<KSLeaderboardDataVO>(rows);
}

std::vector<long long> Rewards(const std::vector<KSLeaderboardDataVO*>& rows) {
    std::vector<long long> rewards;
    for (KSLeaderboardDataVO* row : rows) rewards.push_back(row->reward);
    return rewards;
}

class KSLeaderboardWidgetModelTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
    }
    void TearDown() override {
        // The game data manager is a shared instance, so the sheet is cleared to keep it from
        // reaching later tests.
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        HubTest::TearDown();
    }
    static void Sheet(const std::string& rows) {
        kestova::KSGameDataManager::GetInstance()->setGameData(dynamic_cast<engine::Dictionary*>(
            zobrin::ZBRJSONParser::ParseData(R"({"weeklyLeaderboardRewards":)" + rows + "}")));
    }
    // A null bucket leaves the dictionary without a "weekly" entry, which the model treats as
    // bucket 1.
    static void Bucket(const char* bucket) {
        engine::Dictionary* buckets = kestova::KSGame::GetUserData()->GetLeaderboardLevelBucket();
        buckets->removeAllObjects();
        if (bucket) buckets->setObject(zobrin::ZBRString::createWithString(bucket), "weekly");
    }
};

// The fifth row's id of 10 is the last position it pays, so it covers positions 5 to 10. The third
// column is 9 throughout, so a 9 in a result shows that this column was chosen.
const char* kFiveRows = R"([{"id":"1","levelBucket1":"100","levelBucket2":"1000","levelBucket3":"9"},
  {"id":"2","levelBucket1":"90","levelBucket2":"900","levelBucket3":"9"},
  {"id":"3","levelBucket1":"80","levelBucket2":"800","levelBucket3":"9"},
  {"id":"4","levelBucket1":"70","levelBucket2":"700","levelBucket3":"9"},
  {"id":"10","levelBucket1":"10","levelBucket2":"50","levelBucket3":"9"}])";

TEST_F(KSLeaderboardWidgetModelTest, RewardsFollowListPositionsForTheBucket) {
    // With eleven rows in bucket 2, the first four take 1000, 900, 800 and 700, the next six take
    // 50, and the eleventh lies past id 10 and keeps its 7. A board shorter than the sheet stops
    // at its own end. Sheets of two and four rows stop before any range, leaving the remaining
    // rows at 7.
    const struct {
        const char* label;
        const char* sheet;
        const char* bucket;
        int rows;
        std::vector<long long> rewards;
    } cases[] = {
        {"bucket 2, eleven rows", kFiveRows, "2", 11, {1000, 900, 800, 700, 50, 50, 50, 50, 50, 50, 7}},
        {"no bucket entry: bucket 1", kFiveRows, nullptr, 3, {100, 90, 80}},
        {"an unknown bucket pays the third column", kFiveRows, "7", 2, {9, 9}},
        {"two rows only", kFiveRows, "1", 2, {100, 90}},
        {"a sheet of two rows ends the walk",
         R"([{"id":"1","levelBucket1":"5"},{"id":"2","levelBucket1":"4"}])",
         "1",
         6,
         {5, 4, 7, 7, 7, 7}},
        {"a sheet of four rows ends before the ranges",
         R"([{"id":"1","levelBucket1":"5"},{"id":"2","levelBucket1":"4"},{"id":"3","levelBucket1":"3"},)"
         R"({"id":"4","levelBucket1":"2"}])",
         "1",
         6,
         {5, 4, 3, 2, 7, 7}},
        {"no sheet", nullptr, "1", 2, {7, 7}},
    };
    for (const auto& c : cases) {
        // The case without a sheet clears the game data altogether, so the model must cope with
        // null and leave the rewards alone.
        if (c.sheet)
            Sheet(c.sheet);
        else
            kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        // Set anew for each case, since the bucket of the previous case would otherwise still be
        // in the user data.
        Bucket(c.bucket);
        std::vector<KSLeaderboardDataVO*> rows = Board(c.rows);
        auto* model = new KSLeaderboardWidgetModel("weekly", rows);
        EXPECT_EQ(Rewards(model->GetData()), c.rewards) << c.label;
        // The model goes first because it was built on these rows; the test then releases each row
        // itself, so deleting the model must leave them alive.
        delete model;
        for (KSLeaderboardDataVO* row : rows) row->release();
        engine::AutoreleasePool::shared().drain();
    }
}

}  // namespace
