#include "net/CurlSupport.h"

#include "framework/core/Mutex.h"
#include "framework/core/ZBRFileSaverAdapter.h"

#include <sys/stat.h>

#include <atomic>
#include <cctype>
#include <mutex>
#include <string>
#include <vector>

namespace zobrin {

namespace {
std::atomic<int64_t> g_secondLength{1000};
constexpr long kCachedConnections = 16;

// The caches every transfer shares: live connections, TLS sessions and name
// look-ups, so a call to a server reached before reuses its connection, or
// resumes its session, instead of a full handshake.
//
// A resumed session skips the certificate check, so the caches belong to one
// CA bundle: when the bundle file changes (another path, or new content), later
// transfers get caches of their own. Caches are never cleaned up, like the
// global state: a worker may be in a transfer with them up to the process's end.
class TransferShare {
public:
    static CURLSH* HandleFor(const std::string& bundle) {
        static system_util::Mutex* guard = new system_util::Mutex();
        static std::vector<TransferShare*>* shares = new std::vector<TransferShare*>();
        const std::string identity = BundleIdentity(bundle);
        system_util::MutexGuard hold(*guard);
        if (shares->empty() || shares->back()->m_bundle != identity) {
            CurlSupport::EnsureGlobalInit();
            shares->push_back(new TransferShare(identity));
        }
        return shares->back()->m_handle;
    }

private:
    explicit TransferShare(const std::string& bundle) : m_bundle(bundle), m_handle(curl_share_init()) {
        if (!m_handle) return;
        curl_share_setopt(m_handle, CURLSHOPT_LOCKFUNC, &TransferShare::LockData);
        curl_share_setopt(m_handle, CURLSHOPT_UNLOCKFUNC, &TransferShare::UnlockData);
        curl_share_setopt(m_handle, CURLSHOPT_USERDATA, this);
        curl_share_setopt(m_handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
        curl_share_setopt(m_handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        curl_share_setopt(m_handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    }

    // The path with the file's device, inode, size and change time.
    static std::string BundleIdentity(const std::string& bundle) {
        struct stat info {};
        if (bundle.empty() || stat(bundle.c_str(), &info) != 0) return bundle;
        return bundle + '|' + std::to_string(info.st_dev) + '|' + std::to_string(info.st_ino) + '|' +
               std::to_string(info.st_size) + '|' + std::to_string(info.st_mtim.tv_sec) + '.' +
               std::to_string(info.st_mtim.tv_nsec) + '|' + std::to_string(info.st_ctim.tv_sec) + '.' +
               std::to_string(info.st_ctim.tv_nsec);
    }

    // libcurl takes and gives back each lock through these two callbacks, so
    // here alone the mutex is not held by a scoped guard.
    static void LockData(CURL*, curl_lock_data data, curl_lock_access, void* share) {
        static_cast<TransferShare*>(share)->LockFor(data).Lock();
    }
    static void UnlockData(CURL*, curl_lock_data data, void* share) {
        static_cast<TransferShare*>(share)->LockFor(data).Unlock();
    }
    system_util::Mutex& LockFor(curl_lock_data data) {
        return m_locks[data >= 0 && data < CURL_LOCK_DATA_LAST ? data : CURL_LOCK_DATA_SHARE];
    }

    const std::string m_bundle;
    CURLSH* m_handle;
    system_util::Mutex m_locks[CURL_LOCK_DATA_LAST];
};

// Called before each request goes out on its connection: a second call for
// one transfer is libcurl sending it again.
int SendOnce(void* state, char*, char*, int, int) {
    auto* body = static_cast<CurlSupport::PostBody*>(state);
    return ++body->requests == 1 ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}
}  // namespace

bool CurlSupport::EnsureGlobalInit() {
    static std::once_flag once;
    static CURLcode result = CURLE_OK;
    std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_ALL); });
    return result == CURLE_OK;
}

void CurlSupport::ApplyTransferSettings(CURL* handle, int64_t connectLimit, long totalLimitMilliseconds) {
    if (CURLSH* share = TransferShare::HandleFor(ZBRFileSaverAdapter::GetCACertPath()))
        curl_easy_setopt(handle, CURLOPT_SHARE, share);
    // The shared cache keeps at most this many idle connections (libcurl's
    // default of 5 is meant for one handle); room for every worker at once.
    curl_easy_setopt(handle, CURLOPT_MAXCONNECTS, kCachedConnections);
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
