/*
 * Posts a request through a libcurl easy handle and queues the reply in chunks. Send blocks for
 * the whole transfer; meanwhile StaticRecv passes data to StoreChunk, and StaticProgress asks
 * DeadlinePassed whether to abort. Both work on per-transfer state that Send resets under m_mutex,
 * and Recv later drains the queue. Two process-wide atomics carry what one transfer learnt about
 * time-outs to the next, whichever client runs it.
 */
#include "net/jsonrpc/HttpClient.h"

#include "engine/Log.h"
#include "framework/core/ZBRProcessState.h"
#include "net/CurlSupport.h"
#include "net/Thread.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace Json {
namespace Rpc {

std::atomic<int64_t> HttpClient::timeoutTimer{HttpClient::kDefaultTransferLimit};
std::atomic<int32_t> HttpClient::timeOutCountInASession{0};

namespace {

const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kNet, "HttpClient time-outs", [] {
    HttpClient::timeoutTimer = HttpClient::kDefaultTransferLimit;
    HttpClient::timeOutCountInASession = 0;
});

}  // namespace

// Without an address Send returns -1 until ChangeAddress has supplied one.
HttpClient::HttpClient() {
    Initialise(std::string());
}

HttpClient::HttpClient(const std::string& url) {
    Initialise(url);
    // Set after Initialise, which clears the address.
    m_address = url;
}

HttpClient::HttpClient(const std::string& url, uint16_t port) {
    Initialise(url);
    m_address = url;
    ChangePort(port);
}

// libcurl keeps a pointer to the header list, not a copy, so the handle is given back before the
// list is freed.
HttpClient::~HttpClient() {
    zobrin::CurlSupport::GiveBack(m_handle);
    if (m_headers) curl_slist_free_all(m_headers);
}

void HttpClient::Initialise(const std::string& url) {
    m_recvListSize = -1;
    m_address.clear();
    m_port = 0;
    m_format = RAW;
    // The handle of the address's service, with its live connection.
    m_handle = zobrin::CurlSupport::TakeHandle(url);
    if (!m_handle) return;
    curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, &HttpClient::StaticRecv);
    // The handle holds the address of this object, which therefore has to stay in place while the
    // handle is in use.
    curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, this);
    m_headers = curl_slist_append(m_headers, "Content-Type: application/json-rpc");
    m_headers = curl_slist_append(m_headers, "Accept: application/json-rpc");
    CURLcode result = curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, m_headers);
    if (result == CURLE_OK) result = curl_easy_setopt(m_handle, CURLOPT_POST, 1L);
    if (result != CURLE_OK) fprintf(stderr, "[HttpClient] %s\n", curl_easy_strerror(result));
}

int64_t HttpClient::Send(const std::string& data) {
    if (m_address.empty()) return -1;
    if (!m_handle) return CURLE_FAILED_INIT;
    const int64_t second = zobrin::CurlSupport::SecondLength();
    {
        system_util::MutexGuard guard(m_mutex);
        // Everything the two callbacks judge by starts afresh here. The receive list is not
        // emptied, so unread chunks of an earlier call stay ahead of new ones.
        m_startTime = NowMilliseconds();
        m_lastDataTime = m_startTime;
        // Read once, so another worker changing the shared limit does not affect this transfer. At
        // the default, 45 times 1000 gives a first deadline of 45000 ms.
        m_transferLimit = timeoutTimer.load();
        m_limitMilliseconds = m_transferLimit * second;
        m_gotChunk = false;
        m_deadlinePassed = false;
        m_sizeLimit = zobrin::CurlSupport::ReplySizeLimit();
        m_received = 0;
        m_tooLarge = false;
    }

    // libcurl does not apply a total time-out changed during the transfer, so
    // the stretching limit is a deadline checked in the progress callback;
    // libcurl's own limit only backs it up beyond the maximum.
    zobrin::CurlSupport::ApplyTransferSettings(m_handle, kConnectLimit,
                                               static_cast<long>((kMaximumTransferLimit + 1) * second));
    curl_easy_setopt(m_handle, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(m_handle, CURLOPT_ACCEPT_ENCODING, "gzip");
    // Progress callbacks are off by default in libcurl; without this option the deadline would
    // never be checked.
    curl_easy_setopt(m_handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_handle, CURLOPT_XFERINFOFUNCTION, &HttpClient::StaticProgress);
    curl_easy_setopt(m_handle, CURLOPT_XFERINFODATA, this);
    zobrin::CurlSupport::ApplySizeLimit(m_handle, m_sizeLimit);

    CURLcode result = curl_easy_setopt(m_handle, CURLOPT_URL, m_address.c_str());
    // Holds a pointer to the caller's string, which must stay unchanged until the transfer ends.
    zobrin::CurlSupport::PostBody body{&data};
    zobrin::CurlSupport::SetPostBody(m_handle, body);
    if (result != CURLE_OK) {
        fprintf(stderr, "[HttpClient] %s\n", curl_easy_strerror(result));
        return result;
    }

    result = zobrin::CurlSupport::PerformPost(m_handle, body);
    if (result != CURLE_OK) {
        bool deadlinePassed;
        bool tooLarge;
        int64_t sizeLimit;
        {
            system_util::MutexGuard guard(m_mutex);
            deadlinePassed = m_deadlinePassed;
            // Two routes lead here: StoreChunk counted too many bytes, which libcurl reports as a
            // write error, or libcurl itself stopped at its size limit. Both become one error
            // number.
            tooLarge = m_tooLarge || result == CURLE_FILESIZE_EXCEEDED;
            sizeLimit = m_sizeLimit;
            // A reply cut short is no reply: nothing of it is left to read.
            if (tooLarge) m_recvList.clear();
        }
        if (tooLarge) {
            engine::log("[HttpClient] a reply beyond %lld bytes was stopped",
                        static_cast<long long>(sizeLimit));
            return CURLE_FILESIZE_EXCEEDED;
        }
        // An abort by the progress callback is reported as an ordinary time-out, so callers need
        // to know only one number.
        if (result == CURLE_ABORTED_BY_CALLBACK && deadlinePassed) result = CURLE_OPERATION_TIMEDOUT;
        fprintf(stderr, "[HttpClient] %s\n", curl_easy_strerror(result));
        if (result == CURLE_OPERATION_TIMEDOUT) {
            system_util::MutexGuard guard(m_mutex);
            // Only a time-out without a single chunk, a failed connect included, raises the next
            // transfer's limit to 60 seconds and counts as silent. One that breaks off after some
            // data changes neither value.
            if (!m_gotChunk) {
                timeoutTimer = kTransferLimitAfterSilentTimeOut;
                ++timeOutCountInASession;
            }
            m_lastDataTime = NowMilliseconds();
        }
        return result;
    }
    long status = 0;
    curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
    m_responseCode = status;
    // A status such as 404 is returned as it is, and the chunks of its body remain for Recv.
    return status == 200 ? 0 : status;
}

int64_t HttpClient::Recv(std::string& data) {
    system_util::MutexGuard guard(m_mutex);
    if (m_recvList.empty()) return 0;
    data = std::move(m_recvList.front());
    m_recvList.pop_front();
    return static_cast<int64_t>(data.size());
}

// Waits without limit for a chunk to be stored. If `data` already holds text it returns at once
// and takes nothing from the list.
void HttpClient::WaitRecv(std::string& data) {
    while (data.empty()) {
        if (Recv(data) == 0) system_util::msleep(1);
    }
}

// The clock is tested before each attempt, so with 0 seconds nothing is taken, not even a waiting
// chunk.
void HttpClient::WaitRecv(std::string& data, unsigned int seconds) {
    const int64_t giveUp =
        NowMilliseconds() + static_cast<int64_t>(seconds) * zobrin::CurlSupport::SecondLength();
    while (data.empty() && NowMilliseconds() < giveUp) {
        if (Recv(data) == 0) system_util::msleep(1);
    }
}

int32_t HttpClient::GetRecvListSize() {
    system_util::MutexGuard guard(m_mutex);
    return m_recvListSize;
}

// Applies from the next chunk on; a list already longer is not trimmed here. With 0, each chunk is
// dropped as soon as it is stored.
void HttpClient::SetRecvListSize(int32_t limit) {
    system_util::MutexGuard guard(m_mutex);
    m_recvListSize = limit < -1 ? -1 : limit;
}

std::string HttpClient::GetIPAddress() {
    char* address = nullptr;
    if (m_handle) curl_easy_getinfo(m_handle, CURLINFO_PRIMARY_IP, &address);
    // The text belongs to libcurl, so the caller gets a copy.
    return address ? std::string(address) : std::string();
}

std::string HttpClient::GetErrorMessage(int64_t number) {
    return curl_easy_strerror(static_cast<CURLcode>(number));
}

// Takes effect at the next Send; the handle stays the one taken for the constructor's URL.
void HttpClient::ChangeAddress(const std::string& url) {
    m_address = url;
}

void HttpClient::ChangePort(uint16_t port) {
    m_port = port;
    if (!m_handle) return;
    // The option is read as a long from variable arguments, hence the cast.
    CURLcode result = curl_easy_setopt(m_handle, CURLOPT_PORT, static_cast<long>(port));
    if (result != CURLE_OK) fprintf(stderr, "[HttpClient] %s\n", curl_easy_strerror(result));
}

size_t HttpClient::StaticRecv(void* data, size_t size, size_t count, void* transport) {
    size_t length = size * count;
    // Any other count than the length stops the transfer.
    if (!static_cast<HttpClient*>(transport)->StoreChunk(static_cast<const char*>(data), length)) return 0;
    return length;
}

// All three values share one unit. With 45 to start with, a chunk at 30 gives 75, while one at 150
// would give 195 and is held to 180.
int64_t HttpClient::StretchedLimit(int64_t elapsed, int64_t transferLimit, int64_t maximum) {
    return std::min(elapsed + transferLimit, maximum);
}

// The length is compared with the room left: at a limit of 100 with 90 received, a chunk of 10
// fits and one of 11 stops the transfer. Once set, m_tooLarge refuses further chunks until the
// next Send.
bool HttpClient::StoreChunk(const char* data, size_t length) {
    const int64_t second = zobrin::CurlSupport::SecondLength();
    system_util::MutexGuard guard(m_mutex);
    // The count of bytes as they arrive decompressed, whatever was declared.
    if (m_tooLarge || static_cast<int64_t>(length) > m_sizeLimit - m_received) {
        m_tooLarge = true;
        m_recvList.clear();
        return false;
    }
    m_received += static_cast<int64_t>(length);
    int64_t now = NowMilliseconds();
    // Each chunk grants a full starting limit again, counted from now, so a slow but steady reply
    // may run up to the maximum.
    m_limitMilliseconds =
        StretchedLimit(now - m_startTime, m_transferLimit * second, kMaximumTransferLimit * second);
    m_lastDataTime = now;
    m_gotChunk = true;
    // After one or two silent time-outs, any arriving chunk brings the shared limit back to 45.
    // From the third on, data no longer lowers it.
    if (timeOutCountInASession < kSilentTimeOutsThatStick) timeoutTimer = kDefaultTransferLimit;
    m_recvList.emplace_back(data, length);
    // With a limit of 2, the third chunk pushes out the first.
    if (m_recvListSize != -1 && m_recvList.size() > static_cast<size_t>(m_recvListSize))
        m_recvList.pop_front();
    return true;
}

int HttpClient::StaticProgress(void* transport, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes libcurl abort the transfer.
    return static_cast<HttpClient*>(transport)->DeadlinePassed() ? 1 : 0;
}

bool HttpClient::DeadlinePassed() {
    system_util::MutexGuard guard(m_mutex);
    // The flag stays set so that Send can tell this abort from others.
    if (NowMilliseconds() - m_startTime > m_limitMilliseconds) m_deadlinePassed = true;
    return m_deadlinePassed;
}

int64_t HttpClient::NowMilliseconds() {
    using namespace std::chrono;
    // A steady clock, so setting the system time does not move a deadline.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void HttpClient::SetSecondLengthForTesting(int64_t milliseconds) {
    zobrin::CurlSupport::SetSecondLengthForTesting(milliseconds);
}

}  // namespace Rpc
}  // namespace Json
