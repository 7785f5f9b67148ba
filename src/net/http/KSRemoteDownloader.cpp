#include "net/http/KSRemoteDownloader.h"

#include "engine/Log.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "net/CurlSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace zobrin {

KSRemoteDownloader::KSRemoteDownloader(KSRemoteDownloaderResponse* delegate) : m_responseDelegate(delegate) {}

KSRemoteDownloader::~KSRemoteDownloader() {
    if (m_file) fclose(m_file);
}

void KSRemoteDownloader::StartDownload(const char* url, const char* filePath, bool timeStamp) {
    if (m_started) return;
    m_started = true;
    m_filePath = filePath ? filePath : "";
    std::string address = url ? url : "";
    if (timeStamp) address += "?t=" + std::to_string(static_cast<long long>(time(nullptr)));
    m_fileURL = address;
    retain();  // the worker's, for the whole attempt
    if (system_util::Thread::StartDetached(new system_util::ThreadArgImpl<KSRemoteDownloader>(
            *this, &KSRemoteDownloader::DownloadAssetFromURL, nullptr)))
        return;
    FailAtOnce();
    release();
}

void* KSRemoteDownloader::DownloadAssetFromURL(void*) {
    if (OpenPartialFile()) {
        Transfer();
        Post(kRemoveUnwantedObjects);
    } else {
        FailAtOnce();
    }
    release();  // the worker's; may destroy the downloader, so nothing follows
    return nullptr;
}

void KSRemoteDownloader::FailAtOnce() {
    m_finished = true;
    Post(kRemoveUnwantedObjects);
    Post(kFailed);
}

bool KSRemoteDownloader::OpenPartialFile() {
    const std::string partialPath = m_filePath + kPartialSuffix;
    struct stat st;
    bool partialThere = stat(partialPath.c_str(), &st) == 0;
    if (partialThere) printf("st.st_size:[%lld]\n", static_cast<long long>(st.st_size));
    // Partial data of an earlier attempt is kept only to resume from.
    if (m_resumeDownload) m_fileSize = partialThere ? static_cast<int64_t>(st.st_size) : 0;
    m_file = fopen(partialPath.c_str(), m_resumeDownload ? "ab" : "wb");
    return m_file != nullptr;
}

void KSRemoteDownloader::Transfer() {
    m_handle = CurlSupport::TakeHandle(m_fileURL);
    bool done = false;
    bool rangeRefused = false;
    long status = 0;
    if (m_handle) {
        std::string userAgent = ZBRFileSaverAdapter::GetUserAgent();
        curl_easy_setopt(m_handle, CURLOPT_URL, m_fileURL.c_str());
        curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, &KSRemoteDownloader::WriteBlock);
        curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(m_handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(m_handle, CURLOPT_XFERINFOFUNCTION, &KSRemoteDownloader::Progress);
        curl_easy_setopt(m_handle, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(m_handle, CURLOPT_FOLLOWLOCATION, 1L);
        CurlSupport::ApplyTransferSettings(m_handle, kConnectLimit,
                                           CurlSupport::Milliseconds(kTransferLimit));
        curl_easy_setopt(m_handle, CURLOPT_TCP_NODELAY, 1L);
        if (!userAgent.empty()) curl_easy_setopt(m_handle, CURLOPT_USERAGENT, userAgent.c_str());
        curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_LIMIT, 1000L);
        curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_TIME, 0L);
        if (m_resumeDownload)
            curl_easy_setopt(m_handle, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(m_fileSize));
        m_sizeLimit = CurlSupport::DownloadSizeLimit();
        m_written = m_resumeDownload ? m_fileSize.load() : 0;
        CurlSupport::ApplySizeLimit(m_handle, m_sizeLimit);

        m_live = true;
        CURLcode result = curl_easy_perform(m_handle);
        m_live = false;
        curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
        if (m_tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            m_tooLarge = true;
            engine::log("[KSRemoteDownloader] a download beyond %lld bytes was stopped",
                        static_cast<long long>(m_sizeLimit));
        }
        // An error page is no download, whatever the transfer did.
        done = result == CURLE_OK && status >= 200 && status < 300;
        // libcurl refuses a whole file sent in answer to a range request;
        // the partial data cannot be continued then.
        rangeRefused = result == CURLE_RANGE_ERROR;
        if (done) printf("our work here is done ;)\n");
    }
    // The last bytes go to disk as the file is closed: a full disk then
    // leaves the file short of what the transfer brought.
    if (fclose(m_file) != 0) done = false;
    m_file = nullptr;
    CurlSupport::GiveBack(m_handle);
    m_handle = nullptr;
    Finish(done, status, rangeRefused);
}

void KSRemoteDownloader::Finish(bool done, long status, bool rangeRefused) {
    const std::string partialPath = m_filePath + kPartialSuffix;
    struct stat st;
    bool hasData = stat(partialPath.c_str(), &st) == 0 && st.st_size > 0;
    if (done && hasData) {
        // Complete: into place, whether anybody still listens or not.
        if (rename(partialPath.c_str(), m_filePath.c_str()) == 0) {
            m_finished = true;  // the files are left alone from here on
            if (m_responseDelegate.load()) Post(kCompleted);
            return;
        }
        done = false;
    }
    // Nothing of an oversized download is kept, not even to resume from.
    if (m_tooLarge) unlink(partialPath.c_str());
    if (!done && (status == 206 || status == 404 || status == 416))
        printf("ouch! you might want to handle this & others\n");
    // A flushed downloader leaves what it got where it is.
    if (!m_responseDelegate.load()) {
        m_finished = true;
        return;
    }
    // Resume mode keeps the partial data for the next attempt, unless the
    // server says there is nothing (more) to resume.
    if (!m_resumeDownload || status == 404 || status == 416 || rangeRefused) unlink(partialPath.c_str());
    m_finished = true;
    Post(kFailed);
}

size_t KSRemoteDownloader::WriteBlock(char* data, size_t size, size_t count, void* downloader) {
    return static_cast<KSRemoteDownloader*>(downloader)->Write(data, size * count);
}

size_t KSRemoteDownloader::Write(const char* data, size_t length) {
    if (!m_checkedStatus) {
        m_checkedStatus = true;
        long status = 0;
        curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
        m_writeBody = status >= 200 && status < 300;
    }
    if (!m_writeBody) return length;
    // The bytes as they arrive decompressed, the file's earlier part included;
    // any other count than the length stops the transfer.
    if (static_cast<int64_t>(length) > m_sizeLimit - m_written) {
        m_tooLarge = true;
        return 0;
    }
    m_written += static_cast<int64_t>(length);
    return fwrite(data, 1, length, m_file);
}

float KSRemoteDownloader::ProgressPercent(int64_t received, int64_t expected, int64_t fileSize) {
    return static_cast<float>(received + fileSize) / static_cast<float>(expected + fileSize) * 100.0f;
}

int KSRemoteDownloader::Progress(void* downloader, curl_off_t expected, curl_off_t received, curl_off_t,
                                 curl_off_t) {
    auto* self = static_cast<KSRemoteDownloader*>(downloader);
    if (expected != 0 && received != 0 && self->m_writeBody)
        self->m_progress = ProgressPercent(received, expected, self->m_fileSize);
    // Pause and continue are asked for on the main thread and carried out
    // here, so that only the worker ever touches the transfer handle.
    int request = self->m_pauseRequest.exchange(kNone);
    if (request == kPause && !self->m_paused) {
        if (curl_easy_pause(self->m_handle, CURLPAUSE_ALL) == CURLE_OK) self->m_paused = true;
    } else if (request == kContinue && self->m_paused) {
        if (curl_easy_pause(self->m_handle, CURLPAUSE_CONT) == CURLE_OK) self->m_paused = false;
    }
    fflush(stdout);
    return 0;
}

void KSRemoteDownloader::PauseDownload() {
    if (m_live) m_pauseRequest = kPause;
}

void KSRemoteDownloader::ResumeDownload() {
    if (m_live) m_pauseRequest = kContinue;
}

void KSRemoteDownloader::Flush() {
    m_responseDelegate = nullptr;
}

void KSRemoteDownloader::DownloadCompleted() {
    if (!m_assetPath.empty()) ZBRFileSaverAdapter::SaveFileToDocumentsFromDownloads(m_assetPath);
    if (KSRemoteDownloaderResponse* delegate = m_responseDelegate.load())
        delegate->DownloadCompleted(m_filePath);
}

void KSRemoteDownloader::Post(const char* name) {
    // The center keeps its own reference until delivery; never coalesced.
    ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name, this, false);
}

KSRemoteDownloaderManager KSRemoteDownloaderManager::_instanceDownloaderManager;

KSRemoteDownloaderManager::KSRemoteDownloaderManager() {
    Init();
}

void KSRemoteDownloaderManager::Init() {
    ZBRNotificationCenter* center = ZBRNotificationCenter::sharedNotificationCenter();
    center->addObserver(this,
                        engine::callfuncO_selector(&KSRemoteDownloaderManager::KSRemoteDownloaderCompleted),
                        KSRemoteDownloader::kCompleted, nullptr);
    center->addObserver(this,
                        engine::callfuncO_selector(&KSRemoteDownloaderManager::KSRemoteDownloaderFailed),
                        KSRemoteDownloader::kFailed, nullptr);
}

void KSRemoteDownloaderManager::KSRemoteDownloaderCompleted(engine::Object* downloader) {
    if (auto* remote = dynamic_cast<KSRemoteDownloader*>(downloader)) remote->DownloadCompleted();
}

void KSRemoteDownloaderManager::KSRemoteDownloaderFailed(engine::Object* downloader) {
    auto* remote = dynamic_cast<KSRemoteDownloader*>(downloader);
    if (!remote) return;
    if (KSRemoteDownloaderResponse* delegate = remote->getResponseDelegate())
        delegate->DownloadFailed(remote->getFilePath());
}

}  // namespace zobrin
