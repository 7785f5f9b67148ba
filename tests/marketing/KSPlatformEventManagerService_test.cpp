// The platform event manager against the local platform-event service: a
// fetch fills the events table, the dashboard status and the caps; bad and
// failing replies; the refetch limit; the in-flight mark; the token only in
// its header. Runs requests on worker threads (ThreadSanitizer in CI).
#include "marketing/KSPlatformEventManager.h"

#include "engine/LogCapture.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include <string>
#include <thread>
#include <vector>

namespace {

using kestova::KSPlatformEventManager;

class PlatformEventServiceThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        zbrtest::GameConfigTest::SetUp();
        events = KSPlatformEventManager::GetInstance();
        events->ResetForTesting();
        Manager()->setPlatformAPIToken("");
        Manager()->setPlatformAPIURL(server.BaseURL());
        zbrtest::ClearErrorReports();
    }
    void TearDown() override {
        // Every fetch cycle asks for the status once: no reply is left to land in the next test.
        WaitUntil([this] {
            return !events->IsFetchInFlight() &&
                   events->GetEventStatusReplyCount() >= events->GetEventFetchCount();
        });
        events->ResetForTesting();
        Manager()->setPlatformAPIURL("");
        Manager()->setPlatformAPIToken("");
        zbrtest::GameConfigTest::TearDown();
    }
    void WaitUntil(const std::function<bool()>& done) {
        ASSERT_TRUE(zbrtest::WaitFor([&] {
            Frame();
            return done();
        }));
    }
    // Buys a token, whose arrival starts the first fetch, and waits for both replies.
    void FetchWithToken() {
        Manager()->FetchKSPlatformAPITokenFromServer();
        WaitUntil([this] { return !Manager()->getPlatformAPIToken().empty(); });
        WaitForReplies();
    }
    void WaitForReplies() {
        // Every fetch asks for the status too; that request may reach the
        // server after the events' reply has been applied.
        WaitUntil([this] {
            const int answered = events->GetEventStatusReplyCount();
            return !events->IsFetchInFlight() && answered >= events->GetEventFetchCount() &&
                   RequestsTo("/getUserEventStatus").size() == static_cast<size_t>(answered);
        });
        Frame();
        Frame();
    }
    std::vector<Json::Value> RequestsTo(const std::string& path) {
        std::vector<Json::Value> found;
        for (const Json::Value& request : server.Requests())
            if (request["path"].asString() == path) found.push_back(request);
        return found;
    }
    std::vector<std::string> ReportTitles() {
        std::vector<std::string> titles;
        for (const auto& report : zbrtest::QueuedErrorReports()) titles.push_back(report.tag);
        return titles;
    }

    KSPlatformEventManager* events = nullptr;
    engine::hosttest::LogCapture log;
};

TEST_F(PlatformEventServiceThreads, AFetchFillsTheTableAndTheStatusAndNamesABadEntry) {
    ASSERT_TRUE(server.Script(R"([
        {"match": {"path": "/getAllUserEvents"}, "action": {"events": {
            "GameEnter": {"Bingo": [{"triggerEvent": "Bingo", "triggerAction": {"perform": "SALE", "action": "x"}}]},
            "PopupOpen": {"LOC": "not a list"}, "Ignored": 5}}},
        {"match": {"path": "/getUserEventStatus"}, "action": {"event_status": {
            "ClickToWatchAd": {"HourlyBonus": true}, "rewardedVideoCap": 3, "rewardedVideoCapSurvey": 2}}}])"));
    FetchWithToken();
    ASSERT_NE(events->GetEvents()->objectForKey("GameEnter_Bingo"), nullptr);
    EXPECT_EQ(events->GetEvents()->count(), 1u);
    EXPECT_TRUE(events->GetEventStatus("ClickToWatchAd", "HourlyBonus"));
    EXPECT_EQ(events->GetRewardedVideoCap(), 3);
    EXPECT_EQ(events->GetSurveyMaxLimit(), 2);
    const std::vector<std::string> titles = ReportTitles();
    ASSERT_EQ(titles, std::vector<std::string>{"KSPlatformEventManager:NullDictReceived"});
    EXPECT_NE(zbrtest::QueuedErrorReports()[0].message.find("Event : PopupOpen"), std::string::npos);

    // Both requests carry the player and the bearer token in their header only.
    const std::string token = Manager()->getPlatformAPIToken();
    for (const char* path : {"/getAllUserEvents", "/getUserEventStatus"}) {
        std::vector<Json::Value> requests = RequestsTo(path);
        ASSERT_EQ(requests.size(), 1u) << path;
        EXPECT_EQ(requests[0]["headers"]["Authorization"].asString(), "Bearer " + token) << path;
        EXPECT_EQ(zbrtest::ParseJsonText(requests[0]["body"].asString())["user_id"].asString(),
                  Users()->GetUserIdWithPrefix())
            << path;
    }
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_F(PlatformEventServiceThreads, AReplyThatIsNoObjectKeepsTheTable) {
    ASSERT_TRUE(server.Script(R"({"match": {"path": "/getAllUserEvents"}, "action": {"events": {
        "PopupClose": {"Settings": [{"triggerEvent": "Settings"}]}}}, "times": 1})"));
    FetchWithToken();
    ASSERT_NE(events->GetEvents()->objectForKey("PopupClose_Settings"), nullptr);
    for (const char* body : {"[1, 2]", "plain text"}) {
        zbrtest::ClearErrorReports();
        ASSERT_TRUE(
            server.Script(std::string(R"({"match": {"path": "/getAllUserEvents"}, "action": {"body": )") +
                          Json::valueToQuotedString(body) + R"(}, "times": 1})"));
        events->FetchEventsFromServer();
        WaitForReplies();
        EXPECT_NE(events->GetEvents()->objectForKey("PopupClose_Settings"), nullptr) << body;
        EXPECT_EQ(ReportTitles(), std::vector<std::string>{"KSPlatformEventManager:DataCorrupted"}) << body;
    }
}

TEST_F(PlatformEventServiceThreads, MomentsAskAgainTwiceThenOneReportAndSilence) {
    ASSERT_TRUE(server.Script(R"({"match": {"path": "/getAllUserEvents"}, "action": {"drop": true}})"));
    FetchWithToken();
    EXPECT_EQ(RequestsTo("/getAllUserEvents").size(), 1u);
    for (int moment = 0; moment < 5; ++moment) {
        EXPECT_FALSE(events->TriggerEvent("PopupClose", "Settings", false, false));
        WaitUntil([this] { return !events->IsFetchInFlight(); });
    }
    EXPECT_EQ(RequestsTo("/getAllUserEvents").size(), 3u);
    EXPECT_EQ(ReportTitles(), std::vector<std::string>{"KSPlatformEventManager"});
    // A new fetch cycle starts counting again; the report went out once.
    events->FetchEventsFromServer();
    WaitForReplies();
    EXPECT_EQ(RequestsTo("/getAllUserEvents").size(), 4u);
}

TEST_F(PlatformEventServiceThreads, ASecondFetchWhileOneIsInFlightSendsOnlyTheStatus) {
    FetchWithToken();
    const size_t eventsBefore = RequestsTo("/getAllUserEvents").size();
    const size_t statusBefore = RequestsTo("/getUserEventStatus").size();
    events->FetchEventsFromServer();
    EXPECT_TRUE(events->IsFetchInFlight());
    events->FetchEventsFromServer();
    WaitForReplies();
    EXPECT_EQ(RequestsTo("/getAllUserEvents").size(), eventsBefore + 1);
    EXPECT_EQ(RequestsTo("/getUserEventStatus").size(), statusBefore + 2);
}

TEST_F(PlatformEventServiceThreads, AFetchWhoseAnswerAReloadDroppedDoesNotHoldTheNext) {
    FetchWithToken();
    const size_t before = RequestsTo("/getAllUserEvents").size();
    ASSERT_TRUE(server.Script(R"([{"match": {"path": "/getAllUserEvents"}, "action": {"delay_ms": 300}}])"));
    events->FetchEventsFromServer();
    WaitUntil([this] { return events->GetEventStatusReplyCount() >= events->GetEventFetchCount(); });
    ASSERT_TRUE(events->IsFetchInFlight());
    // The events' answer reaches the main loop's queue, and the reload drops it.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
    events->ResumeAfterReload();
    events->FetchEventsFromServer();
    WaitForReplies();
    EXPECT_EQ(RequestsTo("/getAllUserEvents").size(), before + 2);
}

// A fetch still on its way at a reload answers after the reload's own fetch:
// its older list is let pass.
TEST_F(PlatformEventServiceThreads, AnAnswerAskedForBeforeAReloadDoesNotReplaceTheReloadsList) {
    FetchWithToken();
    const size_t before = RequestsTo("/getAllUserEvents").size();
    ASSERT_TRUE(server.Script(R"([
        {"match": {"path": "/getAllUserEvents"}, "action": {"delay_ms": 1500, "events": {
            "PopupClose": {"Old": [{"triggerEvent": "Old"}]}}}},
        {"match": {"path": "/getAllUserEvents"}, "action": {"events": {
            "PopupClose": {"New": [{"triggerEvent": "New"}]}}}}])"));
    events->FetchEventsFromServer();
    WaitUntil([&] {
        return RequestsTo("/getAllUserEvents").size() == before + 1 &&
               events->GetEventStatusReplyCount() >= events->GetEventFetchCount();
    });
    // The reload: the queue dropped, and its own fetch sent.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
    events->ResumeAfterReload();
    log.clear();
    events->FetchEventsFromServer();
    // Both events answers and the reload's status answer have been handed over.
    WaitUntil([this] {
        const std::vector<std::string> lines = log.lines();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                   return line.find("[KSRESTClient] result") != std::string::npos;
               }) >= 3;
    });
    Frame();
    Frame();
    EXPECT_NE(events->GetEvents()->objectForKey("PopupClose_New"), nullptr);
    EXPECT_EQ(events->GetEvents()->objectForKey("PopupClose_Old"), nullptr);
    EXPECT_EQ(RequestsTo("/getAllUserEvents").size(), before + 2);
}

TEST_F(PlatformEventServiceThreads, WithoutATokenOnlyTheStatusIsAskedAndATokenIsBought) {
    events->FetchEventsFromServer();
    WaitUntil([this] { return !Manager()->getPlatformAPIToken().empty(); });
    WaitForReplies();
    // The token's arrival ran the cycle again, now with the events.
    EXPECT_EQ(RequestsTo("/token").size(), 1u);
    EXPECT_EQ(RequestsTo("/getAllUserEvents").size(), 1u);
    EXPECT_EQ(RequestsTo("/getUserEventStatus").size(), 2u);
    // The two status requests travel on their own threads: either may arrive first.
    std::vector<std::string> headers;
    for (const Json::Value& request : RequestsTo("/getUserEventStatus"))
        headers.push_back(request["headers"]["Authorization"].asString());
    EXPECT_EQ(std::count(headers.begin(), headers.end(), "Bearer "), 1) << "the first one had no token yet";
}

TEST_F(PlatformEventServiceThreads, FetchesAndMomentsInterleaveOnTheMainLoop) {
    ASSERT_TRUE(server.Script(R"({"match": {"path": "/getAllUserEvents"}, "action": {"events": {
        "PopupClose": {"Settings": [{"triggerEvent": "Settings", "triggerAction": {"perform": "SALE", "action": "x"}}]}}}})"));
    FetchWithToken();
    for (int round = 0; round < 5; ++round) {
        events->FetchEventsFromServer();
        for (int moment = 0; moment < 3; ++moment) {
            events->TriggerEvent("PopupClose", "Settings", false, false);
            Frame();
        }
        WaitForReplies();
    }
    EXPECT_NE(events->GetEvents()->objectForKey("PopupClose_Settings"), nullptr);
    EXPECT_FALSE(events->IsFetchInFlight());
}

}  // namespace
