// The JSON-RPC HTTPS transport against the local server: the request as sent, gzip, statuses, library errors,
// TLS, the receive list, the size limit and the time-out policy.
#include "net/jsonrpc/HttpClient.h"

#include "engine/LogCapture.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"
#include "support/LoopbackPorts.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Json::Rpc::HttpClient;
using zbrtest::LocalGameServer;

// The body is compared byte for byte with what the server received, so the line feed at the end
// belongs to the request.
const char kEchoRequest[] =
    "{\"id\":2,\"jsonrpc\":\"2.0\",\"method\":\"Test.echo\",\"params\":[\"abc\",7,null]}\n";

// Joins the received chunks until Recv returns zero or less. Where the chunk borders fall depends
// on the transfer, so tests that care only about the body compare the joined text.
std::string Drain(HttpClient& client) {
    std::string body;
    std::string chunk;
    while (client.Recv(chunk) > 0) body += chunk;
    return body;
}

// The parser's verdict and its error text are dropped. Callers compare the value they get, so a
// reply that cannot be read shows up there as a mismatch.
Json::Value ParseJson(const std::string& text) {
    Json::Value value;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::unique_ptr<Json::CharReader> parser(reader.newCharReader());
    parser->parse(text.data(), text.data() + text.size(), &value, &errors);
    return value;
}

// Each test gets its own server and folders, but the time-out state of HttpClient is static and
// outlives a client and a test, so the fixture sets it back.
class HttpClientTransport : public ::testing::Test {
protected:
    void SetUp() override {
        folders.Reset();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(server.IsRunning());
        // The bundle goes into the folders that were just reset, so this has to follow the reset.
        // Without the bundle the client could not verify the server.
        zbrtest::InstallCertificateBundle(folders);
        // An earlier silent time-out may have left the limit at 60, and its count would bring the
        // third one, after which the limit sticks, too early.
        HttpClient::timeoutTimer = HttpClient::kDefaultTransferLimit;
        HttpClient::timeOutCountInASession = 0;
        HttpClient::SetSecondLengthForTesting(1000);
    }
    // Some tests shorten the "second" and leave it short. It is static, so it goes back to 1000 ms
    // even when a test stops at a failed assertion.
    void TearDown() override { HttpClient::SetSecondLengthForTesting(1000); }

    std::string EchoURL(const std::string& extra = "") const {
        return server.JsonRpcURL() + "?kvcall=Test.echo&appPlatform=mobile" + extra;
    }

    // Sends one echo call with a scripted action applied to it.
    int64_t SendScripted(const Json::Value& action, HttpClient& client) {
        Json::Value rule;
        // The rule matches the kvcall parameter that EchoURL puts in the query, not the method
        // named in the body.
        rule["match"]["kvcall"] = "Test.echo";
        rule["action"] = action;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(server.Script(rule));
        // The client may have been made without an address. Only the address is changed here, so
        // what a test set before, such as the receive list size, still holds for the transfer.
        client.ChangeAddress(EchoURL());
        return client.Send(kEchoRequest);
    }

    zbrtest::TempAppFolders folders;
    LocalGameServer server;
};

// Checks both ends of one call: what the client hands back, and what the server recorded of verb,
// query, body and headers.
TEST_F(HttpClientTransport, PostsTheRequestAsItIsAndKeepsTheReply) {
    HttpClient client(EchoURL());
    ASSERT_EQ(client.Send(kEchoRequest), 0);
    Json::Value reply = ParseJson(Drain(client));
    EXPECT_EQ(reply["result"], ParseJson("[\"abc\",7,null]"));
    EXPECT_EQ(client.GetIPAddress(), "127.0.0.1");

    Json::Value requests = server.Requests();
    // Exactly one request may arrive; a silent second attempt would show here.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["verb"].asString(), "POST");
    EXPECT_EQ(requests[0]["query"].asString(), "kvcall=Test.echo&appPlatform=mobile");
    EXPECT_EQ(requests[0]["body"].asString(), kEchoRequest);
    EXPECT_EQ(requests[0]["headers"]["Content-Type"].asString(), "application/json-rpc");
    EXPECT_EQ(requests[0]["headers"]["Accept"].asString(), "application/json-rpc");
    // Only the presence of gzip is checked, as the header may list other encodings beside it.
    EXPECT_NE(requests[0]["headers"]["Accept-Encoding"].asString().find("gzip"), std::string::npos);
}

// The reply is 20000 equal letters, which pack well. Reading it as JSON works only if the client
// has unpacked it before storing the chunks.
TEST_F(HttpClientTransport, DecompressesAGzippedReply) {
    HttpClient client(server.JsonRpcURL() + "?kvcall=Test.text");
    ASSERT_EQ(
        client.Send("{\"id\":2,\"jsonrpc\":\"2.0\",\"method\":\"Test.text\",\"params\":[20000,null]}\n"), 0);
    Json::Value reply = ParseJson(Drain(client));
    EXPECT_EQ(reply["result"].asString(), std::string(20000, 'x'));
}

// A netstring puts the length and a colon before the text and a comma after it. Over HTTP the body
// must go out without them even when that format is set.
TEST_F(HttpClientTransport, NetstringFormatLeavesTheBodyAlone) {
    HttpClient client(EchoURL());
    client.SetEncapsulatedFormat(Json::Rpc::NETSTRING);
    ASSERT_EQ(client.Send(kEchoRequest), 0);
    EXPECT_EQ(server.Requests()[0]["body"].asString(), kEchoRequest);
}

// A status other than 200 becomes the return value of Send, 201 included, so a caller may take
// only 0 as success.
TEST_F(HttpClientTransport, StatusOtherThan200IsReturnedAsItIs) {
    const int statuses[] = {404, 500, 503, 201};
    for (int status : statuses) {
        Json::Value action;
        action["status"] = status;
        action["body"] = "<html>error page</html>";
        HttpClient client;
        EXPECT_EQ(SendScripted(action, client), status);
    }
}

TEST_F(HttpClientTransport, EmptyAddressReturnsMinusOne) {
    HttpClient client;
    EXPECT_EQ(client.Send(kEchoRequest), -1);
    // -1 is the client's own code and not one of libcurl's, yet it must have a message too.
    EXPECT_FALSE(client.GetErrorMessage(-1).empty());
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientTransport, RefusedConnectionIsALibraryError) {
    const uint16_t port = zbrtest::ClosedPort();
    // Port 0 would mean that no closed port was found, and the refusal below would then prove
    // nothing.
    ASSERT_NE(port, 0);
    HttpClient client("https://127.0.0.1:" + std::to_string(port) + "/jsonrpc/v2/");
    EXPECT_EQ(client.Send(kEchoRequest), CURLE_COULDNT_CONNECT);
    // Only time-outs lengthen the limit; a refused connection has to leave it at its default.
    EXPECT_EQ(HttpClient::timeoutTimer, HttpClient::kDefaultTransferLimit) << "not a time-out";
}

// Two ways of losing a reply: libcurl reports a partial file when the body ends before its
// declared length, and "got nothing" when the connection closes without a single byte of reply.
TEST_F(HttpClientTransport, CutShortReplyIsALibraryError) {
    Json::Value action;
    action["cut_after"] = 10;
    action["gzip"] = false;
    HttpClient client;
    EXPECT_EQ(SendScripted(action, client), CURLE_PARTIAL_FILE);
    Json::Value drop;
    drop["drop"] = true;
    HttpClient second;
    EXPECT_EQ(SendScripted(drop, second), CURLE_GOT_NOTHING);
}

TEST_F(HttpClientTransport, PlainHttpIsRefused) {
    std::string url = EchoURL();
    // Replaces the five letters of "https" with "http" and keeps host, port and path, so the
    // scheme is the only thing that can cause the refusal.
    url.replace(0, 5, "http");
    HttpClient client(url);
    EXPECT_EQ(client.Send(kEchoRequest), CURLE_UNSUPPORTED_PROTOCOL);
}

// Verification has two parts, each tested alone: first the server's certificate does not lead to
// an authority in the bundle, then it does but names another host. libcurl returns the same code
// for both.
TEST_F(HttpClientTransport, ServerThatDoesNotVerifyIsRefused) {
    zbrtest::InstallCertificateBundle(folders, LocalGameServer::StrangerCABundlePath());
    HttpClient untrusted(EchoURL());
    EXPECT_EQ(untrusted.Send(kEchoRequest), CURLE_PEER_FAILED_VERIFICATION);

    // The right bundle has to be back before the second half, or the unknown authority would cause
    // the failure and the host name would go untested.
    zbrtest::InstallCertificateBundle(folders);
    LocalGameServer::Options options;
    options.certificate = "wronghost";
    LocalGameServer otherName(options);
    ASSERT_TRUE(otherName.IsRunning());
    HttpClient wrongHost(otherName.JsonRpcURL() + "?kvcall=Test.echo");
    EXPECT_EQ(wrongHost.Send(kEchoRequest), CURLE_PEER_FAILED_VERIFICATION);
    // Verification fails during the TLS handshake, before the HTTP request is sent, so neither
    // server may have recorded one.
    EXPECT_TRUE(server.Requests().empty() && otherName.Requests().empty()) << "nothing reached a server";
}

TEST_F(HttpClientTransport, ReceiveListLimitKeepsTheNewestChunks) {
    HttpClient client;
    // A negative size is stored as -1, whatever the number: -7 reads back as -1.
    client.SetRecvListSize(-7);
    EXPECT_EQ(client.GetRecvListSize(), -1);
    // Has to be set before the transfer, since chunks are dropped while they arrive.
    client.SetRecvListSize(1);
    Json::Value action;
    action["body"] = std::string(4000, 'a') + std::string(10, 'z');
    action["gzip"] = false;
    // 4010 bytes in steps of 10 make 401 pieces, and the delay keeps them from arriving as one.
    // With room for one chunk, only the last to arrive may be left.
    action["chunk_size"] = 10;
    action["chunk_delay_ms"] = 1;
    ASSERT_EQ(SendScripted(action, client), 0);
    std::string chunk;
    ASSERT_GT(client.Recv(chunk), 0);
    // Pieces may still be joined on the way, so only the end of the kept chunk is compared and not
    // its whole length.
    EXPECT_EQ(chunk.substr(chunk.size() - 10), std::string(10, 'z'));
    EXPECT_EQ(client.Recv(chunk), 0) << "only one chunk is kept";
}

// The limit counts unpacked bytes and is inclusive: 100000 pass, 100001 do not. It has to hold
// when the length is declared, when it is unknown, and when a small gzipped body grows past it
// while being unpacked.
TEST_F(HttpClientTransport, AReplyBeyondTheSizeLimitIsStoppedWithNothingKept) {
    constexpr int kLimit = 100000;
    Json::Value extra;
    extra["replySizeLimit"] = std::to_string(kLimit);
    zbrtest::UseDeploymentSettings(extra);
    const struct {
        const char* name;
        const char* action;
        bool stopped;
    } cases[] = {
        {"exactly the limit", R"({"body_bytes":100000,"gzip":false})", false},
        {"declared beyond it", R"({"body_bytes":100001,"gzip":false})", true},
        {"of unknown length", R"({"body_bytes":100001,"gzip":false,"no_length":true,"chunk_size":4096})",
         true},
        {"compressed below it, beyond it unpacked", R"({"body_bytes":5000000})", true},
        {"compressed, exactly the limit unpacked", R"({"body_bytes":100000})", false},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that the lines counted below belong to this transfer
        // alone.
        engine::hosttest::LogCapture log;
        HttpClient client;
        const int64_t result = SendScripted(zbrtest::ParseJsonText(c.action), client);
        const std::string body = Drain(client);
        const std::vector<std::string> logged = log.lines();
        // The message must appear once for a stopped reply, however many chunks had come, and not
        // at all for one within the limit.
        const size_t lines = std::count_if(logged.begin(), logged.end(), [](const std::string& line) {
            return line.find("[HttpClient] a reply beyond 100000 bytes was stopped") != std::string::npos;
        });
        if (c.stopped) {
            EXPECT_EQ(result, CURLE_FILESIZE_EXCEEDED) << c.name;
            // What arrived before the stop is thrown away, so a caller never reads the beginning
            // of a reply that was too long.
            EXPECT_EQ(body, "") << c.name;
            EXPECT_EQ(lines, 1u) << c.name;
        } else {
            EXPECT_EQ(result, 0) << c.name;
            EXPECT_EQ(body.size(), static_cast<size_t>(kLimit)) << c.name;
            EXPECT_EQ(lines, 0u) << c.name;
        }
    }
}

// The new limit is the time of the last chunk plus the limit, at most 180: 40 and 45 give 85, 150
// and 45 would be 195 and give 180, and 120 and 60 reach 180 exactly.
TEST(HttpClientStretchedLimit, GrowsWithTheTimeOfTheLastChunkUpToTheMaximum) {
    struct Case {
        int64_t elapsed, limit, expected;
    } cases[] = {{0, 45, 45}, {40, 45, 85}, {150, 45, 180}, {120, 60, 180}, {10, 60, 70}};
    for (const Case& c : cases)
        EXPECT_EQ(HttpClient::StretchedLimit(c.elapsed, c.limit), c.expected) << c.elapsed << "+" << c.limit;
}

// The policy's limits run on a short "second" here; the numbers are those of
// the game (45, 60, 180 and three silent time-outs).
class HttpClientTimeLimits : public HttpClientTransport {
protected:
    // Lets one call time out without a byte of reply. At 10 ms a "second" the limit of 45 lasts
    // 450 ms and that of 60 lasts 600 ms, both far below the server's delay of 10000 ms. The real
    // length is restored afterwards, so that a following SendWithData is not hurried.
    int64_t SendSilent() {
        HttpClient::SetSecondLengthForTesting(10);
        Json::Value action;
        action["delay_ms"] = 10000;
        HttpClient client;
        int64_t result = SendScripted(action, client);
        HttpClient::SetSecondLengthForTesting(1000);
        return result;
    }
    // No action is scripted, so the server answers normally and data arrives.
    int64_t SendWithData() {
        HttpClient client(EchoURL());
        return client.Send(kEchoRequest);
    }
};

// Data brings the limit back to 45 but leaves the count alone: one silent time-out before the good
// call and two after it make three. From then on the limit stays at 60 even after data.
TEST_F(HttpClientTimeLimits, SilentTimeOutsLengthenTheLimitUntilTheThirdSticks) {
    EXPECT_EQ(SendSilent(), CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(HttpClient::timeoutTimer, 60);
    EXPECT_EQ(HttpClient::timeOutCountInASession, 1);

    ASSERT_EQ(SendWithData(), 0);
    EXPECT_EQ(HttpClient::timeoutTimer, 45) << "data brings the limit back";

    EXPECT_EQ(SendSilent(), CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(SendSilent(), CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(HttpClient::timeOutCountInASession, 3);
    ASSERT_EQ(SendWithData(), 0);
    EXPECT_EQ(HttpClient::timeoutTimer, 60) << "after three silent time-outs the limit stays long";
}

TEST_F(HttpClientTimeLimits, ArrivingDataStretchesTheLimit) {
    // 45 "seconds" of 20 ms: 900 ms. The chunks come 600 ms apart, so the
    // whole transfer takes longer than the starting limit yet succeeds.
    HttpClient::SetSecondLengthForTesting(20);
    Json::Value action;
    action["gzip"] = false;
    Json::Value pieces(Json::arrayValue);
    // The chunks arrive at about 0, 600 and 1200 ms. The one at 600 ms is 30 "seconds" in and
    // moves the limit to 30 + 45 = 75, which is 1500 ms, so the last one still comes in time.
    for (int delay : {0, 600, 600}) {
        Json::Value piece;
        piece["after_ms"] = delay;
        piece["bytes"] = 1;
        pieces.append(piece);
    }
    action["pieces"] = pieces;
    HttpClient client;
    EXPECT_EQ(SendScripted(action, client), 0);
    EXPECT_EQ(ParseJson(Drain(client))["result"], ParseJson("[\"abc\",7,null]"));
}

// One byte arrives at once and then nothing for 5000 ms, so the transfer ends at about 900 ms. As
// data had come, this is no silent time-out: the limit for later calls stays 45 and the count
// stays 0.
TEST_F(HttpClientTimeLimits, SilenceAfterDataTimesOutWithoutLengtheningLaterLimits) {
    HttpClient::SetSecondLengthForTesting(20);
    Json::Value action;
    action["gzip"] = false;
    action["pieces"] = ParseJson("[{\"after_ms\":0,\"bytes\":1},{\"after_ms\":5000}]");
    HttpClient client;
    EXPECT_EQ(SendScripted(action, client), CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(HttpClient::timeoutTimer, 45);
    EXPECT_EQ(HttpClient::timeOutCountInASession, 0);
}

TEST_F(HttpClientTimeLimits, NoTransferOutlivesTheMaximum) {
    // 180 "seconds" of 10 ms: 1.8 s, while a chunk arrives every 200 ms for 4 s.
    HttpClient::SetSecondLengthForTesting(10);
    Json::Value action;
    action["gzip"] = false;
    action["body"] = std::string(20, 'a');
    // Each byte comes 20 "seconds" after the one before and would stretch the limit without end.
    // From the chunk at 140 on, 140 + 45 = 185 is beyond the maximum, so 180 ends the transfer.
    action["chunk_size"] = 1;
    action["chunk_delay_ms"] = 200;
    HttpClient client;
    EXPECT_EQ(SendScripted(action, client), CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(HttpClient::timeOutCountInASession, 0);
}

}  // namespace
