// The HTTPS transport of game-server calls: posts one JSON-RPC request with
// libcurl and keeps the body's chunks for its caller, who creates it, sends
// once, reads and destroys it on one worker thread. It owns the time-out
// policy of those calls: a connect limit, a total limit learnt across calls,
// and the stretching of that limit while data keeps arriving.
#pragma once

#include "framework/core/Mutex.h"
#include "net/jsonrpc/RpcClient.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <list>
#include <string>

namespace Json {
namespace Rpc {

class HttpClient : public Client {
public:
    // The policy's limits, in seconds.
    static constexpr int64_t kConnectLimit = 20;
    static constexpr int64_t kDefaultTransferLimit = 45;
    static constexpr int64_t kTransferLimitAfterSilentTimeOut = 60;
    static constexpr int64_t kMaximumTransferLimit = 180;
    // From this many silent time-outs in a session on, the limit stays long.
    static constexpr int32_t kSilentTimeOutsThatStick = 3;

    HttpClient();
    // The URL decides the port.
    explicit HttpClient(const std::string& url);
    // The port is also given to libcurl.
    HttpClient(const std::string& url, uint16_t port);
    ~HttpClient() override;

    // Posts the request text as it is (whatever the encapsulated format).
    // 0 for a completed exchange with status 200, the status for any other
    // completed exchange, libcurl's error number when the exchange failed
    // (CURLE_OPERATION_TIMEDOUT for every time limit, CURLE_FILESIZE_EXCEEDED
    // for a reply beyond CurlSupport::ReplySizeLimit, of which nothing is
    // kept), -1 without an address.
    int64_t Send(const std::string& data);
    // Moves the oldest received chunk into `data` and returns its length; 0,
    // leaving `data` alone, when none is left.
    int64_t Recv(std::string& data) override;
    // Calls Recv until `data` is not empty, or until that many seconds passed.
    void WaitRecv(std::string& data);
    void WaitRecv(std::string& data, unsigned int seconds);

    int32_t GetRecvListSize();
    // -1 keeps every chunk; values below -1 become -1.
    void SetRecvListSize(int32_t limit);

    // The address libcurl last talked to (its primary IP); empty before.
    std::string GetIPAddress();
    // libcurl's text for an error number.
    std::string GetErrorMessage(int64_t number);

    void ChangeAddress(const std::string& url);
    // Also sets libcurl's port option; its error goes to standard error.
    void ChangePort(uint16_t port);

    // There is no socket to connect or close.
    bool Connect() override { return false; }
    void Close() override {}

    // libcurl's write callback; `transport` is the HttpClient.
    static size_t StaticRecv(void* data, size_t size, size_t count, void* transport);

    // The limit a transfer that started with `transferLimit` has once a chunk
    // arrives `elapsed` after its start: never beyond the maximum.
    static int64_t StretchedLimit(int64_t elapsed, int64_t transferLimit,
                                  int64_t maximum = kMaximumTransferLimit);

    // Process-wide, shared by every worker: the limit the next transfer starts
    // with (seconds), and the silent time-outs seen since the process started.
    static std::atomic<int64_t> timeoutTimer;
    static std::atomic<int32_t> timeOutCountInASession;

    // Tests shorten every limit of the policy by making its "second" last
    // fewer milliseconds (1000 by default); the numbers stay those above.
    // The same setting as CurlSupport's: it shortens every client's limits.
    static void SetSecondLengthForTesting(int64_t milliseconds);

private:
    // Takes a transfer handle for the service of `url` and sets it up.
    void Initialise(const std::string& url);
    // False, keeping nothing of the reply, once it passes the size limit.
    bool StoreChunk(const char* data, size_t length);
    // libcurl's progress callback: enforces the (stretching) total limit.
    static int StaticProgress(void* transport, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    bool DeadlinePassed();
    static int64_t NowMilliseconds();

    int64_t m_responseCode = 0;
    int64_t m_transferLimit = 0;  // seconds this transfer started with
    // Times in milliseconds of a monotonic clock; guarded by m_mutex with the
    // receive list.
    int64_t m_startTime = 0;
    int64_t m_lastDataTime = 0;
    int64_t m_limitMilliseconds = 0;  // the stretched total limit
    bool m_gotChunk = false;
    bool m_deadlinePassed = false;
    int64_t m_sizeLimit = 0;  // bytes; guarded by m_mutex like the counts below
    int64_t m_received = 0;
    bool m_tooLarge = false;
    CURL* m_handle = nullptr;
    curl_slist* m_headers = nullptr;
    std::list<std::string> m_recvList;
    int32_t m_recvListSize = -1;
    system_util::Mutex m_mutex;
};

}  // namespace Rpc
}  // namespace Json
