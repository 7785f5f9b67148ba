// The transfers' shared caches against the local server: later requests to a server resume its TLS
// session on a connection of their own, a request whose answer is lost is never sent again, several
// workers share the caches at once, and verification still refuses a server the CA bundle does not
// vouch for, also after the bundle changed under a resumable session.
#include "net/CurlSupport.h"

#include "net/WorkerRequest.h"
#include "support/LocalGameServer.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>
#include <json/json.h>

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

    WorkerRequest::Result Post(const LocalGameServer& to, const std::string& body) {
        WorkerRequest request;
        request.owner = "CurlSupportTest";
        request.url = to.BaseURL() + "/echo";
        request.body = body;
        return request.Perform();
    }

    zbrtest::TempAppFolders folders;
    LocalGameServer server;
};

TEST_F(CurlSupportThreads, LaterRequestsResumeTheTlsSession) {
    for (int i = 0; i < 3; ++i) {
        WorkerRequest::Result result = Post(server, "n=" + std::to_string(i));
        ASSERT_EQ(result.code, CURLE_OK);
        EXPECT_EQ(result.status, 200);
        EXPECT_EQ(result.body, "n=" + std::to_string(i));
    }
    Json::Value requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_FALSE(requests[0]["tls_resumed"].asBool());
    for (int i = 1; i < 3; ++i) {
        EXPECT_NE(requests[i]["connection"], requests[i - 1]["connection"]) << "a connection of its own";
        EXPECT_TRUE(requests[i]["tls_resumed"].asBool()) << "no second full handshake";
    }
}

TEST_F(CurlSupportThreads, ARequestWhoseAnswerIsLostIsNotSentAgain) {
    ASSERT_EQ(Post(server, "first").code, CURLE_OK);
    ASSERT_TRUE(server.Script(R"({"match": {"path": "/echo"}, "action": {"drop": true}, "times": 1})"));
    EXPECT_NE(Post(server, "counted once").code, CURLE_OK);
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

TEST_F(CurlSupportThreads, WorkersShareTheCachesAtTheSameTime) {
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
    // Only the first handshakes, made before any session was cached, are full ones.
    int resumed = 0;
    for (const Json::Value& request : server.Requests()) resumed += request["tls_resumed"].asBool() ? 1 : 0;
    EXPECT_GE(resumed, kWorkers * kEach - kWorkers);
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
