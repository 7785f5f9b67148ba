// ZBRHTTPClient against the local server: the posted request and answer, header lines, the status of an
// exchange, cut answers, failures as "ERROR", https only and the time limit.
#include "net/http/ZBRHTTPClient.h"

#include "engine/LogCapture.h"
#include "net/CurlSupport.h"
#include "support/LocalGameServer.h"
#include "support/NotificationCatcher.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using zbrtest::LocalGameServer;
using zbrtest::NotificationCatcher;
using zobrin::ZBRHTTPClient;

// The notification name under which the answers are posted. All requests here share it, so a
// catcher counts the answers of every client started while it listens.
const char kName[] = "ZBRHTTPClientTest::Answer";

// Waits until only the caller's reference is left (the worker has ended).
bool WaitForWorkerToLetGo(engine::Object* client) {
    // At most 15000 rounds of 2 ms, about 30 seconds. The answer is posted while the worker may
    // still hold its reference, so having the answer does not mean that the worker is done.
    for (int i = 0; i < 15000 && client->retainCount() > 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return client->retainCount() == 1;
}

class ZBRHTTPClientThreads : public ::testing::Test {
protected:
    void SetUp() override {
        folders.Reset();
        ASSERT_TRUE(server.IsRunning());
        // Goes into the folders that were just reset, so it has to follow the reset.
        zbrtest::InstallCertificateBundle(folders);
    }
    // The shortened second would otherwise stay in force for every later test in the process.
    void TearDown() override { zobrin::CurlSupport::SetSecondLengthForTesting(1000); }

    // Sends through the four-argument form and waits for the one answer; the
    // status the client read when it was posted goes to `status`. The client
    // keeps the answer it posted.
    std::string Exchange(const std::string& url, const std::string& body, const std::string& userAgent = "",
                         long* status = nullptr) {
        // Created before the request so that even an immediate failure is caught.
        NotificationCatcher answers(kName);
        ZBRHTTPClient* client = ZBRHTTPClient::SendDataToServer(url, userAgent, body, kName);
        EXPECT_TRUE(answers.WaitFor(1));
        // Read before waiting for the worker to let go, because the status has to be valid as soon
        // as the answer is delivered. A null `status` skips it.
        if (status) *status = client->GetResponseStatus();
        EXPECT_TRUE(client->HasFinished());
        EXPECT_EQ(client->GetOutcome(), answers.TextAt(0));
        // With the worker gone, the release below gives up the last reference. Checks in this
        // helper are EXPECTs, since ASSERT works only in functions that return void.
        EXPECT_TRUE(WaitForWorkerToLetGo(client));
        client->release();
        return answers.TextAt(0);
    }

    Json::Value OnlyRequest() {
        Json::Value requests = server.Requests();
        // Guards the index: a request sent twice would otherwise go unnoticed.
        EXPECT_EQ(requests.size(), 1u);
        return requests[0];
    }

    zbrtest::TempAppFolders folders;
    LocalGameServer server;
};

TEST_F(ZBRHTTPClientThreads, PostsTheBodyAndPostsTheAnswer) {
    EXPECT_EQ(Exchange(server.BaseURL() + "/echo", "event=launch&user=12"), "event=launch&user=12");
    Json::Value request = OnlyRequest();
    EXPECT_EQ(request["verb"].asString(), "POST");
    EXPECT_EQ(request["body"].asString(), "event=launch&user=12");
    EXPECT_EQ(request["headers"]["Content-Type"].asString(), "application/x-www-form-urlencoded");
    EXPECT_FALSE(request["headers"].isMember("User-Agent")) << "an empty user agent sends none";
}

TEST_F(ZBRHTTPClientThreads, SendsTheUserAgentWhenGiven) {
    // "OK" is what the local server answers on /track when nothing is scripted.
    EXPECT_EQ(Exchange(server.BaseURL() + "/track", "a=1", "TestAgent/1.0"), "OK");
    EXPECT_EQ(OnlyRequest()["headers"]["User-Agent"].asString(), "TestAgent/1.0");
}

TEST_F(ZBRHTTPClientThreads, HeaderLinesEndAtTheFirstEmptyOne) {
    NotificationCatcher answers(kName);
    // The third line is empty, so the fourth is not sent although it holds text. The Content-Type
    // given here takes the place of the form type that is sent by default.
    ZBRHTTPClient* first = ZBRHTTPClient::SendDataToServer(server.BaseURL() + "/one", "", "{}", kName,
                                                           "Content-Type: application/json", "X-Game: bingo",
                                                           "", "X-Never: sent");
    // Waiting before the second request fixes the order in the server's list, which the indexes
    // below rely on.
    ASSERT_TRUE(answers.WaitFor(1));
    ZBRHTTPClient* second =
        ZBRHTTPClient::SendDataToServer(server.BaseURL() + "/two", "", "{}", kName, "", "X-Never: sent");
    // The catcher goes on counting, so 2 means the first answer and this one.
    ASSERT_TRUE(answers.WaitFor(2));
    Json::Value requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["headers"]["Content-Type"].asString(), "application/json");
    EXPECT_EQ(requests[0]["headers"]["X-Game"].asString(), "bingo");
    EXPECT_FALSE(requests[0]["headers"].isMember("X-Never"));
    EXPECT_FALSE(requests[1]["headers"].isMember("X-Never"));
    EXPECT_EQ(requests[1]["headers"]["Content-Type"].asString(), "application/x-www-form-urlencoded");
    for (ZBRHTTPClient* client : {first, second}) {
        EXPECT_TRUE(WaitForWorkerToLetGo(client));
        client->release();
    }
}

TEST_F(ZBRHTTPClientThreads, ErrorStatusStillDeliversItsBody) {
    ASSERT_TRUE(server.Script(R"({"match": {"path": "/track"}, "action": {"status": 500,
                                  "body": "<html>Internal Server Error</html>"}})"));
    // The page arrives as the server sent it; "ERROR" is kept for exchanges without a usable
    // answer.
    EXPECT_EQ(Exchange(server.BaseURL() + "/track", "a=1"), "<html>Internal Server Error</html>");
}

TEST_F(ZBRHTTPClientThreads, TheStatusOfTheExchangeIsReadableOnceItsAnswerArrives) {
    struct Case {
        const char* action;  // scripted for "/track"
        long status;
    };
    // The last case gets no answer at all, and its status is 0, a value no HTTP response carries.
    const Case cases[] = {
        {R"({})", 200},
        {R"({"status": 204, "body": ""})", 204},
        {R"({"status": 404, "body": "missing"})", 404},
        {R"({"status": 503, "body": "<html>busy</html>"})", 503},
        {R"({"drop": true})", 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(
            server.Script(std::string(R"({"match": {"path": "/track"}, "action": )") + c.action + "}"));
        // Starts at -1, so the 0 of the dropped exchange has to come from the client.
        long status = -1;
        Exchange(server.BaseURL() + "/track", "a=1", "", &status);
        EXPECT_EQ(status, c.status) << c.action;
    }
}

TEST_F(ZBRHTTPClientThreads, AnswerIsCutAtAZeroByteAndAtTheEngineLimit) {
    // Longer than the limit, so the posted text must be exactly its first kMaximumPostedLength
    // characters. The request body itself is not cut, only the answer.
    std::string longBody(150000, 'b');
    EXPECT_EQ(Exchange(server.BaseURL() + "/echo", longBody),
              std::string(ZBRHTTPClient::kMaximumPostedLength, 'b'));
    std::string withZero("before");
    // Added on its own because a string literal would end at the zero. The echo holds 6 + 1 + 5 =
    // 12 bytes, of which the 6 before the zero are delivered.
    withZero.push_back('\0');
    withZero += "after";
    EXPECT_EQ(Exchange(server.BaseURL() + "/echo", withZero), "before");
}

TEST_F(ZBRHTTPClientThreads, FailuresArriveAsERROR) {
    // A local port on which no server is expected, so the connection is refused.
    EXPECT_EQ(Exchange("https://127.0.0.1:1/track", "a=1"), "ERROR") << "refused connection";

    ASSERT_TRUE(server.Script(R"({"match": {"path": "/track"}, "action": {"drop": true}})"));
    EXPECT_EQ(Exchange(server.BaseURL() + "/track", "a=1"), "ERROR") << "closed without an answer";

    // Comes last: with this bundle every request to the server fails, which would hide the reasons
    // the earlier checks are about.
    zbrtest::InstallCertificateBundle(folders, LocalGameServer::StrangerCABundlePath());
    EXPECT_EQ(Exchange(server.BaseURL() + "/track", "a=1"), "ERROR") << "certificate that does not verify";
}

TEST_F(ZBRHTTPClientThreads, AnAddressThatIsNotHttpsIsRefusedUnsent) {
    std::string plain = server.BaseURL() + "/track";
    // Replaces the five characters "https" with "http" and keeps host, port and path, so only the
    // scheme can be the reason for the refusal.
    plain.replace(0, 5, "http");
    std::string upper = server.BaseURL() + "/track";
    upper.replace(0, 5, "HTTPS");
    engine::hosttest::LogCapture log;
    EXPECT_EQ(Exchange(plain, "a=1"), "ERROR");
    EXPECT_EQ(Exchange("ftp://127.0.0.1/track", "a=1"), "ERROR");
    // A refused request still delivers "ERROR" like other failures, but the server must not have
    // seen it.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(log.contains("[ZBRHTTPClient] a request to an address that is not https was refused"));
    EXPECT_FALSE(log.contains("/track")) << "the address may carry tokens";
    // The scheme's case does not matter.
    EXPECT_EQ(Exchange(upper, "a=1"), "OK");
}

TEST_F(ZBRHTTPClientThreads, SlowServerEndsInTheOverallTimeOut) {
    // 45 "seconds" of 10 ms.
    zobrin::CurlSupport::SetSecondLengthForTesting(10);
    ASSERT_TRUE(server.Script(R"({"match": {"path": "/slow"}, "action": {"delay_ms": 10000}})"));
    EXPECT_EQ(Exchange(server.BaseURL() + "/slow", "a=1"), "ERROR");
}

TEST_F(ZBRHTTPClientThreads, EveryRequestDeliversItsOwnNotification) {
    NotificationCatcher answers(kName);
    ZBRHTTPClient* clients[3];
    // The loop variable is a reference to the pointer, so the assignment fills the array. This
    // form of the call takes no user agent.
    for (ZBRHTTPClient*& client : clients)
        client = ZBRHTTPClient::SendDataToServer(server.BaseURL() + "/echo", "same", kName);
    ASSERT_TRUE(answers.WaitFor(3));
    // The bodies are equal because the answers may arrive in any order. What counts is that three
    // requests under one name give three notifications and are not merged.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(answers.TextAt(i), "same");
    for (ZBRHTTPClient* client : clients) {
        EXPECT_TRUE(WaitForWorkerToLetGo(client));
        client->release();
    }
}

}  // namespace
