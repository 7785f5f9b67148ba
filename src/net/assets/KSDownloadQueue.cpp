#include "net/assets/KSDownloadQueue.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/Array.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "net/assets/AssetsVO.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "net/assets/KSDownloadObject.h"

#include <algorithm>

namespace zobrin {

KSDownloadQueue::KSDownloadQueue(const std::string& name, int width) : m_width(width), m_queueID(name) {
    Observe();
}

KSDownloadQueue::KSDownloadQueue(const std::string& name, engine::Array* records)
    : m_width(records ? static_cast<int>(records->count()) : 0), m_queueID(name) {
    Observe();
    if (!records) return;
    for (engine::Object* object : *records)
        if (auto* record = dynamic_cast<AssetsVO*>(object)) AddAssetToQueue(record);
}

KSDownloadQueue::~KSDownloadQueue() {
    StopObserving();
    for (KSDownloadObject* download : m_downloads) delete download;
}

void KSDownloadQueue::Observe() {
    engine::NotificationCenter::getInstance()->addObserver(
        this, engine::callfuncO_selector(&KSDownloadQueue::SingleFileDownloadCompleted),
        KSAssetDownloadEvents::SingleAssetDownloadCompleted());
    m_observing = true;
}

void KSDownloadQueue::StopObserving() {
    if (!m_observing) return;
    engine::NotificationCenter::getInstance()->removeObserver(
        this, KSAssetDownloadEvents::SingleAssetDownloadCompleted());
    m_observing = false;
}

bool KSDownloadQueue::IsAutoQueue() const {
    return m_queueID == KSAssetDownloadManager::_autoQueueName;
}

int KSDownloadQueue::AddAssetToQueue(AssetsVO* record) {
    if (!record) return AssetsVO::kNotOnDevice;
    if (m_currentQueueLength >= m_width) return record->assetStatus;
    KSAssetDownloadManager* manager = KSAssetDownloadManager::GetInstance();
    auto* download = new KSDownloadObject(record->id);
    download->setQueue(this);
    m_downloads.push_back(download);
    ++m_currentQueueLength;
    record->assetStatus = AssetsVO::kDownloadStarted;
    download->StartDownload(manager->GetDownloadAddress(record), manager->GetDownloadFilePath(record));
    return AssetsVO::kDownloadStarted;
}

void KSDownloadQueue::SingleFileDownloadCompleted(engine::Object* assetId) {
    auto* text = dynamic_cast<engine::String*>(assetId);
    if (!text) return;
    const std::string id = text->getString();
    // Keeps this queue alive while the manager may drop it meanwhile.
    retain();
    KSAssetDownloadManager* manager = KSAssetDownloadManager::GetInstance();
    for (size_t i = 0; i < m_downloads.size(); ++i) {
        KSDownloadObject* download = m_downloads[i];
        if (download->IsEnded() || download->getAssetID() != id) continue;
        if (manager->UpdateAssetStatus(id, AssetsVO::kDownloaded)) {
            CountOut(download);
            break;
        }
        if (!download->RestartDownload(false)) {
            DownloadGaveUp(download, "the archive failed its check or could not be installed");
            break;
        }
    }
    release();
}

void KSDownloadQueue::DownloadGaveUp(KSDownloadObject* download, const std::string& reason) {
    std::string id = download->getAssetID();
    engine::log("[KSDownloadQueue] %s gives up on %s: %s", m_queueID.c_str(), id.c_str(), reason.c_str());
    kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
        "KSAssetDownloadManager pack failed", id + ": " + reason,
        kestova::KSInhouseErrorTracker::GetFrameworkOwner());
    KSAssetDownloadManager* manager = KSAssetDownloadManager::GetInstance();
    if (AssetsVO* record = manager->GetAssetRecord(id)) {
        record->assetStatus = record->getStartStatus();
        // Counted out of the automatic downloads for this session, so that
        // start-up does not wait for it and it is not downloaded again and again.
        manager->RemoveFromPendingAutoDownloads(record);
    }
    CountOut(download);
}

void KSDownloadQueue::CountOut(KSDownloadObject* download) {
    download->MarkEnded();
    if (m_currentQueueLength > 0) --m_currentQueueLength;
    KSAssetDownloadManager* manager = KSAssetDownloadManager::GetInstance();
    if (IsAutoQueue()) {
        m_downloads.erase(std::remove(m_downloads.begin(), m_downloads.end(), download), m_downloads.end());
        delete download;
        manager->ProcessAutoDownloadQueue();
        return;
    }
    // A pack of the pending automatic list made ready here is no longer pending.
    if (AssetsVO* record = manager->GetAssetRecord(download->getAssetID()))
        if (record->assetStatus == AssetsVO::kReady) manager->RemoveFromPendingAutoDownloads(record);
    if (m_currentQueueLength == 0) {
        ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
            KSAssetDownloadEvents::BatchAssetDownloadCompleted(), this, false);
        StopObserving();
    }
}

float KSDownloadQueue::GetProgression() const {
    if (m_downloads.empty()) return 100.0f;
    float sum = 0.0f;
    for (const KSDownloadObject* download : m_downloads) sum += download->GetProgress();
    return sum / static_cast<float>(m_downloads.size());
}

int KSDownloadQueue::GetStatus() const {
    return m_currentQueueLength > 0 ? AssetsVO::kDownloadStarted : AssetsVO::kDownloaded;
}

void KSDownloadQueue::PauseDownload() {
    for (KSDownloadObject* download : m_downloads)
        if (KSRemoteDownloader* downloader = download->getRemoteDownloader()) downloader->PauseDownload();
}

void KSDownloadQueue::ResumeDownload() {
    // Only the skipped starts: a transfer that is running must not get a twin
    // writing into the same file.
    for (KSDownloadObject* download : m_downloads)
        if (download->IsStartSkipped()) download->RestartDownload(true);
}

void KSDownloadQueue::Abandon() {
    KSAssetDownloadManager* manager = KSAssetDownloadManager::GetInstance();
    for (KSDownloadObject* download : m_downloads) {
        if (download->IsEnded()) continue;
        if (AssetsVO* record = manager->GetAssetRecord(download->getAssetID()))
            if (record->assetStatus == AssetsVO::kDownloadStarted)
                record->assetStatus = record->getStartStatus();
    }
}

}  // namespace zobrin
