/*
 * Carries one pack from a version check to an unpacked, recorded folder by letting Step pick the
 * next m_state until it returns false. The loop halts in kWaiting; from there the downloader's
 * report is posted as a notification carrying the pack, and OnDownloadCompletion or
 * OnDownloadFailed sets the next state and restarts the loop. A pack that is already current skips
 * straight to kSucceeded, so listeners get the same closing notification either way. Both outcomes
 * finish in kEnded, and m_downloadCompleted tells them apart.
 */
#include "net/assets/BundledAssetResponseObject.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/Log.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "net/ServerPathCheck.h"

namespace zobrin {

namespace {

ZBRNotificationCenter* Center() {
    return ZBRNotificationCenter::sharedNotificationCenter();
}

}  // namespace

BundledAssetResponseObject::~BundledAssetResponseObject() {
    StopObserving();
    setAssetDownLoader(nullptr);
}

void BundledAssetResponseObject::SetVOVariables() {
    SetVOVariable(&m_checksum, "checksum");
    SetVOVariable(&m_url, "url");
    SetVOVariable(&m_retainOldAssets, "retainOldAssets");
}

// The new downloader is retained before the old one is let go, and the same pointer returns early,
// so neither count drops too soon. Flush has to precede release, because that release may destroy
// the old downloader. Passing nullptr just drops the current one, as the destructor does.
void BundledAssetResponseObject::setAssetDownLoader(KSRemoteDownloader* downloader) {
    if (downloader == m_downloader) return;
    if (downloader) downloader->retain();
    if (m_downloader) {
        m_downloader->Flush();
        m_downloader->release();
    }
    m_downloader = downloader;
}

void BundledAssetResponseObject::InitiateObject(const std::string& folder) {
    m_folder = folder;
    m_state = kCheck;
    ProcessState();
}

void BundledAssetResponseObject::ProcessState() {
    // A loop, not a chain of calls: a pack that moves through many states
    // (or back and forth) never deepens the stack.
    while (Step()) {
    }
}

bool BundledAssetResponseObject::FolderExists() const {
    return ZBRFileSaverAdapter::FileExistAtPath(m_folder);
}

// The last piece of the full path, "Packs" for "<documents>/Packs". Deletion and the version
// record use it as a path below the documents folder, so the destination has to lie directly in
// that folder.
std::string BundledAssetResponseObject::FolderName() const {
    return ZBRString::getLastPathComponent(m_folder);
}

bool BundledAssetResponseObject::Step() {
    switch (m_state) {
        // The pack is current when the saved "version" text equals m_checksum: a record holding
        // "a1b2" against checksum "a1b2" ends without a download. A missing folder, unreadable
        // JSON or a value of another type leaves saved null and leads to kDownload.
        case kCheck: {
            std::string version = ZBRFileSaverAdapter::GetFileFileContent(m_folder + "/" + kVersionFile);
            engine::Object* parsed =
                FolderExists() ? ZBRJSONParser::ParseDataWithoutAutorelease(version) : nullptr;
            auto* record = dynamic_cast<engine::Dictionary*>(parsed);
            auto* saved = record ? dynamic_cast<engine::String*>(record->objectForKey("version")) : nullptr;
            bool current = saved && saved->getString() == m_checksum;
            // The comparison has to come first, since saved belongs to the parsed tree that this
            // call lets go.
            if (parsed) parsed->release();
            m_downloadNotRequired = current;
            m_state = current ? kSucceeded : kDownload;
            return true;
        }
        case kDownload: {
            std::string name = ZBRString::getLastPathComponent(m_url);
            if (m_url.empty() ||
                !ServerPathCheck::AcceptName(name, "url file name", "KSBundledAssetManager")) {
                m_state = kFailed;
                return true;
            }
            // Kept apart from the documents folder's own files, whatever the name.
            ZBRFileSaverAdapter::CreateFolderInPath(
                ZBRFileSaverAdapter::GetFilePathInDocuments(kArchiveFolder));
            // For an address ending in "/shop.zip" this is "Download/BundledAssets/shop.zip" below
            // the documents folder.
            m_archivePath = ZBRFileSaverAdapter::GetFilePathInDocuments(std::string(kArchiveFolder) + name);
            // A downloader starts once, so every attempt has a new one.
            auto* downloader = new KSRemoteDownloader(this);
            setAssetDownLoader(downloader);
            // Gives up the reference from new; the one taken by setAssetDownLoader keeps the
            // downloader alive for StartDownload below.
            downloader->release();
            // Observers and kWaiting are in place before the transfer starts, because the handlers
            // ignore a report that arrives in any other state.
            Observe();
            m_state = kWaiting;
            downloader->StartDownload(m_url.c_str(), m_archivePath.c_str(), false);
            return true;
        }
        case kWaiting:
            return false;
        case kClear:
            if (FolderExists() && !m_retainOldAssets) {
                ZBRFileSaverAdapter::RemoveFileInDocuments(FolderName());
                m_cleared = true;
            }
            m_state = kUnpack;
            return true;
        case kUnpack:
            // Without m_retainOldAssets an existing folder is cleared first: kUnpack, kClear, then
            // kUnpack again. If the folder is still there on the second visit, m_cleared turns the
            // step into a failure instead of an endless loop. With m_retainOldAssets the archive
            // is unpacked over the old files.
            if (FolderExists() && !m_retainOldAssets) {
                // A folder that survived its deletion cannot be cleared.
                m_state = m_cleared ? kFailed : kClear;
                return true;
            }
            if (!FolderExists()) ZBRFileSaverAdapter::CreateFolderInPath(m_folder);
            m_state = ZBRFileSaverAdapter::ExtractFilesIn(m_archivePath, m_folder) ? kTidy : kFailed;
            return true;
        case kTidy:
            if (ZBRFileSaverAdapter::FileExistAtPath(m_archivePath))
                ZBRFileSaverAdapter::RemoveFileInDocuments(std::string(kArchiveFolder) +
                                                           ZBRString::getLastPathComponent(m_archivePath));
            m_state = kRecord;
            return true;
        // The record is written last, after unpacking, so a run cut short earlier has not yet
        // stored the new checksum and the next kCheck can fetch the pack again.
        case kRecord: {
            engine::Dictionary* record = engine::Dictionary::create();
            ZBRString* version = ZBRString::createWithString(m_checksum);
            version->setAsString();
            record->setObject(version, "version");
            ZBRFileSaverAdapter::SaveFileContentToDocuments(
                FolderName() + "/" + kVersionFile, ZBRJSONParser::GetEscapedJsonString(record), false);
            m_state = kSucceeded;
            return true;
        }
        case kSucceeded:
            engine::log("Download Completed!");
            m_downloadCompleted = true;
            Center()->postNotification(ON_PROCESS_COMPLETION_NOTIFICATION, this, false);
            m_state = kEnded;
            return true;
        case kFailed:
            engine::log("Download failed!");
            m_downloadCompleted = false;
            kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
                "KSBundledAssetManager pack failed", m_url,
                kestova::KSInhouseErrorTracker::GetFrameworkOwner());
            Center()->postNotification(ON_PROCESS_COMPLETION_NOTIFICATION, this, false);
            m_state = kEnded;
            return true;
        case kEnded:
        default:
            engine::log("Process completed!");
            return false;
    }
}

// The flag keeps one pair of observers per attempt: each accepted report removes them, and a retry
// passing through kDownload adds them again.
void BundledAssetResponseObject::Observe() {
    if (m_observing) return;
    Center()->addObserver(this, engine::callfuncO_selector(&BundledAssetResponseObject::OnDownloadCompletion),
                          RESPONSE_OBJECT_DOWNLOAD_COMPLETE, nullptr);
    Center()->addObserver(this, engine::callfuncO_selector(&BundledAssetResponseObject::OnDownloadFailed),
                          RESPONSE_OBJECT_DOWNLOAD_FAILED, nullptr);
    m_observing = true;
}

void BundledAssetResponseObject::StopObserving() {
    if (!m_observing) return;
    Center()->removeObserver(this, RESPONSE_OBJECT_DOWNLOAD_COMPLETE);
    Center()->removeObserver(this, RESPONSE_OBJECT_DOWNLOAD_FAILED);
    m_observing = false;
}

void BundledAssetResponseObject::DownloadCompleted(std::string path) {
    if (path.empty()) return;
    engine::log("Asset download completed!!!");
    engine::log("File available at : %s", m_archivePath.c_str());
    // Carries the pack, so that only this pack moves on.
    Center()->postNotification(RESPONSE_OBJECT_DOWNLOAD_COMPLETE, this, false);
}

void BundledAssetResponseObject::DownloadFailed(std::string path) {
    if (path.empty()) return;
    engine::log("Asset download failed!!!");
    Center()->postNotification(RESPONSE_OBJECT_DOWNLOAD_FAILED, this, false);
}

// Each waiting pack observes the same notification name, so the pointer test picks out the one
// meant. The state test drops a second report for a pack that has already moved on.
void BundledAssetResponseObject::OnDownloadCompletion(engine::Object* pack) {
    if (pack != this || m_state != kWaiting) return;
    StopObserving();
    m_state = kUnpack;
    ProcessState();
}

void BundledAssetResponseObject::OnDownloadFailed(engine::Object* pack) {
    if (pack != this || m_state != kWaiting) return;
    StopObserving();
    // The old count is compared: the first three failures read 0, 1 and 2 and go back to
    // kDownload, the fourth reads 3 and fails the pack. That makes four attempts at most.
    int32_t failures = m_downloadFailures++;
    m_state = failures > 2 ? kFailed : kDownload;
    ProcessState();
}

// An ended pack gives 100 even when it failed; getDownloadCompleted tells whether it succeeded.
float BundledAssetResponseObject::GetDownloadProgression() const {
    if (m_state == kWaiting) return m_downloader ? m_downloader->getProgress() : 0.0f;
    return m_state == kEnded ? 100.0f : 0.0f;
}

}  // namespace zobrin
