// The server-side JSON-RPC dispatcher: single and batch requests, invalid requests, method registration and
// texts that cannot be read.
#include "net/jsonrpc/JsonRpcHandler.h"

#include "net/jsonrpc/CompactJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json::Rpc::Handler;
using Json::Rpc::RpcMethod;

// Registered methods of the tests: an echo, one that answers nothing and one
// that reports failure.
class Methods {
public:
    // Copies id and params back, so the expected texts follow straight from the request. Reading a
    // missing member of the const msg yields null, which is why a request without params would get
    // a null result.
    bool Echo(const Json::Value& msg, Json::Value& response) {
        response["jsonrpc"] = "2.0";
        response["id"] = msg["id"];
        response["result"] = msg["params"];
        // Only Echo counts its calls, which lets tests prove that a refused request never reached
        // a method, or which of two objects answered.
        ++calls;
        return true;
    }
    // Reports success but leaves the response null; the batch test uses it to show that such an
    // entry gets no place in the answer.
    bool Silent(const Json::Value&, Json::Value&) { return true; }
    // Fills the response and still returns false, so a test can check that Process hands on both
    // the text and the failure.
    bool Refuse(const Json::Value& msg, Json::Value& response) {
        response["jsonrpc"] = "2.0";
        response["id"] = msg["id"];
        response["error"] = "refused";
        return false;
    }
    int calls = 0;
};

// The registered methods act on the fixture's own Methods object, so methods.calls reflects what
// the handler ran. That object is declared before the handler and therefore outlives it.
class HandlerTest : public ::testing::Test {
protected:
    HandlerTest() {
        handler.AddMethod(new RpcMethod<Methods>(methods, &Methods::Echo, "echo"));
        handler.AddMethod(new RpcMethod<Methods>(methods, &Methods::Silent, "silent"));
        handler.AddMethod(new RpcMethod<Methods>(methods, &Methods::Refuse, "refuse"));
    }

    // Turns a response into text for comparison. A response left null gives "null" without the
    // trailing newline that GetString writes, so the two cases stay distinct. The result pointer
    // may be omitted when only the call itself matters.
    std::string Answer(const std::string& request, bool* result = nullptr) {
        Json::Value response;
        bool ok = handler.Process(request, response);
        if (result) *result = ok;
        return response.isNull() ? "null" : handler.GetString(response);
    }

    Methods methods;
    Handler handler;
};

struct Exchange {
    const char* name;
    const char* request;
    const char* response;
    bool result;
};

TEST_F(HandlerTest, AnswersSingleRequestsAndErrors) {
    // Expected texts list their keys alphabetically because Json::Value keeps object members
    // sorted, whatever order the method set them in. An unknown method still returns the request's
    // id "x", whereas a request without an id, or a text that cannot be parsed, gets a null id.
    const Exchange cases[] = {
        {"registered method", R"({"jsonrpc":"2.0","id":7,"method":"echo","params":[1,"a"]})",
         "{\"id\":7,\"jsonrpc\":\"2.0\",\"result\":[1,\"a\"]}\n", true},
        {"method reporting failure", R"({"jsonrpc":"2.0","id":1,"method":"refuse"})",
         "{\"error\":\"refused\",\"id\":1,\"jsonrpc\":\"2.0\"}\n", false},
        {"not JSON", "{\"jsonrpc\":",
         "{\"error\":{\"code\":-32700,\"message\":\"Parse error.\"},\"id\":null,"
         "\"jsonrpc\":\"2.0\"}\n",
         false},
        {"unknown method keeps the id", R"({"jsonrpc":"2.0","id":"x","method":"nope"})",
         "{\"error\":{\"code\":-32601,\"message\":\"Method not found.\"},\"id\":\"x\",\"jsonrpc\":\"2.0\"}\n",
         false},
        {"empty method name", R"({"jsonrpc":"2.0","method":""})",
         "{\"error\":{\"code\":-32601,\"message\":\"Method not found.\"},\"id\":null,\"jsonrpc\":\"2.0\"}\n",
         false},
    };
    for (const Exchange& c : cases) {
        // Starts from the opposite of the expected value, so a match can only come from what
        // Process returned.
        bool result = !c.result;
        EXPECT_EQ(Answer(c.request, &result), c.response) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
    }
}

TEST_F(HandlerTest, TextsTooDeepForTheReaderAreParseErrors) {
    const std::string parseError =
        "{\"error\":{\"code\":-32700,\"message\":\"Parse error.\"},\"id\":null,\"jsonrpc\":\"2.0\"}\n";
    // Every bracket is closed here, so the params are well-formed JSON and depth alone (2000
    // levels) makes the reader refuse them.
    const std::string deepParams = std::string(2000, '[') + std::string(2000, ']');
    // The first two texts are also unclosed; the last two wrap the deep params in a single request
    // and in a batch. The batch too must yield one plain error object, not an array, because
    // parsing fails before there are entries to answer.
    const std::string texts[] = {
        std::string(1000, '['),
        std::string(100000, '['),
        R"({"jsonrpc":"2.0","id":1,"method":"echo","params":)" + deepParams + "}",
        R"([{"jsonrpc":"2.0","id":1,"method":"echo","params":)" + deepParams + "}]",
    };
    for (const std::string& text : texts) {
        bool result = true;
        EXPECT_EQ(Answer(text, &result), parseError) << text.substr(0, 60);
        EXPECT_FALSE(result);
        // The C string overload has to refuse the same texts as the std::string one used by
        // Answer.
        Json::Value response;
        EXPECT_FALSE(handler.Process(text.c_str(), response));
    }
    // The last two texts name the registered echo, so a zero count shows that nothing was
    // dispatched from a partly read text.
    EXPECT_EQ(methods.calls, 0);
}

TEST_F(HandlerTest, RejectsInvalidRequests) {
    // These texts all parse as JSON, so they must give -32600 and not the parse error -32700. The
    // version has to be the string "2.0": the number 2.0 is refused as well. The bare string and
    // the number 12 fail because they are not request objects.
    const char* invalid[] = {
        R"({"jsonrpc":"2.0","id":{"a":1},"method":"echo"})",  // object id
        R"({"jsonrpc":"2.0","id":[1],"method":"echo"})",      // array id
        R"({"jsonrpc":"1.0","id":1,"method":"echo"})",
        R"({"jsonrpc":2.0,"id":1,"method":"echo"})",
        R"({"id":1,"method":"echo"})",
        R"({"jsonrpc":"2.0","id":1,"method":5})",
        R"({"jsonrpc":"2.0","id":1})",
        R"("echo")",
        "12",
    };
    // The error carries a null id even for requests whose own id is a valid 1, unlike the
    // unknown-method error, which keeps it.
    for (const char* request : invalid) {
        bool result = true;
        EXPECT_EQ(Answer(request, &result),
                  "{\"error\":{\"code\":-32600,\"message\":\"Invalid JSON-RPC request.\"},\"id\":null,"
                  "\"jsonrpc\":\"2.0\"}\n")
            << request;
        EXPECT_FALSE(result) << request;
    }
    EXPECT_EQ(methods.calls, 0);
}

TEST_F(HandlerTest, BatchKeepsOnlyNonNullResponsesInOrder) {
    bool result = false;
    // The second entry's response stays null and is dropped, so the answer goes straight from id 1
    // to id 3 with no null between them.
    std::string answer = Answer(R"([{"jsonrpc":"2.0","id":1,"method":"echo","params":1},
                                   {"jsonrpc":"2.0","id":2,"method":"silent"},
                                   {"jsonrpc":"2.0","id":3,"method":"echo","params":3}])",
                                &result);
    EXPECT_TRUE(result);
    EXPECT_EQ(answer,
              "[{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":1},{\"id\":3,\"jsonrpc\":\"2.0\",\"result\":3}]\n");

    // A batch returns true even though both entries fail; the errors show only in the array. Sent
    // alone, the unknown method would return false.
    answer = Answer(R"([{"jsonrpc":"2.0","id":1,"method":"nope"}, 5])", &result);
    EXPECT_TRUE(result);
    Json::Value parsed;
    ASSERT_TRUE(Json::Rpc::ParseLenient(answer, parsed));
    // Asserted rather than expected, since the lines below index both entries. The 5 is valid JSON
    // but no request object, hence -32600 in second place.
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0]["error"]["code"].asInt(), -32601);
    EXPECT_EQ(parsed[1]["error"]["code"].asInt(), -32600);
}

TEST_F(HandlerTest, DescribeListsMethodsAndCannotBeDeleted) {
    Json::Value description;
    description["returns"] = "the params";
    handler.AddMethod(new RpcMethod<Methods>(methods, &Methods::Echo, "described", description));
    // Deleting the built-in method has no effect: the call below still succeeds and lists it.
    // Deleting "silent" in the same way does remove that one.
    handler.DeleteMethod("system.describe");
    handler.DeleteMethod("silent");

    Json::Value response;
    ASSERT_TRUE(handler.Process(R"({"jsonrpc":"2.0","id":4,"method":"system.describe"})", response));
    EXPECT_EQ(response["id"].asInt(), 4);
    // The const reference selects the reading form of operator[], which does not insert missing
    // keys, so the lookups cannot create the members that are checked afterwards.
    const Json::Value& result = response["result"];
    EXPECT_EQ(result["system.describe"]["description"].asString(), "List the RPC methods available");
    EXPECT_TRUE(result["system.describe"]["parameters"].isNull());
    EXPECT_EQ(result["system.describe"]["returns"].asString(),
              "Object that contains description of all methods registered");
    EXPECT_EQ(result["described"]["returns"].asString(), "the params");
    // echo was registered without a description, so the test looks for its key and not for any
    // content.
    EXPECT_TRUE(result.isMember("echo"));
    EXPECT_FALSE(result.isMember("silent"));
}

TEST_F(HandlerTest, FirstRegisteredMethodOfANameWinsAndDeleteRemovesOnlyIt) {
    Methods second;
    // A duplicate name is accepted, but calls keep going to the earlier registration until that
    // one is deleted.
    handler.AddMethod(new RpcMethod<Methods>(second, &Methods::Echo, "echo"));
    Answer(R"({"jsonrpc":"2.0","id":1,"method":"echo"})");
    EXPECT_EQ(methods.calls, 1);
    EXPECT_EQ(second.calls, 0);

    // Removes just the first "echo"; the later one then takes over, so the next request raises
    // second.calls from 0 to 1.
    handler.DeleteMethod("echo");
    Answer(R"({"jsonrpc":"2.0","id":1,"method":"echo"})");
    EXPECT_EQ(second.calls, 1);
}

TEST_F(HandlerTest, CStringFormMatchesStringForm) {
    Json::Value a, b;
    handler.Process(R"({"jsonrpc":"2.0","id":9,"method":"echo","params":[true]})", a);
    handler.Process(std::string(R"({"jsonrpc":"2.0","id":9,"method":"echo","params":[true]})"), b);
    EXPECT_EQ(a, b);
    Json::Value none;
    // A null C string is handled like unreadable text: Process returns false and fills in the
    // -32700 error.
    EXPECT_FALSE(handler.Process(static_cast<const char*>(nullptr), none));
    EXPECT_EQ(none["error"]["code"].asInt(), -32700);
}

}  // namespace
