/*
 * Connects and closes a transport's one socket descriptor, where -1 means none.
 */
#include "net/jsonrpc/RpcClient.h"

#include "net/jsonrpc/Networking.h"

#include <unistd.h>

namespace Json {
namespace Rpc {

Client::Client() = default;

Client::Client(const std::string& address, uint16_t port) : m_address(address), m_port(port) {}

Client::~Client() {
    // During destruction this call reaches Client::Close, never a derived override.
    if (m_sock != -1) Close();
}

bool Client::Connect() {
    m_sock = networking::connect(m_protocol, m_address, m_port, &m_sockaddr, &m_sockaddrlen);
    return m_sock != -1;
}

void Client::Close() {
    if (m_sock != -1) ::close(m_sock);
    // Keeps a repeated Close from closing a reused descriptor number.
    m_sock = -1;
}

}  // namespace Rpc
}  // namespace Json
