/*
 * Moves JSON-RPC text over the socket held by the base class, leaving netstring wrapping and error
 * reporting to the shared framing helpers.
 */
#include "net/jsonrpc/TcpClient.h"

#include "net/jsonrpc/SocketClientFraming.h"

#include <netinet/in.h>
#include <sys/socket.h>

namespace Json {
namespace Rpc {

namespace {
constexpr size_t kMaxMessage = 1500;
}

TcpClient::TcpClient(const std::string& address, uint16_t port) : Client(address, port) {
    m_protocol = IPPROTO_TCP;
}

ssize_t TcpClient::Send(const std::string& data) {
    if (m_sock == -1) return -1;
    const std::string out = framing::Outgoing(m_format, data);
    // MSG_NOSIGNAL turns a write to a closed connection into -1 instead of a SIGPIPE, which by
    // default ends the process.
    return ::send(m_sock, out.data(), out.size(), MSG_NOSIGNAL);
}

int64_t TcpClient::Recv(std::string& data) {
    char buffer[kMaxMessage];
    const ssize_t received = m_sock == -1 ? -1 : ::recv(m_sock, buffer, sizeof(buffer), 0);
    return framing::Incoming(m_format, buffer, received, data);
}

}  // namespace Rpc
}  // namespace Json
