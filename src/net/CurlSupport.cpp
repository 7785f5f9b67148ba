#include "net/CurlSupport.h"

#include "framework/core/ZBRFileSaverAdapter.h"

#include <atomic>
#include <mutex>
#include <string>

namespace zobrin {

namespace {
std::atomic<int64_t> g_secondLength{1000};
}  // namespace

bool CurlSupport::EnsureGlobalInit() {
    static std::once_flag once;
    static CURLcode result = CURLE_OK;
    std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_ALL); });
    return result == CURLE_OK;
}

void CurlSupport::ApplyVerifiedTls(CURL* handle) {
    std::string bundle = ZBRFileSaverAdapter::GetCACertPath();
    if (!bundle.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, bundle.c_str());
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_VERBOSE, 0L);
}

void CurlSupport::RequireHttps(CURL* handle) {
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
}

long CurlSupport::Milliseconds(int64_t seconds) {
    return static_cast<long>(seconds * g_secondLength.load());
}

int64_t CurlSupport::SecondLength() {
    return g_secondLength.load();
}

void CurlSupport::SetSecondLengthForTesting(int64_t milliseconds) {
    g_secondLength = milliseconds > 0 ? milliseconds : 1000;
}

void CurlSupport::SetUpPost(CURL* handle, const std::string& url, curl_slist* headers,
                            const std::string& body, curl_write_callback write, void* sink,
                            const std::string& userAgent) {
    if (headers) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, sink);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    if (!userAgent.empty()) curl_easy_setopt(handle, CURLOPT_USERAGENT, userAgent.c_str());
}

}  // namespace zobrin
