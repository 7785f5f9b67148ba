// Machine records: every key read into its field with its kind, the per-category
// records and their sections of the machine configuration, the unlock state
// cleared on each fill, and the analytics name.
#include "game/data/KSMachineVO.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/data/BingoMachineVO.h"
#include "game/data/BlackjackMachineVO.h"
#include "game/data/KenoMachineVO.h"
#include "game/data/PokerMachineVO.h"
#include "game/data/SlotMachineVO.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace kestova;
using zobrin::ZBRJSONParser;

// The cast turns a root that is not an object, such as a list, into null. EXPECT_NE records that
// failure together with the text but does not stop the test, so the null still goes back to the
// caller.
engine::Dictionary* Parse(const std::string& text) {
    auto* dictionary = dynamic_cast<engine::Dictionary*>(ZBRJSONParser::ParseData(text));
    EXPECT_NE(dictionary, nullptr) << text;
    return dictionary;
}

// A null object is answered here as the text "null" and never reaches the serializer, so a field
// without an object shows up as a readable mismatch.
std::string Json(engine::Object* object) {
    return object ? ZBRJSONParser::GetJsonString(object) : std::string("null");
}

// Joins the elements with commas, so ["US","FR"] shows as "US,FR". A null array gives "null" and
// an empty one gives "", and the tables rely on that difference: a list key with "" in its missing
// column must leave an empty array in the field, not a null pointer.
std::string Texts(engine::Array* array) {
    if (!array) return "null";
    std::string out;
    for (engine::Object* element : *array) {
        auto* text = dynamic_cast<engine::String*>(element);
        // An element that is no string shows as "?", so a wrong element kind appears in the
        // comparison. The std::string around it keeps the right operand a string, which makes the
        // plus join text and not work on character pointers.
        out += (out.empty() ? "" : ",") + (text ? text->getString() : std::string("?"));
    }
    return out;
}

// Covers strings and numbers by streaming them. A floating-point value prints with up to six
// significant digits and no trailing zeros, so 2.25 shows as "2.25" and an unset one as "0", the
// same as an integer.
template <class T>
std::string Show(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
// Being no template, this overload wins over the streaming one for a bool, which would otherwise
// show as 1 or 0 and not match the "true" and "false" of the tables.
std::string Show(bool value) {
    return value ? "true" : "false";
}
// Needed because the streaming template would accept the pointer too and print its address.
std::string Show(engine::Array* value) {
    return Texts(value);
}
// An empty dictionary shows as "{}" and a null one as "null", so a missing column of "{}" demands
// that the record made a dictionary for the absent key.
std::string Show(engine::Dictionary* value) {
    return value ? Json(value) : "null";
}

// One key of a record: the JSON value put in the row, what the field then
// shows, and what it shows when the key is missing.
template <class T>
struct KeyCase {
    // Serves three purposes: the member name written into the row, the name to leave out in the
    // second pass, and the label of a failed comparison.
    const char* key;
    // Pasted into the row unchanged after the colon, so a string value has to bring its own
    // escaped quotes: "\"slot_7\"" is text, while "12" is a number.
    const char* json;
    // Reads one field and renders it with Show. It takes the record by reference to T, so one
    // table serves any number of records of that class.
    std::function<std::string(T&)> field;
    // The text that Show gives for the field, not the JSON: the list ["US","FR"] is expected as
    // US,FR.
    const char* expected;
    // Also tells the kind of the field: "" for text and lists, "0" for numbers, "false" for flags
    // and "{}" for dictionaries.
    const char* missing;
};

// A macro because a member name cannot be passed as a function argument. The lambda captures
// nothing and picks its Show overload from the declared type of the field, so a field that changes
// its kind changes the text compared.
#define FIELD(Type, name) [](Type& r) { return Show(r.name); }

// In each row the expected text differs from the missing text, so a field that is never read
// cannot pass. Keep that when adding a row: a number given as 0 or a flag given as false would
// prove nothing. The three version numbers also differ from one another, which exposes a mix-up
// between platforms.
std::vector<KeyCase<KSMachineVO>> BaseCases() {
    using R = KSMachineVO;
    return {
        {"machine_identifier", "\"slot_7\"", FIELD(R, machine_identifier), "slot_7", ""},
        {"machine_name", "\"Seven\"", FIELD(R, machine_name), "Seven", ""},
        {"machine_levelRequired", "12", FIELD(R, machine_levelRequired), "12", "0"},
        {"machine_iOSVersion", "1.5", FIELD(R, machine_iOSVersion), "1.5", "0"},
        {"machine_androidVersion", "2.25", FIELD(R, machine_androidVersion), "2.25", "0"},
        {"machine_amazonVersion", "3.75", FIELD(R, machine_amazonVersion), "3.75", "0"},
        {"machine_featured", "true", FIELD(R, machine_featured), "true", "false"},
        {"machine_type", "41", FIELD(R, machine_type), "41", "0"},
        {"machine_isNew", "true", FIELD(R, machine_isNew), "true", "false"},
        {"machine_VIPTier", "2", FIELD(R, machine_VIPTier), "2", "0"},
        {"machine_jsGameType", "5", FIELD(R, machine_jsGameType), "5", "0"},
        {"machine_useNativeAndroidWebView", "true", FIELD(R, machine_useNativeAndroidWebView), "true",
         "false"},
        {"machine_metagameMultiplier", "3", FIELD(R, machine_metagameMultiplier), "3", "0"},
        {"machine_feedID", "77", FIELD(R, machine_feedID), "77", "0"},
        {"machine_achievementID", "\"ach\"", FIELD(R, machine_achievementID), "ach", ""},
        {"machine_restrictedCountries", "[\"US\",\"FR\"]", FIELD(R, machine_restrictedCountries), "US,FR",
         ""},
        {"unlockCriteria", "\"lvl\"", FIELD(R, unlockCriteria), "lvl", ""},
        {"machine_iconAssets", "[\"icons_a\",\"icons_b\"]", FIELD(R, machine_iconAssets), "icons_a,icons_b",
         ""},
        {"machine_smallIcon", "\"s.png\"", FIELD(R, machine_smallIcon), "s.png", ""},
        {"machine_largeIcon", "\"l.png\"", FIELD(R, machine_largeIcon), "l.png", ""},
        {"machine_machineAssets", "[\"pack_7\"]", FIELD(R, machine_machineAssets), "pack_7", ""},
        {"machine_loadingScreenFolder", "\"load\"", FIELD(R, machine_loadingScreenFolder), "load", ""},
        {"machine_commonFolder", "\"common\"", FIELD(R, machine_commonFolder), "common", ""},
        {"machine_displayName", "\"Lucky Seven\"", FIELD(R, machine_displayName), "Lucky Seven", ""},
        {"machine_isPortraitGame", "true", FIELD(R, machine_isPortraitGame), "true", "false"},
        {"machine_purchasePackId", "\"pack.room\"", FIELD(R, machine_purchasePackId), "pack.room", ""},
        {"machine_updateToPlay", "true", FIELD(R, machine_updateToPlay), "true", "false"},
        {"machine_crossPromoUrl", "\"https://x.test/\"", FIELD(R, machine_crossPromoUrl), "https://x.test/",
         ""},
        {"machine_crossPromoGame", "\"Other\"", FIELD(R, machine_crossPromoGame), "Other", ""},
        {"machine_useWideScreenLayout", "true", FIELD(R, machine_useWideScreenLayout), "true", "false"},
        {"machine_preRollVideoID", "\"vid\"", FIELD(R, machine_preRollVideoID), "vid", ""},
        {"machine_secondsPerSpin", "4", FIELD(R, machine_secondsPerSpin), "4", "0"},
        {"machine_disableMachine", "true", FIELD(R, machine_disableMachine), "true", "false"},
        {"machine_iconType", "2", FIELD(R, machine_iconType), "2", "0"},
        {"machine_enableDualOrientation", "true", FIELD(R, machine_enableDualOrientation), "true", "false"},
    };
}

// Builds the JSON object for a table in table order, with the skipped key left out entirely and
// not set to null. Without a skip argument every row goes in.
template <class T>
std::string RowOf(const std::vector<KeyCase<T>>& cases, const char* skip = nullptr) {
    std::string row = "{";
    for (const auto& c : cases) {
        // Converting the key to std::string makes this a comparison of characters; two plain
        // character pointers would be compared by address.
        if (skip && std::string(c.key) == skip) continue;
        // The length tells whether a member has been written yet, since the row starts as the
        // single character "{". Testing for the first table row would not do: when that row is the
        // skipped one, the text would begin with "{," and not be valid JSON.
        if (row.size() > 1) row += ",";
        row += "\"" + std::string(c.key) + "\":" + c.json;
    }
    return row + "}";
}

// Fills a record with every key of the table, then once for each key with
// that key left out, and compares each field with the table.
template <class T>
void CheckKeys(const std::vector<KeyCase<T>>& cases) {
    // The first pass shows that each value arrives when all keys are present together.
    T* full = new T();
    full->InitWithDictionary(Parse(RowOf(cases)));
    for (const auto& c : cases) EXPECT_EQ(c.field(*full), c.expected) << c.key;

    // The second pass shows that each field depends on its own key and on no other. Many flags
    // share the value true, so two swapped flags would pass the first loop; here, leaving out the
    // key of one would clear the other, and both comparisons would fail. A table of 3 keys gives 3
    // fills with 3 comparisons each.
    for (const auto& c : cases) {
        // A new record for each key, so a value left from an earlier fill cannot stand in for one
        // that was not read.
        T* record = new T();
        record->InitWithDictionary(Parse(RowOf(cases, c.key)));
        EXPECT_EQ(c.field(*record), c.missing) << c.key << " missing";
        for (const auto& other : cases) {
            // The loop variables are references into the same vector, so equal addresses mean the
            // same row, which was compared with its missing text above.
            if (&other == &c) continue;
            EXPECT_EQ(other.field(*record), other.expected) << other.key << " without " << c.key;
        }
    }
}

// The base table seen through a derived record.
template <class T>
std::vector<KeyCase<T>> WithBase(std::vector<KeyCase<T>> own) {
    // A base accessor takes a KSMachineVO reference, so it is wrapped in a lambda that takes T and
    // lets the derived record convert to its base. The accessor is copied into the lambda because
    // the vector returned by BaseCases is gone once this loop ends.
    for (const auto& c : BaseCases())
        own.push_back({c.key, c.json, [f = c.field](T& r) { return f(r); }, c.expected, c.missing});
    return own;
}

// Draining the shared pool after each test drops what was put there during the test. The bodies
// keep their raw pointers in local variables, so none is used after the drain.
class MachineRecords : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

TEST_F(MachineRecords, BaseRecordReadsEveryKeyWithItsKind) {
    CheckKeys(BaseCases());
}

TEST_F(MachineRecords, SlotRecordReadsItsKeysAndTheBase) {
    using R = SlotMachineVO;
    // The record type is spelled out because the compiler cannot deduce T from a braced list. The
    // base rows are added to these, so the leave-one-out pass also crosses them: dropping a slot
    // key must not disturb a base field, nor the reverse.
    CheckKeys(WithBase<R>({
        {"machine_payLines", "25", FIELD(R, machine_payLines), "25", "0"},
        {"machine_tournamentMachineName", "\"tour\"", FIELD(R, machine_tournamentMachineName), "tour", ""},
        {"machine_betValueName", "\"bets\"", FIELD(R, machine_betValueName), "bets", ""},
        {"machine_hasProgressiveJackpot", "true", FIELD(R, machine_hasProgressiveJackpot), "true", "false"},
        {"machine_loadingBg", "\"bg\"", FIELD(R, machine_loadingBg), "bg", ""},
        {"machine_loadMachineDataWithUrl", "true", FIELD(R, machine_loadMachineDataWithUrl), "true", "false"},
        {"machine_loungeName", "\"lounge\"", FIELD(R, machine_loungeName), "lounge", ""},
        {"machine_loungeAnalyticsName", "\"la\"", FIELD(R, machine_loungeAnalyticsName), "la", ""},
        {"machine_rodirizadeGameID", "\"rg\"", FIELD(R, machine_rodirizadeGameID), "rg", ""},
        {"enableFUE", "true", FIELD(R, enableFUE), "true", "false"},
        {"spinsToFUEBonus", "9", FIELD(R, spinsToFUEBonus), "9", "0"},
        {"mathFileName", "\"math.json\"", FIELD(R, mathFileName), "math.json", ""},
    }));
}

TEST_F(MachineRecords, PokerRecordReadsItsKeysAndTheBase) {
    using R = PokerMachineVO;
    // The two bet amounts are quoted in the JSON and read as text, so a missing one gives "",
    // while the hand counts are numbers and fall back to 0. The two dictionary fields are compared
    // through their JSON text, and one member each keeps that free of any question of key order.
    CheckKeys(WithBase<R>({
        {"machine_category", "\"jacks\"", FIELD(R, machine_category), "jacks", ""},
        {"machine_handName", "{\"a\":\"Pair\"}", FIELD(R, machine_handName), "{\"a\":\"Pair\"}", "{}"},
        {"machine_betStructure", "\"bs\"", FIELD(R, machine_betStructure), "bs", ""},
        {"machine_payTable", "\"pt\"", FIELD(R, machine_payTable), "pt", ""},
        {"machine_handLayout", "[\"h1\",\"h2\"]", FIELD(R, machine_handLayout), "h1,h2", ""},
        {"machine_activeHands", "3", FIELD(R, machine_activeHands), "3", "0"},
        {"machine_maxBet", "\"500\"", FIELD(R, machine_maxBet), "500", ""},
        {"machine_defaultBet", "\"50\"", FIELD(R, machine_defaultBet), "50", ""},
        {"machine_payTableSelector", "\"sel\"", FIELD(R, machine_payTableSelector), "sel", ""},
        {"machine_freeRideProbability", "\"frp\"", FIELD(R, machine_freeRideProbability), "frp", ""},
        {"machine_numHands", "10", FIELD(R, machine_numHands), "10", "0"},
        {"machine_assetFolderName", "\"af\"", FIELD(R, machine_assetFolderName), "af", ""},
        {"machine_loadMachineDataWithUrl", "true", FIELD(R, machine_loadMachineDataWithUrl), "true", "false"},
        {"machine_loadingBg", "\"bg\"", FIELD(R, machine_loadingBg), "bg", ""},
        {"machine_handUniqueID", "{\"h\":\"1\"}", FIELD(R, machine_handUniqueID), "{\"h\":\"1\"}", "{}"},
        {"machine_bgMusic", "\"music\"", FIELD(R, machine_bgMusic), "music", ""},
        {"machine_royalFlushSubPayout", "800", FIELD(R, machine_royalFlushSubPayout), "800", "0"},
    }));
}

TEST_F(MachineRecords, BingoRecordReadsItsKeysAndTheBase) {
    using R = BingoMachineVO;
    // Several keys differ by little more than a prefix or a suffix, such as machine_loadingBG and
    // machineLoadingBG, or collectibles and collectiblesNew. Each has its own value, here lbg and
    // mlbg, so a field that reads its neighbour's key is caught in the first pass.
    CheckKeys(WithBase<R>({
        {"machine_machineAssetFolder", "\"room\"", FIELD(R, machine_machineAssetFolder), "room", ""},
        {"machine_loadingBG", "\"lbg\"", FIELD(R, machine_loadingBG), "lbg", ""},
        {"machine_assetURL", "\"au\"", FIELD(R, machine_assetURL), "au", ""},
        {"machine_configPath", "\"cp\"", FIELD(R, machine_configPath), "cp", ""},
        {"collectibles", "[\"c1\",\"c2\"]", FIELD(R, collectibles), "c1,c2", ""},
        {"collectibleID", "\"set_1\"", FIELD(R, collectibleID), "set_1", ""},
        {"machineLoadingBG", "\"mlbg\"", FIELD(R, machineLoadingBG), "mlbg", ""},
        {"commonAssetFolder", "\"caf\"", FIELD(R, commonAssetFolder), "caf", ""},
        {"commonAssetURL", "\"cau\"", FIELD(R, commonAssetURL), "cau", ""},
        {"bonusGameType", "\"wheel\"", FIELD(R, bonusGameType), "wheel", ""},
        {"collectibleReward", "\"100\"", FIELD(R, collectibleReward), "100", ""},
        {"collectiblesNew", "[\"n1\"]", FIELD(R, collectiblesNew), "n1", ""},
        {"colorAfterDaub", "{\"r\":\"255\"}", FIELD(R, colorAfterDaub), "{\"r\":\"255\"}", "{}"},
        {"analyticsName", "\"Room A\"", FIELD(R, analyticsName), "Room A", ""},
    }));
}

TEST_F(MachineRecords, BlackjackRecordReadsItsKeysAndTheBase) {
    using R = BlackjackMachineVO;
    // A reward field cut to 32 bits would show 705032704, which is 5000000000 less 4294967296, and
    // not the expected text. The shuffle share 0.75 has an exact binary form and prints back the
    // same from a float or a double.
    CheckKeys(WithBase<R>({
        {"machine_deckCount", "6", FIELD(R, machine_deckCount), "6", "0"},
        {"machine_assetFolder", "\"bj\"", FIELD(R, machine_assetFolder), "bj", ""},
        {"machine_betSheetName", "\"bjBets\"", FIELD(R, machine_betSheetName), "bjBets", ""},
        {"machine_deckShufflePercent", "0.75", FIELD(R, machine_deckShufflePercent), "0.75", "0"},
        {"machine_sideBets", "\"pairs\"", FIELD(R, machine_sideBets), "pairs", ""},
        {"machine_enableTutorial", "true", FIELD(R, machine_enableTutorial), "true", "false"},
        {"machine_loadingBgUrl", "\"u\"", FIELD(R, machine_loadingBgUrl), "u", ""},
        {"machine_tutorialGameId", "\"t\"", FIELD(R, machine_tutorialGameId), "t", ""},
        {"machine_numPlayers", "5", FIELD(R, machine_numPlayers), "5", "0"},
        {"machine_splitMode", "2", FIELD(R, machine_splitMode), "2", "0"},
        {"machine_autoStandOn21", "true", FIELD(R, machine_autoStandOn21), "true", "false"},
        {"machine_conditionlessDoubleDown", "true", FIELD(R, machine_conditionlessDoubleDown), "true",
         "false"},
        {"machine_drawOneCardAfterAcesSplit", "true", FIELD(R, machine_drawOneCardAfterAcesSplit), "true",
         "false"},
        // Above 32 bits: the reward is a 64-bit amount.
        {"machine_tutorialReward", "5000000000", FIELD(R, machine_tutorialReward), "5000000000", "0"},
        {"machine_loadMachineDataWithUrl", "true", FIELD(R, machine_loadMachineDataWithUrl), "true", "false"},
        {"machine_enableChipScroll", "true", FIELD(R, machine_enableChipScroll), "true", "false"},
    }));
}

TEST_F(MachineRecords, KenoRecordReadsItsKeysAndTheBase) {
    using R = KenoMachineVO;
    // The bet values are one quoted string with commas inside it, not a JSON list, and the field
    // must keep that text whole.
    CheckKeys(WithBase<R>({
        {"machine_betValues", "\"1,2,5\"", FIELD(R, machine_betValues), "1,2,5", ""},
        {"machine_loadingBg", "\"bg\"", FIELD(R, machine_loadingBg), "bg", ""},
        {"machine_loadMachineDataWithUrl", "true", FIELD(R, machine_loadMachineDataWithUrl), "true", "false"},
    }));
}

// Covers both ways to have no usable collection: a value of the wrong kind, a string for a list
// and a list for a dictionary, and a key that is absent, as for the machine assets and the
// collectibles.
TEST_F(MachineRecords, MissingOrMistypedCollectionsBecomeEmptyOnesKeptInTheParameters) {
    BingoMachineVO* record = new BingoMachineVO();
    record->InitWithDictionary(
        Parse("{\"machine_identifier\":\"b1\",\"machine_iconAssets\":\"not a list\","
              "\"colorAfterDaub\":[1]}"));
    engine::Dictionary* parameters = record->getParameters();
    // An assertion and not an expectation, because the next line dereferences the pointer.
    ASSERT_NE(record->machine_iconAssets, nullptr);
    EXPECT_EQ(record->machine_iconAssets->count(), 0u);
    // Compares pointers, not contents: the parameters must hold the very array the field points
    // to, which means the string "not a list" has been replaced there. A change made through one
    // is then seen through the other.
    EXPECT_EQ(parameters->objectForKey("machine_iconAssets"), record->machine_iconAssets);
    ASSERT_NE(record->machine_machineAssets, nullptr);
    EXPECT_EQ(parameters->objectForKey("machine_machineAssets"), record->machine_machineAssets);
    ASSERT_NE(record->colorAfterDaub, nullptr);
    EXPECT_EQ(parameters->objectForKey("colorAfterDaub"), record->colorAfterDaub);
    EXPECT_EQ(record->colorAfterDaub->count(), 0u);
    ASSERT_NE(record->collectibles, nullptr);
    EXPECT_EQ(parameters->objectForKey("collectibles"), record->collectibles);
}

TEST_F(MachineRecords, MistypedScalarsReadAsMissing) {
    KSMachineVO* record = new KSMachineVO();
    // The list [3] must not be unwrapped to 3, nor the object turned into text: a container in
    // place of a scalar gives the same "" and 0 as an absent key.
    record->InitWithDictionary(Parse("{\"machine_identifier\":{\"x\":1},\"machine_levelRequired\":[3]}"));
    EXPECT_EQ(record->machine_identifier, "");
    EXPECT_EQ(record->machine_levelRequired, 0);
}

TEST_F(MachineRecords, ANewFillClearsTheUnlockStateAndKeepsNoOldValue) {
    SlotMachineVO* record = new SlotMachineVO();
    record->InitWithDictionary(
        Parse("{\"machine_identifier\":\"s1\",\"machine_levelRequired\":9,"
              "\"machine_payLines\":20}"));
    // These three are set by hand, as the game would between two fills, since the row above has no
    // member for them. They start from values other than their cleared ones, so the second fill
    // has something to reset.
    record->isTimeUnlocked = true;
    record->timeUnlockRemaining = 3600;
    record->setIsPreviewEnabled(true);
    EXPECT_TRUE(record->getIsPreviewEnabled());

    // The same record is filled again with a row that lacks the level and the pay lines. The 9 and
    // the 20 of the first row must therefore fall back to 0; a fill that skipped absent keys would
    // leave them standing.
    record->InitWithDictionary(Parse("{\"machine_identifier\":\"s2\"}"));
    EXPECT_FALSE(record->isTimeUnlocked);
    EXPECT_EQ(record->timeUnlockRemaining, 0);
    EXPECT_FALSE(record->getIsPreviewEnabled());
    EXPECT_EQ(record->machine_identifier, "s2");
    EXPECT_EQ(record->machine_levelRequired, 0);  // unlocked at once
    EXPECT_EQ(record->machine_payLines, 0);
}

// For a bingo record the analyticsName of the row wins if it is not empty, and otherwise the
// identifier is used. A slot record uses its identifier even when the row carries the key, as the
// last case shows.
TEST_F(MachineRecords, AnalyticsName) {
    struct Case {
        const char* row;
        bool bingo;
        const char* expected;
    } cases[] = {
        {"{\"machine_identifier\":\"b1\"}", true, "b1"},
        {"{\"machine_identifier\":\"b1\",\"analyticsName\":\"\"}", true, "b1"},
        {"{\"machine_identifier\":\"b1\",\"analyticsName\":\"Bingo Room\"}", true, "Bingo Room"},
        {"{\"machine_identifier\":\"s1\",\"analyticsName\":\"Ignored\"}", false, "s1"},
    };
    for (const Case& c : cases) {
        // The two branches make unrelated pointer types, so one is cast to the base to give the
        // conditional expression a common type.
        KSMachineVO* record = c.bingo ? static_cast<KSMachineVO*>(new BingoMachineVO()) : new SlotMachineVO();
        record->InitWithDictionary(Parse(c.row));
        EXPECT_EQ(record->GetMachineAnalyticsName(), c.expected) << c.row;
    }
}

// The class of the record, not the content of the row, decides which keys become fields. The
// others are neither an error nor lost: they stay in the parameters, where they can still be
// looked up by name.
TEST_F(MachineRecords, ASlotRowInAPokerRecordReadsOnlyPokerKeys) {
    engine::Dictionary* row = Parse(
        "{\"machine_identifier\":\"s1\",\"machine_payLines\":25,"
        "\"machine_loadingBg\":\"bg\",\"mathFileName\":\"m.json\"}");
    PokerMachineVO* record = new PokerMachineVO();
    record->InitWithDictionary(row);
    EXPECT_EQ(record->machine_identifier, "s1");
    EXPECT_EQ(record->machine_loadingBg, "bg");  // a key both records know
    // The row has no such key, so the field takes its fallback although other keys of the row
    // belong to another kind of machine.
    EXPECT_EQ(record->machine_numHands, 0);
    EXPECT_NE(record->getParameters()->objectForKey("machine_payLines"), nullptr);
    EXPECT_NE(record->getParameters()->objectForKey("mathFileName"), nullptr);
}

// Edits to the fields are not carried into the dictionary. For each class GetAsDictionary hands
// back the parameters themselves, so a caller sees the values of the last fill and not the changed
// ones.
TEST_F(MachineRecords, WritingBackLeavesTheParametersAlone) {
    std::vector<KSMachineVO*> records = {new KSMachineVO(),    new SlotMachineVO(),      new PokerMachineVO(),
                                         new BingoMachineVO(), new BlackjackMachineVO(), new KenoMachineVO()};
    for (KSMachineVO* record : records) {
        record->InitWithDictionary(Parse("{\"machine_identifier\":\"m\",\"machine_type\":\"7\"}"));
        record->machine_identifier = "changed";
        record->machine_type = 99;
        // Taken after the fields were changed but before GetAsDictionary is called, so the later
        // comparison shows what that call does. If it wrote the fields back, the identifier "m"
        // would turn into "changed" and the type into 99.
        const std::string before = Json(record->getParameters());
        EXPECT_EQ(record->GetAsDictionary(), record->getParameters());
        EXPECT_EQ(Json(record->getParameters()), before);
    }
}

// ---- Sections of the machine configuration ------------------------------------------

const char* kMachineConfig = R"({
    "MachineConfig": {"machine": [{"machine_identifier": "slot_a"}, {"machine_identifier": "slot_b"}]},
    "PokerMachineConfig": [{"machine_identifier": "poker_a"}],
    "BingoMachineConfig": {"machines": [{"machine_identifier": "bingo_a"}, "not a row",
                                        {"machine_identifier": "bingo_b"}]},
    "BlackjackMachineConfig": [{"machine_identifier": "bj_a"}],
    "kenoMachineConfig": [{"machine_identifier": "keno_a"}, {"machine_identifier": "keno_b"}],
    "RouletteMachineConfig": [{"machine_identifier": "roulette_a"}],
    "ScratcherMachineConfig": [{"machine_identifier": "scratch_a"}]
})";

// A function template so that its address can stand in the case table as a plain function pointer.
// A null object gives false.
template <class T>
bool IsA(engine::Object* object) {
    return dynamic_cast<T*>(object) != nullptr;
}

// The sections do not share one shape: slots sit in a list under "machine", bingo in a list under
// "machines", and poker, blackjack and keno are bare lists. The keno key starts with a small
// letter, unlike the others.
TEST_F(MachineRecords, EachCategoryBuildsItsClassFromItsSection) {
    engine::Dictionary* config = Parse(kMachineConfig);
    struct Case {
        // Held as an int so that the table can also carry 7 and -1, for which no records are
        // expected.
        int category;
        // Identifiers joined with commas in the order of the section, so this checks the number
        // and the order of the records as well.
        const char* ids;
        bool (*isClass)(engine::Object*);
    } cases[] = {
        {0, "slot_a,slot_b", IsA<SlotMachineVO>},
        {1, "poker_a", IsA<PokerMachineVO>},
        {2, "bingo_a,bingo_b", IsA<BingoMachineVO>},  // a row that is no dictionary is skipped
        {3, "bj_a", IsA<BlackjackMachineVO>},
        {4, "keno_a,keno_b", IsA<KenoMachineVO>},
        {5, "", nullptr},  // trivia has no records
        {6, "", nullptr},  // roulette's section is ignored
        {7, "", nullptr},
        {-1, "", nullptr},
    };
    for (const Case& c : cases) {
        auto category = static_cast<KSMachineCategory>(c.category);
        engine::Array* records = KSMachineVO::CreateRecords(config, category);
        ASSERT_NE(records, nullptr);
        std::string ids;
        for (engine::Object* object : *records) {
            // With a null class check the condition is false before any call is made, so a record
            // built for a category that should have none is reported and does not crash the test.
            EXPECT_TRUE(c.isClass && c.isClass(object)) << c.category;
            auto* record = dynamic_cast<KSMachineVO*>(object);
            ASSERT_NE(record, nullptr);
            ids += (ids.empty() ? "" : ",") + record->machine_identifier;
        }
        EXPECT_EQ(ids, c.ids) << c.category;
    }
    // The configuration does contain a roulette section, so null here comes from the category and
    // not from missing data. CreateRecords turns the same case into an empty array, which its
    // callers can loop over without a check.
    EXPECT_EQ(KSMachineVO::GetSectionRows(config, KSMachineCategoryRoulette), nullptr);
    // The same pointer is expected, so the rows are the configuration's own list and not a copy;
    // changing them changes the configuration.
    EXPECT_EQ(KSMachineVO::GetSectionRows(config, KSMachineCategoryPoker),
              config->objectForKey("PokerMachineConfig"));
}

TEST_F(MachineRecords, MissingOrMisshapenSectionsGiveNoRecords) {
    // The second text breaks each section in its own way: slots as a bare list, poker as an
    // object, bingo with "machine" where "machines" is read, blackjack as a string, and keno under
    // a capital K. Each must count as absent, with no attempt to guess the shape.
    const char* configs[] = {
        "{}",
        R"({"MachineConfig": [{"machine_identifier": "x"}], "PokerMachineConfig": {"machine": []},
            "BingoMachineConfig": {"machine": [{"machine_identifier": "x"}]},
            "BlackjackMachineConfig": "x", "KenoMachineConfig": [{"machine_identifier": "x"}]})",
    };
    for (const char* text : configs) {
        engine::Dictionary* config = Parse(text);
        for (int category = 0; category <= 6; ++category) {
            auto c = static_cast<KSMachineCategory>(category);
            EXPECT_EQ(KSMachineVO::GetSectionRows(config, c), nullptr) << text << " " << category;
            EXPECT_EQ(KSMachineVO::CreateRecords(config, c)->count(), 0u) << text << " " << category;
        }
    }
    // A null configuration is accepted too and gives an empty array.
    EXPECT_EQ(KSMachineVO::CreateRecords(nullptr, KSMachineCategorySlots)->count(), 0u);
}

}  // namespace
