// One JSON-RPC call on the wire: a connection made per call starts a detached
// worker, posts the request over HTTPS, collects the body and hands the
// outcome (a body or a transport code) to the call's response delegate on that
// worker. The worker owns the connection and releases it when done.
#pragma once

#include "engine/Object.h"
#include "framework/core/Mutex.h"
#include "net/Thread.h"
#include "net/http/KSHTTPResponse.h"

#include <atomic>
#include <string>

namespace zobrin {

// Texts that stand in a response's text in place of a body.
extern const char* const kDCNoNetwork;        // "DC_NO_NETWORK"
extern const char* const kDCSkip;             // "DC_SKIP": the reply is discarded
extern const char* const kDCSendError;        // "DC_SEND_ERROR"
extern const char* const kDCResponseError;    // "DC_RESPONSE_ERROR"
extern const char* const kDCResponseTimeOut;  // "DC_RESPONSE_TIMEOUT"

// What a connection hands its outcome to, on the worker thread.
class ZBRDataConnectionResponseDelegate : public engine::Object {
public:
    virtual void Response(KSHTTPResponse* response) = 0;
};

class ZBRDataConnection : public engine::Object {
public:
    // Main thread. Does nothing while the method string is in flight; else
    // starts the call's worker and marks the method string in flight. A worker
    // that cannot start hands over "DC_SEND_ERROR" at once, so the call still
    // ends in its failure callback and leaves the in-flight set.
    static void SendDataToServer(const std::string& url, const std::string& request,
                                 const std::string& method, ZBRDataConnectionResponseDelegate* delegate);

    // The delegate is retained.
    ZBRDataConnection(const std::string& url, ZBRDataConnectionResponseDelegate* delegate);
    ~ZBRDataConnection() override;

    // Starts the detached worker with a copy of the request; false when it
    // could not start (the connection is then still the caller's).
    bool SendData(const std::string& request, const std::string& method);
    // The worker routine; the argument is the request copy, which it deletes.
    void* MethodForThread(void* request);
    // Hands (text, description) to the delegate on the current thread.
    void postNotification(const std::string& method, const std::string& text, const std::string& description);
    // Cleans the network layer up, deletes the request copy and releases the
    // connection.
    void DistroyZBRDataConnection(std::string* request);
    // Hands over "DC_RESPONSE_TIMEOUT" unless data has arrived. Nothing calls
    // it: the transport enforces the time limits.
    void setTimeOutRequest();

    void setNotificationToBeFired(const std::string& method) { m_method = method; }
    std::string getNotificationToBeFired() const { return m_method; }
    std::string getServerURL() const { return m_serverURL; }

    virtual bool getGotData();
    virtual void setGotData(bool gotData);
    virtual int32_t getTimeOut() const { return m_timeOut; }
    virtual void setTimeOut(int32_t timeOut) { m_timeOut = timeOut; }
    virtual ZBRDataConnectionResponseDelegate* getResponseDelegate() const { return m_responseDelegate; }
    virtual void setResponseDelegate(ZBRDataConnectionResponseDelegate* delegate);

    // Tests: makes every later worker start fail, as when the system has no
    // thread left to give.
    static void SetThreadStartFailsForTesting(bool fail) { s_failThreadStart.store(fail); }

private:
    bool m_gotData = false;  // guarded by m_mutex
    int32_t m_timeOut = 90;
    ZBRDataConnectionResponseDelegate* m_responseDelegate = nullptr;
    std::string m_serverURL;
    std::string m_method;
    system_util::Thread* m_thread = nullptr;  // owns the thread argument
    system_util::Mutex m_mutex;

    static std::atomic<bool> s_failThreadStart;
};

}  // namespace zobrin
