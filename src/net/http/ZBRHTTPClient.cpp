#include "net/http/ZBRHTTPClient.h"

#include "engine/String.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "net/CurlSupport.h"

#include <cstdarg>
#include <cstring>

namespace zobrin {

namespace {

size_t AppendToResponse(char* data, size_t size, size_t count, void* response) {
    static_cast<std::string*>(response)->append(data, size * count);
    return size * count;
}

}  // namespace

ZBRHTTPClient* ZBRHTTPClient::SendDataToServer(const std::string& url, const std::string& body,
                                               const char* notificationName) {
    return SendDataToServer(url, std::string(), body, notificationName);
}

ZBRHTTPClient* ZBRHTTPClient::SendDataToServer(const std::string& url, const std::string& userAgent,
                                               const std::string& body, const char* notificationName) {
    ZBRHTTPClient* client = new ZBRHTTPClient(url, userAgent, body, notificationName);
    client->Start();
    return client;
}

ZBRHTTPClient* ZBRHTTPClient::SendDataToServer(const std::string& url, const std::string& userAgent,
                                               const std::string& body, const char* notificationName,
                                               const char* firstHeader, ...) {
    std::vector<std::string> lines;
    va_list args;
    va_start(args, firstHeader);
    for (const char* line = firstHeader; line && *line; line = va_arg(args, const char*))
        lines.push_back(line);
    va_end(args);
    ZBRHTTPClient* client = new ZBRHTTPClient(url, userAgent, body, notificationName);
    client->SetHeader(lines);
    client->Start();
    return client;
}

ZBRHTTPClient::ZBRHTTPClient(const std::string& url, const std::string& userAgent, const std::string& body,
                             const char* notificationName)
    : m_body(body),
      m_url(url),
      m_userAgent(userAgent),
      m_notificationName(notificationName ? notificationName : "") {
    m_worker = new system_util::Thread(
        new system_util::ThreadArgImpl<ZBRHTTPClient>(*this, &ZBRHTTPClient::MethodForThread, &m_body));
}

ZBRHTTPClient::~ZBRHTTPClient() {
    if (m_headers) curl_slist_free_all(m_headers);
    delete m_worker;
}

void ZBRHTTPClient::SetHeader(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) m_headers = curl_slist_append(m_headers, line.c_str());
}

bool ZBRHTTPClient::Start() {
    retain();  // the worker's
    if (m_worker->Start(true)) return true;
    Post("ERROR");
    release();
    return false;
}

void* ZBRHTTPClient::MethodForThread(void* body) {
    const std::string& postBody = *static_cast<std::string*>(body);
    CurlSupport::EnsureGlobalInit();
    m_handle = curl_easy_init();
    if (!m_handle) {
        m_resultCode = CURLE_FAILED_INIT;
    } else {
        CurlSupport::SetUpPost(m_handle, m_url, m_headers, postBody, &AppendToResponse, &m_response,
                               m_userAgent);
        curl_easy_setopt(m_handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
        CurlSupport::ApplyVerifiedTls(m_handle);
        curl_easy_setopt(m_handle, CURLOPT_TIMEOUT_MS, CurlSupport::Milliseconds(kTransferLimit));
        curl_easy_setopt(m_handle, CURLOPT_CONNECTTIMEOUT_MS, CurlSupport::Milliseconds(kConnectLimit));
        curl_easy_setopt(m_handle, CURLOPT_TCP_NODELAY, 1L);
        // Any completed exchange counts, whatever its status.
        m_resultCode = curl_easy_perform(m_handle);
    }
    if (m_resultCode == CURLE_OK) {
        // Observers get the text up to its first zero byte, and at most the
        // engine's formatted-string length.
        size_t length = strnlen(m_response.c_str(), m_response.size());
        Post(m_response.substr(0, std::min(length, kMaximumPostedLength)));
    } else {
        Post("ERROR");
    }
    if (m_handle) curl_easy_cleanup(m_handle);
    m_handle = nullptr;
    release();  // the worker's; may destroy the client, so nothing follows
    return nullptr;
}

void ZBRHTTPClient::Post(const std::string& text) {
    engine::String* answer = new engine::String(text);
    // Not coalesced: two requests under one name deliver two notifications.
    ZBRNotificationCenter::sharedNotificationCenter()->postNotification(m_notificationName.c_str(), answer,
                                                                        false);
    answer->release();
}

}  // namespace zobrin
