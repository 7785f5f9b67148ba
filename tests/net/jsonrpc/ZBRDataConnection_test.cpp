// The JSON-RPC data connection against the local server: what its worker hands over for bodies and transport
// failures, and when it hands over at once.
#include "net/jsonrpc/ZBRDataConnection.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "net/jsonrpc/HttpClient.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ZBRDataConnectionContainer.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using zbrtest::LocalGameServer;
using zbrtest::RecordingTarget;
using zbrtest::WaitFor;
using zobrin::KSHTTPResponse;
using zobrin::ZBRDataConnection;
using zobrin::ZBRDataConnectionContainer;

// Keeps what the connection hands over, on whichever thread it arrives.
class RecordingDelegate : public zobrin::ZBRDataConnectionResponseDelegate {
public:
    // Holds copies of the response's strings, so a test can read them after the connection has let
    // go of the response.
    struct HandOver {
        std::string text;
        std::string description;
        std::string serverAddress;
        std::thread::id thread;
    };
    void Response(KSHTTPResponse* response) override {
        // The worker appends here while the test's thread polls handOvers(), so both take the
        // lock.
        std::lock_guard<std::mutex> hold(m_lock);
        m_handOvers.push_back(HandOver{response->getResponseText(), response->getDescription(),
                                       response->getServerAddress(), std::this_thread::get_id()});
    }
    // Returns a copy, so the caller reads it without the lock. Take elements from it by value: a
    // reference into the returned temporary would dangle after the statement.
    std::vector<HandOver> handOvers() {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_handOvers;
    }

private:
    std::mutex m_lock;
    std::vector<HandOver> m_handOvers;
};

// The params hold a string and a null, and the tests expect both back unchanged as the result when
// the server echoes the call.
const char kRequest[] =
    "{\"id\":2,\"jsonrpc\":\"2.0\",\"method\":\"Test.echo\",\"params\":[\"pw-99\",null]}\n";

class ZBRDataConnectionThreads : public ::testing::Test {
protected:
    void SetUp() override {
        folders.Reset();
        ASSERT_TRUE(server.IsRunning());
        zbrtest::InstallCertificateBundle(folders);
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
    }
    void TearDown() override {
        // This switch and the registry below are static and outlive the fixture. A hand-over
        // leaves the call registered, so without the removal the next test's send would be taken
        // for a repeat and do nothing.
        ZBRDataConnection::SetThreadStartFailsForTesting(false);
        ZBRDataConnectionContainer::RemoveCurrentZBRDataConnections(kMethod);
        delegate->release();
    }

    // Sends one call (scripted with the action) and waits for its hand-over.
    RecordingDelegate::HandOver Send(const Json::Value& action, const std::string& url = "") {
        // A null action scripts nothing, and the server then answers with its echo.
        if (!action.isNull()) {
            Json::Value rule;
            // The rule is matched by the kvcall value that the URL below carries in its query.
            rule["match"]["kvcall"] = "Test.echo";
            rule["action"] = action;
            EXPECT_TRUE(server.Script(rule));
        }
        // The call may still be registered from an earlier Send in the same test, and
        // SendDataToServer ignores a call that is in flight, so the wait below would run out.
        ZBRDataConnectionContainer::RemoveCurrentZBRDataConnections(kMethod);
        // Counted before sending, because the worker may hand over before SendDataToServer has
        // returned.
        const size_t before = delegate->handOvers().size();
        ZBRDataConnection::SendDataToServer(url.empty() ? server.JsonRpcURL() + "?kvcall=Test.echo" : url,
                                            kRequest, kMethod, delegate);
        // An ASSERT macro cannot be used here, as it returns without a value and this function
        // returns one.
        EXPECT_TRUE(WaitFor([&] { return delegate->handOvers().size() > before; }));
        return delegate->handOvers().back();
    }

    static constexpr const char* kMethod = "Test.echo|connection";
    zbrtest::TempAppFolders folders;
    LocalGameServer server;
    RecordingDelegate* delegate = new RecordingDelegate();
};

TEST_F(ZBRDataConnectionThreads, BodyIsHandedOverOnTheWorkerWithTheServerAddress) {
    RecordingDelegate::HandOver handOver = Send(Json::Value());
    EXPECT_NE(handOver.thread, std::this_thread::get_id());
    EXPECT_EQ(handOver.description, "");
    EXPECT_EQ(handOver.serverAddress, "127.0.0.1");
    EXPECT_EQ(zbrtest::ParseJsonText(handOver.text)["result"], zbrtest::ParseJsonText("[\"pw-99\",null]"));
    // The hand-over does not take the call out of flight; that is left to whoever receives the
    // response.
    EXPECT_TRUE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections(kMethod));
    // The connection itself posts nothing: the call's callback and the
    // game's notices are the client's business.
    zbrtest::NotificationCounter* address = new zbrtest::NotificationCounter("ZBR_CURRENT_IP_GENERATED");
    zbrtest::RunFrame();
    EXPECT_EQ(address->count, 0);
    address->release();
}

// The step a call runs before it goes (flushing what it relies on to disk)
// runs on the worker, before the server sees anything; when it fails the
// call is not sent and ends as a send error.
TEST_F(ZBRDataConnectionThreads, TheStepBeforeSendingRunsOnTheWorkerFirstAndAFailedOneSendsNothing) {
    for (const bool kept : {true, false}) {
        ZBRDataConnectionContainer::RemoveCurrentZBRDataConnections(kMethod);
        const size_t before = delegate->handOvers().size();
        const size_t requestsBefore = server.Requests().size();
        // Atomic because the worker writes it and the test's thread reads it.
        std::atomic<bool> onWorker{false};
        const std::thread::id main = std::this_thread::get_id();
        ZBRDataConnection::SendDataToServer(server.JsonRpcURL() + "?kvcall=Test.echo", kRequest, kMethod,
                                            kMethod, delegate, [&onWorker, main, kept] {
                                                // The step writes to a local of this loop pass by
                                                // reference, so the pass must not end before the
                                                // step has run. Waiting for the hand-over ensures
                                                // that, since the step comes before it.
                                                onWorker = std::this_thread::get_id() != main;
                                                return kept;
                                            });
        ASSERT_TRUE(WaitFor([&] { return delegate->handOvers().size() > before; }));
        EXPECT_TRUE(onWorker.load()) << kept;
        const RecordingDelegate::HandOver handOver = delegate->handOvers().back();
        if (kept) {
            EXPECT_EQ(zbrtest::ParseJsonText(handOver.text)["result"],
                      zbrtest::ParseJsonText("[\"pw-99\",null]"));
            // Exactly one more request shows that the step does not lead to a second send.
            EXPECT_EQ(server.Requests().size(), requestsBefore + 1);
        } else {
            EXPECT_EQ(handOver.text, "DC_SEND_ERROR");
            EXPECT_EQ(server.Requests().size(), requestsBefore) << "nothing sent";
        }
    }
}

// A status of 500 is reported in the same "CURL errorCode" form as a broken transfer, with the
// status as the code. An empty body under status 200 has a code and a fixed description of its
// own. The expected messages are built with GetErrorMessage, so the test does not depend on their
// wording.
TEST_F(ZBRDataConnectionThreads, TransportFailuresBecomeTheirCodes) {
    const struct {
        const char* name;
        Json::Value action;
        std::string text;
        std::string description;
    } cases[] = {
        {"status 500 with a body", zbrtest::ParseJsonText("{\"status\":500}"), "DC_SEND_ERROR",
         "CURL errorCode: 500 errorMsg: " + Json::Rpc::HttpClient().GetErrorMessage(500)},
        {"status 200, empty body", zbrtest::ParseJsonText("{\"body\":\"\"}"), "DC_RESPONSE_ERROR",
         "corrupted response"},
        {"cut short", zbrtest::ParseJsonText("{\"cut_after\":3}"), "DC_SEND_ERROR",
         "CURL errorCode: 18 errorMsg: " + Json::Rpc::HttpClient().GetErrorMessage(18)},
    };
    for (const auto& c : cases) {
        RecordingDelegate::HandOver handOver = Send(c.action);
        EXPECT_EQ(handOver.text, c.text) << c.name;
        EXPECT_EQ(handOver.description, c.description) << c.name;
        // The address stays empty for these failures, even where the server did answer, as with
        // status 500.
        EXPECT_EQ(handOver.serverAddress, "") << c.name;
    }
}

TEST_F(ZBRDataConnectionThreads, EmptyURLIsTheTransportsMinusOne) {
    // The transport refuses an empty address before any exchange.
    const size_t before = delegate->handOvers().size();
    // Sent directly, because the fixture's Send replaces an empty URL with the local server's.
    ZBRDataConnection::SendDataToServer("", kRequest, kMethod, delegate);
    ASSERT_TRUE(WaitFor([&] { return delegate->handOvers().size() > before; }));
    EXPECT_EQ(delegate->handOvers().back().text, "DC_SEND_ERROR");
    EXPECT_EQ(delegate->handOvers().back().description,
              "CURL errorCode: -1 errorMsg: " + Json::Rpc::HttpClient().GetErrorMessage(-1));
}

TEST_F(ZBRDataConnectionThreads, SecondSendOfACallInFlightDoesNothing) {
    // Registering the string by hand stands for a first call that is still under way, so no real
    // request is needed.
    ZBRDataConnectionContainer::SetCurrentZBRDataConnections(kMethod);
    ZBRDataConnection::SendDataToServer(server.JsonRpcURL() + "?kvcall=Test.echo", kRequest, kMethod,
                                        delegate);
    EXPECT_EQ(delegate->retainCount(), 1u);  // no connection holds it
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ZBRDataConnectionThreads, WorkerThatCannotStartHandsOverAtOnce) {
    ZBRDataConnection::SetThreadStartFailsForTesting(true);
    ZBRDataConnection::SendDataToServer(server.JsonRpcURL() + "?kvcall=Test.echo", kRequest, kMethod,
                                        delegate);
    // No wait is needed: without a worker the hand-over happens on the calling thread, before
    // SendDataToServer returns.
    ASSERT_EQ(delegate->handOvers().size(), 1u);
    EXPECT_EQ(delegate->handOvers()[0].text, "DC_SEND_ERROR");
    EXPECT_EQ(delegate->handOvers()[0].thread, std::this_thread::get_id());
    // As after a hand-over from the worker, the call stays registered, and TearDown removes it.
    EXPECT_TRUE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections(kMethod));
    // The one reference left is the fixture's own, so the connection that could not start has
    // given its reference back.
    EXPECT_EQ(delegate->retainCount(), 1u);
}

TEST_F(ZBRDataConnectionThreads, TimeOutRequestHandsOverOnlyBeforeData) {
    ZBRDataConnection* connection = new ZBRDataConnection("https://unused", delegate);
    // The time-out drops one reference, so the test takes a second one to keep the object alive
    // for getTimeOut below. The count goes from 1 to 2 here, to 1 at the time-out and to 0 at the
    // final release.
    connection->retain();
    connection->setGotData(true);
    connection->setTimeOutRequest();  // data arrived: nothing happens
    EXPECT_TRUE(delegate->handOvers().empty());
    // Clearing the flag lets the same call take the other path, so the single hand-over counted
    // below comes from the second time-out.
    connection->setGotData(false);
    connection->setTimeOutRequest();  // hands over and drops one reference
    ASSERT_EQ(delegate->handOvers().size(), 1u);
    EXPECT_EQ(delegate->handOvers()[0].text, "DC_RESPONSE_TIMEOUT");
    EXPECT_EQ(delegate->handOvers()[0].description, "request timeout occured");
    // Nothing in this test sets a time-out, so 90 is the value a new connection starts with.
    EXPECT_EQ(connection->getTimeOut(), 90);
    connection->release();
}

}  // namespace
