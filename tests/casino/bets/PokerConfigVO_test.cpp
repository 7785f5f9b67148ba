// The poker-configuration, pay-table-selector and partner-address rows: typed
// reads from text and number values, missing keys, and nothing written back.
#include "casino/bets/PokerConfigVO.h"

#include "casino/bets/BetStructureVO.h"
#include "casino/bets/RodirizadeURLVO.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRJSONParser.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace {

using namespace whitelabel;
using zobrin::ZBRJSONParser;

// Text that is not a JSON object gives a null dictionary. The check records a failure but does not
// stop the test, so the caller still receives the null.
engine::Dictionary* Parse(const std::string& text) {
    auto* dictionary = dynamic_cast<engine::Dictionary*>(ZBRJSONParser::ParseData(text));
    EXPECT_NE(dictionary, nullptr) << text;
    return dictionary;
}

// Reads the row into a new T (autoreleased, as every value object) and shows
// the fields the lambda picks.
template <class T>
std::string Read(const std::string& row, const std::function<std::string(T&)>& fields) {
    // Nothing in this helper releases the record; it stays alive until the fixture drains the
    // pool, which is why the lambda can still read it at the end.
    auto* record = new T();
    record->InitWithDictionary(Parse(row));
    // The snapshot is taken after the row has been read, so the comparison covers only what
    // SetVODictionary does: for these types it must leave the parameters as they were.
    const std::string before = ZBRJSONParser::GetJsonString(record->getParameters());
    record->SetVODictionary();
    EXPECT_EQ(ZBRJSONParser::GetJsonString(record->getParameters()), before) << "written back";
    return fields(*record);
}

// Puts a bar after every value, including the last, so an empty text still takes up a visible
// place: an empty text followed by 0 gives "|0|". Numbers and texts print alike, so a type shows
// only where conversion changes the characters.
template <class... V>
std::string Join(const V&... values) {
    std::ostringstream out;
    ((out << values << '|'), ...);
    return out.str();
}

class PokerConfigVOTest : public ::testing::Test {
protected:
    // Frees the records and parsed dictionaries each test leaves in the pool.
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

// The leading zero in "0250" is what tells the types apart. PayTableVO keeps the text as it came,
// while the other two convert it to the number 250 and lose the zero.
TEST_F(PokerConfigVOTest, PayoutsAreNumbersInTheMultiHandTablesAndTextInTheVideoPokerOne) {
    const std::string row =
        R"({"winValue":"0250","handName":"Royal","handAnalyticsName":"royal","handType":"9"})";
    EXPECT_EQ(Read<PayTableVO>(row, [](PayTableVO& r) { return Join(r.winValue, r.handType); }), "0250|9|");
    EXPECT_EQ(Read<MPPPayTableVO>(row, [](MPPPayTableVO& r) { return Join(r.winValue, r.handName); }),
              "250|Royal|");
    EXPECT_EQ(
        Read<MSPPayTableVO>(row, [](MSPPayTableVO& r) { return Join(r.winValue, r.handAnalyticsName); }),
        "250|royal|");
}

TEST_F(PokerConfigVOTest, EachRowReadsItsKeysWithTheirTypes) {
    // Each case wraps its read in a function without arguments, because the row types differ and
    // could not otherwise share one table. The rows mix quoted and bare numbers on purpose of
    // coverage: both forms have to give the same kind of field.
    const struct {
        const char* label;
        std::function<std::string()> read;
        const char* expected;
    } cases[] = {
        {"bet range",
         [] {
             return Read<CPBetRangeVO>(R"({"ante_limit":"40","ante":"5"})",
                                       [](CPBetRangeVO& r) { return Join(r.ante_limit, r.ante); });
         },
         "40|5|"},
        {"cp bets",
         [] {
             // The limit arrives as quoted text here and as a bare number in the "msp bets" case;
             // both must come out as a plain fraction.
             return Read<CPBetStructureVO>(R"({"bet":25,"defaultLimit":"0.25"})",
                                           [](CPBetStructureVO& r) { return Join(r.bet, r.defaultLimit); });
         },
         "25|0.25|"},
        {"cp free ride",
         [] {
             return Read<CPFreeRideProbabilityVO>(
                 R"({"hand":"3","value":0.5})",
                 [](CPFreeRideProbabilityVO& r) { return Join(r.hand, r.value); });
         },
         "3|0.5|"},
        {"max bet",
         [] {
             // Here the bet is quoted and the level is bare, the reverse of a row where the sheet
             // stores the bet as a number.
             return Read<CPMSPMaxBetVO>(R"({"bet":"500","level":12})",
                                        [](CPMSPMaxBetVO& r) { return Join(r.bet, r.level); });
         },
         "500|12|"},
        {"cp selector",
         [] {
             // The multiplier is text: "x2" survives whole, where a numeric read would lose the
             // letter.
             return Read<CPPayTableSelectorVO>(
                 R"({"bet":"5","multiplier":"x2"})",
                 [](CPPayTableSelectorVO& r) { return Join(r.bet, r.multiplier); });
         },
         "5|x2|"},
        {"cp pay table",
         [] {
             // The two multiplier columns have separate keys and separate fields, and the
             // different values 4 and 8 would reveal a swap.
             return Read<CPPayTableVO>(
                 R"({"handMultiplier_1":"4","handMultiplier_2":"8","handName":"Flush","handType":"5","handAnalyticsName":"flush"})",
                 [](CPPayTableVO& r) {
                     return Join(r.handMultiplier_1, r.handMultiplier_2, r.handName, r.handType,
                                 r.handAnalyticsName);
                 });
         },
         "4|8|Flush|5|flush|"},
        {"mpp bets",
         [] {
             // One row covers a fraction, a bare integer and quoted integers, so a field read with
             // the wrong type or from a neighbour's key changes the joined text.
             return Read<MPPBetStructureVO>(
                 R"({"id":"2","upperBound":"0.1","level":7,"value":"300"})",
                 [](MPPBetStructureVO& r) { return Join(r.id, r.upperBound, r.level, r.value); });
         },
         "2|0.1|7|300|"},
        {"msp bets",
         [] {
             return Read<MSPBetStructureVO>(R"({"bet":"10","defaultLimit":0.75})",
                                            [](MSPBetStructureVO& r) { return Join(r.bet, r.defaultLimit); });
         },
         "10|0.75|"},
        {"selector",
         [] {
             return Read<PayTableSelectorVO>(R"({"bet":"1","multiplier":"3"})",
                                             [](PayTableSelectorVO& r) { return Join(r.bet, r.multiplier); });
         },
         "1|3|"},
        {"mpp config",
         [] {
             // Nearly every key has a value of its own, so two fields reading each other's key
             // would show. The betStructure, payTable, payTableSelector and freeRideProbability
             // fields hold names of other sheets as text and not the sheets themselves.
             return Read<MPPConfigVO>(
                 R"({"machineID":"mpp_1","machineType":"6","machineName":"Triple","jsGameType":1,"casino":"main","machineAssetsName":"mppA","handLayout":"3x1","betStructure":"mppBets","payTable":"mppPay","payTableSelector":"mppSel","freeRideProbability":"mppFree","defaultBet":"5","maxBet":"50","numHands":"3","gameFamily":"poker"})",
                 [](MPPConfigVO& r) {
                     return Join(r.machineID, r.machineType, r.machineName, r.jsGameType, r.casino,
                                 r.machineAssetsName, r.handLayout, r.betStructure, r.payTable,
                                 r.payTableSelector, r.freeRideProbability, r.defaultBet, r.maxBet,
                                 r.numHands, r.gameFamily);
                 });
         },
         "mpp_1|6|Triple|1|main|mppA|3x1|mppBets|mppPay|mppSel|mppFree|5|50|3|poker|"},
        // The coin caps go past 32 bits.
        {"partner urls",
         [] {
             // The lower cap is quoted and the upper one bare, so both ways of reading must keep
             // 64 bits. Cut to 32 bits, 5000000000 would become 705032704.
             return Read<RodirizadeURLVO>(
                 R"({"ID":"4","machineURLs":"https://a/b,https://c/d","levelCap":30,"mincoinCap":"5000000000","maxcoinCap":9000000000})",
                 [](RodirizadeURLVO& r) {
                     return Join(r.ID, r.machineURLs, r.levelCap, r.mincoinCap, r.maxcoinCap);
                 });
         },
         "4|https://a/b,https://c/d|30|5000000000|9000000000|"},
    };
    // The label identifies the row that failed, and the loop goes on to the remaining cases after
    // a mismatch.
    for (const auto& c : cases) EXPECT_EQ(c.read(), c.expected) << c.label;
}

TEST_F(PokerConfigVOTest, MissingKeysLeaveZeroAndEmptyEvenOnARereadRow) {
    auto* config = new MPPConfigVO();
    config->InitWithDictionary(Parse(R"({"machineID":"m","numHands":5})"));
    // The second row has neither machineID nor numHands. Reading it must assign every field and
    // not only those present, or "m" and 5 from the first row would linger in the reused object.
    config->InitWithDictionary(Parse(R"({"casino":"c"})"));
    // The expected text is empty machineID, 0 hands, "c" for the casino, and 0 for machineType,
    // which neither row contained.
    EXPECT_EQ(Join(config->machineID, config->numHands, config->casino, config->machineType), "|0|c|0|");

    auto* urls = new RodirizadeURLVO();
    // A single present key must not depend on its neighbours: mincoinCap becomes 12 while the
    // numbers around it stay 0 and the addresses stay empty.
    urls->InitWithDictionary(Parse(R"({"mincoinCap":"12"})"));
    EXPECT_EQ(Join(urls->ID, urls->machineURLs, urls->levelCap, urls->mincoinCap, urls->maxcoinCap),
              "0||0|12|0|");
}

}  // namespace
