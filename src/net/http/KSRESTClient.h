// One HTTPS POST with header lines on a worker thread of its own, reported to
// a KSRESTResponseDelegate. The answer collects in the request's own buffer;
// at the next frame, on the main loop, the delegate's response text is set
// to it, the delegate's success or failure callback runs, and the text is
// emptied again. The worker holds the client's reference and the queued
// report one more, so the returned pointer is valid only while the request
// runs. The delegate is not owned and must outlive every request sent to it.
#pragma once

#include "engine/Object.h"
#include "net/WorkerRequest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {

class KSRESTClient;

class KSRESTResponseDelegate {
public:
    virtual ~KSRESTResponseDelegate() {}
    // Both run on the main loop with the response text holding what arrived.
    virtual void SucessRESTCallback() = 0;
    virtual void FailedRESTCallback() = 0;

    const std::string& getResponseText() const { return m_responseText; }

protected:
    // Filled just before a callback and emptied right after it; main loop only.
    std::string m_responseText;

private:
    friend class KSRESTClient;
};

class KSRESTClient : public engine::Object {
public:
    // The report of an ended request, with the client as object.
    static constexpr const char* kRequestEnded = "KSRESTClient::RequestEnded";
    // The limits of a request, in seconds.
    static constexpr int64_t kConnectLimit = 20;
    static constexpr int64_t kTransferLimit = 60;

    // Header lines as C strings follow the delegate, closed by an empty
    // string. Starts the request and returns the client at once. Main loop.
    static KSRESTClient* SendDataToServer(const std::string& url, const std::string& userAgent,
                                          const std::string& body, KSRESTResponseDelegate* delegate,
                                          const char* firstHeader, ...);

    // Prepares the worker without starting it. Main loop.
    KSRESTClient(const std::string& url, const std::string& userAgent, const std::string& body,
                 KSRESTResponseDelegate* delegate);

    // Appends the lines in order; empty lines and lines holding a line break
    // are left out.
    void SetHeader(const std::vector<std::string>& lines);
    // Starts the worker detached; a worker that cannot start reports failure.
    bool Start();
    // The worker routine: performs the request and reports its end.
    void* MethodForThread(void* unused);
    // The main-loop half: hands the answer to the delegate.
    void DeliverResponse();

    // libcurl's result of the transfer; 0 is success. Valid once reported.
    int32_t getResultCode() const { return m_resultCode; }

private:
    // Queues the client for the main loop and drops the creator's reference.
    void Report();

    WorkerRequest m_request;
    // Written by the worker only, read on the main loop after the report.
    int32_t m_resultCode = 0;
    std::string m_response;
    KSRESTResponseDelegate* m_responseDelegate;
};

}  // namespace zobrin
