#include "net/CurlSupport.h"

#include "framework/core/ZBRFileSaverAdapter.h"

#include <atomic>
#include <cctype>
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

void CurlSupport::ApplyTransferSettings(CURL* handle, int64_t connectLimit, long totalLimitMilliseconds) {
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    RequireHttps(handle);
    ApplyVerifiedTls(handle);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(connectLimit));
    if (totalLimitMilliseconds > 0) curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, totalLimitMilliseconds);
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

bool CurlSupport::IsHttps(const std::string& url) {
    static const char kScheme[] = "https://";
    if (url.size() < sizeof kScheme - 1) return false;
    for (size_t i = 0; i < sizeof kScheme - 1; ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    }
    return true;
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

}  // namespace zobrin
