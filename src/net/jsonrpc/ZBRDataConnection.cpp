#include "net/jsonrpc/ZBRDataConnection.h"

#include "engine/Log.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "net/jsonrpc/HttpClient.h"
#include "net/jsonrpc/Networking.h"
#include "net/jsonrpc/ZBRDataConnectionContainer.h"

namespace zobrin {

const char* const kDCNoNetwork = "DC_NO_NETWORK";
const char* const kDCSkip = "DC_SKIP";
const char* const kDCSendError = "DC_SEND_ERROR";
const char* const kDCResponseError = "DC_RESPONSE_ERROR";
const char* const kDCResponseTimeOut = "DC_RESPONSE_TIMEOUT";

std::atomic<bool> ZBRDataConnection::s_failThreadStart{false};

void ZBRDataConnection::SendDataToServer(const std::string& url, const std::string& request,
                                         const std::string& method,
                                         ZBRDataConnectionResponseDelegate* delegate) {
    if (ZBRDataConnectionContainer::CheckCurrentZBRDataConnections(method)) return;
    ZBRDataConnection* connection = new ZBRDataConnection(url, delegate);  // the worker's reference
    if (!connection->SendData(request, method)) {
        engine::log("Error: %s", method.c_str());
        connection->postNotification(method, kDCSendError, "worker thread could not be started");
        connection->release();
    }
    // Marked even when the start failed: the failure's callback record, queued
    // above, takes it out again on the main loop.
    ZBRDataConnectionContainer::SetCurrentZBRDataConnections(method);
}

ZBRDataConnection::ZBRDataConnection(const std::string& url, ZBRDataConnectionResponseDelegate* delegate)
    : m_serverURL(url) {
    setResponseDelegate(delegate);
}

ZBRDataConnection::~ZBRDataConnection() {
    delete m_thread;
    setResponseDelegate(nullptr);
}

bool ZBRDataConnection::getGotData() {
    system_util::MutexGuard hold(m_mutex);
    return m_gotData;
}

void ZBRDataConnection::setGotData(bool gotData) {
    system_util::MutexGuard hold(m_mutex);
    m_gotData = gotData;
}

void ZBRDataConnection::setResponseDelegate(ZBRDataConnectionResponseDelegate* delegate) {
    engine::assignRetained(m_responseDelegate, delegate);
}

bool ZBRDataConnection::SendData(const std::string& request, const std::string& method) {
    engine::log("Notification Received : %s", method.c_str());
    engine::log("STARTING THREAD FROM GAME");
    setNotificationToBeFired(method);
    std::string* copy = new std::string(request);
    delete m_thread;
    m_thread = new system_util::Thread(
        new system_util::ThreadArgImpl<ZBRDataConnection>(*this, &ZBRDataConnection::MethodForThread, copy));
    if (!s_failThreadStart.load() && m_thread->Start(true)) return true;  // the worker owns this now
    delete copy;
    return false;
}

void* ZBRDataConnection::MethodForThread(void* argument) {
    std::string* request = static_cast<std::string*>(argument);
    if (!networking::init()) {
        engine::log("Networking initialization: failed");
        postNotification(m_method, kDCNoNetwork, "CURL network init failed");
        DistroyZBRDataConnection(request);
        return nullptr;
    }
    // Never the request itself: it can carry credentials.
    engine::log("Sent: %s", m_method.c_str());

    std::string body;
    {
        Json::Rpc::HttpClient transport(m_serverURL);
        const int64_t result = transport.Send(*request);
        if (result != 0) {
            engine::log("Error: %s", m_method.c_str());
            postNotification(m_method, kDCSendError,
                             "CURL errorCode: " + std::to_string(result) +
                                 " errorMsg: " + transport.GetErrorMessage(result));
        } else {
            std::string chunk;
            while (transport.Recv(chunk) > 0) {
                setGotData(true);
                body += chunk;
                chunk.clear();
            }
            if (!body.empty()) {
                ZBRString* address = new ZBRString(transport.GetIPAddress());
                address->setAsString();
                ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
                    "ZBR_CURRENT_IP_GENERATED", address, false);
                address->release();
                postNotification(m_method, body, "");
            } else {
                postNotification(m_method, kDCResponseError, "corrupted response");
                engine::log("Error: while receiving data! %s", m_method.c_str());
            }
        }
        transport.Close();
    }
    DistroyZBRDataConnection(request);  // destroys this connection and its thread
    return nullptr;
}

void ZBRDataConnection::postNotification(const std::string& method, const std::string& text,
                                         const std::string& description) {
    (void)method;
    KSHTTPResponse* response = new KSHTTPResponse(text);
    response->setDescription(description);
    if (m_responseDelegate) m_responseDelegate->Response(response);
    response->release();
}

void ZBRDataConnection::DistroyZBRDataConnection(std::string* request) {
    networking::cleanup();
    delete request;
    release();
}

void ZBRDataConnection::setTimeOutRequest() {
    if (getGotData()) return;
    postNotification(m_method, kDCResponseTimeOut, "request timeout occured");
    engine::log("Error: %s", m_method.c_str());
    DistroyZBRDataConnection(nullptr);
}

}  // namespace zobrin
