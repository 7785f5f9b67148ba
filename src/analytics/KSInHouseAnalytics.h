// The client of the game's own analytics tracker. The analytics facade owns
// the one instance. Each record is stamped with the player's identity, the
// session and the estimated server clock, queued, and the queue is kept as an
// append journal, "KSInHouseAnalyticsDataQueue.journal" in the documents
// folder (a record, a built batch or an acknowledgement appends a line or a
// few); batches of at most 31 records are posted one request at a time on a
// 30-second cycle and stay at the head of the queue until the tracker
// acknowledges them. At most kMaxQueuedRecords wait: the oldest beyond are
// dropped, and the next record made carries their number as a last member
// "dropped_records" (absent while none were dropped). The whole-file queue of
// earlier versions ("KSInHouseAnalyticsDataQueue.json", a JSON list of
// texts) is read once into the journal and then removed.
// Main thread only; the request itself runs on the HTTP client's worker.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"
#include "framework/core/ZBRTimer.h"
#include "net/http/ZBRHTTPClient.h"

#include "framework/core/ZBRAppendJournal.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace kestova {

class KSInHouseAnalytics : public engine::Object {
public:
    static constexpr const char* kResponseNotification = "KSInHouseAnalytics::Response";
    // The queue's journal, and the whole-file queue it replaces (read once, then removed).
    static constexpr const char* kJournalFileName = "KSInHouseAnalyticsDataQueue.journal";
    static constexpr const char* kQueueFileName = "KSInHouseAnalyticsDataQueue.json";
    static constexpr const char* kDroppedMember = "dropped_records";
    static constexpr size_t kMaxQueuedRecords = 50000;
    static constexpr const char* kBatchPendingKey = "CallingInQueueLimit";
    // The deployment setting holding the salt the tracker server shares.
    static constexpr const char* kSaltSetting = "inHouseTrackerSalt";
    static constexpr int kRecordsAfterHead = 30;
    static constexpr int64_t kCycleSeconds = 30;
    static constexpr int64_t kNewSessionGap = 120;
    static constexpr int64_t kLargestClockGap = 172801;

    // Restores the queue from its file and takes the device's user agent.
    KSInHouseAnalytics();
    ~KSInHouseAnalytics() override;

    void Initialize(const std::string& appId, const std::string& userId, const std::string& fbId,
                    const std::string& platform, const std::string& url, const std::string& version);

    void SetUserID(const std::string& userId) { m_userId = userId; }
    std::string GetUserId() const { return m_userId; }
    bool GetSessionStarted() const { return m_sessionStarted; }
    std::string GetSessionId() const { return m_sessionId; }

    void SetServerTimeStamp(int64_t seconds);
    // False, and nothing changed, for a time two days or more off the device clock.
    bool UpdateServerTimeStamp(int64_t seconds);
    int64_t GetCurrentServerTime() const;
    int64_t GetSessionLength() const;
    void ResetLocalTimer();

    void StartSession();
    void StopSession();

    // Queues one record of the thirteen texts and keeps it on disk; sends nothing.
    void TrackInhouseAnalytics(const std::string& category, const std::string& action,
                               const std::string& label, const std::string& value1, const std::string& value2,
                               const std::string& value3, const std::string& coins, const std::string& xp,
                               const std::string& other, const std::string& level, const std::string& vipTier,
                               const std::string& vipStatusPoints, const std::string& vipRewardPoints);

    // One send attempt.
    void ProcessQueue();
    // The 30-second timer's callback.
    void RestartTimer();
    // Observer of kResponseNotification. The reply is read from the tracker's
    // own exchange, so an earlier request's late reply is let pass.
    void Response(engine::Object* unused);
    // After a reload dropped the notification queue: a reply or a cycle call
    // it took is made up for, so the queue does not wait for it for the rest
    // of the process.
    void ResumeAfterReload();
    // Writes the journal anew from the queue as it stands (after the queue
    // was changed through getQueueData).
    void SaveQueuedData();
    // Records dropped by the cap that no record has counted yet.
    int64_t GetDroppedRecords() const { return m_dropped; }

    virtual zobrin::ZBRTimer* getRestartTimer() const { return m_restartTimer.get(); }
    virtual void setRestartTimer(zobrin::ZBRTimer* timer) { m_restartTimer = zobrin::ZBRTimerHandle(timer); }
    // Entries are framework strings: one record's JSON each, except a built
    // batch at the head while a batch is pending.
    virtual engine::Array* getQueueData() const { return m_queueData; }
    virtual void setQueueData(engine::Array* queue) { engine::assignRetained(m_queueData, queue); }
    virtual zobrin::ZBRHTTPClient* getPostDataConnection() const { return m_postDataConnection; }
    virtual void setPostDataConnection(zobrin::ZBRHTTPClient* client) {
        engine::assignRetained(m_postDataConnection, client);
    }
    virtual std::string getURL() const { return m_url; }
    virtual void setURL(const std::string& url) { m_url = url; }
    virtual std::string getUserAgent() const { return m_userAgent; }
    virtual void setUserAgent(const std::string& agent) { m_userAgent = agent; }
    virtual std::string getAppID() const { return m_appId; }
    virtual void setAppID(const std::string& id) { m_appId = id; }
    virtual std::string getUserID() const { return m_userId; }
    virtual void setUserID(const std::string& id) { m_userId = id; }
    virtual std::string getBlobID() const { return m_blobId; }
    virtual void setBlobID(const std::string& id) { m_blobId = id; }
    virtual std::string getFBID() const { return m_fbId; }
    virtual void setFBID(const std::string& id) { m_fbId = id; }
    virtual std::string getPlatform() const { return m_platform; }
    virtual void setPlatform(const std::string& platform) { m_platform = platform; }
    virtual std::string getVersion() const { return m_version; }
    virtual void setVersion(const std::string& version) { m_version = version; }
    virtual std::string getJackpotTier() const { return m_jackpotTier; }
    virtual void setJackpotTier(const std::string& tier) { m_jackpotTier = tier; }
    virtual std::string getMonetizationFactor() const { return m_monetizationFactor; }
    virtual void setMonetizationFactor(const std::string& factor) { m_monetizationFactor = factor; }

    // The form body of a batch text: the payload and its salted digest, both
    // percent-encoded (the digest is taken over the payload as it is).
    static std::string MakeRequestBody(const std::string& batch, const std::string& salt);

private:
    void RestoreQueue();
    void StartRestartTimer();
    void FinishSending();
    void SetBatchPending(bool pending);
    void MigrateQueueFile();
    void Append(const std::string& entry);
    void DropOldestBeyondCap();
    void KeepDroppedCount();
    // The queue and the journal's ids went apart (the array was changed directly).
    void SyncIfChangedOutside();

    bool m_observerRegistered = false;
    bool m_batchPending = false;
    bool m_sessionStarted = false;
    int64_t m_recordCounter = 0;
    int64_t m_serverTimeStamp = 0;
    int64_t m_serverTimeTakenAt = 0;
    int64_t m_sessionPartStart = 0;
    int64_t m_accumulatedSessionLength = 0;
    int64_t m_lastStopTime = 0;
    std::string m_sessionId;
    zobrin::ZBRTimerHandle m_restartTimer;
    engine::Array* m_queueData = nullptr;
    // The journal id of each queue entry, in queue order.
    std::deque<std::string> m_queueIds;
    zobrin::ZBRAppendJournal m_journal;
    uint64_t m_nextId = 0;
    int64_t m_dropped = 0;
    zobrin::ZBRHTTPClient* m_postDataConnection = nullptr;
    std::string m_url;
    std::string m_userAgent;
    std::string m_appId;
    std::string m_userId;
    std::string m_blobId;
    std::string m_fbId;
    std::string m_platform;
    std::string m_version;
    std::string m_jackpotTier;
    std::string m_monetizationFactor;
};

}  // namespace kestova
