// The platform-event token (credential from the deployment settings, https
// only, nothing secret in the log) and the CCPA opt-out with its named
// callbacks, against the local server.
#include "game/data/KSGameDataManager.h"

#include "engine/LogCapture.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "game/data/KSDelegateManager.h"
#include "game/hub/KSGameLoader.h"
#include "marketing/KSPlatformEventManager.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::KSGameDataManager;
using kestova::KSGameLoader;

// Token and CCPA tests on the base class's local server. The platform address and token live in
// the manager, so set-up and tear-down both reset them; otherwise one test's token could satisfy
// the next one's check.
class PlatformServicesThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        zbrtest::GameConfigTest::SetUp();
        Manager()->setPlatformAPIToken("");
    }
    void TearDown() override {
        // Done before the base class tears down, so neither this server's address nor its token
        // carries over.
        Manager()->setPlatformAPIURL("");
        Manager()->setPlatformAPIToken("");
        zbrtest::GameConfigTest::TearDown();
    }
    // Collects by exact path, in arrival order, so a test can check both how many token requests
    // were sent and what each one carried.
    std::vector<Json::Value> TokenRequests() {
        std::vector<Json::Value> found;
        for (const Json::Value& request : server.Requests())
            if (request["path"].asString() == "/token") found.push_back(request);
        return found;
    }
    // Frames until the REST answer has come back (or a long wait has passed).
    void WaitForTokenAnswer(size_t logLines, engine::hosttest::LogCapture& log) {
        // Counts every matching line since the capture began, not since the last call. A second
        // request in the same test therefore waits for 2. The two spaces before "Response:" are
        // part of the text matched.
        auto answered = [&] {
            size_t seen = 0;
            for (const std::string& line : log.lines())
                seen += line.find("[KSPlatformEventManager]  Response: ") != std::string::npos;
            return seen >= logLines;
        };
        // Each poll runs one frame first, because the answer is handled on a frame. A timeout
        // returns from this helper alone; the calling test carries on with its next line.
        ASSERT_TRUE(zbrtest::WaitFor([&] {
            Frame();
            return answered();
        }));
    }
};

TEST_F(PlatformServicesThreads, TheTokenIsBoughtWithTheDeploymentCredentialAndNeverLogged) {
    const std::string credential =
        zobrin::ZBRDeploymentSettings::GetString(KSGameDataManager::kSettingPlatformServiceCredential);
    // Guards the checks below: an empty credential would be found at position 0 of every log line,
    // and the header comparison would prove nothing.
    ASSERT_EQ(credential.size(), 20u);
    kestova::KSPlatformEventManager* events = kestova::KSPlatformEventManager::GetInstance();
    // The event manager outlives a test, so the count is compared with its value here and not with
    // zero.
    const int fetchesBefore = events->GetEventFetchCount();
    // Started before the first request, so the answers counted by the waits and the lines searched
    // at the end are all captured.
    engine::hosttest::LogCapture log;

    Manager()->setPlatformAPIURL(server.BaseURL());
    Manager()->FetchKSPlatformAPITokenFromServer();
    WaitForTokenAnswer(1, log);

    std::vector<Json::Value> requests = TokenRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["headers"]["Authorization"].asString(), "Basic " + credential);
    EXPECT_EQ(Manager()->getPlatformAPIToken(), "local-token-1");
    // Storing a new token also starts one fetch of the platform events.
    EXPECT_EQ(events->GetEventFetchCount(), fetchesBefore + 1);

    // A second request replaces the registration and the token.
    Manager()->FetchKSPlatformAPITokenFromServer();
    // The first answer's line is still in the capture, hence 2.
    WaitForTokenAnswer(2, log);
    EXPECT_EQ(Manager()->getPlatformAPIToken(), "local-token-2");
    // The prefix "local-token-" covers both tokens handed out above, so each line is searched for
    // either of them and for the credential.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("local-token-"), std::string::npos) << line;
        EXPECT_EQ(line.find(credential), std::string::npos) << line;
    }
}

TEST_F(PlatformServicesThreads, TheCredentialGoesNowhereButAnHttpsAddress) {
    engine::hosttest::LogCapture log;
    Manager()->setPlatformAPIToken("kept");
    // Plain http to the running server's own port; the loop then tries an empty address as well.
    const std::string plain = "http://127.0.0.1:" + std::to_string(server.Port());
    for (const std::string& address : {plain, std::string()}) {
        SCOPED_TRACE(address);
        Manager()->setPlatformAPIURL(address);
        Manager()->FetchKSPlatformAPITokenFromServer();
        Frame();
    }
    EXPECT_TRUE(TokenRequests().empty());
    // Wider than the check above: no request on any path may have arrived.
    EXPECT_TRUE(server.Requests().empty());
    // The refusal comes before the stored token is touched, and the log says that nothing was
    // sent.
    EXPECT_EQ(Manager()->getPlatformAPIToken(), "kept");
    EXPECT_TRUE(log.contains("token request not sent"));
}

TEST_F(PlatformServicesThreads, AnAnswerWithoutATokenChangesNothing) {
    // A well-formed answer whose JSON object has no token in it. The rule applies once, so the
    // next request needs its own.
    ASSERT_TRUE(server.Script(R"({"match": {"path": "/token"}, "action": {"body": "{}"}, "times": 1})"));
    kestova::KSPlatformEventManager* events = kestova::KSPlatformEventManager::GetInstance();
    const int fetchesBefore = events->GetEventFetchCount();
    Manager()->setPlatformAPIToken("old");
    engine::hosttest::LogCapture log;
    Manager()->setPlatformAPIURL(server.BaseURL());
    Manager()->FetchKSPlatformAPITokenFromServer();
    WaitForTokenAnswer(1, log);
    EXPECT_EQ(Manager()->getPlatformAPIToken(), "old");
    // No event fetch either, since that follows a new token.
    EXPECT_EQ(events->GetEventFetchCount(), fetchesBefore);

    // A refused request keeps the old token too.
    ASSERT_TRUE(server.Script(R"({"match": {"path": "/token"}, "action": {"drop": true}, "times": 1})"));
    Manager()->FetchKSPlatformAPITokenFromServer();
    // The dropped connection is logged as a response too, so the same wait works for a failed
    // request.
    WaitForTokenAnswer(2, log);
    EXPECT_EQ(Manager()->getPlatformAPIToken(), "old");
}

// ---- CCPA ----------------------------------------------------------------------------------

class CCPARecorder : public kestova::KSCustomDelegate {
public:
    // A null answer is recorded under its own name, so a plain "success" in the tests also proves
    // that a dictionary was passed.
    void Success(engine::Dictionary* answer) { calls.push_back(answer ? "success" : "success:null"); }
    void Failure(engine::Dictionary*) { calls.push_back("failure"); }
    std::vector<std::string> calls;
};

TEST_F(PlatformServicesThreads, TheOptOutAnswersTheRegisteredWidgetAndSettlesTheConsentStep) {
    Users()->SetBlobID("Lorvane_42");
    CCPARecorder widget;
    kestova::KSDelegateManager* delegates = kestova::KSGame::GetDelegateManager();
    // The answer finds its receiver by this name, with one callback for success and one for
    // failure.
    delegates->AddDelegate("CCPAStatus", &widget, kestova::delegate_selector(&CCPARecorder::Success),
                           kestova::delegate_selector(&CCPARecorder::Failure));
    Manager()->UpdateCCPAStatus();
    // The spinner is up as soon as the call is made, before any answer is delivered.
    EXPECT_EQ(JavaCalls("ShowLoader").size(), 1u);
    Deliver();

    std::vector<Json::Value> sent = ParamsOf("Privacy.setCCPA");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].asString(), "Lorvane_42");
    EXPECT_EQ(sent[0][1].asString(), kPlatform);
    EXPECT_EQ(sent[0][2].asString(), kGameVersion);
    EXPECT_EQ(widget.calls, std::vector<std::string>{"success"});
    EXPECT_EQ(JavaCalls("HideLoader").size(), 1u);
    // The loading step is reported as completed in addition to the widget's callback.
    EXPECT_EQ(Completed(), std::vector<std::string>{KSGameLoader::LoadingCCPA});

    // Failure reaches the widget and fails the step.
    Json::Value failure;
    failure["rpc_error"]["code"] = -32000;
    failure["rpc_error"]["message"] = "down";
    ScriptNext("Privacy.setCCPA", failure);
    Manager()->UpdateCCPAStatus();
    Deliver();
    // The recorder and the Java call list both keep growing, so this round is checked against
    // totals: two widget calls here and two HideLoader calls below.
    EXPECT_EQ(widget.calls, (std::vector<std::string>{"success", "failure"}));
    EXPECT_EQ(Failed(), std::vector<std::string>{KSGameLoader::LoadingCCPA});
    EXPECT_EQ(JavaCalls("HideLoader").size(), 2u);
    // The widget is a local of this test, so its registration has to go before it does.
    delegates->RemoveDelegate("CCPAStatus");
}

TEST_F(PlatformServicesThreads, AnAnswerAfterTheWidgetLeftStillHidesTheSpinnerAndReports) {
    Users()->SetBlobID("Lorvane_42");
    CCPARecorder widget;
    kestova::KSDelegateManager* delegates = kestova::KSGame::GetDelegateManager();
    delegates->AddDelegate("CCPAStatus", &widget, kestova::delegate_selector(&CCPARecorder::Success),
                           kestova::delegate_selector(&CCPARecorder::Failure));
    Manager()->UpdateCCPAStatus();
    // Removed while the request is still unanswered. The receiver is looked up when the answer
    // arrives, so the widget is not called, yet the spinner and the loading step are still
    // settled.
    delegates->RemoveDelegate("CCPAStatus");
    Deliver();
    EXPECT_TRUE(widget.calls.empty());
    EXPECT_EQ(JavaCalls("HideLoader").size(), 1u);
    EXPECT_EQ(Completed(), std::vector<std::string>{KSGameLoader::LoadingCCPA});
}

}  // namespace
