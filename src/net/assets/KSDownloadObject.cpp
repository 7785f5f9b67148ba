#include "net/assets/KSDownloadObject.h"

#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "net/assets/KSDownloadQueue.h"

namespace zobrin {

KSDownloadObject::KSDownloadObject(const std::string& assetId) : m_assetId(assetId) {}

KSDownloadObject::~KSDownloadObject() {
    setRemoteDownloader(nullptr);
}

void KSDownloadObject::setRemoteDownloader(KSRemoteDownloader* downloader) {
    if (downloader == m_downloader) return;
    if (downloader) downloader->retain();
    if (m_downloader) {
        m_downloader->Flush();
        m_downloader->release();
    }
    m_downloader = downloader;
}

void KSDownloadObject::StartDownload(const std::string& address, const std::string& path) {
    m_address = address;
    m_path = path;
    KSAssetDownloadManager* manager = KSAssetDownloadManager::GetInstance();
    if (manager->getPauseDownload()) {
        manager->setIsDownloadPaused(true);
        m_startSkipped = true;
        return;
    }
    StartTransfer();
}

bool KSDownloadObject::RestartDownload(bool force) {
    if (m_retryCount >= kMaxRetries && !force) return false;
    ++m_retryCount;
    StartTransfer();
    return true;
}

void KSDownloadObject::StartTransfer() {
    m_startSkipped = false;
    // A fresh downloader each time: one downloader starts only once.
    KSRemoteDownloader* downloader = new KSRemoteDownloader(this);
    setRemoteDownloader(downloader);
    downloader->release();
    downloader->StartDownload(m_address.c_str(), m_path.c_str(), false);
}

void KSDownloadObject::DownloadCompleted(std::string) {
    // The queues may destroy this object while they handle the event, so
    // nothing of it is touched afterwards.
    engine::NotificationCenter::getInstance()->postNotification(
        KSAssetDownloadEvents::SingleAssetDownloadCompleted(), engine::String::create(m_assetId));
}

void KSDownloadObject::DownloadFailed(std::string) {
    if (RestartDownload(false)) return;
    if (m_queue) m_queue->DownloadGaveUp(this, "the transfer failed");
}

float KSDownloadObject::GetProgress() const {
    if (m_ended) return 100.0f;
    return m_downloader ? m_downloader->getProgress() : 0.0f;
}

}  // namespace zobrin
