/*
 * Exchanges JSON-RPC text as datagrams: each send is framed and addressed to the peer stored in
 * the base class, and received bytes are unframed by the shared helper.
 */
#include "net/jsonrpc/UdpClient.h"

#include "net/jsonrpc/SocketClientFraming.h"

#include <netinet/in.h>
#include <sys/socket.h>

namespace Json {
namespace Rpc {

namespace {
constexpr size_t kMaxMessage = 1500;
}

UdpClient::UdpClient(const std::string& address, uint16_t port) : Client(address, port) {
    m_protocol = IPPROTO_UDP;
}

ssize_t UdpClient::Send(const std::string& data) {
    if (m_sock == -1) return -1;
    const std::string out = framing::Outgoing(m_format, data);
    return ::sendto(m_sock, out.data(), out.size(), 0, reinterpret_cast<const sockaddr*>(&m_sockaddr),
                    m_sockaddrlen);
}

int64_t UdpClient::Recv(std::string& data) {
    char buffer[kMaxMessage];
    const ssize_t received = m_sock == -1 ? -1 : ::recv(m_sock, buffer, sizeof(buffer), 0);
    // The result counts bytes on the wire: in netstring format the datagram 5:hello, returns 8
    // while data gets 5 characters. On -1, data is left unchanged.
    return framing::Incoming(m_format, buffer, received, data);
}

}  // namespace Rpc
}  // namespace Json
