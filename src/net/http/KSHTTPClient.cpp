#include "net/http/KSHTTPClient.h"

#include "engine/Log.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "net/CurlSupport.h"
#include "net/http/KSHTTPResponse.h"

#include <cstdarg>

namespace zobrin {

namespace {

size_t AppendToResponse(char* data, size_t size, size_t count, void* response) {
    static_cast<std::string*>(response)->append(data, size * count);
    return size * count;
}

}  // namespace

KSHTTPClient* KSHTTPClient::SendDataToServer(const std::string& url, const std::string& body,
                                             const char* successName, const char* failureName) {
    return SendDataToServer(url, std::string(), body, successName, failureName);
}

KSHTTPClient* KSHTTPClient::SendDataToServer(const std::string& url, const std::string& userAgent,
                                             const std::string& body, const char* successName,
                                             const char* failureName) {
    KSHTTPClient* client = new KSHTTPClient(url, userAgent, body, successName, failureName);
    client->Start();
    return client;
}

KSHTTPClient* KSHTTPClient::SendDataToServer(const std::string& url, const std::string& userAgent,
                                             const std::string& body, const char* successName,
                                             const char* failureName, const char* firstHeader, ...) {
    std::vector<std::string> lines;
    va_list args;
    va_start(args, firstHeader);
    for (const char* line = firstHeader; line && *line; line = va_arg(args, const char*))
        lines.push_back(line);
    va_end(args);
    KSHTTPClient* client = new KSHTTPClient(url, userAgent, body, successName, failureName);
    client->SetHeader(lines);
    client->Start();
    return client;
}

KSHTTPClient::KSHTTPClient(const std::string& url, const std::string& userAgent, const std::string& body,
                           const char* successName, const char* failureName)
    : m_body(body),
      m_url(url),
      m_userAgent(userAgent),
      m_successName(successName ? successName : ""),
      m_failureName(failureName ? failureName : "") {
    m_worker = new system_util::Thread(
        new system_util::ThreadArgImpl<KSHTTPClient>(*this, &KSHTTPClient::MethodForThread, &m_body));
}

KSHTTPClient::~KSHTTPClient() {
    if (m_headers) curl_slist_free_all(m_headers);
    delete m_worker;
}

void KSHTTPClient::SetHeader(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) m_headers = curl_slist_append(m_headers, line.c_str());
}

bool KSHTTPClient::Start() {
    if (m_worker->Start(true)) return true;
    PostAndEnd(false);
    return false;
}

void* KSHTTPClient::MethodForThread(void* body) {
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
        curl_easy_setopt(m_handle, CURLOPT_TIMEOUT_MS, CurlSupport::Milliseconds(kTransferLimit));
        curl_easy_setopt(m_handle, CURLOPT_CONNECTTIMEOUT_MS, CurlSupport::Milliseconds(kConnectLimit));
        m_resultCode = curl_easy_perform(m_handle);
        curl_easy_cleanup(m_handle);
        m_handle = nullptr;
    }
    PostAndEnd(m_resultCode == CURLE_OK);
    return nullptr;
}

void KSHTTPClient::PostAndEnd(bool succeeded) {
    KSHTTPResponse* response = new KSHTTPResponse(m_response);
    // The body may carry tokens: only its size goes to the log.
    if (succeeded) engine::log("[KSHTTPClient] Response : %zu bytes", m_response.size());
    ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        succeeded ? m_successName.c_str() : m_failureName.c_str(), response, false);
    response->release();
    release();  // the creator's; may destroy the client, so nothing follows
}

}  // namespace zobrin
