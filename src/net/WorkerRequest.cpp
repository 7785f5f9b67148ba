#include "net/WorkerRequest.h"

#include "engine/Log.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "net/CurlSupport.h"

namespace zobrin {

namespace {

size_t AppendToBody(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

}  // namespace

std::vector<std::string> WorkerRequest::HeaderLines(const char* first, va_list rest) {
    std::vector<std::string> lines;
    for (const char* line = first; line && *line; line = va_arg(rest, const char*)) lines.push_back(line);
    return lines;
}

WorkerRequest::Result WorkerRequest::Perform() const {
    Result result;
    if (!CurlSupport::IsHttps(url)) {
        // Refused before libcurl sees it; the address itself may carry tokens.
        engine::log("[%s] a request to an address that is not https was refused", owner.c_str());
        result.code = CURLE_UNSUPPORTED_PROTOCOL;
        return result;
    }
    CURL* handle = CurlSupport::TakeHandle(url);
    if (!handle) {
        result.code = CURLE_FAILED_INIT;
        return result;
    }
    curl_slist* headerList = nullptr;
    for (const std::string& line : headers) headerList = curl_slist_append(headerList, line.c_str());
    if (headerList) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList);
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    CurlSupport::PostBody postBody{&body};
    CurlSupport::SetPostBody(handle, postBody);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &AppendToBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &result.body);
    if (!userAgent.empty()) curl_easy_setopt(handle, CURLOPT_USERAGENT, userAgent.c_str());
    CurlSupport::ApplyTransferSettings(handle, connectLimit,
                                       transferLimit > 0 ? CurlSupport::Milliseconds(transferLimit) : 0);
    if (tcpNoDelay) curl_easy_setopt(handle, CURLOPT_TCP_NODELAY, 1L);
    result.code = CurlSupport::PerformPost(handle, postBody);
    if (result.code == CURLE_OK) curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.status);
    CurlSupport::GiveBack(handle);
    if (headerList) curl_slist_free_all(headerList);
    return result;
}

void WorkerRequest::HandToMainLoop(const std::string& name, engine::Object* object) {
    ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name.c_str(), object, false);
}

}  // namespace zobrin
