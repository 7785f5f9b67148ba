// One HTTP POST on a worker thread of its own; the answer body (or "ERROR"
// when the transfer failed) is posted as an engine string under the caller's
// notification name. SendDataToServer returns the client with one reference
// that the caller owns; the worker holds another until the request is done.
#pragma once

#include "engine/Object.h"
#include "net/Thread.h"

#include <curl/curl.h>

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
    ~ZBRHTTPClient() override;

    // Appends the lines to the request's header list, in order.
    void SetHeader(const std::vector<std::string>& lines);
    // Starts the worker detached, holding a reference for it, and returns at
    // once. A worker that cannot start posts "ERROR" instead.
    bool Start();
    // The worker routine; the argument is the body.
    void* MethodForThread(void* body);

private:
    void Post(const std::string& text);

    CURL* m_handle = nullptr;
    int32_t m_resultCode = 0;
    curl_slist* m_headers = nullptr;
    std::string m_body;
    std::string m_url;
    std::string m_userAgent;
    std::string m_notificationName;
    std::string m_response;
    system_util::Thread* m_worker = nullptr;  // owns the thread argument
};

}  // namespace zobrin
