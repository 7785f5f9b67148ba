// The registry of service calls: callers register one handler per call under
// "<service>_<name>" and later send a body through the key. The registry does
// not own its handlers and never destroys them (a request in flight may still
// report to a replaced one). One registry for the process, emptied by the
// process-state reset; main loop only.
#pragma once

#include "engine/Dictionary.h"

#include <map>
#include <string>

namespace zobrin {

// The base of every object that receives service results.
class KSResponseHandler {
public:
    virtual ~KSResponseHandler() {}
};

// A result callback: a member function of the handler taking the parsed
// answer, a dictionary or null. The dictionary lives until the call returns.
using SEL_ResponseCallback = void (KSResponseHandler::*)(engine::Dictionary*);

template <class T>
SEL_ResponseCallback response_selector(void (T::*callback)(engine::Dictionary*)) {
    return static_cast<SEL_ResponseCallback>(callback);
}

// A registered service call.
class KSCommunicationHandler {
public:
    KSCommunicationHandler(KSResponseHandler* handler, SEL_ResponseCallback success,
                           SEL_ResponseCallback failure)
        : m_responseHandler(handler), m_successCallback(success), m_failureCallback(failure) {}
    virtual ~KSCommunicationHandler() {}
    virtual void SendData(std::string body) = 0;

protected:
    KSResponseHandler* m_responseHandler;  // not owned
    SEL_ResponseCallback m_successCallback;
    SEL_ResponseCallback m_failureCallback;
};

class KSCommunicationManager {
public:
    static KSCommunicationManager* GetManager();

    // Stores the handler under service + "_" + name, replacing (not
    // destroying) a handler already there.
    void RegisterService(const std::string& service, const std::string& name,
                         KSCommunicationHandler* handler);
    // Hands the body to the handler under the key; nothing without one.
    void SendData(const std::string& service, const std::string& name, const std::string& body);
    // The handler under the key, or null.
    KSCommunicationHandler* GetHandler(const std::string& service, const std::string& name) const;
    // Forgets every handler (destroying none): their owners go in the
    // process-state reset, and a handler kept here would be used after that.
    static void ForgetHandlers();

    // The device's web user-agent text.
    static std::string GetUserAgent();

private:
    KSCommunicationManager() = default;

    std::map<std::string, KSCommunicationHandler*> m_handlers;
};

}  // namespace zobrin
