// The transfer handles given back with their caches, against the local server: later requests to a
// server reuse its live connection with none of the earlier request's options, a connection the
// server closed is reopened with the TLS session resumed, a request whose answer is lost on a reused
// connection is never sent again, several workers transfer at once, and verification still refuses
// a server the CA bundle does not vouch for, also after the bundle changed under a live connection.
// Calls started together to one service share its one live connection instead of a handshake
// each, in the order they started; a slow transfer holds up no other for longer than the short wait
// (nor at all when the server closes its connections), and none to another service at all; an idle
// second handle of the service does not carry a call past one under way.
#include "net/CurlSupport.h"

#include "net/WorkerRequest.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using zbrtest::LocalGameServer;
using zobrin::WorkerRequest;

class CurlSupportThreads : public ::testing::Test {
protected:
    void SetUp() override {
        folders.Reset();
        ASSERT_TRUE(server.IsRunning());
        zbrtest::InstallCertificateBundle(folders);
    }

    void TearDown() override { zobrin::CurlSupport::SetLongestHandleWaitForTesting(-1); }

    WorkerRequest::Result Post(const LocalGameServer& to, const std::string& body,
                               const std::string& query = "") {
        WorkerRequest request;
        request.owner = "CurlSupportTest";
        request.url = to.BaseURL() + "/echo" + query;
        request.body = body;
        return request.Perform();
    }

    // Waits until the server has received `count` requests.
    bool ServerReceived(size_t count) {
        for (int i = 0; i < 2000; ++i) {
            if (server.Requests().size() >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    std::vector<std::string> BodiesInArrivalOrder() {
        std::vector<std::string> bodies;
        for (const Json::Value& request : server.Requests()) bodies.push_back(request["body"].asString());
        return bodies;
    }

    zbrtest::TempAppFolders folders;
    LocalGameServer server;
};

TEST_F(CurlSupportThreads, LaterRequestsReuseTheLiveConnection) {
    for (int i = 0; i < 3; ++i) {
        WorkerRequest::Result result = Post(server, "n=" + std::to_string(i));
        ASSERT_EQ(result.code, CURLE_OK);
        EXPECT_EQ(result.status, 200);
        EXPECT_EQ(result.body, "n=" + std::to_string(i));
    }
    Json::Value requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const Json::Value& request : requests) EXPECT_EQ(request["connection"], requests[0]["connection"]);
    EXPECT_EQ(requests[0]["headers"]["Content-Type"].asString(), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0]["headers"]["Content-Length"].asString(), "3");
}

TEST_F(CurlSupportThreads, AHandleGivenBackKeepsItsConnectionButNoneOfItsOptions) {
    WorkerRequest first;
    first.owner = "CurlSupportTest";
    first.url = server.BaseURL() + "/echo";
    first.body = "first";
    first.userAgent = "FirstAgent/1";
    first.headers = {"X-First: 1", "Content-Type: text/plain"};
    ASSERT_EQ(first.Perform().body, "first");
    // The first request's header list is gone by now: a handle still pointing
    // at it would read freed memory.
    ASSERT_EQ(Post(server, "second").body, "second");
    Json::Value requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1]["connection"], requests[0]["connection"]);
    const Json::Value& headers = requests[1]["headers"];
    EXPECT_FALSE(headers.isMember("User-Agent"));
    EXPECT_FALSE(headers.isMember("X-First"));
    EXPECT_EQ(headers["Content-Type"].asString(), "application/x-www-form-urlencoded");
}

TEST_F(CurlSupportThreads, AConnectionTheServerClosedIsReopenedWithTheSessionResumed) {
    ASSERT_TRUE(server.Script(R"({"match": {"path": "/echo"}, "action": {"headers": {"Connection": "close"}},
                                  "times": 1})"));
    ASSERT_EQ(Post(server, "first").body, "first");
    WorkerRequest::Result second = Post(server, "second");
    ASSERT_EQ(second.code, CURLE_OK);
    EXPECT_EQ(second.body, "second");
    Json::Value requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[1]["connection"], requests[0]["connection"]);
    EXPECT_TRUE(requests[1]["tls_resumed"].asBool()) << "no second full handshake";
}

TEST_F(CurlSupportThreads, ARequestWhoseAnswerIsLostIsNotSentAgain) {
    // The first request leaves a live connection, which the second reuses.
    ASSERT_EQ(Post(server, "first").code, CURLE_OK);
    ASSERT_TRUE(server.Script(R"({"match": {"path": "/echo"}, "action": {"drop": true}, "times": 1})"));
    EXPECT_EQ(Post(server, "counted once").code, CURLE_GOT_NOTHING);
    EXPECT_EQ(Post(server, "third").body, "third");
    Json::Value requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1]["body"].asString(), "counted once");
    EXPECT_EQ(requests[2]["body"].asString(), "third");
}

TEST_F(CurlSupportThreads, AChangedBundleIsCheckedAgainstEvenWithAResumableSession) {
    ASSERT_EQ(Post(server, "a").code, CURLE_OK);
    zbrtest::InstallCertificateBundle(folders, LocalGameServer::StrangerCABundlePath());
    EXPECT_EQ(Post(server, "b").code, CURLE_PEER_FAILED_VERIFICATION);
    zbrtest::InstallCertificateBundle(folders);
    EXPECT_EQ(Post(server, "c").code, CURLE_OK);
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(CurlSupportThreads, AHandleTakenBeforeTheBundleChangedIsCheckedAgainstTheNewOne) {
    ASSERT_EQ(Post(server, "a").code, CURLE_OK);
    // The handle with the live, verified connection.
    CURL* handle = zobrin::CurlSupport::TakeHandle();
    ASSERT_NE(handle, nullptr);
    zbrtest::InstallCertificateBundle(folders, LocalGameServer::StrangerCABundlePath());
    const std::string url = server.BaseURL() + "/echo";
    const std::string text = "b";
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    zobrin::CurlSupport::PostBody body{&text};
    zobrin::CurlSupport::SetPostBody(handle, body);
    zobrin::CurlSupport::ApplyTransferSettings(handle, 20, 0);
    EXPECT_EQ(zobrin::CurlSupport::PerformPost(handle, body), CURLE_PEER_FAILED_VERIFICATION);
    zobrin::CurlSupport::GiveBack(handle);
    zbrtest::InstallCertificateBundle(folders);
    ASSERT_EQ(Post(server, "c").code, CURLE_OK);
    Json::Value requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[1]["connection"], requests[0]["connection"]) << "the old handle was closed";
}

TEST_F(CurlSupportThreads, WorkersTransferAtTheSameTime) {
    const int kWorkers = 6;
    const int kEach = 5;
    std::vector<int> answered(kWorkers, 0);
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i) {
                const std::string body = std::to_string(w) + "/" + std::to_string(i);
                WorkerRequest::Result result = Post(server, body);
                if (result.code == CURLE_OK && result.body == body) ++answered[w];
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(answered, std::vector<int>(kWorkers, kEach));
    // No more connections than requests in flight at once.
    std::set<int> connections;
    for (const Json::Value& request : server.Requests()) connections.insert(request["connection"].asInt());
    EXPECT_LE(connections.size(), static_cast<size_t>(kWorkers));
}

TEST_F(CurlSupportThreads, CallsStartedTogetherShareOneConnection) {
    // No idle handle and no live connection to begin with, as at the start-up;
    // a wait long enough that a slow machine shares as a fast one does.
    zobrin::CurlSupport::CloseIdleHandlesForTesting();
    zobrin::CurlSupport::SetLongestHandleWaitForTesting(20000);
    const int kCallers = 7;
    std::vector<int> answered(kCallers, 0);
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c) {
        callers.emplace_back([&, c] {
            const std::string body = "caller " + std::to_string(c);
            WorkerRequest::Result result = Post(server, body);
            if (result.code == CURLE_OK && result.body == body) answered[c] = 1;
        });
    }
    for (std::thread& caller : callers) caller.join();
    EXPECT_EQ(answered, std::vector<int>(kCallers, 1));
    std::set<int> connections;
    for (const Json::Value& request : server.Requests()) connections.insert(request["connection"].asInt());
    EXPECT_EQ(connections.size(), 1u) << "a handshake for each call started together";
}

TEST_F(CurlSupportThreads, ASecondIdleHandleCarriesNoCallPastOneUnderWay) {
    // Two handles of the service with a live connection each, as a wait that
    // ran out leaves them.
    zobrin::CurlSupport::CloseIdleHandlesForTesting();
    zobrin::CurlSupport::SetLongestHandleWaitForTesting(0);
    std::vector<std::thread> pair;
    for (const char* body : {"pair 1", "pair 2"})
        pair.emplace_back([this, body] { Post(server, body, R"(?script={"delay_ms":1000})"); });
    for (std::thread& caller : pair) caller.join();
    std::set<int> paired;
    for (const Json::Value& request : server.Requests()) paired.insert(request["connection"].asInt());
    ASSERT_EQ(paired.size(), 2u);
    // A call while another is under way waits for that one's connection.
    zobrin::CurlSupport::SetLongestHandleWaitForTesting(20000);
    std::thread slow([this] { Post(server, "slow", R"(?script={"delay_ms":300})"); });
    ASSERT_TRUE(ServerReceived(3));
    EXPECT_EQ(Post(server, "next").body, "next");
    slow.join();
    Json::Value requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[3]["body"].asString(), "next");
    EXPECT_EQ(requests[3]["connection"], requests[2]["connection"]) << "the idle second connection was used";
}

TEST_F(CurlSupportThreads, ASlowTransferHoldsUpNoCallToAnotherService) {
    zobrin::CurlSupport::CloseIdleHandlesForTesting();
    zobrin::CurlSupport::SetLongestHandleWaitForTesting(20000);
    LocalGameServer other;
    ASSERT_TRUE(other.IsRunning());
    ASSERT_EQ(Post(other, "first").body, "first");  // the other service's connection, given back
    std::atomic<int> slowDone{0};
    std::thread slow([this, &slowDone] {
        Post(server, "slow", R"(?script={"delay_ms":2000})");
        ++slowDone;
    });
    ASSERT_TRUE(ServerReceived(1));
    EXPECT_EQ(Post(other, "quick").body, "quick");
    EXPECT_EQ(slowDone.load(), 0) << "the call waited for a transfer to another service";
    slow.join();
    std::set<int> connections;
    for (const Json::Value& request : other.Requests()) connections.insert(request["connection"].asInt());
    EXPECT_EQ(connections.size(), 1u) << "the other service's live connection was not reused";
}

TEST(CurlSupportServices, AServiceIsTheSchemeHostAndPortInLowerCase) {
    const struct {
        const char* url;
        const char* service;
    } kCases[] = {
        {"https://Game.Example.com:8443/rpc?x=1", "https://game.example.com:8443"},
        {"https://cdn.example.com/packs/a.zip", "https://cdn.example.com"},
        {"https://127.0.0.1:9/v2/tpc-tracker.php", "https://127.0.0.1:9"},
        {"https://host.example.com?query", "https://host.example.com"},
        {"https://host.example.com#part", "https://host.example.com"},
        {"https://host.example.com", "https://host.example.com"},
        {"not an address", ""},
        {"", ""},
    };
    for (const auto& c : kCases) EXPECT_EQ(zobrin::CurlSupport::ServiceOf(c.url), c.service) << c.url;
}

TEST_F(CurlSupportThreads, WaitingCallersReachTheServerInTheOrderTheyCame) {
    zobrin::CurlSupport::CloseIdleHandlesForTesting();
    zobrin::CurlSupport::SetLongestHandleWaitForTesting(20000);
    // One place held here and one by a slow call: the three after it wait in
    // line and then go one at a time.
    CURL* held = zobrin::CurlSupport::TakeHandle();
    ASSERT_NE(held, nullptr);
    std::vector<std::thread> callers;
    callers.emplace_back([this] { Post(server, "slow", R"(?script={"delay_ms":400})"); });
    ASSERT_TRUE(ServerReceived(1));
    // Each caller is in line before the next one starts.
    for (const char* next : {"first", "second", "third"}) {
        const uint64_t before = zobrin::CurlSupport::CallersLinedUpForTesting();
        callers.emplace_back([this, next] { Post(server, next); });
        EXPECT_TRUE(zbrtest::WaitFor([before] {
            return zobrin::CurlSupport::CallersLinedUpForTesting() > before;
        })) << next;
    }
    for (std::thread& caller : callers) caller.join();
    zobrin::CurlSupport::GiveBack(held);
    EXPECT_EQ(BodiesInArrivalOrder(), (std::vector<std::string>{"slow", "first", "second", "third"}));
}

TEST_F(CurlSupportThreads, SlowTransfersHoldUpAnotherCallOnlyBriefly) {
    zobrin::CurlSupport::CloseIdleHandlesForTesting();
    std::atomic<int> slowDone{0};
    std::vector<std::thread> slowCallers;
    for (const char* slow : {"slow 1", "slow 2"}) {
        slowCallers.emplace_back([this, slow, &slowDone] {
            Post(server, slow, R"(?script={"delay_ms":2000})");
            ++slowDone;
        });
    }
    ASSERT_TRUE(ServerReceived(2));
    WorkerRequest::Result result = Post(server, "quick");
    EXPECT_EQ(slowDone.load(), 0) << "the call waited for a slow transfer to end";
    EXPECT_EQ(result.code, CURLE_OK);
    EXPECT_EQ(result.body, "quick");
    for (std::thread& caller : slowCallers) caller.join();
}

TEST_F(CurlSupportThreads, NoCallerWaitsForAServerThatClosesItsConnections) {
    zobrin::CurlSupport::CloseIdleHandlesForTesting();
    zobrin::CurlSupport::SetLongestHandleWaitForTesting(20000);
    ASSERT_EQ(Post(server, "closed", R"(?script={"headers":{"Connection":"close"}})").body, "closed");
    std::atomic<int> slowDone{0};
    std::vector<std::thread> slowCallers;
    for (const char* slow : {"slow 1", "slow 2"}) {
        slowCallers.emplace_back([this, slow, &slowDone] {
            Post(server, slow, R"(?script={"delay_ms":2000,"headers":{"Connection":"close"}})");
            ++slowDone;
        });
    }
    ASSERT_TRUE(ServerReceived(3));
    EXPECT_EQ(Post(server, "quick").body, "quick");
    EXPECT_EQ(slowDone.load(), 0) << "the call waited for a handle whose connection would be gone";
    for (std::thread& caller : slowCallers) caller.join();
}

TEST_F(CurlSupportThreads, VerificationStillRefusesAServerOfAnotherName) {
    ASSERT_EQ(Post(server, "a").code, CURLE_OK);
    LocalGameServer::Options options;
    options.certificate = "wronghost";
    LocalGameServer stranger(options);
    ASSERT_TRUE(stranger.IsRunning());
    EXPECT_EQ(Post(stranger, "b").code, CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_EQ(Post(stranger, "c").code, CURLE_PEER_FAILED_VERIFICATION) << "a refused server is never cached";
    EXPECT_EQ(Post(server, "d").code, CURLE_OK);
}

}  // namespace
