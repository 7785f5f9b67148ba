// A queue of casino pack downloads under a name: the automatic "auto" queue
// (at most four in flight, refilled from the manager's pending list) or a
// named on-demand queue that starts all of its packs at once. It owns its
// download objects and hears every pack completion through the engine's
// synchronous notification center while it waits for any. Main loop.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace zobrin {

class AssetsVO;
class KSDownloadObject;

class KSDownloadQueue : public engine::Object {
public:
    // An empty queue of that width.
    KSDownloadQueue(const std::string& name, int width);
    // Width = the number of records; every record's download starts at once.
    KSDownloadQueue(const std::string& name, engine::Array* records);
    // Stops observing and destroys the download objects.
    ~KSDownloadQueue() override;

    // Starts the record's download when fewer than width are in flight and
    // returns 2; otherwise returns the record's status unchanged.
    int AddAssetToQueue(AssetsVO* record);
    // Observer of "KSAssetDownloadEvents::SingleAssetDownloadCompleted".
    void SingleFileDownloadCompleted(engine::Object* assetId);
    // A download that cannot go on: its pack goes back to the status it
    // started with and the queue counts it out. May destroy the object.
    void DownloadGaveUp(KSDownloadObject* download, const std::string& reason);

    // The mean of the download objects' latest percentages (100 when empty).
    float GetProgression() const;
    // 2 while any download is in flight, else 3.
    int GetStatus() const;
    // Pauses the live transfers.
    void PauseDownload();
    // Starts the downloads whose start was skipped while paused.
    void ResumeDownload();
    // Before the queue is dropped unfinished: its packs in flight go back to
    // the status they started with, so a later request downloads them again.
    void Abandon();

    virtual std::string getQueueID() const { return m_queueID; }
    virtual void setQueueID(const std::string& name) { m_queueID = name; }
    virtual int getCurrentQueueLength() const { return m_currentQueueLength; }
    virtual void setCurrentQueueLength(int length) { m_currentQueueLength = length; }

    size_t GetDownloadCount() const { return m_downloads.size(); }

private:
    bool IsAutoQueue() const;
    void Observe();
    void StopObserving();
    // One download of the queue has ended (installed or given up).
    void CountOut(KSDownloadObject* download);

    int m_width;
    std::vector<KSDownloadObject*> m_downloads;  // owned
    std::string m_queueID;
    int m_currentQueueLength = 0;
    bool m_observing = false;
};

}  // namespace zobrin
