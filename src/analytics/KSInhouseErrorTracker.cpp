#include "analytics/KSInhouseErrorTracker.h"

#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/Mutex.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <utility>

namespace kestova {

namespace {

KSInhouseErrorTracker* g_tracker = nullptr;
system_util::Mutex g_trackerLock;

zobrin::ZBRNotificationCenter* Notifications() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

// A report as plain data, the one object that crosses threads: the engine
// objects of the report are made from it on the main thread.
class KSInhouseErrorReport : public engine::Object {
public:
    KSInhouseErrorReport(std::string tag, std::string message, std::string owner, bool detailsForm)
        : tag(std::move(tag)),
          message(std::move(message)),
          owner(std::move(owner)),
          detailsForm(detailsForm) {}
    const std::string tag;
    const std::string message;
    const std::string owner;
    const bool detailsForm;
};

// Server-call failures pass a method name that may carry "|" and a local tag.
std::string CutTag(const std::string& tag) {
    const size_t bar = tag.find('|');
    if (bar == std::string::npos) return tag;
    if (bar == 0) return tag.substr(1);
    return tag.substr(0, bar);
}

// The details' JSON, quoted once more as a JSON string without its enclosing
// quotes. Written escaped, so that a quote or a backslash in a value still
// gives JSON once the service has unquoted it.
std::string DetailsText(engine::Dictionary* details) {
    const std::string json = zobrin::ZBRJSONParser::GetEscapedJsonString(details);
    const std::string quoted = Json::valueToQuotedString(json.c_str());
    return quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : std::string();
}

void AddText(engine::Dictionary* params, const char* key, const std::string& value) {
    params->setObject(zobrin::ZBRString::createWithString(value), key);
}

// The journal record holding the dropped count; report ids are all digits.
constexpr char kDroppedRecord[] = "dropped";

// Report ids are fixed-width numbers, so their text order is the queue order.
std::string ReportId(uint64_t number) {
    char digits[24];
    snprintf(digits, sizeof digits, "%020llu", static_cast<unsigned long long>(number));
    return digits;
}

bool IsReportId(const std::string& id) {
    return id.size() == 20 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// ---- KSInhouseErrorQueueObject --------------------------------------------------

KSInhouseErrorQueueObject::KSInhouseErrorQueueObject(engine::Dictionary* params) {
    setParams(params);
}

KSInhouseErrorQueueObject::~KSInhouseErrorQueueObject() {
    setParams(nullptr);
    setPostDataConnection(nullptr);
}

void KSInhouseErrorQueueObject::CallToServer(const std::string& url, const std::string& appId,
                                             const std::string& userId, const std::string& platform,
                                             const std::string& version, const std::string&,
                                             int64_t droppedReports) {
    AddText(m_params, "app_id", appId);
    AddText(m_params, "user_id", userId);
    AddText(m_params, "version", version);
    AddText(m_params, "platform", platform);
    if (droppedReports > 0)
        AddText(m_params, KSInhouseErrorTracker::kDroppedField, std::to_string(droppedReports));
    zobrin::ZBRHTTPClient* client = zobrin::ZBRHTTPClient::SendDataToServer(
        url, zobrin::ZBRFileSaverAdapter::GetUserAgent(), GetAsURLParam(nullptr),
        KSInhouseErrorEvents::ErrorTrackingCalled());
    setPostDataConnection(client);
    if (client) client->release();  // the one it came with; the report keeps its own
}

std::string KSInhouseErrorQueueObject::GetAsURLParam(engine::Dictionary*) const {
    std::string body;
    if (!m_params) return body;
    // Every key and value encoded, so "&" or "=" in a message stays inside its field.
    for (const auto& entry : *m_params) {
        auto* value = dynamic_cast<engine::String*>(entry.object);
        if (!body.empty()) body += '&';
        body += zobrin::ZBRUtils::urlEncode(entry.key);
        body += '=';
        body += zobrin::ZBRUtils::urlEncode(value ? value->getString() : std::string());
    }
    return body;
}

// ---- KSInhouseErrorTracker ------------------------------------------------------

KSInhouseErrorTracker* KSInhouseErrorTracker::GetInstance() {
    // Workers report failures too: two of them must not both build it.
    KSInhouseErrorTracker* made = nullptr;
    {
        system_util::MutexGuard hold(g_trackerLock);
        if (!g_tracker) {
            g_tracker = new KSInhouseErrorTracker();
        } else if (zobrin::ErrorReporter::Installed() == g_tracker) {
            return g_tracker;
        }
        // Made now, or taken out as the framework's reporter by the
        // process-state reset: installed (again).
        made = g_tracker;
    }
    // Outside the lock: installing hands over what the framework reported
    // before, and that reaches code which may ask for the tracker again.
    zobrin::ErrorReporter::Install(made);
    return made;
}

void KSInhouseErrorTracker::Purge() {
    KSInhouseErrorTracker* tracker = nullptr;
    {
        system_util::MutexGuard hold(g_trackerLock);
        tracker = g_tracker;
        g_tracker = nullptr;
    }
    zobrin::ErrorReporter::Uninstall(tracker);
    if (tracker) tracker->release();
}

namespace {

// The next use restores the queue from its file, as after library load; an
// answer still on its way finds no request of the new tracker's.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "KSInhouseErrorTracker",
                                   &KSInhouseErrorTracker::Purge);

}  // namespace

KSInhouseErrorTracker::KSInhouseErrorTracker() : m_journal(kJournalFileName) {
    m_userAgent = zobrin::ZBRFileSaverAdapter::GetUserAgent();
    m_reportQueue = new engine::Array();
    RestoreQueue();
    zobrin::ZBRNotificationCenter* center = Notifications();
    center->addObserver(this, engine::callfuncO_selector(&KSInhouseErrorTracker::QueuePostedReports),
                        KSInhouseErrorEvents::AddToQueue(), nullptr);
    center->addObserver(this, engine::callfuncO_selector(&KSInhouseErrorTracker::ProcessFirstQueuedObject),
                        KSInhouseErrorEvents::CallErrorTracking(), nullptr);
    center->addObserver(this, engine::callfuncO_selector(&KSInhouseErrorTracker::TrackCompleted),
                        KSInhouseErrorEvents::ErrorTrackingCalled(), nullptr);
}

KSInhouseErrorTracker::~KSInhouseErrorTracker() {
    zobrin::ErrorReporter::Uninstall(this);
    zobrin::ZBRNotificationCenter* center = Notifications();
    center->removeObserver(this, KSInhouseErrorEvents::AddToQueue());
    center->removeObserver(this, KSInhouseErrorEvents::CallErrorTracking());
    center->removeObserver(this, KSInhouseErrorEvents::ErrorTrackingCalled());
    m_retryTimer.invalidate();
    engine::safeRelease(m_reportQueue);
    for (engine::Object* report : m_posted) report->release();
}

void KSInhouseErrorTracker::Initialize(const std::string& userId, const std::string& appId,
                                       const std::string& platform, const std::string& version) {
    m_userId = userId;
    m_appId = appId;
    m_platform = platform;
    m_version = version;
    if (m_initialized) return;
    m_initialized = true;
    Notifications()->postNotification(KSInhouseErrorEvents::CallErrorTracking(), false);
}

void KSInhouseErrorTracker::Post(const std::string& tag, const std::string& message,
                                 engine::Dictionary* details, bool detailsForm, const std::string& owner,
                                 bool fromMainThread) {
    std::string text = message;
    if (detailsForm) text += DetailsText(details);
    auto* report = new KSInhouseErrorReport(CutTag(tag), text, owner, detailsForm);
    if (fromMainThread) {
        AddToQueue(report);
        report->release();
        return;
    }
    {
        system_util::MutexGuard hold(m_postedLock);
        m_posted.push_back(report);  // takes the reference it was made with
    }
    Notifications()->postNotification(KSInhouseErrorEvents::AddToQueue(), false);
}

void KSInhouseErrorTracker::QueuePostedReports(engine::Object*) {
    std::vector<engine::Object*> posted;
    {
        system_util::MutexGuard hold(m_postedLock);
        posted.swap(m_posted);
    }
    for (engine::Object* report : posted) {
        AddToQueue(report);
        report->release();
    }
}

void KSInhouseErrorTracker::TrackErrorMessage(const std::string& tag, const std::string& message,
                                              const std::string& owner) {
    Post(tag, message, nullptr, false, owner, false);
}

void KSInhouseErrorTracker::TrackErrorMessage(const std::string& tag, engine::Dictionary* details,
                                              const std::string& owner) {
    Post(tag, std::string(), details, true, owner, false);
}

void KSInhouseErrorTracker::TrackErrorMessage(const std::string& tag, const std::string& message,
                                              engine::Dictionary* details, const std::string& owner) {
    Post(tag, message, details, true, owner, false);
}

void KSInhouseErrorTracker::TrackErrorMessageFromMainThread(const std::string& tag,
                                                            const std::string& message,
                                                            const std::string& owner) {
    Post(tag, message, nullptr, false, owner, true);
}

void KSInhouseErrorTracker::TrackErrorMessageFromMainThread(const std::string& tag,
                                                            engine::Dictionary* details,
                                                            const std::string& owner) {
    Post(tag, std::string(), details, true, owner, true);
}

void KSInhouseErrorTracker::TrackErrorMessageFromMainThread(const std::string& tag,
                                                            const std::string& message,
                                                            engine::Dictionary* details,
                                                            const std::string& owner) {
    Post(tag, message, details, true, owner, true);
}

void KSInhouseErrorTracker::AddToQueue(engine::Object* object) {
    auto* report = dynamic_cast<KSInhouseErrorReport*>(object);
    if (!report) return;
    engine::Dictionary* params = new engine::Dictionary();
    if (report->detailsForm) {
        AddText(params, "error_tag", report->tag);
        AddText(params, "owner_id", report->owner);
        AddText(params, "error_message", report->message);
    } else {
        AddText(params, "error_message", report->message);
        AddText(params, "error_tag", report->tag);
        AddText(params, "owner_id", report->owner);
    }
    // While a failed delivery waits for its retry, a new report does not cut the wait short.
    if (m_initialized && !m_requestInFlight && !m_retryTimer)
        Notifications()->postNotification(KSInhouseErrorEvents::CallErrorTracking(), true);
    // Kept as the fields stand now: the identity is added at each sending.
    const std::string id = ReportId(m_nextId++);
    m_journal.Put(id, zobrin::ZBRJSONParser::GetEscapedJsonString(params));
    m_queueIds.push_back(id);
    auto* queued = new KSInhouseErrorQueueObject(params);
    m_reportQueue->addObject(queued);
    queued->release();
    params->release();
    DropOldestBeyondCap();
}

void KSInhouseErrorTracker::DropOldestBeyondCap() {
    bool dropped = false;
    while (m_reportQueue->count() > kMaxQueuedReports) {
        // The report on its way stays: its answer is still to come.
        const size_t oldest = m_requestInFlight ? 1 : 0;
        m_journal.Remove(m_queueIds[oldest]);
        m_queueIds.erase(m_queueIds.begin() + static_cast<std::ptrdiff_t>(oldest));
        m_reportQueue->removeObjectAtIndex(oldest);
        ++m_dropped;
        dropped = true;
    }
    if (dropped) KeepDroppedCount();
}

void KSInhouseErrorTracker::KeepDroppedCount() {
    if (m_dropped > 0)
        m_journal.Put(kDroppedRecord, std::to_string(m_dropped));
    else
        m_journal.Remove(kDroppedRecord);
}

void KSInhouseErrorTracker::ProcessFirstQueuedObject(engine::Object*) {
    // One report at a time, and a failed one only once its wait is over.
    if (m_requestInFlight || m_retryTimer) return;
    if (m_reportQueue->empty()) {
        engine::log("[KSInhouseErrorTracker] no more errors in queue");
        return;
    }
    const std::string url = zobrin::ZBRDeploymentSettings::GetString(kServiceURLSetting);
    if (url.empty()) {
        engine::log("[KSInhouseErrorTracker] no error service address is set; reports wait");
        return;
    }
    // The report stays queued, and in the file, until the service has taken it,
    // so a restart while it is on its way sends it again.
    auto* head = static_cast<KSInhouseErrorQueueObject*>(m_reportQueue->objectAtIndex(0));
    m_requestInFlight = true;
    m_droppedInFlight = m_dropped;
    head->CallToServer(url, m_appId, m_userId, m_platform, m_version, m_userAgent, m_dropped);
}

void KSInhouseErrorTracker::TrackCompleted(engine::Object*) {
    if (!m_requestInFlight) return;  // not the answer to a request of ours
    zobrin::ZBRHTTPClient* connection = HeadConnection();
    // The outcome of an earlier sending, handed over after a reload had made
    // up for it: the sending on its way now has not finished.
    if (connection && !connection->HasFinished()) return;
    FinishSending(connection);
}

void KSInhouseErrorTracker::FinishSending(zobrin::ZBRHTTPClient* connection) {
    m_requestInFlight = false;
    const std::string answer = connection ? connection->GetOutcome() : std::string();
    engine::log("KSInhouseErrorTracker::TrackCompleted %s", answer.c_str());
    if (answer == "ERROR" || !HeadWasTaken()) {
        ScheduleRetry();
        return;
    }
    m_nextRetryWait = kFirstRetryWait;
    if (!m_reportQueue->empty()) {
        m_reportQueue->removeObjectAtIndex(0);
        m_journal.Remove(m_queueIds.front());
        m_queueIds.pop_front();
    }
    if (m_droppedInFlight > 0) {
        // The service has heard of those drops; later ones go with the next report.
        m_dropped -= std::min(m_droppedInFlight, m_dropped);
        m_droppedInFlight = 0;
        KeepDroppedCount();
    }
    ProcessFirstQueuedObject(nullptr);
}

void KSInhouseErrorTracker::ResumeAfterReload() {
    KSInhouseErrorTracker* tracker = nullptr;
    {
        system_util::MutexGuard hold(g_trackerLock);
        tracker = g_tracker;
    }
    if (tracker) tracker->Resume();
}

void KSInhouseErrorTracker::Resume() {
    // The calls to queue what workers posted may have been dropped.
    QueuePostedReports();
    if (m_requestInFlight) {
        zobrin::ZBRHTTPClient* connection = HeadConnection();
        // Finished: its outcome was in the dropped queue, or comes after it
        // and is let pass. Otherwise it is still to come.
        if (!connection || connection->HasFinished()) FinishSending(connection);
        return;
    }
    if (m_retryTimer) {
        // Its call may have been dropped: the wait starts again.
        m_retryTimer.invalidate();
        StartRetryTimer();
        return;
    }
    // A call to send that the queue held (a new report's, a retry's).
    if (m_initialized) Notifications()->postNotification(KSInhouseErrorEvents::CallErrorTracking(), true);
}

zobrin::ZBRHTTPClient* KSInhouseErrorTracker::HeadConnection() const {
    if (m_reportQueue->empty()) return nullptr;
    return static_cast<KSInhouseErrorQueueObject*>(m_reportQueue->objectAtIndex(0))->getPostDataConnection();
}

bool KSInhouseErrorTracker::HeadWasTaken() const {
    if (m_reportQueue->empty()) return true;  // nothing left to keep
    zobrin::ZBRHTTPClient* connection = HeadConnection();
    // An error page (a 5xx from a proxy or the service itself) has a body
    // too: only a 2xx status says the service took the report.
    const long status = connection ? connection->GetResponseStatus() : 0;
    return status >= 200 && status < 300;
}

void KSInhouseErrorTracker::ScheduleRetry() {
    // The failed report keeps its place; without a wait it would be posted
    // every frame while the device is offline.
    m_lastRetryWait = m_nextRetryWait;
    m_nextRetryWait = std::min(m_nextRetryWait * 2, kLongestRetryWait);
    StartRetryTimer();
}

void KSInhouseErrorTracker::StartRetryTimer() {
    m_retryTimer = zobrin::ZBRTimerHandle(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        m_lastRetryWait, this, engine::callfunc_selector(&KSInhouseErrorTracker::RetryAfterWait), false));
}

void KSInhouseErrorTracker::RetryAfterWait() {
    m_retryTimer.reset();
    Notifications()->postNotification(KSInhouseErrorEvents::CallErrorTracking(), true);
}

void KSInhouseErrorTracker::SaveQueue() {
    m_journal.Compact();
}

void KSInhouseErrorTracker::Enqueue(engine::Dictionary* params) {
    auto* queued = new KSInhouseErrorQueueObject(params);
    m_reportQueue->addObject(queued);
    queued->release();
}

void KSInhouseErrorTracker::RestoreQueue() {
    m_journal.Open();
    std::vector<std::pair<std::string, engine::Dictionary*>> reports;
    size_t unreadable = 0;
    for (const zobrin::ZBRAppendJournal::Record& record : m_journal.Records()) {
        if (record.id == kDroppedRecord) {
            m_dropped = std::max<int64_t>(0, std::strtoll(record.text.c_str(), nullptr, 10));
            continue;
        }
        engine::Object* parsed =
            IsReportId(record.id) ? zobrin::ZBRJSONParser::ParseDataWithoutAutorelease(record.text) : nullptr;
        auto* params = dynamic_cast<engine::Dictionary*>(parsed);
        if (params) {
            reports.emplace_back(record.id, params);
        } else {
            ++unreadable;
            if (parsed) parsed->release();
        }
    }
    // Ids are handed out in order; a report read in again by an interrupted
    // migration was written later but keeps its place.
    std::sort(reports.begin(), reports.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (unreadable > 0) {
        // Lines that pass the journal's checks but hold no report: the file
        // is kept for inspection and the readable reports written anew, in
        // one save that replaces it (a crash before it leaves the old file).
        m_journal.KeepAside();
        engine::log(
            "[KSInhouseErrorTracker] %s held %zu records that are not reports; kept aside, %zu reports "
            "restored",
            kJournalFileName, unreadable, reports.size());
        std::list<zobrin::ZBRAppendJournal::Record> records;
        for (const auto& report : reports)
            records.push_back({report.first, zobrin::ZBRJSONParser::GetEscapedJsonString(report.second)});
        if (m_dropped > 0) records.push_back({kDroppedRecord, std::to_string(m_dropped)});
        m_journal.Replace(std::move(records));
    }
    for (const auto& report : reports) {
        Enqueue(report.second);
        report.second->release();
        m_queueIds.push_back(report.first);
        m_nextId = std::max<uint64_t>(m_nextId, std::strtoull(report.first.c_str(), nullptr, 10) + 1);
    }
    MigrateQueueFile();
}

void KSInhouseErrorTracker::MigrateQueueFile() {
    const std::string path = zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(kQueueFileName);
    if (path.empty() || !zobrin::ZBRFileSaverAdapter::FileExistAtPath(path)) return;
    const std::string text = zobrin::ZBRFileSaverAdapter::GetFileFileContent(path);
    engine::Object* parsed = zobrin::ZBRJSONParser::ParseDataWithoutAutorelease(text);
    auto* reports = dynamic_cast<engine::Array*>(parsed);
    size_t skipped = 0;
    // The old file's reports take the ids of their places in it (the journal
    // is new then, or holds what a migration cut short put in): done again,
    // each goes under the same id, so none is queued twice.
    std::vector<std::pair<std::string, engine::Dictionary*>> migrated;
    if (reports) {
        uint64_t place = 0;
        for (engine::Object* entry : *reports) {
            auto* params = dynamic_cast<engine::Dictionary*>(entry);
            if (!params) {
                ++skipped;
                continue;
            }
            migrated.emplace_back(ReportId(place++), params);
        }
    }
    for (const auto& report : migrated) {
        const bool again = m_journal.Find(report.first) != nullptr;
        m_journal.Put(report.first, zobrin::ZBRJSONParser::GetEscapedJsonString(report.second));
        if (again) continue;
        Enqueue(report.second);
        m_queueIds.push_back(report.first);
        m_nextId = std::max<uint64_t>(m_nextId, std::strtoull(report.first.c_str(), nullptr, 10) + 1);
    }
    if (parsed) parsed->release();
    if (!reports || skipped > 0) {
        // A damaged file is kept for inspection before it is removed.
        const std::string aside = zobrin::ZBRFileSaverAdapter::KeepDamagedFileAside(kQueueFileName, text);
        if (!reports)
            engine::log(
                "[KSInhouseErrorTracker] %s could not be read as a list of reports; kept as %s, starting "
                "with an empty queue",
                kQueueFileName, aside.c_str());
        else
            engine::log(
                "[KSInhouseErrorTracker] %s held %zu entries that are not reports; kept as %s, %zu "
                "reports restored",
                kQueueFileName, skipped, aside.c_str(), migrated.size());
    }
    // Only now that the journal holds every report the old file is gone.
    zobrin::ZBRFileSaverAdapter::RemoveFileInDocuments(kQueueFileName);
}

std::vector<KSInhouseErrorTracker::Report> KSInhouseErrorTracker::GetQueuedReports() const {
    std::vector<Report> reports;
    auto text = [](engine::Dictionary* params, const char* key) {
        auto* value = params ? dynamic_cast<engine::String*>(params->objectForKey(key)) : nullptr;
        return value ? value->getString() : std::string();
    };
    for (engine::Object* object : *m_reportQueue) {
        engine::Dictionary* params = static_cast<KSInhouseErrorQueueObject*>(object)->getParams();
        reports.push_back(
            {text(params, "error_tag"), text(params, "error_message"), text(params, "owner_id")});
    }
    return reports;
}

void KSInhouseErrorTracker::ClearQueue() {
    m_reportQueue->removeAllObjects();
    m_queueIds.clear();
    m_dropped = 0;
    m_droppedInFlight = 0;
    m_journal = zobrin::ZBRAppendJournal(kJournalFileName);
    zobrin::ZBRFileSaverAdapter::RemoveFileInDocuments(kJournalFileName);
    m_journal.Open();
    // A reply still on its way belongs to a report that is gone.
    m_requestInFlight = false;
    m_retryTimer.invalidate();
    m_retryTimer.reset();
    m_nextRetryWait = kFirstRetryWait;
}

std::string KSInhouseErrorTracker::GetFrameworkOwner() {
    return zobrin::ErrorReporter::FrameworkOwner();
}

void KSInhouseErrorTracker::ReportError(const std::string& tag, const std::string& message,
                                        const std::string& owner) {
    TrackErrorMessage(tag, message, owner);
}

void KSInhouseErrorTracker::ReportErrorFromMainThread(const std::string& tag, const std::string& message,
                                                      const std::string& owner) {
    TrackErrorMessageFromMainThread(tag, message, owner);
}

// The tracker is not among the states the process-state reset clears:
// workers of calls still running may report into it at any moment, and
// freeing it under them would leave them a dangling reporter.

}  // namespace kestova
