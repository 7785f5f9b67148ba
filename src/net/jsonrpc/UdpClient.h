// JSON-RPC over UDP: Connect finds the peer, then each Send is one datagram
// and each Recv one datagram back, framed as a netstring when so configured.
// Used by one thread at a time; the socket is closed by Close or on destruction.
#pragma once

#include "net/jsonrpc/RpcClient.h"

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace Json {
namespace Rpc {

class UdpClient : public Client {
public:
    UdpClient(const std::string& address, uint16_t port);

    // One datagram to the peer found by Connect; the bytes sent or -1.
    ssize_t Send(const std::string& data);
    // One datagram of at most 1500 bytes into `data`; the count received or
    // -1 on an error (a malformed netstring included).
    int64_t Recv(std::string& data) override;
};

}  // namespace Rpc
}  // namespace Json
