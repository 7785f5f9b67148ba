#include "net/CurlSupport.h"

#include "framework/core/Mutex.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRProcessState.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace zobrin {

namespace {
std::atomic<int64_t> g_secondLength{1000};
// How long a caller waits for a handle given back before it opens a
// connection of its own, so a slow transfer (a large download, a server that
// takes long) never holds up the others by more than this.
constexpr int64_t kLongestHandleWait = 50;
std::atomic<int64_t> g_longestHandleWait{kLongestHandleWait};

// The idle transfer handles, each with the caches libcurl keeps in a handle:
// its live connections, TLS sessions and name look-ups. A transfer takes one,
// so a call to a server reached before reuses its connection, or resumes its
// session, instead of a full handshake, and gives it back when it ends.
// libcurl allows a handle to pass between threads but not to be used by two
// at once, and does not support one connection cache shared by transfers
// running at once on several threads: so nothing is shared, and the mutex
// here hands each handle from one thread to the next. TLS sessions are not
// shared either: OpenSSL's TLS 1.3 sessions are not safe to resume on several
// connections at once (the thread sanitizer shows libcurl's shared session
// cache racing inside OpenSSL).
//
// A resumed session skips the certificate check, so a handle belongs to the
// CA bundle it was taken under: when the bundle file changes (another path, or
// new content), its caches are never used again.
//
// Each handle remembers the service (scheme, host and port) of its last
// transfer, and a transfer to a service takes a handle of that service first:
// one live connection per service, made by the first call and reused by the
// calls after it.
class IdleHandles {
public:
    static IdleHandles& Instance() {
        // Never destroyed: a worker may give a handle back up to the process's end.
        static IdleHandles* idle = new IdleHandles();
        return *idle;
    }

    CURL* Take(const std::string& service) {
        const std::string bundle = BundleIdentity(ZBRFileSaverAdapter::GetCACertPath());
        CURL* handle = nullptr;
        std::vector<CURL*> outdated;
        {
            system_util::MutexGuard hold(m_mutex);
            WaitForTurn(service);
            // Handles of another bundle are closed; of the others, the most
            // recently given back of the same service. A transfer to a known
            // service takes no handle of another, whose connection that
            // service's next call would then have to open again; one whose
            // address is not known yet takes the most recent of any.
            for (size_t i = m_idle.size(); i-- > 0;) {
                if (m_idle[i].bundle != bundle) {
                    outdated.push_back(m_idle[i].handle);
                    m_idle.erase(m_idle.begin() + static_cast<long>(i));
                }
            }
            size_t chosen = m_idle.size();
            for (size_t i = m_idle.size(); i-- > 0 && chosen == m_idle.size();)
                if (m_idle[i].service == service) chosen = i;
            if (chosen == m_idle.size() && service.empty() && !m_idle.empty()) chosen = m_idle.size() - 1;
            if (chosen < m_idle.size()) {
                handle = m_idle[chosen].handle;
                m_idle.erase(m_idle.begin() + static_cast<long>(chosen));
            }
            // Counted from here, so the next in line for the service waits for
            // this one rather than opening a connection of its own at once.
            if (handle)
                m_taken[handle] = Taken{bundle, service};
            else
                ++m_making[service];
        }
        for (CURL* old : outdated) curl_easy_cleanup(old);
        if (handle) return handle;
        CurlSupport::EnsureGlobalInit();
        handle = curl_easy_init();
        system_util::MutexGuard hold(m_mutex);
        if (--m_making[service] == 0) m_making.erase(service);
        if (handle)
            m_taken[handle] = Taken{bundle, service};
        else
            WakeFirstInLine();  // its place is free again
        return handle;
    }

    // Whether the handle's caches were filled under another bundle than the
    // one installed now (a handle not taken here has none of ours).
    bool Outdated(CURL* handle) {
        const std::string bundle = BundleIdentity(ZBRFileSaverAdapter::GetCACertPath());
        system_util::MutexGuard hold(m_mutex);
        auto taken = m_taken.find(handle);
        if (taken == m_taken.end() || taken->second.bundle == bundle) return false;
        taken->second.bundle.clear();  // never kept once given back
        return true;
    }

    void Give(CURL* handle) {
        // A server that closes its connections after each answer leaves
        // nothing to wait for: only a handshake of each caller's own.
        curl_socket_t live = CURL_SOCKET_BAD;
        const bool kept =
            curl_easy_getinfo(handle, CURLINFO_ACTIVESOCKET, &live) == CURLE_OK && live != CURL_SOCKET_BAD;
        curl_easy_reset(handle);  // the options go; the caches stay
        const std::string bundle = BundleIdentity(ZBRFileSaverAdapter::GetCACertPath());
        {
            system_util::MutexGuard hold(m_mutex);
            m_connectionsKept = kept;
            WakeFirstInLine();
            auto taken = m_taken.find(handle);
            const bool current = taken != m_taken.end() && taken->second.bundle == bundle;
            const std::string service = taken != m_taken.end() ? taken->second.service : std::string();
            if (taken != m_taken.end()) m_taken.erase(taken);
            if (current && m_idle.size() < kIdleHandles) {
                m_idle.push_back({handle, bundle, service});
                return;
            }
        }
        curl_easy_cleanup(handle);
    }

    uint64_t CallersLinedUp() {
        system_util::MutexGuard hold(m_mutex);
        return m_nextTicket;
    }

    void CloseIdle() {
        std::vector<Entry> idle;
        {
            system_util::MutexGuard hold(m_mutex);
            idle.swap(m_idle);
        }
        for (const Entry& entry : idle) curl_easy_cleanup(entry.handle);
    }

private:
    // Room for every worker at once; more are closed when given back.
    static constexpr size_t kIdleHandles = 8;
    // Transfers to one service under way at once before a caller waits for
    // one to end: each connection more costs a full TLS handshake (far more
    // CPU than the exchange), while the calls that start together (the
    // start-up's burst) end within milliseconds of each other on the one live
    // connection.
    static constexpr size_t kTransfersAtOnce = 1;
    // With m_mutex held: returns when this caller is the first in line of
    // its service and fewer than kTransfersAtOnce to it are out, when the
    // last handle given back had lost its connection, or when it has waited
    // the longest wait. An idle handle of the service does not let a caller
    // past a transfer under way: the handles left from an earlier wait that
    // ran out would each carry a burst's calls on a connection of its own.
    // First come, first served, so calls to a service started one after the
    // other still reach it in their order; calls to other services do not
    // wait.
    void WaitForTurn(const std::string& service) {
        const uint64_t ticket = m_nextTicket++;
        std::condition_variable_any wake;
        m_line.push_back({ticket, service, &wake});
        const auto giveUp =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(g_longestHandleWait.load());
        system_util::HeldMutex held{m_mutex};
        while (
            !(FirstInLine(ticket, service) && (UnderWay(service) < kTransfersAtOnce || !m_connectionsKept))) {
            if (wake.wait_until(held, giveUp) == std::cv_status::timeout) break;
        }
        m_line.erase(std::find_if(m_line.begin(), m_line.end(),
                                  [ticket](const Waiting& waiting) { return waiting.ticket == ticket; }));
        WakeFirstInLine();  // the next in line may go now
    }

    // With m_mutex held, after a change that may let a caller past its wait:
    // only the first in line of a service can go, so only those look again
    // (with every caller woken, a burst's line would wake each of its callers
    // at every step).
    void WakeFirstInLine() {
        std::vector<const std::string*> woken;
        for (const Waiting& waiting : m_line) {
            if (std::any_of(woken.begin(), woken.end(),
                            [&waiting](const std::string* service) { return *service == waiting.service; }))
                continue;
            woken.push_back(&waiting.service);
            waiting.wake->notify_one();
        }
    }

    bool FirstInLine(uint64_t ticket, const std::string& service) const {
        for (const Waiting& waiting : m_line)
            if (waiting.service == service) return waiting.ticket == ticket;
        return false;
    }

    size_t UnderWay(const std::string& service) const {
        size_t count = 0;
        for (const auto& taken : m_taken)
            if (taken.second.service == service) ++count;
        auto making = m_making.find(service);
        return count + (making == m_making.end() ? 0 : making->second);
    }

    struct Entry {
        CURL* handle;
        std::string bundle;
        std::string service;
    };
    struct Taken {
        std::string bundle;
        std::string service;
    };
    struct Waiting {
        uint64_t ticket;
        std::string service;
        std::condition_variable_any* wake;  // the caller's own, on its stack while it waits
    };

    // The path with the file's device, inode, size and change times.
    static std::string BundleIdentity(const std::string& bundle) {
        struct stat info {};
        if (bundle.empty() || stat(bundle.c_str(), &info) != 0) return bundle;
        return bundle + '|' + std::to_string(info.st_dev) + '|' + std::to_string(info.st_ino) + '|' +
               std::to_string(info.st_size) + '|' + std::to_string(info.st_mtim.tv_sec) + '.' +
               std::to_string(info.st_mtim.tv_nsec) + '|' + std::to_string(info.st_ctim.tv_sec) + '.' +
               std::to_string(info.st_ctim.tv_nsec);
    }

    system_util::Mutex m_mutex;
    std::vector<Entry> m_idle;  // the most recently given back last
    std::unordered_map<CURL*, Taken> m_taken;
    // Callers past the line making a new handle, by service.
    std::unordered_map<std::string, size_t> m_making;
    std::deque<Waiting> m_line;  // the waiting callers, oldest first
    uint64_t m_nextTicket = 0;
    bool m_connectionsKept = true;  // whether the last handle given back kept its connection
};

// Called before each request goes out on its connection: a second call for
// one transfer is libcurl sending it again.
int SendOnce(void* state, char*, char*, int, int) {
    auto* body = static_cast<CurlSupport::PostBody*>(state);
    return ++body->requests == 1 ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}
}  // namespace

CURL* CurlSupport::TakeHandle() {
    return IdleHandles::Instance().Take(std::string());
}

CURL* CurlSupport::TakeHandle(const std::string& url) {
    return IdleHandles::Instance().Take(ServiceOf(url));
}

std::string CurlSupport::ServiceOf(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return std::string();
    const size_t end = url.find_first_of("/?#", scheme + 3);
    std::string service = url.substr(0, end);
    for (char& c : service) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return service;
}

uint64_t CurlSupport::CallersLinedUpForTesting() {
    return IdleHandles::Instance().CallersLinedUp();
}

void CurlSupport::GiveBack(CURL* handle) {
    if (handle) IdleHandles::Instance().Give(handle);
}

bool CurlSupport::EnsureGlobalInit() {
    static std::once_flag once;
    static CURLcode result = CURLE_OK;
    std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_ALL); });
    return result == CURLE_OK;
}

void CurlSupport::ApplyTransferSettings(CURL* handle, int64_t connectLimit, long totalLimitMilliseconds) {
    if (IdleHandles::Instance().Outdated(handle)) {
        // Verified against the bundle installed now, on a connection of its own.
        curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(handle, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    }
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    RequireHttps(handle);
    ApplyVerifiedTls(handle);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(connectLimit));
    if (totalLimitMilliseconds > 0) curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, totalLimitMilliseconds);
}

void CurlSupport::SetPostBody(CURL* handle, PostBody& body) {
    body.requests = 0;
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.text->size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.text->c_str());
    curl_easy_setopt(handle, CURLOPT_PREREQFUNCTION, &SendOnce);
    curl_easy_setopt(handle, CURLOPT_PREREQDATA, &body);
}

CURLcode CurlSupport::PerformPost(CURL* handle, PostBody& body) {
    CURLcode result = curl_easy_perform(handle);
    // The request that was not sent again ends as it would have on a
    // connection of its own: the server sent nothing.
    if (result == CURLE_ABORTED_BY_CALLBACK && body.requests > 1) result = CURLE_GOT_NOTHING;
    return result;
}

void CurlSupport::ApplyVerifiedTls(CURL* handle) {
    std::string bundle = ZBRFileSaverAdapter::GetCACertPath();
    if (!bundle.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, bundle.c_str());
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // The key exchange offers X25519 first, the cheapest to compute, with P-256
    // for servers without it.
    curl_easy_setopt(handle, CURLOPT_SSL_EC_CURVES, "X25519:P-256");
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

namespace {

int64_t SizeSetting(const char* key, int64_t fallback) {
    const std::string text = ZBRDeploymentSettings::GetString(key);
    if (text.empty() || text.size() > 18 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return fallback;
    const int64_t limit = std::stoll(text);
    return limit > 0 ? limit : fallback;
}

}  // namespace

int64_t CurlSupport::ReplySizeLimit() {
    return SizeSetting(kReplySizeLimit, kDefaultReplySizeLimit);
}

int64_t CurlSupport::DownloadSizeLimit() {
    return SizeSetting(kDownloadSizeLimit, kDefaultDownloadSizeLimit);
}

void CurlSupport::ApplySizeLimit(CURL* handle, int64_t limit) {
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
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

void CurlSupport::SetLongestHandleWaitForTesting(int64_t milliseconds) {
    g_longestHandleWait = milliseconds >= 0 ? milliseconds : kLongestHandleWait;
}

void CurlSupport::CloseIdleHandlesForTesting() {
    IdleHandles::Instance().CloseIdle();
}

namespace {

// The handles in use stay with their workers; the idle ones and their live
// connections go, as do the timings a test changed. libcurl's global state
// stays set up, since a worker may still be transferring.
const ZBRResetEntry kReset(ZBRResetLayer::kNet, "CurlSupport", [] {
    IdleHandles::Instance().CloseIdle();
    g_secondLength = 1000;
    g_longestHandleWait = kLongestHandleWait;
});

}  // namespace

}  // namespace zobrin
