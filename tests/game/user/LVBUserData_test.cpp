// The product player record: the versioned migration by starting version, the
// product fields' reads, writes and full-save comparison, the shadow-card
// packing over the product delegate's lookups, the power-up change and its
// request text, the power-up analytics lists, the per-room records and the
// profile operations.
#include "game/user/LVBUserData.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUtils.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/GameConfigTestKit.h"
#include "support/HubTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zobrin::ZBRJSONParser;

// A text that does not hold a JSON object fails the test with the text in the message and gives
// null. EXPECT does not stop the test, so the caller still receives that null.
engine::Dictionary* Parse(const std::string& json) {
    auto* dict = dynamic_cast<engine::Dictionary*>(ZBRJSONParser::ParseData(json));
    EXPECT_NE(dict, nullptr) << json;
    return dict;
}

// The JSON text of the value as the reader and writer give it back (members in name order).
std::string Canon(const std::string& json) {
    // Passing an expected text through the same reader and writer lets a test list the members in
    // any order and still compare plain strings.
    return ZBRJSONParser::GetJsonString(ZBRJSONParser::ParseData(json));
}

// The product record with its migration saves recorded instead of sent, and
// the in-memory values a test sets by hand.
class ProbeRecord : public lvb::LVBUserData {
public:
    // One entry for each migration save, in the order they were asked for; the tests use its size
    // to show that a save happened once or not at all.
    std::vector<std::string> saves;
    // Needed because the record does not take "bingoWins" from a blob, so loading one cannot give
    // it a value.
    void SetBingoWins(long long wins) { m_bingoWins = wins; }
    // Sets the field without going through a blob, so that a test can make the value in memory
    // differ from the incoming one before a migration.
    void SetFBFlag(bool collected) { m_isFBLoginBonusCollected = collected; }
    void SetDaubAlertTime(long long time) { m_daubAlertTime = time; }
    long long Xp() const { return m_xp; }

protected:
    // Keeps the text, not the dictionary, so later changes to the blob cannot alter what was
    // recorded. The base method is not called, and so nothing is sent.
    void SaveMigratedRecordToServer(engine::Dictionary* blob) override {
        saves.push_back(ZBRJSONParser::GetJsonString(blob));
    }
};

// The product delegate with the power-up saves it is asked for recorded.
class PowerUpSaveDelegate : public zbrtest::RecordingDelegate {
public:
    // Replaces the save and keeps the request text exactly as the record built it.
    void SavePowerUpToServer(const std::string& data) override { powerUpSaves.push_back(data); }
    std::vector<std::string> powerUpSaves;
};

// Gives each test a fresh record and a recording delegate. Tests may release the record and put a
// new one in its place; TearDown releases whichever is current.
class LVBUserDataTest : public zbrtest::HubTest {
protected:
    // The delegate is installed after the base set-up, so it is the one in force, and before the
    // record is made, so the record's calls reach it from the start.
    void SetUp() override {
        HubTest::SetUp();
        delegate = new PowerUpSaveDelegate();
        kestova::KSGame::SetDelegate(delegate);
        record = new ProbeRecord();
    }
    // The record is released while what the base fixture set up is still in place.
    void TearDown() override {
        record->release();
        HubTest::TearDown();
    }

    // The blob becomes the baseline and every field is read (with the migration).
    void Load(const std::string& json) {
        // The order matters: InitUserData reads the baseline that setParameters has just put in.
        // Loading again into the same record merges dictionaries such as "souvenirs", while plain
        // values missing from the new blob fall back to zero, false or empty.
        record->setParameters(Parse(json));
        record->InitUserData();
    }
    // The JSON of one key of the record's full blob ("<absent>" when missing).
    std::string Written(const std::string& key) {
        // A new dictionary for each call, so it holds what the record writes now and nothing left
        // from an earlier look.
        engine::Dictionary* blob = engine::Dictionary::create();
        record->SetKSUserDataDictionary(blob);
        engine::Object* value = blob->objectForKey(key);
        return value ? ZBRJSONParser::GetJsonString(value) : "<absent>";
    }
    // Looks in the blob of changes against the baseline. "<absent>" therefore means that the value
    // equals the baseline's, or that the key takes no part in the comparison, as with "bingoWins".
    std::string Modified(const std::string& key) {
        engine::Object* value = record->GetModifiedKSUserDataDictionary()->objectForKey(key);
        return value ? ZBRJSONParser::GetJsonString(value) : "<absent>";
    }
    // The sheets go into the shared data manager, not into the record. Tests install them before
    // Load, because the shadow cards are packed during the load and need the lookups by then.
    void InstallSheets(const std::string& sheets, const std::string& machineConfig = "{}") {
        kestova::KSGameDataManager* data = kestova::KSGameDataManager::GetInstance();
        data->setGameData(Parse(sheets));
        data->setMachineData(Parse(machineConfig));
    }

    // Kept to read back what was recorded; SetUp hands the same object to KSGame.
    PowerUpSaveDelegate* delegate = nullptr;
    ProbeRecord* record = nullptr;
};

// ---- Migration -------------------------------------------------------------------------------

// One marker per migration step: a blob value that differs from the step's default.
struct Marker {
    // The lowest starting version at which the step runs, or 0 for the defaults given only to a
    // blob with version 0 or none.
    int step;
    const char* key;
    // JSON text, quotes included for strings, as it is pasted straight into the blob.
    const char* blobValue;
    const char* defaultValue;
};

// A marker at its default after a load shows that its step ran; one that keeps the blob's value
// shows that it did not. A new migration step needs a row here to be covered.
const std::vector<Marker>& Markers() {
    static const std::vector<Marker> markers = {
        {0, "firstName", "\"Ann\"", "\"Guest\""},
        {0, "coins", "500", "0"},
        {0, "level", "12", "1"},
        {0, "currentDaubSymbol", "{\"daubIcon\":\"custom_daub_7\"}",
         "{\"daubIcon\":\"custom_daub_1\",\"daubColor\":\"custom_daubColor_2\"}"},
        {61, "paidEnergy", "5", "0"},
        {61, "isFBLoginBonusCollected", "true", "false"},
        {62, "shadowCardDetails", "{\"unknownCard\":1}", "{}"},
        {63, "giftSurfaceShown", "true", "false"},
        {64, "weekly_highest_rank", "7", "0"},
        {64, "prevFeatured", "\"R1\"", "\"\""},
        {65, "leaderBoardSurfacingShown", "true", "false"},
        {66, "loosingStreakTimer", "99", "0"},
        {66, "energyAfterPuchase", "40", "0"},
        // The in-memory flag of a record read for the first time: false.
        {67, "isSSOLoginBonusAwarded", "true", "false"},
    };
    return markers;
}

// Builds a blob with each marker at its non-default value. Every marker ends in a comma, which is
// valid because the room list always follows as the last member. Its room LVB_X is not one of the
// default rooms, so a merge can be told from a replacement.
std::string MarkerBlob(const char* version) {
    std::string json = "{";
    // The version goes in unquoted and so is read as a number; null leaves the key out, which is a
    // different case from "0" even though both start at step 0.
    if (version) json += std::string("\"blobVersion\":") + version + ",";
    for (const Marker& m : Markers()) json += std::string("\"") + m.key + "\":" + m.blobValue + ",";
    json += "\"bingo\":{\"machineList\":{\"LVB_X\":{\"enabled\":true}}}}";
    return json;
}

TEST_F(LVBUserDataTest, MigrationRunsTheStepsOfTheStartingVersionAndSavesOlderBlobsOnceAt68) {
    // The steps do not form one simple range. Versions 1 to 60 and the negative ones run no step,
    // yet are still raised to 68 and saved; 61 to 67 run their own step and those after it; 68 and
    // above are left alone.
    struct Case {
        const char* version;  // null: no "blobVersion" in the blob
        int firstStep;        // -1: no step runs
        bool saved;
    } cases[] = {
        {nullptr, 0, true}, {"0", 0, true},   {"1", -1, true},  {"60", -1, true},  {"-1", -1, true},
        {"-40", -1, true},  {"61", 61, true}, {"62", 62, true}, {"63", 63, true},  {"64", 64, true},
        {"65", 65, true},   {"66", 66, true}, {"67", 67, true}, {"68", -1, false}, {"69", -1, false},
    };
    for (const Case& c : cases) {
        const std::string label = c.version ? c.version : "none";
        // Each case needs a new record: merged dictionaries and the login flag in memory would
        // otherwise carry over from the case before and change the result.
        record->release();
        record = new ProbeRecord();
        Load(MarkerBlob(c.version));

        for (const Marker& m : Markers()) {
            // For version 63 the steps 63 to 67 have run and put their defaults in, while the
            // markers of 0, 61 and 62 keep the blob's values. A first step of 0 means that all of
            // them ran; -1 means none.
            const bool ran = c.firstStep == 0 || (c.firstStep > 0 && m.step >= c.firstStep);
            // The expected value takes the same way through reader and writer as the record's own.
            // It is wrapped under "v" because Parse accepts only an object, not a bare number or
            // string.
            const std::string expected = ZBRJSONParser::GetJsonString(
                Parse(std::string("{\"v\":") + (ran ? m.defaultValue : m.blobValue) + "}")
                    ->objectForKey("v"));
            EXPECT_EQ(Written(m.key), expected) << "version " << label << ", " << m.key;
        }
        // Step 61 starts the machine list with the two default rooms; the blob's room is merged in.
        const bool ran61 = c.firstStep == 0 || (c.firstStep > 0 && c.firstStep <= 61);
        // Unlike the markers, the room list is not simply default or blob value: when step 61 has
        // run, the result holds three rooms, otherwise just the one from the blob.
        EXPECT_EQ(Written("bingo"),
                  ran61 ? "{\"machineList\":{\"LVB_HA\":{\"enabled\":true},\"LVB_LMA\":{\"enabled\":true},"
                          "\"LVB_X\":{\"enabled\":true}}}"
                        : "{\"machineList\":{\"LVB_X\":{\"enabled\":true}}}")
            << "version " << label;

        // An ASSERT, because the first save is read below and must exist.
        ASSERT_EQ(record->saves.size(), c.saved ? 1u : 0u) << "version " << label;
        if (c.saved) {
            EXPECT_EQ(Written("blobVersion"), "68") << label;
            // The save is the whole blob, and the baseline holds it: nothing is left to send.
            engine::Dictionary* blob = engine::Dictionary::create();
            record->SetKSUserDataDictionary(blob);
            EXPECT_EQ(record->saves[0], ZBRJSONParser::GetJsonString(blob)) << label;
            EXPECT_EQ(record->GetModifiedKSUserDataDictionary()->count(), 0u) << label;
        } else {
            // A version above 68 is not lowered: 69 stays 69. The version pointer is not null
            // here, since the case without a version is one that saves.
            EXPECT_EQ(Written("blobVersion"), c.version) << label;
            EXPECT_EQ(Modified("blobVersion"), "<absent>") << label;
        }
        // Loading the same baseline again changes and sends nothing more.
        record->InitUserData();
        // The first load left 68 in the baseline, so the second read finds no older version and
        // the count stays where it was.
        EXPECT_EQ(record->saves.size(), c.saved ? 1u : 0u) << "version " << label;
    }
}

// An empty blob has no version, so it starts at step 0 and passes through all the steps, which
// ends in the single save checked last.
TEST_F(LVBUserDataTest, ANewPlayerGetsTheProductDefaultsNotTheCasinoOnes) {
    Load("{}");
    EXPECT_EQ(Written("joiningDate"), "0");
    EXPECT_EQ(Written("email"), std::string("\"") + lvb::LVBUserData::kGuestEmail + "\"");
    EXPECT_EQ(Written("daubSymbols"), "[\"custom_daub_1\"]");
    EXPECT_EQ(Written("powerUps"), "{}");
    EXPECT_EQ(
        Written("bingoStats"),
        Canon("{\"highest_rank\":0,\"total_bingos_won\":0,\"first_played\":0,\"bingoroom_cards_count\":{},"
              "\"total_rounds_played\":0,\"highest_score\":0}"));
    // Keys only the casino layer defaults get none here.
    EXPECT_EQ(Written("completedFUEBonus"), "false");
    EXPECT_EQ(Written("slotsStats"), "{}");
    EXPECT_EQ(Written("leaderboardLevelBucket"), "{}");
    ASSERT_EQ(record->saves.size(), 1u);
}

// Shows the difference between a plain load, which adds to the dictionaries in memory, and one
// that runs step 61, which starts them afresh.
TEST_F(LVBUserDataTest, Step61ReplacesCollectiblesWhereLaterVersionsMergeThem) {
    Load(R"({"blobVersion":68,"collectibles":{"a":1},"souvenirs":{"s1":2}})");
    Load(R"({"blobVersion":68,"collectibles":{"b":1},"souvenirs":{"s2":1}})");
    // Both loads are at 68, so no step runs, and the entry "a" survives a blob that does not
    // mention it.
    EXPECT_EQ(Written("collectibles"), "{\"a\":1,\"b\":1}");
    EXPECT_EQ(Written("souvenirs"), "{\"s1\":2,\"s2\":1}");
    Load(R"({"blobVersion":61,"collectibles":{"c":1},"souvenirs":{"s3":1}})");
    // "a" and "b" are gone although no blob removed them: step 61 replaced the dictionary before
    // the incoming "c" was read.
    EXPECT_EQ(Written("collectibles"), "{\"c\":1}");
    EXPECT_EQ(Written("souvenirs"), "{\"s3\":1}");
    // Two calls must give the same dictionary object, not a new copy each time.
    EXPECT_EQ(record->GetCollectibleDictionary(), record->GetCollectibleDictionary());
    // Despite its name the getter answers with the souvenirs: the result is the "s3" entry, not
    // the "c" entry stored under "collectibles".
    EXPECT_EQ(ZBRJSONParser::GetJsonString(record->GetCollectibleDictionary()), "{\"s3\":1}");
}

// When step 67 runs, the single sign-on flag comes from the login flag in memory. In the first
// case memory says true and the blob says false for both flags, and the result is true.
TEST_F(LVBUserDataTest, Step67TakesTheFlagLastReadIntoTheRecordNotTheIncomingOne) {
    struct Case {
        bool flagInMemory;
        const char* version;
        const char* incoming;
        const char* expected;
    } cases[] = {
        {true, "66", "false", "true"},
        {true, "61", "false", "true"},  // step 61 defaults the baseline, not the field
        {false, "67", "true", "false"},
        {true, "68", "false", "false"},  // no step: the blob's value
    };
    for (const Case& c : cases) {
        // Has to come before Load, because the migration uses the field during the load. It is set
        // again in each round, as the same record is kept and the load reads the field anew.
        record->SetFBFlag(c.flagInMemory);
        Load(std::string("{\"blobVersion\":") + c.version + ",\"isFBLoginBonusCollected\":" + c.incoming +
             ",\"isSSOLoginBonusAwarded\":" + c.incoming + "}");
        EXPECT_EQ(Written("isSSOLoginBonusAwarded"), c.expected) << c.version << " " << c.flagInMemory;
    }
}

// ---- Fields ----------------------------------------------------------------------------------

TEST_F(LVBUserDataTest, ProductFieldsAreReadWrittenAndComparedUnderTheirKeys) {
    // Each row gives a key, the value to load and a different one for the baseline. The samples
    // are spelled exactly as the writer gives them back, since they are compared as text.
    struct Field {
        const char* key;
        const char* sample;
        const char* other;
    } fields[] = {
        {"dailyCollectibleGift", "{\"day\":2}", "{\"day\":3}"},
        {"powerUps", "{\"p1\":3}", "{\"p1\":4}"},
        {"collectibles", "{\"c1\":1}", "{\"c1\":2}"},
        {"souvenirs", "{\"s1\":\"1\"}", "{\"s1\":2}"},
        {"achievements", "{\"a1\":1}", "{\"a1\":0}"},
        {"sessionsToday", "4", "3"},
        {"bingosWon", "21", "20"},
        // Doubles are written with six decimals.
        {"gamesStarted", "1.500000", "2.500000"},
        {"gamesFinished", "9.000000", "8.000000"},
        {"currentRank", "2", "1"},
        {"loginStreak", "6", "5"},
        {"dailyBonusStreak", "3", "2"},
        {"ismigrated", "1", "0"},
        {"bingo", "{\"machineList\":{\"LVB_HA\":{\"enabled\":false}}}", "{\"machineList\":{}}"},
        {"isFBLoginBonusCollected", "true", "false"},
        {"giftSurfaceShown", "true", "false"},
        {"shadowCardDetails", "{\"sc1\":5}", "{\"sc1\":4}"},
        {"newGameTutorialStatus", "{\"g1\":true}", "{\"g1\":false}"},
        {"prevFeaturedRoom", "\"LVB_HA\"", "\"LVB_LMA\""},
        {"prevFeatured", "\"sale\"", "\"quest\""},
        {"weekly_highest_rank", "5", "4"},
        {"leaderBoardSurfacingShown", "true", "false"},
        {"loosingStreakTimer", "1700000000", "1"},
        {"energyPurchased", "30", "29"},
        {"energyAfterPuchase", "80", "79"},
        {"isSSOLoginBonusAwarded", "true", "false"},
    };
    // At version 68 no migration step runs, so the samples reach the fields unchanged.
    std::string blob = "{\"blobVersion\":68";
    for (const Field& f : fields) blob += std::string(",\"") + f.key + "\":" + f.sample;
    // Never read from a blob.
    blob += ",\"bingoWins\":77}";
    Load(blob);
    // The baseline is the blob just read, so a key that shows up here was changed by reading and
    // writing alone.
    for (const Field& f : fields) EXPECT_EQ(Modified(f.key), "<absent>") << f.key;
    // The blob's 77 is ignored and the field keeps its starting value.
    EXPECT_EQ(Written("bingoWins"), "0");

    // A baseline that differs in every field: each one is a change, with the record's value.
    std::string otherBlob = "{\"blobVersion\":67";
    for (const Field& f : fields) otherBlob += std::string(",\"") + f.key + "\":" + f.other;
    otherBlob += "}";
    // Only the baseline is exchanged. InitUserData is left out on purpose: it would read the other
    // values into the record, and then no difference would remain to be found.
    record->setParameters(Parse(otherBlob));
    for (const Field& f : fields) {
        EXPECT_EQ(Written(f.key), f.sample) << f.key;
        EXPECT_EQ(Modified(f.key), f.sample) << f.key;
    }
    // The record is at 68 and the new baseline at 67, so the version counts as a change like the
    // other fields.
    EXPECT_EQ(Modified("blobVersion"), "68");

    // "bingoWins" travels in full blobs only.
    record->SetBingoWins(12);
    // A changed value appears in the full blob, while the comparison still leaves it out.
    EXPECT_EQ(Written("bingoWins"), "12");
    EXPECT_EQ(Modified("bingoWins"), "<absent>");
}

TEST_F(LVBUserDataTest, MissingKeysReadAsZeroFalseAndEmpty) {
    Load(R"({"blobVersion":68,"sessionsToday":4,"prevFeatured":"x","giftSurfaceShown":true})");
    // A dictionary that no blob has supplied is written as an empty one, not left out.
    EXPECT_EQ(Written("achievements"), "{}");
    EXPECT_EQ(Written("sessionsToday"), "4");
    // A later blob without them resets the scalars.
    record->setParameters(Parse(R"({"blobVersion":68})"));
    record->InitUserData();
    // The 4 of the first blob is not kept: a missing number reads as 0, while dictionaries keep
    // the entries they had.
    EXPECT_EQ(Written("sessionsToday"), "0");
    EXPECT_EQ(Written("prevFeatured"), "\"\"");
    EXPECT_EQ(Written("giftSurfaceShown"), "false");
}

// ---- Shadow cards ----------------------------------------------------------------------------

constexpr const char* kCollectibleSheets = R"({
    "bingoMachinesDetails": [
        {"id": "sc1", "machine_identifier": "LVB_HA"},
        {"id": "sc8", "machine_identifier": "LVB_BIG"},
        {"id": "scLost", "machine_identifier": "LVB_NOSET"},
        {"id": "sc1", "machine_identifier": "LVB_BIG"}],
    "collectibleSet": [
        {"title": "setOld", "collectibles": ["o1"]},
        {"title": "set3", "collectibles": ["c1", "c2", "c3"]},
        {"title": "set8", "collectibles": ["e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8"]},
        {"title": "setEmpty", "collectibles": []}],
    "powerups": [
        {"id": "a", "analyticsID": "PA"},
        {"id": "b", "analyticsID": "PB"}]
})";
// Leads from a machine to the title of its collectible set. LVB_HA is listed twice and the later
// entry counts, which gives set3 and not setOld. For the cards it is the other way round: sc1 is
// listed twice as well, and its first entry, LVB_HA, is the one used.
constexpr const char* kBingoMachines = R"({"BingoMachineConfig": {"machines": [
    {"machine_identifier": "LVB_HA", "collectibleID": "setOld"},
    {"machine_identifier": "LVB_HA", "collectibleID": "set3"},
    {"machine_identifier": "LVB_BIG", "collectibleID": "set8"},
    {"machine_identifier": "LVB_NOSET", "collectibleID": "setEmpty"}]}})";

TEST_F(LVBUserDataTest, ShadowCardMasksMarkTheSetsCollectiblesOnce) {
    InstallSheets(kCollectibleSheets, kBingoMachines);
    // Each bit of a card's number stands for one position in the set, lowest bit first. 5 is
    // binary 101 and marks c1 and c3; 66 is 1000010, where bit 6 lies beyond the six that count,
    // so bit 1 marks c2 alone. Negative numbers mark nothing, although their low bits are set. A
    // mark is the text "1", while counts from a blob stay numbers.
    struct Case {
        const char* cards;
        const char* souvenirs;
        const char* expected;
    } cases[] = {
        // Bits 0 and 2 of the set found through the last machine entry of LVB_HA.
        {R"({"sc1":5})", "{}", R"({"c1":"1","c3":"1"})"},
        // A positive count stays; a zero count is marked.
        {R"({"sc1":5})", R"({"c1":3,"c3":0})", R"({"c1":3,"c3":"1"})"},
        // Only the lowest six bits count.
        {R"({"sc1":66})", "{}", R"({"c2":"1"})"},
        {R"({"sc8":255})", "{}", R"({"e1":"1","e2":"1","e3":"1","e4":"1","e5":"1","e6":"1"})"},
        {R"({"sc1":-1})", "{}", "{}"},
        {R"({"sc1":0})", "{}", "{}"},
        {R"({"scLost":3,"nowhere":3})", "{}", "{}"},
        {R"({"sc1":1,"sc8":2})", "{}", R"({"c1":"1","e2":"1"})"},
    };
    for (const Case& c : cases) {
        // Souvenirs merge from load to load, so a record kept from the previous case would already
        // hold its marks.
        record->release();
        record = new ProbeRecord();
        Load(std::string("{\"blobVersion\":68,\"shadowCardDetails\":") + c.cards +
             ",\"souvenirs\":" + c.souvenirs + "}");
        EXPECT_EQ(ZBRJSONParser::GetJsonString(record->GetCollectibleDictionary()), c.expected) << c.cards;
    }
}

TEST_F(LVBUserDataTest, ShadowCardsArePackedOnEveryLoadAndFromCardsTheRecordAlreadyHeld) {
    // The cards are looked up during Load, so the sheets have to be in place first.
    InstallSheets(kCollectibleSheets, kBingoMachines);
    Load(R"({"blobVersion":68,"shadowCardDetails":{"sc1":1}})");
    EXPECT_EQ(ZBRJSONParser::GetJsonString(record->GetCollectibleDictionary()), R"({"c1":"1"})");
    // The next blob lacks the card: the merged record still holds it.
    Load(R"({"blobVersion":68,"souvenirs":{"c1":0},"shadowCardDetails":{"sc8":1}})");
    // The second blob sets c1 back to 0, yet it is marked again because sc1 is still held from the
    // first load; e1 comes from the new card sc8.
    EXPECT_EQ(ZBRJSONParser::GetJsonString(record->GetCollectibleDictionary()), R"({"c1":"1","e1":"1"})");
}

// ---- Power-ups -------------------------------------------------------------------------------

TEST_F(LVBUserDataTest, PowerUpChangesAndTheRequestCarryingEachAmountAsAsked) {
    // The request text is the same for adding and subtracting: it carries the positive amount both
    // times. Zero amounts are left out, so amounts that are all zero still send a request with an
    // empty offset, while an empty dictionary sends none. An amount given as text, "2", is counted
    // and sent as the number 2.
    struct Case {
        const char* counts;
        const char* amounts;
        bool subtract;
        const char* countsAfter;
        const char* request;  // null: nothing sent
    } cases[] = {
        {R"({"p1":3})", R"({"p1":2})", false, R"({"p1":5})", R"({"powerUpOffset":{"p1":2}})"},
        {R"({"p1":3})", R"({"p1":2})", true, R"({"p1":1})", R"({"powerUpOffset":{"p1":2}})"},
        {R"({"p1":3})", R"({"p1":3})", true, R"({"p1":0})", R"({"powerUpOffset":{"p1":3}})"},
        // More than the player holds: the count stays, the request asks for the amount.
        {R"({"p1":3})", R"({"p1":4})", true, R"({"p1":3})", R"({"powerUpOffset":{"p1":4}})"},
        {R"({"p1":3})", R"({"p2":2,"p1":0})", false, R"({"p1":3,"p2":2})", R"({"powerUpOffset":{"p2":2}})"},
        {R"({})", R"({"p1":0})", false, R"({})", R"({"powerUpOffset":{}})"},
        {R"({"p1":3})", R"({"p1":"2"})", false, R"({"p1":5})", R"({"powerUpOffset":{"p1":2}})"},
        {R"({"p1":3})", R"({})", false, R"({"p1":3})", nullptr},
    };
    for (const Case& c : cases) {
        // The delegate lives through all the cases, so its list is emptied to leave just the
        // request of this one.
        delegate->powerUpSaves.clear();
        record->release();
        record = new ProbeRecord();
        Load(std::string("{\"blobVersion\":68,\"powerUps\":") + c.counts + "}");

        record->AddPowerUpsToBlob(Parse(c.amounts), c.subtract);
        EXPECT_EQ(Written("powerUps"), c.countsAfter) << c.amounts << c.subtract;
        if (c.request) {
            // Compares the whole list, so a second request for the same change would fail as well.
            EXPECT_EQ(delegate->powerUpSaves, std::vector<std::string>{c.request}) << c.amounts << c.subtract;
        } else {
            EXPECT_TRUE(delegate->powerUpSaves.empty()) << c.amounts;
        }
    }
    // The last case of the table sent nothing, so the list is empty at this point and a null
    // dictionary must leave it so.
    record->AddPowerUpsToBlob(nullptr, false);
    EXPECT_TRUE(delegate->powerUpSaves.empty());
}

TEST_F(LVBUserDataTest, PowerUpAnalyticsListsNameThePowerUpsByTheirAnalyticsIds) {
    // The analytics ids come from the "powerups" sheet; the machine configuration is not needed
    // and stays empty.
    InstallSheets(kCollectibleSheets);
    Load(R"({"blobVersion":68,"powerUps":{"a":0,"b":3,"unknown":4}})");
    engine::Dictionary* counts = Parse(R"({"a":0,"b":3,"unknown":4})");
    // Escaped for a place inside another JSON string.
    EXPECT_EQ(record->GetPowerAnalyticsList(counts, true), R"({\"PB\":3})");
    // With false the zero count of "a" is listed as PA, which the call with true left out.
    // "unknown" has no row in the sheet and is missing from both.
    EXPECT_EQ(record->GetPowerAnalyticsList(counts, false), R"({\"PA\":0,\"PB\":3})");
    // Takes the counts from the record itself, and lists zero counts too.
    EXPECT_EQ(record->GetPowerBalanceAnalyticsList(), R"({\"PA\":0,\"PB\":3})");
    EXPECT_EQ(record->GetPowerAnalyticsList(nullptr, false), "{}");
}

// ---- Rooms -----------------------------------------------------------------------------------

TEST_F(LVBUserDataTest, RoomRecordsComeFromTheBlobsMachineList) {
    EXPECT_EQ(record->GetUserRoomData("LVB_HA"), nullptr);  // nothing read yet
    Load("{}");
    // An empty blob goes through step 61, which supplies LVB_HA and LVB_LMA, so both rooms exist
    // without being named in the blob.
    lvb::LVBUserMachineData* first = record->GetUserRoomData("LVB_HA");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->enabled);
    ASSERT_NE(record->GetUserRoomData("LVB_LMA"), nullptr);
    // The earlier answer is still readable within the frame.
    EXPECT_TRUE(first->enabled);
    EXPECT_EQ(record->GetUserRoomData("LVB_X"), nullptr);
    // Lets go of the objects held for the current frame. The pointer in first must not be used
    // after this line, so the rooms below are asked for again.
    engine::AutoreleasePool::shared().drain();

    Load(R"({"blobVersion":68,"bingo":{"machineList":{"LVB_X":{"enabled":false},"LVB_Y":{}}}})");
    ASSERT_NE(record->GetUserRoomData("LVB_X"), nullptr);
    EXPECT_FALSE(record->GetUserRoomData("LVB_X")->enabled);
    ASSERT_NE(record->GetUserRoomData("LVB_Y"), nullptr);
    // LVB_Y is in the list with no "enabled" member: the room exists and reads as not enabled,
    // which is not the same as an unknown room's null.
    EXPECT_FALSE(record->GetUserRoomData("LVB_Y")->enabled);
    // The second blob does not name LVB_HA; it is still there from the first load because the room
    // list is merged.
    EXPECT_TRUE(record->GetUserRoomData("LVB_HA")->enabled);

    ProbeRecord* bare = new ProbeRecord();
    // "bingo" is present but has no "machineList". Version 68 matters here: an older blob at or
    // before step 61's start could bring in the default rooms and hide the case.
    bare->setParameters(Parse(R"({"blobVersion":68,"bingo":{"rooms":{}}})"));
    bare->InitUserData();
    EXPECT_EQ(bare->GetUserRoomData("LVB_HA"), nullptr);
    bare->release();
}

// ---- Profile ---------------------------------------------------------------------------------

TEST_F(LVBUserDataTest, LoginBonusFlagsFacebookDetailsXpAndTheDaubAlert) {
    Load(R"({"blobVersion":68,"firstName":"Ann","middleName":"Mid","email":"ann@mail.test","xp":10,)"
         R"("daubAlertTime":1700})");
    // Null changes nothing; the name from the blob stays.
    record->UpdateFacebookDetails(nullptr);
    EXPECT_EQ(record->GetFirstName(), "Ann");
    // Neither an email nor a last name is given, and both end up empty: a missing key clears the
    // field, it does not keep the old value.
    record->UpdateFacebookDetails(Parse(R"({"firstName":"Bo","middleName":"X"})"));
    EXPECT_EQ(record->GetFirstName(), "Bo");
    EXPECT_EQ(record->GetEmailID(), "");
    EXPECT_EQ(Written("lastName"), "\"\"");
    EXPECT_EQ(Written("middleName"), "\"Mid\"") << "only the three keys change";

    record->UpdateCumulativeXp(15);
    // The amount is added to the 10 from the blob and does not replace it.
    EXPECT_EQ(record->Xp(), 25);

    EXPECT_EQ(record->GetDaubAlertTime(), 1700);
    delegate->setGamePlayTutorialInProgress(true);
    // While the tutorial runs the getter answers -1 in place of the stored time. The time itself
    // is untouched and comes back once the flag is off.
    EXPECT_EQ(record->GetDaubAlertTime(), -1);
    delegate->setGamePlayTutorialInProgress(false);
    EXPECT_EQ(record->GetDaubAlertTime(), 1700);

    EXPECT_FALSE(record->GetFBRewardedStatus());
    // The two updates are not symmetrical: this one sets the single sign-on flag alone, while the
    // Facebook update further down sets both.
    record->UpdateSSORewardedStatus();
    EXPECT_TRUE(record->GetSSORewardedStatus());
    EXPECT_FALSE(record->GetFBRewardedStatus());
    record->release();
    // A new record, so that the single sign-on flag set above cannot make the last check pass.
    record = new ProbeRecord();
    Load(R"({"blobVersion":68})");
    record->UpdateFBRewardedStatus();
    EXPECT_TRUE(record->GetFBRewardedStatus());
    EXPECT_TRUE(record->GetSSORewardedStatus());
}

TEST_F(LVBUserDataTest, AnAppliedRefreshRaisesTheRefreshEvent) {
    Load(R"({"blobVersion":68})");
    // The event depends on this mark, and applying the next dictionary uses it up.
    record->SetRefreshPending(true);
    record->InitWithDictionary(Parse(R"({"firstName":"Ann","blobVersion":68,"coins":5})"));
    EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "USERDATA_REFRESH_UPDATE"), 1);
    // The coins differ, so there is something new to apply, yet without a pending refresh the
    // count of events stays at 1.
    record->InitWithDictionary(Parse(R"({"firstName":"Ann","blobVersion":68,"coins":6})"));
    EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "USERDATA_REFRESH_UPDATE"), 1);
}

// ---- Against the local game server ------------------------------------------------------------

class LVBUserDataSavingThreads : public zbrtest::GameConfigTest {
protected:
    // A new product record, live with the user-data manager, loaded from the
    // server's record of the blob id (the plain object merged into it first).
    lvb::LVBUserData* LoadFromServer(const std::string& blobId, const Json::Value& playerRecord) {
        Users()->SetBlobID(blobId);
        // The player is known, as after the game's configuration: the outbox sends.
        zobrin::ServerOutbox::GetInstance()->SetPlayer(blobId);
        auto* loaded = new lvb::LVBUserData();
        Users()->setKSUserObject(loaded);
        // Drops this function's own reference. The pointer stays usable, and can be returned,
        // because the manager holds the record from the line before.
        loaded->release();
        Json::Value action;
        action["player_record"] = playerRecord;
        // The server's answer has to be scripted before the request that will receive it.
        ScriptNext("User.getData", action);
        Users()->GetUserDataFromServer();
        Deliver();
        // Reads the blob only after it has arrived. A migration here puts its save in the queue,
        // and the second Deliver brings it to the server.
        loaded->InitUserData();
        Deliver();
        return loaded;
    }
    // A number of the server's stored record of the blob id ("" when it has none).
    std::string ServerNumber(const std::string& blobId, const char* key) {
        auto* target = new zbrtest::RecordingTarget();
        zobrin::JSONRPCClient::CallServerMethodWithParams(
            target, engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess), target,
            engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure), "User.getData|check", blobId,
            zobrin::JSONRPCClient::kParamsEnd);
        Deliver();
        std::string number;
        // With no answer, or more than one, the number stays empty and the caller's comparison
        // fails.
        if (target->count() == 1) {
            engine::Dictionary* data =
                zobrin::DictionaryMember(dynamic_cast<engine::Dictionary*>(target->last().object), "data");
            // The stored record keeps a number as text in a member "N", so 68 comes back as the
            // string "68".
            number = zobrin::TextMember(zobrin::DictionaryMember(data, key), "N");
        }
        // Released only after Deliver, because the call needs its target until the answer has come
        // in.
        target->release();
        return number;
    }
};

TEST_F(LVBUserDataSavingThreads, OlderBlobsReachTheServerOnceAsVersion68) {
    // Without a version the coins fall back to 0 on the server, as step 0 sets the new-player
    // defaults; from version 1 on the 500 are kept, saved or not.
    struct Case {
        const char* blobId;
        int version;  // 0: no "blobVersion" in the record
        bool saved;
        const char* coinsOnServer;  // a blob without a version gets the new-player defaults
    } cases[] = {
        {"Lorvane_2000001", 0, true, "0"},    {"Lorvane_2000002", 1, true, "500"},
        {"Lorvane_2000003", 60, true, "500"}, {"Lorvane_2000005", 61, true, "500"},
        {"Lorvane_2000006", 67, true, "500"}, {"Lorvane_2000007", 68, false, "500"},
    };
    for (const Case& c : cases) {
        Json::Value blob;
        blob["firstName"] = "Ann";
        blob["coins"] = 500;
        blob["powerUps"]["p1"] = 2;
        // The 0 in the table means no version at all, so the key is left out and not written as
        // zero.
        if (c.version != 0) blob["blobVersion"] = c.version;
        // The list of requests grows over all the cases, so each case counts from here.
        const size_t savesBefore = ParamsOf("User.setData").size();
        LoadFromServer(c.blobId, blob);

        std::vector<Json::Value> saves = ParamsOf("User.setData");
        ASSERT_EQ(saves.size() - savesBefore, c.saved ? 1u : 0u) << c.version;
        EXPECT_EQ(ServerNumber(c.blobId, "blobVersion"), "68") << c.version;
        EXPECT_EQ(ServerNumber(c.blobId, "coins"), c.coinsOnServer) << c.version;
        if (c.saved) {
            // The first parameter of the request is the blob id and the second the record, in the
            // server's own spelling, where some names end in an underscore.
            const Json::Value& sent = saves.back()[1];
            EXPECT_EQ(sent["blobVersion"]["Value"]["N"].asString(), "68") << c.version;
            // The whole blob, the product's fields with it.
            for (const char* member : {"firstName", "level", "bingo_", "souvenirs_",
                                       "isSSOLoginBonusAwarded_", "bingoWins", "loosingStreakTimer"})
                EXPECT_TRUE(sent.isMember(member)) << c.version << " " << member;
        }
        // A later full save has no version change to send.
        Users()->SaveModifiedUserData();
        Deliver();
        // Starts behind the migration save, which rightly carries the version. If no later save
        // was sent, the loop has nothing to check and passes.
        for (size_t i = savesBefore + (c.saved ? 1 : 0); i < ParamsOf("User.setData").size(); ++i)
            EXPECT_FALSE(ParamsOf("User.setData")[i][1].isMember("blobVersion")) << c.version;
    }
    // A negative version is no record's: not installed, so nothing is saved over it.
    Json::Value negative;
    // The load is written out here because LoadFromServer ends with InitUserData, and reading an
    // empty blob that way migrates and saves it, as the new-player test shows.
    negative["firstName"] = "Ann";
    negative["coins"] = 500;
    negative["blobVersion"] = -2;
    const size_t savesBefore = ParamsOf("User.setData").size();
    Users()->SetBlobID("Lorvane_2000004");
    zobrin::ServerOutbox::GetInstance()->SetPlayer("Lorvane_2000004");
    auto* loaded = new lvb::LVBUserData();
    Users()->setKSUserObject(loaded);
    loaded->release();
    Json::Value action;
    action["player_record"] = negative;
    ScriptNext("User.getData", action);
    Users()->GetUserDataFromServer();
    Deliver();
    // Either no dictionary or an empty one is accepted as proof that the record was not installed.
    EXPECT_EQ(loaded->getParameters() ? loaded->getParameters()->count() : 0u, 0u);
    EXPECT_EQ(ParamsOf("User.setData").size(), savesBefore);
    // The server's copy must be exactly as it was, with the odd version and the coins untouched.
    EXPECT_EQ(ServerNumber("Lorvane_2000004", "blobVersion"), "-2");
    EXPECT_EQ(ServerNumber("Lorvane_2000004", "coins"), "500");
}

TEST_F(LVBUserDataSavingThreads, PowerUpRequestCarriesEachAmountAsAskedAndNoFullSaveCarriesTheCounts) {
    Json::Value blob;
    blob["firstName"] = "Ann";
    blob["blobVersion"] = 68;
    blob["powerUps"]["p1"] = 3;
    lvb::LVBUserData* record = LoadFromServer("Lorvane_2000101", blob);
    // Taken after the first load, so the difference at the end counts the refreshes alone.
    const size_t loadsBefore = ParamsOf("User.getData").size();

    // The second step asks for 9, more than the player holds, and the request still says 9: the
    // amount is not cut down to the count.
    struct Step {
        const char* amounts;
        bool subtract;
        const char* data;
    } steps[] = {
        {R"({"p1":2,"p2":0})", false, R"({"powerUpOffset":{"p1":2}})"},
        {R"({"p1":9})", true, R"({"powerUpOffset":{"p1":9}})"},
        {R"({"p1":4})", true, R"({"powerUpOffset":{"p1":4}})"},
    };
    // Marks how many full saves have been checked so far; each step looks at the ones made since
    // the step before.
    size_t fullSaves = ParamsOf("User.setData").size();
    for (const Step& step : steps) {
        record->AddPowerUpsToBlob(Parse(step.amounts), step.subtract);
        Deliver();
        const Json::Value sent = ParamsOf("User.savePowerupDataWithHashing").back();
        EXPECT_EQ(sent[0].asString(), "Lorvane_2000101");
        // data|time|md5(data|time|key): the amounts as asked, bare numbers.
        const std::string signedData = sent[1].asString();
        // The text is split from the right: the last bar comes before the digest and the one
        // before it precedes the time, so the data is taken whole whatever it contains.
        const size_t digestAt = signedData.rfind('|');
        const size_t timeAt = signedData.rfind('|', digestAt - 1);
        // Stops the test when the parts are not there, since the substrings below would be cut at
        // a position that does not exist.
        ASSERT_NE(timeAt, std::string::npos) << signedData;
        EXPECT_EQ(signedData.substr(0, timeAt), step.data);
        // The digest covers data, time and the secret key, joined by bars. The key goes into the
        // digest and is not itself part of the text sent.
        EXPECT_EQ(
            signedData.substr(digestAt + 1),
            zobrin::ZBRUtils::digestString(signedData.substr(0, digestAt) + "|" + Users()->getFBSecretKey()));

        // The server adds the request's offsets to its own counts: a total
        // sent beside them would be stored and then added to.
        std::vector<Json::Value> saves = ParamsOf("User.setData");
        for (size_t i = fullSaves; i < saves.size(); ++i)
            EXPECT_FALSE(saves[i][1].isMember("powerUps_")) << step.amounts;
        fullSaves = saves.size();
        if (!step.subtract) {
            // The server held 3 and the request adds 2, which makes 5. Had the new total of 5 been
            // stored first, the same offset would have made it 7.
            EXPECT_EQ(server.Kept("player")["records"]["Lorvane_2000101"]["powerUps_"]["S"].asString(),
                      R"({"p1":5})")
                << "added once";
        }
    }
    // One request for each step: none was sent twice, and the step that asked for too much was
    // sent as well.
    EXPECT_EQ(ParamsOf("User.savePowerupDataWithHashing").size(), 3u);
    // Each accepted power-up save refreshes the record from the server.
    EXPECT_EQ(ParamsOf("User.getData").size(), loadsBefore + 3);
}

}  // namespace
