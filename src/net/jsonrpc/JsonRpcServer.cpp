/*
 * Serves JSON-RPC over sockets: a message is received, unframed, dispatched through the handler,
 * framed again and sent back to its sender. Unframe and Answer hold the steps both transports
 * share, and each transport adds its own waiting, receiving and sending. A server must be bound,
 * and on TCP also be listening, before WaitMessage is called repeatedly to drive it. The
 * encapsulation format applies to both directions.
 */
#include "net/jsonrpc/JsonRpcServer.h"

#include "net/jsonrpc/Netstring.h"
#include "net/jsonrpc/Networking.h"

#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Json {
namespace Rpc {

namespace {

// Messages are read one buffer at a time, as the socket transports send them.
constexpr size_t kMaxMessage = 1500;

// poll's time limit: 0 means waiting without limit.
int Timeout(uint32_t ms) {
    // A negative limit makes poll wait forever, so large values are clamped rather than cast:
    // 3000000000 becomes 2147483647 and not a negative number.
    if (ms == 0) return -1;
    return ms > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(ms);
}

}  // namespace

// ---- Server -------------------------------------------------------------------

Server::Server(const std::string& address, uint16_t port) : m_address(address), m_port(port) {}

// The qualified call names the version that runs here, as the derived part is already gone. After
// TcpServer's destructor the socket is -1 and this does nothing.
Server::~Server() {
    Server::Close();
}

// Relies on m_protocol, which the derived constructors set; the base value 0 is refused by
// networking::bind.
bool Server::Bind() {
    m_sock = networking::bind(m_protocol, m_address, m_port, nullptr, nullptr);
    return m_sock != -1;
}

void Server::Close() {
    if (m_sock != -1) ::close(m_sock);
    // Resetting to -1 makes a second Close harmless and lets the other methods see that there is
    // no socket.
    m_sock = -1;
}

bool Server::Unframe(const std::string& data, std::string& msg) const {
    if (m_format != NETSTRING) {
        msg = data;
        return true;
    }
    try {
        msg = netstring::decode(data);
        return true;
    } catch (const netstring::NetstringException& e) {
        // A peer's malformed frame is its error, not a reason to stop serving.
        std::fprintf(stderr, "Error while receiving: %s\n", e.what());
        return false;
    }
}

bool Server::Answer(const std::string& msg, std::string& out) {
    Json::Value response;
    m_jsonHandler.Process(msg, response);
    // A null response means the method wants no reply, so nothing is framed or sent.
    if (response.isNull()) return false;
    out = m_jsonHandler.GetString(response);
    // The frame's length counts the line feed that GetString adds: an empty array is 3 bytes of
    // text and is framed with the prefix "3:".
    if (m_format == NETSTRING) out = netstring::encode(out);
    return true;
}

// ---- TcpServer ----------------------------------------------------------------

TcpServer::TcpServer(const std::string& address, uint16_t port) : Server(address, port) {
    m_protocol = IPPROTO_TCP;
}

TcpServer::~TcpServer() {
    TcpServer::Close();
}

bool TcpServer::Listen() const {
    if (m_sock == -1) return false;
    return ::listen(m_sock, 5) == 0;
}

bool TcpServer::Accept() {
    if (m_sock == -1) return false;
    // On a blocking socket this waits for a connection, so WaitMessage calls it only after poll
    // has reported one. The close-on-exec flag keeps the client out of programs started later.
    int client = ::accept4(m_sock, nullptr, nullptr, SOCK_CLOEXEC);
    if (client == -1) return false;
    m_clients.push_back(client);
    return true;
}

void TcpServer::WaitMessage(uint32_t ms) {
    if (m_sock == -1) return;
    std::vector<pollfd> fds;
    // The listening socket stays at index 0 and the clients follow. The list is fixed before
    // Accept runs, so a client accepted in this turn is first served in the next.
    fds.push_back({m_sock, POLLIN, 0});
    for (int client : m_clients) fds.push_back({client, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), Timeout(ms)) > 0) {
        if (fds[0].revents & POLLIN) Accept();
        for (size_t i = 1; i < fds.size(); ++i) {
            // Hang-ups and errors also go to Recv, whose failing read puts the client on the purge
            // list.
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) Recv(fds[i].fd);
        }
    }
    // Clients are closed after the loop and leave m_clients in the same step; otherwise Close
    // would later close a descriptor number that may by then belong to something else.
    for (int client : m_purge) {
        ::close(client);
        m_clients.remove(client);
    }
    m_purge.clear();
}

bool TcpServer::Recv(int fd) {
    char buffer[kMaxMessage];
    ssize_t received = ::recv(fd, buffer, sizeof(buffer), 0);
    // Zero bytes means that the peer has closed its side. The descriptor is only noted here,
    // because WaitMessage is still walking its list.
    if (received <= 0) {
        m_purge.push_back(fd);
        return false;
    }
    std::string msg;
    // A malformed frame costs the client this message but not its connection.
    if (!Unframe(std::string(buffer, static_cast<size_t>(received)), msg)) return false;
    std::string out;
    if (!Answer(msg, out)) return true;

    size_t sent = 0;
    // send may take only part of the data: if 1000 of 2500 bytes go out, the next round sends 1500
    // from offset 1000. MSG_NOSIGNAL turns a broken connection into an error return instead of a
    // SIGPIPE that would end the process.
    while (sent < out.size()) {
        ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n == -1) {
            if (errno == EINTR) continue;
            std::fprintf(stderr, "Error while sending data: %s\n", std::strerror(errno));
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

void TcpServer::Close() {
    for (int client : m_clients) ::close(client);
    m_clients.clear();
    // WaitMessage's purged descriptors are also in m_clients and were closed above, so this list
    // is just emptied.
    m_purge.clear();
    Server::Close();
}

ssize_t TcpServer::Send(int fd, const std::string& data) {
    const std::string out = m_format == NETSTRING ? netstring::encode(data) : data;
    return ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
}

// ---- UdpServer ----------------------------------------------------------------

UdpServer::UdpServer(const std::string& address, uint16_t port) : Server(address, port) {
    m_protocol = IPPROTO_UDP;
}

void UdpServer::WaitMessage(uint32_t ms) {
    if (m_sock == -1) return;
    pollfd fd{m_sock, POLLIN, 0};
    if (::poll(&fd, 1, Timeout(ms)) > 0 && (fd.revents & POLLIN)) Recv(m_sock);
}

bool UdpServer::Recv(int fd) {
    char buffer[kMaxMessage];
    sockaddr_storage from;
    socklen_t fromLength = sizeof(from);
    ssize_t received =
        ::recvfrom(fd, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
    // Unlike on TCP, zero bytes is a valid empty datagram and not a closed peer, so only negative
    // results stop here.
    if (received < 0) return false;
    std::string msg;
    if (!Unframe(std::string(buffer, static_cast<size_t>(received)), msg)) return false;
    std::string out;
    if (!Answer(msg, out)) return true;
    // The reply goes to the address recvfrom stored, as the socket has no connected peer.
    if (::sendto(fd, out.data(), out.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLength) == -1) {
        std::fprintf(stderr, "Error while sending\n");
        return false;
    }
    return true;
}

ssize_t UdpServer::Send(const std::string& data, const struct sockaddr* addr, socklen_t addrlen) {
    const std::string out = m_format == NETSTRING ? netstring::encode(data) : data;
    return ::sendto(m_sock, out.data(), out.size(), 0, addr, addrlen);
}

}  // namespace Rpc
}  // namespace Json
