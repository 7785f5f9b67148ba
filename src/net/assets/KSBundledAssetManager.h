// Device asset packs: asks the game server ("Game.getBundleAssets") which
// packs suit this device, has each pack fetched, unpacked into the documents
// folder's "BundledAssets" and recorded with its version, and reports its
// progress to a KSBundledAssetManagerDelegate polled every frame. Started by
// nothing in this product. One manager, created on first use; it holds its
// packs. Main loop only.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"

#include <cstdint>
#include <string>

namespace zobrin {

class BundledAssetResponseObject;

class KSBundledAssetManagerDelegate {
public:
    virtual ~KSBundledAssetManagerDelegate() {}
    virtual void InitializingManager() = 0;
    virtual void GetDownloadProgression(float percent) = 0;
    virtual void AllBundledAssetDownloadCompleted() = 0;
};

class KSBundledAssetManager : public engine::Object {
public:
    // Posted through the framework notification center without an object.
    static constexpr const char* KS_BUNDLED_ASSET_HANDSHAKE_FAILED = "KS_BUNDLED_ASSET_HANDSHAKE_FAILED";
    static constexpr const char* KS_BUNDLED_ASSET_RETRY_DOWNLOAD = "KS_BUNDLED_ASSET_RETRY_DOWNLOAD";
    static constexpr const char* KS_BUNDLED_ASSET_DATA_FETCH_FAILED = "KS_BUNDLED_ASSET_DATA_FETCH_FAILED";
    static constexpr const char* KS_BUNDLED_ASSET_RESOURCE_NOT_FOUND = "KS_BUNDLED_ASSET_RESOURCE_NOT_FOUND";
    static constexpr const char* KS_BUNDLED_ASSET_RESOURCE_FOUND = "KS_BUNDLED_ASSET_RESOURCE_FOUND";
    static constexpr const char* KS_BUNDLED_ASSET_DOWNLOAD_FAILED_FOR_RESPONCE_OBJ =
        "KS_BUNDLED_ASSET_DOWNLOAD_FAILED_FOR_RESPONCE_OBJ";
    static constexpr const char* KS_BUNDLED_ASSET_DOWNLOAD_COMPLETED = "KS_BUNDLED_ASSET_DOWNLOAD_COMPLETED";
    static constexpr const char* kMethod = "Game.getBundleAssets";
    static constexpr const char* kFolder = "BundledAssets";

    // The manager's states.
    enum State : int32_t { kNotStarted = 0, kFetching = 1, kInProgress = 2, kAllEnded = 3, kReported = 4 };

    static KSBundledAssetManager* GetInstance();
    // Drops the manager; the next GetInstance makes a new one (tests).
    static void Purge();

    void InitManager();
    void FetchBundledAssetData();
    // The JSON-RPC callbacks.
    void FetchBundledAssetDataSuccess(engine::Object* result);
    void FetchBundledAssetDataFailed(engine::Object* result);
    // Observer of a pack's end; packs that are not the manager's are ignored.
    void DownloadCompletionObserver(engine::Object* pack);
    float GetDownloadProgression() const;
    // Called by the delegate's owner once per frame.
    void NotifyManagerStatus(KSBundledAssetManagerDelegate* delegate);

    virtual engine::Array* getBundledAssetObjects() const { return m_packs; }
    virtual void setBundledAssetObjects(engine::Array* packs) { engine::assignRetained(m_packs, packs); }
    virtual std::string getDisplayMessage() const { return m_displayMessage; }
    virtual bool getUseDownloadedAsset() const { return m_useDownloadedAsset; }
    virtual bool getDownloadNotRequired() const { return m_downloadNotRequired; }

    int32_t getState() const { return m_state; }

private:
    KSBundledAssetManager();
    ~KSBundledAssetManager() override;
    void OnRetry(engine::Object* unused);

    int32_t m_state = kNotStarted;
    engine::Array* m_packs = nullptr;
    std::string m_displayMessage;
    int32_t m_fetchFailures = 0;
    bool m_useDownloadedAsset = false;
    bool m_downloadNotRequired = false;
    bool m_loaderShown = false;
};

}  // namespace zobrin
