// The UDP JSON-RPC client against the UDP server.
#include "net/jsonrpc/UdpClient.h"

#include "net/jsonrpc/JsonRpcServer.h"
#include "support/LoopbackPorts.h"

#include <sys/socket.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using Json::Rpc::NETSTRING;
using Json::Rpc::UdpClient;
using Json::Rpc::UdpServer;

// Sends one netstring-framed request from a UdpClient to a UdpServer on loopback and parses the
// reply, then checks that an unconnected client can neither send nor receive. The server is bound
// before the client sends, as a datagram to an unbound port would be lost. WaitMessage handles the
// request on this same thread, so it must come between Send and Recv.
TEST(UdpClient, ExchangesNetstringDatagramsWithTheServer) {
    uint16_t port = zbrtest::FreePort(SOCK_DGRAM);
    UdpServer server("127.0.0.1", port);
    server.SetEncapsulatedFormat(NETSTRING);
    ASSERT_TRUE(server.Bind());

    UdpClient client("127.0.0.1", port);
    client.SetEncapsulatedFormat(NETSTRING);
    ASSERT_TRUE(client.Connect());
    ASSERT_GT(client.Send(R"({"jsonrpc":"2.0","id":1,"method":"system.describe"})"), 0);
    server.WaitMessage(2000);
    std::string answer;
    ASSERT_GT(client.Recv(answer), 0);
    Json::Value reply;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    ASSERT_TRUE(reader->parse(answer.data(), answer.data() + answer.size(), &reply, nullptr));
    EXPECT_EQ(reply["id"].asInt(), 1);
    // No method was added to this server, so system.describe is built in, and its result lists
    // methods by name, itself included.
    EXPECT_TRUE(reply["result"].isMember("system.describe"));
}

TEST(UdpClient, SendWithoutConnectFails) {
    UdpClient client("127.0.0.1", 9);
    EXPECT_EQ(client.Send("x"), -1);
    std::string data;
    EXPECT_EQ(client.Recv(data), -1);
}

}  // namespace
