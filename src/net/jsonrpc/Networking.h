// The network layer beside the JSON-RPC transports: its start and stop (the
// platform needs neither) and the name resolution, connect and bind of the
// socket transports and servers. Sockets returned belong to the caller.
#pragma once

#include <sys/socket.h>

#include <cstdint>
#include <string>

namespace networking {

// Always true.
bool init();
// Does nothing.
void cleanup();

// A socket for the protocol (IPPROTO_TCP or IPPROTO_UDP) to the address and
// port, or -1 (also for port 0 or an empty address). TCP sockets come back
// connected; UDP takes the first socket that can be created. The chosen peer
// address and its length go where the caller asked (either may be null).
int connect(int protocol, const std::string& address, uint16_t port, struct sockaddr_storage* sockaddr,
            socklen_t* addrlen);

// A socket bound to the address and port for listening, with address reuse on
// (and IPv6-only on for IPv6 addresses), or -1.
int bind(int protocol, const std::string& address, uint16_t port, struct sockaddr_storage* sockaddr,
         socklen_t* addrlen);

}  // namespace networking
