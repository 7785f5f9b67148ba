// The older replacement of packaged sprite sheets by newer ones from the
// server: AssetWrapper names one sheet's texture and JSON file with their
// addresses and versions; AssetLoader fetches a list of them on a worker
// thread through the Java file saver, records their versions in the version
// list and posts "kAssetDownloadCompleted" after each and at the end. A
// loader is started by Start and belongs to its worker, which ends it.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"

#include <string>

namespace zobrin {

class AssetWrapper : public engine::Object {
public:
    AssetWrapper(const std::string& textureName, const std::string& texturePath, const std::string& jsonName,
                 const std::string& jsonPath, double textureVersion, double jsonVersion);

    double textureVersion;
    double jsonVersion;
    std::string textureName;
    std::string texturePath;
    std::string jsonName;
    std::string jsonPath;
};

class AssetLoader {
public:
    // Posted with an engine string: a texture name, or kAllAssetDownloaded.
    static constexpr const char* kAssetDownloadCompleted = "kAssetDownloadCompleted";
    static constexpr const char* kAllAssetDownloaded = "kAllAssetDownloaded";
    // The version list in the documents folder.
    static constexpr const char* kVersionListFile = "ResourceVersionList.json";

    // Starts a loader for the list of AssetWrapper (a reference is taken) on
    // a detached worker that owns it and ends it when done. False when no
    // worker could start: nothing is fetched then. Main thread.
    static bool Start(engine::Array* list);

    ~AssetLoader();
    // The worker routine.
    void* AssetLoadingThread(void* unused);
    // Lets go of the list; the loader itself ends with its worker.
    void DistroyAssetLoader();

private:
    explicit AssetLoader(engine::Array* list);
    static void Post(const std::string& text);

    engine::Array* m_list;
};

}  // namespace zobrin
