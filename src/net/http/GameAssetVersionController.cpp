/*
 * Decides at creation whether the version list in the documents folder still suits the installed
 * app, and replaces the list and the downloaded sheets when the packaged list has a higher
 * "Version". A server answer is later compared with that list sheet by sheet, and the newer sheets
 * go as one queue to an AssetLoader, which writes their versions back into the same file. The
 * loader's notifications come back to the controller as an observer and set its all-loaded flag.
 * Values read from JSON are checked for their kind first, so a malformed entry is skipped.
 */
#include "net/http/GameAssetVersionController.h"

#include "engine/Array.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "net/ServerPathCheck.h"
#include "net/http/AssetLoader.h"

#include <json/json.h>
#include <unzip.h>

namespace zobrin {

namespace {

const char kOwner[] = "GameAssetVersionController";
const char kPackagedList[] = "ResourceVersionList";

GameAssetVersionController* s_instance = nullptr;

// False also for a text too deep for the reader, whose exception is no answer.
bool ParseObject(const std::string& text, Json::Value* value) {
    try {
        Json::Reader reader;
        return reader.parse(text, *value) && value->isObject();
    } catch (const std::exception&) {
        return false;
    }
}

// Members of the wrong kind count as 0 or empty instead of throwing.
double Number(const Json::Value& value) {
    // A missing member reads as null, which is not numeric. A listed sheet without
    // "textureVersion" thus has version 0, and any positive version in an answer is newer.
    return value.isNumeric() ? value.asDouble() : 0.0;
}

std::string Text(const Json::Value& value) {
    return value.isString() ? value.asString() : std::string();
}

std::string DocumentsList() {
    return ZBRFileSaverAdapter::GetFileFileContent(
        ZBRFileSaverAdapter::GetFilePathInDocuments(AssetLoader::kVersionListFile));
}

// Read from the app package itself: by name, the file utilities would find
// the documents folder's copy of the same name first.
std::string PackagedList() {
    std::string data;
    unzFile package = unzOpen64(engine::FileUtils::getInstance()->getAppPackagePath().c_str());
    if (!package) return data;
    std::string entry = "assets/" + ZBRFileSaverAdapter::GetFilePathInBundle(kPackagedList, "json");
    if (unzLocateFile(package, entry.c_str(), 1) == UNZ_OK && unzOpenCurrentFile(package) == UNZ_OK) {
        char buffer[4096];
        int n;
        while ((n = unzReadCurrentFile(package, buffer, sizeof buffer)) > 0) data.append(buffer, n);
        // A negative count is a read error: the part read so far is dropped, so half a list is not
        // parsed.
        if (n < 0) data.clear();
        unzCloseCurrentFile(package);
    }
    unzClose(package);
    return data;
}

}  // namespace

GameAssetVersionController* GameAssetVersionController::sharedGameAssetVersionController() {
    if (!s_instance) s_instance = new GameAssetVersionController();
    return s_instance;
}

void GameAssetVersionController::Purge() {
    GameAssetVersionController* controller = s_instance;
    // Cleared before the release, so a call made during the destructor cannot get the dying
    // object.
    s_instance = nullptr;
    if (controller) controller->release();
}

GameAssetVersionController::GameAssetVersionController() {
    // Without a list in the documents folder the packaged one is copied there. With one, the
    // "Version" numbers decide: 1.0 in the documents against 1.2 packaged replaces it, equal or
    // higher keeps it. When either text cannot be parsed, the list and the downloads stay as they
    // are.
    if (ZBRFileSaverAdapter::FileExistAtPath(
            ZBRFileSaverAdapter::GetFilePathInDocuments(AssetLoader::kVersionListFile))) {
        Json::Value packaged, documents;
        if (ParseObject(PackagedList(), &packaged) && ParseObject(DocumentsList(), &documents) &&
            Number(documents["Version"]) < Number(packaged["Version"])) {
            // A newer app ships newer sheets: what was downloaded for the old one goes.
            ZBRFileSaverAdapter::RemoveFileInDocuments(AssetLoader::kVersionListFile);
            // The whole folder goes, including images that RemoteImageWidget and KSDownloadManager
            // put there.
            ZBRFileSaverAdapter::RemoveFileInDocuments("Assets");
            LoadAssetVersionListFromBundle();
        }
    } else {
        LoadAssetVersionListFromBundle();
    }
    ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&GameAssetVersionController::AssetDownloadCompleted),
        AssetLoader::kAssetDownloadCompleted, nullptr);
}

GameAssetVersionController::~GameAssetVersionController() {
    ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this,
                                                                      AssetLoader::kAssetDownloadCompleted);
}

void GameAssetVersionController::LoadAssetVersionListFromBundle() {
    std::string packaged = ZBRFileSaverAdapter::GetFilePathInBundle(kPackagedList, "json");
    if (ZBRFileSaverAdapter::FileExistAtPath(packaged)) {
        ZBRFileSaverAdapter::SaveFileContentToDocuments(AssetLoader::kVersionListFile, PackagedList(), true);
        return;
    }
    // Version 0.0 is lower than any positive packaged "Version", so a later app that does package
    // a list replaces this one. Until then it names no sheets, and CheckVersion finds nothing to
    // queue.
    ZBRFileSaverAdapter::SaveFileContentToDocuments(AssetLoader::kVersionListFile, "{\"Version\":0.0}", true);
}

void GameAssetVersionController::CheckVersion(engine::String* answer) {
    Json::Value documents, reply;
    if (!answer || !ParseObject(DocumentsList(), &documents) || !ParseObject(answer->getString(), &reply))
        return;
    const Json::Value& result = reply["result"];
    if (!result.isArray()) return;
    engine::Array* queue = engine::Array::create();
    for (const Json::Value& entry : result) {
        if (!entry.isObject()) continue;
        std::string textureName = Text(entry["textureName"]);
        std::string key = ZBRString::getStringByDeletingPathExtension(textureName);
        // Only sheets the list already knows are updated: "hero.png" is looked up as "hero".
        // isMember comes first because [] on a non-const value would add the missing key, and a
        // member that is no object cannot be asked for "textureVersion".
        if (!documents.isMember(key) || !documents[key].isObject()) continue;
        // Strictly greater: 2.0 against a listed 2.0 is skipped, 2.1 is queued.
        if (!(Number(entry["textureVersion"]) > Number(documents[key]["textureVersion"]))) continue;
        std::string jsonName = Text(entry["jsonName"]);
        // The names become files in the documents folder.
        if (!ServerPathCheck::AcceptName(textureName, "textureName", kOwner) ||
            !ServerPathCheck::AcceptName(jsonName, "jsonName", kOwner))
            continue;
        auto* asset =
            new AssetWrapper(textureName, Text(entry["texturePath"]), jsonName, Text(entry["jsonPath"]),
                             Number(entry["textureVersion"]), Number(entry["jsonVersion"]));
        queue->addObject(asset);
        // The queue holds its own reference, so it alone keeps the asset from here on.
        asset->release();
    }
    // The loader retains the queue, which therefore outlives this call.
    if (queue->count() > 0) AssetLoader::Start(queue);
}

void GameAssetVersionController::LoadAssetFromDownloadToAssets(const std::string& fileName) {
    if (!ServerPathCheck::AcceptName(fileName, "file name", kOwner)) return;
    // When the texture cannot be moved, the cached animations and the old ".json" stay untouched.
    if (!ZBRFileSaverAdapter::SaveFileToDocumentsFromDownloads(fileName)) return;
    std::string base = ZBRString::getStringByDeletingPathExtension(fileName);
    ZBRSpriteFrameCache::RemoveSpriteAnimationByName(base, false);
    ZBRFileSaverAdapter::SaveFileToDocumentsFromDownloads(base + ".json");
}

void GameAssetVersionController::AssetDownloadCompleted(engine::Object* name) {
    auto* text = dynamic_cast<engine::String*>(name);
    // Follows the latest notification only: each texture name sets it back to false, and the
    // closing kAllAssetDownloaded makes it true. A null or an object that is no string also gives
    // false.
    m_allAssetsLoaded = text && text->getString() == AssetLoader::kAllAssetDownloaded;
}

namespace {

// Made again on next use from the files present then.
const ZBRResetEntry kReset(ZBRResetLayer::kNet, "GameAssetVersionController",
                           &GameAssetVersionController::Purge);

}  // namespace

}  // namespace zobrin
