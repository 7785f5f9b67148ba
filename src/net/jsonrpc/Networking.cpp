/*
 * Creates the sockets for clients and servers from a host address and a port. connect and bind
 * both resolve the address into a list of candidates, try them in order and return the first
 * socket that works, closing those that fail on the way. Both report failure as -1, whether
 * resolving failed or the candidates ran out.
 */
#include "net/jsonrpc/Networking.h"

#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstring>

namespace networking {

namespace {

// Frees the resolver's list on each return path; a null head, left by a refused or failed lookup,
// is skipped.
struct AddressList {
    addrinfo* head = nullptr;
    ~AddressList() {
        if (head) freeaddrinfo(head);
    }
};

bool Resolve(int protocol, const std::string& address, uint16_t port, bool passive, AddressList& out) {
    if (port == 0 || address.empty()) return false;
    if (protocol != IPPROTO_TCP && protocol != IPPROTO_UDP) return false;
    addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    // Both IPv4 and IPv6 results are wanted, so the callers' loops may meet either family.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = protocol == IPPROTO_TCP ? SOCK_STREAM : SOCK_DGRAM;
    hints.ai_protocol = protocol;
    if (passive) hints.ai_flags = AI_PASSIVE;
    const std::string service = std::to_string(port);
    return getaddrinfo(address.c_str(), service.c_str(), &hints, &out.head) == 0 && out.head;
}

void Store(const addrinfo* chosen, struct sockaddr_storage* sockaddr, socklen_t* addrlen) {
    if (sockaddr) {
        // The whole storage is zeroed first because an address may be shorter than it. Copying is
        // needed, as the resolved list is freed when the caller returns.
        std::memset(sockaddr, 0, sizeof(*sockaddr));
        std::memcpy(sockaddr, chosen->ai_addr, chosen->ai_addrlen);
    }
    if (addrlen) *addrlen = chosen->ai_addrlen;
}

}  // namespace

bool init() {
    return true;
}

void cleanup() {}

int connect(int protocol, const std::string& address, uint16_t port, struct sockaddr_storage* sockaddr,
            socklen_t* addrlen) {
    AddressList list;
    if (!Resolve(protocol, address, port, false, list)) return -1;
    for (addrinfo* p = list.head; p; p = p->ai_next) {
        int sock = ::socket(p->ai_family, p->ai_socktype | SOCK_CLOEXEC, p->ai_protocol);
        if (sock == -1) continue;
        // UDP skips this step, so its socket has no peer set and the caller needs the stored
        // address to send.
        if (protocol == IPPROTO_TCP && ::connect(sock, p->ai_addr, p->ai_addrlen) == -1) {
            ::close(sock);
            continue;
        }
        Store(p, sockaddr, addrlen);
        return sock;
    }
    return -1;
}

int bind(int protocol, const std::string& address, uint16_t port, struct sockaddr_storage* sockaddr,
         socklen_t* addrlen) {
    AddressList list;
    if (!Resolve(protocol, address, port, true, list)) return -1;
    for (addrinfo* p = list.head; p; p = p->ai_next) {
        int sock = ::socket(p->ai_family, p->ai_socktype | SOCK_CLOEXEC, p->ai_protocol);
        if (sock == -1) continue;
        // Both options must be set before the bind to affect it. Address reuse lets a restarted
        // server take its port while old connections still linger in TIME_WAIT.
        int on = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        // Only IPv6 sockets know the option; an IPv4 socket would refuse it.
        if (p->ai_family == AF_INET6) ::setsockopt(sock, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof(on));
        if (::bind(sock, p->ai_addr, p->ai_addrlen) == -1) {
            ::close(sock);
            continue;
        }
        Store(p, sockaddr, addrlen);
        return sock;
    }
    return -1;
}

}  // namespace networking
