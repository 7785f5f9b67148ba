#include "net/http/KSDownloadManager.h"

#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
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

}  // namespace

KSDownloadHolder::KSDownloadHolder(const std::string& url, const std::string& filePath)
    : m_url(url), m_filePath(filePath) {}

KSDownloadHolder::~KSDownloadHolder() {
    setDownloader(nullptr);
}

void KSDownloadHolder::setDownloader(KSRemoteDownloader* downloader) {
    if (downloader == m_downloader) return;
    if (downloader) downloader->retain();
    if (m_downloader) {
        m_downloader->Flush();
        m_downloader->release();
    }
    m_downloader = downloader;
}

void KSDownloadHolder::StartDownload(KSRemoteDownloaderResponse* delegate) {
    auto* downloader = new KSRemoteDownloader(delegate);
    setDownloader(downloader);
    downloader->release();
    downloader->StartDownload(m_url.c_str(), m_filePath.c_str(), false);
}

KSDownloadManager* KSDownloadManager::GetInstance() {
    if (!s_instance) s_instance = new KSDownloadManager();
    return s_instance;
}

void KSDownloadManager::Purge() {
    KSDownloadManager* manager = s_instance;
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
    m_offlineRetry.invalidate();
    Center()->removeObserver(this, kDownloadCompleted);
    Center()->removeObserver(this, kDownloadFailed);
    engine::safeRelease(m_filesToDownload);
}

void KSDownloadManager::AddFilesToDownload(const std::string& url, const std::string& filePath, bool force) {
    if (ZBRFileSaverAdapter::FileExistAtPath(filePath) && !force) return;
    // Only the top folder changes: the rest of the path may hold "Assets" too.
    std::string downloadPath = DocumentsPath::ReplaceTopFolder(filePath, "Assets", "Download");
    if (downloadPath.empty() || downloadPath == ZBRFileSaverAdapter::GetFilePathInDocuments("Download")) {
        ServerPathCheck::AcceptPath("", "download target " + filePath, "KSDownloadManager");
        return;
    }
    ZBRFileSaverAdapter::CreateFolderInPath(ZBRString::getStringByRemovingLastPathComponent(downloadPath));
    auto* holder = new KSDownloadHolder(url, downloadPath);
    m_filesToDownload->addObject(holder);
    holder->release();
}

void KSDownloadManager::InitDownLoad() {
    if (m_running) return;
    m_running = true;
    StartDownload();
}

void KSDownloadManager::PauseDownload() {
    m_paused = true;
}

void KSDownloadManager::ResumeDownload() {
    if (!m_paused) return;
    m_paused = false;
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
        m_running = false;
        engine::log("No More Files to download");
        Center()->postNotification(KSDownloadManagerEvent::KSNoMoreFilesToDownload(), false);
        return;
    }
    if (KSNetworkManager::IsConnected()) {
        static_cast<KSDownloadHolder*>(m_filesToDownload->objectAtIndex(0))->StartDownload(this);
        return;
    }
    m_offlineRetry = ZBRTimerHandle(ZBRTimer::setTimerWithDurationInMainThread(
        kOfflineRetrySeconds, this, engine::callfunc_selector(&KSDownloadManager::StartDownload), false));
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
    return holder->getFilePath() == text->getString() ? holder : nullptr;
}

void KSDownloadManager::OnDownloadCompleted(engine::Object* path) {
    KSDownloadHolder* holder = CurrentHolder(path);
    if (!holder) return;  // a late report of a file no longer first
    const std::string downloadPath = holder->getFilePath();
    std::string below =
        DocumentsPath::RelativeToDocuments(downloadPath).substr(std::string("Download/").size());
    // A file that did not reach its place is no finished download.
    if (!ZBRFileSaverAdapter::SaveFileToDocumentsFromDownloads(below)) {
        engine::log("[KSDownloadManager] a download could not be moved into place");
        OnDownloadFailed(path);
        return;
    }
    Center()->postNotification(
        KSDownloadManagerEvent::KSDownloadCompleted(),
        ZBRString::createWithString(DocumentsPath::ReplaceTopFolder(downloadPath, "Download", "Assets")),
        false);
    m_filesToDownload->removeObjectAtIndex(0);
    StartDownload();
}

void KSDownloadManager::OnDownloadFailed(engine::Object* path) {
    if (!CurrentHolder(path)) return;
    Center()->postNotification(KSDownloadManagerEvent::KSDownloadFailed(), path, false);
    CountFailure();
    StartDownload();
}

void KSDownloadManager::CountFailure() {
    // One count for the whole queue, kept across files until one is skipped.
    if (++m_failureCount <= kFailuresBeforeSkip) return;
    m_failureCount = 0;
    if (m_filesToDownload->count() > 0) m_filesToDownload->removeObjectAtIndex(0);
}

}  // namespace zobrin
