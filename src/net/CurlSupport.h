// What every libcurl user of the library shares: the process-wide global
// state, set up once and never torn down (workers may transfer at any time),
// and the transfer settings that keep every exchange on HTTPS, verified
// against the framework's CA bundle. Stateless apart from the one-time set-up.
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

    // The set-up every transfer of the net layer starts from: HTTPS only
    // (redirects included), TLS required and verified, no signals, the connect
    // limit (seconds) and libcurl's own total limit when one is given
    // (milliseconds, 0 for none).
    static void ApplyTransferSettings(CURL* handle, int64_t connectLimit, long totalLimitMilliseconds);

    // Peer and host verification on, against ZBRFileSaverAdapter's CA bundle
    // (libcurl's default store while none has been installed); verbose output
    // off, since addresses and bodies carry tokens.
    static void ApplyVerifiedTls(CURL* handle);

    // Refuses every protocol but HTTPS, redirects included.
    static void RequireHttps(CURL* handle);
    // Whether the address's scheme is https (in any case).
    static bool IsHttps(const std::string& url);

    // `seconds` of the clients' time limits, in milliseconds. Tests shorten
    // every limit by making a "second" last fewer milliseconds (1000 by
    // default); the numbers in the code stay the real ones.
    static long Milliseconds(int64_t seconds);
    static int64_t SecondLength();
    static void SetSecondLengthForTesting(int64_t milliseconds);
};

}  // namespace zobrin
