// What every libcurl user of the library shares: the process-wide global
// state, set up once and never torn down (workers may transfer at any time),
// and the TLS settings that verify the server against the framework's CA
// bundle. Stateless apart from the one-time set-up.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <string>

namespace zobrin {

class CurlSupport {
public:
    // Sets up libcurl's global state with all features the first time; later
    // calls only return the first result. Any thread.
    static bool EnsureGlobalInit();

    // Peer and host verification on, against ZBRFileSaverAdapter's CA bundle
    // (libcurl's default store while none has been installed); verbose output
    // off, since addresses and bodies carry tokens.
    static void ApplyVerifiedTls(CURL* handle);

    // The POST every plain client sends: address, header lines (may be null),
    // body (kept alive by the caller until the transfer ends), the answer
    // appended through `write` to `sink`, no signals, the user agent if any.
    static void SetUpPost(CURL* handle, const std::string& url, curl_slist* headers, const std::string& body,
                          curl_write_callback write, void* sink, const std::string& userAgent);

    // Refuses every protocol but HTTPS, redirects included.
    static void RequireHttps(CURL* handle);

    // `seconds` of the clients' time limits, in milliseconds. Tests shorten
    // every limit by making a "second" last fewer milliseconds (1000 by
    // default); the numbers in the code stay the real ones.
    static long Milliseconds(int64_t seconds);
    static int64_t SecondLength();
    static void SetSecondLengthForTesting(int64_t milliseconds);
};

}  // namespace zobrin
