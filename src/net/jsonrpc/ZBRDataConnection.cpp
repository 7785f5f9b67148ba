/*
 * Runs the HTTP exchange of a call on a detached worker and hands the outcome to the delegate.
 * SendDataToServer refuses a mark already in flight, sets the mark and starts MethodForThread
 * through SendData; the worker runs the optional preliminary step, lets Exchange send and collect,
 * reports through postNotification and gives up the connection. What the worker reads is filled in
 * before it starts, and of the fields only m_gotData is accessed under the mutex. Failures travel
 * as a code in the text, so a delegate receives them the same way as a body.
 */
#include "net/jsonrpc/ZBRDataConnection.h"

#include "engine/Log.h"
#include "framework/core/ZBRProcessState.h"
#include "net/Thread.h"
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

namespace {

const ZBRResetEntry kReset(ZBRResetLayer::kNet, "ZBRDataConnection thread start",
                           [] { ZBRDataConnection::SetThreadStartFailsForTesting(false); });

}  // namespace

bool ZBRDataConnection::SendDataToServer(const std::string& url, const std::string& request,
                                         const std::string& method, const std::string& inFlightMark,
                                         ZBRDataConnectionResponseDelegate* delegate,
                                         std::function<bool()> beforeSending) {
    // A refused call leaves nothing behind: no connection is made and the delegate is not called.
    if (ZBRDataConnectionContainer::CheckCurrentZBRDataConnections(inFlightMark)) return false;
    // Marked before the worker starts: its outcome is delivered on the main
    // loop, which takes the mark away again.
    ZBRDataConnectionContainer::SetCurrentZBRDataConnections(inFlightMark);
    ZBRDataConnection* connection = new ZBRDataConnection(url, delegate);  // the worker's reference
    connection->m_beforeSending = std::move(beforeSending);
    // After a successful start the worker may already have released the connection, so it must not
    // be touched here again. After a failed start this thread still holds the reference, delivers
    // the outcome itself and then releases.
    if (!connection->SendData(request, method)) {
        engine::log("Error: %s", method.c_str());
        connection->postNotification(method, kDCSendError, "worker thread could not be started");
        connection->release();
    }
    // True even when the worker did not start, since the delegate has been given that failure;
    // false is kept for a mark already in flight.
    return true;
}

ZBRDataConnection::ZBRDataConnection(const std::string& url, ZBRDataConnectionResponseDelegate* delegate)
    : m_serverURL(url) {
    setResponseDelegate(delegate);
}

ZBRDataConnection::~ZBRDataConnection() {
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
    // Set before the start, because the worker reads m_method without a lock.
    setNotificationToBeFired(method);
    if (s_failThreadStart.load()) return false;
    std::string* copy = new std::string(request);
    if (system_util::Thread::StartDetached(new system_util::ThreadArgImpl<ZBRDataConnection>(
            *this, &ZBRDataConnection::MethodForThread, copy)))
        return true;
    // No worker will run to delete the copy, so it is still owned here.
    delete copy;
    return false;
}

void* ZBRDataConnection::MethodForThread(void* argument) {
    std::string* request = static_cast<std::string*>(argument);
    // An empty m_beforeSending counts as passed; one that returns false skips Exchange, so the
    // request is not sent.
    const Outcome outcome = m_beforeSending && !m_beforeSending()
                                ? Outcome{kDCSendError, "what the call relies on could not be kept", ""}
                                : Exchange(*request);
    postNotification(m_method, outcome.text, outcome.description, outcome.serverAddress);
    DistroyZBRDataConnection(request);  // the worker's reference: nothing of this connection afterwards
    return nullptr;
}

ZBRDataConnection::Outcome ZBRDataConnection::Exchange(const std::string& request) {
    if (!networking::init()) {
        engine::log("Networking initialization: failed");
        return {kDCNoNetwork, "CURL network init failed", ""};
    }
    // Never the request itself: it can carry credentials.
    engine::log("Sent: %s", m_method.c_str());

    Json::Rpc::HttpClient transport(m_serverURL);
    const int64_t result = transport.Send(request);
    // Zero is the only success; a result of 28, for instance, gives a description that begins
    // "CURL errorCode: 28 errorMsg: ".
    if (result != 0) {
        engine::log("Error: %s", m_method.c_str());
        return {
            kDCSendError,
            "CURL errorCode: " + std::to_string(result) + " errorMsg: " + transport.GetErrorMessage(result),
            ""};
    }
    Outcome outcome;
    std::string chunk;
    // The body arrives in pieces until Recv returns 0 or less: pieces of 700 and 300 bytes make a
    // text of 1000.
    while (transport.Recv(chunk) > 0) {
        setGotData(true);
        outcome.text += chunk;
        chunk.clear();
    }
    // An empty body is turned into a code, so the text Exchange returns is never empty.
    if (outcome.text.empty()) {
        engine::log("Error: while receiving data! %s", m_method.c_str());
        return {kDCResponseError, "corrupted response", ""};
    }
    outcome.serverAddress = transport.GetIPAddress();
    return outcome;
}

void ZBRDataConnection::postNotification(const std::string& method, const std::string& text,
                                         const std::string& description, const std::string& serverAddress) {
    (void)method;
    // The reference made here ends right after Response returns, so a delegate that needs the
    // response for longer must retain it. Without a delegate the outcome is dropped.
    KSHTTPResponse* response = new KSHTTPResponse(text);
    response->setDescription(description);
    response->setServerAddress(serverAddress);
    if (m_responseDelegate) m_responseDelegate->Response(response);
    response->release();
}

void ZBRDataConnection::DistroyZBRDataConnection(std::string* request) {
    networking::cleanup();
    delete request;
    // Comes last because it can destroy this connection; no member may be used afterwards.
    release();
}

void ZBRDataConnection::setTimeOutRequest() {
    if (getGotData()) return;
    postNotification(m_method, kDCResponseTimeOut, "request timeout occured");
    engine::log("Error: %s", m_method.c_str());
    DistroyZBRDataConnection(nullptr);
}

}  // namespace zobrin
