// The in-house error tracker: reports of failures that should not happen (a
// tag, a message and the owner address of the reporting code, optionally with
// a details dictionary) wait in a queue that is kept as an append journal,
// "KSInhouseErrorTrackerQueue.journal" in the documents folder (queuing or
// delivering a report appends one line), and go to the error service one at
// a time, in order, once Initialize has given the player's identity. A report
// leaves the queue and the file only when the service has taken it (a 2xx
// answer other than "ERROR"). At most kMaxQueuedReports wait: the oldest
// beyond are dropped, and the next report sent carries how many were dropped
// since the last one the service took, as a last field "dropped_reports"
// (absent while none were). The whole-file queue of earlier versions
// ("KSInhouseErrorTrackerQueue.json", a JSON list of the reports' fields) is
// read once into the journal and then removed; a damaged one is kept aside
// and the tracker starts with what could be read of it.
// Nothing of it is ever shown to the player.
// The TrackErrorMessage forms may be called from any thread: they build the
// report as plain data and post it; everything else runs on the main thread.
// Made, the tracker installs itself as the framework's error reporter (and
// takes what the framework reported before it existed); purged, it uninstalls.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "framework/core/ErrorReporter.h"
#include "framework/core/Mutex.h"
#include "framework/core/ZBRAppendJournal.h"
#include "framework/core/ZBRTimer.h"
#include "net/http/ZBRHTTPClient.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace kestova {

// The names of the notifications the tracker listens to.
class KSInhouseErrorEvents {
public:
    static const char* AddToQueue() { return "KSInhouseErrorEvents::AddToQueue"; }
    static const char* CallErrorTracking() { return "KSInhouseErrorEvents::CallErrorTracking"; }
    static const char* ErrorTrackingCalled() { return "KSInhouseErrorEvents::ErrorTrackingCalled"; }
};

// One queued report: its form fields, and the request of its last sending.
class KSInhouseErrorQueueObject : public engine::Object {
public:
    // Retains the fields.
    explicit KSInhouseErrorQueueObject(engine::Dictionary* params);
    ~KSInhouseErrorQueueObject() override;

    virtual engine::Dictionary* getParams() const { return m_params; }
    virtual void setParams(engine::Dictionary* params) { engine::assignRetained(m_params, params); }
    virtual zobrin::ZBRHTTPClient* getPostDataConnection() const { return m_postDataConnection; }
    virtual void setPostDataConnection(zobrin::ZBRHTTPClient* client) {
        engine::assignRetained(m_postDataConnection, client);
    }

    // Adds the identity fields (and, when reports were dropped, their number
    // last) and posts the report; the user agent is asked of the file
    // services again.
    void CallToServer(const std::string& url, const std::string& appId, const std::string& userId,
                      const std::string& platform, const std::string& version, const std::string& userAgent,
                      int64_t droppedReports = 0);
    // The report's own fields as a form body, keys and values percent-encoded,
    // in the order they were added (the argument is not read).
    std::string GetAsURLParam(engine::Dictionary* unused) const;

private:
    engine::Dictionary* m_params = nullptr;
    zobrin::ZBRHTTPClient* m_postDataConnection = nullptr;
};

class KSInhouseErrorTracker : public engine::Object, public zobrin::ErrorReporter {
public:
    // The queue's journal, and the whole-file queue it replaces (read once, then removed).
    static constexpr const char* kJournalFileName = "KSInhouseErrorTrackerQueue.journal";
    static constexpr const char* kQueueFileName = "KSInhouseErrorTrackerQueue.json";
    // The field of a sent report that counts the reports dropped before it.
    static constexpr const char* kDroppedField = "dropped_reports";
    static constexpr size_t kMaxQueuedReports = 1000;
    // Deployment settings: the error service's address (path "/error_tracker.php")
    // and the owner address of the framework's own reports.
    static constexpr const char* kServiceURLSetting = "errorTrackerURL";
    static constexpr const char* kFrameworkOwnerSetting = zobrin::ErrorReporter::kFrameworkOwnerSetting;
    // A failed delivery is tried again after this wait, doubled after each
    // failure up to the longest; a delivery starts it again from the first.
    static constexpr double kFirstRetryWait = 2;
    static constexpr double kLongestRetryWait = 30;

    // The fields of a report as the caller gave them (plain data).
    struct Report {
        std::string tag;
        std::string message;
        std::string owner;
    };

    static KSInhouseErrorTracker* GetInstance();
    // Drops the instance (tests: the next GetInstance restores from the file,
    // as a restart would).
    static void Purge();

    // Main thread. The first call starts sending; later ones only replace the texts.
    void Initialize(const std::string& userId, const std::string& appId, const std::string& platform,
                    const std::string& version);
    std::string GetUserId() const { return m_userId; }

    // Any thread.
    void TrackErrorMessage(const std::string& tag, const std::string& message, const std::string& owner);
    void TrackErrorMessage(const std::string& tag, engine::Dictionary* details, const std::string& owner);
    void TrackErrorMessage(const std::string& tag, const std::string& message, engine::Dictionary* details,
                           const std::string& owner);
    // Main thread only.
    void TrackErrorMessageFromMainThread(const std::string& tag, const std::string& message,
                                         const std::string& owner);
    void TrackErrorMessageFromMainThread(const std::string& tag, engine::Dictionary* details,
                                         const std::string& owner);
    void TrackErrorMessageFromMainThread(const std::string& tag, const std::string& message,
                                         engine::Dictionary* details, const std::string& owner);

    // The framework's reports (zobrin::ErrorReporter): the TrackErrorMessage forms.
    void ReportError(const std::string& tag, const std::string& message, const std::string& owner) override;
    void ReportErrorFromMainThread(const std::string& tag, const std::string& message,
                                   const std::string& owner) override;

    // Queues a report made by a posting form (main thread).
    void AddToQueue(engine::Object* report);
    // Notification handlers (main thread).
    void ProcessFirstQueuedObject(engine::Object* unused);
    // The outcome of a sending; the text is read from the head report's own
    // exchange, so an earlier sending's late outcome is let pass.
    void TrackCompleted(engine::Object* unused);
    // After a reload dropped the notification queue: an outcome or a retry
    // call it took is made up for, so the tracker does not wait for it for
    // the rest of the process. Nothing when no tracker was made. Main thread.
    static void ResumeAfterReload();

    // Reads the journal (and an earlier version's queue file, once).
    void RestoreQueue();
    // Writes the journal anew with only the waiting reports.
    void SaveQueue();

    // The reports not yet taken by the service, oldest first.
    std::vector<Report> GetQueuedReports() const;
    // Forgets every queued report, in memory and on disk.
    void ClearQueue();
    // Reports dropped by the cap and not yet counted in a report the service took.
    int64_t GetDroppedReports() const { return m_dropped; }
    // The wait before the next retry, seconds; 0 while none is due.
    double GetPendingRetryWait() const { return m_retryTimer ? m_lastRetryWait : 0; }

    // The owner address the framework's own reports carry (a deployment setting).
    static std::string GetFrameworkOwner();

private:
    KSInhouseErrorTracker();
    ~KSInhouseErrorTracker() override;

    void Post(const std::string& tag, const std::string& message, engine::Dictionary* details,
              bool detailsForm, const std::string& owner, bool fromMainThread);
    // Whether the reply that just came was a 2xx answer to the head report's sending.
    bool HeadWasTaken() const;
    // The exchange of the report at the head of the queue, if any.
    zobrin::ZBRHTTPClient* HeadConnection() const;
    void FinishSending(zobrin::ZBRHTTPClient* connection);
    void Resume();
    void StartRetryTimer();
    void RetryAfterWait();
    void ScheduleRetry();
    void Enqueue(engine::Dictionary* params);
    // Queues the reports posted from other threads so far, oldest first.
    void QueuePostedReports(engine::Object* unused = nullptr);
    void MigrateQueueFile();
    void DropOldestBeyondCap();
    void KeepDroppedCount();

    bool m_initialized = false;
    bool m_requestInFlight = false;
    std::string m_appId;
    std::string m_userId;
    std::string m_userAgent;
    std::string m_platform;
    std::string m_version;
    engine::Array* m_reportQueue = nullptr;
    // The journal id of each queued report, in queue order.
    std::deque<std::string> m_queueIds;
    zobrin::ZBRAppendJournal m_journal;
    uint64_t m_nextId = 0;
    int64_t m_dropped = 0;
    int64_t m_droppedInFlight = 0;  // the count the head report was sent with
    zobrin::ZBRTimerHandle m_retryTimer;
    double m_nextRetryWait = kFirstRetryWait;
    double m_lastRetryWait = 0;
    // Reports posted from other threads (each retained) until the main loop
    // queues them: held here rather than in the notification, which a reload
    // drops from the notification queue undelivered.
    system_util::Mutex m_postedLock;
    std::vector<engine::Object*> m_posted;
};

}  // namespace kestova
