// KSRESTClient against the local server: header lines, the main-loop report to the delegate, error statuses,
// transport failures and overlapping requests.
#include "net/http/KSRESTClient.h"

#include "support/LocalGameServer.h"
#include "support/NotificationCatcher.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using zbrtest::LocalGameServer;
using zobrin::KSRESTClient;
using zobrin::KSRESTResponseDelegate;

// Records each callback with the response text it could read then.
class Recorder : public KSRESTResponseDelegate {
public:
    // One callback as seen while it ran. The text has to be copied here, because it is gone from
    // the delegate once the callback returns.
    struct Call {
        bool success;
        std::string text;
        bool onMainThread;
    };
    // Both callbacks end in Record, so the order of `calls` is the order of delivery, with
    // successes and failures mixed.
    void SucessRESTCallback() override { Record(true); }
    void FailedRESTCallback() override { Record(false); }

    // Runs the frames' notification delivery until `count` calls came.
    bool WaitForCalls(size_t count) {
        // The 30 seconds only bound a hang. The loop ends as soon as enough calls are in, and a
        // false return lets the test stop before it reads calls that never came.
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (calls.size() < count) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Callbacks run inside this call, on the waiting thread. That is why `calls` needs no
            // lock, and why sleeping alone would never make it grow.
            zbrtest::NotificationCatcher::DeliverQueued();
        }
        return true;
    }

    std::vector<Call> calls;

private:
    void Record(bool success) {
        calls.push_back({success, getResponseText(), std::this_thread::get_id() == m_main});
    }
    // Taken when the fixture is built, on the thread that runs the test and later pumps the
    // notifications.
    std::thread::id m_main = std::this_thread::get_id();
};

// Requests get a bare pointer to `delegate`, which dies with the fixture, so a test has to wait
// for all its calls before it returns.
class KSRESTClientThreads : public ::testing::Test {
protected:
    // The folders are reset first because the certificate bundle is installed into them. Without
    // the bundle the HTTPS requests could not verify the local server.
    void SetUp() override {
        folders.Reset();
        ASSERT_TRUE(server.IsRunning());
        zbrtest::InstallCertificateBundle(folders);
    }

    std::string URL(const std::string& path) const { return server.BaseURL() + path; }

    // The header lines the server saw, in arrival order, as "Name: value".
    static std::vector<std::string> HeaderLines(const std::string& echoAnswer) {
        // The server lists headers as an array of [name, value] pairs, which keeps order and
        // duplicates; an object keyed by name would lose both. Text that is not JSON gives an
        // empty list.
        Json::Value answer;
        std::vector<std::string> lines;
        if (!Json::Reader().parse(echoAnswer, answer)) return lines;
        for (const Json::Value& pair : answer["headers"])
            lines.push_back(pair[0].asString() + ": " + pair[1].asString());
        return lines;
    }

    zbrtest::TempAppFolders folders;
    LocalGameServer server;
    Recorder delegate;
};

TEST_F(KSRESTClientThreads, SendsTheHeaderLinesInOrderAndAnswersOnTheMainLoop) {
    // "vName:1.2" is passed without a space and still compares as "vName: 1.2" below, since the
    // separator in the echoed line comes from HeaderLines.
    KSRESTClient::SendDataToServer(URL("/echoHeaders"), "TestAgent/1", "{\"user_id\":\"7\"}", &delegate,
                                   "Authorization: Bearer abc", "vName:1.2", "sVersion:1", "");
    ASSERT_TRUE(delegate.WaitForCalls(1));
    const Recorder::Call& call = delegate.calls[0];
    EXPECT_TRUE(call.success);
    EXPECT_TRUE(call.onMainThread);
    // The text is the delegate's during the callback only.
    EXPECT_TRUE(delegate.getResponseText().empty());

    std::vector<std::string> lines = HeaderLines(call.text);
    // The transfer adds headers of its own, so only the three passed in are picked out before the
    // order is compared.
    std::vector<std::string> ours;
    for (const std::string& line : lines)
        if (line.rfind("Authorization", 0) == 0 || line.rfind("vName", 0) == 0 ||
            line.rfind("sVersion", 0) == 0)
            ours.push_back(line);
    EXPECT_EQ(ours, (std::vector<std::string>{"Authorization: Bearer abc", "vName: 1.2", "sVersion: 1"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "User-Agent: TestAgent/1"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Content-Type: application/x-www-form-urlencoded"),
              lines.end());
    Json::Value answer;
    ASSERT_TRUE(Json::Reader().parse(call.text, answer));
    EXPECT_EQ(answer["body"].asString(), "{\"user_id\":\"7\"}");
}

TEST_F(KSRESTClientThreads, AnEmptyFirstLineSendsNoExtraHeadersAndNoUserAgentWhenEmpty) {
    // The empty first line ends the list, so the line after it must not be sent either. The empty
    // user agent is the second argument.
    KSRESTClient::SendDataToServer(URL("/echoHeaders"), "", "", &delegate, "", "Authorization: never");
    ASSERT_TRUE(delegate.WaitForCalls(1));
    std::vector<std::string> lines = HeaderLines(delegate.calls[0].text);
    for (const std::string& line : lines) {
        // rfind with position 0 returns 0 only when the line starts with the name, so this is a
        // "does not start with" check.
        EXPECT_NE(line.rfind("Authorization", 0), 0u) << line;
        EXPECT_NE(line.rfind("User-Agent", 0), 0u) << line;
    }
}

TEST_F(KSRESTClientThreads, AHeaderLineWithALineBreakIsLeftOut) {
    // Sent as they are, these values would end their line early and make X-Injected a header of
    // its own. Both the CR LF pair and the bare LF are tried, behind a good line that must
    // survive.
    KSRESTClient::SendDataToServer(URL("/echoHeaders"), "", "", &delegate, "X-Good: 1",
                                   "X-Bad: a\r\nX-Injected: 1", "X-Also: b\nX-Injected: 2", "");
    ASSERT_TRUE(delegate.WaitForCalls(1));
    std::vector<std::string> lines = HeaderLines(delegate.calls[0].text);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "X-Good: 1"), lines.end());
    for (const std::string& line : lines) {
        // Searching the whole line also catches the text joined onto another header's value.
        EXPECT_EQ(line.find("Injected"), std::string::npos) << line;
        EXPECT_NE(line.rfind("X-Bad", 0), 0u) << line;
    }
}

TEST_F(KSRESTClientThreads, AnErrorStatusWithABodyIsASuccessOfTheTransfer) {
    KSRESTClient::SendDataToServer(URL("/getAllUserEvents"), "", "{\"user_id\":\"7\"}", &delegate, "");
    ASSERT_TRUE(delegate.WaitForCalls(1));
    // Success means that an answer arrived. The refusal is in the JSON body, as the string "401",
    // and is left to the delegate to read.
    EXPECT_TRUE(delegate.calls[0].success);
    Json::Value answer;
    ASSERT_TRUE(Json::Reader().parse(delegate.calls[0].text, answer));
    EXPECT_EQ(answer["status"].asString(), "401");
}

TEST_F(KSRESTClientThreads, TransportFailuresReachTheFailureCallback) {
    ASSERT_TRUE(server.Script(R"({"match": {"path": "/echo"}, "action": {"drop": true}})"));
    const std::string urls[] = {
        URL("/echo"),                                                   // connection closed without an answer
        "http://127.0.0.1:" + std::to_string(server.Port()) + "/echo",  // not HTTPS
    };
    // Both requests are started before the wait and may end in either order, so the loop below
    // expects the same of each call.
    for (const std::string& url : urls) KSRESTClient::SendDataToServer(url, "", "x", &delegate, "");
    ASSERT_TRUE(delegate.WaitForCalls(2));
    for (const Recorder::Call& call : delegate.calls) {
        EXPECT_FALSE(call.success);
        EXPECT_TRUE(call.text.empty());
        EXPECT_TRUE(call.onMainThread);
    }
}

TEST_F(KSRESTClientThreads, OverlappingRequestsToOneDelegateKeepTheirAnswersApart) {
    // The first answer is slow and in pieces, so both transfers overlap.
    ASSERT_TRUE(server.Script(
        R"({"match": {"path": "/echo"}, "action": {"chunk_size": 3, "chunk_delay_ms": 20}, "times": 1})"));
    // At 3 bytes every 20 ms, 30 bytes take 10 pieces and about 200 ms. With "times" at 1, only
    // one of the two requests is slowed.
    const std::string first(30, 'a');
    const std::string second(30, 'b');
    KSRESTClient::SendDataToServer(URL("/echo"), "", first, &delegate, "");
    KSRESTClient::SendDataToServer(URL("/echo"), "", second, &delegate, "");
    ASSERT_TRUE(delegate.WaitForCalls(2));
    std::vector<std::string> texts{delegate.calls[0].text, delegate.calls[1].text};
    // The quick answer may come first, so the texts are sorted. A buffer shared by the transfers
    // would show up as a mix of a's and b's.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{first, second}));
}

}  // namespace
