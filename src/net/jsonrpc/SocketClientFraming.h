// Framing shared by the socket clients: what goes out and what a received
// buffer holds, for the client's format. Internal to net/jsonrpc.
#pragma once

#include "net/jsonrpc/EncapsulatedFormat.h"
#include "net/jsonrpc/Netstring.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace Json {
namespace Rpc {
namespace framing {

inline std::string Outgoing(EncapsulatedFormat format, const std::string& data) {
    return format == NETSTRING ? netstring::encode(data) : data;
}

// The count received, or -1 for a frame the decoder refuses: a peer's bad
// frame is reported, never thrown at the caller.
inline int64_t Incoming(EncapsulatedFormat format, const char* buffer, int64_t received, std::string& data) {
    if (received < 0) {
        std::fprintf(stderr, "Error while receiving\n");
        return -1;
    }
    std::string text(buffer, static_cast<size_t>(received));
    if (format == NETSTRING && received > 0) {
        try {
            text = netstring::decode(text);
        } catch (const netstring::NetstringException& e) {
            std::fprintf(stderr, "Error while receiving: %s\n", e.what());
            return -1;
        }
    }
    data = text;
    return received;
}

}  // namespace framing
}  // namespace Rpc
}  // namespace Json
