// The JSON-RPC client: request and URL texts, settings, the request key, and calls against the local server
// from send to callback.
#include "net/jsonrpc/JSONRPCClient.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRUtils.h"
#include "net/http/KSHTTPResponse.h"
#include "net/jsonrpc/HttpClient.h"
#include "net/jsonrpc/JSONRPCReplyHook.h"
#include "net/jsonrpc/ZBRDataConnection.h"
#include "net/jsonrpc/ZBRDataConnectionContainer.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"
#include "support/LoopbackPorts.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <thread>

namespace {

using zbrtest::LocalGameServer;
using zbrtest::RecordingTarget;
using zbrtest::RunFrame;
using zbrtest::WaitFor;
using zobrin::JSONRPCClient;
using zobrin::ZBRDataConnectionContainer;

// Success and failure go to different methods of the same target, so a test can tell from the
// recorded call which of the two ran.
const engine::SEL_CallFuncO kSuccess = engine::callfuncO_selector(&RecordingTarget::OnSuccess);
const engine::SEL_CallFuncO kFailure = engine::callfuncO_selector(&RecordingTarget::OnFailure);

// Leaves every query setting empty again.
void ClearSettings() {
    // The settings live in the one client and would show up in the URLs of later tests.
    // GetInstance does not make a client, so a static setter such as SetURL has to have run before
    // this function.
    JSONRPCClient* client = JSONRPCClient::GetInstance();
    client->setUserID("");
    client->setSessionID("");
    client->setAppID("");
    client->setVersion("");
    client->setGamePlatform("");
    client->setOSVersion("");
    client->setBlobID("");
    client->setSessionIDForGame("");
}

// ---- Before the client exists ----------------------------------------------------

TEST(JSONRPCClientBeforeCreation, CallsAreIgnoredUntilASetterMadeTheClient) {
    // The target is reference counted: the test owns the reference from new and gives it up with
    // release.
    RecordingTarget* target = new RecordingTarget();
    JSONRPCClient::CallServerMethodWithParams(target, kSuccess, target, kFailure, "User.getData", "__null__");
    JSONRPCClient::BlockCurrentNetworkCalls();
    // Neither the call nor the block may have made a client as a side effect.
    EXPECT_EQ(JSONRPCClient::GetInstance(), nullptr);
    EXPECT_FALSE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData"));
    // A frame runs what is queued for the main loop, so this shows that the ignored call did not
    // leave even a failure there.
    RunFrame();
    EXPECT_EQ(target->count(), 0u);
    target->release();
}

// ---- Request texts ---------------------------------------------------------------

struct RequestCase {
    const char* name;
    // Each parameter is handed over as text; the text itself decides whether it travels as a
    // number, a JSON value or a string.
    std::vector<std::string> params;
    std::string paramsJson;  // the "params" array as sent
};

// Plain decimal numbers travel as numbers and readable JSON as its value; everything else becomes
// a JSON string. "1e5" stays text although JSON has such numbers, and "12abc" does so although it
// starts with digits. The array ends with a null that the builder adds, even when no "__null__"
// was given.
TEST(JSONRPCClientRequest, ParametersTravelAsTheirTextSays) {
    // Nested deeper than the JSON reader goes (its refusal is an exception).
    const std::string deep(1000, '[');
    const std::string deepClosed = std::string(5000, '[') + std::string(5000, ']');
    const RequestCase cases[] = {
        {"text too deep to read travels as text",
         {deep, deepClosed},
         "[\"" + deep + "\",\"" + deepClosed + "\",null]"},
        {"no parameters", {}, "[null]"},
        {"text and number", {"abc", "7"}, "[\"abc\",7,null]"},
        {"signed and fractional numbers", {"-3", "-3.5", "0"}, "[-3,-3.5,0,null]"},
        {"version-like texts and letters stay texts",
         {"1.2.3", "1e5", "12abc", "0x1F"},
         "[\"1.2.3\",\"1e5\",\"12abc\",\"0x1F\",null]"},
        {"JSON values travel as values", {"true", "null", "\"q\"", "[1,2]"}, "[true,null,\"q\",[1,2],null]"},
        {"object members are written in name order", {"{\"b\":1,\"a\":[]}"}, "[{\"a\":[],\"b\":1},null]"},
        {"text that is not JSON", {"", "a\"b", "{"}, "[\"\",\"a\\\"b\",\"{\",null]"},
        {"the list ends at __null__", {"1", "__null__", "2"}, "[1,null]"},
    };
    for (const RequestCase& c : cases) {
        // The tag after the bar is cut from the method: "User.getData|refresh" is sent as
        // "User.getData".
        EXPECT_EQ(
            JSONRPCClient::BuildRequestText("User.getData|refresh", c.params),
            "{\"id\":2,\"jsonrpc\":\"2.0\",\"method\":\"User.getData\",\"params\":" + c.paramsJson + "}\n")
            << c.name;
    }
    EXPECT_EQ(JSONRPCClient::BuildRequestText("Game.getInitConfig", {}),
              "{\"id\":2,\"jsonrpc\":\"2.0\",\"method\":\"Game.getInitConfig\",\"params\":[null]}\n");
}

// A signed parameter becomes its text, the time and a digest, joined by bars. The key goes into
// the digested text only and is not part of what is sent.
TEST(JSONRPCClientRequest, SignedCallsSignOnlyStructuredParameters) {
    const std::string key = "K3y";
    const std::string object = "{\"coins\":5}";
    // The digest covers the text, the time and the key in this order; another order or a missing
    // bar gives another digest.
    const std::string expected =
        object + "|1700000000|" + zobrin::ZBRUtils::digestString(object + "|1700000000|" + key);
    Json::Value sent = zbrtest::ParseJsonText(
        JSONRPCClient::BuildRequestText("User.save", {object, "5", "abc", "\"t\""}, &key, 1700000000));
    // Four parameters and the null at the end.
    ASSERT_EQ(sent["params"].size(), 5u);
    EXPECT_EQ(sent["params"][0].asString(), expected);
    EXPECT_EQ(sent["params"][1].asInt(), 5);         // numbers are not signed
    EXPECT_EQ(sent["params"][2].asString(), "abc");  // nor text that is not JSON
    // A JSON string counts as JSON and is signed with its quotes, while the bare abc above is not.
    EXPECT_EQ(sent["params"][3].asString(),
              "\"t\"|1700000000|" + zobrin::ZBRUtils::digestString("\"t\"|1700000000|" + key));
    EXPECT_TRUE(sent["params"][4].isNull());
}

// SignedParamText undoes the signing for one parameter of a finished request. Bars are counted
// from the end: of {"note":"a|b"}, the time and the digest, only the last two parts are taken off.
TEST(JSONRPCClientRequest, ASignedParametersTextIsReadBackFromItsRequest) {
    const std::string key = "K3y";
    // A text holding bars of its own keeps them: only the number and digest go.
    const std::string request = JSONRPCClient::BuildRequestText(
        "User.save", {"u1", "{\"note\":\"a|b\"}", "5", "abc"}, &key, 1700000000);
    const struct {
        const char* name;
        std::string request;
        // Counted from 0, so 1 is the object that follows "u1".
        size_t index;
        bool found;
        std::string text;
    } cases[] = {
        {"signed object", request, 1, true, "{\"note\":\"a|b\"}"},
        {"a number, never signed", request, 2, false, ""},
        {"a plain text without bars", request, 3, false, ""},
        {"past the parameters", request, 9, false, ""},
        {"not JSON", "{\"params\": [", 1, false, ""},
        {"no parameter list", "{\"params\": {\"1\": \"a|1|d\"}}", 1, false, ""},
    };
    for (const auto& c : cases) {
        // Starts with a text of its own to show that a failed lookup does not write to the output.
        std::string text = "untouched";
        EXPECT_EQ(JSONRPCClient::SignedParamText(c.request, c.index, &text), c.found) << c.name;
        EXPECT_EQ(text, c.found ? c.text : "untouched") << c.name;
    }
}

// ---- Settings, URL and the request key ---------------------------------------------

class JSONRPCClientSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // The setter makes the client if there is none, and ClearSettings needs one, so the two
        // cannot change places.
        JSONRPCClient::SetURL("https://game.example/jsonrpc/v2/");
        ClearSettings();
    }
    void TearDown() override { ClearSettings(); }
};

// An empty setting is left out altogether, not sent as a name without a value. Only the method and
// the fixed platform parameter remain.
TEST_F(JSONRPCClientSettings, EmptySettingsAddNoParameter) {
    EXPECT_EQ(JSONRPCClient::GetInstance()->BuildRequestURL("https://h/jsonrpc/v2/", "User.getData"),
              "https://h/jsonrpc/v2/?kvcall=User.getData&appPlatform=mobile");
}

// Letters, digits and "-", "_", ".", "~" stay as they are; other bytes become a percent sign and
// two lower-case hex digits, so "blob&id=1" turns into "blob%26id%3d1" and a space into "%20".
TEST_F(JSONRPCClientSettings, ParametersFollowInTheirOrderWithOnlyUnsafeBytesEncoded) {
    JSONRPCClient::SetAppIdAndVersion("com.zobrin.bingo", "4.12.0", 1, "Android 13");
    JSONRPCClient::UpdateURLParams("1009876543210", "s-3f2a_9.b~");
    JSONRPCClient::SetUserBlobID("blob&id=1");
    JSONRPCClient::SetGameSessionId("gs+1");
    EXPECT_EQ(JSONRPCClient::GetInstance()->BuildRequestURL("https://h/jsonrpc/v2/", "User.getData"),
              "https://h/jsonrpc/v2/?kvcall=User.getData&appPlatform=mobile&appId=com.zobrin.bingo"
              "&appVersion=4.12.0&user_id=1009876543210&session_id=s-3f2a_9.b~&gamePlatform=android"
              "&OSversion=Android%2013&blob_id=blob%26id%3d1&game_sesssion_id=gs%2b1");
}

// A number without a platform keeps the one set before it, so the order of the cases matters: 7
// gives "android" only because 1 came just before, and -1 gives "amazon" because of 2.
TEST_F(JSONRPCClientSettings, PlatformNumbersNameThePlatformAndOthersKeepIt) {
    const struct {
        int number;
        const char* platform;
    } cases[] = {{0, "ios"}, {1, "android"}, {7, "android"}, {2, "amazon"}, {-1, "amazon"}, {3, "windows"}};
    for (const auto& c : cases) {
        JSONRPCClient::SetAppIdAndVersion("app", "1", c.number, "os");
        EXPECT_EQ(JSONRPCClient::GetInstance()->getGamePlatform(), c.platform) << c.number;
    }
    EXPECT_EQ(JSONRPCClient::GetInstance()->getAppID(), "app");
    EXPECT_EQ(JSONRPCClient::GetInstance()->getOSVersion(), "os");
}

TEST_F(JSONRPCClientSettings, RequestKeyHasItsFormAndFollowsPackageAndSecret) {
    // The key depends on the deployment settings and the package name, so both are fixed before
    // the expected key can be compared.
    ASSERT_TRUE(
        zobrin::ZBRDeploymentSettings::LoadFromText("{\"requestKeySecret\":\"q7Fw1QbH3fKw9IwWd8Vl\"}"));
    JSONRPCClient::SetPackageName("com.zobrin.bingo");
    const std::string key = JSONRPCClient::GenHKey();
    // The local game server derives the same key from the same settings.
    EXPECT_EQ(key, "nMKeOPiEEtRRgDPi");
    ASSERT_EQ(key.size(), 16u);
    for (size_t i = 0; i < key.size(); ++i) {
        // Every third letter, from the first on, is lower case and the others are upper case:
        // positions 0, 3, 6, 9, 12 and 15 hold n, e, i, t, g and i.
        EXPECT_TRUE(i % 3 == 0 ? std::islower(static_cast<unsigned char>(key[i]))
                               : std::isupper(static_cast<unsigned char>(key[i])))
            << i;
    }
    // The same inputs must give the same key again, since the server works it out on its own.
    EXPECT_EQ(JSONRPCClient::GenHKey(), key);

    JSONRPCClient::SetPackageName("com.zobrin.other");
    EXPECT_NE(JSONRPCClient::GenHKey(), key);
    // The package name goes back to the first one, so that the changed secret is the only
    // difference in the next comparison.
    JSONRPCClient::SetPackageName("com.zobrin.bingo");
    ASSERT_TRUE(zobrin::ZBRDeploymentSettings::LoadFromText("{\"requestKeySecret\":\"another\"}"));
    EXPECT_NE(JSONRPCClient::GenHKey(), key);
    // An empty package name still gives a key of full length.
    JSONRPCClient::SetPackageName("");
    EXPECT_EQ(JSONRPCClient::GenHKey().size(), 16u);
    // The settings loaded above replaced the usual ones, which are put back for whatever runs
    // next.
    zbrtest::UseDeploymentSettings();
}

// ---- Calls against the local game server ----------------------------------------------

LocalGameServer::Options ServerOptions() {
    LocalGameServer::Options options;
    // The server reads the same settings file as the client. Both derive the request key from it,
    // and with different secrets each reply would fail its hash check.
    options.settingsFile = zbrtest::DeploymentSettingsPath();
    return options;
}

// Runs whole calls: a worker thread talks to the server and queues the reply, and the test itself
// plays the main loop by running frames. A test can thus look at the state between the worker's
// hand-over and the callback.
class JSONRPCClientThreads : public ::testing::Test {
protected:
    void SetUp() override {
        folders.Reset();
        ASSERT_TRUE(server.IsRunning());
        zbrtest::InstallCertificateBundle(folders);
        zbrtest::UseDeploymentSettings();
        // Comes before ClearSettings because it makes the client that ClearSettings uses.
        JSONRPCClient::SetURL(server.JsonRpcURL());
        ClearSettings();
        // The limit and the count of silent time-outs are static; a test that lets a call time out
        // would otherwise change the limits of the next.
        Json::Rpc::HttpClient::timeoutTimer = Json::Rpc::HttpClient::kDefaultTransferLimit;
        Json::Rpc::HttpClient::timeOutCountInASession = 0;
        // Clears what is still queued for the main loop, so that the first frame of a test runs
        // only replies of its own.
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
        // Some tests count the error reports exactly, so they start from none.
        zbrtest::ClearErrorReports();
        // The test's thread stands for the main loop; callbacks are compared with it to show that
        // they do not run on a worker.
        mainThread = std::this_thread::get_id();
    }
    void TearDown() override {
        // Nothing of this test may still be on its way.
        EXPECT_TRUE(WaitForHandledResponses());
        // Delivers replies that a test left in the queue while the target is still there to
        // receive them.
        RunFrame();
        Json::Rpc::HttpClient::SetSecondLengthForTesting(1000);
        // A static switch: left on, it would make every call of later tests fail.
        zobrin::ZBRDataConnection::SetThreadStartFailsForTesting(false);
        ClearSettings();
        // Has to come after the wait and the frame above, because a late callback would otherwise
        // reach a target whose last reference may be gone.
        target->release();
    }

    // A pending count of 0 means that the workers have handed over their replies, not that
    // callbacks have run: those wait for the next frame.
    static bool WaitForHandledResponses() {
        return WaitFor([] { return JSONRPCClient::GetInstance()->GetPendingCallCount() == 0; });
    }
    // Waits for every worker's hand-over, then runs the frame that delivers.
    void Deliver() {
        // Without the wait the frame could run before the reply is queued, and the test would
        // depend on the speed of the worker.
        ASSERT_TRUE(WaitForHandledResponses());
        RunFrame();
    }
    void Call(const std::string& method) {
        JSONRPCClient::CallServerMethodWithParams(target, kSuccess, target, kFailure, method, "__null__");
    }
    // The rule applies to calls whose URL names this method. By default it is used up by one call,
    // so the next call of the method gets the server's normal answer.
    void Script(const std::string& method, const Json::Value& action, int times = 1) {
        Json::Value rule;
        rule["match"]["kvcall"] = method;
        rule["action"] = action;
        rule["times"] = times;
        ASSERT_TRUE(server.Script(rule));
    }

    zbrtest::TempAppFolders folders;
    LocalGameServer server{ServerOptions()};
    // Made with new because it is reference counted; the fixture's own reference is released in
    // TearDown.
    RecordingTarget* target = new RecordingTarget();
    std::thread::id mainThread;
};

TEST_F(JSONRPCClientThreads, CallReachesTheServerAndItsCallbackRunsOnTheMainLoopAtTheNextFrame) {
    JSONRPCClient::SetAppIdAndVersion("com.zobrin.bingo", "4.12.0", 1, "13");
    JSONRPCClient::UpdateURLParams("u 1", "s1");
    JSONRPCClient::SetGameSessionId("g1");
    // Mixes literals with a std::string and goes on after "__null__": the list ends there, so
    // "never" must not appear in the body checked below.
    JSONRPCClient::CallServerMethodWithParams(target, kSuccess, target, kFailure, "User.getData|refresh",
                                              "abc", std::string("7"), "__null__", "never");
    // The call is in flight as soon as it has been made, under its full name including the tag.
    EXPECT_TRUE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData|refresh"));
    ASSERT_TRUE(WaitForHandledResponses());
    EXPECT_EQ(target->count(), 0u);  // the reply waits for the main loop
    RunFrame();
    ASSERT_EQ(target->count(), 1u);
    EXPECT_TRUE(target->last().success);
    EXPECT_EQ(target->last().thread, mainThread);
    EXPECT_EQ(target->last().refreshKey, "User.getData|refresh");
    // The player record the server keeps for blob "abc": empty so far.
    Json::Value answer = zbrtest::ParseJsonText(target->lastJson());
    EXPECT_EQ(answer["status"].asString(), "200");
    EXPECT_EQ(answer["data"], Json::Value(Json::objectValue));
    // The method is free again once its callback has run.
    EXPECT_FALSE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData|refresh"));

    Json::Value requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // "7" travels as a number, and the tag is gone from the method.
    EXPECT_EQ(requests[0]["body"].asString(),
              "{\"id\":2,\"jsonrpc\":\"2.0\",\"method\":\"User.getData\",\"params\":[\"abc\",7,null]}\n");
    // The blob ID was not set, so it is missing from the query, while the space in the user ID is
    // encoded.
    EXPECT_EQ(requests[0]["query"].asString(),
              "kvcall=User.getData&appPlatform=mobile&appId=com.zobrin.bingo&appVersion=4.12.0&user_id=u%201"
              "&session_id=s1&gamePlatform=android&OSversion=13&game_sesssion_id=g1");
    EXPECT_TRUE(zbrtest::DecodedReports().empty());
}

// Calls are told apart by their full text with the tag. Of the four only the second plain one
// repeats a call in flight and is dropped without a callback, which leaves three requests and
// three callbacks.
TEST_F(JSONRPCClientThreads, DuplicateOfACallInFlightIsRefusedAndTaggedCallsAreNot) {
    Script("User.getData", Json::Value(Json::objectValue), -1);
    Call("User.getData");
    Call("User.getData");
    Call("User.getData|refresh");
    Call("User.getData|inloading");
    Deliver();
    EXPECT_EQ(target->count(), 3u);
    Json::Value requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // The tag serves only on the client's side: the server sees the same method and the same query
    // three times.
    for (const Json::Value& request : requests) {
        EXPECT_EQ(zbrtest::ParseJsonText(request["body"].asString())["method"].asString(), "User.getData");
        EXPECT_EQ(request["query"].asString(), "kvcall=User.getData&appPlatform=mobile");
    }
    std::set<std::string> keys;
    // Each callback gets the name as the caller wrote it, so that replies to the same method can
    // be told apart.
    for (const auto& call : target->calls()) keys.insert(call.refreshKey);
    EXPECT_EQ(keys,
              (std::set<std::string>{"User.getData", "User.getData|refresh", "User.getData|inloading"}));
}

// The method has to leave the in-flight set before its callback runs. Otherwise the call made
// inside the callback would be refused as a duplicate and the second delivery would bring nothing.
TEST_F(JSONRPCClientThreads, CallbackMayMakeTheSameCallAgain) {
    target->duringCallback = [this] { Call("User.getData"); };
    Call("User.getData");
    Deliver();
    ASSERT_EQ(target->count(), 1u);
    Deliver();
    EXPECT_EQ(target->count(), 2u);
    EXPECT_EQ(server.Requests().size(), 2u);
}

// The block frees the method at once, though the first request is still on its way. Both requests
// reach the server, but only the reply to the second call may run a callback.
TEST_F(JSONRPCClientThreads, BlockedCallsCanBeMadeAgainAtOnceAndTheirLateRepliesAreDiscarded) {
    Json::Value slow;
    slow["delay_ms"] = 300;
    // The delay keeps the first reply away until after the block and the second call.
    Script("User.getData", slow);
    Call("User.getData");
    JSONRPCClient::BlockCurrentNetworkCalls();
    EXPECT_FALSE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData"));
    Call("User.getData");
    EXPECT_TRUE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData"));
    Deliver();
    ASSERT_EQ(target->count(), 1u);
    EXPECT_TRUE(target->last().success);
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_FALSE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData"));
}

// Between tests the client goes back to how the library loaded: a call of
// an earlier test never answers into a later one, and no setting, package
// name or reply hook of an earlier test reaches a later one's requests.
TEST_F(JSONRPCClientThreads, TheProcessStateResetDiscardsCallsInFlightAndEverySetting) {
    struct CountingHook : zobrin::JSONRPCReplyHook {
        void ServerAnswered(const std::string&) override { ++answers; }
        void ReplyChecked(const std::string&, zobrin::KSHTTPResponse*, engine::Dictionary*) override {}
        // Atomic, so that an answer may be counted on a worker thread while the test reads it on
        // its own.
        std::atomic<int> answers{0};
    } hook;
    // The hook is a local of this test, so the client must have let go of it before the test
    // returns; the reset below does that.
    JSONRPCClient::SetReplyHook(&hook);
    JSONRPCClient::SetPackageName("com.zobrin.other");
    JSONRPCClient::SetAppIdAndVersion("com.zobrin.bingo", "4.12.0", 1, "13");
    JSONRPCClient::UpdateURLParams("u1", "s1");
    JSONRPCClient::SetUserBlobID("b1");
    JSONRPCClient::SetGameSessionId("g1");
    Json::Value slow;
    slow["delay_ms"] = 300;
    Script("User.getData", slow);
    Call("User.getData");

    // Runs while the slow call is still with the server, so its reply arrives when the client that
    // sent it is already gone.
    zobrin::ZBRProcessState::Reset();
    EXPECT_FALSE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData"));
    EXPECT_EQ(JSONRPCClient::GetInstance(), nullptr) << "no client until a setter makes one";
    // The setter makes a new client, whose settings are then compared with the defaults: an empty
    // query apart from the fixed parameters, and the package name "default".
    JSONRPCClient::SetURL(server.JsonRpcURL());
    JSONRPCClient* client = JSONRPCClient::GetInstance();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->getPackageName(), "default");
    EXPECT_EQ(client->BuildRequestURL("https://h/jsonrpc/v2/", "User.getData"),
              "https://h/jsonrpc/v2/?kvcall=User.getData&appPlatform=mobile");
    Deliver();
    EXPECT_EQ(target->count(), 0u) << "the earlier call's late reply is discarded";
    EXPECT_EQ(hook.answers.load(), 0) << "the hook was taken out";

    // The client made after the reset is the only one that runs a reply.
    Call("User.getData");
    ASSERT_TRUE(WaitFor([] { return JSONRPCClient::GetInstance()->GetPendingCallCount() == 0; }));
    Deliver();
    EXPECT_EQ(target->count(), 1u) << "a reply runs its callback once";
}

TEST_F(JSONRPCClientThreads, RepliesAlreadyQueuedWhenCallsAreBlockedAreDiscardedAndFreeTheirMethod) {
    // A reload drops the main loop's queue and blocks the calls; a reply that
    // arrived just before is queued, out of the pending calls, its method
    // still in flight. Whether the queue is dropped or not, the method may be
    // called again at once and only the new call's reply reaches the target.
    for (const bool queueDropped : {true, false}) {
        SCOPED_TRACE(queueDropped ? "queue dropped" : "queue kept");
        // The target keeps counting over both rounds, so each round compares with the count it
        // started from.
        const size_t before = target->count();
        Call("User.getData");
        ASSERT_TRUE(WaitForHandledResponses());
        // The reply has left the pending calls, but the method stays in flight until the main loop
        // has dealt with the reply.
        ASSERT_TRUE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData"));
        // With the queue dropped, no frame will ever run this reply, so the block itself has to
        // free the method. With the queue kept, the frame below meets a reply that was blocked and
        // must ignore it.
        if (queueDropped)
            zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
        JSONRPCClient::BlockCurrentNetworkCalls();
        EXPECT_FALSE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData"));
        RunFrame();
        EXPECT_EQ(target->count(), before) << "the blocked reply runs no callback";
        Call("User.getData");
        EXPECT_TRUE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData"));
        Deliver();
        ASSERT_EQ(target->count(), before + 1);
        EXPECT_TRUE(target->last().success);
        EXPECT_FALSE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData"));
    }
    // Two rounds with two calls each; a blocked call has reached the server all the same.
    EXPECT_EQ(server.Requests().size(), 4u);
}

// A reply leaves the pending calls on its worker, before the main loop runs
// its callback: a call whose worker cannot start has its failure queued
// before the call returns, and a worker's reply may be queued before the
// frame that sent the call ends. Until the main loop has the reply (run at a
// frame, or discarded by a block) the call is still unhandled.
TEST_F(JSONRPCClientThreads, AReplyQueuedForTheMainLoopLeavesItsCallUnhandledUntilTheMainLoopHasIt) {
    struct Case {
        const char* name;
        bool workerStarts;
        bool blocked;  // discarded by a block instead of run at a frame
    };
    const Case cases[] = {
        {"failure queued before the call returns, run at a frame", false, false},
        {"failure queued before the call returns, blocked", false, true},
        {"worker's reply, run at a frame", true, false},
        {"worker's reply, blocked", true, true},
    };
    // Fetched once for all cases, as a block discards calls but keeps the client.
    JSONRPCClient* client = JSONRPCClient::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zobrin::ZBRDataConnection::SetThreadStartFailsForTesting(!c.workerStarts);
        const size_t before = target->count();
        Call("User.getData");
        EXPECT_EQ(client->GetUnhandledCallCount(), 1u);
        ASSERT_TRUE(WaitForHandledResponses());
        // The two counts part here: pending calls still wait for their worker, unhandled ones also
        // include replies in the queue. Code that waits for pending calls alone would miss this
        // reply.
        EXPECT_EQ(client->GetPendingCallCount(), 0u);
        EXPECT_EQ(client->GetUnhandledCallCount(), 1u) << "the reply waits in the queue";
        EXPECT_EQ(target->count(), before);
        if (c.blocked) {
            JSONRPCClient::BlockCurrentNetworkCalls();
            // The block settles the call by itself, without waiting for a frame.
            EXPECT_EQ(client->GetUnhandledCallCount(), 0u);
        }
        RunFrame();
        EXPECT_EQ(client->GetUnhandledCallCount(), 0u);
        // A blocked reply adds no callback, the others add exactly one.
        EXPECT_EQ(target->count(), before + (c.blocked ? 0u : 1u));
    }
}

// Each reply here is queued within the frame that sent its call (the worker
// cannot start, so the failure is queued at once), and its callback sends the
// next call: no call is ever pending after a frame, yet the settling frames
// go on until the last reply has been delivered.
TEST_F(JSONRPCClientThreads, SettlingFramesDeliverAChainWhoseRepliesArriveWithinTheFrameThatSentThem) {
    const size_t kChain = 5;
    // The function refers to itself and is captured by reference, so it has to live until the last
    // callback has run. The target counts a callback before running it: after the first the count
    // is 1 and another call follows, and after the fifth it is 5 and the chain ends.
    std::function<void()> next = [this, &next] {
        if (target->count() < kChain) {
            // Set again in every step, so that the callback of the next call continues the chain.
            target->duringCallback = next;
            Call("User.getData");
        }
    };
    zobrin::ZBRDataConnection::SetThreadStartFailsForTesting(true);
    target->duringCallback = next;
    Call("User.getData");
    // Waiting for the pending count alone would end too early, since it is 0 after each of these
    // frames; the settling has to look at the unhandled calls.
    ASSERT_TRUE(zbrtest::FrameUntilCallsSettle(RunFrame, 3));
    EXPECT_EQ(target->count(), kChain);
    EXPECT_EQ(JSONRPCClient::GetInstance()->GetUnhandledCallCount(), 0u);
    for (const RecordingTarget::Call& call : target->calls()) EXPECT_FALSE(call.success);
}

// The user's key and the time are passed in by the caller, and the server echoes the parameters,
// which shows what arrived. The object comes back signed, the 3 as a plain number.
TEST_F(JSONRPCClientThreads, SignedCallReachesTheServerSigned) {
    JSONRPCClient::CallServerMethodWithHashing(target, kSuccess, target, kFailure, "userKey", 1700000000,
                                               "Game.echo", "{\"a\":1}", "3", "__null__");
    Deliver();
    ASSERT_EQ(target->count(), 1u);
    ASSERT_TRUE(target->last().success);
    const std::string signature =
        "{\"a\":1}|1700000000|" + zobrin::ZBRUtils::digestString("{\"a\":1}|1700000000|userKey");
    EXPECT_EQ(target->lastJson(), "[\"" + signature + "\",3]");
}

TEST_F(JSONRPCClientThreads, CallToAnotherURLGoesThere) {
    // The client's own URL leads to a closed port, so the call can succeed only if it goes to the
    // URL it was given.
    JSONRPCClient::SetURL("https://127.0.0.1:" + std::to_string(zbrtest::ClosedPort()) + "/jsonrpc/v2/");
    JSONRPCClient::CallServerURLWithParams(server.JsonRpcURL(), target, kSuccess, target, kFailure,
                                           "User.getData", "__null__");
    Deliver();
    ASSERT_EQ(target->count(), 1u);
    EXPECT_TRUE(target->last().success);
}

// One scripted reply and the failure it must lead to. The text alone does not say what kind of
// object the callback got, so that is kept separately.
struct Failure {
    const char* name;
    Json::Value action;  // scripted for "User.getData"
    std::string text;    // the failure object's text: a transport code, the body or a code
    bool record;         // the object is the response record (else a typed string)
};

Json::Value Action(const std::string& json) {
    return zbrtest::ParseJsonText(json);
}

// Transport errors and bad statuses give DC_SEND_ERROR even when a body came with them, as for the
// 404. A reply that cannot be read is passed on as its own text. Errors found while checking a
// readable reply come as a plain code instead of a response record.
TEST_F(JSONRPCClientThreads, EveryFailureReachesTheFailureCallbackOnly) {
    const Failure cases[] = {
        {"HTTP error", Action("{\"status\":500}"), "DC_SEND_ERROR", true},
        {"not found", Action("{\"status\":404,\"body\":\"missing\"}"), "DC_SEND_ERROR", true},
        {"cut short", Action("{\"cut_after\":5}"), "DC_SEND_ERROR", true},
        {"dropped", Action("{\"drop\":true}"), "DC_SEND_ERROR", true},
        {"empty body", Action("{\"body\":\"\"}"), "DC_RESPONSE_ERROR", true},
        {"malformed", Action("{\"malformed\":true}"), "{\"jsonrpc\": \"2.0\", \"result\": {\"unterminated",
         true},
        {"server sends a transport code", Action("{\"body\":\"DC_NO_NETWORK\"}"), "DC_NO_NETWORK", true},
        {"not an object", Action("{\"body\":\"[1]\"}"), "JSON_ERROR", false},
        {"hash mismatch", Action("{\"bad_hash\":true}"), "HASHING_FAILED", false},
        {"key of another package", Action("{\"package_name\":\"com.other\"}"), "HASHING_FAILED", false},
        {"upper-case digest", Action("{\"upper_hash\":true}"), "HASHING_FAILED", false},
        {"no hash", Action("{\"drop_hash\":true}"), "NULL_VALUE_RECEIVED", false},
        {"verified null result", Action("{\"result_text\":\"null\"}"), "NULL_VALUE_RECEIVED", false},
        {"error object", Action("{\"rpc_error\":{\"code\":-32000,\"message\":\"no\"}}"),
         "{\"error\":{\"code\":-32000,\"message\":\"no\"},\"id\":2,\"jsonrpc\":\"2.0\"}", true},
    };
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = target->count();
        // The rule is used up by the one call below, so each case meets only its own reply.
        Script("User.getData", c.action);
        Call("User.getData");
        Deliver();
        // Exactly one more callback: a failure may neither get lost nor be reported to the target
        // twice.
        ASSERT_EQ(target->count(), before + 1);
        EXPECT_FALSE(target->last().success);
        EXPECT_EQ(target->last().thread, mainThread);
        EXPECT_EQ(target->lastText(), c.text);
        // The cast succeeds only for a response record, which tells it from the string object that
        // carries a code.
        EXPECT_EQ(dynamic_cast<zobrin::KSHTTPResponse*>(target->last().object) != nullptr, c.record);
        // A failed call has to free its method too, or the next case would be refused as a
        // duplicate.
        EXPECT_FALSE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData"));
    }
    // Every failure files exactly one error report, 14 for the 14 cases.
    EXPECT_EQ(zbrtest::DecodedReports().size(), sizeof(cases) / sizeof(cases[0]));
}

// The limit applies to the whole reply, not to the result in it. A result text of 100000 bytes
// fills the limit alone, and the fields around it take the reply past it; 90000 leaves room for
// them.
TEST_F(JSONRPCClientThreads, AVerifiedReplyBeyondTheSizeLimitIsAFailedCall) {
    Json::Value extra;
    extra["replySizeLimit"] = "100000";
    zbrtest::UseDeploymentSettings(extra);
    const struct {
        const char* name;
        size_t textSize;  // of the verified result's text
        bool success;
    } cases[] = {
        {"below the limit", 90000, true},
        {"beyond it", 100000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = target->count();
        Json::Value action;
        // The two quotes belong to the text's size, so 100000 means 99998 letters.
        action["result_text"] = "\"" + std::string(c.textSize - 2, 'x') + "\"";
        Script("User.getData", action);
        Call("User.getData");
        Deliver();
        ASSERT_EQ(target->count(), before + 1);
        EXPECT_EQ(target->last().success, c.success);
        if (!c.success) {
            EXPECT_EQ(target->lastText(), "DC_SEND_ERROR");
        }
    }
}

TEST_F(JSONRPCClientThreads, RefusedConnectionTimeOutAndUnverifiedServerAreFailures) {
    // Nothing listens on this port, so the connection is refused at once and no time-out is
    // involved.
    JSONRPCClient::SetURL("https://127.0.0.1:" + std::to_string(zbrtest::ClosedPort()) + "/jsonrpc/v2/");
    Call("User.getData");
    Deliver();
    ASSERT_EQ(target->count(), 1u);
    EXPECT_FALSE(target->last().success);
    EXPECT_EQ(target->lastText(), "DC_SEND_ERROR");
    auto* refused = dynamic_cast<zobrin::KSHTTPResponse*>(target->last().object);
    ASSERT_NE(refused, nullptr);
    // The description carries libcurl's number and message; 7 is its code for a connection that
    // could not be made.
    EXPECT_EQ(refused->getDescription(), "CURL errorCode: 7 errorMsg: Couldn't connect to server");

    // Every "second" of the time-out policy lasts 10 ms: the 45-second limit is
    // 450 ms, well before the server answers.
    JSONRPCClient::SetURL(server.JsonRpcURL());
    Json::Rpc::HttpClient::SetSecondLengthForTesting(10);
    Json::Value silent;
    silent["delay_ms"] = 5000;
    Script("User.getData", silent);
    Call("User.getData");
    Deliver();
    ASSERT_EQ(target->count(), 2u);
    auto* timedOut = dynamic_cast<zobrin::KSHTTPResponse*>(target->last().object);
    ASSERT_NE(timedOut, nullptr);
    EXPECT_EQ(timedOut->getResponseText(), "DC_SEND_ERROR");
    // Code 28 is libcurl's time-out. Only the beginning is compared, because the rest of the
    // message can contain times and byte counts that change from run to run.
    EXPECT_EQ(timedOut->getDescription().rfind("CURL errorCode: 28 errorMsg: ", 0), 0u);
    // The call ended without a byte of data, so later calls get the longer limit.
    EXPECT_EQ(Json::Rpc::HttpClient::timeoutTimer.load(),
              Json::Rpc::HttpClient::kTransferLimitAfterSilentTimeOut);
    // Back to real seconds, so that the next call fails for its certificate and not for lack of
    // time.
    Json::Rpc::HttpClient::SetSecondLengthForTesting(1000);

    // The server stays the same, but the bundle now holds an authority that did not sign its
    // certificate.
    zbrtest::InstallCertificateBundle(folders, LocalGameServer::StrangerCABundlePath());
    Call("User.getData");
    Deliver();
    ASSERT_EQ(target->count(), 3u);
    EXPECT_FALSE(target->last().success);
    EXPECT_EQ(target->lastText(), "DC_SEND_ERROR");
    EXPECT_EQ(server.Requests().size(), 1u);  // only the silent one reached the server
}

// A DC_SKIP body ends the call without either callback and without an error report. The method
// must still be freed, or it could not be called again.
TEST_F(JSONRPCClientThreads, SkippedReplyLeavesNoCallbackAndTheCallOutOfFlight) {
    Json::Value skip;
    skip["body"] = "DC_SKIP";
    Script("User.getData", skip);
    Call("User.getData");
    Deliver();
    EXPECT_EQ(target->count(), 0u);
    EXPECT_FALSE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData"));
    EXPECT_TRUE(zbrtest::DecodedReports().empty());
    // The scripted reply is used up, so this call gets the normal answer and shows that the method
    // is free.
    Call("User.getData");
    Deliver();
    EXPECT_EQ(target->count(), 1u);
}

TEST_F(JSONRPCClientThreads, CallWhoseWorkerCannotStartFailsAndLeavesTheInFlightSet) {
    zobrin::ZBRDataConnection::SetThreadStartFailsForTesting(true);
    Call("User.getData");
    // The failure is already known when the call returns, but it goes through the queue like any
    // other reply, so a caller is never called back from inside its own call.
    EXPECT_EQ(target->count(), 0u);
    Deliver();
    ASSERT_EQ(target->count(), 1u);
    EXPECT_FALSE(target->last().success);
    EXPECT_EQ(target->lastText(), "DC_SEND_ERROR");
    EXPECT_FALSE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData"));
    EXPECT_TRUE(server.Requests().empty());

    // Shows that the failed start left nothing behind that keeps the same method from working.
    zobrin::ZBRDataConnection::SetThreadStartFailsForTesting(false);
    Call("User.getData");
    Deliver();
    ASSERT_EQ(target->count(), 2u);
    EXPECT_TRUE(target->last().success);
}

// Makes one good call with a recognisable parameter and one whose hash does not match, then
// searches each log line for the parameter, the request key and the name of the hash field.
TEST_F(JSONRPCClientThreads, NoRequestTextKeyOrHashReachesTheLog) {
    engine::hosttest::LogCapture log;
    const std::string token = "tok-5ecret-77";
    JSONRPCClient::CallServerMethodWithParams(target, kSuccess, target, kFailure, "User.getData", token,
                                              "__null__");
    Json::Value bad;
    // A mismatch is the moment when code might print the hashes it compared, so this path is run
    // as well.
    bad["bad_hash"] = true;
    Script("GameData.getGameData", bad);
    Call("GameData.getGameData");
    Deliver();
    ASSERT_EQ(target->count(), 2u);
    // Package name and settings have not changed since the calls, so this is the key they used.
    const std::string key = JSONRPCClient::GenHKey();
    bool sawStart = false;
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_EQ(line.find(key), std::string::npos) << line;
        EXPECT_EQ(line.find("hashKey"), std::string::npos) << line;
        // The other checks would also hold for an empty log. Finding the line that a starting call
        // writes proves that the capture was working.
        sawStart = sawStart || line.find("STARTING THREAD FROM GAME") != std::string::npos;
    }
    EXPECT_TRUE(sawStart);
}

// The cleanup runs while the reply is held back for 200 ms. It must not pull the library away from
// under the worker, so the call still has to succeed.
TEST_F(JSONRPCClientThreads, NetworkCleanupKeepsTransfersWorking) {
    Json::Value slow;
    slow["delay_ms"] = 200;
    Script("User.getData", slow);
    Call("User.getData");
    JSONRPCClient::NetworkCleanup();
    JSONRPCClient::NetworkInit();
    Deliver();
    ASSERT_EQ(target->count(), 1u);
    EXPECT_TRUE(target->last().success);
}

}  // namespace
