// One casino pack download inside a KSDownloadQueue, which creates and owns
// it. It holds one reference to its current file downloader and restarts the
// transfer a limited number of times; a completion is announced to every
// live queue through the engine's synchronous notification center. Main loop.
#pragma once

#include "net/http/KSRemoteDownloader.h"

#include <string>

namespace zobrin {

class KSDownloadQueue;

class KSDownloadObject : public KSRemoteDownloaderResponse {
public:
    // Restarts after the first attempt, for transfer and check failures alike.
    static constexpr int kMaxRetries = 3;

    explicit KSDownloadObject(const std::string& assetId);
    // Detaches and releases the downloader: a late report reaches nobody.
    ~KSDownloadObject() override;
    KSDownloadObject(const KSDownloadObject&) = delete;
    KSDownloadObject& operator=(const KSDownloadObject&) = delete;

    // Remembers both; starts the transfer unless the manager is paused, in
    // which case the start is noted as skipped.
    void StartDownload(const std::string& address, const std::string& path);
    // A new transfer of the same address into the same file while fewer than
    // kMaxRetries restarts were made, or when forced; true when one started.
    bool RestartDownload(bool force);

    // Reports of the file downloader, on the main loop.
    void DownloadCompleted(std::string path) override;
    // Restarts, or tells the queue that this pack gives up.
    void DownloadFailed(std::string path) override;

    virtual std::string getAssetID() const { return m_assetId; }
    virtual void setAssetID(const std::string& assetId) { m_assetId = assetId; }
    virtual KSRemoteDownloader* getRemoteDownloader() const { return m_downloader; }
    // Retains the new downloader and releases (and detaches) the previous one.
    virtual void setRemoteDownloader(KSRemoteDownloader* downloader);

    // The queue told of a pack that gives up; not owned.
    void setQueue(KSDownloadQueue* queue) { m_queue = queue; }
    int getRetryCount() const { return m_retryCount; }
    // The latest percentage of the transfer; 100 once the pack has ended.
    float GetProgress() const;
    // Ended: installed, or given up.
    bool IsEnded() const { return m_ended; }
    void MarkEnded() { m_ended = true; }
    // A start was skipped while the manager was paused.
    bool IsStartSkipped() const { return m_startSkipped; }

private:
    void StartTransfer();

    std::string m_address;
    std::string m_path;
    int m_retryCount = 0;
    std::string m_assetId;
    KSRemoteDownloader* m_downloader = nullptr;
    KSDownloadQueue* m_queue = nullptr;
    bool m_ended = false;
    bool m_startSkipped = false;
};

}  // namespace zobrin
