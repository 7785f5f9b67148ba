// The player record base: blobs, the merge, typed reads and writes, change and delta tracking for saves.
#include "game/user/KSUserData.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

using kestova::KSUserData;
using zobrin::ZBRJSONParser;
using zobrin::ZBRString;

// A small layer over the base: a few fields of each kind, with "coins" and
// "energy" delta-synced as the casino layer does.
class TestRecord : public KSUserData {
public:
    // The record holds a reference to both collections once a read has filled them; they stay null
    // until then, so the release has to cope with a record that never got a blob.
    ~TestRecord() override {
        engine::safeRelease(stats);
        engine::safeRelease(slots);
    }

    // Runs when InitUserData makes the fields live and again for a later blob, which
    // defaultsApplied counts. The defaults come before the read: a number missing from the
    // dictionary reads as 0, yet a new player's coins are expected to be 100 after both steps.
    void SetDefaultVariables(engine::Dictionary* parameters) override {
        ++defaultsApplied;
        if (ValueOf("blobVersion", parameters) == "0") {
            SetDefaultUserDataVariable(coins, "coins", 100);
            SetDefaultUserDataVariable(name, "firstName", std::string("Guest"));
        }
        SetKSUserDataVariables(parameters);
    }
    // Reads every kind of field from whichever dictionary is passed, which need not be the
    // baseline; tests hand it loose dictionaries to see how a missing or odd value lands.
    void SetUserDataVariables(engine::Dictionary* parameters) override {
        SetUserDataVariable(coins, "coins", parameters);
        SetUserDataVariable(energy, "energy", parameters);
        SetUserDataVariable(level, "level", parameters);
        SetUserDataVariable(factor, "levelFactor", parameters);
        SetUserDataVariable(ratio, "ratio", parameters);
        SetUserDataVariable(welcome, "welcomeBonusAwarded", parameters);
        SetUserDataVariable(name, "firstName", parameters);
        SetUserDataVariable(stats, "slotsStats", parameters);
        SetUserDataVariable(slots, "slotMachinesLockStatus", parameters);
    }
    // Writes two fields, fewer than are read above. BaseFieldsRoundTripThroughTheBlob compares the
    // whole output, which ends in coins and firstName, so a field added here changes that text.
    void SetUserDataDictionary(engine::Dictionary* dict) override {
        SetUserDataDict(coins, "coins", dict);
        SetUserDataDict(name, "firstName", dict);
    }
    // Covers the same two fields as GetOffsetUserDataDictionary. A field sent as a difference but
    // left out here would keep its old baseline, and the same difference would go out again.
    void UpdateOffsetUserDataDictionary(engine::Dictionary* accepted) override {
        UpdateOffsetUserDataDict(coins, "coins", accepted);
        UpdateOffsetUserDataDict(energy, "energy", accepted);
    }
    // Records coins, level, name, flag and both collections, but not energy, factor or ratio, so a
    // full save shows no change in those three. The dictionary is not emptied here; tests go
    // through GetModifiedKSUserDataDictionary, which starts a new collection of changes.
    engine::Dictionary* GetModifiedUserDataDictionary() override {
        CheckAndSetModifiedDictionary(coins, "coins");
        CheckAndSetModifiedDictionary(level, "level");
        CheckAndSetModifiedDictionary(name, "firstName");
        CheckAndSetModifiedDictionary(welcome, "welcomeBonusAwarded");
        CheckAndSetModifiedDictionary(stats, "slotsStats");
        CheckAndSetModifiedDictionary(slots, "slotMachinesLockStatus");
        return getModifiedDict();
    }
    // Energy appears here and not in the full save, so a change of energy alone shows as an
    // offset. A field equal to its baseline adds no key, which makes an unchanged record give
    // "{}".
    engine::Dictionary* GetOffsetUserDataDictionary() override {
        SetOffsetUserDataDict(coins, "coins", getOffsetDict());
        SetOffsetUserDataDict(energy, "energy", getOffsetDict());
        return getOffsetDict();
    }
    int64_t GetPrimaryCurrency() override { return coins; }
    int64_t GetSecondaryCurrency() override { return energy; }
    int64_t GetXp() override { return 0; }
    int32_t GetUserPowerUpCount() override { return 0; }
    bool GetFBRewardedStatus() override { return false; }
    bool GetSSORewardedStatus() override { return false; }
    void UpdateFBRewardedStatus() override {}
    void UpdateSSORewardedStatus() override {}
    void UpdateFacebookDetails(engine::Dictionary*) override {}
    std::string GetFirstName() override { return name; }
    void SetFirstName(const std::string& value) override { name = value; }
    int32_t GetAvatarId() override { return 0; }
    void SetAvatarId(int32_t) override {}
    std::string GetEmailID() override { return std::string(); }
    int64_t GetLevelXpOffset() override { return 0; }
    void SetLevelXpOffset(int64_t) override {}
    double GetLevelFactor() override { return factor; }
    void SetLevelFactor(double value) override { factor = value; }
    int64_t GetUserLevel() override { return level; }
    // The field is an int while the interface passes 64 bits, so a level beyond the int range does
    // not survive the cast.
    void SetUserLevel(int64_t value) override { level = static_cast<int>(value); }
    void UpdateCumulativeXp(int64_t) override {}
    void OnRefreshUpdate() override { ++refreshUpdates; }

    // Gives "<missing>" for a null dictionary, an absent key and a value that is not a text, so a
    // test can tell these from a stored empty text. Numbers are read through the same cast, since
    // their class is a kind of engine::String.
    static std::string ValueOf(const std::string& key, engine::Dictionary* dict) {
        auto* text = dict ? dynamic_cast<engine::String*>(dict->objectForKey(key)) : nullptr;
        return text ? text->getString() : "<missing>";
    }

    // One field per overload of the typed reads and writes: two long longs for the delta-synced
    // values, then int, double, float, bool, text, dictionary and array.
    long long coins = 0;
    long long energy = 0;
    int level = 0;
    double factor = 0;
    float ratio = 0;
    bool welcome = false;
    std::string name;
    // Null until the first read of the fields. After Install both collections exist even when the
    // blob has no such key, and then show up in a full save as "{}" and "[]".
    engine::Dictionary* stats = nullptr;
    engine::Array* slots = nullptr;
    // Counts how often the fields were filled, which shows whether a blob stopped at the baseline
    // or went on to the fields.
    int defaultsApplied = 0;
    int refreshUpdates = 0;
};

// Gives null when the JSON is not an object, for example an array. The tests do not release the
// result; it belongs to the autorelease pool, which the fixtures drain.
engine::Dictionary* Parse(const std::string& json) {
    return dynamic_cast<engine::Dictionary*>(ZBRJSONParser::ParseData(json));
}

// Expectations compare this text, so key order, quotes and number format are part of them: a
// double 3 is "3.000000", an int 3 is "3" and a text 3 has quotes.
std::string Json(engine::Object* object) {
    return ZBRJSONParser::GetJsonString(object);
}

class KSUserDataTest : public ::testing::Test {
protected:
    // The settings are shared by the whole process and kept in a file, so both are reset;
    // otherwise a flag such as isFreshUser set by one test would be seen by the next. The record
    // is created last, when that state is in place.
    void SetUp() override {
        folders.Reset();
        zobrin::ZBRUserDefaults::resetStandardUserDefaults();
        record = new TestRecord();
    }
    // Drops the reference that new gave, then drains the pool, where parsed trees and other
    // temporary objects of the test wait.
    void TearDown() override {
        record->release();
        engine::AutoreleasePool::shared().drain();
    }
    // A blob installed as the baseline of an initialised record.
    void Install(const std::string& json) {
        // The blob goes into the baseline first, and InitUserData then copies it to the fields. A
        // blob without firstName counts as a new player and brings in the defaults (coins 100,
        // name "Guest"), which is why most tests give a name.
        record->InitWithDictionary(Parse(json));
        record->InitUserData();
    }
    zbrtest::TempAppFolders folders;
    TestRecord* record = nullptr;
};

// ---- Loading ---------------------------------------------------------------------------

TEST_F(KSUserDataTest, NewPlayerIsMarkedInTheSavedSettingsAndGetsBlobVersionZero) {
    // The same blob with a firstName is a known player in the next test, so the missing name is
    // what marks this one as new.
    record->InitWithDictionary(Parse(R"({"coins":5})"));
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // The fallback is false, so the check fails when the flag was not stored.
    EXPECT_TRUE(settings->getBool("isFreshUser", false));
    EXPECT_TRUE(settings->getBool("trackNewUser", false));
    // Saved at once, not at the next batch of changes.
    const std::string saved = zbrtest::TempAppFolders::ReadDocument("standardUserDefaults.json");
    EXPECT_NE(saved.find("isFreshUser"), std::string::npos);
    EXPECT_NE(saved.find("trackNewUser"), std::string::npos);
    // Two views of one value: its text is "0", and its JSON has no quotes, so it was stored as a
    // number and not as a text.
    EXPECT_EQ(TestRecord::ValueOf("blobVersion", record->getParameters()), "0");
    EXPECT_EQ(Json(record->getParameters()->objectForKey("blobVersion")), "0");
}

TEST_F(KSUserDataTest, KnownPlayerLeavesTheSettingsAlone) {
    record->InitWithDictionary(Parse(R"({"firstName":"Ann","coins":5})"));
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // Asks for the presence of the key; a stored false would also be a change of the settings and
    // would fail here.
    EXPECT_FALSE(settings->haveString("isFreshUser"));
    EXPECT_FALSE(settings->haveString("trackNewUser"));
    // Without blobVersion "0" in the baseline the layer skips its defaults, so a known player's
    // values are not replaced by the starting ones.
    EXPECT_EQ(record->getParameters()->objectForKey("blobVersion"), nullptr);
}

TEST_F(KSUserDataTest, FieldsGoLiveOnlyAfterInitUserDataAndThenFollowEachBlob) {
    record->InitWithDictionary(Parse(R"({"firstName":"Ann","coins":5})"));
    // The first blob reaches the baseline, where coins reads "5", while the field still holds its
    // starting 0 and no defaults have run.
    EXPECT_FALSE(record->IsInitialised());
    EXPECT_EQ(record->coins, 0);
    EXPECT_EQ(record->defaultsApplied, 0);
    EXPECT_EQ(TestRecord::ValueOf("coins", record->getParameters()), "5");

    // From here on a blob updates the fields by itself: the next one sets coins to 80 without
    // another InitUserData call.
    record->InitUserData();
    EXPECT_TRUE(record->IsInitialised());
    EXPECT_EQ(record->coins, 5);
    EXPECT_EQ(record->name, "Ann");

    record->InitWithDictionary(Parse(R"({"firstName":"Ann","coins":80})"));
    EXPECT_EQ(record->coins, 80);
    // One run comes from InitUserData and one from the second blob; the first blob came before the
    // fields were live and adds none.
    EXPECT_EQ(record->defaultsApplied, 2);

    // A loading starts: fields stay as they are until the flow ends.
    record->Reiniting();
    record->InitWithDictionary(Parse(R"({"firstName":"Ann","coins":90})"));
    // The blob with 90 arrived while the record was loading again, so the field keeps 80.
    EXPECT_EQ(record->coins, 80);
}

TEST_F(KSUserDataTest, NewPlayerDefaultsAreAppliedByTheLayer) {
    // With no firstName in the blob the defaults fill coins and name, while energy, which the blob
    // does carry, keeps its 3.
    Install(R"({"energy":3})");
    EXPECT_EQ(record->coins, 100);
    EXPECT_EQ(record->name, "Guest");
    EXPECT_EQ(record->energy, 3);
}

TEST_F(KSUserDataTest, PendingRefreshIsReportedOnceByTheNextBlob) {
    // InitUserData is not called in this test, so the report of a refresh does not depend on the
    // fields being live. The flag is cleared by the first blob, and the second leaves the count at
    // 1.
    record->SetRefreshPending(true);
    record->InitWithDictionary(Parse(R"({"firstName":"Ann"})"));
    EXPECT_EQ(record->refreshUpdates, 1);
    EXPECT_FALSE(record->IsRefreshPending());
    record->InitWithDictionary(Parse(R"({"firstName":"Ann"})"));
    EXPECT_EQ(record->refreshUpdates, 1);
}

TEST_F(KSUserDataTest, NullBlobAndNullAcceptedValuesChangeNothing) {
    Install(R"({"firstName":"Ann","coins":5})");
    // Taken as text before the calls, because getParameters() gives the live dictionary and
    // comparing that with itself would prove nothing.
    const std::string before = Json(record->getParameters());
    record->InitWithDictionary(nullptr);
    record->UpdateParameterDict(nullptr);
    EXPECT_EQ(Json(record->getParameters()), before);
    EXPECT_EQ(record->coins, 5);
}

TEST_F(KSUserDataTest, DictionarySettersKeepOneReferenceEach) {
    // The count starts at 1, held by the test. The record adds one, and setting the same
    // dictionary again must leave it at 2: a second retain without a release would leak, and a
    // release without a retain would leave the record holding a reference it no longer owns.
    engine::Dictionary* replacement = new engine::Dictionary();
    record->setParameters(replacement);
    EXPECT_EQ(replacement->retainCount(), 2u);
    record->setParameters(replacement);
    EXPECT_EQ(replacement->retainCount(), 2u);
    // Setting null gives the record's reference back, leaving the test's own, which is released at
    // the end.
    record->setParameters(nullptr);
    EXPECT_EQ(replacement->retainCount(), 1u);
    replacement->release();
}

// ---- The baseline and the merge -------------------------------------------------------------------

struct MergeCase {
    // Also the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    // May be null, which the test passes on as a null source.
    const char* source;
    const char* target;
    const char* expected;
};

// The merge is static and needs no record or settings, so the fixture just drains the parsed
// trees.
class KSUserDataMerge : public ::testing::TestWithParam<MergeCase> {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

TEST_P(KSUserDataMerge, MergesCopiesIntoTheTarget) {
    const MergeCase& c = GetParam();
    engine::Dictionary* source = c.source ? Parse(c.source) : nullptr;
    engine::Dictionary* target = Parse(c.target);
    KSUserData::UpdateDictionary(source, target);
    // Key order counts in this comparison. DeepMerge expects "m" before "n", although its target
    // text names "n" first.
    EXPECT_EQ(Json(target), c.expected);
    if (source) {
        // The target holds copies: later changes of the source do not reach it.
        source->removeAllObjects();
        EXPECT_EQ(Json(target), c.expected);
    }
}

// Where both sides hold a dictionary the merge goes into it, so {"x":1} over {"y":2} gives both
// keys. A plain value does not displace a collection, but a collection does displace a plain
// value.
INSTANTIATE_TEST_SUITE_P(
    Cases, KSUserDataMerge,
    ::testing::Values(MergeCase{"NestedDictionaryIsMerged", R"({"a":{"x":1}})", R"({"a":{"y":2},"b":3})",
                                R"({"a":{"y":2,"x":1},"b":3})"},
                      MergeCase{"ArrayIsReplaced", R"({"l":[1]})", R"({"l":[5,6]})", R"({"l":[1]})"},
                      MergeCase{"NewKeysAreAdded", R"({"c":"t","d":{"e":[1,2]}})", R"({"b":3})",
                                R"({"b":3,"c":"t","d":{"e":[1,2]}})"},
                      MergeCase{"ScalarsAreReplaced", R"({"b":4})", R"({"b":3})", R"({"b":4})"},
                      MergeCase{"DeepMerge", R"({"a":{"n":{"p":1}}})", R"({"a":{"n":{"q":2},"m":0}})",
                                R"({"a":{"m":0,"n":{"q":2,"p":1}}})"},
                      MergeCase{"NullSourceChangesNothing", nullptr, R"({"b":3})", R"({"b":3})"},
                      MergeCase{"TextOverDictionaryKeepsTheDictionary", R"({"a":"x"})", R"({"a":{"y":2}})",
                                R"({"a":{"y":2}})"},
                      MergeCase{"NumberOverArrayKeepsTheArray", R"({"l":7})", R"({"l":[5]})", R"({"l":[5]})"},
                      MergeCase{"DictionaryOverTextReplacesIt", R"({"a":{"x":1}})", R"({"a":"y"})",
                                R"({"a":{"x":1}})"}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

// Code that holds a pointer to a nested collection of the target must see the merged content
// through it, so the merge has to change these objects in place and not put new ones under their
// keys.
TEST(KSUserDataMergeIdentity, NestedCollectionsOfTheTargetKeepTheirIdentity) {
    engine::Dictionary* target = Parse(R"({"a":{"y":2},"l":[5,6]})");
    engine::Object* nested = target->objectForKey("a");
    engine::Object* list = target->objectForKey("l");
    KSUserData::UpdateDictionary(Parse(R"({"a":{"x":1},"l":[1]})"), target);
    EXPECT_EQ(target->objectForKey("a"), nested);
    EXPECT_EQ(target->objectForKey("l"), list);
    // The old [5,6] is gone although the object is the same: an array is emptied and refilled, not
    // joined.
    EXPECT_EQ(Json(list), "[1]");
    engine::AutoreleasePool::shared().drain();
}

// Source and target are one object here. Emptying the target first and then copying from the
// source would lose all three elements.
TEST(KSUserDataMergeIdentity, ArrayMergedWithItselfKeepsItsElements) {
    auto* list = dynamic_cast<engine::Array*>(ZBRJSONParser::ParseData("[1,2,3]"));
    KSUserData::UpdateArray(list, list);
    EXPECT_EQ(Json(list), "[1,2,3]");
    // A null source empties an array, while a null source leaves a dictionary as it is. The field
    // reads rely on the same difference when a key is missing.
    KSUserData::UpdateArray(nullptr, list);
    EXPECT_EQ(list->count(), 0u);
    engine::AutoreleasePool::shared().drain();
}

// Unlike the merge of a blob, this takes each top-level entry whole: "a" held {"y":2} and ends as
// {"x":1} with no trace of "y".
TEST_F(KSUserDataTest, UpdateParameterDictReplacesNestedEntriesWholeWithCopies) {
    record->getParameters()->setObject(Parse(R"({"y":2})"), "a");
    engine::Dictionary* accepted = Parse(R"({"a":{"x":1},"coins":7})");
    record->UpdateParameterDict(accepted);
    EXPECT_EQ(Json(record->getParameters()), R"({"a":{"x":1},"coins":7})");
    // The baseline must own a copy, or a later change of the accepted dictionary would change what
    // the record compares with.
    EXPECT_NE(record->getParameters()->objectForKey("a"), accepted->objectForKey("a"));
    // The baseline itself handed back changes nothing.
    record->UpdateParameterDict(record->getParameters());
    // Source and target were the same dictionary, so replacing entries while walking through them
    // must neither drop nor double one.
    EXPECT_EQ(Json(record->getParameters()), R"({"a":{"x":1},"coins":7})");
}

// ---- Typed reads --------------------------------------------------------------------------------------

TEST_F(KSUserDataTest, TypedReadsConvertAndMissingKeysReadAsZero) {
    // The numbers and the flag arrive as texts and are converted to each field's kind. The text
    // "false" has to read as false, though it is not empty.
    Install(R"({"firstName":"Ann","coins":"12","level":"7","levelFactor":"1.5","ratio":"0.25",)"
            R"("welcomeBonusAwarded":"false","energy":{"n":1}})");
    EXPECT_EQ(record->coins, 12);
    EXPECT_EQ(record->level, 7);
    EXPECT_DOUBLE_EQ(record->factor, 1.5);
    EXPECT_FLOAT_EQ(record->ratio, 0.25f);
    EXPECT_FALSE(record->welcome);
    // Not a text: reads as the empty text.
    EXPECT_EQ(record->energy, 0);

    // A flag is true for "yes", and false for "false" and for a missing key.
    record->InitWithDictionary(Parse(R"({"firstName":"Ann","welcomeBonusAwarded":"yes"})"));
    EXPECT_TRUE(record->welcome);
    // The merge kept the other keys of the baseline.
    EXPECT_EQ(record->coins, 12);

    // Read directly and not through a blob, so no merge fills the gaps: a missing key gives 0,
    // false or the empty text. This differs from a number that is present but unreadable, which
    // leaves the field alone.
    engine::Dictionary* empty = engine::Dictionary::create();
    record->SetUserDataVariables(empty);
    EXPECT_EQ(record->coins, 0);
    EXPECT_EQ(record->level, 0);
    EXPECT_EQ(record->name, "");
    EXPECT_FALSE(record->welcome);
}

TEST_F(KSUserDataTest, CollectionFieldsMergeOrReplaceAndIgnoreOtherKinds) {
    Install(R"({"firstName":"Ann","slotsStats":{"spins":1},"slotMachinesLockStatus":[1,2]})");
    ASSERT_NE(record->stats, nullptr);
    ASSERT_NE(record->slots, nullptr);
    // Kept to compare later: the reads have to change these objects in place, since other code may
    // hold them.
    engine::Dictionary* stats = record->stats;
    engine::Array* slots = record->slots;
    EXPECT_EQ(Json(stats), R"({"spins":1})");

    // The dictionary gains "wins" beside "spins", while the array [1,2] becomes [3].
    record->SetUserDataVariables(Parse(R"({"slotsStats":{"wins":2},"slotMachinesLockStatus":[3]})"));
    EXPECT_EQ(record->stats, stats);
    EXPECT_EQ(Json(stats), R"({"spins":1,"wins":2})");
    EXPECT_EQ(Json(slots), "[3]");

    // Another kind under the key leaves both as they were.
    record->SetUserDataVariables(Parse(R"({"slotsStats":"x","slotMachinesLockStatus":"y"})"));
    EXPECT_EQ(Json(stats), R"({"spins":1,"wins":2})");
    EXPECT_EQ(Json(slots), "[3]");

    // Missing: the dictionary stays, the array empties.
    record->SetUserDataVariables(engine::Dictionary::create());
    EXPECT_EQ(Json(stats), R"({"spins":1,"wins":2})");
    // Checked through the pointer taken at the start, so the array was emptied in place and not
    // replaced by a new one.
    EXPECT_EQ(Json(slots), "[]");
}

TEST_F(KSUserDataTest, WritesAreTypedSoJsonKeepsNumbersAndFlagsBare) {
    engine::Dictionary* out = engine::Dictionary::create();
    KSUserData::SetUserDataDict(true, "b", out);
    KSUserData::SetUserDataDict(7, "i", out);
    // This value and the next are beyond 32 bits, so passing through an int on the way would
    // change the text that comes out.
    KSUserData::SetUserDataDict(7000000000L, "l", out);
    KSUserData::SetUserDataDict(8000000000LL, "ll", out);
    // A bare literal needs an overload of its own: C++ prefers turning a pointer into bool over
    // building a std::string, and "seven" would otherwise be written as true.
    KSUserData::SetUserDataDict("seven", "s", out);
    KSUserData::SetUserDataDict(std::string("8"), "t", out);
    engine::Dictionary* nested = Parse(R"({"k":[1]})");
    KSUserData::SetUserDataDict(nested, "o", out);
    EXPECT_EQ(Json(out),
              R"({"b":true,"i":7,"l":7000000000,"ll":8000000000,"s":"seven","t":"8","o":{"k":[1]}})");
    // The writer stores a copy, so what was written does not follow later changes of the source.
    EXPECT_NE(out->objectForKey("o"), nested);
}

// ---- Modified values and deltas --------------------------------------------------------------------------

struct ChangeCase {
    const char* name;
    const char* baseline;  // the blob installed
    long long coins;       // then the field's value
    long long energy;
    const char* modified;  // what a full save carries of the layer's numbers
    const char* offsets;   // what an offset save carries
};

class KSUserDataChanges : public KSUserDataTest, public ::testing::WithParamInterface<ChangeCase> {};

// Changes the fields behind an installed baseline and looks at both kinds of save. The full one
// carries the new value, the offset one the value minus the baseline: coins 40 over 100 gives 40
// and -60, energy 9 over 5 gives 4.
TEST_P(KSUserDataChanges, FullAndOffsetSavesCarryOnlyWhatDiffers) {
    const ChangeCase& c = GetParam();
    Install(c.baseline);
    record->coins = c.coins;
    record->energy = c.energy;
    engine::Dictionary* modified = record->GetModifiedKSUserDataDictionary();
    // The result is the record's own dictionary, reused by the next call, so a caller must not
    // release it or count on its content staying.
    EXPECT_EQ(modified, record->getModifiedDict());
    // These blobs lack the collections, which then count as modified, so just the number keys are
    // picked out for the comparison. Energy is left out because the layer does not record it in a
    // full save.
    engine::Dictionary* numbers = engine::Dictionary::create();
    for (const char* key : {"coins", "level"})
        if (engine::Object* value = modified->objectForKey(key)) numbers->setObject(value, key);
    EXPECT_EQ(Json(numbers), c.modified);
    EXPECT_EQ(Json(record->GetOffsetKSUserDataDictionary()), c.offsets);
}

// A missing baseline counts as 0, so coins 20 is sent as both value and difference. A baseline
// held as text is compared as a number, and 5000000007 over 5000000000 gives 7 with no loss at 32
// bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, KSUserDataChanges,
    ::testing::Values(ChangeCase{"Baseline", R"({"firstName":"A","coins":100,"energy":5})", 100, 5, "{}",
                                 "{}"},
                      ChangeCase{"CoinsUp", R"({"firstName":"A","coins":100,"energy":5})", 130, 5,
                                 R"({"coins":130})", R"({"coins":30})"},
                      ChangeCase{"CoinsDownEnergyUp", R"({"firstName":"A","coins":100,"energy":5})", 40, 9,
                                 R"({"coins":40})", R"({"coins":-60,"energy":4})"},
                      ChangeCase{"MissingBaselineIsZero", R"({"firstName":"A"})", 20, 0, R"({"coins":20})",
                                 R"({"coins":20})"},
                      ChangeCase{"TextBaselineIsRead", R"({"firstName":"A","coins":"100","energy":"5"})", 100,
                                 5, "{}", "{}"},
                      ChangeCase{"SixtyFourBit", R"({"firstName":"A","coins":5000000000,"energy":0})",
                                 5000000007LL, 0, R"({"coins":5000000007})", R"({"coins":7})"}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(KSUserDataTest, AcceptedDeltaMovesTheBaselineSoOnlyLaterChangesCount) {
    Install(R"({"firstName":"A","coins":100,"energy":5})");
    record->coins = 130;
    engine::Dictionary* sent = record->GetOffsetKSUserDataDictionary();
    EXPECT_EQ(Json(sent), R"({"coins":30})");
    // The server accepts what was sent; meanwhile the player won 5 more.
    engine::Dictionary* accepted = Parse(Json(sent));
    // Changed after the send and before the reply. If the baseline took the field's current 135
    // instead of adding the accepted 30, these 5 coins would never be sent.
    record->coins = 135;
    record->UpdateOffsetUserDataDictionary(accepted);
    EXPECT_EQ(TestRecord::ValueOf("coins", record->getParameters()), "130");
    // A missing accepted key adds nothing.
    EXPECT_EQ(TestRecord::ValueOf("energy", record->getParameters()), "5");
    // 135 minus the new baseline of 130. The earlier 30 is not sent a second time.
    EXPECT_EQ(Json(record->GetOffsetKSUserDataDictionary()), R"({"coins":5})");
    record->coins = 130;
    // The field now equals the baseline. An empty result also shows that the 5 from the previous
    // call was cleared out of the reused dictionary.
    EXPECT_EQ(Json(record->GetOffsetKSUserDataDictionary()), "{}");
}

TEST_F(KSUserDataTest, AcceptedFullSaveBecomesTheBaseline) {
    Install(R"({"firstName":"A","coins":100,"level":3})");
    record->coins = 120;
    record->level = 4;
    engine::Dictionary* sent = record->GetModifiedKSUserDataDictionary();
    EXPECT_EQ(TestRecord::ValueOf("coins", sent), "120");
    EXPECT_EQ(TestRecord::ValueOf("level", sent), "4");
    // Parsed anew from text, because sent is the record's own dictionary. It also holds the
    // collections this blob lacked, so after this step the baseline has them as well.
    record->UpdateParameterDict(Parse(Json(sent)));
    record->OnSaveUpdateCompleted();
    // Nothing is left to send, collections included; a single entry not taken into the baseline
    // would show here.
    EXPECT_EQ(record->GetModifiedKSUserDataDictionary()->count(), 0u);
}

TEST_F(KSUserDataTest, TextFlagAndCollectionChangesAreTracked) {
    Install(R"({"firstName":"Ann","welcomeBonusAwarded":false,"slotsStats":{"spins":1},)"
            R"("slotMachinesLockStatus":[1]})");
    // This call rebuilds the dictionary of changes, and the two checks that follow read its result
    // without another pass.
    EXPECT_EQ(record->GetModifiedKSUserDataDictionary()->objectForKey("firstName"), nullptr);
    EXPECT_EQ(record->getModifiedDict()->objectForKey("slotsStats"), nullptr);
    EXPECT_EQ(record->getModifiedDict()->objectForKey("slotMachinesLockStatus"), nullptr);

    record->name = "Bea";
    record->welcome = true;
    // The collections are edited in place. The change can be seen just because the baseline holds
    // separate objects; a shared one would change along and compare equal.
    record->stats->setObject(ZBRString::createWithInt(2), "spins");
    record->slots->addObject(ZBRString::createWithInt(2));
    engine::Dictionary* modified = record->GetModifiedKSUserDataDictionary();
    EXPECT_EQ(Json(modified->objectForKey("firstName")), R"("Bea")");
    EXPECT_EQ(Json(modified->objectForKey("welcomeBonusAwarded")), "true");
    // A dictionary goes as a copy, an array as the field itself.
    EXPECT_NE(modified->objectForKey("slotsStats"), record->stats);
    EXPECT_EQ(Json(modified->objectForKey("slotsStats")), R"({"spins":2})");
    // Being the field itself, the array in the save follows later edits of slots, unlike the
    // dictionary entry above.
    EXPECT_EQ(modified->objectForKey("slotMachinesLockStatus"), record->slots);
}

// Collections are compared by their JSON text, so an empty one differs from an absent key. Numbers
// and flags are compared by value, where absent equals 0 or false.
TEST_F(KSUserDataTest, EmptyArrayMissingFromTheBaselineCountsAsModified) {
    Install(R"({"firstName":"Ann"})");
    // "rewards" and "AppsFlayerEvents" are empty arrays the baseline lacks.
    engine::Dictionary* modified = record->GetModifiedKSUserDataDictionary();
    EXPECT_EQ(Json(modified->objectForKey("rewards")), "[]");
    EXPECT_EQ(Json(modified->objectForKey("AppsFlayerEvents")), "[]");
    EXPECT_EQ(Json(modified->objectForKey("dailyChallengeDetails")), "{}");
    // Zero counters and a false flag equal the missing baseline.
    EXPECT_EQ(modified->objectForKey("totalTimeSpent"), nullptr);
    EXPECT_EQ(modified->objectForKey("isSweepstakesSurfacingShown"), nullptr);
}

TEST_F(KSUserDataTest, NullCollectionsRecordNothing) {
    Install(R"({"firstName":"Ann"})");
    // Starts from an empty dictionary, so the count at the end reflects the two calls below alone.
    record->getModifiedDict()->removeAllObjects();
    // The cast picks the overload; a bare nullptr would fit both the array and the dictionary
    // version.
    record->CheckAndSetModifiedDictionary(static_cast<engine::Array*>(nullptr), "x");
    record->CheckAndSetModifiedDictionary(static_cast<engine::Dictionary*>(nullptr), "y");
    EXPECT_EQ(record->getModifiedDict()->count(), 0u);
}

// A collection counts as changed when its JSON text differs from the
// baseline's, whatever the trees look like: a number of another kind written
// alike is no change, the same number written otherwise is one, and so is
// the same set of keys in another order.
struct CollectionCase {
    const char* name;
    // A plain function pointer, so the lambdas in the list can be used as long as they capture
    // nothing.
    void (*edit)(TestRecord& record);
    const char* modified;  // all that the save carries
};

// Follows coins and then users in the live gift list, so an edit through the result changes the
// record's field and not a copy. Gives null when a step is absent or of another kind.
engine::Dictionary* GiftUsers(TestRecord& record) {
    auto* coins = dynamic_cast<engine::Dictionary*>(record.GetGiftSendList()->objectForKey("coins"));
    return coins ? dynamic_cast<engine::Dictionary*>(coins->objectForKey("users")) : nullptr;
}

// The same walk through stats to best and line. It needs stats to be set, so a blob has to be
// installed first.
engine::Array* BestLine(TestRecord& record) {
    auto* best = dynamic_cast<engine::Dictionary*>(record.stats->objectForKey("best"));
    return best ? dynamic_cast<engine::Array*>(best->objectForKey("line")) : nullptr;
}

class KSUserDataCollectionChanges : public KSUserDataTest,
                                    public ::testing::WithParamInterface<CollectionCase> {};

TEST_P(KSUserDataCollectionChanges, SaveCarriesACollectionWhoseTextDiffers) {
    const CollectionCase& c = GetParam();
    // The blob names every collection of the record, empty ones included. One left out would count
    // as changed and appear in each expected text.
    Install(
        R"({"firstName":"Ann","rewards":[],"dailyChallengeDetails":{},"leaderboardLevelBucket":{},)"
        R"("giftSendList":{"coins":{"time":"1700000000","users":{"101":"1700000001","102":"1700000002"}}},)"
        R"("giftRequestList":{},"giftClaimList":{},"AppsFlayerEvents":[],)"
        R"("slotsStats":{"best":{"line":[1,2]},"spins":3,"win":1.5},"slotMachinesLockStatus":[1,"two",true]})");
    // The edits and the last step use these pointers without a check, so the test stops here if
    // the nested path did not survive loading.
    ASSERT_NE(GiftUsers(*record), nullptr);
    ASSERT_NE(BestLine(*record), nullptr);
    // Runs after loading, so it can alter either the fields or, through getParameters(), the
    // baseline they are compared with.
    c.edit(*record);
    engine::Dictionary* modified = record->GetModifiedKSUserDataDictionary();
    EXPECT_EQ(Json(modified), c.modified);
    // A dictionary goes as a copy taken now, an array as the field itself.
    for (engine::Dictionary* field : {record->stats, record->GetGiftSendList(), record->GetGiftClaimList()})
        for (const auto& entry : *modified) EXPECT_NE(entry.object, field) << entry.key;
    if (engine::Object* list = modified->objectForKey("slotMachinesLockStatus")) {
        EXPECT_EQ(list, record->slots);
    }
    // What was sent stays as it was when the field changes on.
    const std::string sent = Json(modified);
    // The dictionaries change on after the save was built. The array is left alone here, since the
    // save shares it and its text would follow.
    record->stats->setObject(ZBRString::createWithInt(99), "later");
    GiftUsers(*record)->setObject(ZBRString::createWithInt(99), "later");
    EXPECT_EQ(Json(modified), sent);
}

// The expected texts show 1.5 as 1.500000 because a fraction is written with six digits, also in a
// collection where just another value changed.
INSTANTIATE_TEST_SUITE_P(
    Cases, KSUserDataCollectionChanges,
    ::testing::Values(
        CollectionCase{"Unchanged", [](TestRecord&) {}, "{}"},
        CollectionCase{
            "ValueChangedDeepInADictionary",
            [](TestRecord& r) { GiftUsers(r)->setObject(ZBRString::createWithString("9"), "102"); },
            R"({"giftSendList":{"coins":{"time":"1700000000","users":{"101":"1700000001","102":"9"}}}})"},
        CollectionCase{"ValueChangedDeepInAnArray",
                       [](TestRecord& r) {
                           // One element two levels down turns [1,2] into [1,3], and the whole
                           // top-level slotsStats is sent, not just the part that changed.
                           BestLine(r)->removeLastObject();
                           BestLine(r)->addObject(ZBRString::createWithInt(3));
                       },
                       R"({"slotsStats":{"best":{"line":[1,3]},"spins":3,"win":1.500000}})"},
        CollectionCase{
            "KeyAdded",
            [](TestRecord& r) { GiftUsers(r)->setObject(ZBRString::createWithString("5"), "103"); },
            R"({"giftSendList":{"coins":{"time":"1700000000","users":)"
            R"({"101":"1700000001","102":"1700000002","103":"5"}}}})"},
        CollectionCase{"KeyRemoved", [](TestRecord& r) { GiftUsers(r)->removeObjectForKey("101"); },
                       R"({"giftSendList":{"coins":{"time":"1700000000","users":{"102":"1700000002"}}}})"},
        CollectionCase{"SameKeysInAnotherOrder",
                       [](TestRecord& r) {
                           // Removing and adding again moves "101" behind "102". The pairs are the
                           // same, but the text is not, so the list counts as changed.
                           GiftUsers(r)->removeObjectForKey("101");
                           GiftUsers(r)->setObject(ZBRString::createWithString("1700000001"), "101");
                       },
                       R"({"giftSendList":{"coins":{"time":"1700000000","users":)"
                       R"({"102":"1700000002","101":"1700000001"}}}})"},
        CollectionCase{"NumberOfAnotherKindWrittenAlike",
                       [](TestRecord& r) {
                           // Each replacement has another kind but the same text: a long 3 is "3",
                           // a float 1.5 is "1.500000", and an int 7 marked as a flag is "true".
                           // The save stays empty.
                           r.stats->setObject(ZBRString::createWithLong(3), "spins");
                           r.stats->setObject(ZBRString::createWithFloat(1.5f), "win");
                           r.slots->removeLastObject();
                           r.slots->addObject(ZBRString::createWithInt(7)->setAsBool());
                       },
                       "{}"},
        CollectionCase{"SameNumberWrittenOtherwise",
                       [](TestRecord& r) { r.stats->setObject(ZBRString::createWithDouble(3), "spins"); },
                       R"({"slotsStats":{"best":{"line":[1,2]},"spins":3.000000,"win":1.500000}})"},
        CollectionCase{"NumberTurnedText",
                       [](TestRecord& r) {
                           // The number 1 becomes the text "1", which has quotes in JSON, so the
                           // array differs though the characters are alike.
                           r.slots->removeObjectAtIndex(0);
                           r.slots->insertObject(ZBRString::createWithString("1"), 0);
                       },
                       R"({"slotMachinesLockStatus":["1","two",true]})"},
        CollectionCase{
            "PlainTextWrittenAsTheNestedCollection",
            [](TestRecord& r) { r.stats->setObject(engine::String::create(R"({"line":[1,2]})"), "best"); },
            "{}"},
        CollectionCase{"CollectionEmptied", [](TestRecord& r) { r.stats->removeAllObjects(); },
                       R"({"slotsStats":{}})"},
        CollectionCase{
            "BaselineHoldsAnotherKindOfEmptyCollection",
            [](TestRecord& r) { r.getParameters()->setObject(engine::Array::create(), "giftClaimList"); },
            R"({"giftClaimList":{}})"},
        CollectionCase{"BaselineHoldsAScalar",
                       [](TestRecord& r) {
                           // The baseline is edited and the fields are left alone. Empty
                           // collections do not count as equal to a plain value, not even to 0.
                           r.getParameters()->setObject(ZBRString::createWithString("none"), "giftClaimList");
                           r.getParameters()->setObject(ZBRString::createWithInt(0), "rewards");
                       },
                       R"({"rewards":[],"giftClaimList":{}})"},
        CollectionCase{"BaselineHoldsAPlainTextWrittenAsTheCollection",
                       [](TestRecord& r) {
                           // A plain engine::String is written without quotes, unlike a text made
                           // by ZBRString, so "{}" here matches an empty dictionary and no change
                           // is seen.
                           r.getParameters()->setObject(engine::String::create("{}"), "giftClaimList");
                           r.getParameters()->setObject(engine::String::create("[1,\"two\",true]"),
                                                        "slotMachinesLockStatus");
                       },
                       "{}"},
        CollectionCase{"BaselineLacksTheCollection",
                       [](TestRecord& r) { r.getParameters()->removeObjectForKey("slotsStats"); },
                       R"({"slotsStats":{"best":{"line":[1,2]},"spins":3,"win":1.500000}})"}),
    [](const ::testing::TestParamInfo<CollectionCase>& info) { return std::string(info.param.name); });

// Calls the number helpers directly under a key of its own, "v", to run one set of steps for
// several C++ types.
class KSUserDataNumberKinds : public KSUserDataTest {
protected:
    template <class T>
    void Check(T value, const char* baseline, const char* offset, const char* accepted, const char* taken) {
        // The baseline is a text, so each step has to read it as T before it can subtract or add.
        record->getParameters()->setObject(ZBRString::createWithString(baseline), "v");
        engine::Dictionary* out = engine::Dictionary::create();
        record->SetOffsetUserDataDict(value, "v", out);
        EXPECT_EQ(Json(out), offset);
        engine::Dictionary* modified = engine::Dictionary::create();
        record->SetModifiedUserDataDict(value, "v", modified);
        // A full save and an offset save must agree on whether the number changed. The conversion
        // to std::string makes this a comparison of text; two char pointers would compare
        // addresses.
        EXPECT_EQ(modified->count(), std::string(offset) == "{}" ? 0u : 1u);
        // Adds the accepted number to the baseline: 5 plus 2 gives 7. With accepted 0 the baseline
        // stays at 5.
        record->UpdateOffsetUserDataDict(value, "v", Parse(std::string(R"({"v":)") + accepted + "}"));
        EXPECT_EQ(TestRecord::ValueOf("v", record->getParameters()), taken);
        // Taking a number outright: a missing one stores 0 of the kind.
        record->UpdateUserDataDict(value, "v", Parse(R"({"v":"3"})"));
        EXPECT_EQ(Json(record->getParameters()->objectForKey("v")),
                  std::is_floating_point_v<T> ? "3.000000" : "3");
        // Here a missing key stores 0, whereas an accepted delta with a missing key leaves the
        // baseline as it was.
        record->UpdateUserDataDict(value, "v", engine::Dictionary::create());
        EXPECT_EQ(Json(record->getParameters()->objectForKey("v")),
                  std::is_floating_point_v<T> ? "0.000000" : "0");
    }
};

TEST_F(KSUserDataNumberKinds, EachKindComputesDeltasInItsOwnType) {
    Check<int>(7, "5", R"({"v":2})", "2", "7");
    Check<int>(5, "5", "{}", "0", "5");
    // The 32-bit member wraps instead of overflowing.
    Check<int>(-2147483647 - 1, "1", R"({"v":2147483647})", "1", "2");
    // The difference, 6000000000, is itself beyond 32 bits, so the subtraction and the stored sum
    // must both stay in 64.
    Check<long>(7000000000L, "1000000000", R"({"v":6000000000})", "6000000000", "7000000000");
    // A field below its baseline gives a negative difference, -3 minus 4, and adding -7 to 4 leads
    // back to -3.
    Check<long long>(-3, "4", R"({"v":-7})", "-7", "-3");
    // These fractions and the float's below are exact in binary, so the texts can be compared with
    // no rounding error.
    Check<double>(2.5, "1.0", R"({"v":1.500000})", "1.5", "2.500000");
    Check<float>(0.5f, "0.25", R"({"v":0.250000})", "0.25", "0.500000");
}

// ---- Numbers from the server are read whole or not taken ----------------------------------------------

TEST_F(KSUserDataTest, NumbersAreReadWholeUpToTheEndsOfTheirKind) {
    // The largest and smallest 64-bit values and the largest int are sent as texts. A detour
    // through double would round the 64-bit ones, as it has 53 bits of precision.
    Install(R"({"firstName":"Ann","coins":"9223372036854775807","energy":"-9223372036854775808",)"
            R"("level":"2147483647","levelFactor":"-2.5e3","ratio":"1e-3"})");
    EXPECT_EQ(record->coins, INT64_MAX);
    EXPECT_EQ(record->energy, INT64_MIN);
    EXPECT_EQ(record->level, INT32_MAX);
    EXPECT_DOUBLE_EQ(record->factor, -2500.0);
    EXPECT_FLOAT_EQ(record->ratio, 0.001f);
    // A sign and leading zeros leave the number whole.
    record->InitWithDictionary(Parse(R"({"firstName":"Ann","coins":"+40","level":"007"})"));
    EXPECT_EQ(record->coins, 40);
    // Leading zeros do not switch to another base: "007" is decimal 7.
    EXPECT_EQ(record->level, 7);
}

// The number fields a full save carries.
std::string NumbersIn(engine::Dictionary* save) {
    // Leaves out the collections, which appear in the save when the blob lacked them, so that "{}"
    // means no number is sent.
    engine::Dictionary* numbers = engine::Dictionary::create();
    for (const char* key : {"coins", "level"})
        if (engine::Object* value = save->objectForKey(key)) numbers->setObject(value, key);
    return Json(numbers);
}

struct UnreadableCase {
    // Chooses the kind being tested: coins and energy are long long, level is int, levelFactor is
    // double and ratio is float.
    const char* key;
    const char* text;
};

class KSUserDataUnreadable : public KSUserDataTest, public ::testing::WithParamInterface<UnreadableCase> {};

// A record, a refresh or a save's reply with a number that does not read as
// its field's kind: the field and the baseline keep what they held, so the
// saves that follow carry no value or difference made of a misread.
TEST_P(KSUserDataUnreadable, KeepsTheFieldAndTheBaselineAndSavesNothingOfIt) {
    // Every number field gets a readable, non-zero value, so a fall back to 0 would show in the
    // checks below.
    Install(R"({"firstName":"Ann","coins":"500","energy":"20","level":"7","levelFactor":"1.5",)"
            R"("ratio":"0.25"})");
    const std::string before = Json(record->getParameters());
    // The bad number is set in quotes so that it reaches the record as text exactly as listed, the
    // empty one included.
    record->InitWithDictionary(Parse(std::string(R"({"firstName":"Ann",")") + GetParam().key + R"(":")" +
                                     GetParam().text + R"("})"));
    // The second way in, a save's reply, replaces entries instead of merging them and needs the
    // same refusal.
    record->UpdateParameterDict(
        Parse(std::string(R"({")") + GetParam().key + R"(":")" + GetParam().text + R"("})"));
    // The whole baseline is compared, so a refused value must leave no trace under its own key or
    // another.
    EXPECT_EQ(Json(record->getParameters()), before);
    EXPECT_EQ(record->coins, 500);
    EXPECT_EQ(record->energy, 20);
    EXPECT_EQ(record->level, 7);
    EXPECT_DOUBLE_EQ(record->factor, 1.5);
    EXPECT_FLOAT_EQ(record->ratio, 0.25f);
    // Had the baseline taken the bad text while the field kept its value, the two would differ and
    // a number would be sent here.
    EXPECT_EQ(NumbersIn(record->GetModifiedKSUserDataDictionary()), "{}");
    EXPECT_EQ(Json(record->GetOffsetKSUserDataDictionary()), "{}");
    // What the player wins meanwhile is a difference to the kept baseline.
    record->coins += 10;
    // 510 minus the kept 500. With the bad value read as 0 the difference would have been the full
    // 510.
    EXPECT_EQ(Json(record->GetOffsetKSUserDataDictionary()), R"({"coins":10})");
}

// Several limits are missed by one: 9223372036854775808 for 64 bits and 2147483648 for 32. "1e39"
// fits a double but not a float. Keys repeat, so the cases carry index numbers, not names.
INSTANTIATE_TEST_SUITE_P(
    Cases, KSUserDataUnreadable,
    ::testing::Values(UnreadableCase{"coins", "9223372036854775808"},
                      UnreadableCase{"coins", "-9223372036854775809"}, UnreadableCase{"coins", "1e3"},
                      UnreadableCase{"coins", "12.5"}, UnreadableCase{"coins", "12abc"},
                      UnreadableCase{"coins", " 5"}, UnreadableCase{"coins", ""},
                      UnreadableCase{"coins", "0x10"}, UnreadableCase{"energy", "-"},
                      // 2^32, which atoi read as 0.
                      UnreadableCase{"level", "4294967296"}, UnreadableCase{"level", "2147483648"},
                      UnreadableCase{"level", "7.5"}, UnreadableCase{"levelFactor", "1e400"},
                      UnreadableCase{"levelFactor", "nan"}, UnreadableCase{"levelFactor", "abc"},
                      UnreadableCase{"ratio", "1e39"}, UnreadableCase{"ratio", "inf"}));

// Before the fields were first read the record does not know their kinds and
// the baseline takes the text; no save then compares with it.
TEST_F(KSUserDataTest, ABaselineThatDoesNotReadGivesNoSaveAValueOrDifference) {
    // InitUserData has not run yet, so "1e3" and "4294967296" enter the baseline as they are,
    // unlike in the tests above.
    record->InitWithDictionary(
        Parse(R"({"firstName":"Ann","coins":"1e3","energy":"4","level":"4294967296"})"));
    // The fields are read now. Coins and level do not fit their kinds and keep their starting 0,
    // while energy reads as 4.
    record->InitUserData();
    EXPECT_EQ(record->coins, 0);
    EXPECT_EQ(record->level, 0);
    record->coins = 50;
    record->energy = 6;
    record->level = 8;
    // Coins and level have changed, but with no number to compare to they stay out of the save.
    EXPECT_EQ(NumbersIn(record->GetModifiedKSUserDataDictionary()), "{}");
    // Energy's baseline is readable, so 6 minus 4 is sent; an unreadable neighbour does not block
    // it.
    EXPECT_EQ(Json(record->GetOffsetKSUserDataDictionary()), R"({"energy":2})");
    // An accepted delta or a taken number leave a baseline they cannot add to.
    record->UpdateOffsetUserDataDict(record->coins, "coins", Parse(R"({"coins":"5"})"));
    // The baseline 4 is fine here and the delta is not: "1.5" is no whole number, so nothing is
    // added.
    record->UpdateOffsetUserDataDict(record->energy, "energy", Parse(R"({"energy":"1.5"})"));
    // Too large for 64 bits. A missing key would store 0, but a number that is present and
    // unreadable leaves the 4 in place.
    record->UpdateUserDataDict(record->energy, "energy", Parse(R"({"energy":"99999999999999999999"})"));
    EXPECT_EQ(TestRecord::ValueOf("coins", record->getParameters()), "1e3");
    EXPECT_EQ(TestRecord::ValueOf("energy", record->getParameters()), "4");
}

// ---- Counters and attribution events --------------------------------------------------------------------

TEST_F(KSUserDataTest, CountersAccumulate) {
    // The setters add to the counter and do not overwrite it, so the second call with 60 leads to
    // 120.
    record->SetTotalTimeSpent(60);
    record->SetTotalTimeSpent(60);
    record->SetTotalSinkCount(3);
    EXPECT_EQ(record->GetTotalTimeSpent(), 120);
    EXPECT_EQ(record->GetTotalSinkCount(), 3);
    engine::Dictionary* out = engine::Dictionary::create();
    // Writes the base's fields and then the layer's, with no blob loaded, so the name comes out
    // empty.
    record->SetKSUserDataDictionary(out);
    EXPECT_EQ(Json(out->objectForKey("totalTimeSpent")), "120");
    EXPECT_EQ(TestRecord::ValueOf("firstName", out), "");  // the layer wrote its fields too
}

TEST_F(KSUserDataTest, BaseFieldsRoundTripThroughTheBlob) {
    // The counter is a text here and a number there to show that both forms load; the text "9" is
    // later written as a bare 9.
    Install(R"({"firstName":"Ann","rewards":[{"id":1}],"dailyChallengeDetails":{"day":2},)"
            R"("leaderboardLevelBucket":{"weekly":"3"},"isSweepstakesSurfacingShown":true,)"
            R"("giftSendList":{"k":{"t":1}},"giftRequestList":{},"giftClaimList":{"c":1},)"
            R"("totalTimeSpent":50,"totalSinkCount":"9","AppsFlayerEvents":["level5"]})");
    EXPECT_EQ(Json(record->GetRewards()), R"([{"id":1}])");
    EXPECT_EQ(Json(record->GetDailyChallengeDetails()), R"({"day":2})");
    EXPECT_EQ(Json(record->GetLeaderboardLevelBucket()), R"({"weekly":"3"})");
    EXPECT_TRUE(record->GetIsSweepstakesSurfacingShown());
    EXPECT_EQ(Json(record->GetGiftSendList()), R"({"k":{"t":1}})");
    EXPECT_EQ(Json(record->GetGiftClaimList()), R"({"c":1})");
    EXPECT_EQ(record->GetTotalTimeSpent(), 50);
    EXPECT_EQ(record->GetTotalSinkCount(), 9);
    EXPECT_TRUE(record->GetAppsFlayerEvents("level5"));

    engine::Dictionary* out = engine::Dictionary::create();
    // The layer's coins and firstName come last in the text, as they are written after the base's
    // fields. Coins is 0 because the blob names a player but has no coins.
    record->SetKSUserDataDictionary(out);
    EXPECT_EQ(
        Json(out),
        R"({"rewards":[{"id":1}],"dailyChallengeDetails":{"day":2},"leaderboardLevelBucket":{"weekly":"3"},)"
        R"("isSweepstakesSurfacingShown":true,"giftSendList":{"k":{"t":1}},"giftRequestList":{},)"
        R"("giftClaimList":{"c":1},"totalTimeSpent":50,"totalSinkCount":9,"AppsFlayerEvents":["level5"],)"
        R"("coins":0,"firstName":"Ann"})");
    // Copies: the record's collections are not shared with what it wrote.
    EXPECT_NE(out->objectForKey("rewards"), record->GetRewards());
    // None of the base's fields differs from the baseline (the counter's
    // text form included); only the test layer's collections the blob lacks show.
    engine::Dictionary* modified = record->GetModifiedKSUserDataDictionary();
    EXPECT_EQ(Json(modified), R"({"slotsStats":{},"slotMachinesLockStatus":[]})");
}

TEST_F(KSUserDataTest, AttributionEventsAreRememberedByRecordAndDevice) {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    EXPECT_FALSE(record->GetAppsFlayerEvents("purchase"));
    record->SetAppsFlayerEvents("purchase", true);
    // The flag decides whether the device remembers the event as well. With false it goes into the
    // record alone, so "tutorial" is found but is absent from the settings list below.
    record->SetAppsFlayerEvents("tutorial", false);
    EXPECT_TRUE(record->GetAppsFlayerEvents("purchase"));
    EXPECT_TRUE(record->GetAppsFlayerEvents("tutorial"));
    // A name has to match whole; the beginning of a stored one is not enough.
    EXPECT_FALSE(record->GetAppsFlayerEvents("purch"));
    EXPECT_EQ(Json(settings->getEngineObject("AppsFlayerLocalEvents")), R"(["purchase"])");
}

TEST_F(KSUserDataTest, NameOnlyTheDeviceKnowsIsTakenIntoTheRecordWithoutWritingTheSettings) {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // Puts a list straight into the settings, behind the record's back, with a nested array among
    // the names to test how other kinds are treated.
    settings->setEngineObject(ZBRJSONParser::ParseData(R"(["install",["x"]])"), "AppsFlayerLocalEvents");
    EXPECT_TRUE(record->GetAppsFlayerEvents("install"));
    // Only texts are compared.
    EXPECT_FALSE(record->GetAppsFlayerEvents("x"));
    // The nested array is still there, so the lookup neither cleaned up nor rewrote the device's
    // list.
    EXPECT_EQ(Json(settings->getEngineObject("AppsFlayerLocalEvents")), R"(["install",["x"]])");
    // Asking for an event is not a pure read: a name found on the device was added to the record,
    // which makes the record's list differ from the baseline and puts it into the next save.
    engine::Dictionary* modified = record->GetModifiedKSUserDataDictionary();
    EXPECT_EQ(Json(modified->objectForKey("AppsFlayerEvents")), R"(["install"])");
}

TEST_F(KSUserDataTest, LevelInterfaceDefaultsReadZero) {
    // Goes through the interface type, so the calls reach the default bodies for values this layer
    // does not keep: the setters drop their argument and the getters give 0.
    kestova::KSUserLevelDataDelegate* levels = record;
    levels->SetCoinsInForLevel(5);
    levels->SetXpFraction(5);
    levels->SetPiggyBankBonus(5);
    EXPECT_EQ(levels->GetCoinsInForLevel(), 0);
    EXPECT_EQ(levels->GetXpFraction(), 0);
    EXPECT_EQ(levels->GetPiggyBankBonus(), 0);
    EXPECT_FALSE(levels->IsPiggyBonusAvailable());
    EXPECT_FALSE(record->UpdateCustomSubscription());
}

}  // namespace
