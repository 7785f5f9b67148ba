// The user-data manager's server clock: the time call, its recalls and their bound.
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRTimerPool.h"
#include "game/user/KSUserDataManager.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <ctime>
#include <vector>

namespace {

using kestova::KSUserDataManager;

time_t g_now = 1800000000;
time_t FakeNow() {
    return g_now;
}

class KSUserDataServerTimeThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        zobrin::ZBRClock::SetSource(&FakeNow);
    }
    void TearDown() override {
        GameConfigTest::TearDown();
        zobrin::ZBRClock::SetSource(nullptr);
    }
    // Lets the timers' clock run on and the main loop take what fired.
    void Advance(time_t seconds) {
        g_now += seconds;
        zobrin::ZBRTimer::UpdateTimer();
        Deliver();
    }
    void FailEveryTimeAsk() {
        Json::Value rule;
        rule["match"]["kvcall"] = "User.getServerTime";
        rule["action"]["rpc_error"]["code"] = -32000;
        rule["action"]["rpc_error"]["message"] = "down";
        rule["times"] = -1;
        ASSERT_TRUE(server.Script(rule));
    }
    size_t Asks() { return ParamsOf("User.getServerTime").size(); }
};

TEST_F(KSUserDataServerTimeThreads, RecallsWaitLongerEachTimeAndStopAtTheirBound) {
    FailEveryTimeAsk();
    Users()->GetServerTime();
    Deliver();
    // The ask and its first recall, at once.
    ASSERT_EQ(Asks(), 2u);
    EXPECT_EQ(Users()->getServerTimeRecallCount(), 1);

    std::vector<double> waits;
    double wait = KSUserDataManager::kFirstRecallDelaySeconds;
    for (int recall = 1; recall <= KSUserDataManager::kMaxServerTimeRecalls; ++recall) {
        const size_t before = Asks();
        Advance(static_cast<time_t>(wait) - 1);
        EXPECT_EQ(Asks(), before) << "recall " << recall << " came early";
        Advance(1);
        EXPECT_EQ(Asks(), before + 1) << "recall " << recall;
        waits.push_back(wait);
        wait = std::min(wait * 2, KSUserDataManager::kMaxRecallDelaySeconds);
    }
    // At the bound nothing more is asked, however long the game runs.
    const size_t atBound = Asks();
    Advance(3600);
    Advance(3600);
    EXPECT_EQ(Asks(), atBound);
    EXPECT_EQ(waits, (std::vector<double>{5, 10, 20, 40, 80, 160}));

    // The next foreground asks afresh, with recalls again.
    Users()->GetServerTime();
    Deliver();
    EXPECT_EQ(Asks(), atBound + 2);
    EXPECT_EQ(Users()->getServerTimeRecallCount(), 1);
}

TEST_F(KSUserDataServerTimeThreads, AnAcceptedRecallTakesTheTimeAndEndsTheRecalls) {
    Json::Value failOnce;
    failOnce["rpc_error"]["code"] = -32000;
    failOnce["rpc_error"]["message"] = "down";
    ScriptNext("User.getServerTime", failOnce);
    // A time close to the device clock: the analytics take it too.
    const int64_t serverTime = static_cast<int64_t>(g_now) - 500;
    Json::Value fraction;
    fraction["server_time"] = static_cast<double>(serverTime) + 0.75;
    ScriptNext("User.getServerTime", fraction);
    Users()->GetServerTime();
    Deliver();
    EXPECT_EQ(Asks(), 2u);
    EXPECT_EQ(Users()->getServerTimeRecallCount(), 0);
    const int64_t now = Users()->GetCurrentServerTime();
    EXPECT_GE(now, serverTime);
    EXPECT_LE(now, serverTime + 2);
    Advance(3600);
    EXPECT_EQ(Asks(), 2u);
}

TEST_F(KSUserDataServerTimeThreads, TheAskTakesTheServersSecondsAndMillisecondsFollow) {
    Json::Value action;
    action["server_time"] = 1600000000;
    ScriptNext("User.getServerTime", action);
    Users()->GetServerTime();
    Deliver();
    const int64_t seconds = Users()->GetCurrentServerTime();
    EXPECT_GE(seconds, 1600000000);
    EXPECT_LE(seconds, 1600000002);
    const int64_t milliseconds = Users()->GetCurrentServerTimeInMilliSeconds();
    EXPECT_GE(milliseconds, 1600000000000);
    EXPECT_LE(milliseconds, 1600000003000);
}

}  // namespace
