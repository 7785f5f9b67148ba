#include "net/http/KSRESTClient.h"

#include "engine/Log.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "net/Thread.h"

#include <cstdarg>

namespace zobrin {

namespace {

// Receives the ended requests on the main loop; one for the process.
class KSRESTClientReceiver : public engine::Object {
public:
    static void EnsureObserving() {
        static KSRESTClientReceiver* receiver = [] {
            auto* made = new KSRESTClientReceiver();  // lives for the process
            ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
                made, engine::callfuncO_selector(&KSRESTClientReceiver::RequestEnded),
                KSRESTClient::kRequestEnded, nullptr);
            return made;
        }();
        (void)receiver;
    }
    void RequestEnded(engine::Object* client) {
        if (auto* rest = dynamic_cast<KSRESTClient*>(client)) rest->DeliverResponse();
    }
};

}  // namespace

KSRESTClient* KSRESTClient::SendDataToServer(const std::string& url, const std::string& userAgent,
                                             const std::string& body, KSRESTResponseDelegate* delegate,
                                             const char* firstHeader, ...) {
    va_list rest;
    va_start(rest, firstHeader);
    std::vector<std::string> lines = WorkerRequest::HeaderLines(firstHeader, rest);
    va_end(rest);
    KSRESTClient* client = new KSRESTClient(url, userAgent, body, delegate);
    client->SetHeader(lines);
    client->Start();
    return client;
}

KSRESTClient::KSRESTClient(const std::string& url, const std::string& userAgent, const std::string& body,
                           KSRESTResponseDelegate* delegate)
    : m_responseDelegate(delegate) {
    KSRESTClientReceiver::EnsureObserving();
    m_request.owner = "KSRESTClient";
    m_request.url = url;
    m_request.userAgent = userAgent;
    m_request.body = body;
    m_request.connectLimit = kConnectLimit;
    // A silent server must not hold the caller forever.
    m_request.transferLimit = kTransferLimit;
}

void KSRESTClient::SetHeader(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        // A line break would start a header (or a body) of the sender's choosing.
        if (line.find_first_of("\r\n") != std::string::npos) {
            engine::log("[KSRESTClient] a header line with a line break was left out");
            continue;
        }
        m_request.headers.push_back(line);
    }
}

bool KSRESTClient::Start() {
    if (system_util::Thread::StartDetached(
            new system_util::ThreadArgImpl<KSRESTClient>(*this, &KSRESTClient::MethodForThread, nullptr)))
        return true;
    m_resultCode = CURLE_FAILED_INIT;
    Report();
    return false;
}

void* KSRESTClient::MethodForThread(void*) {
    WorkerRequest::Result result = m_request.Perform();
    m_resultCode = result.code;
    m_response = std::move(result.body);
    Report();
    return nullptr;
}

void KSRESTClient::Report() {
    // The queued report holds its own reference until the main loop has it.
    WorkerRequest::HandToMainLoop(kRequestEnded, this);
    release();  // the creator's; nothing of this object is touched afterwards
}

void KSRESTClient::DeliverResponse() {
    KSRESTResponseDelegate* delegate = m_responseDelegate;
    if (!delegate) return;
    m_responseDelegate = nullptr;  // one report per request
    // Bodies may carry tokens: only the outcome and size are logged.
    engine::log("[KSRESTClient] result %d, %zu bytes", static_cast<int>(m_resultCode), m_response.size());
    delegate->m_responseText = m_response;
    if (m_resultCode == CURLE_OK)
        delegate->SucessRESTCallback();
    else
        delegate->FailedRESTCallback();
    delegate->m_responseText.clear();
}

}  // namespace zobrin
