// JSON-RPC over a TCP connection: Connect, then Send a request and Recv the
// answer, each framed as a netstring when so configured. Used by one thread at
// a time; the socket is closed by Close or on destruction.
#pragma once

#include "net/jsonrpc/RpcClient.h"

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace Json {
namespace Rpc {

class TcpClient : public Client {
public:
    TcpClient(const std::string& address, uint16_t port);

    // Sends the text once on the connected socket; the bytes sent or -1.
    ssize_t Send(const std::string& data);
    // Receives at most 1500 bytes into `data`; the count received, 0 when the
    // peer closed, or -1 on an error (a malformed netstring included).
    int64_t Recv(std::string& data) override;
};

}  // namespace Rpc
}  // namespace Json
