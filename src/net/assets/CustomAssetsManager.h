// Custom screen packs: the machine configuration's "customAssets" rows name
// one pack each; every enabled pack newer than the version remembered in the
// settings store (under its id) downloads, one at a time, into
// "Download/CustomResource/<id>/", is checked, moved to
// "Assets/CustomResource/<id>/" and unpacked there. Screens ask whether a
// pack may be used and where its files are. One manager, created on first
// use; it holds its records, its queue of holders and the ids installed since
// it was created. Main loop only.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "net/http/KSRemoteDownloader.h"

#include <string>

namespace zobrin {

class AssetDownloadHolder;

class CustomAssetsManagerEvent {
public:
    // Posted through the framework notification center.
    static const char* NoMoreFilesToDownload() { return "CustomAssetsManager::NoMoreFilesToDownload"; }
    // With the installed file's full path.
    static const char* DownloadCompleted() { return "CustomAssetsManager::DownloadCompleted"; }
    // With the download file's path.
    static const char* DownloadFailed() { return "CustomAssetsManager::DownloadFailed"; }
};

class CustomAssetsManager : public engine::Object, private KSRemoteDownloaderResponse {
public:
    // The file downloader's reports, handed on to the next frame.
    static constexpr const char* kDownloadComplete = "CustomAssetsManager::DownloadComplete";
    static constexpr const char* kDownloadFail = "CustomAssetsManager::DownloadFail";
    // Failures of the queue (transfers and rejected packs) before the first
    // pack is dropped; the count is the queue's, not a pack's.
    static constexpr int kFailuresBeforeDrop = 2;

    static CustomAssetsManager* GetInstance();
    // Drops the manager and its queue; the next GetInstance makes a new one.
    static void Purge();

    // Reads the packs (rows whose "id" or archive name is not a plain path
    // piece are skipped and reported), queues every enabled pack with a newer
    // version and starts the download loop.
    void InitAssetDownload();
    void CreateNeccessaryFolders();
    // True when the folder had to be made.
    bool CheckAndCreateFolder(const std::string& path);
    // The remembered version (-1 when none) is less than `version`.
    bool IsNewVersionAvailable(const std::string& id, float version);
    // Queues a pack whose installed file is `path` (below "Assets").
    void AddFilesToDownload(const std::string& address, const std::string& path, const std::string& id,
                            const std::string& checksum, float version);
    void InitDownLoad();
    void StartDownload();
    // After a reload dropped the notification queue: unless the first pack's
    // transfer is still running, its outcome may have been in the queue, and
    // its turn starts again. Nothing when no manager was made.
    static void ResumeAfterReload();
    // Handlers of the manager's own hand-off notifications.
    void DownloadCompleted(engine::Object* path);
    void DownloadFailed(engine::Object* path);
    void PauseDownload();
    void ResumeDownload();

    // Whether the pack may be used now.
    bool IsAssetEnabled(const std::string& id);
    // documents + "Assets/CustomResource/" + id + "/" + fileName; "" (and a
    // report) for an id or file name that is not a plain path piece.
    std::string GetAssetFullPath(const std::string& fileName, const std::string& id);
    bool IsReadyToLoad(const std::string& id, const std::string& layoutBase);
    // The base path of the pack's layout, or "".
    std::string CheckAndReturnAssetPath(const std::string& id, const std::string& layoutBase);

    virtual engine::Array* getCustomAssetsVOArray() const { return m_records; }
    virtual void setCustomAssetsVOArray(engine::Array* records) {
        engine::assignRetained(m_records, records);
    }
    virtual engine::Array* getAssetsToDownload() const { return m_queue; }
    virtual void setAssetsToDownload(engine::Array* queue) { engine::assignRetained(m_queue, queue); }
    virtual engine::Dictionary* getCurrentDownloadedAssets() const { return m_installed; }
    virtual void setCurrentDownloadedAssets(engine::Dictionary* installed) {
        engine::assignRetained(m_installed, installed);
    }

    bool IsRunning() const { return m_running; }

private:
    CustomAssetsManager();
    ~CustomAssetsManager() override;

    // The file downloader's reports (main loop).
    void DownloadCompleted(std::string path) override;
    void DownloadFailed(std::string path) override;

    // The first holder, when `path` is its download path.
    AssetDownloadHolder* CurrentHolder(engine::Object* path) const;
    // Installs the checked download; false when it did not land or unpack.
    bool Install(AssetDownloadHolder* holder, const std::string& installed);
    void CountFailure(const std::string& reason);
    void Resume();
    bool LayoutFilesExist(const std::string& id, const std::string& layoutBase);

    engine::Array* m_records = nullptr;         // CustomAssetsVO
    engine::Array* m_queue = nullptr;           // AssetDownloadHolder, the first downloading
    engine::Dictionary* m_installed = nullptr;  // id -> "true"
    bool m_paused = false;
    bool m_startSkipped = false;
    bool m_running = false;
    int32_t m_failureCount = 0;
};

}  // namespace zobrin
