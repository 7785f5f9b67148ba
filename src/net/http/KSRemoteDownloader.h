// One URL into one local file on a detached worker thread. The outcome is
// queued as a notification and, at the next frame, KSRemoteDownloaderManager
// calls the owner's KSRemoteDownloaderResponse on the main loop. The data is
// written under a temporary name and moved into place only once complete.
// A download beyond CurlSupport::DownloadSizeLimit is stopped and fails,
// leaving nothing of it on disk.
// Owners keep a reference while they care and call Flush before letting go;
// the worker and each queued notification hold references of their own.
#pragma once

#include "engine/Object.h"
#include "net/Thread.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

namespace zobrin {

// Implemented by the owner of a download; called on the main loop.
class KSRemoteDownloaderResponse {
public:
    virtual ~KSRemoteDownloaderResponse() {}
    virtual void DownloadCompleted(std::string filePath) = 0;
    virtual void DownloadFailed(std::string filePath) = 0;
};

class KSRemoteDownloader : public engine::Object {
public:
    // Posted with the downloader as object.
    static constexpr const char* kRemoveUnwantedObjects = "KSRemoteDownloader::RemoveUnwantedObjects";
    static constexpr const char* kCompleted = "KSRemoteDownloaderManager::KSRemoteDownloaderCompleted";
    static constexpr const char* kFailed = "KSRemoteDownloaderManager::KSRemoteDownloaderFailed";
    // The limits of a download, in seconds.
    static constexpr int64_t kTransferLimit = 1200;
    static constexpr int64_t kConnectLimit = 10;
    // Appended to the file path while the data is incomplete.
    static constexpr const char* kPartialSuffix = ".part";

    explicit KSRemoteDownloader(KSRemoteDownloaderResponse* delegate);
    ~KSRemoteDownloader() override;

    // Sets the paths, then starts the worker and returns at once. With
    // `timeStamp` the URL gets "?t=" and the time in seconds appended,
    // whatever query it already has. A downloader starts once; later calls
    // are ignored.
    void StartDownload(const char* url, const char* filePath, bool timeStamp);
    // The worker routine; returns null.
    void* DownloadAssetFromURL(void* ignored);

    // Pause or continue the live transfer; nothing when none is live.
    void PauseDownload();
    void ResumeDownload();
    // Whether a pause or continue asked for still waits for the worker, which
    // carries it out at its next progress report.
    bool IsPauseRequestPending() const { return m_pauseRequest != kNone; }
    // Whether the attempt is over: its files are where it leaves them, and
    // its outcome is posted next (or nobody listens). An owner whose report
    // a dropped notification queue took can tell so from a transfer still
    // running.
    bool HasFinished() const { return m_finished.load(); }
    // Forgets the delegate: the downloader reports to nobody from now on.
    void Flush();
    // The main-loop half of a completion.
    void DownloadCompleted();

    // Progress percentage from libcurl's counts and the bytes already on disk.
    static float ProgressPercent(int64_t received, int64_t expected, int64_t fileSize);

    // Accessors. Paths and the resume flag are set before StartDownload.
    virtual int64_t getFileSize() const { return m_fileSize; }
    virtual void setFileSize(int64_t size) { m_fileSize = size; }
    virtual bool getResumeDownload() const { return m_resumeDownload; }
    virtual void setResumeDownload(bool resume) { m_resumeDownload = resume; }
    virtual float getProgress() const { return m_progress; }
    virtual void setProgress(float progress) { m_progress = progress; }
    virtual std::string getFilePath() const { return m_filePath; }
    virtual void setFilePath(const std::string& path) { m_filePath = path; }
    virtual std::string getFileURL() const { return m_fileURL; }
    virtual void setFileURL(const std::string& url) { m_fileURL = url; }
    virtual std::string getAssetPath() const { return m_assetPath; }
    virtual void setAssetPath(const std::string& path) { m_assetPath = path; }
    virtual KSRemoteDownloaderResponse* getResponseDelegate() const { return m_responseDelegate; }
    virtual void setResponseDelegate(KSRemoteDownloaderResponse* delegate) { m_responseDelegate = delegate; }

private:
    enum PauseRequest { kNone, kPause, kContinue };

    static size_t WriteBlock(char* data, size_t size, size_t count, void* downloader);
    static int Progress(void* downloader, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t);
    size_t Write(const char* data, size_t length);
    // The worker's steps: the partial file opened, the transfer into it, the
    // outcome posted (kCompleted or kFailed).
    bool OpenPartialFile();
    void Transfer();
    void Finish(bool done, long status, bool rangeRefused);
    // The outcome of an attempt that never got to transfer.
    void FailAtOnce();
    void Post(const char* name);

    CURL* m_handle = nullptr;      // worker only
    FILE* m_file = nullptr;        // worker only, closed when the transfer ends
    bool m_checkedStatus = false;  // worker only: the answer's status was looked at
    bool m_writeBody = true;       // worker only: false for error pages
    bool m_paused = false;         // worker only
    int64_t m_sizeLimit = 0;       // worker only: CurlSupport::DownloadSizeLimit
    int64_t m_written = 0;         // worker only: the file's bytes, an earlier attempt's included
    bool m_tooLarge = false;       // worker only: stopped beyond the limit
    bool m_started = false;        // main thread: StartDownload was called
    std::atomic<int64_t> m_fileSize{0};
    bool m_resumeDownload = false;
    std::atomic<float> m_progress{0.0f};
    std::string m_filePath;
    std::string m_fileURL;
    std::string m_assetPath;
    std::atomic<KSRemoteDownloaderResponse*> m_responseDelegate;
    std::atomic<bool> m_live{false};
    std::atomic<bool> m_finished{false};
    std::atomic<int> m_pauseRequest{kNone};
};

// The receiver of the downloaders' outcomes on the main loop; one exists,
// built when the library loads.
class KSRemoteDownloaderManager : public engine::Object {
public:
    static KSRemoteDownloaderManager _instanceDownloaderManager;

    KSRemoteDownloaderManager();
    // Observes the completion and failure notifications.
    void Init();
    void KSRemoteDownloaderCompleted(engine::Object* downloader);
    void KSRemoteDownloaderFailed(engine::Object* downloader);
};

}  // namespace zobrin
