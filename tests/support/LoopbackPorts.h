// Test support: loopback ports for tests that start their own servers or need
// an address where nobody listens. Both are found by binding port 0 and closing
// the socket again, so another process could take them in the meantime.
#pragma once

#include <cstdint>

namespace zbrtest {

// A loopback port that was free a moment ago, for a socket of the type
// (SOCK_STREAM or SOCK_DGRAM).
uint16_t FreePort(int socketType);
// A loopback TCP port nobody listens on: connecting to it is refused.
uint16_t ClosedPort();

}  // namespace zbrtest
