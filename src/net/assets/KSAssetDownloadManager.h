// The casino's downloadable content packs: the machine configuration's
// "casinoAssets" rows as AssetsVO records by id, the automatic "auto" queue
// (four at a time, from start-up) and named on-demand queues, MD5 checks,
// unpacking into each pack's folder, and "ASSETS_LOCAL_DATA.json", which
// remembers the version ready on this device. One manager, created on first
// use; it owns its queues and holds references to the records and the local
// data. Main loop only.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <string>

namespace zobrin {

class AssetsVO;
class KSDownloadQueue;

class KSAssetDownloadEvents {
public:
    // Through the engine's synchronous center, with the asset id as a string.
    static const char* SingleAssetDownloadCompleted() {
        return "KSAssetDownloadEvents::SingleAssetDownloadCompleted";
    }
    // Through the framework center with the finished queue, not replacing.
    static const char* BatchAssetDownloadCompleted() {
        return "KSAssetDownloadEvents::BatchAssetDownloadCompleted";
    }
    // Through the framework center without an object, replacing a queued one.
    static const char* SaveAssetLocalData() { return "KSAssetDownloadEvents::SaveAssetLocalData"; }
};

// Implemented by callers that poll a named queue.
class KSAssetDownloadNotificationDelegate {
public:
    virtual ~KSAssetDownloadNotificationDelegate() {}
    // A queue status (2 or 3) or a pack status (0 to 4).
    virtual void Status(std::string queueName, int status) = 0;
    // 0 to 100.
    virtual void UpdateProgression(std::string queueName, float percent) = 0;
    // Once, when the named queue has finished.
    virtual void DownloadCompleted(std::string queueName) = 0;
};

class KSAssetDownloadManager : public engine::Object {
public:
    static const char* const _downloadFolder;
    static const char* const _autoQueueName;
    static constexpr int _autoQueueLength = 4;
    static constexpr const char* kLocalDataFile = "ASSETS_LOCAL_DATA.json";

    static KSAssetDownloadManager* GetInstance();
    // Drops the manager; the next GetInstance reads the local data file again.
    static void Purge();

    // The records from the machine configuration's "casinoAssets" rows. Rows
    // whose "id", "fileDestination" or archive name is not a plain relative
    // path piece are skipped and reported; of rows sharing an id the last wins.
    // After a damaged local data file, the packs already on disk are recorded
    // as ready first.
    void InitAssetDownloadManager();
    void StartAutoDownload();
    void AddToAutoDownloadQueue(AssetsVO* record);
    int GetPendingAutoDownloadQueueSize() const;
    void ProcessAutoDownloadQueue();
    // Makes the listed packs ready, downloading what is missing through a
    // queue of that name. Ids without a record are left out.
    void Extract(const std::string& queueName, engine::Array* ids);
    void Download(const std::string& queueName, engine::Array* records);
    void NotifyStatus(const std::string& queueName, engine::Array* ids,
                      KSAssetDownloadNotificationDelegate* delegate);
    // With 3: the download of the pack has ended; checks, installs and
    // records it. True when the pack is ready.
    bool UpdateAssetStatus(const std::string& id, int status);
    std::string GetAssetDestinationForId(const std::string& id) const;
    // True when the folder exists or could be made (parents first).
    bool CheckAndCreateFolder(const std::string& path);
    void SaveToLocal();
    void SaveToLocalFromNotification(engine::Object* unused);
    void PauseDownload();
    void ResumeDownload();

    // ---- Derived places of a pack ----
    // The content server's base address followed directly by "assetURL".
    std::string GetDownloadAddress(const AssetsVO* record) const;
    // "Download/AssetDownloader/" + the archive name, relative to the documents folder.
    std::string GetDownloadFileRelativePath(const AssetsVO* record) const;
    std::string GetDownloadFilePath(const AssetsVO* record) const;
    std::string GetDestinationFolder(const AssetsVO* record) const;

    // The record of the id, or null.
    AssetsVO* GetAssetRecord(const std::string& id) const;
    // Takes a record off the pending automatic list, when it is there.
    void RemoveFromPendingAutoDownloads(AssetsVO* record);
    // The queue of that name, or null.
    KSDownloadQueue* GetQueue(const std::string& name) const;

    virtual engine::Dictionary* getCasinoAssetData() const { return m_casinoAssetData; }
    virtual void setCasinoAssetData(engine::Dictionary* data) {
        engine::assignRetained(m_casinoAssetData, data);
    }
    virtual engine::Dictionary* getAssetLocalData() const { return m_assetLocalData; }
    virtual void setAssetLocalData(engine::Dictionary* data) {
        engine::assignRetained(m_assetLocalData, data);
    }
    virtual bool getPauseDownload() const { return m_pauseDownload; }
    virtual void setPauseDownload(bool pause) { m_pauseDownload = pause; }
    virtual bool getIsDownloadPaused() const { return m_isDownloadPaused; }
    virtual void setIsDownloadPaused(bool paused) { m_isDownloadPaused = paused; }

private:
    KSAssetDownloadManager();
    ~KSAssetDownloadManager() override;

    // Unpacks or moves the downloaded file into the pack's folder.
    bool Install(AssetsVO* record);
    void PostSave();
    void StoreQueue(const std::string& name, KSDownloadQueue* queue);
    // True when the row's pack is installed in its folder: an unpacked
    // archive's folder with no archive of it left to unpack, or a single
    // file in its folder that matches the checksum.
    bool IsOnDisk(engine::Dictionary* row) const;
    // A local record of the current version for each row whose pack is on disk.
    void RebuildLocalData(engine::Array* rows);

    engine::Dictionary* m_queues;           // name -> KSDownloadQueue
    engine::Array* m_pendingAutoDownloads;  // AssetsVO, in row order
    engine::Dictionary* m_casinoAssetData = nullptr;
    engine::Dictionary* m_assetLocalData = nullptr;
    bool m_pauseDownload = false;
    bool m_isDownloadPaused = false;
    // The local data file was damaged: the next rows rebuild it.
    bool m_rebuildLocalData = false;
};

}  // namespace zobrin
