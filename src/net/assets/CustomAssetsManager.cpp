/*
 * Turns configuration rows into records, records into queued holders, and works through that queue
 * one holder at a time. StartDownload starts the first holder; the downloader's report comes in
 * through the string overloads, is posted as a notification, and reaches the Object overloads,
 * which install the pack or count a failure and call StartDownload again. The holder being worked
 * on stays at index 0 until it is installed, dropped or found current, and the handlers, Resume
 * and CountFailure all rely on that. m_running spans the whole run, including a pause.
 */
#include "net/assets/CustomAssetsManager.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "net/DocumentsPath.h"
#include "net/NetGameServices.h"
#include "net/ServerPathCheck.h"
#include "net/assets/AssetDownloadHolder.h"
#include "net/assets/CustomAssetsVO.h"

namespace zobrin {

namespace {

const char kOwner[] = "CustomAssetsManager";
const char kResourceFolder[] = "Assets/CustomResource";
const char* const kLayoutSuffixes[] = {"_layout_iPhone5.json", "_layout_iPad.json", "_layout_iPhoneX.json"};

CustomAssetsManager* s_instance = nullptr;

// Gives "" both for a missing key and for a value that is not a string, so callers need no null
// test; the row itself must not be null.
std::string TextOf(engine::Dictionary* row, const char* key) {
    auto* text = dynamic_cast<engine::String*>(row->objectForKey(key));
    return text ? text->getString() : std::string();
}

// Relative to the documents folder and ending in "/": "Assets/CustomResource/abc/" for id "abc".
// InitAssetDownload appends the file name directly and cuts the slash off again to delete the
// folder.
std::string PackFolder(const std::string& id) {
    return std::string(kResourceFolder) + "/" + id + "/";
}

ZBRNotificationCenter* Center() {
    return ZBRNotificationCenter::sharedNotificationCenter();
}

ZBRUserDefaults* Settings() {
    return ZBRUserDefaults::standardUserDefaults();
}

}  // namespace

CustomAssetsManager* CustomAssetsManager::GetInstance() {
    if (!s_instance) s_instance = new CustomAssetsManager();
    return s_instance;
}

// The static pointer is cleared before the release, so code that runs during destruction cannot be
// handed the dying manager.
void CustomAssetsManager::Purge() {
    CustomAssetsManager* manager = s_instance;
    s_instance = nullptr;
    if (manager) manager->release();
}

// The containers come from new, so the manager owns one reference to each, which the destructor
// gives up. The setters keep that balance through assignRetained.
CustomAssetsManager::CustomAssetsManager()
    : m_records(new engine::Array()), m_queue(new engine::Array()), m_installed(new engine::Dictionary()) {
    Center()->addObserver(this, engine::callfuncO_selector(&CustomAssetsManager::DownloadCompleted),
                          kDownloadComplete, nullptr);
    Center()->addObserver(this, engine::callfuncO_selector(&CustomAssetsManager::DownloadFailed),
                          kDownloadFail, nullptr);
}

CustomAssetsManager::~CustomAssetsManager() {
    Center()->removeObserver(this, kDownloadComplete);
    Center()->removeObserver(this, kDownloadFail);
    engine::safeRelease(m_records);
    engine::safeRelease(m_queue);  // the holders detach their downloaders
    engine::safeRelease(m_installed);
}

void CustomAssetsManager::InitAssetDownload() {
    engine::Dictionary* machine = NetGameServices::Get()->GetMachineData();
    // Without a "customAssets" list the records of an earlier call stay in place and are gone
    // through again below.
    if (auto* rows =
            machine ? dynamic_cast<engine::Array*>(machine->objectForKey("customAssets")) : nullptr) {
        engine::Array* usable = engine::Array::create();
        for (engine::Object* object : *rows) {
            auto* row = dynamic_cast<engine::Dictionary*>(object);
            if (!row) continue;
            // The id becomes a folder name and the last piece of the address a file name, so both
            // are checked before any path is built from them.
            if (!ServerPathCheck::AcceptName(TextOf(row, "id"), "id", kOwner)) continue;
            if (!ServerPathCheck::AcceptName(ZBRString::getLastPathComponent(TextOf(row, "url")),
                                             "url file name", kOwner))
                continue;
            usable->addObject(row);
        }
        setCustomAssetsVOArray(kestova::KSBasicVO::GetVOArray<CustomAssetsVO>(usable));
    }
    CreateNeccessaryFolders();

    const std::string cdn = NetGameServices::Get()->GetCdnURL();
    for (engine::Object* object : *m_records) {
        auto* record = static_cast<CustomAssetsVO*>(object);
        if (!record->isEnabled) continue;
        CheckAndCreateFolder(ZBRFileSaverAdapter::GetFilePathInDocuments(kResourceFolder));
        CheckAndCreateFolder(DocumentsPath::ReplaceTopFolder(
            ZBRFileSaverAdapter::GetFilePathInDocuments(kResourceFolder), "Assets", "Download"));
        const std::string packFolder = PackFolder(record->id);
        // A pack whose files are gone is downloaded again.
        if (!ZBRFileSaverAdapter::FileExistAtPath(ZBRFileSaverAdapter::GetFilePathInDocuments(packFolder))) {
            // Storing -1 makes any version from 0 upwards count as new, so the test below queues
            // the pack even if its current version had been installed before.
            Settings()->setLong(-1, record->id);
            Settings()->synchronize();
        }
        const std::string packFile = packFolder + ZBRString::getLastPathComponent(record->url);
        if (!IsNewVersionAvailable(record->id, record->version)) continue;
        // The old files go before the new ones are fetched, which keeps files of two versions from
        // mixing in one folder. From here until the install the pack has no layout files, and
        // while it is queued IsAssetEnabled refuses it.
        ZBRFileSaverAdapter::RemoveFileInDocuments(packFolder.substr(0, packFolder.size() - 1));
        ZBRFileSaverAdapter::CreateFolderInPath(ZBRFileSaverAdapter::GetFilePathInDocuments(packFolder));
        // With id "abc" and url "packs/abc.zip" the address is the CDN prefix followed by
        // "packs/abc.zip", and the target is "Assets/CustomResource/abc/abc.zip" below the
        // documents folder.
        AddFilesToDownload(cdn + record->url, ZBRFileSaverAdapter::GetFilePathInDocuments(packFile),
                           record->id, record->checksum, record->version);
    }
    InitDownLoad();
}

void CustomAssetsManager::CreateNeccessaryFolders() {
    CheckAndCreateFolder(ZBRFileSaverAdapter::GetFilePathInDocuments("Download"));
    CheckAndCreateFolder(ZBRFileSaverAdapter::GetFilePathInDocuments("Assets"));
}

bool CustomAssetsManager::CheckAndCreateFolder(const std::string& path) {
    if (ZBRFileSaverAdapter::FileExistAtPath(path)) {
        engine::log("%s Folder exists...", path.c_str());
        return false;
    }
    engine::log("Craeting %s folder!", path.c_str());
    ZBRFileSaverAdapter::CreateFolderInPath(path);
    return true;
}

// Strictly less: with 3 remembered, version 3 is not queued and version 4 is.
bool CustomAssetsManager::IsNewVersionAvailable(const std::string& id, float version) {
    return static_cast<float>(Settings()->getLong(id, -1)) < version;
}

void CustomAssetsManager::AddFilesToDownload(const std::string& address, const std::string& path,
                                             const std::string& id, const std::string& checksum,
                                             float version) {
    // Swaps only the top folder, so "Assets/CustomResource/abc/abc.zip" downloads to
    // "Download/CustomResource/abc/abc.zip". DownloadCompleted makes the reverse swap to find the
    // installed path. An empty result means no target could be formed, and nothing is queued.
    std::string downloadPath = DocumentsPath::ReplaceTopFolder(path, "Assets", "Download");
    if (downloadPath.empty()) {
        ServerPathCheck::AcceptPath("", "pack path outside the assets folder", kOwner);
        return;
    }
    ZBRFileSaverAdapter::CreateFolderInPath(ZBRString::getStringByRemovingLastPathComponent(downloadPath));
    auto* holder = new AssetDownloadHolder(address, downloadPath, id, checksum, version);
    m_queue->addObject(holder);
    // The queue now holds the remaining reference, so taking a holder out of it can destroy the
    // holder; read what is needed from it before removal.
    holder->release();
}

void CustomAssetsManager::InitDownLoad() {
    // A second call during a run starts nothing: the holders just queued are reached when the
    // running loop gets to them.
    if (m_running) return;
    m_running = true;
    StartDownload();
}

void CustomAssetsManager::StartDownload() {
    // A pause does not stop a transfer already under way; it holds back the next start. The
    // skipped start is remembered, and m_running stays true, so ResumeDownload can carry on from
    // the same queue.
    if (m_paused) {
        m_startSkipped = true;
        return;
    }
    while (m_queue->count() > 0) {
        auto* holder = static_cast<AssetDownloadHolder*>(m_queue->objectAtIndex(0));
        if (holder->StartDownload(this)) return;
        // Already current (an id listed twice, or installed meanwhile): its
        // turn ends here, or the loop would wait for a report that never comes.
        engine::log("[CustomAssetsManager] %s is current, not downloaded", holder->getId().c_str());
        m_queue->removeObjectAtIndex(0);
    }
    // Cleared before the notification goes out, so a listener that queues more packs can start a
    // new run through InitDownLoad.
    m_running = false;
    engine::log("No More Files to download");
    Center()->postNotification(CustomAssetsManagerEvent::NoMoreFilesToDownload(), false);
}

void CustomAssetsManager::ResumeAfterReload() {
    if (s_instance) s_instance->Resume();
}

// Decides whether the current turn has to be repeated. A transfer that has not finished will still
// report, so nothing is done. A finished or missing one may have lost its report, so StartDownload
// runs the first holder again, or ends the run if the queue is empty.
void CustomAssetsManager::Resume() {
    if (!m_running) return;
    if (m_queue->count() > 0) {
        KSRemoteDownloader* transfer =
            static_cast<AssetDownloadHolder*>(m_queue->objectAtIndex(0))->getDownloader();
        // Its outcome is still to come.
        if (transfer && !transfer->HasFinished()) return;
    }
    // A new transfer detaches the old one, whose late outcome then reaches nobody.
    StartDownload();
}

// Called by the downloader itself. Posting the path instead of installing here leaves the queue
// and its holder untouched during the downloader's own call; the Object overload does the work
// later.
void CustomAssetsManager::DownloadCompleted(std::string path) {
    Center()->postNotification(kDownloadComplete, ZBRString::createWithString(path), false);
}

void CustomAssetsManager::DownloadFailed(std::string path) {
    engine::log("customAsset failed : %s", path.c_str());
    Center()->postNotification(kDownloadFail, ZBRString::createWithString(path), false);
}

// Matches a report to the first holder by download path. Null comes back for an object that is not
// a string, an empty queue or another pack's path, and both handlers then do nothing.
AssetDownloadHolder* CustomAssetsManager::CurrentHolder(engine::Object* path) const {
    auto* text = dynamic_cast<engine::String*>(path);
    if (!text || m_queue->count() == 0) return nullptr;
    auto* holder = static_cast<AssetDownloadHolder*>(m_queue->objectAtIndex(0));
    return holder->getDownloadPath() == text->getString() ? holder : nullptr;
}

void CustomAssetsManager::DownloadCompleted(engine::Object* path) {
    AssetDownloadHolder* holder = CurrentHolder(path);
    if (!holder) return;  // a late report of a pack no longer downloading
    const std::string downloadPath = holder->getDownloadPath();
    const std::string installed = DocumentsPath::ReplaceTopFolder(downloadPath, "Download", "Assets");
    // After a failure the holder stays first, so StartDownload fetches the same pack again, unless
    // CountFailure has just dropped it and the next one moves up.
    if (!Install(holder, installed)) {
        CountFailure("the pack was rejected or could not be installed");
        StartDownload();
        return;
    }
    Center()->postNotification(CustomAssetsManagerEvent::DownloadCompleted(),
                               ZBRString::createWithString(installed), false);
    // Removed only after the install; until then IsAssetEnabled finds the id in the queue and
    // keeps screens away from half-unpacked files.
    m_queue->removeObjectAtIndex(0);
    StartDownload();
}

// Moves, checks and unpacks in that order, since the checksum is read from the file at its
// installed place. The steps stop at the first failure.
bool CustomAssetsManager::Install(AssetDownloadHolder* holder, const std::string& installed) {
    // The file's place below "Download", beginning with "/".
    std::string below =
        DocumentsPath::RelativeToDocuments(holder->getDownloadPath()).substr(std::string("Download").size());
    if (!ZBRFileSaverAdapter::SaveFileToDocumentsFromDownloads(below)) {
        engine::log("[CustomAssetsManager] %s: the download could not be moved into place",
                    holder->getId().c_str());
        return false;
    }
    if (!holder->IsMD5HashCheckSuccess(installed)) return false;
    if (ZBRString::getFileExtensionFromPath(installed) != "zip") return true;
    if (!ZBRFileSaverAdapter::ExtractFilesIn(installed,
                                             ZBRString::getStringByRemovingLastPathComponent(installed))) {
        engine::log("[CustomAssetsManager] %s: the archive could not be unpacked", holder->getId().c_str());
        return false;
    }
    ZBRFileSaverAdapter::RemoveFileInDocuments(DocumentsPath::RelativeToDocuments(installed));
    // The version is remembered only once the archive is unpacked. If an earlier step fails, the
    // settings keep the older number and a later InitAssetDownload finds the pack new again.
    Settings()->setLong(static_cast<long>(holder->getVersion()), holder->getId());
    Settings()->synchronize();
    engine::log("CustomAssetsManager::ExtractFiles Completed");
    m_installed->setObject(engine::String::create("true"), holder->getId());
    return true;
}

void CustomAssetsManager::DownloadFailed(engine::Object* path) {
    if (!CurrentHolder(path)) return;
    Center()->postNotification(CustomAssetsManagerEvent::DownloadFailed(), path, false);
    CountFailure("the transfer failed");
    StartDownload();
}

void CustomAssetsManager::CountFailure(const std::string& reason) {
    // Rejected packs count like failed transfers, so a pack that never checks
    // out is not downloaded again and again.
    if (++m_failureCount <= kFailuresBeforeDrop) return;
    m_failureCount = 0;
    if (m_queue->count() == 0) return;
    auto* holder = static_cast<AssetDownloadHolder*>(m_queue->objectAtIndex(0));
    engine::log("[CustomAssetsManager] %s dropped: %s", holder->getId().c_str(), reason.c_str());
    kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
        "CustomAssetsManager pack dropped", holder->getId() + ": " + reason,
        kestova::KSInhouseErrorTracker::GetFrameworkOwner());
    // Comes after the log and the report, because both read the holder's id. Callers run
    // StartDownload next, which goes on with the following pack.
    m_queue->removeObjectAtIndex(0);
}

void CustomAssetsManager::PauseDownload() {
    m_paused = true;
}

// Starts the loop only if a start was held back. When the transfer outlasted the pause, its own
// report moves the queue on, and a start here would begin the same pack twice.
void CustomAssetsManager::ResumeDownload() {
    if (!m_paused) return;
    m_paused = false;
    if (!m_startSkipped) return;
    m_startSkipped = false;
    StartDownload();
}

// Needs two switches on for the id: the pack's own isEnabled and that of its "enableScreenAssets"
// row. If the sheet lists an id twice, its first row decides; if the records do, a later enabled
// one can still count.
bool CustomAssetsManager::IsAssetEnabled(const std::string& id) {
    if (m_records->count() == 0) return false;
    CustomAssetsVO* switchedOn = nullptr;
    for (engine::Object* object : *m_records) {
        auto* record = static_cast<CustomAssetsVO*>(object);
        if (record->id != id) continue;
        engine::Array* switches = kestova::KSBasicVO::GetVOArray<EnableScreenAssetsVO>(
            NetGameServices::Get()->GetSheetData("enableScreenAssets"));
        for (engine::Object* entry : *switches) {
            auto* screenSwitch = static_cast<EnableScreenAssetsVO*>(entry);
            if (screenSwitch->id != id) continue;
            if (screenSwitch->isEnabled && record->isEnabled) switchedOn = record;
            break;
        }
        if (switchedOn) break;
    }
    if (!switchedOn) return false;
    // A pack waiting, downloading or installing is not ready, even when files of it are on disk.
    for (engine::Object* object : *m_queue)
        if (static_cast<AssetDownloadHolder*>(object)->getId() == id) return false;
    // With skipInDownloadSession set, a pack installed by this manager stays unused until Purge
    // discards m_installed; one installed before the manager was created is usable at once.
    if (m_installed->objectForKey(id) && switchedOn->skipInDownloadSession) return false;
    return true;
}

std::string CustomAssetsManager::GetAssetFullPath(const std::string& fileName, const std::string& id) {
    if (!ServerPathCheck::AcceptName(id, "id", kOwner) ||
        !ServerPathCheck::AcceptPath(fileName, "file name", kOwner))
        return std::string();
    return ZBRFileSaverAdapter::GetFilePathInDocuments(std::string(kResourceFolder) + "/" + id + "/" +
                                                       fileName);
}

// Needs the layouts of all three devices, whichever one is running: for base "shop" that is
// "shop_layout_iPhone5.json", "shop_layout_iPad.json" and "shop_layout_iPhoneX.json". A refused id
// or name gives an empty path and counts as missing.
bool CustomAssetsManager::LayoutFilesExist(const std::string& id, const std::string& layoutBase) {
    for (const char* suffix : kLayoutSuffixes) {
        std::string path = GetAssetFullPath(layoutBase + suffix, id);
        if (path.empty() || !ZBRFileSaverAdapter::FileExistAtPath(path)) return false;
    }
    return true;
}

bool CustomAssetsManager::IsReadyToLoad(const std::string& id, const std::string& layoutBase) {
    return IsAssetEnabled(id) && LayoutFilesExist(id, layoutBase);
}

// The result has no device suffix, for instance ".../Assets/CustomResource/abc/shop", so it names
// no layout file by itself; the caller has to add the suffix.
std::string CustomAssetsManager::CheckAndReturnAssetPath(const std::string& id,
                                                         const std::string& layoutBase) {
    if (!IsReadyToLoad(id, layoutBase)) return std::string();
    return GetAssetFullPath(layoutBase, id);
}

namespace {

// Made empty again on next use; the queued holders detach their downloaders.
const ZBRResetEntry kReset(ZBRResetLayer::kNet, "CustomAssetsManager", &CustomAssetsManager::Purge);

}  // namespace

}  // namespace zobrin
