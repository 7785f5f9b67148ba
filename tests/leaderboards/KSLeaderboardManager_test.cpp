// The leaderboard manager against the local game server under a moved server
// clock: the level bucket, the player's standing, win reports in both modes
// (through the server outbox, each counted once on the server's board
// whatever the network does), the rank-up flag, the period's end with the
// reward status sent again until the server answers it, and opening the
// board, with the custom loader put away whatever the answer.
#include "leaderboards/KSLeaderboardManager.h"

#include "casino/KSCasinoManager.h"
#include "casino/WLCasinoInterface.h"
#include "engine/Director.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/KSPopupManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "leaderboards/LeaderboardScreen.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSGenericUtils.h"
#include "platform/KSTouchBlock.h"
#include "rewards/system/KSRewardingSystem.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/OutboxFaultKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <set>
#include <string>
#include <vector>

namespace {

using kestova::KSLeaderboardManager;

// The same id is spelled out in the score rows the tests hand to the server. Changing it here
// alone would give those scores to another player.
constexpr const char* kBlob = "Lorvane_1000001";

// Stands in for the casino, which the manager asks for the player's level. Level 25 falls into
// bucket 2 of the sheet below, which is why the requests and reports carry "2" unless a test
// changes the level.
class LevelCasino : public whitelabel::WLCasinoInterface {
public:
    long GetCurrentLevel() override { return level; }
    long level = 25;
};

// Each row gives the lowest level of its bucket, in rising order: 1 to 19 is bucket 1, 20 to 49 is
// bucket 2, and 50 or more is bucket 3.
const char* kSheets = R"({"levelBucketList":[{"level":"1","levelBucket":"1"},{"level":"20","levelBucket":"2"},
  {"level":"50","levelBucket":"3"}]})";

// The tests script the local server's next answers, call the manager, and let Deliver() carry the
// exchange to its end. They then look at both sides: the manager's state, and what the server kept
// or was asked. A script has to be in place before the call it is meant for, and the casino, the
// sheet and the server time before the manager starts.
class KSLeaderboardManagerThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        namespace control = jni::hosttest;
        // The loader is shown and hidden through Java calls. With answers registered the calls
        // succeed and are recorded, and the loader tests read that record.
        control::registerAnswer(kUtilsClass, "ShowCustomLoader", "()V", jni::Value());
        control::registerAnswer(kUtilsClass, "HideCustomLoader", "()V", jni::Value());
        Users()->SetBlobID(kBlob);
        // Sets the server's clock to the moment the tests count from, so a period ending at now +
        // 3600 is running and one ending at now - 10 is over.
        Users()->SetServerTime(now);
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
        Manager()->setGameData(dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(kSheets)));
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
    }
    void TearDown() override {
        // Finishes the open calls while the casino and the sheet are still in place, because an
        // answer handled later may need them.
        Deliver();
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        Manager()->setGameData(nullptr);
        // The casino is a member of this fixture. The manager holder outlives it and would keep a
        // pointer to a destroyed object.
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
        GameConfigTest::TearDown();
    }
    static KSLeaderboardManager* Boards() { return kestova::KSGame::GetLeaderboardManager(); }
    static engine::Dictionary* Buckets() {
        return kestova::KSGame::GetUserData()->GetLeaderboardLevelBucket();
    }
    static std::string Bucket() {
        // The bucket is kept as a string under "weekly". A missing entry, or one of another type,
        // reads as an empty string here.
        auto* text = dynamic_cast<engine::String*>(Buckets()->objectForKey("weekly"));
        return text ? text->getString() : "";
    }
    // Starts the manager with the server's period ending at `end`.
    void Start(int64_t end, const char* extraRows = nullptr) {
        Json::Value action;
        action["lb_end_time"] = Json::Int64(end);
        // These rows are put on the server's board before it answers, so the standing it sends
        // back already counts them. With coins of 300 for this player the manager starts from a
        // score of 300.
        if (extraRows) action["lb_rows"] = zbrtest::ParseJsonText(extraRows);
        ScriptNext("Leaderboard.getUserLeaderBoard", action);
        Boards()->InitializeLeaderboard();
        Deliver();
    }
    // The amounts of the reports the server accepted, oldest first.
    std::vector<int64_t> Reported() {
        std::vector<int64_t> amounts;
        // Read from what the server stored, not from the requests it saw: a refused report is
        // missing here, and one sent twice under one key appears once.
        Json::Value kept = server.Kept("leaderboard");
        for (const Json::Value& report : kept["reports"])
            amounts.push_back(report["report"]["coins"].asInt64());
        return amounts;
    }
    size_t Requests(const std::string& method) { return ParamsOf(method).size(); }
    // The player's score on the server's boards of the period ending at `end`,
    // over its level buckets (a reload reads a record with none set yet).
    int64_t BoardScore(int64_t end, const char* player = kBlob) {
        // A board's name starts with the end of its period and a colon, so the prefix picks the
        // boards of that period alone. A board without this player adds 0, because a missing JSON
        // value reads as 0.
        Json::Value boards = server.Kept("leaderboard")["boards"];
        int64_t score = 0;
        for (const std::string& name : boards.getMemberNames())
            if (name.rfind(std::to_string(end) + ":", 0) == 0)
                score += boards[name][player]["coins"].asInt64();
        return score;
    }
    // The request key of each call of the method the server saw, in order ("" for none).
    std::vector<std::string> RequestKeys(const std::string& method) {
        std::vector<std::string> keys;
        for (const Json::Value& request : server.Requests()) {
            const std::string query = request["query"].asString();
            if (query.find("kvcall=" + method) == std::string::npos) continue;
            // The text kept includes the words "requestKey=" up to the next "&" or the end of the
            // query. That is enough, as the keys are only compared with one another and with the
            // empty string.
            const size_t key = query.find("requestKey=");
            keys.push_back(key == std::string::npos ? std::string()
                                                    : query.substr(key, query.find('&', key) - key));
        }
        return keys;
    }
    void ScriptResult(const std::string& method, const char* result) {
        Json::Value action;
        action["result"] = zbrtest::ParseJsonText(result);
        ScriptNext(method, action);
    }
    void ScriptFailure(const std::string& method, int times = 1) {
        Json::Value rule;
        rule["match"]["kvcall"] = method;
        rule["action"]["rpc_error"]["code"] = -32000;
        rule["action"]["rpc_error"]["message"] = "down";
        // The rule answers this many calls with the error and then no longer applies, so a later
        // try gets through.
        rule["times"] = times;
        ASSERT_TRUE(server.Script(rule));
    }
    // The messages of the error reports under the tag, oldest first.
    static std::vector<std::string> ErrorMessages(const std::string& tag) {
        std::vector<std::string> messages;
        // Reads the error reports queued so far. They are not cleared by reading, so a test with
        // several cases either clears them first or counts upwards.
        for (const auto& report : zbrtest::QueuedErrorReports())
            if (report.tag == tag) messages.push_back(report.message);
        return messages;
    }
    static size_t ErrorsTagged(const std::string& tag) {
        size_t count = 0;
        for (const auto& report : zbrtest::QueuedErrorReports()) count += report.tag == tag ? 1 : 0;
        return count;
    }

    // The custom loader's last show or hide the Java side heard of ("" for none).
    static std::string LastLoaderCall() {
        std::string last;
        // The last call decides whether the loader is up, so the loop runs through the whole
        // record and keeps overwriting its result.
        for (const jni::hosttest::RecordedCall& call : jni::hosttest::recordedCalls())
            if (call.methodName == "ShowCustomLoader" || call.methodName == "HideCustomLoader")
                last = call.methodName;
        return last;
    }

    // Read once per fixture, so that the times a test sends and the times it expects are computed
    // from the same second.
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    LevelCasino casino;
};

TEST_F(KSLeaderboardManagerThreads, BucketIsTheLastSheetRowAtOrBelowTheLevel) {
    const struct {
        long level;
        int bucket;
    } cases[] = {{0, 0}, {1, 1}, {19, 1}, {20, 2}, {49, 2}, {50, 3}, {400, 3}};
    // For level 19, row 1 is reached and row 20 is not, so the bucket is 1; at 20 the second row
    // takes over. Level 0 is below the first row and gives 0, the same value as when there is no
    // sheet at all.
    for (const auto& c : cases) {
        casino.level = c.level;
        EXPECT_EQ(Boards()->GetCurrentLevelBucket(), c.bucket) << "level " << c.level;
    }
    Manager()->setGameData(nullptr);
    EXPECT_EQ(Boards()->GetCurrentLevelBucket(), 0) << "no sheet";
}

TEST_F(KSLeaderboardManagerThreads, StartUpFillsTheBucketAndLoadsTheStanding) {
    Start(now + 3600);
    std::vector<Json::Value> params = ParamsOf("Leaderboard.getUserLeaderBoard");
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0][0].asString(), kBlob);
    // Level 25 was turned into bucket "2" before the request went out; the server needs it to find
    // the player's board.
    EXPECT_EQ(params[0][1]["weekly"].asString(), "2");
    EXPECT_EQ(Boards()->getLeaderboardEndTime(), now + 3600);
    // Two fields hold the end: the current one and the one seen when the manager started. After
    // the first answer they are the same.
    EXPECT_EQ(Boards()->getLeaderboardEndTimeAtInitialisation(), now + 3600);
    EXPECT_TRUE(Boards()->IsPeriodActive());
    EXPECT_EQ(Boards()->GetPrevLeaderboardData()->rank, 0);
}

TEST_F(KSLeaderboardManagerThreads, ABucketStaysFixedOnceThePlayerHasScored) {
    const struct {
        const char* label;
        const char* rows;
        const char* bucketAfter;
    } cases[] = {
        {"scored this period", R"([{"user_id":"Lorvane_1000001","coins":"120"}])", "3"},
        {"no score yet", nullptr, "2"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(server.Reset());
        // Bucket 3 is set by hand while the level still gives bucket 2. The start-up request has
        // to use 3 in both cases, because only its answer tells whether the player has scored.
        // With 120 coins the bucket stays 3; with none it moves to 2.
        Buckets()->setObject(engine::String::create("3"), "weekly");
        Json::Value action;
        action["lb_end_time"] = Json::Int64(now + 3600);
        if (c.rows) {
            // Seeded into bucket 3's board, where the player's standing is read.
            action["lb_rows"] = zbrtest::ParseJsonText(c.rows);
        }
        ScriptNext("Leaderboard.getUserLeaderBoard", action);
        Boards()->InitializeLeaderboard();
        Deliver();
        EXPECT_EQ(ParamsOf("Leaderboard.getUserLeaderBoard")[0][1]["weekly"].asString(), "3")
            << c.label << ": an existing bucket is kept at start-up";
        EXPECT_EQ(Bucket(), c.bucketAfter) << c.label;
    }
}

TEST_F(KSLeaderboardManagerThreads, HighestWinReportsOnlyNewBestsSignedAndChecked) {
    Start(now + 3600);
    // Each win is answered before the next is made. 500 is a first best, 300 is below it and
    // causes no request, 800 is a new best, so the server gets two reports from three wins.
    for (int64_t win : {500, 300, 800}) {
        Boards()->SetUserLeaderboard(win);
        Deliver();
    }
    EXPECT_EQ(Reported(), (std::vector<int64_t>{500, 800}));
    EXPECT_EQ(Boards()->GetUserLeaderboardRecord(0)->score, 800);
    std::vector<Json::Value> params = ParamsOf("Leaderboard.setLeaderBoard");
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0][1].asString(), "weekly");
    EXPECT_EQ(params[0][2].asString(), kPlatform);
    EXPECT_EQ(params[0][3].asString(), kGameVersion);
    EXPECT_EQ(params[0][4].asString(), "HIGHEST_WIN");
    const std::string signedReport = params[0][0].asString();
    // The first parameter is the report as JSON, a "|" and the signature. The cut is made at the
    // first "}|" and keeps the brace, which works because the report has no nested object.
    Json::Value report = zbrtest::ParseJsonText(signedReport.substr(0, signedReport.find("}|") + 1));
    EXPECT_EQ(report["userId"].asString(), kBlob);
    // Amounts in other messages travel as strings. Here a quoted number would change the signed
    // text.
    EXPECT_TRUE(report["coins"].isIntegral()) << "the amount travels as a bare number";
    EXPECT_EQ(report["levelBucket"].asString(), "2");
    EXPECT_EQ(report["firstName"].asString(), "");
}

TEST_F(KSLeaderboardManagerThreads, WinsArrivingDuringAReportWaitAndGoNext) {
    const struct {
        kestova::LeaderBoardWinType type;
        std::vector<int64_t> wins;
        std::vector<int64_t> reported;
    } cases[] = {
        {kestova::HIGHEST_WIN, {500, 300, 900, 700}, {500, 900}},
        {kestova::CUMMULATIVE_WIN, {100, 200, 300}, {100, 200, 300}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(server.Reset());
        // The manager lives through both cases. Without this the best of 900 from the first case
        // would still be its score in the second.
        Boards()->GetUserLeaderboardRecord(0)->score = 0;
        Boards()->setLeaderboardWinType(c.type);
        Start(now + 3600);
        for (int64_t win : c.wins) Boards()->SetUserLeaderboard(win);  // all before the first answer
        Deliver();
        EXPECT_EQ(Reported(), c.reported) << "win type " << c.type;
        if (c.type == kestova::CUMMULATIVE_WIN) {
            EXPECT_EQ(ParamsOf("Leaderboard.setLeaderBoard").back()[4].asString(), "CUMMULATIVE_WIN");
        }
    }
}

TEST_F(KSLeaderboardManagerThreads, AFailedReportIsSentAgainAndARefusedOneIsFiledWithTheScoreKept) {
    // Lets the test move the clock that the outbox waits on, so resends come without real waiting.
    zbrtest::OutboxFaultKit clock;
    Start(now + 3600);
    // A server error settles nothing: the same report goes again, and the
    // same win meanwhile is already on its way.
    Json::Value serverError;
    serverError["status"] = 500;
    ScriptNext("Leaderboard.setLeaderBoard", serverError);
    Boards()->SetUserLeaderboard(400);
    Deliver();
    // The score rises when the server accepts a report, not when the win is made. Until then the
    // manager has to remember that 400 is already under way, or the second call would report it
    // twice.
    EXPECT_EQ(Boards()->GetUserLeaderboardRecord(0)->score, 0);
    Boards()->SetUserLeaderboard(400);
    clock.Drain([this] { Deliver(); });
    EXPECT_EQ(ErrorsTagged("Leaderboard win report failed"), 0u);
    EXPECT_EQ(Reported(), std::vector<int64_t>{400});
    EXPECT_EQ(Boards()->GetUserLeaderboardRecord(0)->score, 400);
    // A refusal ends the report, a JSON-RPC error as a "failed" status (the
    // server answers a report it cannot count so): it is filed as a failed
    // report, not sent again, and the score stays for the next win.
    const struct {
        const char* what;
        const char* action;
        int64_t win;
    } refusals[] = {
        {"a failed status", R"({"result":{"status":"failed"}})", 600},
        {"a JSON-RPC error", R"({"rpc_error":{"code":-32602,"message":"Invalid params."}})", 700},
    };
    int64_t score = 400;
    size_t filed = 0;
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        // Counted before the refused try. One more request after the whole drain shows that the
        // refusal was final and the outbox kept nothing to send again.
        const size_t tries = Requests("Leaderboard.setLeaderBoard");
        ScriptNext("Leaderboard.setLeaderBoard", zbrtest::ParseJsonText(refusal.action));
        Boards()->SetUserLeaderboard(refusal.win);
        clock.Drain([this] { Deliver(); });
        EXPECT_EQ(Requests("Leaderboard.setLeaderBoard"), tries + 1) << "not sent again";
        const std::vector<std::string> messages = ErrorMessages("Leaderboard win report failed");
        // The reports of both refusals pile up in one queue, so the second round expects two
        // messages and looks at the last.
        ++filed;
        ASSERT_EQ(messages.size(), filed);
        EXPECT_EQ(messages.back(),
                  "Leaderboard.setLeaderBoard failed for weekly win " + std::to_string(refusal.win));
        EXPECT_EQ(Boards()->GetUserLeaderboardRecord(0)->score, score);
        // The same win is made again on purpose. Since the refusal left the score alone, it still
        // counts as a new best and this time goes through.
        Boards()->SetUserLeaderboard(refusal.win);
        clock.Drain([this] { Deliver(); });
        score = refusal.win;
        EXPECT_EQ(Boards()->GetUserLeaderboardRecord(0)->score, score);
    }
    EXPECT_EQ(Reported(), (std::vector<int64_t>{400, 600, 700}));
}

TEST_F(KSLeaderboardManagerThreads, AReportAReloadBlockedIsSentAgainAndTheWinsBehindItGo) {
    zbrtest::OutboxFaultKit clock;
    Boards()->setLeaderboardWinType(kestova::CUMMULATIVE_WIN);
    Start(now + 3600);
    Json::Value slow;
    // The delay keeps the first report open while the reload below drops its answer.
    slow["delay_ms"] = 300;
    ScriptNext("Leaderboard.setLeaderBoard", slow);
    Boards()->SetUserLeaderboard(100);  // on its way when the game reloads
    Boards()->SetUserLeaderboard(200);  // waits behind it
    hub->InitiateReLoading();
    // The reload is carried out in a frame, so one has to run before the outbox is drained.
    Frame();
    clock.Drain([this] { Deliver(); });
    Boards()->SetUserLeaderboard(300);
    clock.Drain([this] { Deliver(); });
    EXPECT_EQ(ErrorsTagged("Leaderboard win report failed"), 0u);
    // The blocked report reached the server, and again under its key: each
    // win counts once.
    EXPECT_EQ(Reported(), (std::vector<int64_t>{100, 200, 300}));
    EXPECT_EQ(BoardScore(now + 3600), 600);
    const std::vector<std::string> keys = RequestKeys("Leaderboard.setLeaderBoard");
    // Four requests for three wins: 100 went out twice, 200 and 300 once each. The two tries for
    // 100 share a key, which leaves three different keys and lets the server add it once: 100 +
    // 200 + 300 = 600.
    EXPECT_EQ(keys.size(), 4u);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 3u);
}

TEST_F(KSLeaderboardManagerThreads, AnotherPlayersBestHeldInTheOutboxLeavesThisPlayersLowerWinToGo) {
    zbrtest::OutboxFaultKit clock;
    constexpr const char* kOther = "Lorvane_1000002";
    Start(now + 3600);
    // A fault without an action is one where the request never reaches the server, so the win of
    // 900 exists only in the outbox.
    const zbrtest::OutboxFaultKit::Fault dropped{"request dropped", nullptr};
    zbrtest::OutboxFaultKit::Send(dropped, [this] {
        Boards()->SetUserLeaderboard(900);
        Deliver();
    });
    // Another player signs in while the first one's best waits for its resend.
    Users()->SetBlobID(kOther);
    Start(now + 3600);
    // 500 is lower than the waiting 900. It goes out only if the comparison is made within one
    // player's reports.
    Boards()->SetUserLeaderboard(500);
    // Fixed steps of three seconds instead of a drain: a drain runs until the outbox is empty, and
    // the first player's entry has to stay in it here.
    for (int i = 0; i < 3; ++i) {
        Deliver();
        clock.Advance(3);
    }
    Deliver();
    EXPECT_EQ(BoardScore(now + 3600, kOther), 500);
    EXPECT_EQ(zobrin::ServerOutbox::GetInstance()->GetEntries().size(), 1u)
        << "the first player's best waits";
    Users()->SetBlobID(kBlob);
    // With the first player back, the held report goes. It was won first but arrives second, hence
    // the order 500, 900.
    clock.Drain([this] { Deliver(); });
    EXPECT_EQ(BoardScore(now + 3600, kBlob), 900);
    EXPECT_EQ(Reported(), (std::vector<int64_t>{500, 900}));
}

// Each fault of a win report's exchange, a kill and restart with the report
// waiting or on its way included, on a board of either kind that holds 300
// already, with a second win made while the first is still out: the board
// the server keeps counts each win once, in the order won. A JSON-RPC error
// (the server's answer to a report it cannot count) refuses the first win's
// report instead: it is filed, never sent again, and the second goes at once.
TEST_F(KSLeaderboardManagerThreads, EveryFaultOfAWinReportCountsTheWinOnceOnTheServersBoard) {
    // Declared outside the loops, so the clock stays under the test's control over both boards and
    // all faults.
    zbrtest::OutboxFaultKit clock;
    struct Case {
        zbrtest::OutboxFaultKit::Fault fault;
        bool killInFlight;
    };
    std::vector<Case> faults;
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults())
        faults.push_back({fault, false});
    // Only the moments before an answer are taken, as a kill after the answer leaves no report to
    // recover.
    for (const zbrtest::OutboxFaultKit::KillMoment& moment : zbrtest::OutboxFaultKit::KillMoments())
        if (!moment.answered) faults.push_back({{moment.what, moment.action, true}, true});
    // The kit's restart waits after a JSON-RPC error, which refuses a report:
    // a report kept across a kill waits after a server error.
    faults.push_back({{"restart with the entry waiting after a 5xx", R"({"status":500})", true}, false});
    // The board starts at 300. Cumulative: 300 + 500 + 200 = 1000, or 500 when the 500 is refused.
    // Highest: 900 beats both 300 and 500, so the refusal makes no difference to the total and
    // only the list of reports shows it.
    const struct {
        kestova::LeaderBoardWinType type;
        int64_t secondWin;
        int64_t boardScore;
        int64_t boardScoreFirstRefused;
    } boards[] = {{kestova::CUMMULATIVE_WIN, 200, 300 + 500 + 200, 300 + 200},
                  {kestova::HIGHEST_WIN, 900, 900, 900}};
    for (const auto& board : boards) {
        for (const Case& c : faults) {
            // Whether a report is refused follows from the scripted answer itself: a JSON-RPC
            // error is final, while the other faults leave it to be sent again.
            const bool refused =
                c.fault.action && std::string(c.fault.action).find("rpc_error") != std::string::npos;
            SCOPED_TRACE(std::string(c.fault.what) +
                         (board.type == kestova::HIGHEST_WIN ? ", highest win" : ", cumulative"));
            ASSERT_TRUE(server.Reset());
            // The messages are compared as a whole list below, so those of the case before have to
            // go.
            zbrtest::ClearErrorReports();
            Boards()->setLeaderboardWinType(board.type);
            Start(now + 3600, R"([{"user_id":"Lorvane_1000001","coins":"300"}])");
            // Makes sure the standing was read before the wins. With a score left over from the
            // last round, 500 might not count as a new best.
            ASSERT_EQ(Boards()->GetUserLeaderboardRecord(0)->score, 300);
            // The fault is scripted after the start-up, so that it meets the first win report.
            ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, "Leaderboard.setLeaderBoard", c.fault));
            zbrtest::OutboxFaultKit::Send(c.fault, [&] {
                Boards()->SetUserLeaderboard(500);
                Boards()->SetUserLeaderboard(board.secondWin);
                // The kill comes before Deliver(), while the first report is still out and the
                // second has not gone. What the outbox stored is all the restarted game can work
                // from.
                if (c.killInFlight) zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
                Deliver();
            });
            if (refused) {
                EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty()) << "no wait";
            }
            if (c.fault.restart && !c.killInFlight) zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
            clock.Drain([this] { Deliver(); });
            // A late call from a delayed exchange could still reach the server after the outbox is
            // empty. It has to arrive before the totals are read, so that a double count would be
            // seen.
            zbrtest::OutboxFaultKit::LetDelayedCallsEnd(c.fault);
            Deliver();
            EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
            const std::vector<std::string> keys = RequestKeys("Leaderboard.setLeaderBoard");
            // However many tries there were, two keys are expected for two wins. A new key per try
            // would let the server count a win twice; a shared key would lose one.
            EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 2u) << "one key per win";
            EXPECT_EQ(std::count(keys.begin(), keys.end(), std::string()), 0) << "every try carries its key";
            // The score kept by the manager is that of the last accepted win, also in cumulative
            // mode: 200 here, while the server's total is 1000.
            EXPECT_EQ(Boards()->GetUserLeaderboardRecord(0)->score, board.secondWin);
            if (refused) {
                EXPECT_EQ(BoardScore(now + 3600), board.boardScoreFirstRefused);
                EXPECT_EQ(Reported(), std::vector<int64_t>{board.secondWin});
                EXPECT_EQ(keys.size(), 2u) << "the refused report is not sent again";
                EXPECT_EQ(ErrorMessages("Leaderboard win report failed"),
                          std::vector<std::string>{"Leaderboard.setLeaderBoard failed for weekly win 500"});
            } else {
                EXPECT_EQ(BoardScore(now + 3600), board.boardScore);
                EXPECT_EQ(Reported(), (std::vector<int64_t>{500, board.secondWin}))
                    << "each applied once, in order";
                EXPECT_EQ(ErrorsTagged("Leaderboard win report failed"), 0u);
            }
        }
    }
}

TEST_F(KSLeaderboardManagerThreads, WinsAfterThePeriodWaitForAFreshStanding) {
    // The period ended ten seconds ago, so a win cannot be booked on it. The manager first asks
    // for the standing, which brings the next period's end.
    Start(now - 10);
    Json::Value action;
    action["lb_end_time"] = Json::Int64(now + 7200);
    ScriptNext("Leaderboard.getUserLeaderBoard", action);
    // The first win starts the refresh; the second finds it under way and takes the waiting place.
    // Only 350 is reported once the new end is known.
    Boards()->SetUserLeaderboard(200);
    Boards()->SetUserLeaderboard(350);  // replaces the pending one
    EXPECT_TRUE(Boards()->IsWinPending());
    Deliver();
    EXPECT_EQ(Reported(), std::vector<int64_t>{350});
    EXPECT_EQ(Boards()->getLeaderboardEndTime(), now + 7200);
}

TEST_F(KSLeaderboardManagerThreads, APendingWinIsDroppedWithAReportWhenTheStandingFails) {
    const struct {
        const char* label;
        bool fail;
        const char* tag;
    } cases[] = {{"standing request failed", true, "Leaderboard win dropped"},
                 {"fresh standing still past its end", false, "Leaderboard win dropped"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(server.Reset());
        zbrtest::ClearErrorReports();
        // Start() makes the first standing request of each case, and the win makes the second. The
        // count of 2 at the end shows that a useless answer is not followed by another refresh,
        // which would otherwise go round for as long as the period looks over.
        Start(now - 10);
        if (c.fail) ScriptFailure("Leaderboard.getUserLeaderBoard");
        Boards()->SetUserLeaderboard(200);
        Deliver();
        // The dropped win must also leave the pending state, or a later win would be taken for one
        // that only has to wait.
        EXPECT_FALSE(Boards()->IsWinPending()) << c.label;
        EXPECT_TRUE(Reported().empty()) << c.label;
        EXPECT_EQ(ErrorsTagged(c.tag), 1u) << c.label;
        EXPECT_EQ(Requests("Leaderboard.getUserLeaderBoard"), 2u) << c.label << ": one refresh per win";
    }
}

TEST_F(KSLeaderboardManagerThreads, AnImprovedRankSetsTheRankUpFlag) {
    // A smaller number is the better rank: from 7 to 5 is a rise, from 7 to 9 is not. A previous
    // rank of 0 stands for none, so even rank 40 counts as a rise. The flag for enabled users has
    // to be there and true.
    const struct {
        const char* previousRank;
        const char* reply;
        bool rankUp;
    } cases[] = {
        {"7", R"({"status":"200","userRank":"5","isLeaderBoardEnabledUser":true})", true},
        {"7", R"({"status":"200","userRank":"9","isLeaderBoardEnabledUser":true})", false},
        {"0", R"({"status":"200","userRank":"40","isLeaderBoardEnabledUser":true})", true},
        {"7", R"({"status":"200","userRank":"5","isLeaderBoardEnabledUser":false})", false},
        {"7", R"({"status":"200","userRank":"5"})", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(server.Reset());
        // The flag is only ever expected to be set by the report. It and the score are cleared
        // first, as the manager keeps both from the row before.
        Boards()->setShowRankUpAnimation(false);
        Boards()->GetUserLeaderboardRecord(0)->score = 0;
        // The reply is written out in full because the previous rank has to be exactly the one in
        // the table, not one the server works out from its board.
        const std::string standing =
            std::string(R"({"currentUserData":{"weekly":{"coins":"0","userRank":")") + c.previousRank +
            R"("},"endTime":")" + std::to_string(now + 3600) + R"("}})";
        ScriptResult("Leaderboard.getUserLeaderBoard", standing.c_str());
        Boards()->InitializeLeaderboard();
        Deliver();
        ScriptResult("Leaderboard.setLeaderBoard", c.reply);
        Boards()->SetUserLeaderboard(100);
        Deliver();
        EXPECT_EQ(Boards()->getShowRankUpAnimation(), c.rankUp) << c.previousRank << " " << c.reply;
    }
}

TEST_F(KSLeaderboardManagerThreads, StatusRecomputesEverySixtiethCallAndAsksOnceAtTheEnd) {
    // The device clock stands still, so no second ticks between the server
    // time set here and the remaining time computed from it.
    // The manager computed its first remaining time when the fixture made it,
    // on the running clock, which may have ticked since `now` was read.
    const int64_t atConstruction = Boards()->getLeaderboardRemainingTime();
    // At construction the end was still 0, so the remaining time was 0 - now. Two seconds of
    // tolerance cover a clock that ticked in between.
    EXPECT_NEAR(static_cast<double>(atConstruction), static_cast<double>(0 - now), 2.0);
    zobrin::ZBRClock::SetSource([] { return int64_t{1000}; });
    Users()->SetServerTime(now);
    Start(now + 1);
    Users()->SetServerTime(now + 5);
    // The status is called once a frame but recomputes only on each sixtieth call. After 59 calls
    // the old value has to be there still, and the next one changes it.
    for (int i = 0; i < 59; ++i) Boards()->UpdateStatus();
    EXPECT_EQ(Boards()->getLeaderboardRemainingTime(), atConstruction) << "nothing recomputed yet";
    Boards()->UpdateStatus();
    // The end is now + 1 and the server's time now + 5, which leaves -4.
    EXPECT_LE(Boards()->getLeaderboardRemainingTime(), -4);
    // Another 240 calls recompute four more times, each time with the period over. The single
    // request shows that the end is asked about once, not once per recomputation.
    for (int i = 0; i < 240; ++i) Boards()->UpdateStatus();
    Deliver();
    EXPECT_EQ(Requests("Leaderboard.getLeaderBoardRewardStatus"), 1u);
    std::vector<Json::Value> params = ParamsOf("Leaderboard.getLeaderBoardRewardStatus");
    EXPECT_EQ(params[0][0].asString(), kBlob);
}

TEST_F(KSLeaderboardManagerThreads, AFailedRewardStatusIsSentAgainUntilTheServerAnswersIt) {
    zbrtest::OutboxFaultKit clock;
    // The player wins the period that ends, in bucket 2: rank 1 pays.
    Start(now + 1, R"([{"user_id":"Lorvane_1000001","coins":"900"}])");
    Users()->SetServerTime(now + 5);
    Boards()->setShowRankUpAnimation(true);
    // Two failures and then the paying answer make the three requests expected below.
    ScriptFailure("Leaderboard.getLeaderBoardRewardStatus", 2);
    Json::Value paid;
    paid["lb_status"] = true;
    paid["lb_end_time"] = Json::Int64(now + 3600 * 24 * 7);
    ScriptNext("Leaderboard.getLeaderBoardRewardStatus", paid);
    // Sixty calls reach the first recomputation, which finds the period over and sends the
    // request.
    for (int i = 0; i < 60; ++i) Boards()->UpdateStatus();
    Deliver();
    EXPECT_EQ(Requests("Leaderboard.getLeaderBoardRewardStatus"), 1u);
    // After a failed first try the rank-up flag is cleared and the winner flag stays down, so the
    // game goes on while the outbox does the waiting.
    EXPECT_FALSE(Boards()->getShowRankUpAnimation()) << "the player waits for the first try only";
    EXPECT_FALSE(Boards()->getShowWeeklyWinner());
    // The period's end is asked about once; the outbox sends it again.
    for (int i = 0; i < 240; ++i) Boards()->UpdateStatus();
    clock.Drain([this] { Deliver(); });
    EXPECT_EQ(Requests("Leaderboard.getLeaderBoardRewardStatus"), 3u);
    std::set<std::string> keys;
    for (const Json::Value& request : server.Requests()) {
        const std::string query = request["query"].asString();
        if (query.find("kvcall=Leaderboard.getLeaderBoardRewardStatus") == std::string::npos) continue;
        const size_t key = query.find("requestKey=");
        keys.insert(key == std::string::npos ? std::string() : query.substr(key, query.find('&', key) - key));
    }
    // The set on the right holds one element, the last key, so the two are equal only when all
    // tries carried the same key. The next line rules out that this one key is empty.
    EXPECT_EQ(keys, std::set<std::string>{*keys.rbegin()}) << "one request, sent again under its key";
    EXPECT_NE(*keys.begin(), "");
    EXPECT_TRUE(Boards()->getShowWeeklyWinner()) << "the reward the answer grants is due";
    EXPECT_EQ(kestova::KSGame::GetRewardingSystem()->GetRewads("PendingReward").size(), 1u);
}

// The status asked at the period's end meets each fault of its exchange, a
// restart with it waiting included, while the player looks at the board: the
// loader goes after every try, and the prize the server lists once is shown
// once and credited once.
TEST_F(KSLeaderboardManagerThreads, EveryFaultOfTheRewardStatusEndsWithThePrizeShownAndCreditedOnce) {
    zbrtest::OutboxFaultKit clock;
    const char* kRewardStatus = "Leaderboard.getLeaderBoardRewardStatus";
    // The delegate is told which popup it can show. The names it is asked for are recorded, and
    // the test counts them.
    delegate->popups = {"LeaderboardWeeklyReward"};
    kestova::KSRewardingSystem* rewards = kestova::KSGame::GetRewardingSystem();
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        ASSERT_TRUE(server.Reset());
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        // The rewarding system lives through all faults. An empty list clears a reward left by the
        // last round, which could otherwise be shown a second time here.
        rewards->UpdateRewardingSystem(engine::Dictionary::create());
        delegate->popupsAsked.clear();
        Boards()->setShowWeeklyWinner(false);
        // With the board open the prize is shown as soon as the answer comes, not kept for later,
        // so each round can check the popup directly.
        Boards()->setIsLeaderboardOpen(true);
        // The player wins the period that ends, in bucket 2: rank 1 pays 10000 energy.
        Start(now + 1, R"([{"user_id":"Lorvane_1000001","coins":"900"}])");
        Users()->SetServerTime(now + 5);
        // Whichever try the server applies starts the next period.
        std::string firstTry;
        // The fault's own action is taken over and given the new period's end as well, in case the
        // server applies this try and only its answer is lost. The text is kept in firstTry
        // because the fault below holds just a pointer to it, which has to stay valid.
        if (fault.action) {
            Json::Value action = zbrtest::ParseJsonText(fault.action);
            action["lb_end_time"] = Json::Int64(now + 3600 * 24 * 7);
            firstTry = Json::FastWriter().write(action);
        }
        const zbrtest::OutboxFaultKit::Fault withPeriod{fault.what,
                                                        fault.action ? firstTry.c_str() : nullptr};
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, kRewardStatus, withPeriod));
        // A standing rule for the tries after the scripted one. Without the new end the server
        // would go on with a period that is already over.
        Json::Value period;
        period["match"]["kvcall"] = kRewardStatus;
        period["action"]["lb_end_time"] = Json::Int64(now + 3600 * 24 * 7);
        period["times"] = -1;
        ASSERT_TRUE(server.Script(period));
        // The ledger runs on, so the prize is measured as a difference.
        const double before = server.LedgerTotal(kBlob, "energy");
        // LastLoaderCall() looks through the whole record; a hide from the last round would
        // satisfy the checks below.
        jni::hosttest::clearRecordedCalls();
        zbrtest::OutboxFaultKit::Send(fault, [&] {
            for (int i = 0; i < 60; ++i) Boards()->UpdateStatus();
            Deliver();
        });
        // Without a fault the first try brings the answer and the prize at once, so the checks for
        // the time in between do not apply.
        if (std::string(fault.what) != "no fault") {
            EXPECT_EQ(LastLoaderCall(), "HideCustomLoader") << "the loader goes after the first try";
            EXPECT_TRUE(delegate->popupsAsked.empty()) << "nothing shown before the server answers";
        }
        if (fault.restart) zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
        clock.Drain([this] { Deliver(); });
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
        Deliver();
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        EXPECT_EQ(LastLoaderCall(), "HideCustomLoader");
        EXPECT_EQ(delegate->popupsAsked, std::vector<std::string>{"LeaderboardWeeklyReward"}) << "shown once";
        EXPECT_EQ(server.LedgerTotal(kBlob, "energy") - before, 10000) << "credited once";
        // One claim on the server as well: a second one that happened to pay nothing would not
        // show in the energy total.
        EXPECT_EQ(server.Kept("rewards")["reward_claims"].size(), 1u);
        Boards()->setIsLeaderboardOpen(false);
    }
}

TEST_F(KSLeaderboardManagerThreads, TheRewardStatusHasThreeOutcomes) {
    const struct {
        const char* label;
        bool status;
        bool open;
        bool weeklyWinner;
        bool closesBoard;
        bool notifyPopup;
    } cases[] = {
        {"reward, board open", true, true, false, true, false},
        {"reward, board closed", true, false, true, false, false},
        {"no reward, board open", false, true, false, true, true},
        {"no reward, board closed", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(server.Reset());
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        Boards()->setShowWeeklyWinner(false);
        Boards()->setIsLeaderboardOpen(c.open);
        // Counts the notifications from here on. A new catcher for each case keeps the closings of
        // earlier ones out.
        zbrtest::NotificationCatcher closes(KSLeaderboardManager::kCloseLeaderboardNotification);
        // The player wins the period that ends, in bucket 2: rank 1 pays.
        Start(now + 1, R"([{"user_id":"Lorvane_1000001","coins":"900"}])");
        Json::Value action;
        action["lb_status"] = c.status;
        action["lb_end_time"] = Json::Int64(now + 3600 * 24 * 7);
        ScriptNext("Leaderboard.getLeaderBoardRewardStatus", action);
        // Moved past the end only after the start-up has run with the period still open, so the
        // end is found by UpdateStatus() and not while starting.
        Users()->SetServerTime(now + 5);
        for (int i = 0; i < 60; ++i) Boards()->UpdateStatus();
        Deliver();
        EXPECT_EQ(Boards()->getShowWeeklyWinner(), c.weeklyWinner) << c.label;
        EXPECT_EQ(closes.Count() > 0, c.closesBoard) << c.label;
        bool notify = false;
        for (int i = 0; i < zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(); ++i) {
            // The queue holds popups of several types; the cast skips the ones that are not
            // generic popups, and the layout's name tells which of those it is.
            auto* popup = dynamic_cast<zobrin::KSGenericPopup*>(
                zobrin::KSPopupManager::GetInstance()->GetQueuedPopup(i));
            notify = notify || (popup && popup->GetConfiguration().widgetLayoutName ==
                                             "KSLeaderboardNotifyPopup_layout_widget");
        }
        EXPECT_EQ(notify, c.notifyPopup) << c.label;
        // The manager is shared by the cases, so the board is marked as closed again before the
        // next start-up.
        Boards()->setIsLeaderboardOpen(false);
    }
}

TEST_F(KSLeaderboardManagerThreads, TheWeeklyRewardShowsItsRankAndEnergyAndIsCreditedOncePerPeriod) {
    delegate->popups = {"LeaderboardWeeklyReward"};
    Boards()->setIsLeaderboardOpen(false);
    // The player wins the period that ends, in bucket 2: rank 1 pays 10000 energy.
    const int64_t end = now + 1;
    Start(end, R"([{"user_id":"Lorvane_1000001","coins":"900"}])");
    Json::Value action;
    action["lb_end_time"] = Json::Int64(now + 3600 * 24 * 7);
    ScriptNext("Leaderboard.getLeaderBoardRewardStatus", action);
    Users()->SetServerTime(now + 5);
    const double before = server.LedgerTotal(kBlob, "energy");
    for (int i = 0; i < 60; ++i) Boards()->UpdateStatus();
    Deliver();
    ASSERT_TRUE(Boards()->getShowWeeklyWinner());
    // The reward's key is made from the end of the period it was won in. One period thus has one
    // key, and asking or claiming again meets the same entry.
    const std::string key = "LB_" + std::to_string(end);
    // What the server granted waits on the player's record for its claim.
    auto listedOnServer = [this] {
        // The player's record holds the list as JSON text inside a string attribute, so it is
        // parsed a second time. An empty or missing list counts as no rewards.
        const Json::Value record = server.Kept("player")["records"][kBlob];
        const Json::Value list = zbrtest::ParseJsonText(record["rewardList_"]["S"].asString());
        return list.isObject() ? list.getMemberNames() : std::vector<std::string>();
    };
    // Up to this point the reward is granted but not paid: it is on the player's list, and the
    // energy is unchanged. Payment comes with the claim that showing the popup sets off.
    EXPECT_EQ(listedOnServer(), std::vector<std::string>{key});
    EXPECT_EQ(server.LedgerTotal(kBlob, "energy"), before) << "nothing credited before the claim";

    EXPECT_TRUE(kestova::KSGame::GetRewardingSystem()->TriggerRewardFor("PendingReward"));
    Deliver();
    ASSERT_EQ(delegate->popupsAsked, std::vector<std::string>{"LeaderboardWeeklyReward"});
    EXPECT_EQ(delegate->popupParametersAsked[0], R"({"energy":"10000","rank":"1"})");
    EXPECT_EQ(server.LedgerTotal(kBlob, "energy") - before, 10000);
    const Json::Value claims = server.Kept("rewards")["reward_claims"];
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0]["keyId"].asString(), key);
    // The claim took the entry from the list, which is empty afterwards, so the same key has
    // nothing left to pay out.
    EXPECT_TRUE(claims[0]["taken"].asBool());
    EXPECT_TRUE(listedOnServer().empty());

    // A status asked again for the same period (another request, not a
    // resend) answers the same reward and grants nothing more.
    zbrtest::RecordingTarget again;
    // Sent directly through the client, past the manager, which asks only once per period. The
    // parameters after the method's name are a list of variable length and need the end mark.
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        &again, engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess), &again,
        engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure),
        "Leaderboard.getLeaderBoardRewardStatus", kBlob, R"({"weekly":"2"})",
        zobrin::JSONRPCClient::kParamsEnd);
    Deliver();
    ASSERT_EQ(again.count(), 1u);
    EXPECT_TRUE(again.last().success);
    EXPECT_EQ(zbrtest::ParseJsonText(again.lastJson())["newReward"][key]["custom"]["energy"].asString(),
              "10000");
    EXPECT_TRUE(listedOnServer().empty());
    zbrtest::RecordingTarget claim;
    // Claims the same key by hand. What the server answers is left open; the check is that the
    // player's energy does not rise again.
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        &claim, engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess), &claim,
        engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure), "RewardsManager.claimReward", kBlob,
        kPlatform, kGameVersion, key, zobrin::JSONRPCClient::kParamsEnd);
    Deliver();
    EXPECT_EQ(server.LedgerTotal(kBlob, "energy") - before, 10000) << "credited once";
}

TEST_F(KSLeaderboardManagerThreads, ShowLeaderboardOpensTheScreenUnlessAfterARankUp) {
    Start(now + 3600, R"([{"user_id":"blob_2","fb_id":"100","first_name":"ann","coins":"50"}])");
    // After a rank-up the board is fetched silently while the animation runs: no spinner, no
    // screen, only the data kept. A normal opening shows the spinner, puts the screen in the queue
    // and closes the placeholder.
    const struct {
        bool afterRankUp;
        bool spinner;
        int screens;
    } cases[] = {{true, false, 0}, {false, true, 1}};
    for (const auto& c : cases) {
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        jni::hosttest::clearRecordedCalls();
        zbrtest::NotificationCatcher dummyCloses(KSLeaderboardManager::kCloseDummyNotification);
        Boards()->ShowLeaderboard(c.afterRankUp);
        EXPECT_TRUE(Boards()->IsBoardRequestInProgress());
        EXPECT_EQ(!JavaCalls("ShowCustomLoader").empty(), c.spinner);
        Deliver();
        EXPECT_FALSE(Boards()->IsBoardRequestInProgress());
        int screens = 0;
        for (int i = 0; i < zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(); ++i)
            screens += dynamic_cast<kestova::LeaderboardScreen*>(
                           zobrin::KSPopupManager::GetInstance()->GetQueuedPopup(i))
                           ? 1
                           : 0;
        EXPECT_EQ(screens, c.screens) << c.afterRankUp;
        // The placeholder is closed exactly when the real screen takes its place, so both counts
        // are the same: 0 after a rank-up, 1 otherwise.
        EXPECT_EQ(dummyCloses.Count(), static_cast<size_t>(c.screens));
        EXPECT_EQ(Boards()->getLeaderboardEndTime(), now + 3600);
        EXPECT_EQ(Boards()->getUserRank(), "0");
        engine::Dictionary* weekly = zobrin::DictionaryMember(Boards()->getResponseDic(), "weekly");
        EXPECT_NE(weekly, nullptr);
    }
}

TEST_F(KSLeaderboardManagerThreads, AFailedBoardShowsTheFailPopupAndDoesNotBlockTheNext) {
    // A call that fails, and verified results that are no board.
    const char* const results[] = {nullptr, "[]", R"("ok")", "7"};
    for (const char* result : results) {
        SCOPED_TRACE(result ? result : "a failed call");
        if (result)
            ScriptResult("Leaderboard.getLeaderBoard", result);
        else
            ScriptFailure("Leaderboard.getLeaderBoard");
        jni::hosttest::clearRecordedCalls();
        // Set as a tap on the button would set it. If the failure left it true, the next opening
        // would be taken for that old tap.
        Boards()->setTriggeredWithClick(true);
        Boards()->ShowLeaderboard(false);
        Deliver();
        EXPECT_TRUE(Boards()->getLeaderboardResponseFailed());
        EXPECT_FALSE(Boards()->getTriggeredWithClick());
        EXPECT_EQ(JavaCalls("HideCustomLoader").size(), 1u) << "the loader goes";
        // The loader blocks touches while it is up. If they stayed off, the player could not even
        // close the fail popup.
        EXPECT_TRUE(engine::Director::getInstance().getTouchDispatcher()->isDispatchEvents());
        auto* popup =
            dynamic_cast<zobrin::KSGenericPopup*>(zobrin::KSPopupManager::GetInstance()->GetQueuedPopup(0));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetConfiguration().widgetLayoutName, "LeaderboardResponseFailPopup_layout_widget");
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
    }

    // A rank-up fetch after the failure still opens the board at the animation's end.
    Boards()->ShowLeaderboard(true);
    // Asking again clears the failure straight away, before the answer is in.
    EXPECT_FALSE(Boards()->getLeaderboardResponseFailed());
    Deliver();
    // The name speaks of a response in progress, but here the answer has already come, so the call
    // opens the board from the data kept.
    Boards()->ShowLoaderWhenResponseInProgress();
    auto* screen =
        dynamic_cast<kestova::LeaderboardScreen*>(zobrin::KSPopupManager::GetInstance()->GetQueuedPopup(0));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->GetExitAtOnce());
    EXPECT_EQ(screen->getLeaderboardData(), Boards()->getResponseDic());
}

TEST_F(KSLeaderboardManagerThreads, TheBoardsLoaderGoesWithItsAnswerWhateverAsksForTheBoardMeanwhile) {
    Start(now + 3600);
    // Two askers of one board call (the client sends it once): the answer
    // shows the board or keeps it for the rank-up animation's end. A tap put
    // the placeholder screen up, whose buttons do nothing: the answer must
    // take it down too.
    const struct {
        const char* label;
        bool tapped;
        void (*ask)(KSLeaderboardManager* boards);
    } sequences[] = {
        {"a tap, then a rank-up before the answer", true,
         [](KSLeaderboardManager* boards) {
             boards->ShowLeaderboard(false);
             boards->ShowLeaderboard(true);
         }},
        {"a rank-up whose animation waits for the answer", false,
         [](KSLeaderboardManager* boards) {
             boards->ShowLeaderboard(true);
             boards->ShowLoaderWhenResponseInProgress();
         }},
    };
    // Some faults end only when a time-out runs out. Shortened, they keep the many combinations
    // quick; the normal values are put back after the loops.
    zbrtest::OutboxFaultKit::ShortenTimeOuts();
    for (const auto& sequence : sequences) {
        for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
            if (fault.restart) continue;
            SCOPED_TRACE(std::string(sequence.label) + ", " + fault.what);
            ASSERT_TRUE(server.Reset());
            zobrin::KSPopupManager::GetInstance()->ResetForTesting();
            jni::hosttest::clearRecordedCalls();
            if (fault.action) {
                // The server holds the answer back a while.
                Json::Value action = zbrtest::ParseJsonText(fault.action);
                // The delay makes sure that both askers come before the answer. A fault that
                // brings its own delay keeps it.
                if (!action.isMember("delay_ms")) action["delay_ms"] = 50;
                ScriptNext("Leaderboard.getLeaderBoard", action);
            }
            zbrtest::NotificationCatcher placeholderCloses(KSLeaderboardManager::kCloseDummyNotification);
            zbrtest::OutboxFaultKit::Send(fault, [this, &sequence] { sequence.ask(Boards()); });
            // Checked while the call is still out: without touches blocked at this point, finding
            // them on at the end would prove nothing.
            ASSERT_FALSE(engine::Director::getInstance().getTouchDispatcher()->isDispatchEvents());
            Deliver();
            if (sequence.tapped) {
                EXPECT_EQ(placeholderCloses.Count(), 1u) << "the tap's placeholder goes";
            }
            EXPECT_FALSE(Boards()->IsBoardRequestInProgress());
            // Two askers, one request. With a fault that drops the request the server sees none,
            // and the loader still has to go.
            EXPECT_EQ(Requests("Leaderboard.getLeaderBoard"), fault.action ? 1u : 0u);
            EXPECT_EQ(LastLoaderCall(), "HideCustomLoader");
            EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kCustomLoader));
            EXPECT_TRUE(engine::Director::getInstance().getTouchDispatcher()->isDispatchEvents());
            // Delayed calls of this fault have to end here, or they would reach the server in the
            // middle of the next round.
            zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
        }
    }
    zbrtest::OutboxFaultKit::RestoreTimeOuts();
}

TEST_F(KSLeaderboardManagerThreads, ARankUpsBoardAnswerLeavesALoaderItDidNotPutUp) {
    Start(now + 3600);
    const struct {
        const char* label;
        bool reloadAfterATap;  // a tap's board call, dropped by a reload
    } cases[] = {{"another's loader", false}, {"another's loader after a reload", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // In the second case a tap had put up a loader of the board's own, and a reload dropped
        // the call. What the manager remembered of it must not make the next answer take down a
        // loader that belongs to someone else.
        if (c.reloadAfterATap) {
            Json::Value slow;
            slow["delay_ms"] = 300;
            ScriptNext("Leaderboard.getLeaderBoard", slow);
            Boards()->ShowLeaderboard(false);
            hub->InitiateReLoading();
            Frame();
            Deliver();
        }
        // Shown by another path of the game, say a bonus claim in flight.
        kestova::KSGenericUtils::GetInstance()->ShowCustomLoader("ProgressSpinner");
        // Cleared after the other loader was shown, so an empty record afterwards means the
        // rank-up's fetch neither showed nor hid one.
        jni::hosttest::clearRecordedCalls();
        Boards()->ShowLeaderboard(true);
        Deliver();
        EXPECT_FALSE(Boards()->IsBoardRequestInProgress());
        EXPECT_EQ(LastLoaderCall(), "");
        EXPECT_TRUE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kCustomLoader));
        // The loader was put up by the test, so the test takes it down before the next case.
        kestova::KSGenericUtils::GetInstance()->HideCustomLoader();
    }
}

TEST_F(KSLeaderboardManagerThreads, TheStandingsAnswerLeavesTheLoaderOfABoardStillOnItsWay) {
    // A win after the period's end asks for the standing while a tap's board
    // call is out; however the standing ends, the board's loader stays until
    // the board's own answer.
    const struct {
        const char* label;
        const char* standing;  // the scripted action of the standing call
    } cases[] = {
        {"a fresh standing", R"({"lb_end_time":0})"},
        {"a standing that is no object", R"({"result":[]})"},
        {"a failed standing", R"({"rpc_error":{"code":-32000,"message":"down"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(server.Reset());
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        Start(now - 10);
        Json::Value slow;
        // Much slower than the standing's answer, so that one arrives while the board is still
        // out.
        slow["delay_ms"] = 3000;
        ScriptNext("Leaderboard.getLeaderBoard", slow);
        Json::Value standing = zbrtest::ParseJsonText(c.standing);
        // The table cannot know the current time and holds 0 in this place; the real end is filled
        // in here. With an end in the past the standing would not be a fresh one.
        if (standing.isMember("lb_end_time")) standing["lb_end_time"] = Json::Int64(now + 3600);
        ScriptNext("Leaderboard.getUserLeaderBoard", standing);
        Boards()->ShowLeaderboard(false);
        Boards()->SetUserLeaderboard(200);
        ASSERT_TRUE(Boards()->IsWinPending());
        // Runs single frames until the win has been settled, which marks the standing's answer.
        // Deliver() would wait for the board too, and the moment between the two answers would be
        // missed.
        ASSERT_TRUE(zbrtest::WaitFor([] {
            Frame();
            return !Boards()->IsWinPending();
        }));
        ASSERT_TRUE(Boards()->IsBoardRequestInProgress()) << "the board's answer is still out";
        EXPECT_TRUE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kCustomLoader));
        EXPECT_FALSE(engine::Director::getInstance().getTouchDispatcher()->isDispatchEvents());
        // Now the board's own answer comes, and only this one puts the loader away.
        Deliver();
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kCustomLoader));
        EXPECT_TRUE(engine::Director::getInstance().getTouchDispatcher()->isDispatchEvents());
    }
}

TEST_F(KSLeaderboardManagerThreads, TheBoardsLoaderGoesWithItsAnswerWhenTheBoardWaitsBehindAnotherPopup) {
    // A popup that came while the loader was up (a sale, a bonus) holds the
    // queue: the board waits behind it, and the player must be able to close it.
    Start(now + 3600);
    const struct {
        const char* label;
        void (*ask)(KSLeaderboardManager* boards);
    } sequences[] = {
        {"a tap",
         [](KSLeaderboardManager* boards) {
             // Marks the opening as coming from the player's tap, the way the button does it.
             boards->setTriggeredWithClick(true);
             boards->ShowLeaderboard(false);
         }},
        {"a rank-up whose animation waits for the answer",
         [](KSLeaderboardManager* boards) {
             boards->ShowLeaderboard(true);
             boards->ShowLoaderWhenResponseInProgress();
         }},
    };
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(sequence.label);
        popups->ResetForTesting();
        Json::Value slow;
        slow["delay_ms"] = 300;
        ScriptNext("Leaderboard.getLeaderBoard", slow);
        sequence.ask(Boards());
        zobrin::KSGenericPopupConfiguration configuration;
        configuration.showCloseButton = true;
        configuration.widgetLayoutName = "SalePopup_layout_widget";
        // Added after the board was asked for and before its answer, so it stands first in the
        // queue and the board comes in behind it.
        popups->AddPopup(new zobrin::KSGenericPopup(&configuration), false);
        ASSERT_TRUE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kCustomLoader));
        Deliver();
        // Stops the test if the board is not in the queue, as the next check reads the second
        // entry.
        ASSERT_EQ(popups->GetPopupQueueSize(), 2);
        EXPECT_NE(dynamic_cast<kestova::LeaderboardScreen*>(popups->GetQueuedPopup(1)), nullptr)
            << "the board waits its turn";
        // The loader must go when the answer comes, not when the board is shown. The board is
        // shown only after the popup in front is closed, and that takes touches.
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kCustomLoader));
        EXPECT_TRUE(engine::Director::getInstance().getTouchDispatcher()->isDispatchEvents());
    }
}

TEST_F(KSLeaderboardManagerThreads, ARankUpsEndAfterAReloadDroppedItsBoardCallLeavesTouchesOn) {
    // The rank-up fetches the board silently as it starts; a reload drops that
    // call, and no answer will come to put away the loader its end waits with.
    Start(now + 3600);
    Json::Value slow;
    // Long enough for the reload to come while the fetch is still open.
    slow["delay_ms"] = 300;
    ScriptNext("Leaderboard.getLeaderBoard", slow);
    Boards()->ShowLeaderboard(true);
    hub->InitiateReLoading();
    Frame();
    Deliver();
    zobrin::KSPopupManager::GetInstance()->ResetForTesting();
    // The animation has ended and asks for the board. With the call dropped, a loader put up here
    // would have nothing to take it down, so neither the loader nor the block on touches may
    // remain.
    Boards()->ShowLoaderWhenResponseInProgress();
    Deliver();
    EXPECT_FALSE(Boards()->IsBoardRequestInProgress());
    EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kCustomLoader));
    EXPECT_TRUE(engine::Director::getInstance().getTouchDispatcher()->isDispatchEvents());
    // The next ask fetches the board again and shows it.
    Boards()->ShowLeaderboard(false);
    Deliver();
    EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kCustomLoader));
    // One request was dropped by the reload and one is made by this tap. More would mean that the
    // animation's end had fetched the board too; fewer, that the manager still took the dropped
    // call for open.
    EXPECT_EQ(Requests("Leaderboard.getLeaderBoard"), 2u);
    EXPECT_NE(
        dynamic_cast<kestova::LeaderboardScreen*>(zobrin::KSPopupManager::GetInstance()->GetQueuedPopup(0)),
        nullptr);
}

}  // namespace
