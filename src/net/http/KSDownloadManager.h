// The single-file download queue: files are downloaded one after another, in
// the order they were added, into the documents folder's "Download" tree and
// then moved where the caller asked for them: below "Assets" (the same place
// in the "Download" tree) or below "LeaderboardPics" (kept under
// "Download/LeaderboardPics" meanwhile). It waits while the device is offline (retrying every 15 seconds)
// and skips a file once the queue has failed three times. One queue for the
// process, created on first use; it holds its holders, each of which holds
// its file downloader. Main loop only.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"
#include "framework/core/ZBRTimer.h"
#include "net/http/KSRemoteDownloader.h"

#include <cstdint>
#include <string>

namespace zobrin {

class KSDownloadManagerEvent {
public:
    // Posted through the framework notification center.
    static const char* KSNoMoreFilesToDownload() { return "KSDownloadManagerEvent::NoMoreFilesToDownload"; }
    // With the path the caller asked for as a typed string.
    static const char* KSDownloadCompleted() { return "KSDownloadManagerEvent::DownloadCompleted"; }
    // With the download path (below "Download").
    static const char* KSDownloadFailed() { return "KSDownloadManagerEvent::DownloadFailed"; }
};

// One queued file; holds one reference to its downloader, which it detaches
// when it goes, so a late report reaches nobody.
class KSDownloadHolder : public engine::Object {
public:
    // `filePath` is below "Download"; the file goes to the same place below "Assets".
    KSDownloadHolder(const std::string& url, const std::string& filePath);
    // The file downloads to `filePath` and then goes to `targetPath`.
    KSDownloadHolder(const std::string& url, const std::string& filePath, const std::string& targetPath);
    ~KSDownloadHolder() override;

    // A new downloader reporting to the delegate, in place of any earlier one,
    // started on the URL into the file path without a time stamp.
    void StartDownload(KSRemoteDownloaderResponse* delegate);

    virtual KSRemoteDownloader* getDownloader() const { return m_downloader; }
    virtual void setDownloader(KSRemoteDownloader* downloader);

    const std::string& getURL() const { return m_url; }
    const std::string& getFilePath() const { return m_filePath; }
    // Where the caller asked for the file.
    const std::string& getTargetPath() const { return m_targetPath; }

private:
    KSRemoteDownloader* m_downloader = nullptr;
    std::string m_url;
    std::string m_filePath;
    std::string m_targetPath;
};

class KSDownloadManager : public engine::Object, private KSRemoteDownloaderResponse {
public:
    // The downloader's reports, handed on to the next delivery.
    static constexpr const char* kDownloadCompleted = "KSDownloadManager::DownloadCompleted";
    static constexpr const char* kDownloadFailed = "KSDownloadManager::DownloadFailed";
    static constexpr double kOfflineRetrySeconds = 15;
    // Failures of the queue before its first file is skipped.
    static constexpr int32_t kFailuresBeforeSkip = 2;

    static KSDownloadManager* GetInstance();
    // Drops the queue; the next GetInstance makes a new one (tests).
    static void Purge();

    // Queues the URL for `filePath`, a file below the documents folder's
    // "Assets" or "LeaderboardPics", unless the file exists and `force` is
    // false. Every piece of the path below the documents folder must be a
    // plain name, read as it is and once percent-decoded; other paths are
    // refused and reported.
    void AddFilesToDownload(const std::string& url, const std::string& filePath, bool force);
    // Starts working through the queue; nothing while it runs already.
    void InitDownLoad();
    void PauseDownload();
    void ResumeDownload();
    // The next file, or the 15-second wait while offline.
    void StartDownload();
    // After a reload dropped the notification queue: unless the first file's
    // transfer is still running, its turn (or the offline wait's call) may
    // have been in the queue, and it starts again. Nothing when no manager
    // was made.
    static void ResumeAfterReload();

    // Handlers of the queue's own notifications.
    void OnDownloadCompleted(engine::Object* path);
    void OnDownloadFailed(engine::Object* path);

    virtual engine::Array* getFilesToDownload() const { return m_filesToDownload; }
    virtual void setFilesToDownload(engine::Array* files) {
        engine::assignRetained(m_filesToDownload, files);
    }

    bool IsRunning() const { return m_running; }
    int32_t GetFailureCount() const { return m_failureCount; }

private:
    KSDownloadManager();
    ~KSDownloadManager() override;

    // The downloader's reports (main loop): posted on.
    void DownloadCompleted(std::string path) override;
    void DownloadFailed(std::string path) override;

    // The first holder, when `path` is its file.
    KSDownloadHolder* CurrentHolder(engine::Object* path) const;
    void CountFailure();
    void Resume();

    int32_t m_failureCount = 0;
    bool m_paused = false;
    bool m_startPending = false;
    bool m_running = false;
    engine::Array* m_filesToDownload = nullptr;
    ZBRTimerHandle m_offlineRetry;
};

}  // namespace zobrin
