// The older replacement of packaged sprite sheets by newer ones from the
// server: AssetWrapper names one sheet's texture and JSON file with their
// addresses and versions; AssetLoader fetches a list of them on a worker
// thread through the Java file saver, records their versions in the version
// list and posts "kAssetDownloadCompleted" after each and at the end. The
// loader holds its list and frees itself when its worker is done.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"
#include "net/Thread.h"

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

    // Takes a reference to the list of AssetWrapper and starts the worker at
    // once; the loader deletes itself when the worker ends. Main thread.
    explicit AssetLoader(engine::Array* list);
    // The worker routine.
    void* AssetLoadingThread(void* unused);
    // Frees the loader, its list and its worker thread object.
    void DistroyAssetLoader();

private:
    ~AssetLoader();
    static void Post(const std::string& text);

    engine::Array* m_list;
    system_util::Thread* m_worker;  // owns the thread argument
};

}  // namespace zobrin
