// One HTTPS POST on a worker thread of its own, answered with a KSHTTPResponse
// posted under a success or a failure notification name. The worker drops the
// creator's reference when the request ends, so the returned client is valid
// only while it runs unless the caller retains it.
#pragma once

#include "engine/Object.h"
#include "net/Thread.h"

#include <curl/curl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {

class KSHTTPResponse;

class KSHTTPClient : public engine::Object {
public:
    // The limits of a request, in seconds.
    static constexpr int64_t kConnectLimit = 20;
    static constexpr int64_t kTransferLimit = 45;

    static KSHTTPClient* SendDataToServer(const std::string& url, const std::string& body,
                                          const char* successName, const char* failureName);
    static KSHTTPClient* SendDataToServer(const std::string& url, const std::string& userAgent,
                                          const std::string& body, const char* successName,
                                          const char* failureName);
    // Header lines ("Name: value") follow the names, closed by an empty string.
    static KSHTTPClient* SendDataToServer(const std::string& url, const std::string& userAgent,
                                          const std::string& body, const char* successName,
                                          const char* failureName, const char* firstHeader, ...);

    KSHTTPClient(const std::string& url, const std::string& userAgent, const std::string& body,
                 const char* successName, const char* failureName);
    ~KSHTTPClient() override;

    void SetHeader(const std::vector<std::string>& lines);
    // Starts the worker detached and returns at once. A worker that cannot
    // start posts the failure and drops the creator's reference likewise.
    bool Start();
    void* MethodForThread(void* body);

private:
    void PostAndEnd(bool succeeded);

    CURL* m_handle = nullptr;
    int32_t m_resultCode = 0;
    curl_slist* m_headers = nullptr;
    std::string m_body;
    std::string m_url;
    std::string m_userAgent;
    std::string m_successName;
    std::string m_failureName;
    std::string m_response;
    system_util::Thread* m_worker = nullptr;  // owns the thread argument
};

}  // namespace zobrin
