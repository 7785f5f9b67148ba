// How JSON-RPC messages are framed on a socket: as they are, or as netstrings.
#pragma once

namespace Json {
namespace Rpc {

enum EncapsulatedFormat { RAW = 0, NETSTRING = 1 };

}  // namespace Rpc
}  // namespace Json
