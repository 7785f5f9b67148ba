// What every libcurl user of the library shares: the process-wide global
// state, set up once and never torn down (workers may transfer at any time),
// the idle transfer handles with their live connections and TLS sessions, and
// the transfer settings that keep every exchange on HTTPS, verified against
// the framework's CA bundle.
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

    // A handle for the calling thread's transfers to `url` until GiveBack:
    // one an earlier transfer to the same service (scheme, host and port)
    // gave back, whose live connection is reused (or whose TLS session is
    // resumed) instead of a full handshake, or a new one; null when libcurl
    // cannot make one. When a transfer to the service is under way, the
    // caller waits up to 50 ms for that one to be given back rather than use
    // a second connection, even when another handle of the service is idle
    // (not when the last one given back had lost its connection);
    // callers waiting for a service are served in the order they came, and
    // callers for other services do not wait for them. Any worker thread;
    // the handle is used on one thread at a time.
    static CURL* TakeHandle(const std::string& url);
    // The same for a transfer whose address is not known yet: all such
    // transfers count as one service, and take the handle given back last
    // when none of theirs is idle.
    static CURL* TakeHandle();
    // The service part of an address: its scheme, host and port, in lower
    // case; empty for a text without "://".
    static std::string ServiceOf(const std::string& url);
    // Ends the handle's use: its options are reset and it waits, with its
    // connections and sessions, for a later TakeHandle; it is closed instead
    // when the CA bundle file changed since it was taken (another path or new
    // content), or when enough handles wait already. Null does nothing.
    static void GiveBack(CURL* handle);

    // The set-up every transfer of the net layer starts from: HTTPS only
    // (redirects included), TLS required and verified, no signals, the connect
    // limit (seconds) and libcurl's own total limit when one is given
    // (milliseconds, 0 for none). A handle taken before the CA bundle file
    // changed makes a new connection with a full handshake.
    static void ApplyTransferSettings(CURL* handle, int64_t connectLimit, long totalLimitMilliseconds);

    // A POST's body (`text` must outlive the transfer) and the count of
    // times its request went out.
    struct PostBody {
        const std::string* text = nullptr;
        int requests = 0;
    };
    // Makes the transfer a POST of the body, whose request goes out at most
    // once: when a reused connection closes before any answer, libcurl would
    // send the request again on a new one, and the server may have acted on
    // it already (a save counted twice). Perform it with PerformPost.
    static void SetPostBody(CURL* handle, PostBody& body);
    // curl_easy_perform; a request that libcurl was kept from sending again
    // ends in CURLE_GOT_NOTHING, as it does on a connection of its own.
    static CURLcode PerformPost(CURL* handle, PostBody& body);

    // Peer and host verification on, against ZBRFileSaverAdapter's CA bundle
    // (libcurl's default store while none has been installed); the key
    // exchange on X25519, else P-256; verbose output off, since addresses and
    // bodies carry tokens.
    static void ApplyVerifiedTls(CURL* handle);

    // Refuses every protocol but HTTPS, redirects included.
    static void RequireHttps(CURL* handle);
    // Whether the address's scheme is https (in any case).
    static bool IsHttps(const std::string& url);

    // The most bytes one transfer may bring: the answer to a game-server call
    // or a plain request (the deployment setting "replySizeLimit") and a
    // download ("downloadSizeLimit"), each a text of a count of bytes above
    // 0, else the default. Any thread.
    static constexpr const char* kReplySizeLimit = "replySizeLimit";
    static constexpr const char* kDownloadSizeLimit = "downloadSizeLimit";
    static constexpr int64_t kDefaultReplySizeLimit = int64_t{16} << 20;
    static constexpr int64_t kDefaultDownloadSizeLimit = int64_t{512} << 20;
    static int64_t ReplySizeLimit();
    static int64_t DownloadSizeLimit();
    // libcurl refuses an answer that declares more than the limit
    // (CURLE_FILESIZE_EXCEEDED); one of unknown size (chunked, or compressed)
    // is the write callback's to stop once it brings more.
    static void ApplySizeLimit(CURL* handle, int64_t limit);

    // `seconds` of the clients' time limits, in milliseconds. Tests shorten
    // every limit by making a "second" last fewer milliseconds (1000 by
    // default); the numbers in the code stay the real ones.
    static long Milliseconds(int64_t seconds);
    static int64_t SecondLength();
    static void SetSecondLengthForTesting(int64_t milliseconds);
    // The longest wait of TakeHandle in milliseconds (a negative value brings
    // back the 50 ms), so a test sees the same sharing on a slow machine.
    static void SetLongestHandleWaitForTesting(int64_t milliseconds);
    // Closes the idle handles, so a test starts with no live connections.
    static void CloseIdleHandlesForTesting();
    // How many callers of TakeHandle have taken their place in its line so
    // far, so a test sees a caller waiting before it starts the next one.
    static uint64_t CallersLinedUpForTesting();
};

}  // namespace zobrin
