// One HTTPS POST on a worker thread of its own, answered with a KSHTTPResponse
// posted under a success or a failure notification name. The worker drops the
// creator's reference when the request ends, so the returned client is valid
// only while it runs unless the caller retains it.
#pragma once

#include "engine/Object.h"
#include "net/WorkerRequest.h"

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

    void SetHeader(const std::vector<std::string>& lines);
    // Starts the worker detached and returns at once. A worker that cannot
    // start posts the failure and drops the creator's reference likewise.
    bool Start();
    // The worker routine: performs the request and posts the outcome.
    void* MethodForThread(void* unused);

private:
    // Posts the outcome and drops the creator's reference.
    void HandOver(const WorkerRequest::Result& result);

    WorkerRequest m_request;
    std::string m_successName;
    std::string m_failureName;
};

}  // namespace zobrin
