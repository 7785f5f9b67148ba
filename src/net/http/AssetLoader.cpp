#include "net/http/AssetLoader.h"

#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "net/Thread.h"

#include <json/json.h>

#include <memory>

namespace zobrin {

namespace {

// The version list as a JSON object; a new one when the text is none, also
// when it is too deep for the reader (whose exception would end the worker).
Json::Value ReadVersionList(const std::string& text) {
    Json::Value versions;
    try {
        Json::Reader reader;
        if (reader.parse(text, versions) && versions.isObject()) return versions;
    } catch (const std::exception&) {
    }
    return Json::Value(Json::objectValue);
}

}  // namespace

AssetWrapper::AssetWrapper(const std::string& textureName, const std::string& texturePath,
                           const std::string& jsonName, const std::string& jsonPath, double textureVersion,
                           double jsonVersion)
    : textureVersion(textureVersion),
      jsonVersion(jsonVersion),
      textureName(textureName),
      texturePath(texturePath),
      jsonName(jsonName),
      jsonPath(jsonPath) {}

bool AssetLoader::Start(engine::Array* list) {
    // Shared only because the worker's function must be copyable; the worker
    // holds the one owner, so the loader ends where the worker does.
    std::shared_ptr<AssetLoader> loader(new AssetLoader(list));
    return system_util::Thread::StartDetached([loader] { loader->AssetLoadingThread(nullptr); });
}

AssetLoader::AssetLoader(engine::Array* list) : m_list(list) {
    if (m_list) m_list->retain();
}

AssetLoader::~AssetLoader() {
    DistroyAssetLoader();
}

void AssetLoader::DistroyAssetLoader() {
    engine::safeRelease(m_list);
}

void AssetLoader::Post(const std::string& text) {
    // Made with its own reference: the autorelease pool is the main thread's.
    auto* name = new engine::String(text);
    ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kAssetDownloadCompleted, name, false);
    name->release();
}

void* AssetLoader::AssetLoadingThread(void*) {
    Json::Value versions = ReadVersionList(ZBRFileSaverAdapter::GetFileFileContent(
        ZBRFileSaverAdapter::GetFilePathInDocuments(kVersionListFile)));
    if (m_list) {
        for (engine::Object* object : *m_list) {
            auto* asset = dynamic_cast<AssetWrapper*>(object);
            if (!asset) continue;
            ZBRFileSaverAdapter::SaveFileContentFromURL(asset->jsonPath, asset->jsonName);
            ZBRFileSaverAdapter::SaveFileContentFromURL(asset->texturePath, asset->textureName);
            Json::Value& entry = versions[ZBRString::getStringByDeletingPathExtension(asset->textureName)];
            if (!entry.isObject()) entry = Json::Value(Json::objectValue);
            entry["textureVersion"] = asset->textureVersion;
            entry["jsonVersion"] = asset->jsonVersion;
            Post(asset->textureName);
        }
    }
    Json::FastWriter writer;
    writer.omitEndingLineFeed();
    ZBRFileSaverAdapter::SaveFileContentToDocuments(kVersionListFile, writer.write(versions), true);
    Post(kAllAssetDownloaded);
    DistroyAssetLoader();
    return nullptr;
}

}  // namespace zobrin
