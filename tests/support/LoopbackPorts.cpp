/*
 * Finds a loopback port by letting the system choose one for a short-lived socket. A result of 0
 * means that none was found.
 */
#include "support/LoopbackPorts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zbrtest {

uint16_t FreePort(int socketType) {
    int sock = ::socket(AF_INET, socketType, 0);
    if (sock == -1) return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(addr);
    // The port in addr is still 0 here, which asks bind to choose; getsockname then writes the
    // chosen number back into addr.
    if (::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
        addr.sin_port = 0;
    ::close(sock);
    return ntohs(addr.sin_port);
}

uint16_t ClosedPort() {
    // Bound and closed without listening: nothing accepts there.
    return FreePort(SOCK_STREAM);
}

}  // namespace zbrtest
