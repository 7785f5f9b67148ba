/*
 * Turns the "casinoAssets" rows into records, brings their archives onto the device and keeps an
 * index of what is installed. A row passes the path checks before it becomes a record, and the
 * record then moves through its assetStatus values towards kReady. Records wait in the pending
 * list for the "auto" queue or go into a named queue. UpdateAssetStatus and Extract both compare
 * an archive's digest with the record's checksum before Install puts it in place.
 * InitAssetDownloadManager has to run before any lookup by id can succeed. The index is written
 * directly, or through a notification the manager itself observes.
 */
#include "net/assets/KSAssetDownloadManager.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "net/NetGameServices.h"
#include "net/ServerPathCheck.h"
#include "net/assets/AssetsVO.h"
#include "net/assets/KSDownloadQueue.h"

#include <vector>

namespace zobrin {

// Relative to the documents folder. The closing slash is needed because the archive name is
// appended directly.
const char* const KSAssetDownloadManager::_downloadFolder = "Download/AssetDownloader/";
// Doubles as the key in m_queues, so storing another queue under "auto" replaces the automatic
// one.
const char* const KSAssetDownloadManager::_autoQueueName = "auto";

namespace {

const char kOwner[] = "KSAssetDownloadManager";

KSAssetDownloadManager* s_instance = nullptr;

// A missing key and a value that is not a string both give an empty string, so callers test for
// empty and need no null check.
std::string TextOf(engine::Dictionary* row, const char* key) {
    auto* text = dynamic_cast<engine::String*>(row->objectForKey(key));
    return text ? text->getString() : std::string();
}

// "packs/a/slots.zip" gives "slots.zip". Download path, install step and row check all take the
// name from here, so they agree on which file is meant.
std::string ArchiveName(const std::string& assetURL) {
    return ZBRString::getLastPathComponent(assetURL);
}

// A row is used only when everything of it that becomes a path is a plain
// relative piece; the others are reported and left out.
bool IsUsableRow(engine::Dictionary* row) {
    // The chain stops at the first refused piece, so the later pieces of that row are not looked
    // at.
    return ServerPathCheck::AcceptName(TextOf(row, "id"), "id", kOwner) &&
           ServerPathCheck::AcceptPath(TextOf(row, "fileDestination"), "fileDestination", kOwner) &&
           ServerPathCheck::AcceptName(ArchiveName(TextOf(row, "assetURL")), "assetURL file name", kOwner);
}

}  // namespace

KSAssetDownloadManager* KSAssetDownloadManager::GetInstance() {
    if (!s_instance) s_instance = new KSAssetDownloadManager();
    return s_instance;
}

void KSAssetDownloadManager::Purge() {
    KSAssetDownloadManager* manager = s_instance;
    // Cleared before the release, so that a GetInstance call made while the manager is being
    // destroyed does not return the dying object.
    s_instance = nullptr;
    if (manager) manager->release();
}

KSAssetDownloadManager::KSAssetDownloadManager()
    : m_queues(new engine::Dictionary()), m_pendingAutoDownloads(new engine::Array()) {
    ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&KSAssetDownloadManager::SaveToLocalFromNotification),
        KSAssetDownloadEvents::SaveAssetLocalData(), nullptr);
    // Made once here because every path from GetDownloadFilePath lies in this folder.
    CheckAndCreateFolder(ZBRFileSaverAdapter::GetFilePathInDocuments(_downloadFolder));
    const std::string path = ZBRFileSaverAdapter::GetFilePathInDocuments(kLocalDataFile);
    const bool present = ZBRFileSaverAdapter::FileExistAtPath(path);
    // A missing file, as on a first run, leaves the text empty. The "present" flag keeps that case
    // apart from a damaged file further down.
    std::string text = present ? ZBRFileSaverAdapter::GetFileFileContent(path) : std::string();
    engine::Object* parsed = ZBRJSONParser::ParseDataWithoutAutorelease(text);
    auto* localData = dynamic_cast<engine::Dictionary*>(parsed);
    if (localData) {
        setAssetLocalData(localData);
    } else {
        engine::Dictionary* empty = engine::Dictionary::create();
        setAssetLocalData(empty);
    }
    // The parser's result carries its own reference. It is dropped only after setAssetLocalData
    // has retained the dictionary, and this also frees a result that was some other type. From
    // here on localData serves just as a flag.
    if (parsed) parsed->release();
    if (present && !localData) {
        // Every save writes at least an empty object: this file is damaged.
        // It is kept for inspection, and the packs still on disk are not
        // downloaded again.
        const std::string aside = ZBRFileSaverAdapter::KeepDamagedFileAside(kLocalDataFile, text);
        // Nothing is rebuilt yet, because the rows that tell which packs to look for come later,
        // with InitAssetDownloadManager.
        m_rebuildLocalData = true;
        engine::log(
            "[KSAssetDownloadManager] %s could not be read; kept as %s, the packs index is rebuilt "
            "from the packs on disk",
            kLocalDataFile, aside.c_str());
    }
}

KSAssetDownloadManager::~KSAssetDownloadManager() {
    // Without this the center would keep a pointer to a destroyed observer and call it at the next
    // save request.
    ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, KSAssetDownloadEvents::SaveAssetLocalData());
    m_queues->release();
    m_pendingAutoDownloads->release();
    // These two are assigned through setters, and the records stay null until
    // InitAssetDownloadManager has run, hence the release that accepts null.
    engine::safeRelease(m_casinoAssetData);
    engine::safeRelease(m_assetLocalData);
}

// Without machine data or a "casinoAssets" array the usable list stays empty, and the records are
// replaced by an empty set.
void KSAssetDownloadManager::InitAssetDownloadManager() {
    engine::Dictionary* machine = NetGameServices::Get()->GetMachineData();
    auto* rows = machine ? dynamic_cast<engine::Array*>(machine->objectForKey("casinoAssets")) : nullptr;
    engine::Array* usable = engine::Array::create();
    if (rows) {
        for (engine::Object* object : *rows) {
            auto* row = dynamic_cast<engine::Dictionary*>(object);
            if (!row || !IsUsableRow(row)) continue;
            // The last row of an id wins, as it does in the records by id.
            std::string id = TextOf(row, "id");
            // The list never holds an id twice, so one removal is enough. Rows A1, B, A2 end as B,
            // A2: the later row also takes the later position.
            for (size_t i = 0; i < usable->count(); ++i) {
                if (TextOf(static_cast<engine::Dictionary*>(usable->objectAtIndex(i)), "id") == id) {
                    usable->removeObjectAtIndex(i);
                    break;
                }
            }
            usable->addObject(row);
        }
    }
    // Emptied before the new records are built, so that records of an earlier configuration are
    // not left waiting for download.
    m_pendingAutoDownloads->removeAllObjects();
    // With no usable rows the flag stays set, and a later call that brings rows still does the
    // rebuild. It runs before the records are built, so the index is already filled by then.
    if (m_rebuildLocalData && usable->count() > 0) RebuildLocalData(usable);
    setCasinoAssetData(kestova::KSBasicVO::GetVODictionary<AssetsVO>(usable, "id"));
}

// Works on the raw row, since no record exists yet when the index is rebuilt. An empty checksum
// counts as not on disk, because there would be no version to record.
bool KSAssetDownloadManager::IsOnDisk(engine::Dictionary* row) const {
    const std::string destination = TextOf(row, "fileDestination");
    const std::string checksum = TextOf(row, "checksum");
    const std::string name = ArchiveName(TextOf(row, "assetURL"));
    // The documents folder itself holds everything: it tells nothing of a pack.
    if (destination.empty() || checksum.empty() || name.empty()) return false;
    const std::string folder = ZBRFileSaverAdapter::GetFilePathInDocuments(destination);
    // A single file stays on disk as it was downloaded, so its digest can be compared directly.
    // For a zip the checksum belongs to the archive, which Install removes, so the folders have to
    // serve as evidence instead.
    if (ZBRString::getFileExtensionFromPath(name) != "zip") {
        const std::string file = folder + "/" + name;
        return ZBRFileSaverAdapter::FileExistAtPath(file) && ZBRUtils::digestFile(file) == checksum;
    }
    // The archive is removed only once it is unpacked: one left behind is an
    // install that did not finish.
    const std::string archive =
        ZBRFileSaverAdapter::GetFilePathInDocuments(std::string(_downloadFolder) + name);
    return ZBRFileSaverAdapter::FileExistAtPath(folder) && !ZBRFileSaverAdapter::FileExistAtPath(archive);
}

void KSAssetDownloadManager::RebuildLocalData(engine::Array* rows) {
    // Cleared first, so one damaged file leads to one rebuild however often the rows are loaded
    // again.
    m_rebuildLocalData = false;
    for (engine::Object* object : *rows) {
        auto* row = static_cast<engine::Dictionary*>(object);
        if (!IsOnDisk(row)) continue;
        // The record a finished install saves: the row with the version made ready.
        engine::Dictionary* record = engine::Dictionary::create();
        // The entries are copied into a new dictionary so that the two local keys do not end up in
        // the server's row.
        for (const auto& entry : *row) record->setObject(entry.object, entry.key);
        record->setObject(ZBRString::createWithString(TextOf(row, "checksum")), "md5Local");
        record->setObject(ZBRString::createWithInt(AssetsVO::kReady), "assetStatusLocal");
        m_assetLocalData->setObject(record, TextOf(row, "id"));
    }
    // Written even when no pack was found, which puts a readable index in place of the damaged
    // file.
    SaveToLocal();
}

void KSAssetDownloadManager::StartAutoDownload() {
    auto* queue = new KSDownloadQueue(_autoQueueName, _autoQueueLength);
    // Stored before it is filled: StoreQueue abandons a previous "auto" queue first, and GetQueue
    // already finds the new one while packs are being added.
    StoreQueue(_autoQueueName, queue);
    for (engine::Object* object : *m_pendingAutoDownloads) {
        // With ten records waiting, the loop ends once the queue reports four. The rest stay
        // pending and enter one by one through ProcessAutoDownloadQueue.
        if (queue->getCurrentQueueLength() >= _autoQueueLength) break;
        queue->AddAssetToQueue(static_cast<AssetsVO*>(object));
    }
    // Gives up the reference from new. The entry in m_queues keeps the queue alive.
    queue->release();
}

// Appended without a search for duplicates. The order of the calls is the order in which packs are
// offered to the queue.
void KSAssetDownloadManager::AddToAutoDownloadQueue(AssetsVO* record) {
    if (record) m_pendingAutoDownloads->addObject(record);
}

int KSAssetDownloadManager::GetPendingAutoDownloadQueueSize() const {
    return static_cast<int>(m_pendingAutoDownloads->count());
}

// One call does one small step: it drops at most one finished record and offers at most one
// waiting record to the queue. For ready, started, waiting, waiting, the ready one is removed, the
// started one is passed over, the first waiting one is offered and the second has to wait for a
// later call.
void KSAssetDownloadManager::ProcessAutoDownloadQueue() {
    KSDownloadQueue* queue = GetQueue(_autoQueueName);
    AssetsVO* finished = nullptr;
    for (engine::Object* object : *m_pendingAutoDownloads) {
        auto* record = static_cast<AssetsVO*>(object);
        if (record->assetStatus >= AssetsVO::kDownloaded) {
            finished = record;
        } else if (record->assetStatus == AssetsVO::kAutoDownload) {
            if (queue && queue->getCurrentQueueLength() < _autoQueueLength) queue->AddAssetToQueue(record);
            // Stops even when the queue is full, so a later record cannot overtake this one.
            break;
        }
    }
    // Removed after the loop, because taking an element out during the iteration would disturb it.
    if (finished) m_pendingAutoDownloads->removeObject(finished);
}

void KSAssetDownloadManager::Extract(const std::string& queueName, engine::Array* ids) {
    if (!ids) return;
    // Stays -1 when no known pack is missing or downloading. 0 leads to a download and 2 means a
    // transfer is already under way.
    int mode = -1;
    engine::Array* missing = engine::Array::create();
    std::vector<AssetsVO*> records;
    for (engine::Object* object : *ids) {
        auto* text = dynamic_cast<engine::String*>(object);
        AssetsVO* record = text ? GetAssetRecord(text->getString()) : nullptr;
        if (!record) continue;
        records.push_back(record);
        int status = record->assetStatus;
        if (status == AssetsVO::kNotOnDevice || status == AssetsVO::kAutoDownload) {
            missing->addObject(record);
            mode = 0;
        } else if (status == AssetsVO::kDownloadStarted) {
            mode = 2;
        }
    }
    if (mode == 0) {
        Download(queueName, missing);
        return;
    }
    // Past this point no listed pack is missing or in transfer, so what remains is to unpack
    // archives already on the device.
    if (mode != -1) return;
    for (AssetsVO* record : records) {
        // Packs that are already ready are skipped, so asking again for the same ids does not
        // install them twice.
        if (record->assetStatus != AssetsVO::kDownloaded) continue;
        // A status-3 pack may come from a row or an old record: its archive is
        // checked like any other before it is unpacked.
        if (ZBRUtils::digestFile(GetDownloadFilePath(record)) != record->checksum) {
            engine::log("[KSAssetDownloadManager] %s: the archive does not match its checksum",
                        record->id.c_str());
            kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
                "KSAssetDownloadManager checksum mismatch", record->id + ": archive of a status-3 pack",
                kestova::KSInhouseErrorTracker::GetFrameworkOwner());
            continue;
        }
        // After a failed install the status remains kDownloaded, so a later Extract tries the pack
        // again.
        if (!Install(record)) continue;
        record->assetStatus = AssetsVO::kReady;
        record->ExtractionCompleted();
        // Saved after each pack, not once at the end, so the index file is up to date before the
        // next archive is unpacked.
        SaveToLocal();
    }
}

// Hands over the whole list at once, unlike the automatic queue, which is filled up to a fixed
// length. A queue already stored under the name is abandoned and replaced.
void KSAssetDownloadManager::Download(const std::string& queueName, engine::Array* records) {
    auto* queue = new KSDownloadQueue(queueName, records);
    StoreQueue(queueName, queue);
    queue->release();
}

// Answers from the queue while one of that name is stored, and otherwise from the records of the
// listed ids. Delegates get progress first, then status, then completion.
void KSAssetDownloadManager::NotifyStatus(const std::string& queueName, engine::Array* ids,
                                          KSAssetDownloadNotificationDelegate* delegate) {
    if (!delegate) return;
    if (KSDownloadQueue* queue = GetQueue(queueName)) {
        delegate->UpdateProgression(queueName, queue->GetProgression());
        int status = queue->GetStatus();
        delegate->Status(queueName, status);
        if (status == AssetsVO::kDownloaded) {
            delegate->DownloadCompleted(queueName);
            // Dropping the finished queue is what limits DownloadCompleted to one call. The next
            // poll finds no queue and reports from the records.
            m_queues->removeObjectForKey(queueName);
        }
        return;
    }
    if (!ids) return;
    // Starts at the top value and sinks to the least advanced pack: one ready and one downloaded
    // pack together report kDownloaded.
    int least = AssetsVO::kReady;
    bool any = false;
    for (engine::Object* object : *ids) {
        auto* text = dynamic_cast<engine::String*>(object);
        AssetsVO* record = text ? GetAssetRecord(text->getString()) : nullptr;
        if (!record) continue;
        any = true;
        if (record->assetStatus < least) least = record->assetStatus;
    }
    // When none of the ids has a record nothing is reported, so an unknown list is not mistaken
    // for a ready one.
    if (any) delegate->Status(queueName, least);
}

// Any status other than kDownloaded just requests a save and returns false; the record itself is
// not changed here.
bool KSAssetDownloadManager::UpdateAssetStatus(const std::string& id, int status) {
    if (status != AssetsVO::kDownloaded) {
        PostSave();
        return false;
    }
    AssetsVO* record = GetAssetRecord(id);
    if (!record) return false;
    std::string path = GetDownloadFilePath(record);
    // The existence test comes first, so no digest is taken of an absent file. On a mismatch the
    // method returns without installing and without requesting a save.
    if (!ZBRFileSaverAdapter::FileExistAtPath(path) || ZBRUtils::digestFile(path) != record->checksum) {
        engine::log("[KSAssetDownloadManager] %s: the archive does not match its checksum", id.c_str());
        return false;
    }
    if (!Install(record)) {
        PostSave();
        return false;
    }
    record->assetStatus = AssetsVO::kReady;
    record->ExtractionCompleted();
    PostSave();
    return true;
}

// Expects an archive whose checksum the caller has already compared. It leaves assetStatus alone,
// so the caller marks the pack ready after a true result.
bool KSAssetDownloadManager::Install(AssetsVO* record) {
    std::string destination = GetDestinationFolder(record);
    CheckAndCreateFolder(destination);
    std::string path = GetDownloadFilePath(record);
    std::string name = ArchiveName(record->assetURL);
    if (ZBRString::getFileExtensionFromPath(name) == "zip") {
        if (!ZBRFileSaverAdapter::ExtractFilesIn(path, destination)) {
            engine::log("[KSAssetDownloadManager] %s: the archive could not be unpacked", record->id.c_str());
            return false;
        }
        // This removal also marks the install as complete: IsOnDisk takes an archive still in the
        // download folder as unfinished work.
        ZBRFileSaverAdapter::RemoveFileInDocuments(GetDownloadFileRelativePath(record));
        return true;
    }
    // A file that did not arrive in its folder is no installed pack.
    if (!ZBRFileSaverAdapter::MoveFileInDocumentFrom(path, destination + "/" + name)) {
        engine::log("[KSAssetDownloadManager] %s: the file could not be moved into place",
                    record->id.c_str());
        return false;
    }
    return true;
}

std::string KSAssetDownloadManager::GetAssetDestinationForId(const std::string& id) const {
    AssetsVO* record = GetAssetRecord(id);
    return record ? record->fileDestination : std::string();
}

// For "/d/a/b/" with just "/d" present, the slash is trimmed, "/d/a/b" and "/d/a" are collected,
// and "/d/a" is made before "/d/a/b".
bool KSAssetDownloadManager::CheckAndCreateFolder(const std::string& path) {
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The missing folders from the deepest up; made from the top down.
    std::vector<std::string> missing;
    // The leading slash is also what ends the loop below: rfind always finds one, so each round
    // shortens the path until it exists or is empty.
    if (folder.empty() || folder[0] != '/') return false;
    while (!folder.empty() && !ZBRFileSaverAdapter::FileExistAtPath(folder)) {
        missing.push_back(folder);
        folder = folder.substr(0, folder.rfind('/'));
    }
    // Empty means that not even the topmost folder of the path exists; nothing is created then.
    if (folder.empty()) return false;
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) ZBRFileSaverAdapter::CreateFolderInPath(*it);
    return true;
}

// Writes the complete index each time, not a single change. The constructor sets a dictionary even
// without a readable file, so there is an object to write from the start.
void KSAssetDownloadManager::SaveToLocal() {
    // Escaped: ids and paths are the server's and may hold quote marks.
    ZBRFileSaverAdapter::SaveFileContentToDocuments(
        kLocalDataFile, ZBRJSONParser::GetEscapedJsonString(m_assetLocalData), false);
}

void KSAssetDownloadManager::SaveToLocalFromNotification(engine::Object*) {
    SaveToLocal();
}

// Raises a flag and touches no queue. ResumeDownload wakes the queues only if m_isDownloadPaused
// was set as well.
void KSAssetDownloadManager::PauseDownload() {
    m_pauseDownload = true;
}

void KSAssetDownloadManager::ResumeDownload() {
    if (!m_pauseDownload) return;
    m_pauseDownload = false;
    if (!m_isDownloadPaused) return;
    // Both flags are down before any queue is called, so a queue that asks the manager no longer
    // sees a pause.
    m_isDownloadPaused = false;
    // Starts skipped in named queues too would otherwise never happen.
    std::vector<KSDownloadQueue*> queues;
    // The pointers are copied first, so the calls into the queues do not run while m_queues is
    // being iterated.
    for (const auto& entry : *m_queues) queues.push_back(static_cast<KSDownloadQueue*>(entry.object));
    for (KSDownloadQueue* queue : queues) queue->ResumeDownload();
}

std::string KSAssetDownloadManager::GetDownloadAddress(const AssetsVO* record) const {
    return NetGameServices::Get()->GetCdnURL() + record->assetURL;
}

std::string KSAssetDownloadManager::GetDownloadFileRelativePath(const AssetsVO* record) const {
    return std::string(_downloadFolder) + ArchiveName(record->assetURL);
}

// Built from the relative path, so the file that is digested and unpacked is the same one Install
// later removes.
std::string KSAssetDownloadManager::GetDownloadFilePath(const AssetsVO* record) const {
    return ZBRFileSaverAdapter::GetFilePathInDocuments(GetDownloadFileRelativePath(record));
}

std::string KSAssetDownloadManager::GetDestinationFolder(const AssetsVO* record) const {
    return ZBRFileSaverAdapter::GetFilePathInDocuments(record->fileDestination);
}

// Gives null for every id until InitAssetDownloadManager has set the records.
AssetsVO* KSAssetDownloadManager::GetAssetRecord(const std::string& id) const {
    if (!m_casinoAssetData) return nullptr;
    return dynamic_cast<AssetsVO*>(m_casinoAssetData->objectForKey(id));
}

void KSAssetDownloadManager::RemoveFromPendingAutoDownloads(AssetsVO* record) {
    if (record) m_pendingAutoDownloads->removeObject(record);
}

// The pointer is borrowed from m_queues. StoreQueue and NotifyStatus can drop that entry, so it
// should not be kept across calls to them.
KSDownloadQueue* KSAssetDownloadManager::GetQueue(const std::string& name) const {
    return dynamic_cast<KSDownloadQueue*>(m_queues->objectForKey(name));
}

// The save runs later through SaveToLocalFromNotification. Because a queued request is replaced,
// several status changes in a row can share one write.
void KSAssetDownloadManager::PostSave() {
    ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        KSAssetDownloadEvents::SaveAssetLocalData(), true);
}

void KSAssetDownloadManager::StoreQueue(const std::string& name, KSDownloadQueue* queue) {
    // A replaced queue's unfinished packs must not stay "started" for ever.
    if (KSDownloadQueue* old = GetQueue(name)) old->Abandon();
    m_queues->setObject(queue, name);
}

namespace {

// The download queues start empty again on next use.
const ZBRResetEntry kReset(ZBRResetLayer::kNet, "KSAssetDownloadManager", &KSAssetDownloadManager::Purge);

}  // namespace

}  // namespace zobrin
