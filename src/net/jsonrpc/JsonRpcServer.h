// JSON-RPC servers over TCP and UDP: a bound socket, a request dispatcher and
// one turn of serving per WaitMessage call. The server owns its sockets (and
// on TCP its accepted clients) and closes them in Close or on destruction.
#pragma once

#include "net/jsonrpc/EncapsulatedFormat.h"
#include "net/jsonrpc/JsonRpcHandler.h"

#include <sys/socket.h>

#include <cstdint>
#include <list>
#include <string>

namespace Json {
namespace Rpc {

class Server {
public:
    Server(const std::string& address, uint16_t port);
    virtual ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    int GetSocket() const { return m_sock; }
    int GetProtocol() const { return m_protocol; }
    const std::string& GetAddress() const { return m_address; }
    void SetAddress(const std::string& address) { m_address = address; }
    uint16_t GetPort() const { return m_port; }
    void SetPort(uint16_t port) { m_port = port; }
    EncapsulatedFormat GetEncapsulatedFormat() const { return m_format; }
    void SetEncapsulatedFormat(EncapsulatedFormat format) { m_format = format; }

    // Takes ownership of the method.
    void AddMethod(CallbackMethod* method) { m_jsonHandler.AddMethod(method); }
    void DeleteMethod(const std::string& name) { m_jsonHandler.DeleteMethod(name); }

    // Binds the server's socket; false when no socket results.
    bool Bind();

    // One turn: waits up to the given time (0: without limit) and serves what
    // has arrived.
    virtual void WaitMessage(uint32_t ms) = 0;
    virtual bool Recv(int fd) = 0;
    virtual void Close();

protected:
    // The request text of a received message, or false for a malformed frame.
    bool Unframe(const std::string& data, std::string& msg) const;
    // The framed response to a request, or false when there is none to send.
    bool Answer(const std::string& msg, std::string& out);

    int m_sock = -1;
    int m_protocol = 0;
    Handler m_jsonHandler;
    std::string m_address;
    uint16_t m_port;
    EncapsulatedFormat m_format = RAW;
};

class TcpServer : public Server {
public:
    TcpServer(const std::string& address, uint16_t port);
    ~TcpServer() override;

    // Listens with a backlog of 5; false without a socket.
    bool Listen() const;
    // Accepts one pending connection.
    bool Accept();
    std::list<int> GetClients() const { return m_clients; }

    void WaitMessage(uint32_t ms) override;
    // Serves one message of a client; a closed or failing client is purged.
    bool Recv(int fd) override;
    // Closes every client and the listening socket.
    void Close() override;
    // Frames and sends the text once; the bytes sent or -1.
    virtual ssize_t Send(int fd, const std::string& data);

private:
    std::list<int> m_clients;
    std::list<int> m_purge;
};

class UdpServer : public Server {
public:
    UdpServer(const std::string& address, uint16_t port);

    void WaitMessage(uint32_t ms) override;
    bool Recv(int fd) override;
    // One datagram to the address; the bytes sent or -1.
    ssize_t Send(const std::string& data, const struct sockaddr* addr, socklen_t addrlen);
};

}  // namespace Rpc
}  // namespace Json
