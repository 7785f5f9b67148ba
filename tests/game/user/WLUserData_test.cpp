// The casino player record, driven by one table of its blob fields: the
// new-player defaults and the single full save with blob version 1, every
// field read from and written to the blob, which fields a full save compares
// and which travel as deltas (energy held back during a purchase), missing
// keys, merged statistics and the placeholders of the profile.
#include "game/user/WLUserData.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>

namespace {

using whitelabel::WLUserData;
using zobrin::ZBRJSONParser;

// Canon picks its normal form by this value and the missing-keys test picks its expected empty
// value by it. Int, Long and LongLong are compared alike, as are Float and Double, so a wrong
// choice within one of those groups would go unnoticed.
enum class Kind { Text, Int, Long, LongLong, Float, Double, Bool, Dict, Array };

// Flags of one row, combined with a bitwise or. W decides whether a full write must contain the
// key, M whether a difference from the baseline must show up in a full save, and O whether it must
// show up as a delta. A row without a flag is tested for the opposite, so leaving one out is a
// claim too.
enum Mapping : unsigned { R = 1, W = 2, M = 4, O = 8 };

// One row drives several tests, so a new blob field is covered by adding a row here. The three
// value texts are JSON, which is why strings carry their own escaped quotes.
struct Field {
    const char* key;
    Kind kind;
    // JSON of the new-player default; null for the two dates (the current time).
    const char* initial;
    // Two different values of the field's kind, as the blob carries them.
    const char* sample;
    // Must differ from the sample after Canon has normalised both, or the comparison tests would
    // find no difference to report. For rows with O both texts must also be plain integers,
    // because the expected delta is computed from them with atoll.
    const char* other;
    unsigned mapping;
};

// Every blob field of the casino layer, in the order the record reads them.
const std::vector<Field>& Fields() {
    // Three rows lack W because those values are read and compared but never written, and
    // blobVersion alone lacks M. Several samples, such as 5000000000 for xp, exceed 32 bits, so a
    // field narrowed to an int on its way through the record would fail. The fractions are exact
    // in binary and survive a float unchanged.
    static const std::vector<Field> fields = {
        {"firstName", Kind::Text, "\"Guest\"", "\"Ann\"", "\"Bo\"", R | W | M},
        {"middleName", Kind::Text, "\"Guest\"", "\"Cy\"", "\"Di\"", R | W | M},
        {"lastName", Kind::Text, "\"Guest\"", "\"Eve\"", "\"Fay\"", R | W | M},
        {"email", Kind::Text, "\"guest@guest.invalid\"", "\"ann@mail.test\"", "\"bo@mail.test\"", R | W | M},
        {"blobVersion", Kind::Int, "1", "3", "4", R | W},
        {"joiningDate", Kind::LongLong, nullptr, "1700000000", "1600000000", R | W | M},
        {"lastLogin", Kind::LongLong, nullptr, "1700000500", "1600000500", R | W | M},
        {"lastPurchaseTime", Kind::LongLong, "0", "1700000900", "1", R | W | M},
        {"level", Kind::Long, "1", "12", "11", R | W | M},
        {"xp", Kind::LongLong, "0", "5000000000", "4000000000", R | W | M | O},
        {"coins", Kind::LongLong, "0", "650", "500", R | W | M | O},
        {"paidCoins", Kind::LongLong, "0", "9000000000", "1", R | W | M | O},
        {"monetization_factor", Kind::Float, "0", "0.5", "0.25", R | W | M},
        {"monetization_count", Kind::Int, "0", "7", "6", R | W | M},
        {"welcomeBonusAwarded", Kind::Bool, "false", "true", "false", R | W | M},
        {"virality_factor", Kind::Float, "0", "1.5", "2.5", R | W | M},
        {"virality_count", Kind::LongLong, "0", "33", "32", R | W | M},
        {"activity_factor", Kind::Double, "0", "0.125", "0.375", R | W | M},
        {"activity_count", Kind::LongLong, "0", "44", "43", R | W | M},
        {"slotMachinesLockStatus", Kind::Dict, "{}", "{\"0\":5,\"1\":1}", "{\"0\":1}", R | W | M},
        {"levelXPOffset", Kind::LongLong, "0", "1200", "1100", R | W | M},
        {"levelFactor", Kind::Double, "0", "1.75", "1.5", R | W | M},
        {"xpFraction", Kind::Long, "0", "3", "2", R | W | M},
        {"_lastRodirizadeCoinValue", Kind::LongLong, "0", "70", "71", R | M},
        {"_lastBetForRodirizade", Kind::LongLong, "0", "80", "81", R | M},
        {"_coinBalanceForRodirizade", Kind::LongLong, "0", "90", "91", R | M},
        {"slotsStats", Kind::Dict,
         "{\"first_played\":0,\"machine_spins\":{},\"slotmachine_spins\":{},\"highest_win\":0}",
         "{\"first_played\":1700000000,\"machine_spins\":{\"s1\":4},\"slotmachine_spins\":{},\"highest_win\":"
         "900}",
         "{\"first_played\":1}", R | W | M},
        {"blackjackStats", Kind::Dict,
         "{\"first_played\":0,\"number_of_blackjacks\":0,\"blackjackroom_deals\":{},\"highest_win\":0}",
         "{\"number_of_blackjacks\":2}", "{\"number_of_blackjacks\":3}", R | W | M},
        {"bingoStats", Kind::Dict,
         "{\"highest_rank\":0,\"total_bingos_won\":0,\"first_played\":0,\"bingoroom_cards_count\":{},"
         "\"total_rounds_played\":0,\"highest_score\":0}",
         "{\"total_bingos_won\":8,\"machine_rounds\":{\"b1\":2}}", "{\"total_bingos_won\":1}", R | W | M},
        {"pokerStats", Kind::Dict, "{\"first_played\":0,\"highest_win\":0,\"pokerroom_deals\":{}}",
         "{\"highest_win\":40}", "{\"highest_win\":41}", R | W | M},
        {"kenoStats", Kind::Dict,
         "{\"first_played\":0,\"highest_win\":0,\"kenoroom_draws\":{},\"most_numbers_hit\":0}",
         "{\"most_numbers_hit\":6}", "{\"most_numbers_hit\":5}", R | W | M},
        {"triviaStats", Kind::Dict, "{\"number_of_wins\":0,\"points\":0}", "{\"points\":12}",
         "{\"points\":13}", R | W | M},
        {"currentDaubSymbol", Kind::Dict,
         "{\"daubIcon\":\"custom_daub_0\",\"daubColor\":\"custom_daubColor_2\"}",
         "{\"daubIcon\":\"custom_daub_3\"}", "{\"daubIcon\":\"custom_daub_4\"}", R | W | M},
        {"activeDaubSymbol", Kind::Dict,
         "{\"daubIcon\":\"custom_daub_0\",\"daubColor\":\"custom_daubColor_2\"}",
         "{\"daubColor\":\"custom_daubColor_5\"}", "{\"daubColor\":\"custom_daubColor_6\"}", R | W | M},
        {"daubSymbols", Kind::Array, "[\"custom_daub_0\"]", "[\"custom_daub_0\",\"custom_daub_3\"]",
         "[\"custom_daub_0\"]", R | W | M},
        {"daubAlertTime", Kind::LongLong, "0", "1700001000", "1700002000", R | W | M},
        {"energy", Kind::LongLong, "0", "25", "20", R | W | M | O},
        {"paidEnergy", Kind::LongLong, "0", "15", "10", R | W | M | O},
        {"DCInfoPopupShown", Kind::Bool, "false", "true", "false", R | W | M},
        {"isJackpotWelcomeBonusAwarded", Kind::Bool, "false", "true", "false", R | W | M},
        {"vipLoungeShown", Kind::Bool, "false", "true", "false", R | W | M},
        {"vipMachineUnlockedShown", Kind::Bool, "false", "true", "false", R | W | M},
        {"isVipSurfacingShown", Kind::Bool, "false", "true", "false", R | W | M},
        {"triggerVipSurfacing", Kind::Bool, "false", "true", "false", R | W | M},
        {"isJlSurfacingShown", Kind::Bool, "false", "true", "false", R | W | M},
        {"triggerJlSurfacing", Kind::Bool, "false", "true", "false", R | W | M},
        {"blackjackTutorialsShown", Kind::Array, "[]", "[\"bj1\"]", "[]", R | W | M},
        {"lastPlayedMachineDetails", Kind::Dict, "{}", "{\"lastPlayed\":\"s1\",\"slots\":\"s1\"}",
         "{\"lastPlayed\":\"b2\"}", R | W | M},
        {"machineFUEBonusShown", Kind::Array, "[]", "[\"s1\",\"s2\"]", "[\"s1\"]", R | W | M},
        {"completedFUEBonus", Kind::Bool, "true", "false", "true", R | W | M},
        {"cumulativeSpinsForFUE", Kind::LongLong, "0", "19", "18", R | W | M},
        {"completedMachineFUE", Kind::Bool, "true", "false", "true", R | W | M},
    };
    return fields;
}

// Wraps the value in a one-member object so that bare numbers, strings and booleans pass through
// the same reader as a whole blob. The result still belongs to the parsed holder; it is null when
// the text does not parse to a dictionary.
engine::Object* ParseValue(const std::string& json) {
    auto* holder = dynamic_cast<engine::Dictionary*>(ZBRJSONParser::ParseData("{\"v\":" + json + "}"));
    return holder ? holder->objectForKey("v") : nullptr;
}

// One comparable text per value: numbers by their value in the field's kind,
// collections by their JSON text.
std::string Canon(engine::Object* value, Kind kind) {
    // A text of its own keeps a missing key apart from a stored zero, false or empty string.
    // Without it the missing-keys test could not tell a field written as empty from one not
    // written.
    if (!value) return "<absent>";
    if (kind == Kind::Dict || kind == Kind::Array) {
        // Through the reader once more, so that member order does not count.
        return ZBRJSONParser::GetJsonString(ZBRJSONParser::ParseData(ZBRJSONParser::GetJsonString(value)));
    }
    // Scalars are expected as engine::String whatever their kind, so the number 25 and the text
    // \"25\" compare equal here. Any other object yields a marker text that matches no expected
    // value.
    auto* text = dynamic_cast<engine::String*>(value);
    if (!text) return "<not a scalar>";
    const std::string s = text->getString();
    char buffer[64];
    switch (kind) {
        case Kind::Text:
            return s;
        case Kind::Int:
        case Kind::Long:
        case Kind::LongLong:
            // Text that does not start with a number gives 0, so an empty string and a zero look
            // the same for the integer kinds.
            return std::to_string(atoll(s.c_str()));
        case Kind::Float:
        case Kind::Double:
            // Six significant digits hide the last-digit noise of a float turned into text and
            // back, and give 0 and 0.000000 the same form.
            snprintf(buffer, sizeof buffer, "%.6g", atof(s.c_str()));
            return buffer;
        case Kind::Bool:
            return text->boolValue() ? "true" : "false";
        default:
            return "?";
    }
}

// Expected values take the same path through the reader as the actual ones, so the JSON text
// \"Guest\" loses its quotes before the comparison and both sides are normalised alike.
std::string Canon(const char* json, Kind kind) {
    return Canon(ParseValue(json), kind);
}

// Uses EXPECT_NE because the ASSERT macros only work in functions returning void. A malformed text
// is therefore reported but the null pointer is still returned to the caller.
engine::Dictionary* Parse(const std::string& json) {
    auto* dict = dynamic_cast<engine::Dictionary*>(ZBRJSONParser::ParseData(json));
    EXPECT_NE(dict, nullptr) << json;
    return dict;
}

// A blob holding every field's sample value (or the other one).
std::string BlobOf(bool useOther, int blobVersion) {
    std::string json = "{";
    for (const Field& f : Fields()) {
        // The version is left out of the loop and appended at the end, so the caller chooses it
        // and the key does not occur twice.
        if (std::string(f.key) == "blobVersion") continue;
        // A length above 1 means that something follows the opening brace, so the first field gets
        // no comma in front and each later one does.
        json +=
            std::string(json.size() > 1 ? "," : "") + "\"" + f.key + "\":" + (useOther ? f.other : f.sample);
    }
    return json + ",\"blobVersion\":" + std::to_string(blobVersion) + "}";
}

// The record with its first full save caught instead of sent.
class TestRecord : public WLUserData {
public:
    // Gives back the reference that SaveNewRecordToServer took for each caught blob.
    ~TestRecord() override {
        for (engine::Dictionary* save : saves) save->release();
    }
    // The number of entries is the number of full saves the record asked for, which is how the
    // tests tell one save from none or two.
    std::vector<engine::Dictionary*> saves;

protected:
    void SaveNewRecordToServer(engine::Dictionary* blob) override {
        // The tests look at the blob after the load has returned, so a reference is kept; the
        // destructor releases it.
        blob->retain();
        saves.push_back(blob);
    }
};

class WLUserDataTest : public zbrtest::TempAppFoldersTest {
protected:
    // The base class goes first, so its folders are set up before the record is constructed.
    void SetUp() override {
        TempAppFoldersTest::SetUp();
        record = new TestRecord();
    }
    void TearDown() override {
        // KSGame is one shared instance that outlives the test, so a purchase flag left set, for
        // instance by a failed assertion, would hold back energy in the tests that follow. The
        // pool is drained last, after the record has dropped its own references.
        kestova::KSGame::GetInstance()->setPurchaseInProgress(false);
        record->release();
        zobrin::ZBRUserDefaults::Purge();
        engine::AutoreleasePool::shared().drain();
    }
    // A blob as the loading flow installs it: stored, then read at its end.
    void Load(const std::string& json) {
        // InitUserData takes no blob and works on what this call stored, so the two cannot be
        // swapped. Tests that imitate a refresh call InitWithDictionary alone afterwards.
        record->InitWithDictionary(Parse(json));
        record->InitUserData();
    }
    // The casino keys of the modified dictionary of a full save.
    std::set<std::string> ModifiedCasinoKeys() {
        // The modified dictionary may hold keys of the record base as well, so only keys found in
        // the table are kept. A key outside the table is dropped silently and cannot be checked
        // through this set.
        std::set<std::string> keys;
        for (const auto& entry : *record->GetModifiedKSUserDataDictionary())
            for (const Field& f : Fields())
                if (entry.key == f.key) keys.insert(entry.key);
        return keys;
    }
    // Unlike ModifiedCasinoKeys this does not filter by the table, so an unexpected key from any
    // layer makes a comparison fail.
    std::set<std::string> OffsetKeys() {
        std::set<std::string> keys;
        for (const auto& entry : *record->GetOffsetKSUserDataDictionary()) keys.insert(entry.key);
        return keys;
    }

    TestRecord* record = nullptr;
};

TEST_F(WLUserDataTest, ANewPlayerGetsTheDefaultsAndOneFullSaveOfVersionOne) {
    // The two date defaults come from the clock, so they are checked against the seconds read just
    // before and after the load.
    const long long before = static_cast<long long>(std::time(nullptr));
    Load("{}");
    const long long after = static_cast<long long>(std::time(nullptr));

    // Has to be an ASSERT, since the next line indexes the first save and would read past the end
    // of an empty vector.
    ASSERT_EQ(record->saves.size(), 1u);
    engine::Dictionary* saved = record->saves[0];
    engine::Dictionary* baseline = record->getParameters();
    for (const Field& f : Fields()) {
        SCOPED_TRACE(f.key);
        if (!f.initial) {
            // A missing date would become the absent marker, which atoll turns into 0, and so
            // still fail the lower bound.
            const long long stamp = atoll(Canon(saved->objectForKey(f.key), f.kind).c_str());
            EXPECT_GE(stamp, before);
            EXPECT_LE(stamp, after);
        } else if (f.mapping & W) {
            EXPECT_EQ(Canon(saved->objectForKey(f.key), f.kind), Canon(f.initial, f.kind));
        } else {
            EXPECT_EQ(saved->objectForKey(f.key), nullptr) << "the partner values are never written";
        }
        // The baseline holds every default, written back with version 1.
        if (f.initial) {
            // Also covers the three values without W: their default 0 stands in the baseline
            // although the saved blob lacks the key.
            EXPECT_EQ(Canon(baseline->objectForKey(f.key), f.kind), Canon(f.initial, f.kind));
        }
    }
    // The record base's fields travel with it, with the defaults set here.
    EXPECT_EQ(Canon(saved->objectForKey("leaderboardLevelBucket"), Kind::Dict), "{\"weekly\":0}");
    EXPECT_EQ(Canon(saved->objectForKey("isSweepstakesSurfacingShown"), Kind::Bool), "false");
    EXPECT_NE(saved->objectForKey("rewards"), nullptr);
    EXPECT_NE(saved->objectForKey("AppsFlayerEvents"), nullptr);
    // Keys only defaulted by this layer.
    EXPECT_EQ(Canon(baseline->objectForKey("_isOOCShownForRodirizade"), Kind::LongLong), "0");
    EXPECT_EQ(Canon(baseline->objectForKey("powerUps"), Kind::Dict), "{}");
    EXPECT_EQ(saved->objectForKey("powerUps"), nullptr);

    EXPECT_EQ(record->GetUserLevel(), 1);
    EXPECT_EQ(record->GetPrimaryCurrency(), 0);
    EXPECT_EQ(record->GetSecondaryCurrency(), 0);
    EXPECT_EQ(record->GetXp(), 0);
    EXPECT_FALSE(record->IsFirstLaunch());
    // The baseline equals the record: nothing is owed to a full save.
    EXPECT_TRUE(ModifiedCasinoKeys().empty());
    EXPECT_TRUE(OffsetKeys().empty());

    // Read again (a refresh while playing): now version 1, no second save.
    record->InitWithDictionary(Parse("{\"firstName\":\"Guest\",\"coins\":3}"));
    // The blob of this second read has no blobVersion, so the unchanged count shows that a missing
    // version during a refresh is not taken for a new player.
    EXPECT_EQ(record->saves.size(), 1u);
    EXPECT_EQ(record->GetCoins(), 3);
}

TEST_F(WLUserDataTest, EveryFieldRoundTripsThroughTheBlob) {
    // The 3 must equal the blobVersion sample in the table, because the loop below expects that
    // sample to be written back.
    Load(BlobOf(false, 3));
    EXPECT_TRUE(record->saves.empty());
    engine::Dictionary* written = engine::Dictionary::create();
    // Despite its name this fills the dictionary passed in from the record's fields; the record
    // itself is the source.
    record->SetUserDataDictionary(written);
    for (const Field& f : Fields()) {
        SCOPED_TRACE(f.key);
        if (f.mapping & W)
            EXPECT_EQ(Canon(written->objectForKey(f.key), f.kind), Canon(f.sample, f.kind));
        else
            EXPECT_EQ(written->objectForKey(f.key), nullptr);
    }
    // Collections are written as copies, not as the record's own objects.
    EXPECT_NE(written->objectForKey("slotMachinesLockStatus"), record->GetSlotMachineLockData());
    // These three are not written to the blob, so their getters are the only way to see here that
    // they were read.
    EXPECT_EQ(record->getLastRodirizadeCoinValue(), 70);
    EXPECT_EQ(record->getLastBetForRodirizade(), 80);
    EXPECT_EQ(record->getCoinBalanceForRodirizade(), 90);
    EXPECT_EQ(record->GetLevelXpOffset(), 1200);
    EXPECT_DOUBLE_EQ(record->GetLevelFactor(), 1.75);
    EXPECT_EQ(record->GetUserLevel(), 12);
    EXPECT_EQ(record->GetCoins(), 650);
    EXPECT_EQ(record->GetXp(), 5000000000LL);
    EXPECT_TRUE(record->IsFirstLaunch());
    // Read as the baseline holds them: nothing differs.
    EXPECT_TRUE(ModifiedCasinoKeys().empty());
    EXPECT_TRUE(OffsetKeys().empty());
}

TEST_F(WLUserDataTest, AFullSaveCarriesEachComparedFieldThatDiffersFromTheBaseline) {
    Load(BlobOf(false, 3));
    for (const Field& f : Fields()) {
        SCOPED_TRACE(f.key);
        // Moves the baseline, not the record. For level the record stays at 12 while the baseline
        // becomes 11, and the save must carry the record's 12, not the difference.
        record->UpdateParameterDict(Parse(std::string("{\"") + f.key + "\":" + f.other + "}"));
        engine::Dictionary* modified = record->GetModifiedKSUserDataDictionary();
        if (f.mapping & M) {
            EXPECT_EQ(ModifiedCasinoKeys(), std::set<std::string>{f.key});
            EXPECT_EQ(Canon(modified->objectForKey(f.key), f.kind), Canon(f.sample, f.kind));
        } else {
            EXPECT_TRUE(ModifiedCasinoKeys().empty());
        }
        // Puts the baseline back, so that the next field starts from no differences and the exact
        // set comparison holds.
        record->UpdateParameterDict(Parse(std::string("{\"") + f.key + "\":" + f.sample + "}"));
    }
}

TEST_F(WLUserDataTest, AnOffsetSaveCarriesTheCountersDeltasUntilTheServerAcceptsThem) {
    Load(BlobOf(false, 3));
    for (const Field& f : Fields()) {
        SCOPED_TRACE(f.key);
        record->UpdateParameterDict(Parse(std::string("{\"") + f.key + "\":" + f.other + "}"));
        engine::Dictionary* offsets = record->GetOffsetKSUserDataDictionary();
        if (f.mapping & O) {
            EXPECT_EQ(OffsetKeys(), std::set<std::string>{f.key});
            // For coins this is 650 - 500 = 150, and for paidCoins 8999999999, which needs the
            // 64-bit type.
            const long long delta = atoll(f.sample) - atoll(f.other);
            EXPECT_EQ(Canon(offsets->objectForKey(f.key), f.kind), std::to_string(delta));
            // The copy plays the part of the accepted answer and does not depend on what the
            // record does with its own dictionary. It is owned here and released after use.
            engine::Dictionary* accepted = static_cast<engine::Dictionary*>(offsets->copy());
            // Adds the accepted deltas to the baseline: 500 + 150 gives 650 for coins, equal to
            // the record, so the same amount is not sent twice.
            record->UpdateOffsetUserDataDictionary(accepted);
            accepted->release();
            EXPECT_EQ(Canon(record->getParameters()->objectForKey(f.key), f.kind), Canon(f.sample, f.kind));
            EXPECT_TRUE(OffsetKeys().empty());
        } else {
            EXPECT_TRUE(OffsetKeys().empty());
        }
        record->UpdateParameterDict(Parse(std::string("{\"") + f.key + "\":" + f.sample + "}"));
    }
}

TEST_F(WLUserDataTest, EnergyWaitsWhileAPurchaseIsInProgress) {
    // Coins 500 -> 650 and energy 20 -> 25 against the baseline.
    Load(BlobOf(false, 3));
    record->UpdateParameterDict(Parse("{\"coins\":500,\"energy\":20}"));
    kestova::KSGame::GetInstance()->setPurchaseInProgress(true);
    // Energy differs by 5 but is missing from both the deltas and the full save, while coins are
    // not held up.
    EXPECT_EQ(OffsetKeys(), (std::set<std::string>{"coins"}));
    EXPECT_EQ(ModifiedCasinoKeys(), (std::set<std::string>{"coins"}));

    // Clearing the flag is enough to bring the held energy back: the baseline still says 20, so
    // the delta is again 25 - 20 = 5.
    kestova::KSGame::GetInstance()->setPurchaseInProgress(false);
    engine::Dictionary* offsets = record->GetOffsetKSUserDataDictionary();
    EXPECT_EQ(Canon(offsets->objectForKey("coins"), Kind::LongLong), "150");
    EXPECT_EQ(Canon(offsets->objectForKey("energy"), Kind::LongLong), "5");
    EXPECT_EQ(ModifiedCasinoKeys(), (std::set<std::string>{"coins", "energy"}));
}

TEST_F(WLUserDataTest, MissingKeysReadAsNothingAndVersionedBlobsAreNotSaved) {
    Load("{\"firstName\":\"Ann\",\"blobVersion\":3}");
    EXPECT_TRUE(record->saves.empty());
    engine::Dictionary* written = engine::Dictionary::create();
    record->SetUserDataDictionary(written);
    for (const Field& f : Fields()) {
        SCOPED_TRACE(f.key);
        // Skips the keys that are never written and the two that this blob supplies.
        if (!(f.mapping & W) || std::string(f.key) == "firstName" || std::string(f.key) == "blobVersion")
            continue;
        engine::Object* value = written->objectForKey(f.key);
        switch (f.kind) {
            case Kind::Text:
                EXPECT_EQ(Canon(value, f.kind), "");
                break;
            case Kind::Bool:
                EXPECT_EQ(Canon(value, f.kind), "false");
                break;
            case Kind::Array:
                EXPECT_EQ(Canon(value, f.kind), "[]");
                break;
            case Kind::Dict:
                EXPECT_EQ(Canon(value, f.kind), "{}");
                break;
            default:
                // Takes in the numeric kinds, and with them the dates: level reads 0 rather than
                // the new-player 1, and joiningDate 0 rather than the current time.
                EXPECT_EQ(Canon(value, f.kind), "0");
        }
    }
}

TEST_F(WLUserDataTest, StatisticsMergeAcrossReads) {
    Load(
        "{\"firstName\":\"A\",\"blobVersion\":2,\"slotsStats\":{\"highest_win\":10,\"machine_spins\":{\"s1\":"
        "1}}}");
    // The second read has neither highest_win nor s1. Replacing the dictionary would lose both,
    // and a merge of the top level only would lose s1, so the expected text requires the nested
    // counts to be merged too.
    record->InitWithDictionary(
        Parse("{\"firstName\":\"A\",\"blobVersion\":2,\"slotsStats\":{\"machine_spins\":{\"s2\":5}}}"));
    engine::Dictionary* written = engine::Dictionary::create();
    record->SetUserDataDictionary(written);
    EXPECT_EQ(Canon(written->objectForKey("slotsStats"), Kind::Dict),
              "{\"highest_win\":10,\"machine_spins\":{\"s1\":1,\"s2\":5}}");
}

TEST_F(WLUserDataTest, ANegativeVersionGetsNoDefaultsButIsSavedAsVersionOne) {
    Load("{\"firstName\":\"Ann\",\"blobVersion\":-2,\"coins\":7}");
    ASSERT_EQ(record->saves.size(), 1u);
    engine::Dictionary* saved = record->saves[0];
    EXPECT_EQ(Canon(saved->objectForKey("blobVersion"), Kind::Int), "1");
    EXPECT_EQ(Canon(saved->objectForKey("coins"), Kind::LongLong), "7");
    // A new player would get level 1 here, so the 0 shows that the save happened without the
    // defaults being filled in.
    EXPECT_EQ(Canon(saved->objectForKey("level"), Kind::Long), "0") << "no defaults";
    EXPECT_EQ(Canon(saved->objectForKey("lastName"), Kind::Text), "");
    EXPECT_EQ(Canon(record->getParameters()->objectForKey("blobVersion"), Kind::Int), "1");
}

TEST_F(WLUserDataTest, ProfilePlaceholdersAndSettersThatOnlyStore) {
    Load("{}");
    EXPECT_EQ(record->GetFirstName(), "") << "even though the blob says Guest";
    EXPECT_EQ(record->GetEmailID(), "");
    EXPECT_EQ(record->GetAvatarId(), 0);
    EXPECT_FALSE(record->GetFBRewardedStatus());
    EXPECT_FALSE(record->GetSSORewardedStatus());
    // Callers have to cope with a null pointer here, not an empty dictionary.
    EXPECT_EQ(record->GetCollectibleDictionary(), nullptr);
    EXPECT_EQ(record->GetDaubAlertTime(), 0);

    // The setters change the record alone. The baseline keeps level 1, as checked below, and that
    // difference is what puts the key into the next full save.
    record->SetUserLevel(5);
    record->SetLevelXpOffset(900);
    record->SetLevelFactor(2.5);
    record->setLastBetForRodirizade(40);
    record->setOOCShownForRodirizade(3);
    record->setSwapBtnVisibility(true);
    EXPECT_EQ(record->GetUserLevel(), 5);
    EXPECT_EQ(record->getOOCShownForRodirizade(), 3);
    EXPECT_TRUE(record->getSwapBtnVisibility());
    EXPECT_EQ(Canon(record->getParameters()->objectForKey("level"), Kind::Long), "1");
    // The OOC value was set to 3 as well, but its key is not in the table, so this set would not
    // show it either way.
    EXPECT_EQ(ModifiedCasinoKeys(),
              (std::set<std::string>{"level", "levelXPOffset", "levelFactor", "_lastBetForRodirizade"}));
    // The partner bet never reaches the local copy or the first save.
    engine::Dictionary* written = engine::Dictionary::create();
    record->SetKSUserDataDictionary(written);
    EXPECT_EQ(written->objectForKey("_lastBetForRodirizade"), nullptr);
    EXPECT_EQ(written->objectForKey("_isOOCShownForRodirizade"), nullptr);
}

}  // namespace
