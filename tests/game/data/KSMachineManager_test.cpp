// The machine catalogue: lookup and its cache, the unlock rules in their order
// with the timed rules' marks, the next-unlock and level-jump sets, opening a
// tapped machine, and the most-played list with its tie rule and fallback.
// The catalogue is a process-wide singleton whose cache is never cleared, so
// every test names its machines with a prefix of its own.
#include "game/data/KSMachineManager.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KSPlatformSDKManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/KSDummyScreen.h"
#include "casino/KSMachineLoaderDelegate.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineVO.h"
#include "game/data/PokerMachineVO.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/KSVIPManager.h"
#include "lobby/KSGenericHud.h"
#include "lobby/KSMachineOpenPopup.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/HeldClock.h"
#include "support/HubTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "webgames/bridge/WebviewBaseScreen.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace kestova;

// Gift and window ends are written as this second plus an offset, and the server time is held on
// it, so the seconds left can be compared exactly: an end of 1800000060 leaves 60.
constexpr int64_t kNow = 1800000000;

// The root must be a JSON object. Any other root makes the cast null, which fails the test with
// the text shown, yet null is still handed to the caller and the test body goes on.
engine::Dictionary* Parse(const std::string& text) {
    auto* dictionary = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(text));
    EXPECT_NE(dictionary, nullptr) << text;
    return dictionary;
}

// The product's answers, with a level the test sets.
class LevelDelegate : public KSMachineLoaderDelegate {
public:
    // Read afresh on every call, so a test can change the player's level between two evaluations
    // without installing another delegate.
    long GetCurrentLevelFromGame() override { return level; }
    int64_t GetMachineUnlockForMachine(int) override { return 0; }
    bool IsPurchasedRoomAvailable(int machineType, KSMachineCategory) override {
        askedType = machineType;
        return false;
    }
    std::string GetStoreUrl() override { return ""; }
    void SetMachineUnlockForMachine(int machineType, KSMachineCategory category) override {
        unlocked.push_back(machineType * 10 + static_cast<int>(category));
    }
    int level = 1;
    int askedType = -1;
    std::vector<int> unlocked;
};

// Tests fill this by position, so the order of the members is part of every table below: {"m", 50,
// 2, 7} is level 50, VIP tier 2, type 7. The defaults give a row that is neither VIP nor featured
// and asks for level 1.
struct Machine {
    // Not explicit, which lets inner braces such as {Id("a12"), 12} convert to a Machine inside a
    // vector's braces.
    Machine(std::string id, int level = 1, int vip = 0, int type = 0, bool featured = false,
            std::string extra = "")
        : id(std::move(id)),
          level(level),
          vip(vip),
          type(type),
          featured(featured),
          extra(std::move(extra)) {}
    std::string id;
    int level;
    int vip;
    int type;
    bool featured;
    std::string extra;  // more members of the row, JSON
};

// The name and the shown name are made from the id, so a test can tell what a record will display:
// id "x" is shown as "x shown". Nothing is escaped, so ids must hold no quotes or backslashes.
std::string RowJson(const Machine& m) {
    std::string row = "{\"machine_identifier\":\"" + m.id + "\",\"machine_name\":\"" + m.id +
                      "_name\",\"machine_displayName\":\"" + m.id +
                      " shown\",\"machine_levelRequired\":" + std::to_string(m.level) +
                      ",\"machine_VIPTier\":" + std::to_string(m.vip) +
                      ",\"machine_type\":" + std::to_string(m.type) +
                      ",\"machine_featured\":" + (m.featured ? "true" : "false");
    // Spliced in as it stands: it has to be whole "key":value members without a comma at either
    // end. The check for empty text keeps a stray comma from breaking the row.
    if (!m.extra.empty()) row += "," + m.extra;
    return row + "}";
}

// Rows keep their order and repeated ids are kept too. Tests depend on both, for the order of the
// unlock sets and for the second row of one id. No machines give "[]".
std::string RowsJson(const std::vector<Machine>& machines) {
    std::string out;
    for (const Machine& m : machines) out += (out.empty() ? "" : ",") + RowJson(m);
    return "[" + out + "]";
}

// A null record becomes the text "null", so a bad list shows up as a readable mismatch instead of
// a crash.
std::vector<std::string> Ids(const std::vector<KSMachineVO*>& records) {
    std::vector<std::string> ids;
    for (KSMachineVO* record : records) ids.push_back(record ? record->machine_identifier : "null");
    return ids;
}

// Sets up the shared catalogue with a delegate whose level the test controls, a held server time
// and an id prefix of its own. A test then configures rows, sets gifts, windows or counts, and
// asks the catalogue. All of these go into singletons that outlive the test, which is why TearDown
// takes them out one by one.
class CatalogueTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        zbrtest::HubTest::SetUp();
        InstallDelegate();
        Catalogue()->setCasinoMachineDelegate(&levels);
        // Held, so the times left on gifts and windows are exactly those set
        // from kNow.
        zbrtest::SetServerTimeHeld(kNow);
        // Static, so it goes on counting from test to test in one process, and the name "m"
        // becomes "t1_m" in one test and "t2_m" in the next. With a repeated prefix a lookup could
        // return the record an earlier test left in the cache.
        static int testNumber = 0;
        prefix = "t" + std::to_string(++testNumber) + "_";
    }
    void TearDown() override {
        KSMachineManager* catalogue = Catalogue();
        // The delegate is a member of this fixture and dies with it, while the catalogue lives on,
        // so its pointer has to be taken out here.
        catalogue->setCasinoMachineDelegate(nullptr);
        // Gifts and windows left in place could unlock machines in a later test that expects them
        // locked.
        catalogue->setGiftedMachines(nullptr);
        catalogue->setLTEMMachines(nullptr);
        catalogue->setCurrentMachineVO(nullptr);
        // Back to a default record, so a tier set by an unlock case does not open VIP machines in
        // later tests.
        KSVIPManager::GetInstance()->SetVIPUserData({});
        KSGameDataManager::GetInstance()->setMachineData(nullptr);
        zbrtest::HubTest::TearDown();
    }
    static KSMachineManager* Catalogue() { return KSMachineManager::GetInstance(); }
    std::string Id(const std::string& name) const { return prefix + name; }

    // Slots, bingo and poker sections (empty ones are left out).
    void Configure(const std::vector<Machine>& slots, const std::vector<Machine>& bingo = {},
                   const std::vector<Machine>& poker = {}) {
        // The three sections differ in shape: slots sit under "machine", bingo rooms under
        // "machines", and poker is a bare array. The slots section is written even when it has no
        // rows. Only the configuration is replaced, so records already cached stay as they were.
        std::string json = "{";
        json += "\"MachineConfig\":{\"machine\":" + RowsJson(slots) + "}";
        if (!bingo.empty()) json += ",\"BingoMachineConfig\":{\"machines\":" + RowsJson(bingo) + "}";
        if (!poker.empty()) json += ",\"PokerMachineConfig\":" + RowsJson(poker);
        KSGameDataManager::GetInstance()->setMachineData(Parse(json + "}"));
    }
    // Replaces the user's whole parameter dictionary, so counts from an earlier call do not
    // linger. The assertion leaves only this helper; the calling test goes on after it.
    void SetStats(const std::string& json) {
        KSUserData* user = KSGame::GetUserData();
        ASSERT_NE(user, nullptr);
        user->setParameters(Parse(json));
    }

    LevelDelegate levels;
    std::string prefix;
};

// ---- Unlock rules --------------------------------------------------------------

struct UnlockCase {
    const char* name;
    Machine machine;
    KSMachineCategory category;
    // The level the delegate reports while the case runs, compared with the level of the machine's
    // row.
    int playerLevel;
    int playerTier;
    bool preview;
    const char* gifts;  // JSON with "%ID%" for the machine's id and times relative to now
    // Window ends by machine type, the type written as text, with "-1" standing for all slots. As
    // with gifts, empty text means that none are set.
    const char* windows;
    bool unlocked;
    // Whether a timed rule was the one that opened the machine, seen as isTimeUnlocked on its
    // record.
    bool marked;
    // Seconds left, compared only when the case is marked. Otherwise the test expects the value it
    // planted beforehand, and the 0 in the row is not looked at.
    int64_t remaining;
};

// Runs two passes: the id first, then the times. Each pass repeats until its mark is gone, so the
// id itself must not contain either mark or the loops would not end.
std::string Fill(std::string text, const std::string& id) {
    for (size_t at; (at = text.find("%ID%")) != std::string::npos;) text.replace(at, 4, id);
    // "%+N%" is now + N seconds.
    for (size_t at; (at = text.find("%+")) != std::string::npos;) {
        // The search starts after the "%+", so it finds the closing percent sign and not the
        // opening one. That sign must be there for the cut below to make sense.
        size_t end = text.find('%', at + 2);
        // The number carries its own sign, which is how past times are written: "%+-5%" gives -5
        // and so 1799999995, while "%+60%" gives 1800000060.
        long long delta = std::stoll(text.substr(at + 2, end - at - 2));
        // The length covers both percent signs. Only digits are put back, so the next search moves
        // on to the next mark.
        text.replace(at, end - at + 1, std::to_string(kNow + delta));
    }
    return text;
}

// Most rows ask for level 50 from a level 1 player, which takes the level rule out and leaves the
// rule under test to decide. Rows where an earlier rule wins carry a running gift as well: the
// machine opens either way, and only the missing mark shows that the timed rule was not reached.
// An end equal to the current time counts as over, and an ended gift with free spins left opens
// the machine without marking it.
const UnlockCase kUnlockCases[] = {
    {"level equal to the requirement",
     {"m", 10},
     KSMachineCategorySlots,
     10,
     0,
     false,
     "",
     "",
     true,
     false,
     0},
    {"level below the requirement", {"m", 10}, KSMachineCategorySlots, 9, 0, false, "", "", false, false, 0},
    {"featured wins before any timed rule",
     {"m", 10, 0, 0, true},
     KSMachineCategorySlots,
     1,
     0,
     false,
     R"({"all_machines":{"unlock_time":"%+60%"}})",
     "",
     true,
     false,
     0},
    {"preview wins before any timed rule",
     {"m", 10},
     KSMachineCategorySlots,
     1,
     0,
     true,
     R"({"all_machines":{"unlock_time":"%+60%"}})",
     "",
     true,
     false,
     0},
    {"level wins before any timed rule",
     {"m", 5},
     KSMachineCategorySlots,
     5,
     0,
     false,
     R"({"%ID%":{"unlock_time":"%+60%"}})",
     "",
     true,
     false,
     0},
    {"VIP machine, player a tier below",
     {"m", 50, 3},
     KSMachineCategorySlots,
     1,
     2,
     false,
     "",
     "",
     false,
     false,
     0},
    {"VIP machine, player at its tier",
     {"m", 50, 3},
     KSMachineCategorySlots,
     1,
     3,
     false,
     "",
     "",
     true,
     false,
     0},
    {"tier-0 machine is never a VIP unlock",
     {"m", 50, 0},
     KSMachineCategorySlots,
     1,
     0,
     false,
     "",
     "",
     false,
     false,
     0},
    {"gift of every machine, 60 s left",
     {"m", 50},
     KSMachineCategorySlots,
     1,
     0,
     false,
     R"({"all_machines":{"unlock_time":"%+60%"}})",
     "",
     true,
     true,
     60},
    {"gift of every machine at its end",
     {"m", 50},
     KSMachineCategorySlots,
     1,
     0,
     false,
     R"({"all_machines":{"unlock_time":"%+0%"}})",
     "",
     false,
     false,
     0},
    {"gift of this machine, 30 s left",
     {"m", 50},
     KSMachineCategorySlots,
     1,
     0,
     false,
     R"({"%ID%":{"unlock_time":"%+30%"}})",
     "",
     true,
     true,
     30},
    {"ended gift with free spins left",
     {"m", 50},
     KSMachineCategorySlots,
     1,
     0,
     false,
     R"({"%ID%":{"unlock_time":"%+-5%","free_spin":"3"}})",
     "",
     true,
     false,
     0},
    {"ended gift without free spins",
     {"m", 50},
     KSMachineCategorySlots,
     1,
     0,
     false,
     R"({"%ID%":{"unlock_time":"%+-5%","free_spin":"0"}})",
     "",
     false,
     false,
     0},
    {"gift of another machine",
     {"m", 50},
     KSMachineCategorySlots,
     1,
     0,
     false,
     R"({"other":{"unlock_time":"%+60%"}})",
     "",
     false,
     false,
     0},
    {"all-slots window, non-VIP slot",
     {"m", 50},
     KSMachineCategorySlots,
     1,
     0,
     false,
     "",
     R"({"-1":"%+90%"})",
     true,
     true,
     90},
    {"all-slots window, VIP slot",
     {"m", 50, 2},
     KSMachineCategorySlots,
     1,
     0,
     false,
     "",
     R"({"-1":"%+90%"})",
     false,
     false,
     0},
    {"all-slots window, VIP slot with its type's window",
     {"m", 50, 2, 7},
     KSMachineCategorySlots,
     1,
     0,
     false,
     "",
     R"({"-1":"%+90%","7":"%+20%"})",
     false,
     false,
     0},
    {"bingo room by its own type's window",
     {"m", 50, 0, 7},
     KSMachineCategoryBingo,
     1,
     0,
     false,
     "",
     R"({"-1":"%+90%","7":"%+20%"})",
     true,
     true,
     20},
    {"bingo room without its type's window",
     {"m", 50, 0, 8},
     KSMachineCategoryBingo,
     1,
     0,
     false,
     "",
     R"({"-1":"%+90%","7":"%+20%"})",
     false,
     false,
     0},
    {"slot by its type's window",
     {"m", 50, 0, 4},
     KSMachineCategorySlots,
     1,
     0,
     false,
     "",
     R"({"4":"%+15%"})",
     true,
     true,
     15},
    {"ended window",
     {"m", 50, 0, 4},
     KSMachineCategorySlots,
     1,
     0,
     false,
     "",
     R"({"4":"%+0%"})",
     false,
     false,
     0},
};

// Runs every row against the same catalogue, so whatever one row sets, the next has to set again
// or clear: configuration, level, tier, gifts and windows.
TEST_F(CatalogueTest, UnlockRulesStopAtTheFirstThatHolds) {
    int n = 0;
    for (const UnlockCase& c : kUnlockCases) {
        SCOPED_TRACE(c.name);
        Machine machine = c.machine;
        // A new id for every row, because a cached record would bring the previous row's level,
        // preview flag and marks with it.
        machine.id = Id("u" + std::to_string(++n));
        if (c.category == KSMachineCategoryBingo)
            Configure({}, {machine});
        else
            Configure({machine});
        levels.level = c.playerLevel;
        KSVIPManager::VIPUserData vip;
        vip.currentTier = c.playerTier;
        KSVIPManager::GetInstance()->SetVIPUserData(vip);
        // Empty text passes null, which removes the gifts of the row before. The same holds for
        // the windows below.
        Catalogue()->setGiftedMachines(*c.gifts ? Parse(Fill(c.gifts, machine.id)) : nullptr);
        Catalogue()->setLTEMMachines(*c.windows ? Parse(Fill(c.windows, machine.id)) : nullptr);
        // Looked up before the evaluation so that the preview flag and the planted value land on
        // the cached record, the one the unlock check reads and marks.
        KSMachineVO* record = Catalogue()->GetMachineData(machine.id, c.category);
        ASSERT_NE(record, nullptr);
        record->setIsPreviewEnabled(c.preview);
        // An earlier evaluation's marks that a rule before the timed ones must leave alone.
        record->timeUnlockRemaining = -7;

        EXPECT_EQ(Catalogue()->IsMachineUnlocked(machine.id, c.category), c.unlocked);
        EXPECT_EQ(record->isTimeUnlocked, c.marked);
        // An unmarked case must leave the planted -7 alone, also when the timed rules were tried
        // and none held, because the record was not marked before.
        if (c.marked)
            EXPECT_EQ(record->timeUnlockRemaining, c.remaining);
        else
            EXPECT_EQ(record->timeUnlockRemaining, -7);
        // Lets go of the row's temporary objects before the next row builds its own.
        engine::AutoreleasePool::shared().drain();
    }
}

TEST_F(CatalogueTest, AnUnknownMachineIsLockedAndNeverCached) {
    Configure({{Id("known"), 1}});
    // A gift of every machine is running, so the refusals below come from the missing record and
    // not from a lack of any rule that could open it.
    Catalogue()->setGiftedMachines(Parse(Fill(R"({"all_machines":{"unlock_time":"%+60%"}})", "")));
    EXPECT_FALSE(Catalogue()->IsMachineUnlocked(Id("ghost"), KSMachineCategorySlots));
    EXPECT_FALSE(Catalogue()->GetIsForceUnlockedAllMachines(Id("ghost"), KSMachineCategorySlots));
    // Resetting an id without a record must do nothing. The lookup after it proves that neither
    // this call nor the two checks before it left an entry behind.
    Catalogue()->ResetGiftedMachine(Id("ghost"), KSMachineCategorySlots);
    EXPECT_EQ(Catalogue()->GetMachineDataForCategory(KSMachineCategorySlots)->objectForKey(Id("ghost")),
              nullptr);
    EXPECT_EQ(Catalogue()->GetMachineFolder(Id("ghost"), KSMachineCategorySlots), "");
    EXPECT_EQ(Catalogue()->GetMachineFolder(Id("known"), KSMachineCategorySlots), "");  // no assets listed
    // Trivia has no section and roulette no records.
    EXPECT_EQ(Catalogue()->GetMachineData(Id("known"), KSMachineCategoryTrivia), nullptr);
    EXPECT_EQ(Catalogue()->GetMachineData(Id("known"), KSMachineCategoryRoulette), nullptr);
}

// The row asks for level 50 and the player has level 1, so the type 4 window is the only thing
// that can open the machine, and the marks follow that window alone.
TEST_F(CatalogueTest, AnEndedWindowClearsTheMarksOnTheNextEvaluation) {
    const std::string id = Id("window");
    Configure({{id, 50, 0, 4}});
    Catalogue()->setLTEMMachines(Parse(Fill(R"({"4":"%+40%"})", "")));
    KSMachineVO* record = Catalogue()->GetMachineData(id, KSMachineCategorySlots);
    ASSERT_TRUE(Catalogue()->IsMachineUnlocked(id, KSMachineCategorySlots));
    EXPECT_TRUE(record->isTimeUnlocked);

    // The window now ended a second ago. The evaluation has to undo the marks of the earlier one,
    // or the lobby would go on reading a time left on a locked machine.
    Catalogue()->setLTEMMachines(Parse(Fill(R"({"4":"%+-1%"})", "")));
    EXPECT_FALSE(Catalogue()->IsMachineUnlocked(id, KSMachineCategorySlots));
    EXPECT_FALSE(record->isTimeUnlocked);
    // Zero here, while the unlock table expects its planted value to stay: the time is cleared on
    // a record that was marked.
    EXPECT_EQ(record->timeUnlockRemaining, 0);

    // The lobby's reset after a gift ran out.
    Catalogue()->setLTEMMachines(Parse(Fill(R"({"4":"%+40%"})", "")));
    ASSERT_TRUE(Catalogue()->IsMachineUnlocked(id, KSMachineCategorySlots));
    // The window still has 40 seconds to run, so the cleared marks are the work of the reset and
    // not of an expiry.
    Catalogue()->ResetGiftedMachine(id, KSMachineCategorySlots);
    EXPECT_FALSE(record->isTimeUnlocked);
    EXPECT_EQ(record->timeUnlockRemaining, 0);
}

// ---- Next-unlock and level-jump sets ---------------------------------------------------

TEST_F(CatalogueTest, NextUnlockAndLevelJumpSets) {
    // The rows are out of level order, two share level 8, and a VIP machine sits at 6, between 5
    // and 8. From level 5 the next set is therefore both machines at 8: the VIP one is passed over
    // and does not count as the nearest level.
    Configure({{Id("a12"), 12}, {Id("b8"), 8}, {Id("vip6"), 6, 2}, {Id("c5"), 5}, {Id("d8"), 8}});
    struct {
        // The set lies strictly above this level: 8 gives the machine at 12 and not those at 8,
        // and 12 gives an empty list because nothing is higher.
        int level;
        std::vector<std::string> expected;
    } next[] = {
        {5, {Id("b8"), Id("d8")}},
        {4, {Id("c5")}},
        {8, {Id("a12")}},
        {12, {}},
    };
    for (const auto& c : next) {
        SCOPED_TRACE(c.level);
        std::vector<KSMachineVO*> found = Catalogue()->GetNextSetMachineUnlockAtLevel(c.level);
        // Machines that share the level come in the order of their rows.
        EXPECT_EQ(Ids(found), c.expected);
        // The cached records, the ones the lobby holds.
        for (KSMachineVO* record : found)
            EXPECT_EQ(record,
                      Catalogue()->GetMachineData(record->machine_identifier, KSMachineCategorySlots));
    }
    struct {
        // The lower end is left out and the upper one included: 4 to 5 gives the machine at 5, 5
        // to 12 leaves it out but takes the one at 12, and 12 to 12 is empty.
        int from, to;
        std::vector<std::string> expected;
    } jumps[] = {
        {5, 12, {Id("a12"), Id("b8"), Id("d8")}},
        {12, 12, {}},
        {4, 5, {Id("c5")}},
        {7, 8, {Id("b8"), Id("d8")}},
    };
    for (const auto& c : jumps) {
        SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
        // The order is that of the rows and not of the levels, so the machine at 12 comes before
        // those at 8. The VIP machine at 6 is left out although 5 to 12 spans it.
        EXPECT_EQ(Ids(Catalogue()->GetUnlockingMachineSetForLevelJump(c.from, c.to)), c.expected);
    }
}

// ---- Lookup and cache --------------------------------------------------------------

TEST_F(CatalogueTest, LookupsKeepTheirCachedRecords) {
    Configure({{Id("s1"), 1}, {Id("s2"), 1}}, {},
              {{Id("p1"), 1, 0, 0, false, "\"machine_category\":\"jacks\""}});
    KSMachineVO* first = Catalogue()->GetMachineData(Id("s1"), KSMachineCategorySlots);
    ASSERT_NE(first, nullptr);
    // Ends the pool's hold on whatever the lookup created. Getting the same record afterwards
    // shows that the cache keeps a reference of its own.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(Catalogue()->GetMachineData(Id("s1"), KSMachineCategorySlots), first);

    // A changed row for a cached id is not seen; new ids are added.
    Configure({{Id("s1"), 40}, {Id("s2"), 1}, {Id("s3"), 1}});
    engine::Dictionary* all = Catalogue()->GetAllMachineData();
    engine::Dictionary* slots = Catalogue()->GetMachineDataForCategory(KSMachineCategorySlots);
    // The whole map is keyed by category number as text, slots being "0", and asking for one
    // category gives that very dictionary and not a copy.
    EXPECT_EQ(slots, dynamic_cast<engine::Dictionary*>(all->objectForKey("0")));
    EXPECT_EQ(slots->objectForKey(Id("s1")), first);
    // The new row says 40, but the record was built from the old one and keeps its 1.
    EXPECT_EQ(first->machine_levelRequired, 1);
    EXPECT_NE(slots->objectForKey(Id("s3")), nullptr);
    // Blackjack and keno always get a dictionary, even without a section.
    EXPECT_NE(Catalogue()->GetMachineDataForCategory(KSMachineCategoryBlackjack), nullptr);
    EXPECT_NE(Catalogue()->GetMachineDataForCategory(KSMachineCategoryKeno), nullptr);
    // A fresh build is another object.
    EXPECT_NE(Catalogue()->GetMachineDataFromGameData(Id("s1"), KSMachineCategorySlots), first);
}

// Rooms looked up one after another, as a lobby does for each icon: each is
// its section's first row of that id, a record of its own, and a room first
// asked for after the configuration changed is made of the new one.
TEST_F(CatalogueTest, RoomsLookedUpInTurnComeFromTheConfigurationInForce) {
    std::vector<Machine> rooms;
    // Levels run from 1 upwards, so a record's level tells which row it was made from: r3 must
    // read 4, and a 99 would mean the second row was taken.
    for (int i = 0; i < 40; ++i) rooms.push_back({Id("r" + std::to_string(i)), i + 1});
    rooms.push_back({Id("r3"), 99});  // a second row of r3 is never the one found
    Configure({}, rooms);
    std::vector<KSMachineVO*> seen;
    // Only the first 20 of the 40 rooms are looked up. The rest stay uncached, which the changed
    // configuration further down needs.
    for (int i = 0; i < 20; ++i) {
        KSMachineVO* room = Catalogue()->GetMachineData(Id("r" + std::to_string(i)), KSMachineCategoryBingo);
        ASSERT_NE(room, nullptr) << i;
        EXPECT_EQ(room->machine_identifier, Id("r" + std::to_string(i)));
        EXPECT_EQ(room->machine_levelRequired, i + 1);
        // Compares with every room seen so far, which would catch one record being handed out
        // again for another id.
        for (KSMachineVO* other : seen) EXPECT_NE(room, other);
        seen.push_back(room);
    }
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(Catalogue()->GetMachineData(Id("r3"), KSMachineCategoryBingo), seen[3]);
    EXPECT_EQ(Catalogue()->GetMachineData(Id("none"), KSMachineCategoryBingo), nullptr);

    // New rows for the rooms not asked for yet: those are what they read.
    std::vector<Machine> changed;
    // None of these levels equals the room's old one, so the source can be read off: r30 was not
    // asked for before and gives 50 + 30 = 80, while a rebuilt r3 would give 53 instead of its
    // cached 4.
    for (int i = 0; i < 40; ++i) changed.push_back({Id("r" + std::to_string(i)), 50 + i});
    Configure({}, changed);
    EXPECT_EQ(Catalogue()->GetMachineData(Id("r30"), KSMachineCategoryBingo)->machine_levelRequired, 80);
    EXPECT_EQ(Catalogue()->GetMachineData(Id("r3"), KSMachineCategoryBingo)->machine_levelRequired, 4)
        << "a cached record wins";
}

// ---- Opening a tapped machine -------------------------------------------------------

TEST_F(CatalogueTest, ATappedMachineBecomesTheCurrentOne) {
    Configure(
        {{Id("slot"), 1}}, {},
        {{Id("poker"), 1, 0, 0, false, "\"machine_category\":\"jacks\",\"machine_isPortraitGame\":true"}});
    // Starts at a value other than 0, so the 0 checked below can only come from opening the
    // machine.
    Catalogue()->setReloadGamePopupCounter(4);
    Catalogue()->OnMachineIconTapped(Id("poker"), KSMachineCategoryPoker, true, false, "");

    EXPECT_EQ(hub->getCurrentScreen(), Id("poker"));
    EXPECT_EQ(hub->getCurrentMachineType(), KSMachineCategoryPoker);
    // Comes from the row's "machine_category", given through the extra members.
    EXPECT_EQ(hub->getCurrentMachineSubType(), "jacks");
    EXPECT_EQ(Catalogue()->getCurrentMachineVO(),
              Catalogue()->GetMachineData(Id("poker"), KSMachineCategoryPoker));
    EXPECT_TRUE(Catalogue()->getMachineLoadStarted());
    // One second of tolerance around the held time, since the start time is compared as a
    // floating-point number.
    EXPECT_NEAR(static_cast<double>(Catalogue()->getMachineLoadStartTime()), static_cast<double>(kNow), 1);
    EXPECT_EQ(Catalogue()->getReloadGamePopupCounter(), 0);
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    // Asserted and not merely expected, because the first queued popup is read next.
    ASSERT_EQ(popups->GetPopupQueueSize(), 1);
    auto* reveal = dynamic_cast<KSMachineOpenPopup*>(popups->GetQueuedPopup(0));
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->GetMachineId(), Id("poker"));
    EXPECT_EQ(reveal->GetCategory(), KSMachineCategoryPoker);
    // Follows "machine_isPortraitGame" in the row, so the popup has to know the machine's
    // orientation and not just its id.
    EXPECT_TRUE(reveal->GetIsPortrait());
}

// ---- Most-played list -----------------------------------------------------------------

TEST_F(CatalogueTest, MostPlayedOrderWithItsTieRule) {
    // Level 5 keeps the machine that asks for 30 locked, which is what drops it from the list
    // despite its 40 spins.
    levels.level = 5;
    Configure({{Id("s1"), 1}, {Id("s2"), 1}, {Id("s3"), 1}, {Id("locked"), 30}, {Id("zero"), 1}},
              {{Id("b1"), 1}}, {{Id("p1"), 1}});
    // Counts are text and sit in three places, one for each kind of game, with bingo nesting them
    // under "playCount". The highest count, 90, belongs to an id without a row and must not
    // appear, nor may the locked machine or the one with 0.
    SetStats("{\"slotsStats\":{\"slotmachine_spins\":{\"" + Id("s1") + "\":\"12\",\"" + Id("locked") +
             "\":\"40\",\"" + Id("s2") + "\":\"12\",\"" + Id("zero") + "\":\"0\",\"" + Id("s3") +
             "\":\"3\",\"" + Id("unknown") + "\":\"90\"}},\"bingo\":{\"machineList\":{\"" + Id("b1") +
             "\":{\"playCount\":\"12\"}}},\"pokerStats\":{\"pokerroom_deals\":{\"" + Id("p1") +
             "\":\"20\"}}}");

    struct {
        // The list is cut after sorting. Three machines tie at 12 behind the 20 of p1, and they
        // come out in the reverse of slots s1, slots s2, bingo b1; a count of 3 cuts inside that
        // tie and keeps b1 and s2.
        int count;
        std::vector<std::string> expected;
    } cases[] = {
        {10, {Id("p1"), Id("b1"), Id("s2"), Id("s1"), Id("s3")}},
        {3, {Id("p1"), Id("b1"), Id("s2")}},
        {1, {Id("p1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(Ids(Catalogue()->GetMostPlayedMachineList(c.count)), c.expected);
    }
}

TEST_F(CatalogueTest, ManyEqualCountsEndInTheReverseOfTheirOrder) {
    // Enough ties that a sort with a non-strict comparator would misbehave;
    // the counters are inserted out of name order, which the dictionary keeps.
    std::vector<Machine> slots;
    engine::Dictionary* counters = engine::Dictionary::create();
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        // 17 and 40 have no common factor, so the 40 steps hit each number from 0 to 39 once, in
        // the order 0, 17, 34, 11 and so on. The ids are thus unique and far from name order.
        const std::string id = Id("tie" + std::to_string((i * 17) % 40));
        slots.push_back({id, 1});
        counters->setObject(engine::String::create("7"), id);
        // Inserting at the front builds the expected list as the reverse of the order in which the
        // counters go in.
        expected.insert(expected.begin(), id);
    }
    Configure(slots);
    engine::Dictionary* section = engine::Dictionary::create();
    section->setObject(counters, "slotmachine_spins");
    engine::Dictionary* parameters = engine::Dictionary::create();
    parameters->setObject(section, "slotsStats");
    KSGame::GetUserData()->setParameters(parameters);
    // 100 is more than the 40 machines, so nothing is cut and the whole order is compared.
    EXPECT_EQ(Ids(Catalogue()->GetMostPlayedMachineList(100)), expected);
}

TEST_F(CatalogueTest, WithoutCountsTheConfiguredListIsUsedWhole) {
    Configure({{Id("f1"), 1}, {Id("f2"), 1}});
    // A counter is present but reads 0. That counts as no play at all, so the list falls back to
    // the configured sheet.
    SetStats("{\"slotsStats\":{\"slotmachine_spins\":{\"" + Id("f1") + "\":\"0\"}}}");
    engine::Dictionary* sheets = engine::Dictionary::create();
    // The middle row names a machine without a configuration row. It has to be skipped without
    // ending the list, so the one after it still appears.
    sheets->setObject(
        zobrin::ZBRJSONParser::ParseData(
            "[{\"index\":0,\"id\":\"" + Id("f2") + "\",\"category\":0,\"type\":1},{\"index\":1,\"id\":\"" +
            Id("gone") + "\",\"category\":0},{\"index\":2,\"id\":\"" + Id("f1") + "\",\"category\":0}]"),
        KSMachineManager::kMostPlayedSheet);
    KSGameDataManager::GetInstance()->setGameData(sheets);

    // One machine is asked for and two come back: the limit applies to the counted list but not to
    // the fallback.
    EXPECT_EQ(Ids(Catalogue()->GetMostPlayedMachineList(1)), (std::vector<std::string>{Id("f2"), Id("f1")}));

    // Opening a machine reports the last one as the favourite.
    zbrtest::StartMarketingAutomation();
    Catalogue()->OnMachineIconTapped(Id("f2"), KSMachineCategorySlots, false, false, "");
    // Asserted so that reading the last call below does not touch an empty list.
    ASSERT_FALSE(zbrtest::MarketingCalls("SetMostPlayedGame").empty());
    // The argument is the display name and not the id, and it belongs to f1, the end of the list,
    // although f2 was tapped.
    EXPECT_EQ(zbrtest::MarketingCalls("SetMostPlayedGame").back().args[0].asString(), Id("f1") + " shown");
    // The fixture's TearDown clears the machine data but not the game data, so the sheet is
    // removed here.
    KSGameDataManager::GetInstance()->setGameData(nullptr);
}

// ---- Machine-entry refresh (server calls on worker threads) --------------------

// A HUD that counts its refreshes.
class CountingHud : public KSGenericHud {
public:
    CountingHud() : KSGenericHud("TestHud") {}
    // Takes the place of the real refresh and only notes the flag, so one comparison covers both
    // number and value: a list of a single false means one refresh, made with false.
    void RefreshHUD(bool flag) override { refreshes.push_back(flag); }
    std::vector<bool> refreshes;
};

// Lives outside the fixture because FakeNow takes no argument and has nowhere else to read from.
// Time moves only when a test changes it, and the timers notice on their next update.
time_t g_fakeNow = 0;
time_t FakeNow() {
    return g_fakeNow;
}

// A test scripts the server's answers, starts the refresh, calls Deliver to let the calls finish,
// and then checks the parameters sent, the error reports and the user's data. When an offset save
// is flagged as called, the refresh first waits for that save's notice or for a time limit, and
// only then asks the server.
class MachineEntryRefreshThreads : public zbrtest::GameConfigTest {
protected:
    static constexpr const char* kMethod = KSMachineManager::kEntryRefreshMethod;

    void SetUp() override {
        zbrtest::GameConfigTest::SetUp();
        // The refresh sends this id as its first parameter, where the first test looks for it.
        Users()->SetBlobID("blob-7");
        // Off, so the refresh goes straight to its server call. Tests of the waiting path switch
        // it on before they start.
        Users()->setOffsetSaveCalled(false);
        // Created with one reference. Once that is released after the hand-over, the raw pointer
        // is good only while the casino manager holds the HUD; releasing first could destroy it
        // before anyone else held it.
        hud = new CountingHud();
        KSCasinoManager::GetInstance()->setHUD(hud);
        hud->release();  // the casino manager holds it
        // These flags live outside the fixture and would otherwise carry over, so an update owed
        // in one test would look like the result of the next.
        Catalogue()->setPostCoinUpdateToMachine(false);
        fennics::WebviewBaseScreen::SetGameLoaded(false);
    }
    void TearDown() override {
        // Ends the manager's hold on the counting HUD, so its pointer must not be used after this.
        KSCasinoManager::GetInstance()->setHUD(nullptr);
        Users()->setOffsetSaveCalled(false);
        // Takes out the fake clock here, so it is removed even when a test ends early on a failed
        // assertion.
        zobrin::ZBRClock::SetSource(nullptr);
        fennics::WebviewBaseScreen::SetGameLoaded(false);
        zbrtest::GameConfigTest::TearDown();
    }
    static KSMachineManager* Catalogue() { return KSMachineManager::GetInstance(); }
    // Takes JSON text and not plain values, so "null" can be passed for an answer without data.
    // One call scripts one answer; answers queued one after another are used in that order.
    void ScriptReply(const std::string& dataJson) {
        Json::Value action;
        action["result"] = zbrtest::ParseJsonText("{\"data\":" + dataJson + "}");
        ScriptNext(kMethod, action);
    }
    // Plays the part of the finished save: posts its notice with the outcome, then runs a frame so
    // the effects can be seen when it returns.
    static void PostSaveResult(bool succeeded) {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
            KSGameEvents::SaveOffsetDataCallCompleted, zobrin::ZBRString::createWithBool(succeeded));
        Frame();
    }
    // Titles must match in full. Filtering lets a test count one kind of report without caring
    // about others in the queue.
    static std::vector<KSInhouseErrorTracker::Report> ReportsTitled(const std::string& title) {
        std::vector<KSInhouseErrorTracker::Report> found;
        for (const auto& report : zbrtest::QueuedErrorReports())
            if (report.tag == title) found.push_back(report);
        return found;
    }

    CountingHud* hud = nullptr;
};

TEST_F(MachineEntryRefreshThreads, AChangedServerBalanceBecomesTheBaseline) {
    // Amounts arrive as text inside an "N" member. 700 differs from the local balance, so the
    // answer is reported, stored in the user's parameters and shown by a HUD refresh.
    ScriptReply(R"({"coins":{"N":"700"},"xp":{"N":"12"}})");
    Catalogue()->HandleMachineEntryRefresh();
    Deliver();

    std::vector<Json::Value> calls = ParamsOf(kMethod);
    ASSERT_EQ(calls.size(), 1u);
    // The user id with prefix, then the list end (sent as null).
    ASSERT_EQ(calls[0].size(), 2u) << calls[0].toStyledString();
    EXPECT_EQ(calls[0][0].asString(), "blob-7");
    EXPECT_TRUE(calls[0][1].isNull());
    std::vector<KSInhouseErrorTracker::Report> reports =
        ReportsTitled("Machine Entry Refresh Change in Coin Balance");
    ASSERT_EQ(reports.size(), 1u);
    // No casino interface is installed here, so the local balance reads 0.
    EXPECT_EQ(reports[0].message, "Local value : 0 and server value : 700");
    engine::Dictionary* parameters = KSGame::GetUserData()->getParameters();
    ASSERT_NE(parameters, nullptr);
    auto* coins = dynamic_cast<engine::String*>(parameters->objectForKey("coins"));
    ASSERT_NE(coins, nullptr);
    // Still text when stored, which is why the value is cast to a string and compared as one.
    EXPECT_EQ(coins->getString(), "700");
    EXPECT_EQ(hud->refreshes, std::vector<bool>{false});
    // No web game is loaded: the update is owed to it.
    EXPECT_TRUE(Catalogue()->getPostCoinUpdateToMachine());
}

TEST_F(MachineEntryRefreshThreads, AnEqualMissingOrUnreadableBalanceChangesNothing) {
    fennics::WebviewBaseScreen::SetGameLoaded(true);
    // Coins that do not read whole are no word on the balance either.
    for (const char* data : {R"({"coins":{"N":"0"},"xp":{"N":"12"}})", R"({"xp":{"N":"12"}})", "null",
                             R"({"coins":{"N":"700.5"},"xp":{"N":"12"}})", R"({"coins":{"N":"7e2"}})"}) {
        SCOPED_TRACE(data);
        ScriptReply(data);
        Catalogue()->HandleMachineEntryRefresh();
        Deliver();
    }
    // One call for each of the five answers, which shows that the refresh did run and that the
    // silence checked below is due to the answers.
    EXPECT_EQ(ParamsOf(kMethod).size(), 5u);
    EXPECT_TRUE(zbrtest::QueuedErrorReports().empty());
    EXPECT_TRUE(hud->refreshes.empty());
    // Either no parameters at all or none with "xp" will do. Several answers carry a readable xp
    // of 12, and it must not be stored when the coins give no reason for an update.
    engine::Dictionary* parameters = KSGame::GetUserData()->getParameters();
    EXPECT_TRUE(!parameters || !parameters->objectForKey("xp"));
    EXPECT_FALSE(Catalogue()->getPostCoinUpdateToMachine());
}

TEST_F(MachineEntryRefreshThreads, FourFailuresEndInOneReportAndASuccessResetsTheCount) {
    Json::Value error;
    error["rpc_error"]["code"] = -32000;
    error["rpc_error"]["message"] = "busy";
    // Four failures use up the first try and its three retries. The report comes only after the
    // last one, so there is one and not four.
    for (int i = 0; i < 4; ++i) ScriptNext(kMethod, error);
    Catalogue()->HandleMachineEntryRefresh();
    Deliver();
    EXPECT_EQ(ParamsOf(kMethod).size(), 4u);
    std::vector<KSInhouseErrorTracker::Report> failed =
        ReportsTitled("Machine Exit Call Failed - User.getUserCurrentDataObjects");
    ASSERT_EQ(failed.size(), 1u);
    // The failure reply's JSON text.
    EXPECT_NE(failed[0].message.find("busy"), std::string::npos) << failed[0].message;
    // Giving up also puts the counter back to 0, so the next refresh has its full number of
    // retries.
    EXPECT_EQ(Catalogue()->getEntryRefreshRetryCount(), 0);

    // One failure and then an answer: two more calls make six in all. The number of reports stays
    // at one, because a retry that succeeds is not worth a report.
    ScriptNext(kMethod, error);
    ScriptReply(R"({"coins":{"N":"0"}})");
    Catalogue()->HandleMachineEntryRefresh();
    Deliver();
    EXPECT_EQ(ParamsOf(kMethod).size(), 6u);
    EXPECT_EQ(Catalogue()->getEntryRefreshRetryCount(), 0);
    EXPECT_EQ(ReportsTitled("Machine Exit Call Failed - User.getUserCurrentDataObjects").size(), 1u);
}

TEST_F(MachineEntryRefreshThreads, AFailedOffsetSaveIsReportedAndTheRefreshGoesOnAtOnce) {
    ScriptReply(R"({"coins":{"N":"0"}})");
    // With this set the refresh waits for the save's notice: after the delivery below, no call has
    // gone out yet.
    Users()->setOffsetSaveCalled(true);
    Catalogue()->HandleMachineEntryRefresh();
    Deliver();
    EXPECT_TRUE(Catalogue()->IsWaitingForOffsetSave());
    EXPECT_TRUE(ParamsOf(kMethod).empty());

    // The save stays in the server outbox, which sends it again: no retry here.
    const size_t offsetSaves = ParamsOf("User.setOffsetDataWithHashing").size();
    PostSaveResult(false);
    Deliver();
    std::vector<KSInhouseErrorTracker::Report> reports = ReportsTitled("Save Offset Data Call Failed");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "User.setOffsetDataWithHashing");
    // The failure is reported, but it does not stop the refresh: its single call goes out all the
    // same.
    EXPECT_EQ(ParamsOf(kMethod).size(), 1u);
    EXPECT_EQ(ParamsOf("User.setOffsetDataWithHashing").size(), offsetSaves);
    EXPECT_FALSE(Catalogue()->IsWaitingForOffsetSave());
    EXPECT_EQ(Catalogue()->getSaveOffsetRetryCount(), 0);

    // No longer observing: a late notice starts nothing.
    PostSaveResult(true);
    Deliver();
    EXPECT_EQ(ParamsOf(kMethod).size(), 1u);
}

TEST_F(MachineEntryRefreshThreads, AnOffsetSaveWaitingInTheOutboxStaysOnTopOfTheServersBalance) {
    // 50 coins wait in an offset save the server has not counted yet (no
    // player is signed in to the outbox, so it is not sent). The baseline is
    // the server's balance with them on top: taking the bare 700 would send
    // the 50 again with the next offset save.
    zobrin::ServerOutbox::GetInstance()->SetPlayer("");
    zobrin::ServerOutbox::GetInstance()->SendSigned(
        KSUserDataManager::kOffsetSaveKind, "User.setOffsetDataWithHashing", "secret", 0, "blob-7",
        R"({"coins":{"Value":{"N":"50"}},"xp":{"Value":{"N":"3"}}})", zobrin::JSONRPCClient::kParamsEnd);
    // A save still waiting in the outbox has to count as one in progress; the sums below depend on
    // that.
    ASSERT_TRUE(Users()->getOffsetServerCallInProgress());
    ScriptReply(R"({"coins":{"N":"700"},"xp":{"N":"12"}})");
    Catalogue()->HandleMachineEntryRefresh();
    Deliver();
    ASSERT_EQ(ParamsOf(kMethod).size(), 1u);
    // Keeping the waiting coins on top does not hide the difference between the local and the
    // server balance, which is still reported once.
    EXPECT_EQ(ReportsTitled("Machine Entry Refresh Change in Coin Balance").size(), 1u);
    engine::Dictionary* parameters = KSGame::GetUserData()->getParameters();
    ASSERT_NE(parameters, nullptr);
    // 700 from the server and 50 waiting make 750, and xp follows the same rule with 12 + 3 = 15.
    EXPECT_EQ(zobrin::IntegerOf(parameters->objectForKey("coins")), 750);
    EXPECT_EQ(zobrin::IntegerOf(parameters->objectForKey("xp")), 15);
    EXPECT_TRUE(ParamsOf("User.setOffsetDataWithHashing").empty());
}

TEST_F(MachineEntryRefreshThreads, ASuccessfulOffsetSaveGoesOnAtOnce) {
    ScriptReply(R"({"coins":{"N":"0"}})");
    Users()->setOffsetSaveCalled(true);
    Catalogue()->HandleMachineEntryRefresh();
    // Posted without a delivery in between, so the notice reaches the refresh while it is still
    // waiting. The call then goes out with no error report.
    PostSaveResult(true);
    Deliver();
    EXPECT_EQ(ParamsOf(kMethod).size(), 1u);
    EXPECT_TRUE(zbrtest::QueuedErrorReports().empty());
    EXPECT_FALSE(Catalogue()->IsWaitingForOffsetSave());
}

TEST_F(MachineEntryRefreshThreads, AnOffsetSaveThatNeverAnswersStopsBeingAwaited) {
    g_fakeNow = 5000;
    // Installed before the refresh starts, so that the wait is measured from 5000 on the fake
    // clock.
    zobrin::ZBRClock::SetSource(&FakeNow);
    ScriptReply(R"({"coins":{"N":"0"}})");
    Users()->setOffsetSaveCalled(true);
    Catalogue()->HandleMachineEntryRefresh();
    // No notice comes.

    g_fakeNow += static_cast<time_t>(KSMachineManager::kSaveOffsetWaitSeconds) - 1;
    // One second short of the limit: the timer runs but must not give up yet.
    zobrin::ZBRTimer::UpdateTimer();
    Deliver();
    EXPECT_TRUE(Catalogue()->IsWaitingForOffsetSave());
    EXPECT_TRUE(ParamsOf(kMethod).empty());

    // Exactly at the limit the wait ends, and the refresh makes its call as if the notice had
    // come.
    g_fakeNow += 1;
    zobrin::ZBRTimer::UpdateTimer();
    Deliver();
    EXPECT_FALSE(Catalogue()->IsWaitingForOffsetSave());
    EXPECT_EQ(ParamsOf(kMethod).size(), 1u);

    // The notice arriving after all is ignored, and the timer fires no more.
    PostSaveResult(false);
    // Far enough on for a timer left running to show itself. The number of calls staying at one
    // proves that both the late notice and the timer have no further effect.
    g_fakeNow += 60;
    zobrin::ZBRTimer::UpdateTimer();
    Deliver();
    EXPECT_EQ(ParamsOf(kMethod).size(), 1u);
}

TEST_F(MachineEntryRefreshThreads, TheDummyScreenRefreshesThenOpensTheMachine) {
    // This fixture has no id prefix, so the name itself must not be used by any other test: its
    // record stays in the cache.
    const std::string id = "dummy_slot";
    KSGameDataManager::GetInstance()->setMachineData(
        Parse("{\"MachineConfig\":{\"machine\":[" + RowJson({id, 1}) + "]}}"));
    ScriptReply(R"({"coins":{"N":"0"}})");
    Catalogue()->LoadMachineViaDummyScreen(id, KSMachineCategorySlots, false, false, "lobby");

    zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
    // The screen added last is the one at the end of the stack, which is where the dummy screen
    // must be.
    auto* screen = dynamic_cast<KSDummyScreen*>(stack->GetScreenAt(stack->GetScreenCount() - 1));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetMachineId(), id);
    EXPECT_EQ(screen->GetSource(), "lobby");
    // Nothing was running: the machine opens on the screen's first draw.
    Deliver();
    EXPECT_EQ(ParamsOf(kMethod).size(), 1u);
    // Once the refresh is done the screen steps aside, and the hub already shows the machine
    // itself.
    EXPECT_FALSE(screen->IsActive());
    EXPECT_EQ(hub->getCurrentScreen(), id);
    EXPECT_EQ(hub->getCurrentMachineType(), KSMachineCategorySlots);
    ASSERT_NE(Catalogue()->getCurrentMachineVO(), nullptr);
    EXPECT_EQ(Catalogue()->getCurrentMachineVO()->machine_identifier, id);
    // Cleared by hand because this fixture's own TearDown resets neither the machine data nor the
    // current machine.
    KSGameDataManager::GetInstance()->setMachineData(nullptr);
    Catalogue()->setCurrentMachineVO(nullptr);
}

}  // namespace
