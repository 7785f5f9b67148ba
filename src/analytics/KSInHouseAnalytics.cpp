/*
 * Turns game events into JSON records, queues them and posts them in batches, with the queue
 * mirrored in a journal file so that it survives a restart. The constructor restores the queue,
 * Initialize sets identity and clock, and StartSession registers for replies and starts the cycle
 * that keeps calling ProcessQueue. m_queueData holds the texts and m_queueIds their journal ids,
 * position by position, so a change to one needs the same change to the other. A batch stays at
 * the head, marked by m_batchPending, until a reply beginning with 1 removes it;
 * m_postDataConnection keeps a second request from going out meanwhile.
 */
#include "analytics/KSInHouseAnalytics.h"

#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kestova {

namespace {

int64_t Now() {
    return static_cast<int64_t>(zobrin::ZBRTimerPool::GetCurrentTime());
}

void AddText(engine::Dictionary* record, const char* key, const std::string& value) {
    record->setObject(zobrin::ZBRString::createWithString(value), key);
}

// Numbers are stored as text objects too, so in the record they are strings like the other
// members.
void AddNumber(engine::Dictionary* record, const char* key, int64_t value) {
    record->setObject(zobrin::ZBRString::createWithLongLong(value), key);
}

zobrin::ZBRString* TextEntry(const std::string& text) {
    return zobrin::ZBRString::createWithString(text);
}

// Journal texts: "R" and a record (or any entry as it stands), or "B", the
// id of the last record a built batch holds, a space and the batch. The
// batch goes under its head record's id before the others are removed, so a
// restart between the two drops the records the batch already holds.
constexpr char kRecordKind = 'R';
constexpr char kBatchKind = 'B';
// Not twenty digits, so IsEntryId can't take the drop count's record for a queue entry.
constexpr char kDroppedRecord[] = "dropped";

// Padded to twenty digits, the length of the largest 64-bit number, so that comparing ids as text
// gives their numeric order: 7 becomes 00000000000000000007 and sorts before 10. RestoreQueue
// relies on this.
std::string EntryId(uint64_t number) {
    char digits[24];
    snprintf(digits, sizeof digits, "%020llu", static_cast<unsigned long long>(number));
    return digits;
}

bool IsEntryId(const std::string& id) {
    return id.size() == 20 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An object that is not a string yields an empty text, so SaveQueuedData still writes one record
// per queue position.
std::string EntryText(engine::Object* entry) {
    auto* text = dynamic_cast<engine::String*>(entry);
    return text ? text->getString() : std::string();
}

}  // namespace

KSInHouseAnalytics::KSInHouseAnalytics() : m_journal(kJournalFileName) {
    m_queueData = new engine::Array();
    // Needs m_queueData to exist already, as the restored entries are added to it.
    RestoreQueue();
    m_userAgent = zobrin::ZBRFileSaverAdapter::GetUserAgent();
}

// The observer and the timer were both set up with this object as their target, so both are undone
// before its members go.
KSInHouseAnalytics::~KSInHouseAnalytics() {
    if (m_observerRegistered)
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this,
                                                                                  kResponseNotification);
    m_restartTimer.invalidate();
    engine::safeRelease(m_postDataConnection);
    engine::safeRelease(m_queueData);
}

// Has to run before the first ProcessQueue: besides the address to post to, it loads the flag that
// tells whether the head of the restored queue is a built batch. The queue itself is left alone.
void KSInHouseAnalytics::Initialize(const std::string& appId, const std::string& userId,
                                    const std::string& fbId, const std::string& platform,
                                    const std::string& url, const std::string& version) {
    m_appId = appId;
    m_userId = userId;
    m_fbId = fbId;
    m_platform = platform;
    m_url = url;
    m_version = version;
    m_jackpotTier = "0";
    m_sessionStarted = false;
    m_lastStopTime = 0;
    m_accumulatedSessionLength = 0;
    const int64_t now = Now();
    m_sessionPartStart = now;
    // Until a server time arrives, the device's own clock stands in for it, with an offset of
    // zero.
    m_serverTimeStamp = now;
    m_serverTimeTakenAt = now;
    m_batchPending = zobrin::ZBRUserDefaults::standardUserDefaults()->getBool(kBatchPendingKey, false);
    m_recordCounter = 0;
    m_sessionId.clear();
}

void KSInHouseAnalytics::SetServerTimeStamp(int64_t seconds) {
    m_serverTimeStamp = seconds;
    m_serverTimeTakenAt = Now();
    m_accumulatedSessionLength = 0;
    // User 42 at second 1700000000 gets the session id 42_1700000000. The record counter runs on
    // here; only Initialize and a renewed session set it back.
    m_sessionId = m_userId + "_" + std::to_string(seconds);
}

// Takes a new server time, and begins a new session if the player was away long enough. A time
// that differs from the device clock by kLargestClockGap or more, either way, is refused with
// false and changes nothing.
bool KSInHouseAnalytics::UpdateServerTimeStamp(int64_t seconds) {
    const int64_t now = Now();
    const int64_t offset = seconds - now;
    if (offset >= kLargestClockGap || offset <= -kLargestClockGap) return false;
    m_serverTimeStamp = seconds;
    m_serverTimeTakenAt = now;
    // StartSession moves m_sessionPartStart to the moment of return, so this is the time away.
    // Zero in m_lastStopTime means no stop to measure from; clearing it below keeps a second call
    // from renewing the same session again.
    const int64_t gap = m_lastStopTime != 0 ? m_sessionPartStart - m_lastStopTime : 0;
    if (gap >= kNewSessionGap) {
        m_sessionId = m_userId + "_" + std::to_string(seconds);
        m_accumulatedSessionLength = 0;
        m_lastStopTime = 0;
        m_recordCounter = 0;
    }
    return true;
}

int64_t KSInHouseAnalytics::GetCurrentServerTime() const {
    // The server's time plus what the device clock has counted since: 1000 taken at local 990
    // reads 1015 at local 1005.
    return m_serverTimeStamp + (Now() - m_serverTimeTakenAt);
}

int64_t KSInHouseAnalytics::GetSessionLength() const {
    // Finished parts plus the open one. A part from 100 to 160 adds 60 when play resumes at 200,
    // so at 230 the length is 90, provided the 40 seconds away did not start a new session.
    return m_accumulatedSessionLength + (Now() - m_sessionPartStart);
}

void KSInHouseAnalytics::ResetLocalTimer() {
    m_sessionPartStart = Now();
}

void KSInHouseAnalytics::StartSession() {
    if (m_sessionStarted || m_userId.empty()) return;
    m_sessionStarted = true;
    int64_t gap = 0;
    if (m_lastStopTime != 0) {
        const int64_t now = Now();
        // The part that ended at the last stop is added before its start is overwritten. Both
        // steps come before UpdateServerTimeStamp, which reads the new start to work out the time
        // away.
        m_accumulatedSessionLength += m_lastStopTime - m_sessionPartStart;
        m_sessionPartStart = now;
        gap = now - m_lastStopTime;
    }
    // Passing our own running server time leaves the clock as it was; the call is made for the new
    // session id and counters.
    if (gap >= kNewSessionGap) UpdateServerTimeStamp(GetCurrentServerTime());
    // Registered once and kept through StopSession, so the reply to the request sent there is
    // still received and a later start does not add a second observer.
    if (!m_observerRegistered) {
        m_observerRegistered = true;
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
            this, engine::callfuncO_selector(&KSInHouseAnalytics::Response), kResponseNotification, nullptr);
    }
    StartRestartTimer();
    TrackInhouseAnalytics("game_action", "session_start", "", "", "", "", "", "", "", "", "", "", "");
    ProcessQueue();
}

void KSInHouseAnalytics::StopSession() {
    if (!m_sessionStarted || m_userId.empty()) return;
    m_sessionStarted = false;
    // The finished part is not added to the accumulated length yet: GetSessionLength still counts
    // it from m_sessionPartStart for the record below, and StartSession adds it on return. Adding
    // it here as well would count it twice.
    m_lastStopTime = Now();
    TrackInhouseAnalytics("game_action", "session_stop", "", "", "", "", "", "", "", "", "", "", "");
    ProcessQueue();
}

// The old timer is invalidated first, so at most one cycle runs however often this is called.
// RestartTimer calls it again on each firing, and StopSession does not end the cycle, so queued
// records keep going out.
void KSInHouseAnalytics::StartRestartTimer() {
    m_restartTimer.invalidate();
    m_restartTimer = zobrin::ZBRTimerHandle(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        kCycleSeconds, this, engine::callfunc_selector(&KSInHouseAnalytics::RestartTimer), false));
}

void KSInHouseAnalytics::RestartTimer() {
    StartRestartTimer();
    ProcessQueue();
}

// Builds one record and queues it; sending is left to ProcessQueue. Identity, version, session and
// clock values come from the members as they are at this moment, so a record keeps the session it
// was made in even if it is sent much later.
void KSInHouseAnalytics::TrackInhouseAnalytics(const std::string& category, const std::string& action,
                                               const std::string& label, const std::string& value1,
                                               const std::string& value2, const std::string& value3,
                                               const std::string& coins, const std::string& xp,
                                               const std::string& other, const std::string& level,
                                               const std::string& vipTier, const std::string& vipStatusPoints,
                                               const std::string& vipRewardPoints) {
    // Counted before use, so the first record after Initialize or a renewed session carries 1.
    ++m_recordCounter;
    engine::Dictionary* record = new engine::Dictionary();
    record->reserve(24);
    AddText(record, "app_id", m_appId);
    AddText(record, "user_id", m_userId);
    AddText(record, "fb_id", m_fbId);
    AddText(record, "platform", m_platform);
    AddText(record, "category", category);
    AddText(record, "action", action);
    AddText(record, "opt_label", label);
    AddText(record, "opt_value1", value1);
    AddText(record, "opt_value2", value2);
    AddText(record, "opt_value3", value3);
    AddText(record, "coins", coins);
    AddText(record, "xp", xp);
    AddText(record, "other", other);
    AddText(record, "level", level);
    AddText(record, "monetization_factor", m_monetizationFactor);
    AddText(record, "vip_tier", vipTier);
    AddText(record, "vip_status_points", vipStatusPoints);
    AddText(record, "vip_reward_points", vipRewardPoints);
    AddNumber(record, "opt_counter", m_recordCounter);
    AddText(record, "version", m_version);
    AddNumber(record, "session_duration", GetSessionLength());
    AddNumber(record, "event_time", GetCurrentServerTime());
    AddText(record, "session_id", m_sessionId);
    AddText(record, "blob_id", m_blobId);
    // Records lost to the cap are reported in the next record made. The count is lowered only once
    // that record is in the journal, so a restart in between may report it twice but does not lose
    // it.
    const int64_t counted = m_dropped;
    if (counted > 0) AddNumber(record, kDroppedMember, counted);
    // Has to come before Append, which adds one element to each list: if they were out of step,
    // the new id would not stand at its entry's position.
    SyncIfChangedOutside();
    Append(zobrin::ZBRJSONParser::GetEscapedJsonString(record));
    record->release();
    if (counted > 0) {
        m_dropped -= counted;
        KeepDroppedCount();
    }
    DropOldestBeyondCap();
}

void KSInHouseAnalytics::Append(const std::string& entry) {
    const std::string id = EntryId(m_nextId++);
    m_journal.Put(id, kRecordKind + entry);
    m_queueIds.push_back(id);
    m_queueData->addObject(TextEntry(entry));
}

// Removes the oldest entries until the queue is within kMaxQueuedRecords, taking each out of the
// journal and both lists. The tally is written once after the loop rather than per entry.
void KSInHouseAnalytics::DropOldestBeyondCap() {
    bool dropped = false;
    while (m_queueData->count() > kMaxQueuedRecords) {
        // A built batch at the head has been or is being sent: it stays.
        const size_t oldest = m_batchPending ? 1 : 0;
        m_journal.Remove(m_queueIds[oldest]);
        m_queueIds.erase(m_queueIds.begin() + static_cast<std::ptrdiff_t>(oldest));
        m_queueData->removeObjectAtIndex(oldest);
        ++m_dropped;
        dropped = true;
    }
    if (dropped) KeepDroppedCount();
}

// The count lives in the journal beside the entries, so it survives a restart; at zero its record
// is removed instead of stored.
void KSInHouseAnalytics::KeepDroppedCount() {
    if (m_dropped > 0)
        m_journal.Put(kDroppedRecord, std::to_string(m_dropped));
    else
        m_journal.Remove(kDroppedRecord);
}

void KSInHouseAnalytics::SyncIfChangedOutside() {
    // Differing sizes show that m_queueData was altered without its ids; the save then gives every
    // entry a new id and rewrites the journal.
    if (m_queueIds.size() != m_queueData->count()) SaveQueuedData();
}

// Stored in the user defaults as well, because after a restart Initialize has to know whether the
// restored head is a batch. If it is left true over a plain record, that record merely goes out
// alone.
void KSInHouseAnalytics::SetBatchPending(bool pending) {
    m_batchPending = pending;
    zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(pending, kBatchPendingKey);
}

void KSInHouseAnalytics::ProcessQueue() {
    // One request at a time: while one is held, new records just wait in the queue.
    if (m_queueData->empty() || m_postDataConnection) return;
    SyncIfChangedOutside();
    auto* head = dynamic_cast<engine::String*>(m_queueData->objectAtIndex(0));
    std::string batch = head ? head->getString() : std::string();
    m_queueData->removeObjectAtIndex(0);
    // A batch already built is sent again exactly as it was. Adding records to it would change a
    // request the server may have received before its reply was lost.
    if (!m_batchPending) {
        // The head record and up to 30 more: at most 31 in one request.
        size_t more = std::min<size_t>(m_queueData->count(), kRecordsAfterHead);
        for (size_t i = 0; i < more; ++i) {
            auto* next = dynamic_cast<engine::String*>(m_queueData->objectAtIndex(0));
            batch += ",";
            if (next) batch += next->getString();
            m_queueData->removeObjectAtIndex(0);
        }
        // With 40 entries, ids 0 to 39, the head takes 30 more: the journal gets the batch under
        // id 0 with 30 as its last held id, ids 1 to 30 are removed, and ten entries remain, the
        // batch and 31 to 39.
        m_journal.Put(m_queueIds.front(), kBatchKind + m_queueIds[more] + " " + batch);
        for (size_t i = 0; i < more; ++i) m_journal.Remove(m_queueIds[1 + i]);
        m_queueIds.erase(m_queueIds.begin() + 1, m_queueIds.begin() + 1 + static_cast<std::ptrdiff_t>(more));
        SetBatchPending(true);
    }
    // Back at the head, where it stays until FinishSending sees it accepted. A request that fails
    // or can't be made therefore loses nothing.
    m_queueData->insertObject(TextEntry(batch), 0);
    const std::string body = MakeRequestBody(batch, zobrin::ZBRDeploymentSettings::GetString(kSaltSetting));
    zobrin::ZBRHTTPClient* client =
        zobrin::ZBRHTTPClient::SendDataToServer(m_url, m_userAgent, body, kResponseNotification);
    setPostDataConnection(client);
    if (client) client->release();  // the one the client came with; the field keeps its own
}

// Wraps the comma-joined records in brackets to make one JSON array. The digest is taken over that
// array and the salt before encoding; the salt itself is not put in the body.
std::string KSInHouseAnalytics::MakeRequestBody(const std::string& batch, const std::string& salt) {
    const std::string payload = "[" + batch + "]";
    const std::string digest = zobrin::ZBRUtils::digestString(payload + salt);
    // Percent-encoded, so that "+", "&" or "%" in a record reach the tracker
    // as they are and its digest still matches.
    return "KestoAnalyticsTracker=" + zobrin::ZBRUtils::urlEncode(payload) +
           "&hashValue=" + zobrin::ZBRUtils::urlEncode(digest);
}

void KSInHouseAnalytics::Response(engine::Object*) {
    // No request of ours is waiting, or the one on its way is not the one
    // that answered (an earlier one's reply, after a reload made up for it).
    if (!m_postDataConnection || !m_postDataConnection->HasFinished()) return;
    FinishSending();
}

void KSInHouseAnalytics::ResumeAfterReload() {
    // A finished request's reply was in the dropped queue, or comes after it
    // and is let pass; an unfinished one's is still to come.
    if (m_postDataConnection && m_postDataConnection->HasFinished()) FinishSending();
    // The cycle's call may have been dropped: the cycle starts again.
    if (m_restartTimer) StartRestartTimer();
}

// Both callers have checked that a request is held and has finished. It sends nothing further: the
// next batch waits for the timer or a session start or stop.
void KSInHouseAnalytics::FinishSending() {
    const std::string reply = m_postDataConnection->GetOutcome();
    // Only a reply beginning with 1 counts as accepted. For anything else, an empty reply
    // included, the batch and its flag stay, and the next ProcessQueue repeats it.
    if (!reply.empty() && reply[0] == '1' && !m_queueData->empty()) {
        m_queueData->removeObjectAtIndex(0);
        if (!m_queueIds.empty()) {
            m_journal.Remove(m_queueIds.front());
            m_queueIds.pop_front();
        }
        SetBatchPending(false);
    }
    engine::safeRelease(m_postDataConnection);
}

// Rewrites the journal from m_queueData under fresh ids. A batch is written as a plain record
// here, which is enough: the records it holds are no longer in the file, so no last held id is
// needed, and m_batchPending still marks the head.
void KSInHouseAnalytics::SaveQueuedData() {
    std::list<zobrin::ZBRAppendJournal::Record> records;
    m_queueIds.clear();
    for (engine::Object* entry : *m_queueData) {
        m_queueIds.push_back(EntryId(m_nextId++));
        records.push_back({m_queueIds.back(), kRecordKind + EntryText(entry)});
    }
    if (m_dropped > 0) records.push_back({kDroppedRecord, std::to_string(m_dropped)});
    m_journal.Replace(std::move(records));
}

// Reads the journal in passes: sort its records into entries, the drop count and unreadable ones;
// set the next free id; then fill the two lists, leaving out records that a batch already
// contains.
void KSInHouseAnalytics::RestoreQueue() {
    m_journal.Open();
    struct Entry {
        std::string id;
        std::string text;
        std::string lastHeld;  // a batch's last record id
    };
    std::vector<Entry> entries;
    size_t unreadable = 0;
    for (const zobrin::ZBRAppendJournal::Record& record : m_journal.Records()) {
        if (record.id == kDroppedRecord) {
            // Text that is no number gives 0, and a negative count is raised to 0.
            m_dropped = std::max<int64_t>(0, std::strtoll(record.text.c_str(), nullptr, 10));
            continue;
        }
        // Used for batches only, where it ends the last held id: in B, twenty digits, a space and
        // the batch, it is at position 21. A plain record may hold spaces of its own.
        const size_t space = record.text.find(' ');
        if (IsEntryId(record.id) && !record.text.empty() && record.text[0] == kRecordKind)
            entries.push_back({record.id, record.text.substr(1), std::string()});
        else if (IsEntryId(record.id) && !record.text.empty() && record.text[0] == kBatchKind &&
                 space != std::string::npos)
            entries.push_back({record.id, record.text.substr(space + 1), record.text.substr(1, space - 1)});
        else
            ++unreadable;
    }
    // Id order is queueing order, and it puts a batch ahead of the records it took in, which the
    // loop below depends on.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    // New ids come after every id in the file, those a batch holds included:
    // one at or below a batch's last would be taken for part of it.
    for (const Entry& entry : entries) {
        // A batch under id 0 that holds up to 30, alone in the file, makes the next id 31, not 1.
        m_nextId = std::max<uint64_t>(m_nextId, std::strtoull(entry.id.c_str(), nullptr, 10) + 1);
        if (IsEntryId(entry.lastHeld))
            m_nextId = std::max<uint64_t>(m_nextId, std::strtoull(entry.lastHeld.c_str(), nullptr, 10) + 1);
    }
    std::string heldUpTo;
    std::vector<std::string> held;
    for (const Entry& entry : entries) {
        // If the batch under id 5 holds up to 8 and the file still has 7, 8 and 9, then 7 and 8
        // are left out and 9 is queued. Queued again, they would be sent twice.
        if (!heldUpTo.empty() && entry.id <= heldUpTo) {
            // Already in the batch before it: its removal was cut off.
            held.push_back(entry.id);
            continue;
        }
        if (!entry.lastHeld.empty()) heldUpTo = std::max(heldUpTo, entry.lastHeld);
        m_queueIds.push_back(entry.id);
        m_queueData->addObject(TextEntry(entry.text));
    }
    if (unreadable > 0) {
        // Kept for inspection; the save below replaces the file in one go.
        m_journal.KeepAside();
        engine::log(
            "[KSInHouseAnalytics] %s held %zu records that are not queue entries; kept aside, %zu "
            "entries restored",
            kJournalFileName, unreadable, m_queueData->count());
        // Writes just what was queued, so the unreadable records and the held ones both leave the
        // journal, and the removal in the other branch isn't needed.
        SaveQueuedData();
    } else {
        for (const std::string& id : held) m_journal.Remove(id);
    }
    MigrateQueueFile();
}

// Moves the records of the older queue file into the journal, then deletes that file, so later
// starts return at the check below. It runs after the journal is restored, because it compares
// against its records and adds to the lists already filled.
void KSInHouseAnalytics::MigrateQueueFile() {
    const std::string path = zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(kQueueFileName);
    if (path.empty() || !zobrin::ZBRFileSaverAdapter::FileExistAtPath(path)) return;
    const std::string text = zobrin::ZBRFileSaverAdapter::GetFileFileContent(path);
    engine::Object* parsed = zobrin::ZBRJSONParser::ParseDataWithoutAutorelease(text);
    auto* entries = dynamic_cast<engine::Array*>(parsed);
    size_t skipped = 0;
    size_t migrated = 0;
    if (entries) {
        // Each entry takes the id of its place in the old file (the journal
        // is new then, or holds what a migration cut short put in): done
        // again, it goes under the same id, so none is queued twice.
        std::list<zobrin::ZBRAppendJournal::Record> records(m_journal.Records());
        uint64_t place = 0;
        for (engine::Object* entry : *entries) {
            auto* record = dynamic_cast<engine::String*>(entry);
            if (!record) {
                ++skipped;
                continue;
            }
            // Skipped entries use up no number, so the same file gives the same ids on every run.
            const std::string id = EntryId(place++);
            ++migrated;
            // Already in the journal, and so queued by RestoreQueue a moment ago.
            if (m_journal.Find(id)) continue;
            records.push_back({id, kRecordKind + record->getString()});
            m_queueIds.push_back(id);
            m_queueData->addObject(TextEntry(record->getString()));
        }
        // Three migrated records take ids 0 to 2, so the next one is at least 3; a higher value
        // from RestoreQueue stands.
        m_nextId = std::max(m_nextId, place);
        // One save for the whole file, which may hold tens of thousands.
        m_journal.Replace(std::move(records));
    }
    // The parser hands the object over without autorelease, so it is released here, whether or not
    // it was a list. From here on, entries may only be tested for null.
    if (parsed) parsed->release();
    if (!entries || skipped > 0) {
        // A damaged file is kept for inspection before it is removed.
        const std::string aside = zobrin::ZBRFileSaverAdapter::KeepDamagedFileAside(kQueueFileName, text);
        if (!entries)
            engine::log(
                "[KSInHouseAnalytics] %s could not be read as a list of records; kept as %s, starting "
                "with an empty queue",
                kQueueFileName, aside.c_str());
        else
            engine::log(
                "[KSInHouseAnalytics] %s held %zu entries that are not records; kept as %s, %zu records "
                "restored",
                kQueueFileName, skipped, aside.c_str(), migrated);
    }
    // Only now that the journal holds every entry the old file is gone.
    zobrin::ZBRFileSaverAdapter::RemoveFileInDocuments(kQueueFileName);
}

}  // namespace kestova
