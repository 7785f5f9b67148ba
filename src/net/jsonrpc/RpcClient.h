// The common base of the JSON-RPC transports: the peer's address and port,
// the socket the socket transports open (the HTTP transport never opens one)
// and the framing of messages. A transport is used by one thread at a time.
#pragma once

#include "net/jsonrpc/EncapsulatedFormat.h"

#include <sys/socket.h>

#include <cstdint>
#include <string>

namespace Json {
namespace Rpc {

class Client {
public:
    Client();
    // Peer address zeroed; protocol left to the derived transport.
    Client(const std::string& address, uint16_t port);
    // Closes an open socket through Close.
    virtual ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Resolves the address and port and connects a socket of the client's
    // protocol, keeping the peer address; true when a socket results.
    virtual bool Connect();
    // Moves received data into `data`; the byte count, or -1 on an error.
    virtual int64_t Recv(std::string& data) = 0;
    // Closes the socket, if any, and marks it closed (-1).
    virtual void Close();

    int GetSocket() const { return m_sock; }
    std::string GetAddress() const { return m_address; }
    void SetAddress(const std::string& address) { m_address = address; }
    uint16_t GetPort() const { return m_port; }
    void SetPort(uint16_t port) { m_port = port; }
    EncapsulatedFormat GetEncapsulatedFormat() const { return m_format; }
    void SetEncapsulatedFormat(EncapsulatedFormat format) { m_format = format; }

protected:
    int m_sock = -1;
    int m_protocol = 0;  // 6 TCP, 17 UDP
    sockaddr_storage m_sockaddr{};
    socklen_t m_sockaddrlen = 0;
    std::string m_address;
    uint16_t m_port = 0;
    EncapsulatedFormat m_format = RAW;
};

}  // namespace Rpc
}  // namespace Json
