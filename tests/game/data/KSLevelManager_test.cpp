// The level manager: set-up and the offset's reconciliation with the level
// factor, XP walks (inside a level, across levels, beyond the table and at a
// capped last level), the level-up event with and without auto-fire, queued
// rewards and the device's note of the bonus no save carried yet, bet buckets
// and bet XP, the bar animation, the piggy bank, and letting go of the player
// record on a reload. The manager is a process-wide
// singleton; the fixture puts its settings and queue back around each test.
#include "game/data/KSLevelManager.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/KSUserLevelDataDelegate.h"
#include "support/AnalyticsTestKit.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using kestova::BetBucketVO;
using kestova::KSGame;
using kestova::KSLevelManager;
using kestova::KSLevelVO;

// The player record's level interface, kept in plain fields. With
// `keepFraction` it also keeps the XP fraction, which the real record drops.
class FakeLevelData : public kestova::KSUserLevelDataDelegate {
public:
    int64_t GetLevelXpOffset() override { return offset; }
    // Counts the writes as well as keeping the value, so that a test can tell an offset left alone
    // from one written again with the same number.
    void SetLevelXpOffset(int64_t value) override {
        offset = value;
        ++offsetWrites;
    }
    double GetLevelFactor() override { return factor; }
    void SetLevelFactor(double value) override { factor = value; }
    int64_t GetUserLevel() override { return level; }
    void SetUserLevel(int64_t value) override { level = value; }
    void UpdateCumulativeXp(int64_t xp) override { cumulative.push_back(xp); }
    int64_t GetCoinsInForLevel() override { return coinsIn; }
    // With keepFraction off, each read gives 0, so the part of an XP left over from one bet is
    // lost before the next. The written value can still be inspected in the field.
    int64_t GetXpFraction() override { return keepFraction ? fraction : 0; }
    void SetXpFraction(int64_t value) override { fraction = value; }
    void SetPiggyBankBonus(int64_t value) override { piggy = value; }

    int64_t offset = 0;
    double factor = 0;
    int64_t level = 1;
    int64_t coinsIn = 0;
    int64_t fraction = 0;
    // Starts at -1 because 0 is a real value for the bonus: a test can then see that a 0 was
    // written.
    int64_t piggy = -1;
    bool keepFraction = false;
    int offsetWrites = 0;
    // Keeps every amount in order instead of a sum, so a missing, doubled or split update is
    // visible.
    std::vector<int64_t> cumulative;
};

// "id", "xp", "reward" and "reward2" rows for levels 1..n.
std::string LevelRows(const std::vector<long long>& xps) {
    std::string rows;
    for (size_t i = 0; i < xps.size(); ++i) {
        const std::string level = std::to_string(i + 1);
        if (i) rows += ",";
        // The reward is the level's digits followed by "00", so level 3 gives 300 and a "reward2"
        // of 3. Tests can therefore work out an expected reward from level numbers alone.
        rows += "{\"id\":" + level + ",\"xp\":" + std::to_string(xps[i]) + ",\"reward\":" + level +
                "00,\"reward2\":" + level + ",\"biHourlyBonus\":7}";
    }
    return "[" + rows + "]";
}

class KSLevelManagerTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        manager = KSLevelManager::GetInstance();
        // The reset runs before the delegate and the analytics are set up, because it may post a
        // level-up event that an earlier test left armed. That event must not count among those of
        // this test.
        ResetManager();
        delegate = InstallDelegate();
        events = &delegate->events;
        zbrtest::RestartAnalytics();
        zbrtest::StartMarketingAutomation();
        zbrtest::ClearErrorReports();
    }
    void TearDown() override {
        ResetManager();
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        HubTest::TearDown();
    }

    // The construction settings, an empty queue, nothing armed, no bucket.
    void ResetManager() {
        // Taking the rewards with true is what empties the queue, so the returned pair is not
        // needed.
        manager->GetLevelUpRewardMultiple(true);
        // Auto-fire is switched off around the trigger call because an event waits armed only in
        // that mode. The call then disarms it, and auto-fire is put back on.
        manager->setAutoFireLevelUpEvent(false);
        manager->TriggerLevelUpEvent();
        manager->setAutoFireLevelUpEvent(true);
        manager->setEnableAutoSave(false);
        manager->setProgressionBonusActivated(false);
        manager->setCoinsInBonusFactor(0);
        manager->setBonusRoundOff(5);
        manager->setMinimumBonus(10);
        manager->setXpFractionFactor(10000);
        manager->setPiggyBankRoundOffFactor(0);
        manager->setPiggyBankBonusFactor(0);
        manager->setCappedRewardOffset(0);
        manager->setGameProgressionToXpPercentage(0);
        SetSheets("[]", "[]");
        // Null takes the place of the fixture's record. The record is destroyed with the fixture
        // while the manager lives on, so the manager must not keep a pointer to it. The sheets are
        // emptied first so that this set-up finds no levels or buckets.
        manager->InitializeWithBetBucket(nullptr);
        manager->SetPiggyBankBonusReward(0);
    }

    static void SetSheets(const std::string& levels, const std::string& buckets = "[]") {
        // The cast gives null when the text does not parse to an object, so a typing error in a
        // test's rows is reported here and not as a puzzling result later.
        auto* sheets = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
            "{\"LevelData\":" + levels + ",\"LevelBetBucketData\":" + buckets + "}"));
        ASSERT_NE(sheets, nullptr);
        kestova::KSGameDataManager::GetInstance()->setGameData(sheets);
    }

    void Start(const std::vector<long long>& xps, int64_t level, int64_t offset) {
        SetSheets(LevelRows(xps));
        record.level = level;
        record.offset = offset;
        // The factor that matches the offset, as a previous session stored it.
        const long long levelXp =
            level >= 1 && level <= static_cast<int64_t>(xps.size()) ? xps[level - 1] : xps.back();
        // A factor of 1e12 stands for a whole level: 50 of 200 XP gives 0.25e12. With a factor
        // that did not match, Initialize would rescale the offset and the test would start from
        // another number. Levels outside the table use the last row, so the list must not be
        // empty.
        record.factor = levelXp > 0 ? offset * 1e12 / levelXp : 0;
        manager->Initialize(&record);
    }

    int LevelUpEvents() const {
        return static_cast<int>(std::count(events->begin(), events->end(), "LEVEL_UP"));
    }

    static std::vector<long long> Ids(engine::Array* records) {
        std::vector<long long> ids;
        // The cast is unchecked, so this is meant for lists of level records alone.
        for (engine::Object* object : *records) ids.push_back(static_cast<KSLevelVO*>(object)->id);
        return ids;
    }

    KSLevelManager* manager = nullptr;
    // A member of the fixture, so each test gets a fresh record with its write counter at 0 and no
    // XP history.
    FakeLevelData record;
    zbrtest::RecordingDelegate* delegate = nullptr;
    // Points into the delegate, so it is valid only while the delegate is.
    std::vector<std::string>* events = nullptr;
};

using Rewards = std::pair<int64_t, int64_t>;

// ---- XP walks ----------------------------------------------------------------------------

constexpr int64_t kTopLevel = std::numeric_limits<int64_t>::max();

struct XpWalk {
    const char* name;
    std::vector<long long> xps;  // "xp" of levels 1..n
    int64_t level;
    int64_t offset;
    int64_t xp;
    bool levelledUp;
    int64_t endLevel;
    int64_t endOffset;
    // The completed levels are the ones left behind and the reached ones those entered. Going from
    // 1 to 3 completes 1 and 2 but reaches 2 and 3, and rewards are paid for the reached levels.
    std::vector<long long> completed;  // ids in the level-up list
    std::vector<long long> reached;    // ids queued for rewards
};

class KSLevelManagerXpWalk : public KSLevelManagerTest, public ::testing::WithParamInterface<XpWalk> {};

TEST_P(KSLevelManagerXpWalk, WalksTheLevelTable) {
    const XpWalk& walk = GetParam();
    Start(walk.xps, walk.level, walk.offset);

    EXPECT_EQ(manager->UpdateXP(walk.xp), walk.levelledUp);

    EXPECT_EQ(record.level, walk.endLevel);
    EXPECT_EQ(record.offset, walk.endOffset);
    EXPECT_EQ(manager->GetUpdatedLevel(), walk.endLevel);
    EXPECT_EQ(manager->GetPreviousLevel(), walk.level);
    // The XP is reported once and in full, as it was given. That holds for a negative amount,
    // which leaves the offset alone, and for XP that a capped level cannot use.
    EXPECT_EQ(record.cumulative, std::vector<int64_t>{walk.xp});
    EXPECT_EQ(Ids(manager->GetLevelUpList()), walk.completed);
    EXPECT_EQ(manager->GetLevelUpQueueSize(), walk.reached.size());
    if (walk.levelledUp) {
        EXPECT_EQ(manager->GetTriggeredLevelId(), walk.endLevel);
    }
    ASSERT_NE(manager->GetCurrentLevelVO(), nullptr);
    EXPECT_EQ(manager->GetCurrentLevelVO()->id, walk.endLevel);
    const long long levelXp = manager->GetCurrentLevelVO()->xp;
    // A capped level needs no XP, so there is nothing to divide by, and its bar is shown full.
    if (levelXp > 0)
        EXPECT_FLOAT_EQ(manager->GetLevelBarProgress(), static_cast<float>(walk.endOffset) / levelXp);
    else
        EXPECT_FLOAT_EQ(manager->GetLevelBarProgress(), 1.0f);
}

TEST_P(KSLevelManagerXpWalk, QueuesEachReachedLevelWithItsOwnRecord) {
    const XpWalk& walk = GetParam();
    Start(walk.xps, walk.level, walk.offset);
    // Set before the update, so that the records which the walk queues for levels beyond the table
    // carry the raised reward.
    manager->setCappedRewardOffset(1000);
    manager->UpdateXP(walk.xp);

    // The rows' rewards are the level times 100 and the level; levels beyond
    // the table add 1000 per level to the last row's.
    const long long rows = static_cast<long long>(walk.xps.size());
    int64_t first = 0;
    int64_t second = 0;
    for (long long level : walk.reached) {
        const long long row = std::min(level, rows);
        // For "BeyondTheTable" the reached levels are 4 and 5 over a last row of 3: 300 + 1000 and
        // 300 + 2000 make 3600. Near the top of the range the product would overflow, so the sum
        // saturates just as the manager's must. The second reward is not raised, giving 3 + 3.
        first = zobrin::SaturatingAdd(
            first, zobrin::SaturatingAdd(row * 100, zobrin::SaturatingMultiply(level - row, 1000)));
        second += row;
    }
    const auto rewards = manager->GetLevelUpRewardMultiple(true);
    EXPECT_EQ(rewards.first, first);
    EXPECT_EQ(rewards.second, second);
    EXPECT_EQ(manager->GetLevelUpQueueSize(), 0u);
}

// "AcrossTwoLevels": 90 + 250 = 340, less 100 and 200, leaves 40 at level 3. "BeyondTheTable": 250
// + 400 = 650, less 300 twice, leaves 50 at level 5. "ZeroXpLastRowIsTheCap": 1050 less 100
// reaches the cap, and the remaining 950 is dropped. A zero row inside the table costs nothing and
// is passed, so 150 less 100 leaves 50 at level 3.
const XpWalk kXpWalks[] = {
    {"InsideALevel", {100, 200, 300}, 1, 10, 50, false, 1, 60, {}, {}},
    {"AcrossTwoLevels", {100, 200, 300}, 1, 90, 250, true, 3, 40, {1, 2}, {2, 3}},
    {"ExactlyToTheNextLevel", {100, 200, 300}, 1, 90, 10, true, 2, 0, {1}, {2}},
    {"NegativeLeavesLevelAndOffset", {100, 200, 300}, 2, 50, -30, false, 2, 50, {}, {}},
    {"BeyondTheTable", {100, 200, 300}, 3, 250, 400, true, 5, 50, {3, 4}, {4, 5}},
    {"FarBeyondTheTable", {100, 200, 300}, 2, 0, 1100, true, 6, 0, {2, 3, 4, 5}, {3, 4, 5, 6}},
    {"ZeroXpLastRowIsTheCap", {100, 0}, 1, 50, 1000, true, 2, 0, {1}, {2}},
    {"AtAZeroXpCap", {100, 0}, 2, 0, 1000, false, 2, 0, {}, {}},
    {"NegativeXpLastRowIsTheCap", {100, 200, -5}, 2, 150, 500, true, 3, 0, {2}, {3}},
    {"ZeroXpInsideTheTableIsPassed", {100, 0, 300}, 1, 0, 150, true, 3, 50, {1, 2}, {2, 3}},
    // The last level a number holds is the cap too.
    {"AtTheTopOfTheRange", {100, 200, 300}, kTopLevel, 100, 500, false, kTopLevel, 100, {}, {}},
    {"ToTheTopOfTheRange",
     {100, 200, 300},
     kTopLevel - 1,
     100,
     900,
     true,
     kTopLevel,
     0,
     {kTopLevel - 1},
     {kTopLevel}},
    {"HugeXpAtTheTop", {100, 200, 300}, kTopLevel, 299, kTopLevel, false, kTopLevel, 299, {}, {}},
};

// GoogleTest takes the walk's name as part of the test name, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Walks, KSLevelManagerXpWalk, ::testing::ValuesIn(kXpWalks),
                         [](const ::testing::TestParamInfo<XpWalk>& info) { return info.param.name; });

TEST_F(KSLevelManagerTest, AnUpdateWorthManyLevelsBeyondTheTableWalksOnAtTheNext) {
    Start({100, 200, 300}, 3, 0);
    // 1005 levels of the last row's 300 XP, and 20 more.
    EXPECT_TRUE(manager->UpdateXP(300 * 1005 + 20));
    EXPECT_EQ(record.level, 1003);
    EXPECT_EQ(record.offset, 300 * 5 + 20);
    EXPECT_EQ(manager->GetLevelUpQueueSize(), 1000u);
    EXPECT_EQ(Ids(manager->GetLevelUpList()).back(), 1002);

    // Nothing of the XP is lost: the next update walks the rest.
    EXPECT_TRUE(manager->UpdateXP(1));
    EXPECT_EQ(record.level, 1008);
    EXPECT_EQ(record.offset, 21);
    EXPECT_EQ(manager->GetLevelUpQueueSize(), 1005u);
    EXPECT_EQ(record.cumulative, (std::vector<int64_t>{300 * 1005 + 20, 1}));

    // Inside the table an update walks every level it is worth.
    std::vector<long long> xps(3000, 10);
    // 2500 levels inside the table are walked in one go, so the limit of 1000 applies only past
    // the last row.
    Start(xps, 1, 0);
    EXPECT_TRUE(manager->UpdateXP(10 * 2500));
    EXPECT_EQ(record.level, 2501);
    EXPECT_EQ(record.offset, 0);
}

TEST_F(KSLevelManagerTest, ZeroXpChangesNothing) {
    Start({100, 200}, 1, 30);
    // Read after Start, since set-up may write the offset itself. Only writes made by the zero
    // update should count.
    const int writes = record.offsetWrites;
    EXPECT_FALSE(manager->UpdateXP(0));
    EXPECT_TRUE(record.cumulative.empty());
    EXPECT_EQ(record.offsetWrites, writes);
    EXPECT_EQ(record.offset, 30);
}

TEST_F(KSLevelManagerTest, EmptyLevelTableRefusesXp) {
    // Sets the sheet directly, because Start reads the last element of its list and cannot take an
    // empty one.
    SetSheets("[]");
    record.level = 4;
    record.offset = 12;
    manager->Initialize(&record);
    EXPECT_EQ(manager->GetCurrentLevelVO(), nullptr);
    EXPECT_EQ(manager->GetLevelVOForLevel(1), nullptr);

    EXPECT_FALSE(manager->UpdateXP(500));
    EXPECT_FALSE(manager->UpdateXPFromBetAmount());
    // The refusal comes before the XP is reported to the player record, so the cumulative total
    // does not grow while the level stands still.
    EXPECT_TRUE(record.cumulative.empty());
    EXPECT_EQ(record.level, 4);
    EXPECT_EQ(record.offset, 12);
    EXPECT_EQ(manager->GetLevelUpQueueSize(), 0u);
    EXPECT_EQ(LevelUpEvents(), 0);
    // Set-up without a table shows the stored level.
    EXPECT_EQ(manager->GetCurrentLevel(), 4);
}

TEST_F(KSLevelManagerTest, LevelUpIsReportedToAnalytics) {
    Start({100, 200, 300}, 1, 90);
    // The update passes two levels but makes a single marketing call, and that call names the
    // final level 3 and not the 2 in between.
    manager->UpdateXP(250);
    // The level every later record carries, and the marketing event with the new level.
    EXPECT_EQ(zobrin::ZBRUserDefaults::standardUserDefaults()->getString("CURRENT_LEVEL_FOR_ANALYTICS", ""),
              "3");
    const auto calls = zbrtest::MarketingCalls("LogCustomEventWithParams");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0].asString(), "levelUp");
    EXPECT_EQ(calls[0].args[1].asStringMap(), (jni::StringMap{{"level", "3"}}));
    EXPECT_EQ(manager->getLevelBeforeLevelUp(), 1);
}

// ---- Level records -------------------------------------------------------------------------

TEST_F(KSLevelManagerTest, LevelsBeyondTheTableUseTheLastRow) {
    std::vector<long long> xps(50, 1000);
    SetSheets(LevelRows(xps));
    manager->Initialize(&record);
    manager->setCappedRewardOffset(1000);

    // Level 60 lies ten levels past the last row: 5000 + 10 * 1000 = 15000. The id is the level
    // asked for, while the XP and the second reward are the row's own.
    KSLevelVO* sixty = manager->GetLevelVOForLevel(60);
    ASSERT_NE(sixty, nullptr);
    EXPECT_EQ(sixty->id, 60);
    EXPECT_EQ(sixty->xp, 1000);
    EXPECT_EQ(sixty->reward, 5000 + 10000);
    EXPECT_EQ(sixty->reward2, 50);

    // The first record is checked again after this second look-up. If both shared one object, the
    // look-up for 61 would change the values that a holder of level 60 is still reading.
    KSLevelVO* sixtyOne = manager->GetLevelVOForLevel(61);
    EXPECT_NE(sixtyOne, sixty);
    EXPECT_EQ(sixty->id, 60);
    EXPECT_EQ(sixty->reward, 15000);
    EXPECT_EQ(sixtyOne->reward, 16000);
    // The table's own last row is not rewritten by the lookups beyond it.
    KSLevelVO* fifty = manager->GetLevelVOForLevel(50);
    EXPECT_EQ(fifty->id, 50);
    EXPECT_EQ(fifty->reward, 5000);
    EXPECT_EQ(manager->GetLevelVOForLevel(7)->reward, 700);

    // Far beyond, the raised reward stops at the end of the range.
    EXPECT_EQ(manager->GetLevelVOForLevel(std::numeric_limits<int64_t>::max())->reward,
              std::numeric_limits<int64_t>::max());
    // Here the distance to the last row is hugely negative. The raise stops at the lowest number
    // the type holds, and adding the row's 5000 gives the expected value instead of wrapping
    // round.
    EXPECT_EQ(manager->GetLevelVOForLevel(std::numeric_limits<int64_t>::min())->reward,
              std::numeric_limits<int64_t>::min() + 5000);

    manager->setCappedRewardOffset(0);
    EXPECT_EQ(manager->GetLevelVOForLevel(60)->reward, 5000);
    // A level below the table is not refused either: it also gets a record based on the last row,
    // with its own id.
    EXPECT_EQ(manager->GetLevelVOForLevel(0)->id, 0);
    EXPECT_EQ(manager->GetLevelVOForLevel(0)->xp, 1000);
}

TEST_F(KSLevelManagerTest, LevelRecordReadsItsRow) {
    SetSheets(LevelRows({100}));
    manager->Initialize(&record);
    KSLevelVO* one = manager->GetLevelVOForLevel(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->id, 1);
    EXPECT_EQ(one->xp, 100);
    EXPECT_EQ(one->reward, 100);
    EXPECT_EQ(one->reward2, 1);
    EXPECT_EQ(one->biHourlyBonus, 7);
}

// ---- Set-up ------------------------------------------------------------------------------

struct Reconcile {
    const char* name;
    int64_t storedOffset;
    // The share of the level already done, where 1e12 is the whole level. It survives a change in
    // the XP that a level needs, which the plain offset does not.
    double factor;
    int64_t expectedOffset;
    bool written;
};

class KSLevelManagerReconcile : public KSLevelManagerTest, public ::testing::WithParamInterface<Reconcile> {};

// Level 1 now needs 200 XP; the factors were stored while it needed 100.
TEST_P(KSLevelManagerReconcile, OffsetFollowsTheLevelFactor) {
    const Reconcile& c = GetParam();
    // Start is not used here, because it would work out a factor that fits the offset, and these
    // cases need the two to disagree.
    SetSheets(LevelRows({200, 300}));
    record.level = 1;
    record.offset = c.storedOffset;
    record.factor = c.factor;
    manager->Initialize(&record);
    EXPECT_EQ(record.offset, c.expectedOffset);
    // Keeping the offset means not writing it at all, so the count must be 0 in those cases and
    // not merely show the same value.
    EXPECT_EQ(record.offsetWrites, c.written ? 1 : 0);
    EXPECT_FLOAT_EQ(manager->GetLevelBarProgress(), c.expectedOffset / 200.0f);
    EXPECT_FLOAT_EQ(manager->GetCurrentLevelBarProgress(), manager->GetLevelBarProgress());
    EXPECT_FALSE(manager->IsLevelMeterInProgress());
}

// The level needs 200 XP, so half of it is 100, and an offset within 1 percent of the level (2 XP)
// is left alone: 98 stays and 97 becomes 100. In the last case 0.0125 * 200 = 2.5, which rounds to
// 3.
const Reconcile kReconciles[] = {
    {"HalfWayRescaled", 50, 0.5e12, 100, true},         {"WithinOnePercentKept", 99, 0.5e12, 99, false},
    {"AtTheToleranceKept", 98, 0.5e12, 98, false},      {"JustOutsideRescaled", 97, 0.5e12, 100, true},
    {"HalvesRoundAwayFromZero", 0, 0.0125e12, 3, true},
};

INSTANTIATE_TEST_SUITE_P(Factors, KSLevelManagerReconcile, ::testing::ValuesIn(kReconciles),
                         [](const ::testing::TestParamInfo<Reconcile>& info) { return info.param.name; });

TEST_F(KSLevelManagerTest, SetUpShowsTheStoredLevel) {
    Start({100, 200, 300}, 2, 50);
    EXPECT_EQ(manager->GetCurrentLevel(), 2);
    EXPECT_EQ(manager->GetUpdatedLevel(), 2);
    EXPECT_EQ(manager->GetPreviousLevel(), 2);
    EXPECT_EQ(manager->getLevelBeforeLevelUp(), 2);
    EXPECT_EQ(manager->GetCurrentLevelVO()->id, 2);
    EXPECT_FLOAT_EQ(manager->GetLevelBarProgress(), 0.25f);
    EXPECT_FLOAT_EQ(manager->GetLevelFactor(), 0.25e12f);
    // Loading a stored level is not a level-up, so no level counts as triggered after set-up.
    EXPECT_EQ(manager->GetTriggeredLevelId(), 0);
}

// ---- The level-up event --------------------------------------------------------------------

struct EventScript {
    const char* name;
    bool autoFire;
    // Each step: an XP amount, or 0 for a call of TriggerLevelUpEvent.
    std::vector<int64_t> steps;
    int events;
    // Tells whether an event is still waiting after the last step. Only the mode without auto-fire
    // can end that way.
    bool armedAtEnd;
};

class KSLevelManagerLevelUpEvent : public KSLevelManagerTest,
                                   public ::testing::WithParamInterface<EventScript> {};

// Levels need 100 XP each; the player starts at level 1 with no XP.
TEST_P(KSLevelManagerLevelUpEvent, PostsLevelUpOncePerLevelling) {
    const EventScript& script = GetParam();
    Start({100, 100, 100, 100, 100, 100, 100, 100, 100, 100}, 1, 0);
    manager->setAutoFireLevelUpEvent(script.autoFire);
    // Capturing starts after the set-up, so messages written by Start are not counted.
    engine::hosttest::LogCapture log;
    int armedTriggers = 0;
    for (int64_t step : script.steps) {
        if (step == 0) {
            // Must be asked before the call, because TriggerLevelUpEvent disarms the event.
            if (manager->IsLevelUpTriggered()) ++armedTriggers;
            manager->TriggerLevelUpEvent();
        } else {
            manager->UpdateXP(step);
        }
    }
    EXPECT_EQ(LevelUpEvents(), script.events);
    EXPECT_EQ(manager->IsLevelUpTriggered(), script.armedAtEnd);
    int adjustChecks = 0;
    for (const std::string& line : log.lines())
        if (line.find("attribution conditions \"level\"") != std::string::npos) ++adjustChecks;
    // The attribution check belongs to posting an armed event by hand, once for each trigger that
    // found one. With auto-fire on, no such message is logged.
    EXPECT_EQ(adjustChecks, script.autoFire ? 0 : armedTriggers);
}

// "ProductRearmsAfterTrigger": 150 XP reaches level 2 and arms, the trigger posts, 100 more
// reaches level 3 and arms again, the next trigger posts, and the last finds nothing, so two
// events. In "ProductTwoLevellingsOneArm" both level-ups happen before the first trigger and share
// one event.
const EventScript kEventScripts[] = {
    {"AutoFireOnePerLevellingUpdate", true, {250}, 1, false},
    {"AutoFireEachLevellingUpdate", true, {150, 100, 30}, 2, false},
    {"AutoFireTriggerAddsNothing", true, {150, 0, 0}, 1, false},
    {"AutoFireNoLevelNoEvent", true, {50, 20}, 0, false},
    {"ProductArmsWithoutPosting", false, {250}, 0, true},
    {"ProductTriggerPostsOnce", false, {250, 0, 0}, 1, false},
    {"ProductTwoLevellingsOneArm", false, {150, 100, 0, 0}, 1, false},
    {"ProductRearmsAfterTrigger", false, {150, 0, 100, 0, 0}, 2, false},
    {"ProductTriggerWithoutLevelUp", false, {50, 0}, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Scripts, KSLevelManagerLevelUpEvent, ::testing::ValuesIn(kEventScripts),
                         [](const ::testing::TestParamInfo<EventScript>& info) { return info.param.name; });

// ---- Rewards -------------------------------------------------------------------------------

TEST_F(KSLevelManagerTest, RewardsWaitInTheQueueUntilConsumed) {
    Start({100, 200, 300, 400}, 1, 90);
    manager->UpdateXP(250);
    EXPECT_EQ(manager->GetLevelUpRewardMultiple(false), Rewards(500, 5));
    // The same call twice gives the same sum, so looking with false takes nothing from the queue.
    // Levels 2 and 3 make 200 + 300 and 2 + 3.
    EXPECT_EQ(manager->GetLevelUpRewardMultiple(false), Rewards(500, 5));
    manager->setProgressionBonusActivated(true);
    // While the progression bonus is active the pair reads as zero, but the queue is kept: the
    // rewards are there again after it is switched off.
    EXPECT_EQ(manager->GetLevelUpRewardMultiple(false), Rewards(0, 0));
    manager->setProgressionBonusActivated(false);
    // A later level-up adds to what was not collected yet.
    manager->UpdateXP(260);
    EXPECT_EQ(manager->GetLevelUpRewardMultiple(true), Rewards(900, 9));
    EXPECT_EQ(manager->GetLevelUpRewardMultiple(true), Rewards(0, 0));
}

TEST_F(KSLevelManagerTest, CoinsInBonusRoundsUpAndCountsForTheFirstLevelOnly) {
    Start({100, 100, 100}, 1, 0);
    manager->UpdateXP(200);
    EXPECT_EQ(manager->GetLevelUpReward(false), 300 + 200);
    record.coinsIn = 1234;
    // Nothing new is queued after this switch. The same two waiting levels now pay by the coins
    // put in instead of by their rows, 135 instead of 500.
    manager->setProgressionBonusActivated(true);
    manager->setCoinsInBonusFactor(0.1f);
    // ceil(123.4) = 124, rounded up to 125; then 0 becomes the round-off 5,
    // below the minimum 10.
    EXPECT_EQ(manager->GetLevelUpReward(true), 125 + 10);
    EXPECT_EQ(manager->GetLevelUpQueueSize(), 0u);
}

// ---- Bet buckets ---------------------------------------------------------------------------

const char* kBuckets =
    "[{\"level\":1,\"bet01\":100,\"bet02\":500,\"betFactor01\":10000,\"betFactor02\":30000},"
    "{\"level\":5,\"bet01\":200,\"betFactor01\":20000},"
    "{\"level\":10,\"bet01\":300,\"betFactor01\":40000}]";

struct BucketLookup {
    int64_t level;
    // The level of the expected bucket serves as its identity here, since each bucket in the sheet
    // has a different one.
    long long bucketLevel;  // -1: none
};

TEST_F(KSLevelManagerTest, BucketOfTheLevelIsTheNearestAtOrBelow) {
    const BucketLookup lookups[] = {{1, 1}, {3, 1}, {5, 5}, {7, 5}, {10, 10}, {25, 10}};
    for (const BucketLookup& lookup : lookups) {
        SetSheets(LevelRows({100, 100}), kBuckets);
        record.level = lookup.level;
        manager->InitializeWithBetBucket(&record);
        BetBucketVO* bucket = manager->GetCurrentBetBucketVO();
        ASSERT_NE(bucket, nullptr) << lookup.level;
        EXPECT_EQ(bucket->level, lookup.bucketLevel) << lookup.level;
    }
}

// The bucket as the look-up found it by stepping down one level at a time
// from the player's: the results the one-pass look-up must keep.
BetBucketVO* SteppedDownBucket(engine::Dictionary* buckets, int64_t level) {
    BetBucketVO* last = nullptr;
    if (buckets && buckets->count() > 0) last = dynamic_cast<BetBucketVO*>((buckets->end() - 1)->object);
    // A level above the last entry's takes that entry at once, without looking whether an earlier
    // entry lies nearer. For an equal level the first step of the loop below finds it by its key.
    if (last && last->level < level) return last;
    if (!buckets) return nullptr;
    // Keys are compared as the exact text of the number, so a row keyed "04" is never found for
    // level 4. The loop takes as many steps as the level is high, so this suits small levels only.
    for (int64_t at = level; at >= 1; --at)
        if (auto* bucket = dynamic_cast<BetBucketVO*>(buckets->objectForKey(std::to_string(at))))
            return bucket;
    return nullptr;
}

// The local game server's game data, as its "content" member holds it.
std::string ServerGameDataSheet(const char* sheet) {
    std::ifstream file(std::string(ZBR_FIXTURES_DIR) + "/../../tools/server/fixtures/game_data.json");
    std::stringstream text;
    text << file.rdbuf();
    Json::Value data;
    std::istringstream in(text.str());
    // Text that does not parse, such as the empty text of a file that could not be opened, gives
    // an empty sheet and not a failure.
    if (!Json::parseFromStream(Json::CharReaderBuilder(), in, &data, nullptr)) return "[]";
    return Json::writeString(Json::StreamWriterBuilder(), data["content"][sheet]);
}

TEST_F(KSLevelManagerTest, BucketLookUpKeepsTheSteppedDownResultsForEveryLevelOfTheData) {
    struct Sheet {
        const char* name;
        std::string levels;
        std::string buckets;
    } sheets[] = {
        {"server", ServerGameDataSheet("LevelData"), ServerGameDataSheet("LevelBetBucketData")},
        {"three", LevelRows({100, 100}), kBuckets},
        {"none", LevelRows({100, 100, 100}), "[]"},
        // The last row is not the highest level, so levels below it are looked up.
        {"unordered", LevelRows({100, 100}),
         "[{\"level\":12,\"bet01\":1},{\"level\":3,\"bet01\":2},{\"level\":20,\"bet01\":3},"
         "{\"level\":7,\"bet01\":4}]"},
        // Keys that are not a level's own text, or no level to step down to.
        {"odd keys", LevelRows({100}),
         "[{\"level\":\"04\",\"bet01\":1},{\"level\":\"+6\",\"bet01\":2},{\"level\":0,\"bet01\":3},"
         "{\"level\":-2,\"bet01\":4},{\"level\":\"9x\",\"bet01\":5},{\"level\":8,\"bet01\":6},"
         "{\"level\":\"\",\"bet01\":7},{\"level\":30,\"bet01\":8},{\"level\":2,\"bet01\":9}]"},
    };
    for (const Sheet& sheet : sheets) {
        SetSheets(sheet.levels, sheet.buckets);
        manager->InitializeWithBetBucket(&record);
        engine::Dictionary* buckets = manager->getLevelBetBuckets();
        // Every level the data has, a few beyond, and the highest bucket's.
        int64_t highest = static_cast<int64_t>(manager->getLevelDataDict()->count()) + 3;
        for (const auto& entry : *buckets)
            highest = std::max<int64_t>(highest, static_cast<BetBucketVO*>(entry.object)->level + 3);
        for (int64_t level = 1; level <= highest; ++level) {
            record.level = level;
            // The plain Initialize is enough here: the buckets were built once above, and only the
            // choice for the new level is made again. That keeps the records the same, so the
            // comparison below is by pointer.
            manager->Initialize(&record);
            EXPECT_EQ(manager->GetCurrentBetBucketVO(), SteppedDownBucket(buckets, level))
                << sheet.name << " at level " << level;
        }
    }
}

// The helper that steps down would need about 9 * 10^18 steps at these levels, so the expected
// buckets are written out. That the test ends at all shows the search does not depend on the size
// of the level.
TEST_F(KSLevelManagerTest, BucketLookUpAtAHugeLevelSearchesOnlyTheBuckets) {
    constexpr int64_t kTop = std::numeric_limits<int64_t>::max();
    struct Case {
        const char* buckets;
        int64_t level;
        long long bucketLevel;  // -1: none
    } cases[] = {
        {"[]", kTop, -1},
        {"[]", 2147483647, -1},
        {"[{\"level\":\"9223372036854775807\",\"bet01\":1}]", kTop - 1, -1},
        {"[{\"level\":4,\"bet01\":1},{\"level\":\"9223372036854775807\",\"bet01\":2}]", kTop - 1, 4},
        {"[{\"level\":4,\"bet01\":1},{\"level\":\"9223372036854775807\",\"bet01\":2}]", kTop,
         9223372036854775807LL},
        {kBuckets, kTop, 10},
    };
    for (const Case& c : cases) {
        SetSheets(LevelRows({100, 100}), c.buckets);
        record.level = c.level;
        manager->InitializeWithBetBucket(&record);
        BetBucketVO* bucket = manager->GetCurrentBetBucketVO();
        EXPECT_EQ(bucket ? bucket->level : -1, c.bucketLevel) << c.buckets << " at level " << c.level;
    }
}

TEST_F(KSLevelManagerTest, LevelZeroIsCorrectedForTheBucketLookup) {
    SetSheets(LevelRows({100, 100}), "[{\"level\":2,\"bet01\":10}]");
    record.level = 0;
    manager->InitializeWithBetBucket(&record);
    // The level is raised from 0 to 1 before the search, and the sheet's one bucket starts at 2.
    EXPECT_EQ(manager->GetCurrentBetBucketVO(), nullptr);  // no bucket at or below level 1
    EXPECT_EQ(manager->GetUpdatedLevel(), 1);
    const auto reports = zbrtest::QueuedErrorReports();
    ASSERT_FALSE(reports.empty());
    // The first queued report can be checked because SetUp cleared the earlier ones last.
    EXPECT_EQ(reports.front().tag, "KSLevelManager:LevelReset");
    EXPECT_EQ(reports.front().message, "Level has become zero. Changed to 1");

    SetSheets(LevelRows({100, 100}), "[]");
    manager->InitializeWithBetBucket(&record);
    EXPECT_EQ(manager->GetCurrentBetBucketVO(), nullptr);
    // The amount is stored even though no bucket can price it. The bet then simply earns no XP.
    manager->SetBetAmount(1000);
    EXPECT_EQ(manager->GetBetAmount(), 1000);
    EXPECT_FALSE(manager->UpdateXPFromBetAmount());
}

struct BetCase {
    int64_t bet;
    int status;
    int64_t xpPerBet;
};

// Thresholds 100 and 500, factors 10000 and 30000; 10000 units are one XP.
TEST_F(KSLevelManagerTest, BetPicksTheBandOfItsThreshold) {
    // The order matters. 50 lies below both thresholds, so it keeps the band chosen before it: 2
    // after the bet of 500, and 0 after the bet of 100. Reordering the list would change the
    // expected values.
    const BetCase bets[] = {{100, 0, 1}, {499, 0, 1}, {500, 2, 3}, {50, 2, 3},
                            {100, 0, 1}, {50, 0, 1},  {9999, 2, 3}};
    // A level of a million XP cannot be completed by these few bets, so the bucket stays the same
    // throughout.
    SetSheets(LevelRows({1000000, 1000000}), kBuckets);
    record.level = 1;
    manager->InitializeWithBetBucket(&record);
    for (const BetCase& c : bets) {
        // The offset grows from bet to bet, so the XP of one bet is the difference.
        const int64_t before = record.offset;
        manager->SetBetAmount(c.bet);
        BetBucketVO* bucket = manager->GetCurrentBetBucketVO();
        EXPECT_EQ(bucket->betStatus, c.status) << c.bet;
        EXPECT_FALSE(manager->UpdateXPFromBetAmount());
        EXPECT_EQ(record.offset - before, c.xpPerBet) << c.bet;
    }
}

TEST_F(KSLevelManagerTest, BetXpKeepsTheRestAsAFraction) {
    SetSheets(LevelRows({100, 100}), "[{\"level\":1,\"bet01\":10,\"betFactor01\":25000}]");
    record.level = 1;
    // Needed for the rest of one bet to reach the next. Without it the fake reads the fraction
    // back as 0, and the second bet would give 2 XP again.
    record.keepFraction = true;
    manager->InitializeWithBetBucket(&record);
    manager->SetBetAmount(10);
    // 25000 units are 2 whole XP with 5000 units left. The next bet adds 25000 to that rest, which
    // makes 30000, or exactly 3 XP.
    manager->UpdateXPFromBetAmount();
    EXPECT_EQ(record.offset, 2);
    EXPECT_EQ(record.fraction, 5000);
    // The bar shows the fractional XP too.
    EXPECT_FLOAT_EQ(manager->GetLevelBarProgress(), 2.5f / 100);
    manager->UpdateXPFromBetAmount();
    EXPECT_EQ(record.offset, 5);
    EXPECT_EQ(record.fraction, 0);

    // Half of 7 is 3.5, so 3 XP are added to the 5, and 5000 units remain. Game progression uses
    // the same fraction store as the bets.
    manager->setGameProgressionToXpPercentage(50);
    manager->UpdateXPFromGameProgression(7);  // 3.5 XP
    EXPECT_EQ(record.offset, 8);
    EXPECT_EQ(record.fraction, 5000);
}

TEST_F(KSLevelManagerTest, LevellingByBetsMovesToTheNextBucket) {
    SetSheets(LevelRows({3, 3, 3, 3, 3, 3}),
              "[{\"level\":1,\"bet01\":10,\"betFactor01\":20000},{\"level\":2,\"bet01\":10,\"betFactor01\":"
              "70000}]");
    record.level = 1;
    manager->InitializeWithBetBucket(&record);
    manager->SetBetAmount(10);
    manager->UpdateXPFromBetAmount();  // 2 XP
    EXPECT_EQ(manager->GetCurrentBetBucketVO()->level, 1);
    EXPECT_TRUE(manager->UpdateXPFromBetAmount());  // 2 more: level 2
    // The chosen band is kept on the bucket record, so the bet is set again now that level 2's
    // bucket is in use.
    manager->SetBetAmount(10);
    // One XP was left at level 2. With 7 more that is 8, less 3 for level 2 and 3 for level 3,
    // which leaves 2 at level 4.
    EXPECT_TRUE(manager->UpdateXPFromBetAmount());  // 7 XP from level 2's bucket
    EXPECT_EQ(record.level, 4);
    EXPECT_EQ(record.offset, 2);
}

TEST_F(KSLevelManagerTest, BetsOutsideTheFirstBandFeedThePiggyBank) {
    SetSheets(LevelRows({1000000}), kBuckets);
    record.level = 1;
    manager->InitializeWithBetBucket(&record);
    manager->setPiggyBankRoundOffFactor(50);
    manager->setPiggyBankBonusFactor(10);
    manager->SetBetAmount(100);  // first band: untouched
    EXPECT_EQ(manager->GetPiggyBankReward(false), 0);
    manager->SetBetAmount(730);
    // The bonus factor is a percentage of the bet: 10 percent of 730 is 73. The value is also
    // written to the player record at once.
    EXPECT_EQ(manager->GetPiggyBankReward(false), 73);
    EXPECT_EQ(record.piggy, 73);
    // 73 is rounded up to the next multiple of 50, though 50 itself would be nearer. The same call
    // empties the bank, here and in the player record.
    EXPECT_EQ(manager->CalculateRoundedPiggyBankReward(), 100);
    EXPECT_EQ(manager->GetPiggyBankReward(false), 0);
    EXPECT_EQ(record.piggy, 0);

    // A round-off of 0 switches the piggy bank off: the same bet as before now adds nothing, and
    // nothing is divided by zero.
    manager->setPiggyBankRoundOffFactor(0);
    manager->SetBetAmount(730);
    EXPECT_EQ(manager->GetPiggyBankReward(false), 0);
    EXPECT_EQ(manager->CalculateRoundedPiggyBankReward(), 0);
}

// ---- The bar -------------------------------------------------------------------------------

TEST_F(KSLevelManagerTest, BarFillsTowardsTheTargetWithoutALevelUp) {
    Start({100, 100}, 1, 10);
    manager->UpdateXP(5);
    EXPECT_TRUE(manager->IsLevelMeterInProgress());
    EXPECT_EQ(manager->GetCurrentLevel(), 1);
    int frames = 0;
    // The frame limit turns a bar that never settles into a failed check instead of an endless
    // loop.
    while (manager->IsLevelMeterInProgress() && frames < 100) {
        manager->Update();
        ++frames;
    }
    EXPECT_LE(frames, 7);
    EXPECT_FLOAT_EQ(manager->GetCurrentLevelBarProgress(), 0.15f);
}

TEST_F(KSLevelManagerTest, BarWrapsAfterALevelUp) {
    Start({100, 100, 100}, 1, 95);
    EXPECT_FLOAT_EQ(manager->GetCurrentLevelBarProgress(), 0.95f);
    manager->UpdateXP(25);
    // The target moves at once to the new level's share, 95 + 25 - 100 = 20 of 100, while the
    // shown bar and the shown level still have to catch up.
    EXPECT_FLOAT_EQ(manager->GetLevelBarProgress(), 0.2f);
    EXPECT_EQ(manager->GetCurrentLevel(), 1);  // shown until the bar wraps

    float highest = 0;
    int frames = 0;
    while (manager->GetCurrentLevel() == 1 && frames < 100) {
        // Read before the update, so the last value ahead of the wrap is included. The bar has to
        // fill to the end first and not jump back from 0.95.
        highest = std::max(highest, manager->GetCurrentLevelBarProgress());
        manager->Update();
        ++frames;
    }
    EXPECT_GE(highest, 0.99f);
    EXPECT_EQ(manager->GetCurrentLevel(), 2);
    EXPECT_FLOAT_EQ(manager->GetCurrentLevelBarProgress(), 0.01f);
    while (manager->IsLevelMeterInProgress() && frames < 200) {
        // The extra 0.011 allows for about one step past the target before the bar settles on it
        // exactly.
        EXPECT_LE(manager->GetCurrentLevelBarProgress(), 0.2f + 0.011f);
        manager->Update();
        ++frames;
    }
    EXPECT_FALSE(manager->IsLevelMeterInProgress());
    EXPECT_FLOAT_EQ(manager->GetCurrentLevelBarProgress(), 0.2f);
}

// ---- The unsent bonus's note -------------------------------------------------------------------

// The bonus of level-ups that no save has carried yet is kept on the device
// per player: a new process (after a kill) takes it back, a save carrying it
// clears it, and a player signing in after another neither takes nor carries
// the other's.
TEST_F(KSLevelManagerTest, TheUnsentBonusOutlivesTheProcessForItsOwnPlayerOnly) {
    kestova::KSUserDataManager* users = KSGame::GetUserDataManager();
    ASSERT_NE(users, nullptr);
    // The player's id is set before Initialize, which is where the manager takes up the note kept
    // for that player.
    const auto signIn = [this, users](const char* player) {
        users->SetBlobID(player);
        manager->Initialize(&record);
    };
    const auto newProcess = [this] {
        KSLevelManager::Purge();
        // Purge destroys the old instance, so the fixture's pointer has to be fetched anew.
        // Settings made on the old one do not carry over, and auto-save is switched off again
        // before set-up.
        manager = KSLevelManager::GetInstance();
        manager->setEnableAutoSave(false);
        manager->Initialize(&record);
    };
    // Set before Start, so that the bonus earned next is noted under Ann's id.
    users->SetBlobID("Ann_1");
    Start({100, 200, 300, 400}, 1, 90);
    manager->UpdateXP(20);
    ASSERT_EQ(manager->GetUnsentLevelUpReward(), Rewards(200, 2));
    newProcess();
    EXPECT_EQ(manager->GetUnsentLevelUpReward(), Rewards(200, 2)) << "taken back after a kill";
    // Two separate things are tracked: the queue feeds the popup and is lost with the process,
    // while the unsent sum is for the next save and comes back from the note.
    EXPECT_EQ(manager->GetLevelUpRewardMultiple(false), Rewards(0, 0)) << "nothing queued for the popup";

    signIn("Bob_2");
    EXPECT_EQ(manager->GetUnsentLevelUpReward(), Rewards(0, 0)) << "Ann's is not Bob's";
    // Both players share the one fake record, so this goes on from level 2 with 10 XP. 200 more
    // reaches level 3, worth 300 and 3.
    manager->UpdateXP(200);
    EXPECT_EQ(manager->GetUnsentLevelUpReward(), Rewards(300, 3));
    signIn("Ann_1");
    EXPECT_EQ(manager->GetUnsentLevelUpReward(), Rewards(200, 2)) << "Bob's queued bonus stays Bob's";
    manager->MarkLevelUpRewardSent({200, 2});
    EXPECT_EQ(manager->GetUnsentLevelUpReward(), Rewards(0, 0));
    newProcess();
    EXPECT_EQ(manager->GetUnsentLevelUpReward(), Rewards(0, 0)) << "carried by a save, not again";
    // Clearing Ann's note must leave Bob's alone, even after another restart in between.
    signIn("Bob_2");
    EXPECT_EQ(manager->GetUnsentLevelUpReward(), Rewards(300, 3));
}

// The LevelUp popup takes the queue whether or not a save has carried its
// bonus yet: what none carried stays unsent for the next save to carry, in
// the note too, and what one carried is not sent again.
TEST_F(KSLevelManagerTest, TakingTheQueueKeepsTheBonusNoSaveCarried) {
    kestova::KSUserDataManager* users = KSGame::GetUserDataManager();
    ASSERT_NE(users, nullptr);
    users->SetBlobID("Ann_1");
    const struct {
        const char* what;
        bool single;  // taken by GetLevelUpReward instead of GetLevelUpRewardMultiple
    } takes[] = {{"both rewards", false}, {"the single reward", true}};
    for (const auto& take : takes) {
        SCOPED_TRACE(take.what);
        Start({100, 200, 300, 400}, 1, 90);
        manager->UpdateXP(20);
        // Marking takes away just the amounts that the save carried. The queue still holds level
        // 2, so the popup can show it later.
        manager->MarkLevelUpRewardSent({200, 2});  // a round's save carried level 2's
        manager->UpdateXP(200);                    // level 3's, by XP whose save carries none
        if (take.single)
            EXPECT_EQ(manager->GetLevelUpReward(true), 500);
        else
            EXPECT_EQ(manager->GetLevelUpRewardMultiple(true), Rewards(500, 5));
        EXPECT_EQ(manager->GetLevelUpQueueSize(), 0u);
        // The popup took 500, but only level 3's 300 is still owed to a save. Clearing the unsent
        // sum along with the queue would lose it, and counting the whole queue would send level
        // 2's reward twice.
        EXPECT_EQ(manager->GetUnsentLevelUpReward(), Rewards(300, 3));

        KSLevelManager::Purge();
        manager = KSLevelManager::GetInstance();
        manager->setEnableAutoSave(false);
        manager->Initialize(&record);
        EXPECT_EQ(manager->GetUnsentLevelUpReward(), Rewards(300, 3)) << "taken back after a kill";
        manager->MarkLevelUpRewardSent({300, 3});
        EXPECT_EQ(manager->GetUnsentLevelUpReward(), Rewards(0, 0));
        manager->GetLevelUpRewardMultiple(true);
        EXPECT_EQ(manager->GetUnsentLevelUpReward(), Rewards(0, 0)) << "carried once";
    }
}

// ---- The player record ---------------------------------------------------------------------

TEST_F(KSLevelManagerTest, ReloadLetsGoOfTheOldRecordUntilSetUpAgain) {
    SetSheets(LevelRows({100, 200}));
    kestova::KSUserData* old = KSGame::GetUserData();
    ASSERT_NE(old, nullptr);
    manager->Initialize(old);
    EXPECT_EQ(manager->GetUserLevelDataDelegate(), static_cast<kestova::KSUserLevelDataDelegate*>(old));

    hub->InitiateLoading(true, false);
    ASSERT_NE(KSGame::GetUserData(), old);
    EXPECT_EQ(manager->GetUserLevelDataDelegate(), nullptr);
    // False is also the normal answer when no level is gained. Here it goes with a null record, so
    // there is nothing to add the XP to.
    EXPECT_FALSE(manager->UpdateXP(50));
    EXPECT_EQ(manager->GetLevelUpRewardMultiple(false), Rewards(0, 0));

    kestova::KSUserData* fresh = KSGame::GetUserData();
    manager->Initialize(fresh);
    EXPECT_EQ(manager->GetUserLevelDataDelegate(), static_cast<kestova::KSUserLevelDataDelegate*>(fresh));
    EXPECT_FALSE(manager->UpdateXP(50));
    // UpdateXP returned false here as well, since 50 XP do not complete a level of 100. The offset
    // shows that this time the XP was taken.
    EXPECT_EQ(fresh->GetLevelXpOffset(), 50);
}

TEST_F(KSLevelManagerTest, AnAccountSwitchLetsGoOfTheOldRecordToo) {
    SetSheets(LevelRows({100, 200}));
    manager->Initialize(KSGame::GetUserData());
    // Replaces the user data directly, without going through loading, so letting go of the record
    // cannot depend on the reload alone.
    KSGame::SetUserData(delegate->CreateUserObject());
    EXPECT_EQ(manager->GetUserLevelDataDelegate(), nullptr);
    EXPECT_FALSE(manager->UpdateXP(50));
}

TEST_F(KSLevelManagerTest, ReplacingAnotherRecordKeepsTheDelegate) {
    SetSheets(LevelRows({100, 200}));
    manager->Initialize(&record);
    // The game's own user data is replaced, but the manager is using the fixture's record.
    // Dropping whatever record is set, without comparing it to the replaced one, would fail here.
    hub->InitiateLoading(true, false);
    EXPECT_EQ(manager->GetUserLevelDataDelegate(), &record);
    EXPECT_FALSE(manager->UpdateXP(30));
    EXPECT_EQ(record.offset, 30);
}

}  // namespace
