// KSHTTPClient against the local server: the posted request, success and failure names, the answer's size
// limit, header lines and what is logged.
#include "net/http/KSHTTPClient.h"

#include "engine/LogCapture.h"
#include "net/CurlSupport.h"
#include "net/http/KSHTTPResponse.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"
#include "support/NotificationCatcher.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using zbrtest::LocalGameServer;
using zbrtest::NotificationCatcher;
using zobrin::KSHTTPClient;
using zobrin::KSHTTPResponse;

// Names of the test's own, so that Exchange counts no notices meant for other listeners.
const char kSuccess[] = "KSHTTPClientTest::Success";
const char kFailure[] = "KSHTTPClientTest::Failure";

class KSHTTPClientThreads : public ::testing::Test {
protected:
    void SetUp() override {
        folders.Reset();
        ASSERT_TRUE(server.IsRunning());
        zbrtest::InstallCertificateBundle(folders);
    }
    // Puts a second back to 1000 ms here and not at the end of the test that shortens it, so it
    // also happens when an assertion leaves that test early.
    void TearDown() override { zobrin::CurlSupport::SetSecondLengthForTesting(1000); }

    // Sends with a reference of the test's own; true when it succeeded.
    // The response's text goes to `text`.
    bool Exchange(const std::string& url, const std::string& body, std::string* text) {
        // Both catchers stand before Start, since the worker may post its outcome at any time
        // after that.
        NotificationCatcher successes(kSuccess);
        NotificationCatcher failures(kFailure);
        // Retained at once: the worker drops the creator's reference when it ends.
        KSHTTPClient* client = new KSHTTPClient(url, "", body, kSuccess, kFailure);
        client->retain();
        client->Start();
        // Up to 15000 rounds of 2 ms, at least 30 seconds, ending at the first outcome of either
        // kind.
        for (int i = 0; i < 15000 && successes.Count() + failures.Count() == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            NotificationCatcher::DeliverQueued();
        }
        EXPECT_EQ(successes.Count() + failures.Count(), 1u);
        // The outcome can arrive before the worker has let go of its reference, so the count is
        // given time to fall to 1. The release below then drops the last one.
        for (int i = 0; i < 15000 && client->retainCount() > 1; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(client->retainCount(), 1u) << "the worker dropped the creator's reference";
        client->release();
        NotificationCatcher& arrived = successes.Count() ? successes : failures;
        auto* response = dynamic_cast<KSHTTPResponse*>(arrived.ObjectAt(0));
        EXPECT_NE(response, nullptr);
        if (response) *text = response->getResponseText();
        return successes.Count() == 1;
    }

    zbrtest::TempAppFolders folders;
    LocalGameServer server;
};

TEST_F(KSHTTPClientThreads, SuccessCarriesTheBodyAndLogsOnlyItsSize) {
    engine::hosttest::LogCapture log;
    std::string text;
    EXPECT_TRUE(Exchange(server.BaseURL() + "/echo", "token=secret-value", &text));
    EXPECT_EQ(text, "token=secret-value");
    // "token=secret-value" has 18 characters, and the echo sends them back unchanged. The size may
    // be logged, the text may not.
    EXPECT_TRUE(log.contains("[KSHTTPClient] Response : 18 bytes"));
    EXPECT_FALSE(log.contains("secret-value"));
}

// Success means that an answer arrived in full, whatever its status. A listener that cares about a
// 404 cannot tell it from the notice's name.
TEST_F(KSHTTPClientThreads, ErrorStatusIsASuccess) {
    ASSERT_TRUE(
        server.Script(R"({"match": {"path": "/echo"}, "action": {"status": 404, "body": "missing"}})"));
    std::string text;
    EXPECT_TRUE(Exchange(server.BaseURL() + "/echo", "a", &text));
    EXPECT_EQ(text, "missing");
}

TEST_F(KSHTTPClientThreads, FailuresGoToTheFailureName) {
    std::string text = "unset";
    // Nothing is expected to listen on port 1, so the connection fails. A response object still
    // arrives, with an empty text that replaces "unset".
    EXPECT_FALSE(Exchange("https://127.0.0.1:1/echo", "a", &text));
    EXPECT_EQ(text, "");

    std::string plain = server.BaseURL() + "/echo";
    // Swaps the five characters "https" for "http" and keeps host and port, so the scheme is all
    // that differs from a working address.
    plain.replace(0, 5, "http");
    EXPECT_FALSE(Exchange(plain, "a", &text)) << "TLS is required";

    // The body is cut after 3 of its 12 characters. That is a failure, yet the response carries
    // the "par" that came.
    ASSERT_TRUE(
        server.Script(R"({"match": {"path": "/echo"}, "action": {"cut_after": 3, "body": "partial body"}})"));
    EXPECT_FALSE(Exchange(server.BaseURL() + "/echo", "a", &text));
    EXPECT_EQ(text, "par") << "whatever arrived";

    // With a second of 10 ms, a limit of 30 seconds, say, would end after 0.3. The answer's delay
    // of 10000 ms is real time and far longer.
    zobrin::CurlSupport::SetSecondLengthForTesting(10);
    ASSERT_TRUE(server.Script(R"({"match": {"path": "/echo"}, "action": {"delay_ms": 10000}})"));
    EXPECT_FALSE(Exchange(server.BaseURL() + "/echo", "a", &text)) << "overall time-out";
}

TEST_F(KSHTTPClientThreads, AnAnswerBeyondTheSizeLimitIsAFailureWithNothingOfIt) {
    Json::Value extra;
    extra["replySizeLimit"] = "100000";
    zbrtest::UseDeploymentSettings(extra);
    // 100000 bytes are still allowed, 100001 are too many. Without a declared length the excess
    // shows only while the bytes are counted, so that case tests a different way of stopping.
    const struct {
        const char* name;
        const char* action;
        bool stopped;
    } cases[] = {
        {"exactly the limit", R"({"body_bytes":100000})", false},
        {"declared beyond it", R"({"body_bytes":100001})", true},
        {"of unknown length", R"({"body_bytes":100001,"no_length":true,"chunk_size":4096})", true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(
            server.Script(std::string(R"({"match": {"path": "/echo"}, "action": )") + c.action + "}"));
        engine::hosttest::LogCapture log;
        std::string text = "unset";
        EXPECT_EQ(Exchange(server.BaseURL() + "/echo", "a", &text), !c.stopped) << c.name;
        // A stopped answer leaves an empty text, unlike a cut connection, which keeps the part
        // that came.
        EXPECT_EQ(text.size(), c.stopped ? 0u : 100000u) << c.name;
        EXPECT_EQ(log.contains("[KSHTTPClient] an answer beyond 100000 bytes was stopped"), c.stopped)
            << c.name;
    }
}

TEST_F(KSHTTPClientThreads, StaticFormSendsHeaderLines) {
    NotificationCatcher successes(kSuccess);
    // The header lines end at the first empty one: Content-Type is sent, and "X-Never" after the
    // empty line is not. No client is handed back, so the caller has nothing to release.
    KSHTTPClient::SendDataToServer(server.BaseURL() + "/echo", "Agent/2", "{}", kSuccess, kFailure,
                                   "Content-Type: application/json", "", "X-Never: sent");
    ASSERT_TRUE(successes.WaitFor(1));
    Json::Value request = server.Requests()[0];
    EXPECT_EQ(request["headers"]["Content-Type"].asString(), "application/json");
    EXPECT_EQ(request["headers"]["User-Agent"].asString(), "Agent/2");
    EXPECT_FALSE(request["headers"].isMember("X-Never"));
}

}  // namespace
