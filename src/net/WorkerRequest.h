// The one request helper of the net layer's plain clients (KSHTTPClient,
// ZBRHTTPClient, KSRESTClient): a client fills in a WorkerRequest (address,
// body, header lines, time limits), its worker routine (started with
// system_util::Thread::StartDetached) performs it, and the result goes to the
// main loop as a queued notification (HandToMainLoop). The transfer set-up
// is CurlSupport's: HTTPS only, verified against the framework's CA bundle.
#pragma once

#include "engine/Object.h"

#include <curl/curl.h>

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {

class WorkerRequest {
public:
    struct Result {
        // libcurl's result: CURLE_OK for every completed exchange, whatever
        // its status; CURLE_UNSUPPORTED_PROTOCOL for an address that is not
        // https, which is never sent; CURLE_FILESIZE_EXCEEDED for an answer
        // beyond CurlSupport::ReplySizeLimit, stopped with nothing of it kept.
        CURLcode code = CURLE_OK;
        long status = 0;   // the HTTP status of a completed exchange
        std::string body;  // every byte that arrived, also of a failed exchange (but an oversized one)
    };
    // The client's name for its log lines ("[name] ...").
    std::string owner;
    std::string url;
    std::string userAgent;  // empty: no user-agent header
    std::string body;       // posted as it is
    // Whole lines ("Name: value"), in order. The POST has libcurl's default
    // form content type unless a line names another.
    std::vector<std::string> headers;
    int64_t connectLimit = 20;  // seconds
    int64_t transferLimit = 0;  // seconds for the whole request; 0: none
    bool tcpNoDelay = false;

    // The header lines of a variadic SendDataToServer: `first` and the C
    // strings after it, up to the first empty one (or a null).
    static std::vector<std::string> HeaderLines(const char* first, va_list rest);

    // Performs the POST on the calling thread (a client's worker).
    Result Perform() const;
    // Queues the object for the main loop under the name, never coalesced;
    // the queue holds its own reference. Any thread.
    static void HandToMainLoop(const std::string& name, engine::Object* object);
};

}  // namespace zobrin
