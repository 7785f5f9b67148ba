#include "net/http/KSRESTClient.h"

#include "engine/Log.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "net/CurlSupport.h"

#include <cstdarg>

namespace zobrin {

namespace {

size_t AppendToResponse(char* data, size_t size, size_t count, void* response) {
    static_cast<std::string*>(response)->append(data, size * count);
    return size * count;
}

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
    std::vector<std::string> lines;
    va_list args;
    va_start(args, firstHeader);
    for (const char* line = firstHeader; line && *line; line = va_arg(args, const char*))
        lines.push_back(line);
    va_end(args);
    KSRESTClient* client = new KSRESTClient(url, userAgent, body, delegate);
    client->SetHeader(lines);
    client->Start();
    return client;
}

KSRESTClient::KSRESTClient(const std::string& url, const std::string& userAgent, const std::string& body,
                           KSRESTResponseDelegate* delegate)
    : m_body(body), m_url(url), m_userAgent(userAgent), m_responseDelegate(delegate) {
    KSRESTClientReceiver::EnsureObserving();
    m_worker = new system_util::Thread(
        new system_util::ThreadArgImpl<KSRESTClient>(*this, &KSRESTClient::MethodForThread, &m_body));
}

KSRESTClient::~KSRESTClient() {
    if (m_headers) curl_slist_free_all(m_headers);
    delete m_worker;
}

void KSRESTClient::SetHeader(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        // A line break would start a header (or a body) of the sender's choosing.
        if (line.find_first_of("\r\n") != std::string::npos) {
            engine::log("[KSRESTClient] a header line with a line break was left out");
            continue;
        }
        m_headers = curl_slist_append(m_headers, line.c_str());
    }
}

bool KSRESTClient::Start() {
    if (m_worker->Start(true)) return true;
    m_resultCode = CURLE_FAILED_INIT;
    Report();
    return false;
}

void* KSRESTClient::MethodForThread(void* body) {
    const std::string& postBody = *static_cast<std::string*>(body);
    CurlSupport::EnsureGlobalInit();
    m_handle = curl_easy_init();
    if (!m_handle) {
        m_resultCode = CURLE_FAILED_INIT;
    } else {
        CurlSupport::SetUpPost(m_handle, m_url, m_headers, postBody, &AppendToResponse, &m_response,
                               m_userAgent);
        curl_easy_setopt(m_handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        CurlSupport::RequireHttps(m_handle);
        CurlSupport::ApplyVerifiedTls(m_handle);
        curl_easy_setopt(m_handle, CURLOPT_CONNECTTIMEOUT_MS, CurlSupport::Milliseconds(kConnectLimit));
        // A silent server must not hold the caller forever.
        curl_easy_setopt(m_handle, CURLOPT_TIMEOUT_MS, CurlSupport::Milliseconds(kTransferLimit));
        m_resultCode = curl_easy_perform(m_handle);
        curl_easy_cleanup(m_handle);
        m_handle = nullptr;
    }
    Report();
    return nullptr;
}

void KSRESTClient::Report() {
    // The queued report holds its own reference until the main loop has it.
    ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kRequestEnded, this, false);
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
