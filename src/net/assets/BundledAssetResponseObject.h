// One device asset pack from the server's "assetObjects": its archive address
// and checksum (its version), and the steps that fetch, unpack and record it
// in the destination folder, run as a loop of states 1 to 10. The manager's
// pack array holds it; it holds one reference to its file downloader and
// answers only the completion notifications that carry itself. Main loop.
#pragma once

#include "framework/core/KSBasicVO.h"
#include "net/http/KSRemoteDownloader.h"

#include <cstdint>
#include <string>

namespace zobrin {

class BundledAssetResponseObject : public kestova::KSBasicVO, public KSRemoteDownloaderResponse {
public:
    static constexpr const char* RESPONSE_OBJECT_DOWNLOAD_COMPLETE = "RESPONSE_OBJECT_DOWNLOAD_COMPLETE";
    static constexpr const char* RESPONSE_OBJECT_DOWNLOAD_FAILED = "RESPONSE_OBJECT_DOWNLOAD_FAILED";
    static constexpr const char* ON_PROCESS_COMPLETION_NOTIFICATION = "ON_PROCESS_COMPLETION_NOTIFICATION";
    static constexpr const char* kVersionFile = "bundledAssetVersion.json";
    // Where the archives are fetched to, below the documents folder.
    static constexpr const char* kArchiveFolder = "Download/BundledAssets/";

    // The processing states.
    enum State : int32_t {
        kCheck = 1,
        kDownload = 2,
        kWaiting = 3,
        kClear = 4,
        kUnpack = 5,
        kTidy = 6,
        kRecord = 7,
        kSucceeded = 8,
        kFailed = 9,
        kEnded = 10,
    };

    ~BundledAssetResponseObject() override;

    void SetVOVariables() override;
    void SetVODictionary() override {}

    // Stores the destination folder (a full path) and runs the steps.
    void InitiateObject(const std::string& folder);
    // Runs steps until the pack waits for its download or has ended.
    void ProcessState();
    // Observers of the download reports; only those of this pack count.
    void OnDownloadCompletion(engine::Object* pack);
    void OnDownloadFailed(engine::Object* pack);
    // The file downloader's reports (main loop).
    void DownloadCompleted(std::string path) override;
    void DownloadFailed(std::string path) override;
    float GetDownloadProgression() const;

    virtual KSRemoteDownloader* getAssetDownLoader() const { return m_downloader; }
    virtual void setAssetDownLoader(KSRemoteDownloader* downloader);
    virtual bool getDownloadNotRequired() const { return m_downloadNotRequired; }
    virtual bool getDownloadCompleted() const { return m_downloadCompleted; }

    int32_t getState() const { return m_state; }
    const std::string& getArchivePath() const { return m_archivePath; }
    const std::string& getChecksum() const { return m_checksum; }
    const std::string& getURL() const { return m_url; }

private:
    // One step; false when the loop is to stop (waiting or ended).
    bool Step();
    void Observe();
    void StopObserving();
    bool FolderExists() const;
    std::string FolderName() const;

    int32_t m_downloadFailures = 0;
    std::string m_folder;
    std::string m_archivePath;
    int32_t m_state = kCheck;
    KSRemoteDownloader* m_downloader = nullptr;
    bool m_downloadNotRequired = false;
    bool m_downloadCompleted = false;
    std::string m_checksum;
    std::string m_url;
    bool m_retainOldAssets = false;
    bool m_observing = false;
    bool m_cleared = false;  // the folder was deleted once already
};

}  // namespace zobrin
