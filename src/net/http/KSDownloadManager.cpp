/*
 * Downloads queued files one at a time into a waiting folder and moves each into its target folder
 * once complete. AddFilesToDownload fills the queue and InitDownLoad starts it; from then on each
 * outcome leads back to StartDownload until the queue is empty. The downloader reports to the
 * manager as its delegate, which turns the report into a notification that the manager itself
 * observes. The file in work is the first in the queue and stays there until it is moved into
 * place or skipped after too many failures. Pausing and being offline hold back the next start,
 * not a transfer already running.
 */
#include "net/http/KSDownloadManager.h"

#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "net/DocumentsPath.h"
#include "net/ServerPathCheck.h"
#include "net/http/KSNetworkManager.h"

namespace zobrin {

namespace {

KSDownloadManager* s_instance = nullptr;

ZBRNotificationCenter* Center() {
    return ZBRNotificationCenter::sharedNotificationCenter();
}

// The folders below the documents folder the queue may fill, and where their
// files wait until complete. Only these: a download target names a file the
// game later reads or deletes, and parts of it come from the server.
struct DownloadRoot {
    const char* target;
    const char* download;
};
// "Assets/a.png" waits as "Download/a.png", and "LeaderboardPics/7.png" as
// "Download/LeaderboardPics/7.png".
const DownloadRoot kAssetsRoot = {"Assets", "Download"};
const DownloadRoot kRoots[] = {kAssetsRoot, {"LeaderboardPics", "Download/LeaderboardPics"}};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must exist and be hexadecimal, otherwise the "%" is copied as it stands. For
        // "%2e" high is 2 and low is 14, which gives 46, a "."; the text is decoded once, so
        // "%252e" becomes "%2e".
        const int high = text[i] == '%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low < 0) {
            out += text[i];
            continue;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Every piece a plain name, also once percent-decoded: ids from the server
// reach these paths, and a "%2e%2e" that some later layer decodes must not
// climb there either.
bool HasPlainPieces(const std::string& relative) {
    size_t start = 0;
    while (true) {
        size_t end = relative.find('/', start);
        const std::string piece = relative.substr(start, end == std::string::npos ? end : end - start);
        // The raw and the decoded form are both checked, since a decoded "%2f" brings in a "/"
        // that the split did not see. A doubled or trailing "/" gives an empty piece and is
        // refused as well.
        if (!ServerPathCheck::IsPlainName(piece) || !ServerPathCheck::IsPlainName(PercentDecoded(piece)))
            return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

// The root the file goes below, or null when the path is no file there.
const DownloadRoot* RootOf(const std::string& filePath) {
    const std::string relative = DocumentsPath::RelativeToDocuments(filePath);
    if (relative.empty() || !HasPlainPieces(relative)) return nullptr;
    for (const DownloadRoot& root : kRoots) {
        // The "/" belongs to the comparison, so "AssetsOld/a.png" does not count as below
        // "Assets".
        const std::string top = std::string(root.target) + "/";
        if (relative.size() > top.size() && relative.compare(0, top.size(), top) == 0) return &root;
    }
    return nullptr;
}

}  // namespace

// Here filePath is the waiting place: "Download/a.png" gets the target "Assets/a.png".
KSDownloadHolder::KSDownloadHolder(const std::string& url, const std::string& filePath)
    : KSDownloadHolder(url, filePath, DocumentsPath::ReplaceTopFolder(filePath, "Download", "Assets")) {}

KSDownloadHolder::KSDownloadHolder(const std::string& url, const std::string& filePath,
                                   const std::string& targetPath)
    : m_url(url), m_filePath(filePath), m_targetPath(targetPath) {}

KSDownloadHolder::~KSDownloadHolder() {
    setDownloader(nullptr);
}

void KSDownloadHolder::setDownloader(KSRemoteDownloader* downloader) {
    // Setting the same downloader again must not flush it, as that would cut off its running
    // transfer.
    if (downloader == m_downloader) return;
    if (downloader) downloader->retain();
    if (m_downloader) {
        // Flushed before the release: someone else may still hold the old downloader, and it must
        // not report to the delegate any more.
        m_downloader->Flush();
        m_downloader->release();
    }
    m_downloader = downloader;
}

void KSDownloadHolder::StartDownload(KSRemoteDownloaderResponse* delegate) {
    auto* downloader = new KSRemoteDownloader(delegate);
    setDownloader(downloader);
    // Gives up the reference from new; the holder's own keeps the downloader alive for the call
    // below.
    downloader->release();
    downloader->StartDownload(m_url.c_str(), m_filePath.c_str(), false);
}

KSDownloadManager* KSDownloadManager::GetInstance() {
    if (!s_instance) s_instance = new KSDownloadManager();
    return s_instance;
}

void KSDownloadManager::Purge() {
    KSDownloadManager* manager = s_instance;
    // Cleared first, so GetInstance cannot return a manager that is being destroyed.
    s_instance = nullptr;
    if (manager) manager->release();
}

KSDownloadManager::KSDownloadManager() : m_filesToDownload(new engine::Array()) {
    ZBRFileSaverAdapter::CreateFolderInPath(ZBRFileSaverAdapter::GetFilePathInDocuments("Assets"));
    ZBRFileSaverAdapter::CreateFolderInPath(ZBRFileSaverAdapter::GetFilePathInDocuments("Download"));
    Center()->addObserver(this, engine::callfuncO_selector(&KSDownloadManager::OnDownloadCompleted),
                          kDownloadCompleted, nullptr);
    Center()->addObserver(this, engine::callfuncO_selector(&KSDownloadManager::OnDownloadFailed),
                          kDownloadFailed, nullptr);
}

KSDownloadManager::~KSDownloadManager() {
    // The timer and the center both point at this object, so they are detached before the members
    // go. Releasing the array then ends the holders, whose destructors flush their downloaders.
    m_offlineRetry.invalidate();
    Center()->removeObserver(this, kDownloadCompleted);
    Center()->removeObserver(this, kDownloadFailed);
    engine::safeRelease(m_filesToDownload);
}

void KSDownloadManager::AddFilesToDownload(const std::string& url, const std::string& filePath, bool force) {
    // A file already in place is fetched again only with force. The queue is not searched for
    // duplicates: adding a missing file twice queues it twice.
    if (ZBRFileSaverAdapter::FileExistAtPath(filePath) && !force) return;
    const DownloadRoot* root = RootOf(filePath);
    if (!root) {
        ServerPathCheck::AcceptPath("", "download target " + filePath, "KSDownloadManager");
        return;
    }
    // Only the top folder changes: the rest of the path may hold "Assets" too.
    const std::string downloadPath = DocumentsPath::ReplaceTopFolder(filePath, root->target, root->download);
    ZBRFileSaverAdapter::CreateFolderInPath(ZBRString::getStringByRemovingLastPathComponent(downloadPath));
    auto* holder = new KSDownloadHolder(url, downloadPath, filePath);
    // Adding does not start anything. A running queue reaches the file in its turn; an idle one
    // needs InitDownLoad.
    m_filesToDownload->addObject(holder);
    holder->release();
}

void KSDownloadManager::InitDownLoad() {
    // One chain of downloads at a time: a second start would begin the first file again and flush
    // its transfer.
    if (m_running) return;
    m_running = true;
    StartDownload();
}

void KSDownloadManager::PauseDownload() {
    // A transfer under way goes on and its outcome is handled; only the next StartDownload stops
    // at this flag.
    m_paused = true;
}

void KSDownloadManager::ResumeDownload() {
    if (!m_paused) return;
    m_paused = false;
    // Without a held-back start there is nothing to do: either the queue is idle, or a transfer or
    // offline wait is still running and will call StartDownload itself.
    if (!m_startPending) return;
    m_startPending = false;
    StartDownload();
}

void KSDownloadManager::StartDownload() {
    // Whoever starts now replaces a wait that may still be running.
    m_offlineRetry.invalidate();
    m_offlineRetry.reset();
    if (m_paused) {
        m_startPending = true;
        return;
    }
    if (m_filesToDownload->count() == 0) {
        // Set before the notification, so an observer that adds files and calls InitDownLoad from
        // it starts the queue again.
        m_running = false;
        engine::log("No More Files to download");
        Center()->postNotification(KSDownloadManagerEvent::KSNoMoreFilesToDownload(), false);
        return;
    }
    if (KSNetworkManager::IsConnected()) {
        static_cast<KSDownloadHolder*>(m_filesToDownload->objectAtIndex(0))->StartDownload(this);
        return;
    }
    // Offline does not count as a failure: the file stays first and the timer calls StartDownload
    // again, which checks the connection anew.
    m_offlineRetry = ZBRTimerHandle(ZBRTimer::setTimerWithDurationInMainThread(
        kOfflineRetrySeconds, this, engine::callfunc_selector(&KSDownloadManager::StartDownload), false));
}

void KSDownloadManager::ResumeAfterReload() {
    // Does not create a manager: without one there is no queue to resume.
    if (s_instance) s_instance->Resume();
}

void KSDownloadManager::Resume() {
    // An idle queue stays idle, even with files added, until InitDownLoad is called.
    if (!m_running) return;
    if (m_filesToDownload->count() > 0) {
        KSRemoteDownloader* transfer =
            static_cast<KSDownloadHolder*>(m_filesToDownload->objectAtIndex(0))->getDownloader();
        // Its outcome is still to come.
        if (transfer && !transfer->HasFinished()) return;
    }
    // A new transfer detaches the old one, whose late outcome then reaches nobody.
    StartDownload();
}

void KSDownloadManager::DownloadCompleted(std::string path) {
    Center()->postNotification(kDownloadCompleted, ZBRString::createWithString(path), false);
}

void KSDownloadManager::DownloadFailed(std::string path) {
    Center()->postNotification(kDownloadFailed, ZBRString::createWithString(path), false);
}

KSDownloadHolder* KSDownloadManager::CurrentHolder(engine::Object* path) const {
    auto* text = dynamic_cast<engine::String*>(path);
    if (!text || m_filesToDownload->count() == 0) return nullptr;
    auto* holder = static_cast<KSDownloadHolder*>(m_filesToDownload->objectAtIndex(0));
    // Compared with the waiting path, not the target, because that is the path the downloader was
    // given.
    return holder->getFilePath() == text->getString() ? holder : nullptr;
}

void KSDownloadManager::OnDownloadCompleted(engine::Object* path) {
    KSDownloadHolder* holder = CurrentHolder(path);
    if (!holder) return;  // a late report of a file no longer first
    const std::string downloadPath = holder->getFilePath();
    const std::string target = holder->getTargetPath();
    bool moved = false;
    // Tells the two roots apart. The target "Assets/a.png" maps to "Download/a.png", equal to the
    // waiting path, and `below` is "a.png". A picture for "LeaderboardPics" waits one folder
    // deeper, so it takes the other branch with both full paths.
    if (DocumentsPath::ReplaceTopFolder(target, kAssetsRoot.target, kAssetsRoot.download) == downloadPath) {
        std::string below =
            DocumentsPath::RelativeToDocuments(downloadPath).substr(std::string("Download/").size());
        moved = ZBRFileSaverAdapter::SaveFileToDocumentsFromDownloads(below);
    } else {
        moved = ZBRFileSaverAdapter::MoveFileInDocumentFrom(downloadPath, target);
    }
    // A file that did not reach its place is no finished download.
    if (!moved) {
        engine::log("[KSDownloadManager] a download could not be moved into place");
        // Counts like a failed transfer: the file stays first and is downloaded again, until the
        // failure limit skips it.
        OnDownloadFailed(path);
        return;
    }
    // Observers get the target path, where the file now is, and are told before it leaves the
    // queue.
    Center()->postNotification(KSDownloadManagerEvent::KSDownloadCompleted(),
                               ZBRString::createWithString(target), false);
    m_filesToDownload->removeObjectAtIndex(0);
    StartDownload();
}

void KSDownloadManager::OnDownloadFailed(engine::Object* path) {
    if (!CurrentHolder(path)) return;
    // Carries the waiting path, unlike the completed event, which carries the target.
    Center()->postNotification(KSDownloadManagerEvent::KSDownloadFailed(), path, false);
    CountFailure();
    // Tries the same file again, or the next one when CountFailure has just dropped it.
    StartDownload();
}

void KSDownloadManager::CountFailure() {
    // One count for the whole queue, kept across files until one is skipped.
    if (++m_failureCount <= kFailuresBeforeSkip) return;
    m_failureCount = 0;
    if (m_filesToDownload->count() > 0) m_filesToDownload->removeObjectAtIndex(0);
}

namespace {

// The files to download start empty again on next use.
const ZBRResetEntry kReset(ZBRResetLayer::kNet, "KSDownloadManager", &KSDownloadManager::Purge);

}  // namespace

}  // namespace zobrin
