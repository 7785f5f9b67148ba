#include "net/http/AssetLoader.h"

#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"

#include <json/json.h>

namespace zobrin {

AssetWrapper::AssetWrapper(const std::string& textureName, const std::string& texturePath,
                           const std::string& jsonName, const std::string& jsonPath, double textureVersion,
                           double jsonVersion)
    : textureVersion(textureVersion),
      jsonVersion(jsonVersion),
      textureName(textureName),
      texturePath(texturePath),
      jsonName(jsonName),
      jsonPath(jsonPath) {}

AssetLoader::AssetLoader(engine::Array* list) : m_list(list) {
    if (m_list) m_list->retain();
    m_worker = new system_util::Thread(
        new system_util::ThreadArgImpl<AssetLoader>(*this, &AssetLoader::AssetLoadingThread, nullptr));
    if (!m_worker->Start(true)) DistroyAssetLoader();
}

AssetLoader::~AssetLoader() {
    if (m_list) m_list->release();
    delete m_worker;
}

void AssetLoader::DistroyAssetLoader() {
    delete this;
}

void AssetLoader::Post(const std::string& text) {
    // Made with its own reference: the autorelease pool is the main thread's.
    auto* name = new engine::String(text);
    ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kAssetDownloadCompleted, name, false);
    name->release();
}

void* AssetLoader::AssetLoadingThread(void*) {
    Json::Value versions;
    Json::Reader reader;
    if (!reader.parse(ZBRFileSaverAdapter::GetFileFileContent(
                          ZBRFileSaverAdapter::GetFilePathInDocuments(kVersionListFile)),
                      versions) ||
        !versions.isObject())
        versions = Json::Value(Json::objectValue);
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
