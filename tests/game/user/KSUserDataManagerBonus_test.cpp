// The user-data manager's daily and hourly bonus calls, their digests and the
// hourly collect, which goes through the server outbox: an unsettled try
// waits for its resend, a refusal reads the server's record again.
#include "engine/AutoreleasePool.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameLoader.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

namespace {

using kestova::KSGameLoader;
using kestova::KSUserDataManager;

// Keeps each callback as one string, so a test compares key, outcome, order and count in a single
// vector comparison. A failed callback for the hourly bonus without an object reads
// "HourlyBonus:failed".
class Waiting : public KSUserDataManager::KSUserDataUIRefreshDelegate {
public:
    void UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object* data) override {
        // A null data object adds nothing, so a comparison with "HourlyBonus:ok" also proves that
        // no object was handed over.
        calls.push_back(key + (success ? ":ok" : ":failed") + (data ? ":data" : ""));
    }
    std::vector<std::string> calls;
};

// Common ground for the daily and hourly tests. A test scripts an answer with ScriptResult or
// ScriptNext before it makes the call meant to get it, then runs Deliver and reads what was sent,
// completed, failed, posted or logged. The records add up over the whole test, so a test with
// several calls compares against counts it took earlier.
class KSUserDataManagerBonusThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        // The blob id and the outbox player are the same text. Requests are expected to carry it
        // as their first parameter, and the server's ledger is looked up under it.
        Users()->SetBlobID("Lorvane_1000001");
        // The player the outbox sends the collects of, as the game names it once signed in.
        zobrin::ServerOutbox::GetInstance()->SetPlayer("Lorvane_1000001");
        // Listening begins before the test body, so an empty delivery list means that nothing was
        // posted since the start of the test.
        hourly.Listen(KSUserDataManager::kHourlyBonusCollectNotification);
        waits.Listen(KSUserDataManager::kHourlyBonusCollectWaitingNotification);
    }
    // Expected digests are computed from the key the manager holds at that moment, so no digest is
    // written out in the tests.
    std::string Key() const { return Users()->getFBSecretKey(); }
    // The hourly outcomes posted so far, as "1" / "0".
    std::vector<std::string> HourlyOutcomes() const {
        // Lists every outcome since SetUp, oldest first. A test that loops must remember the size
        // before each pass and look only at what came after it.
        std::vector<std::string> texts;
        for (const auto& delivery : hourly.deliveries())
            texts.push_back(zbrtest::NotificationLog::TextOf(delivery));
        return texts;
    }
    // Puts the given JSON under "result", which makes it the whole result of the next call of that
    // method. Tests that need an error, a delay, added user data or a refusal build the action
    // themselves and call ScriptNext.
    void ScriptResult(const std::string& method, const char* resultJson) {
        Json::Value action;
        action["result"] = zbrtest::ParseJsonText(resultJson);
        ScriptNext(method, action);
    }
    // Coins are seen through the log, so the LogCapture must exist before the call under test.
    // Whole lines are returned, which lets a test check the source name and the amount as well as
    // the number of reports.
    static std::vector<std::string> CoinSourceLines(const engine::hosttest::LogCapture& log) {
        std::vector<std::string> found;
        for (const std::string& line : log.lines())
            if (line.find("[KSCasinoManager] coin source") != std::string::npos) found.push_back(line);
        return found;
    }

    zbrtest::OutboxFaultKit kit;
    zbrtest::NotificationLog hourly, waits;
    // A member and not a local of a test, because a registration made with its address can stay
    // pending until a later answer or resend.
    Waiting waiting;
};

// ---- Daily bonus ---------------------------------------------------------------------------------

TEST_F(KSUserDataManagerBonusThreads, DailyStatusSendsTheSignedFlagAndTheDigestTheServerAccepts) {
    // Checked first because an empty key could let the digest comparisons below match on both
    // sides and prove nothing.
    ASSERT_EQ(Key().size(), 32u);
    // Taken before the call, so it is a lower bound for the time signed into the request. The
    // exact time can't be known here.
    const int64_t before = Users()->GetCurrentServerTime();
    Users()->GetDailyBonusStatus();
    Deliver();
    auto sent = ParamsOf("User.getDailyBonusStatus");
    ASSERT_EQ(sent.size(), 1u);
    const Json::Value& params = sent[0];
    // The parameters are read by position below, so a wrong count has to stop the test at once.
    ASSERT_EQ(params.size(), 7u);
    EXPECT_EQ(params[0].asString(), "Lorvane_1000001");
    EXPECT_EQ(params[1].asString(), "android");
    EXPECT_EQ(params[2].asString(), kGameVersion);
    // The collect flag travels signed with the server time and the request key.
    ASSERT_TRUE(params[3].isString());
    const std::string signedFlag = params[3].asString();
    // The expected text is "false|<time>|<digest>". If there is no bar at all, first is npos and
    // first + 1 wraps to 0, so the second search also ends in npos. The one assertion on second
    // therefore covers both bars.
    const size_t first = signedFlag.find('|');
    const size_t second = signedFlag.find('|', first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(signedFlag.substr(0, first), "false");
    const std::string number = signedFlag.substr(first + 1, second - first - 1);
    EXPECT_GE(std::stoll(number), before);
    // The digest covers the flag, the time and the key joined by bars, so changing either visible
    // part without the key no longer matches.
    EXPECT_EQ(signedFlag.substr(second + 1), zbrtest::Md5Hex("false|" + number + "|" + Key()));
    // The type is checked before the value because asInt reads a null as 0 as well, which would
    // hide a missing number.
    EXPECT_TRUE(params[4].isIntegral());
    EXPECT_EQ(params[4].asInt(), 0);
    EXPECT_EQ(params[5].asString(), zbrtest::Md5Hex("0|" + Key()));
    EXPECT_TRUE(params[6].isNull());

    // The local server checks the digests: a completed step means it accepted them.
    EXPECT_EQ(Completed(), std::vector<std::string>{KSGameLoader::LoadingDailyChallenge});
    // These values come from the local server's unscripted answer. The failing rows of the daily
    // cases rely on the same start: multiplier 1, which a failed answer must leave alone.
    EXPECT_TRUE(Users()->getDailyBonusDue());
    EXPECT_EQ(Users()->getDailyBonusMultiplier(), 1);
}

// One scripted answer and the state expected after it. The fields from due to multiplier are the
// manager's values once the second of two status calls has been answered, so a row for a failed
// call lists what the first answer left behind, apart from due.
struct DailyCase {
    const char* name;
    const char* result;  // null: a server error
    bool completed;
    bool due;
    int64_t remaining;
    int32_t picked;
    int32_t multiplier;
};

// Each row runs on a new fixture, so the step counts start from zero and no row sees another's
// status.
class KSUserDataManagerDailyThreads : public KSUserDataManagerBonusThreads,
                                      public ::testing::WithParamInterface<DailyCase> {};

TEST_P(KSUserDataManagerDailyThreads, AnswerSetsTheStatusAndReportsTheStep) {
    const DailyCase& c = GetParam();
    // A first answer that makes the bonus due, so each case shows what it clears.
    Users()->GetDailyBonusStatus();
    // The first answer must be delivered before anything is scripted, or the first call would take
    // the row's answer.
    Deliver();
    ASSERT_TRUE(Users()->getDailyBonusDue());
    if (c.result) {
        ScriptResult("User.getDailyBonusStatus", c.result);
    } else {
        Json::Value error;
        error["rpc_error"]["code"] = -32000;
        error["rpc_error"]["message"] = "down";
        ScriptNext("User.getDailyBonusStatus", error);
    }
    Users()->GetDailyBonusStatus();
    Deliver();
    // Due is cleared on a failed call too, although the remaining time then still reads 0 from the
    // first answer. Due can't be worked out from the remaining time alone.
    EXPECT_EQ(Users()->getDailyBonusDue(), c.due);
    EXPECT_EQ(Users()->getDailyBonusRemainingTime(), c.remaining);
    EXPECT_EQ(Users()->getDailyBonusPickedCount(), c.picked);
    EXPECT_EQ(Users()->getDailyBonusMultiplier(), c.multiplier);
    // The first call already completed the step once, so a good second answer makes two and a
    // failed one leaves one.
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingDailyChallenge), c.completed ? 2u : 1u);
    EXPECT_EQ(Failed(), c.completed ? std::vector<std::string>{}
                                    : std::vector<std::string>{KSGameLoader::LoadingDailyChallenge});
}

// Due needs a remaining time of exactly 0: 3600 and -1 both give false. A field left out of "data"
// reads as 0, so an applied answer without a multiplier gives 0 while a failed one keeps 1, which
// tells the two apart. The range row is one above the largest signed 64-bit value. One bad number
// refuses the whole answer, even when the remaining time beside it is a good 5.
INSTANTIATE_TEST_SUITE_P(
    Answers, KSUserDataManagerDailyThreads,
    ::testing::Values(
        DailyCase{"DueNow",
                  R"({"data":{"remainingTime":0,"dailyBonusPickedCount":3,"dailyBonusMultiplier":2}})", true,
                  true, 0, 3, 2},
        DailyCase{"Later",
                  R"({"data":{"remainingTime":3600,"dailyBonusPickedCount":4,"dailyBonusMultiplier":5}})",
                  true, false, 3600, 4, 5},
        DailyCase{"MinusOne", R"({"data":{"remainingTime":-1}})", true, false, -1, 0, 0},
        DailyCase{"MissingTimeIsDue", R"({"data":{"dailyBonusPickedCount":1}})", true, true, 0, 1, 0},
        // Without "data" nothing can be read: the step fails, the values stay.
        DailyCase{"NoData", R"({"status":"200"})", false, false, 0, 0, 1},
        DailyCase{"ServerError", nullptr, false, false, 0, 0, 1},
        // A number that does not read whole is no status either: a time
        // misread as 0 would show the bonus as due.
        DailyCase{"TimeNotWhole", R"({"data":{"remainingTime":"0.5"}})", false, false, 0, 0, 1},
        DailyCase{"TimeWithJunk", R"({"data":{"remainingTime":"0s"}})", false, false, 0, 0, 1},
        DailyCase{"TimeBeyondTheRange", R"({"data":{"remainingTime":"9223372036854775808"}})", false, false,
                  0, 0, 1},
        // 2^32, which the 32-bit count took as 0.
        DailyCase{"CountBeyond32Bits", R"({"data":{"remainingTime":5,"dailyBonusPickedCount":"4294967296"}})",
                  false, false, 0, 0, 1},
        DailyCase{"MultiplierInExponentForm", R"({"data":{"remainingTime":5,"dailyBonusMultiplier":"2e1"}})",
                  false, false, 0, 0, 1}),
    [](const ::testing::TestParamInfo<DailyCase>& info) { return std::string(info.param.name); });

// Both statuses are first given values that differ from the cleared ones where the reset must act,
// so each check afterwards shows a real change.
TEST_F(KSUserDataManagerBonusThreads, ResetClearsTheStatusButKeepsTheMultiplier) {
    ScriptResult("User.getDailyBonusStatus",
                 R"({"data":{"remainingTime":0,"dailyBonusPickedCount":3,"dailyBonusMultiplier":4}})");
    Users()->GetDailyBonusStatus();
    // The daily call is still undelivered here. Scripts are kept by method, so this one does not
    // touch its answer, and one Deliver settles both.
    ScriptResult("User.getHourlyBonusStatus", R"({"data":{"collectedTime":100,"interval":50}})");
    Users()->SetHourlyBonus(false, 0, 0, nullptr);
    Deliver();
    // 100 collected plus an interval of 50 gives 150. The assertion makes sure the answers were
    // applied before the reset is judged.
    ASSERT_EQ(Users()->getHBEndTime(), 150);
    Users()->ResetLocalVariables();
    // The cleared time is -1 and not 0, since 0 is the value an answer uses for a bonus that is
    // due now.
    EXPECT_EQ(Users()->getDailyBonusRemainingTime(), -1);
    EXPECT_FALSE(Users()->getDailyBonusDue());
    EXPECT_EQ(Users()->getDailyBonusPickedCount(), 0);
    EXPECT_EQ(Users()->getHBEndTime(), 0);
    EXPECT_EQ(Users()->getDailyBonusMultiplier(), 4);
}

// ---- Hourly bonus --------------------------------------------------------------------------------

TEST_F(KSUserDataManagerBonusThreads, HourlyStatusAndCollectCarryTheirDigestsAndTheBonusIsCollected) {
    engine::hosttest::LogCapture log;
    Users()->SetHourlyBonus(false, 0, 0, nullptr);
    Deliver();
    const int64_t readyAt = Users()->getHBEndTime();
    EXPECT_GT(readyAt, 0);
    // The bonus is ready already, with one second allowed for the clock moving between the two
    // reads. The collect below depends on this.
    EXPECT_LE(readyAt, Users()->GetCurrentServerTime() + 1);

    Users()->SetHourlyBonus(true, 1500, 2, nullptr);
    Deliver();
    auto sent = ParamsOf("User.getHourlyBonusStatus");
    ASSERT_EQ(sent.size(), 2u);
    struct Expected {
        bool collect;
        int amount;
        int currency;
    };
    // Row i describes request i in sending order: the status call first, then the collect.
    const Expected expected[] = {{false, 0, 0}, {true, 1500, 2}};
    for (size_t i = 0; i < 2; ++i) {
        const Json::Value& params = sent[i];
        ASSERT_EQ(params.size(), 8u);
        EXPECT_EQ(params[0].asString(), "Lorvane_1000001");
        EXPECT_EQ(params[1].asString(), "android");
        EXPECT_EQ(params[2].asString(), kGameVersion);
        // Here the collect flag is a plain boolean, unlike the daily call's signed text.
        EXPECT_TRUE(params[3].isBool());
        EXPECT_EQ(params[3].asBool(), expected[i].collect);
        EXPECT_EQ(params[4].asInt(), expected[i].amount);
        // The digest is taken over the amount as decimal text, so the collect's is that of "1500|"
        // followed by the key.
        EXPECT_EQ(params[5].asString(), zbrtest::Md5Hex(std::to_string(expected[i].amount) + "|" + Key()));
        EXPECT_EQ(params[6].asInt(), expected[i].currency);
        EXPECT_TRUE(params[7].isNull());
    }
    // Collected: the interval starts again and the coins are reported as a free source.
    EXPECT_GT(Users()->getHBEndTime(), readyAt);
    EXPECT_EQ(CoinSourceLines(log),
              std::vector<std::string>{"[KSCasinoManager] coin source 0 bihourly_bonus 1500 metagame"});
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingHourlyBonus), 1u)
        << "the loading step is the status call's";

    // At once again: not ready, nothing added.
    Users()->SetHourlyBonus(true, 1500, 2, nullptr);
    Deliver();
    // The capture still holds the first collect's line, so one line in total means the second
    // collect reported nothing.
    EXPECT_EQ(CoinSourceLines(log).size(), 1u);
}

// After a restart the outbox sends a collect read back from its file while
// the loading asks for the status under the same method: the status call is
// not dropped as a repeat, so the loading step ends, and the collect is
// applied once.
TEST_F(KSUserDataManagerBonusThreads, TheLoadingsStatusCallGoesWhileACollectIsInFlight) {
    hub->setGameLoadingCompleted(false);
    Json::Value slow;
    // The delay holds the collect's answer back, so the status call really starts while the
    // collect is still open.
    slow["delay_ms"] = 300;
    ScriptNext("User.getHourlyBonusStatus", slow);
    Users()->SetHourlyBonus(true, 100, 0, nullptr);
    // Without a collect in flight at this point, the rest of the test would not exercise the
    // overlap.
    ASSERT_TRUE(zobrin::ServerOutbox::GetInstance()->IsSending());
    Users()->SetHourlyBonus(false, 0, 0, nullptr);
    Deliver();
    // Exactly one completed step: the status call ends it, and the collect under the same method
    // adds none.
    EXPECT_EQ(Completed(), std::vector<std::string>{KSGameLoader::LoadingHourlyBonus});
    const auto sent = ParamsOf("User.getHourlyBonusStatus");
    ASSERT_EQ(sent.size(), 2u);
    // Once the collect is answered its entry must leave the outbox, or it would be sent again.
    EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
    EXPECT_EQ(server.Ledger("Lorvane_1000001").size(), 1u) << "the collect applied once";
}

// One scripted hourly answer, the end time expected after it and the number of coin lines expected
// in the log.
struct EndTimeCase {
    const char* name;
    const char* result;
    int64_t endTime;
    size_t coinReports;
};

class KSUserDataManagerHourlyThreads : public KSUserDataManagerBonusThreads,
                                       public ::testing::WithParamInterface<EndTimeCase> {};

TEST_P(KSUserDataManagerHourlyThreads, EndTimeNeedsBothValuesAndCoinsAreReportedOnlyWhenAdded) {
    const EndTimeCase& c = GetParam();
    // A marker that none of the scripted sums gives, so reading 777 afterwards means that the
    // answer left the end time alone.
    Users()->setHBEndTime(777);
    engine::hosttest::LogCapture log;
    ScriptResult("User.getHourlyBonusStatus", c.result);
    // This is a status call in every row, including the one that reports coins: the report follows
    // the coinsAdded of the answer, not the collect flag of the request.
    Users()->SetHourlyBonus(false, 0, 0, nullptr);
    Deliver();
    EXPECT_EQ(Users()->getHBEndTime(), c.endTime);
    EXPECT_EQ(CoinSourceLines(log).size(), c.coinReports);
    // The step completes whatever the answer held.
    EXPECT_EQ(Completed(), std::vector<std::string>{KSGameLoader::LoadingHourlyBonus});
}

// The end time is the sum of both values, 1000 + 7200 = 8200, and a collected time of 0 counts as
// missing. In the last row the collected time is 7 below the largest 64-bit value, so adding 7200
// would overflow. Large numbers may arrive as text, as they do there.
INSTANTIATE_TEST_SUITE_P(
    Answers, KSUserDataManagerHourlyThreads,
    ::testing::Values(EndTimeCase{"Both", R"({"data":{"collectedTime":1000,"interval":7200}})", 8200, 0},
                      EndTimeCase{"NoInterval", R"({"data":{"collectedTime":1000,"coinsAdded":0}})", 777, 0},
                      EndTimeCase{"ZeroTime", R"({"data":{"collectedTime":0,"interval":7200}})", 777, 0},
                      EndTimeCase{"NoData", R"({"status":"200"})", 777, 0},
                      EndTimeCase{"Coins", R"({"data":{"coinsAdded":250}})", 777, 1},
                      EndTimeCase{"NegativeCoins", R"({"data":{"coinsAdded":-5}})", 777, 0},
                      // The end stops at the top of the range instead of wrapping.
                      EndTimeCase{"EndAtTheTop",
                                  R"({"data":{"collectedTime":"9223372036854775800","interval":7200}})",
                                  INT64_MAX, 0}),
    [](const ::testing::TestParamInfo<EndTimeCase>& info) { return std::string(info.param.name); });

// An answer with a number that does not read whole is refused as a failed
// collect: no end time, no coins reported, the step fails.
TEST_F(KSUserDataManagerBonusThreads, AnHourlyAnswerWithANumberThatDoesNotReadIsAFailure) {
    // In turn: a fraction, a unit after the digits, exponent form, and a number too large for 64
    // bits. In the first two the other value is good, yet it must not be used by itself.
    const char* answers[] = {
        R"({"data":{"collectedTime":"1000.5","interval":7200}})",
        R"({"data":{"collectedTime":1000,"interval":"2h"}})",
        R"({"data":{"coinsAdded":"1e3"}})",
        R"({"data":{"coinsAdded":"99999999999999999999"}})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        // Completed and failed steps pile up over the passes, so each pass compares with the
        // counts it started from.
        const size_t completed = Completed().size();
        const size_t failed = Failed().size();
        Users()->setHBEndTime(777);
        engine::hosttest::LogCapture log;
        ScriptResult("User.getHourlyBonusStatus", answer);
        Users()->SetHourlyBonus(false, 0, 0, nullptr);
        Deliver();
        EXPECT_EQ(Users()->getHBEndTime(), 777);
        EXPECT_TRUE(CoinSourceLines(log).empty());
        EXPECT_EQ(Completed().size(), completed);
        // This one has to stop the test, because calling back() on an empty vector is undefined.
        ASSERT_EQ(Failed().size(), failed + 1);
        EXPECT_EQ(Failed().back(), KSGameLoader::LoadingHourlyBonus);
    }
}

TEST_F(KSUserDataManagerBonusThreads, PlatformDataRenamesTheHourlyCoinSource) {
    engine::Object* sheets = zobrin::ZBRJSONParser::ParseData(
        R"({"platformDataConfig":[{"hourlyBonusAnalytics":"hourly_from_sheet"}]})");
    // The cast gives null if the text did not parse into a dictionary. The coin line would then
    // not carry the sheet's name, and the comparison below would fail.
    Manager()->setGameData(dynamic_cast<engine::Dictionary*>(sheets));
    engine::hosttest::LogCapture log;
    ScriptResult("User.getHourlyBonusStatus", R"({"data":{"coinsAdded":250}})");
    Users()->SetHourlyBonus(true, 250, 0, nullptr);
    Deliver();
    EXPECT_EQ(CoinSourceLines(log),
              std::vector<std::string>{"[KSCasinoManager] coin source 0 hourly_from_sheet 250 metagame"});
    // Takes the sheet away from the manager again, so the changed name does not outlive this test.
    Manager()->setGameData(nullptr);
}

TEST_F(KSUserDataManagerBonusThreads, DuringLoadingNoOneIsToldAndNoUserDataIsAsked) {
    hub->setGameLoadingCompleted(false);
    Users()->SetHourlyBonus(true, 100, 0, &waiting);
    Deliver();
    EXPECT_TRUE(HourlyOutcomes().empty());
    EXPECT_TRUE(waiting.calls.empty());
    EXPECT_TRUE(ParamsOf("User.getData").empty());
    // The answer itself is applied during loading. It is only the telling and the record refresh
    // that are left out.
    EXPECT_GT(Users()->getHBEndTime(), 0);
    EXPECT_TRUE(Completed().empty()) << "the loading step is the status call's";
    // The registration waits for a later answer.
    Users()->TriggerUIRefreshDelegate("HourlyBonus", true, nullptr);
    EXPECT_EQ(waiting.calls, std::vector<std::string>{"HourlyBonus:ok"});
}

// The scripted server answer carries no user data, so the manager asks for the record itself. That
// refresh and the collect both concern the delegate, yet it must be called only once.
TEST_F(KSUserDataManagerBonusThreads, AfterLoadingACollectWithoutUserDataRefreshesTheRecordOnce) {
    hub->setGameLoadingCompleted(true);
    Users()->SetHourlyBonus(true, 100, 0, &waiting);
    Deliver();
    EXPECT_EQ(ParamsOf("User.getData").size(), 1u);
    EXPECT_EQ(waiting.calls, std::vector<std::string>{"HourlyBonus:ok"});
    EXPECT_EQ(HourlyOutcomes(), std::vector<std::string>{"1"});

    // A later refresh of someone else no longer reaches the hourly bonus.
    Users()->UserDataRefreshServer("");
    Deliver();
    EXPECT_EQ(HourlyOutcomes().size(), 1u);
}

TEST_F(KSUserDataManagerBonusThreads, AfterLoadingAFailedRefreshStillEndsTheCollect) {
    hub->setGameLoadingCompleted(true);
    Json::Value error;
    error["rpc_error"]["code"] = -32000;
    // The error is set for the record refresh alone, so the collect before it is still answered
    // normally.
    ScriptNext("User.getData", error);
    Users()->SetHourlyBonus(true, 100, 0, &waiting);
    Deliver();
    EXPECT_EQ(ParamsOf("User.getData").size(), 1u);
    // The refresh told the delegate its own outcome; the collect itself succeeded.
    EXPECT_EQ(waiting.calls, std::vector<std::string>{"HourlyBonus:failed"});
    EXPECT_EQ(HourlyOutcomes(), std::vector<std::string>{"1"});
}

// User data that comes with the collect's answer takes the place of the User.getData request, and
// the delegate hears its outcome from that data.
TEST_F(KSUserDataManagerBonusThreads, AfterLoadingUserDataInTheAnswerIsAppliedWithoutARefresh) {
    hub->setGameLoadingCompleted(true);
    Json::Value action;
    action["user_data"] = zbrtest::ParseJsonText(R"({"data":{"blobVersion":"1"}})");
    ScriptNext("User.getHourlyBonusStatus", action);
    Users()->SetHourlyBonus(true, 100, 0, &waiting);
    Deliver();
    EXPECT_TRUE(ParamsOf("User.getData").empty());
    EXPECT_EQ(waiting.calls, std::vector<std::string>{"HourlyBonus:ok"});
    EXPECT_EQ(HourlyOutcomes(), std::vector<std::string>{"1"});
}

TEST_F(KSUserDataManagerBonusThreads, AFailedStatusCallTellsTheScreenTheSequencerAndTheDelegate) {
    hub->setGameLoadingCompleted(true);
    Json::Value error;
    error["rpc_error"]["code"] = -32000;
    ScriptNext("User.getHourlyBonusStatus", error);
    Users()->SetHourlyBonus(false, 0, 0, &waiting);
    Deliver();
    EXPECT_EQ(HourlyOutcomes(), std::vector<std::string>{"0"});
    EXPECT_EQ(Failed(), std::vector<std::string>{KSGameLoader::LoadingHourlyBonus});
    EXPECT_EQ(waiting.calls, std::vector<std::string>{"HourlyBonus:failed"});
    // A failed status call does not lead to a read of the record, whereas a refused collect does.
    EXPECT_TRUE(ParamsOf("User.getData").empty());
}

TEST_F(KSUserDataManagerBonusThreads, AnUnsettledCollectWaitsAndItsResendEndsItOnce) {
    hub->setGameLoadingCompleted(true);
    Json::Value error;
    error["rpc_error"]["code"] = -32000;
    // The same server error that fails a status call at once only leaves a collect unsettled,
    // because the server may or may not have applied it.
    ScriptNext("User.getHourlyBonusStatus", error);
    Users()->SetHourlyBonus(true, 100, 0, &waiting);
    Deliver();
    // Not a failure: the claim waits in the outbox and nothing is told yet.
    EXPECT_EQ(waits.deliveries().size(), 1u);
    EXPECT_TRUE(HourlyOutcomes().empty());
    EXPECT_TRUE(waiting.calls.empty());
    EXPECT_TRUE(Failed().empty());
    EXPECT_TRUE(KSUserDataManager::IsHourlyCollectWaiting());
    // A second collect while it waits asks for nothing more.
    Users()->SetHourlyBonus(true, 100, 0, nullptr);
    // The repeat joins the waiting claim instead of adding an entry. Its null delegate does not
    // displace the first registration either, as the single "ok" after the resend shows.
    EXPECT_EQ(zobrin::ServerOutbox::GetInstance()->GetEntries().size(), 1u);

    // Works the outbox until the waiting collect is settled, using Deliver to bring in the
    // answers.
    kit.Drain([this] { Deliver(); });
    EXPECT_FALSE(KSUserDataManager::IsHourlyCollectWaiting());
    const std::vector<Json::Value> sent = ParamsOf("User.getHourlyBonusStatus");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], sent[0]) << "the resend is the same request";
    EXPECT_EQ(HourlyOutcomes(), std::vector<std::string>{"1"});
    EXPECT_EQ(waiting.calls, std::vector<std::string>{"HourlyBonus:ok"});
    // The server's own record is checked too: two requests went out, but one collect is kept.
    EXPECT_EQ(server.Kept("bonus")["collects"].size(), 1u);
}

TEST_F(KSUserDataManagerBonusThreads, AnHourlyAnswerWhoseStatusRefusesTheCallIsAFailure) {
    // The same refusal is run for both kinds of call. They share the told outcomes and differ in
    // which follow-up they cause: a failed loading step or a read of the record.
    const struct {
        const char* name;
        bool collect;
        size_t refreshes;  // of the record, after the refusal
        size_t failedSteps;
    } cases[] = {
        // The status call is the loading step's: the step fails.
        {"status call", false, 0, 1},
        // A refused collect paid nothing there: the server's record is read again.
        {"collect", true, 1, 0},
    };
    hub->setGameLoadingCompleted(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t outcomes = HourlyOutcomes().size();
        waiting.calls.clear();
        const size_t refreshes = ParamsOf("User.getData").size();
        const size_t failed = Failed().size();
        const int64_t before = Users()->getHBEndTime();
        Json::Value refused;
        // A refusal is a proper answer that says no, unlike an rpc_error. It settles the claim, so
        // there is nothing left to resend.
        refused["hourly_status"] = "failed";
        ScriptNext("User.getHourlyBonusStatus", refused);
        Users()->SetHourlyBonus(c.collect, 100, 1, &waiting);
        // Draining instead of a single Deliver gives an entry wrongly left in the outbox the
        // chance to go out and show up in the counts below.
        kit.Drain([this] { Deliver(); });
        // Not shown as a collect, the end time stays, and the refusal is not sent again.
        EXPECT_FALSE(KSUserDataManager::IsHourlyCollectWaiting());
        const std::vector<std::string> told = HourlyOutcomes();
        // Only the outcomes added in this pass are compared, as the list runs on from the pass
        // before.
        EXPECT_EQ(std::vector<std::string>(told.begin() + static_cast<long>(outcomes), told.end()),
                  std::vector<std::string>{"0"});
        EXPECT_EQ(Failed().size(), failed + c.failedSteps);
        // Told once in both cases, even though the collect is followed by a read of the record
        // that has an outcome of its own.
        EXPECT_EQ(waiting.calls, std::vector<std::string>{"HourlyBonus:failed"});
        EXPECT_EQ(ParamsOf("User.getData").size(), refreshes + c.refreshes);
        EXPECT_EQ(Users()->getHBEndTime(), before);
    }
}

TEST_F(KSUserDataManagerBonusThreads, NeitherTheRequestKeyNorItsDigestsReachTheLog) {
    // The capture starts before both calls, so lines written while the requests are built are
    // searched as well.
    engine::hosttest::LogCapture log;
    Users()->GetDailyBonusStatus();
    Users()->SetHourlyBonus(true, 1500, 0, nullptr);
    Deliver();
    // Proves that a signed request went out. Otherwise the loop could pass simply because nothing
    // had been logged.
    ASSERT_EQ(ParamsOf("User.getDailyBonusStatus").size(), 1u);
    const std::string key = Key();
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(key), std::string::npos) << line;
        // The digests are rebuilt from the values sent: 0 in the daily call and 1500 in the hourly
        // collect. A change to the amount above must be repeated in the text below, or the search
        // looks for a digest that was never made.
        EXPECT_EQ(line.find(zbrtest::Md5Hex("0|" + key)), std::string::npos) << line;
        EXPECT_EQ(line.find(zbrtest::Md5Hex("1500|" + key)), std::string::npos) << line;
    }
}

}  // namespace
