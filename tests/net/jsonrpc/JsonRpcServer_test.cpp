// The socket network layer and the TCP and UDP JSON-RPC servers: connect and bind, serving raw and netstring
// frames, closing.
#include "net/jsonrpc/JsonRpcServer.h"

#include "net/jsonrpc/Netstring.h"
#include "net/jsonrpc/Networking.h"
#include "support/LoopbackPorts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using Json::Rpc::NETSTRING;
using Json::Rpc::RAW;
using Json::Rpc::RpcMethod;
using Json::Rpc::TcpServer;
using Json::Rpc::UdpServer;

// Waits up to five seconds and then does a single recv, so a missing answer fails the test instead
// of hanging it. A timeout gives "(nothing)", while an orderly close or a read error gives
// "(closed)"; neither can be mistaken for a JSON answer.
std::string ReadSome(int sock) {
    pollfd fd{sock, POLLIN, 0};
    if (::poll(&fd, 1, 5000) <= 0) return "(nothing)";
    char buffer[4096];
    ssize_t n = ::recv(sock, buffer, sizeof(buffer), 0);
    return n <= 0 ? "(closed)" : std::string(buffer, static_cast<size_t>(n));
}

class Echo {
public:
    bool Call(const Json::Value& msg, Json::Value& response) {
        response["jsonrpc"] = "2.0";
        response["id"] = msg["id"];
        response["result"] = msg["params"];
        return true;
    }
};

// An array rather than a pointer, so that sizeof(kRequest) - 1 gives the text's length without its
// terminating zero.
const char kRequest[] = R"({"jsonrpc":"2.0","id":1,"method":"echo","params":"hi"})";
const char kResponse[] = "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":\"hi\"}\n";

TEST(Networking, RefusesMissingPortOrAddress) {
    // Port 0 and an empty address are both refused with -1. The null arguments are allowed: they
    // only mean that the caller does not want the peer address.
    EXPECT_EQ(networking::connect(IPPROTO_TCP, "127.0.0.1", 0, nullptr, nullptr), -1);
    EXPECT_EQ(networking::connect(IPPROTO_TCP, "", 80, nullptr, nullptr), -1);
    EXPECT_EQ(networking::bind(IPPROTO_UDP, "127.0.0.1", 0, nullptr, nullptr), -1);
    EXPECT_TRUE(networking::init());
}

TEST(Networking, ConnectFailsWhenNothingListens) {
    uint16_t port = zbrtest::FreePort(SOCK_STREAM);
    EXPECT_EQ(networking::connect(IPPROTO_TCP, "127.0.0.1", port, nullptr, nullptr), -1);
}

// Each test runs once per frame format. echo is declared before the server, so it outlives the
// method object that calls it.
class TcpServerTest : public ::testing::TestWithParam<Json::Rpc::EncapsulatedFormat> {
protected:
    // Binding and listening happen here and not in a constructor because the ASSERT macros need a
    // void function; if one fails, the test body is skipped.
    void SetUp() override {
        port = zbrtest::FreePort(SOCK_STREAM);
        server.reset(new TcpServer("127.0.0.1", port));
        server->SetEncapsulatedFormat(GetParam());
        server->AddMethod(new RpcMethod<Echo>(echo, &Echo::Call, "echo"));
        ASSERT_TRUE(server->Bind());
        ASSERT_TRUE(server->Listen());
    }
    // Applied to requests and expected answers alike, so one test body serves both formats: "{}"
    // stays as it is for RAW and becomes "2:{}," for NETSTRING.
    std::string Frame(const std::string& text) const {
        return GetParam() == NETSTRING ? netstring::encode(text) : text;
    }

    Echo echo;
    uint16_t port = 0;
    std::unique_ptr<TcpServer> server;
};

TEST_P(TcpServerTest, ServesRequestsAndPurgesClosedClients) {
    sockaddr_storage peer;
    socklen_t peerLength = 0;
    // This returns before the server accepts, because the system completes the handshake for a
    // listening socket. Client and server can therefore share one thread.
    int client = networking::connect(IPPROTO_TCP, "127.0.0.1", port, &peer, &peerLength);
    ASSERT_NE(client, -1);
    EXPECT_EQ(peer.ss_family, AF_INET);
    // The length is that of the IPv4 address actually used, not of the larger sockaddr_storage.
    EXPECT_EQ(peerLength, sizeof(sockaddr_in));

    // Each WaitMessage call handles one event here: this one accepts the client, the next reads
    // the request and answers it, and the last notices the close and drops the client. Leaving one
    // out would shift the later steps.
    server->WaitMessage(2000);  // accepts
    ASSERT_EQ(server->GetClients().size(), 1u);

    std::string request = Frame(kRequest);
    ASSERT_EQ(::send(client, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    server->WaitMessage(2000);
    EXPECT_EQ(ReadSome(client), Frame(kResponse));

    ::close(client);
    server->WaitMessage(2000);
    EXPECT_TRUE(server->GetClients().empty());
}

TEST_P(TcpServerTest, CloseDropsClientsAndSocket) {
    int client = networking::connect(IPPROTO_TCP, "127.0.0.1", port, nullptr, nullptr);
    ASSERT_NE(client, -1);
    // The client has to be accepted first, otherwise there would be no entry for Close to drop.
    server->WaitMessage(2000);
    ASSERT_EQ(server->GetClients().size(), 1u);
    server->Close();
    EXPECT_TRUE(server->GetClients().empty());
    EXPECT_EQ(server->GetSocket(), -1);
    // The client sees the end of the stream, so Close really shut the accepted connection and did
    // not merely clear the list.
    EXPECT_EQ(ReadSome(client), "(closed)");
    EXPECT_FALSE(server->Listen());
    ::close(client);
}

INSTANTIATE_TEST_SUITE_P(Formats, TcpServerTest, ::testing::Values(RAW, NETSTRING));

TEST(TcpServerNetstring, MalformedFrameIsDroppedAndServingGoesOn) {
    Echo echo;
    uint16_t port = zbrtest::FreePort(SOCK_STREAM);
    TcpServer server("127.0.0.1", port);
    server.SetEncapsulatedFormat(NETSTRING);
    server.AddMethod(new RpcMethod<Echo>(echo, &Echo::Call, "echo"));
    ASSERT_TRUE(server.Bind());
    ASSERT_TRUE(server.Listen());
    int client = networking::connect(IPPROTO_TCP, "127.0.0.1", port, nullptr, nullptr);
    ASSERT_NE(client, -1);
    server.WaitMessage(2000);

    // Announces 999999 bytes but holds two and no closing comma, so it cannot be decoded.
    const std::string bad = "999999:{}";
    ::send(client, bad.data(), bad.size(), 0);
    server.WaitMessage(2000);
    pollfd fd{client, POLLIN, 0};
    // Zero means that poll timed out: there is neither data nor a hang-up, so the connection is
    // still open. The good frame then goes over the same socket and must not be spoilt by
    // leftovers of the bad one.
    EXPECT_EQ(::poll(&fd, 1, 100), 0);  // no answer to a broken frame

    std::string good = netstring::encode(kRequest);
    ::send(client, good.data(), good.size(), 0);
    server.WaitMessage(2000);
    EXPECT_EQ(ReadSome(client), netstring::encode(kResponse));
    ::close(client);
}

TEST(UdpServer, AnswersEachDatagramToItsSender) {
    Echo echo;
    uint16_t port = zbrtest::FreePort(SOCK_DGRAM);
    UdpServer server("127.0.0.1", port);
    server.AddMethod(new RpcMethod<Echo>(echo, &Echo::Call, "echo"));
    ASSERT_TRUE(server.Bind());
    EXPECT_EQ(server.GetProtocol(), IPPROTO_UDP);

    sockaddr_storage peer;
    socklen_t peerLength = 0;
    // Connecting also fills in peer, which the sendto calls below use as their destination.
    int client = networking::connect(IPPROTO_UDP, "127.0.0.1", port, &peer, &peerLength);
    ASSERT_NE(client, -1);
    // UDP has no accept step, so the first WaitMessage already answers. The second round shows
    // that the server goes on serving.
    for (int i = 0; i < 2; ++i) {
        ::sendto(client, kRequest, sizeof(kRequest) - 1, 0, reinterpret_cast<sockaddr*>(&peer), peerLength);
        server.WaitMessage(2000);
        EXPECT_EQ(ReadSome(client), kResponse);
    }

    const std::string broken = "{";
    ::sendto(client, broken.data(), broken.size(), 0, reinterpret_cast<sockaddr*>(&peer), peerLength);
    // Over UDP an unreadable text does get an answer, the parse error with a null id, whereas the
    // broken netstring frame above got none.
    server.WaitMessage(2000);
    EXPECT_EQ(ReadSome(client),
              "{\"error\":{\"code\":-32700,\"message\":\"Parse error.\"},\"id\":null,\"jsonrpc\":\"2.0\"}\n");
    ::close(client);
}

TEST(TcpServerBind, FailsOnAPortSomeoneListensOn) {
    uint16_t port = zbrtest::FreePort(SOCK_STREAM);
    // Stays alive and listening to the end of the test, which is what keeps the port taken while
    // the second server tries it.
    TcpServer first("127.0.0.1", port);
    ASSERT_TRUE(first.Bind());
    ASSERT_TRUE(first.Listen());
    TcpServer second("127.0.0.1", port);
    EXPECT_FALSE(second.Bind());
    // After the failed Bind the second server holds no socket (-1), so Listen has nothing to work
    // on and fails too.
    EXPECT_FALSE(second.Listen());
    EXPECT_EQ(second.GetSocket(), -1);
}

}  // namespace
