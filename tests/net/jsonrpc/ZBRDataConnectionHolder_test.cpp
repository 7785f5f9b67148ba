// The check of a JSON-RPC reply on its worker: which callback follows with which object, the error reports,
// skipped and blocked calls and the reply hook.
#include "net/jsonrpc/ZBRDataConnectionHolder.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/Dictionary.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUtils.h"
#include "net/http/KSHTTPResponse.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/JSONRPCReplyHook.h"
#include "net/jsonrpc/ZBRDataConnectionContainer.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zbrtest::DecodedReports;
using zbrtest::NotificationCounter;
using zbrtest::RecordingTarget;
using zbrtest::RunFrame;
using zobrin::JSONRPCClient;
using zobrin::KSHTTPResponse;
using zobrin::ZBRDataConnectionContainer;
using zobrin::ZBRDataConnectionHolder;

// Hands prepared reply texts to a ZBRDataConnectionHolder and checks what follows: the success or
// failure callback with its object, the error reports, and the calls to the reply hook. Most tests
// go through Respond, which gives the text to a new record and runs one frame, since callbacks and
// notifications are delivered on the main loop and not while the reply is checked. The fixture's
// target and hook collect the results, and they accumulate within a test, so the table tests take
// a baseline or clear them for each row.
std::string Hash(const std::string& resultText) {
    // The digest covers the result text, a "|" and the key that GenHKey gives at this moment, so
    // changing the package name afterwards makes an existing digest fail.
    return zobrin::ZBRUtils::digestString(resultText + "|" + JSONRPCClient::GenHKey());
}

// The extra text goes in among the reply's members as raw JSON, so it has to end with a comma, as
// in "\"error\":null,".
std::string Verified(const std::string& resultText, const std::string& extra = "") {
    return zbrtest::VerifiedReply(resultText, extra);
}

// Records what the client tells the reply hook, and marks the moment in the
// delivery order with a notification of its own.
class RecordingHook : public zobrin::JSONRPCReplyHook {
public:
    static constexpr const char* kMark = "HolderTest::HookMark";
    void ServerAnswered(const std::string& address) override {
        addresses.push_back(address);
        Mark();
    }
    void ReplyChecked(const std::string& method, KSHTTPResponse* response,
                      engine::Dictionary* reply) override {
        // An entry reads "method text count", with an empty text for a null response and 0 for a
        // null reply.
        checked.push_back(method + " " + (response ? response->getResponseText() : "") + " " +
                          std::to_string(reply ? reply->count() : 0));
        Mark();
    }
    std::vector<std::string> addresses;
    std::vector<std::string> checked;

private:
    // Both hook methods post the same name, so a listener's count is the number of hook calls, and
    // its order is that of the latest one.
    static void Mark() {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kMark, false);
    }
};

class HolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        zbrtest::UseDeploymentSettings();
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
        zbrtest::ClearErrorReports();
        JSONRPCClient::SetReplyHook(&hook);
    }
    void TearDown() override {
        // The client holds a plain pointer to a member of this fixture, so it is cleared before
        // the fixture is destroyed.
        JSONRPCClient::SetReplyHook(nullptr);
        target->release();
    }

    // Hands the text to a fresh record of the method, as its worker does, and
    // runs one frame.
    void Respond(const std::string& method, const std::string& text, const std::string& description = "",
                 const std::string& serverAddress = "") {
        zbrtest::HandReplyToCall(target, method, {text, description, serverAddress, blockFirst});
    }

    std::vector<std::string> ReportMessages() const {
        std::vector<std::string> out;
        for (const auto& report : DecodedReports()) out.push_back(report.message);
        return out;
    }

    RecordingTarget* target = new RecordingTarget();
    RecordingHook hook;
    // Set to true, it makes Respond block the call before the reply is handed over. It stays set
    // for the later Respond calls of the same test.
    bool blockFirst = false;
};

// One row of the table: a reply text with its transport description, and the callback, object and
// reports it must lead to.
struct Outcome {
    const char* name;
    std::string text;
    const char* description;
    int callback;  // 0 none, 1 success, -1 failure
    // Failure: the code, or "" for the response record. Success: the result as JSON.
    std::string object;
    // The messages in the order they are reported. An empty list means that nothing may be
    // reported, while {""} means one report with an empty message.
    std::vector<std::string> reports;
};

// Failures come in two kinds. Transport codes, text that does not parse (JSON null counts as such)
// and replies with an error member pass on the response record itself; the others pass a code
// string. An error member wins even over a correctly hashed result, unless it is null. A result
// must be a string that matches its digest exactly, in lower case, before it is parsed, so "oops"
// with a good digest gets as far as NULL_VALUE_RECEIVED, while an object as result stops at
// HASHING_FAILED.
TEST_F(HolderTest, EachReplyEndsAsTheOutcomeTableSays) {
    const std::string notAnObject = "[]";
    const Outcome cases[] = {
        {"verified object", Verified("{\"a\":1}"), "", 1, "{\"a\":1}", {}},
        {"verified empty object", Verified("{}"), "", 1, "{}", {}},
        {"verified array", Verified("[1,\"x\"]"), "", 1, "[1,\"x\"]", {}},
        {"transport code",
         "DC_SEND_ERROR",
         "CURL errorCode: 7 errorMsg: Couldn't connect to server",
         -1,
         "",
         {"CURL errorCode: 7 errorMsg: Couldn't connect to server"}},
        {"transport code sent by the server", "DC_NO_NETWORK", "", -1, "", {""}},
        {"time-out code",
         "DC_RESPONSE_TIMEOUT",
         "request timeout occured",
         -1,
         "",
         {"request timeout occured"}},
        {"empty reply code", "DC_RESPONSE_ERROR", "corrupted response", -1, "", {"corrupted response"}},
        {"not JSON", "<html>", "", -1, "", {"Failed to parse response json <html>"}},
        {"JSON null", "null", "", -1, "", {"Failed to parse response json null"}},
        {"empty array", notAnObject, "", -1, "JSON_ERROR", {"Not an expected response []"}},
        {"bare number", "5", "", -1, "JSON_ERROR", {"Not an expected response 5"}},
        {"error member beside a good pair",
         Verified("{}", "\"error\":{\"code\":1},"),
         "",
         -1,
         "",
         {"Server : " + Verified("{}", "\"error\":{\"code\":1},")}},
        {"error null is no error", Verified("{}", "\"error\":null,"), "", 1, "{}", {}},
        {"no result",
         "{\"hashKey\":\"" + Hash("{}") + "\"}",
         "",
         -1,
         "NULL_VALUE_RECEIVED",
         {"result key in response is null {\"hashKey\":\"" + Hash("{}") + "\"}"}},
        {"neither member",
         "{\"id\":2}",
         "",
         -1,
         "NULL_VALUE_RECEIVED",
         {"result key in response is null {\"id\":2}", "hash key in response is null {\"id\":2}"}},
        {"upper-case digest",
         "{\"hashKey\":\"" + zobrin::ZBRString::toUpper(Hash("{}")) + "\",\"result\":\"{}\"}",
         "",
         -1,
         "HASHING_FAILED",
         {"hash check failed {\"hashKey\":\"" + zobrin::ZBRString::toUpper(Hash("{}")) +
          "\",\"result\":\"{}\"}"}},
        {"digest of another text",
         "{\"hashKey\":\"" + Hash("{}") + "\",\"result\":\"[]\"}",
         "",
         -1,
         "HASHING_FAILED",
         {"hash check failed {\"hashKey\":\"" + Hash("{}") + "\",\"result\":\"[]\"}"}},
        {"result that is an object",
         "{\"hashKey\":\"" + Hash("{}") + "\",\"result\":{}}",
         "",
         -1,
         "HASHING_FAILED",
         {"hash check failed {\"hashKey\":\"" + Hash("{}") + "\",\"result\":{}}"}},
        {"verified result that is not JSON",
         Verified("oops"),
         "",
         -1,
         "NULL_VALUE_RECEIVED",
         {"result in response is not JSON " + Verified("oops")}},
        {"verified result that is null",
         Verified("null"),
         "",
         -1,
         "NULL_VALUE_RECEIVED",
         {"result in response is not JSON " + Verified("null")}},
    };
    for (const Outcome& c : cases) {
        SCOPED_TRACE(c.name);
        // Reports and callbacks pile up over the rows, so the reports are cleared and the callback
        // count is noted before each reply.
        zbrtest::ClearErrorReports();
        const size_t before = target->count();
        Respond("User.getData|t", c.text, c.description);
        EXPECT_FALSE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData|t"));
        // This has to be an assertion, because last() would otherwise show the callback of the row
        // before.
        ASSERT_EQ(target->count(), before + (c.callback == 0 ? 0 : 1));
        if (c.callback == 0) continue;
        EXPECT_EQ(target->last().success, c.callback == 1);
        // The callback gets the whole method string with its local tag, unlike the error reports
        // checked further down.
        EXPECT_EQ(target->last().refreshKey, "User.getData|t");
        if (c.callback == 1) {
            EXPECT_EQ(target->lastJson(), c.object);
        } else if (c.object.empty()) {
            // The type of the object tells the two kinds of failure apart: a response record here,
            // a code string in the other branch.
            auto* response = dynamic_cast<KSHTTPResponse*>(target->last().object);
            ASSERT_NE(response, nullptr);
            EXPECT_EQ(response->getResponseText(), c.text);
        } else {
            auto* code = dynamic_cast<zobrin::ZBRString*>(target->last().object);
            ASSERT_NE(code, nullptr);
            EXPECT_EQ(code->getString(), c.object);
            EXPECT_TRUE(code->isString());
        }
        // The order counts: "neither member" leads to one callback but two reports, first for the
        // result and then for the hash key.
        EXPECT_EQ(ReportMessages(), c.reports);
        for (const auto& report : DecodedReports()) {
            // The local tag after "|" is cut off.
            EXPECT_EQ(report.tag, "JSONRPCFAIL:User.getData");
            EXPECT_EQ(report.owner, kestova::KSInhouseErrorTracker::GetFrameworkOwner());
        }
    }
}

TEST_F(HolderTest, KeyFromAnotherPackageFailsTheHashCheck) {
    const std::string body = Verified("{}");
    // The body is hashed under the old package name before this line changes it. With the two
    // steps swapped, both sides would use the same key and the reply would pass.
    JSONRPCClient::SetPackageName("com.other.app");
    Respond("User.getData", body);
    ASSERT_EQ(target->count(), 1u);
    EXPECT_FALSE(target->last().success);
    EXPECT_EQ(target->lastText(), "HASHING_FAILED");
}

TEST_F(HolderTest, SkippedReplyOnlyTakesTheCallOutOfFlightOnTheMainLoop) {
    ZBRDataConnectionContainer::SetCurrentZBRDataConnections("User.getData|skip");
    auto* holder =
        new ZBRDataConnectionHolder(target, engine::callfuncO_selector(&RecordingTarget::OnSuccess), target,
                                    engine::callfuncO_selector(&RecordingTarget::OnFailure),
                                    "User.getData|skip", JSONRPCClient::kRequestId);
    auto* response = new KSHTTPResponse("DC_SKIP");
    // Response is called directly instead of through Respond, which would also run the frame and
    // hide the state in between.
    holder->Response(response);
    response->release();
    // Still in flight until the main loop has run.
    EXPECT_TRUE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData|skip"));
    RunFrame();
    EXPECT_FALSE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData|skip"));
    EXPECT_EQ(target->count(), 0u);
    EXPECT_TRUE(DecodedReports().empty());
}

TEST_F(HolderTest, BlockedCallPostsNothingAtAll) {
    // The counter has to exist before the reply is handed over, or marks posted by then would go
    // uncounted.
    NotificationCounter* marks = new NotificationCounter(RecordingHook::kMark);
    blockFirst = true;
    // This reply would verify and reach the hook if the call were not blocked. It carries no
    // server address, so ServerAnswered has no reason to run either.
    Respond("GameData.getGameData", Verified("{}", "\"isNewSession\":false,\"reloadCount\":4,"));
    EXPECT_EQ(target->count(), 0u);
    EXPECT_TRUE(hook.checked.empty()) << "no bookkeeping";
    EXPECT_EQ(marks->count, 0);
    EXPECT_TRUE(DecodedReports().empty());
    // Only that a server answered is still told.
    Respond("GameData.getGameData", Verified("{}"), "", "127.0.0.1");
    EXPECT_EQ(target->count(), 0u);
    EXPECT_TRUE(hook.checked.empty());
    EXPECT_EQ(hook.addresses, std::vector<std::string>{"127.0.0.1"});
    marks->release();
}

// A reply that parses to an object reaches ReplyChecked even when it ends in a failure, such as a
// digest mismatch. Arrays, unparsable text and the DC_ codes end before that, but the hook still
// hears the server address for them.
TEST_F(HolderTest, TheHookHearsOfTheServerBeforeAndOfObjectRepliesAfterTheCallbackWasQueued) {
    const struct {
        const char* name;
        std::string text;
        bool checked;  // reaches the hook's bookkeeping
    } cases[] = {
        {"verified reply", Verified("{}", "\"reloadCount\":3,"), true},
        {"error reply", "{\"error\":1}", true},
        {"reply without its members", "{\"id\":2}", true},
        {"digest mismatch", "{\"hashKey\":\"x\",\"result\":\"{}\"}", true},
        {"not an object", "[1]", false},
        {"not JSON", "<html>", false},
        {"transport code", "DC_SEND_ERROR", false},
        {"skipped", "DC_SKIP", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new counter for each row starts at zero, so the expected 2 or 1 does not depend on the
        // rows before.
        NotificationCounter* marks = new NotificationCounter(RecordingHook::kMark);
        hook.checked.clear();
        hook.addresses.clear();
        const size_t callbacks = target->count();
        Respond("User.getData|hook", c.text, "", "10.0.0.7");
        EXPECT_EQ(hook.addresses, std::vector<std::string>{"10.0.0.7"});
        ASSERT_EQ(hook.checked.size(), c.checked ? 1u : 0u);
        if (c.checked) {
            // rfind with position 0 is a test for a prefix. The member count at the end of the
            // entry is left out of the comparison.
            EXPECT_EQ(hook.checked[0].rfind("User.getData|hook " + c.text + " ", 0), 0u) << hook.checked[0];
        }
        // Two marks are one for the address and one for the bookkeeping; a reply that ends earlier
        // leaves the address mark alone.
        EXPECT_EQ(marks->count, c.checked ? 2 : 1);
        // A skipped reply brings no callback, and last() would then belong to an earlier row. The
        // counter keeps the order of its latest mark: for a checked reply that is the bookkeeping,
        // after the callback, and otherwise the address, before it.
        if (target->count() > callbacks) {
            // The address mark was delivered before the callback, the bookkeeping's after it.
            EXPECT_EQ(marks->order > target->last().order, c.checked);
        }
        marks->release();
    }
}

}  // namespace
