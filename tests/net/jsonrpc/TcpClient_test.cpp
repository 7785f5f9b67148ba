// The TCP JSON-RPC client against the TCP server, in both formats, and its errors.
#include "net/jsonrpc/TcpClient.h"

#include "net/jsonrpc/JsonRpcServer.h"
#include "net/jsonrpc/Netstring.h"
#include "support/LoopbackPorts.h"

#include <sys/socket.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using Json::Rpc::NETSTRING;
using Json::Rpc::RAW;
using Json::Rpc::TcpClient;
using Json::Rpc::TcpServer;

// Runs a TcpClient and a TcpServer against each other on a loopback port, both driven from the
// test's own thread. The fixture starts a server whose "echo" method returns the request's params
// as the result, and its test runs once for each framing format. Since no thread serves in the
// background, WaitMessage has to be called at the right moments: once after Connect to accept, and
// again after Send to answer, before Recv can read anything. Two further tests cover a badly
// framed answer and failed connects.
class Echo {
public:
    bool Call(const Json::Value& msg, Json::Value& response) {
        response["jsonrpc"] = "2.0";
        response["id"] = msg["id"];
        response["result"] = msg["params"];
        return true;
    }
};

class TcpClientTest : public ::testing::TestWithParam<Json::Rpc::EncapsulatedFormat> {
protected:
    void SetUp() override {
        port = zbrtest::FreePort(SOCK_STREAM);
        server.reset(new TcpServer("127.0.0.1", port));
        server->SetEncapsulatedFormat(GetParam());
        server->AddMethod(new Json::Rpc::RpcMethod<Echo>(echo, &Echo::Call, "echo"));
        ASSERT_TRUE(server->Bind());
        ASSERT_TRUE(server->Listen());
    }
    Echo echo;
    uint16_t port = 0;
    std::unique_ptr<TcpServer> server;
};

TEST_P(TcpClientTest, CallsTheServerInItsFormat) {
    TcpClient client("127.0.0.1", port);
    client.SetEncapsulatedFormat(GetParam());
    // The kernel completes the handshake from the listen backlog, so Connect returns on this
    // thread although the server has not accepted yet.
    ASSERT_TRUE(client.Connect());
    EXPECT_NE(client.GetSocket(), -1);
    server->WaitMessage(2000);  // accept

    const std::string request = R"({"jsonrpc":"2.0","id":3,"method":"echo","params":[1]})";
    // Send returns the bytes put on the wire, framing included: the 53-byte request gives 53 in
    // raw format and 57 as the netstring "53:" + request + ",".
    EXPECT_EQ(
        client.Send(request),
        static_cast<ssize_t>(GetParam() == NETSTRING ? netstring::encode(request).size() : request.size()));
    server->WaitMessage(2000);
    std::string answer;
    EXPECT_GT(client.Recv(answer), 0);
    // Members come out sorted by key, not in the order Echo sets them. The text is the same in
    // both formats, so Recv has already taken the netstring framing off.
    EXPECT_EQ(answer, "{\"id\":3,\"jsonrpc\":\"2.0\",\"result\":[1]}\n");

    client.Close();
    EXPECT_EQ(client.GetSocket(), -1);
    EXPECT_EQ(client.Send(request), -1);
    EXPECT_EQ(client.Recv(answer), -1);
}

INSTANTIATE_TEST_SUITE_P(Formats, TcpClientTest, ::testing::Values(RAW, NETSTRING));

TEST(TcpClient, MalformedNetstringFromThePeerIsAnErrorNotAThrow) {
    uint16_t port = zbrtest::FreePort(SOCK_STREAM);
    TcpServer server("127.0.0.1", port);  // raw: answers without framing
    ASSERT_TRUE(server.Bind());
    ASSERT_TRUE(server.Listen());
    TcpClient client("127.0.0.1", port);
    client.SetEncapsulatedFormat(NETSTRING);
    ASSERT_TRUE(client.Connect());
    server.WaitMessage(2000);
    ASSERT_EQ(server.GetClients().size(), 1u);
    // The length 4 takes "abc," as the payload, which leaves no closing comma after it.
    server.Send(server.GetClients().front(), "4:abc,");
    // A value no reply contains shows that a failed Recv leaves its argument alone.
    std::string answer = "untouched";
    EXPECT_EQ(client.Recv(answer), -1);
    EXPECT_EQ(answer, "untouched");
}

TEST(TcpClient, ConnectFailsWithoutAListener) {
    TcpClient client("127.0.0.1", zbrtest::FreePort(SOCK_STREAM));
    EXPECT_FALSE(client.Connect());
    EXPECT_EQ(client.GetSocket(), -1);
    TcpClient noPort("127.0.0.1", 0);
    EXPECT_FALSE(noPort.Connect());
}

}  // namespace
