// One JSON-RPC call on the wire: SendDataToServer makes a connection per call
// and starts its detached worker, which posts the request over HTTPS, collects
// the body and hands the outcome (a body with the server's address, or a
// transport code) to the call's response delegate on that worker, once. The
// worker holds the connection's only reference and drops it at its end.
#pragma once

#include "engine/Object.h"
#include "framework/core/Mutex.h"
#include "net/http/KSHTTPResponse.h"

#include <atomic>
#include <functional>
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
    // Main thread; the one in-flight check of JSON-RPC calls. False, doing
    // nothing, while the call's mark (its method string, unless its caller
    // keeps its calls apart) is in flight. Otherwise marks it in flight and
    // starts the call's worker; a worker that cannot start hands
    // over "DC_SEND_ERROR" at once, so the call still ends in its failure
    // callback, which takes it out of flight again. `beforeSending`
    // (optional) runs on the worker first; when it fails, nothing is sent and
    // "DC_SEND_ERROR" is handed over.
    static bool SendDataToServer(const std::string& url, const std::string& request,
                                 const std::string& method, const std::string& inFlightMark,
                                 ZBRDataConnectionResponseDelegate* delegate,
                                 std::function<bool()> beforeSending = {});
    static bool SendDataToServer(const std::string& url, const std::string& request,
                                 const std::string& method, ZBRDataConnectionResponseDelegate* delegate) {
        return SendDataToServer(url, request, method, method, delegate);
    }

    // The delegate is retained.
    ZBRDataConnection(const std::string& url, ZBRDataConnectionResponseDelegate* delegate);
    ~ZBRDataConnection() override;

    // Starts the detached worker with a copy of the request; the worker then
    // owns the connection's reference. False when it could not start (the
    // connection is then still the caller's).
    bool SendData(const std::string& request, const std::string& method);
    // The worker routine; the argument is the request copy. Ends the
    // connection (DistroyZBRDataConnection).
    void* MethodForThread(void* request);
    // Hands (text, description, server address) to the delegate on the
    // current thread. Despite its name it posts nothing; the method string is
    // not used.
    void postNotification(const std::string& method, const std::string& text, const std::string& description,
                          const std::string& serverAddress = std::string());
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
    // What the worker hands over: a body with the server's address, or a
    // transport code with its description.
    struct Outcome {
        std::string text;
        std::string description;
        std::string serverAddress;
    };
    Outcome Exchange(const std::string& request);

    bool m_gotData = false;  // guarded by m_mutex
    int32_t m_timeOut = 90;
    ZBRDataConnectionResponseDelegate* m_responseDelegate = nullptr;
    std::string m_serverURL;
    std::string m_method;
    std::function<bool()> m_beforeSending;  // set before the worker starts, run by it
    system_util::Mutex m_mutex;

    static std::atomic<bool> s_failThreadStart;
};

}  // namespace zobrin
