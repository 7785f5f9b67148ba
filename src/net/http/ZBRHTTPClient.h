// One HTTPS POST on a worker thread of its own; the answer body (or "ERROR"
// when the transfer failed or the address is not https) is posted as an
// engine string under the caller's notification name; that text and the
// HTTP status of the exchange stay readable on the client. SendDataToServer
// returns the client with one reference that the caller owns; the worker
// holds another until the request is done.
#pragma once

#include "engine/Object.h"
#include "net/WorkerRequest.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {

class ZBRHTTPClient : public engine::Object {
public:
    // The limits of a request, in seconds.
    static constexpr int64_t kConnectLimit = 20;
    static constexpr int64_t kTransferLimit = 45;
    // Observers receive at most this many characters of a body.
    static constexpr size_t kMaximumPostedLength = 102399;

    static ZBRHTTPClient* SendDataToServer(const std::string& url, const std::string& body,
                                           const char* notificationName);
    static ZBRHTTPClient* SendDataToServer(const std::string& url, const std::string& userAgent,
                                           const std::string& body, const char* notificationName);
    // Header lines ("Name: value") follow the name, closed by an empty string.
    static ZBRHTTPClient* SendDataToServer(const std::string& url, const std::string& userAgent,
                                           const std::string& body, const char* notificationName,
                                           const char* firstHeader, ...);

    // Keeps everything for the worker; nothing starts yet.
    ZBRHTTPClient(const std::string& url, const std::string& userAgent, const std::string& body,
                  const char* notificationName);

    // Appends the lines to the request's header list, in order.
    void SetHeader(const std::vector<std::string>& lines);
    // Starts the worker detached, holding a reference for it, and returns at
    // once. A worker that cannot start posts "ERROR" instead.
    bool Start();
    // The worker routine: performs the request and posts the outcome.
    void* MethodForThread(void* unused);
    // The HTTP status of the finished exchange; 0 before it has finished and
    // for a failed transfer. Set before the outcome is posted, so an observer
    // of the outcome that holds the client reads the status of that outcome.
    long GetResponseStatus() const { return m_responseStatus.load(); }
    // Whether the exchange is over (set just before its outcome is posted).
    // The outcome stays readable on the client, so an owner whose delivery a
    // dropped notification queue took can still act on it.
    bool HasFinished() const { return m_finished.load(std::memory_order_acquire); }
    // The text posted to the observers; empty before the exchange is over.
    std::string GetOutcome() const { return HasFinished() ? m_outcome : std::string(); }

private:
    // Posts the outcome and drops the worker's reference.
    void HandOver(const WorkerRequest::Result& result);

    WorkerRequest m_request;
    std::string m_notificationName;
    std::atomic<long> m_responseStatus{0};
    std::string m_outcome;  // written once, before m_finished
    std::atomic<bool> m_finished{false};
};

}  // namespace zobrin
