/*
 * Performs one blocking HTTPS POST and collects the answer in memory. Perform takes a handle from
 * CurlSupport, points it at its own locals, runs the transfer and gives the handle back. During
 * the transfer libcurl calls AppendToBody, which stops an answer that outgrows the limit. The
 * outcome, good or bad, comes back in the Result.
 */
#include "net/WorkerRequest.h"

#include "engine/Log.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "net/CurlSupport.h"

namespace zobrin {

namespace {

struct Body {
    std::string* text;
    int64_t limit;
    bool tooLarge;
};

// Counts the bytes as they arrive decompressed; any other count than the
// length stops the transfer.
size_t AppendToBody(char* data, size_t size, size_t count, void* target) {
    Body* body = static_cast<Body*>(target);
    const size_t length = size * count;
    // Compares with the room left: with a limit of 10 and 8 bytes held, 3 more exceed the
    // remaining 2 and are refused whole, while 2 would still fit.
    if (static_cast<int64_t>(length) > body->limit - static_cast<int64_t>(body->text->size())) {
        body->tooLarge = true;
        return 0;
    }
    body->text->append(data, length);
    return length;
}

}  // namespace

std::vector<std::string> WorkerRequest::HeaderLines(const char* first, va_list rest) {
    std::vector<std::string> lines;
    // The caller must end its arguments with an empty string or a null pointer, since va_arg
    // cannot tell where they stop. An empty or null `first` gives no lines.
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
    // libcurl keeps the pointer to this list and makes no copy, so the list is freed only after
    // the transfer.
    curl_slist* headerList = nullptr;
    for (const std::string& line : headers) headerList = curl_slist_append(headerList, line.c_str());
    if (headerList) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList);
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    CurlSupport::PostBody postBody{&body};
    CurlSupport::SetPostBody(handle, postBody);
    // AppendToBody fills result.body through this local, so it must live until PerformPost
    // returns.
    Body received{&result.body, CurlSupport::ReplySizeLimit(), false};
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &AppendToBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &received);
    if (!userAgent.empty()) curl_easy_setopt(handle, CURLOPT_USERAGENT, userAgent.c_str());
    CurlSupport::ApplyTransferSettings(handle, connectLimit,
                                       transferLimit > 0 ? CurlSupport::Milliseconds(transferLimit) : 0);
    CurlSupport::ApplySizeLimit(handle, received.limit);
    if (tcpNoDelay) curl_easy_setopt(handle, CURLOPT_TCP_NODELAY, 1L);
    result.code = CurlSupport::PerformPost(handle, postBody);
    // A stop in AppendToBody reaches libcurl as a write error; the flag is what turns it into the
    // size error callers see.
    if (received.tooLarge || result.code == CURLE_FILESIZE_EXCEEDED) {
        // An answer cut short is no answer: nothing of it is kept.
        engine::log("[%s] an answer beyond %lld bytes was stopped", owner.c_str(),
                    static_cast<long long>(received.limit));
        result.code = CURLE_FILESIZE_EXCEEDED;
        // Swapping with a temporary also lets go of the large buffer, which clear() need not do.
        std::string().swap(result.body);
    }
    if (result.code == CURLE_OK) curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.status);
    CurlSupport::GiveBack(handle);
    if (headerList) curl_slist_free_all(headerList);
    return result;
}

void WorkerRequest::HandToMainLoop(const std::string& name, engine::Object* object) {
    ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name.c_str(), object, false);
}

}  // namespace zobrin
