/*
 * Queues analytics events, keeps them on disk until the server acknowledges them, and posts them
 * in batches. StartSession restores the lines of earlier runs, asks for the server time and starts
 * a repeating timer; each TimerSync turns the counters into summary events and sends the whole
 * queue, one request at a time. The queue and m_queueIds run in parallel, with rising ids:
 * m_unwrittenFrom is the first id the journal lacks, m_sentBelow the mark under which the server
 * has confirmed everything. A failed request changes neither, so the next tick sends its events
 * again.
 */
#include "analytics/KSAdvanceAnalyticsManager.h"

#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <utility>
#include <vector>

namespace kestova {

namespace {

int64_t Now() {
    return static_cast<int64_t>(zobrin::ZBRTimerPool::GetCurrentTime());
}

zobrin::ZBRNotificationCenter* Notifications() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

// Anything but a string object, null included, reads as an empty reply.
std::string ReplyText(engine::Object* reply) {
    auto* text = dynamic_cast<engine::String*>(reply);
    return text ? text->getString() : std::string();
}

// A missing entry, or one that is not a string, counts as zero.
int IntEntry(engine::Dictionary* stored, const char* key) {
    auto* text = dynamic_cast<engine::String*>(stored->objectForKey(key));
    return text ? std::atoi(text->getCString()) : 0;
}

// The whole text as a decimal integer (surrounding white space allowed).
bool ReadWholeNumber(const std::string& text, int64_t* value) {
    // " 42\n" gives 42. An empty text, "42 s" and a number beyond 64 bits are refused, and the
    // caller's value then stays as it was.
    const char* start = text.c_str();
    char* end = nullptr;
    // strtoll reports an overflow through errno but does not clear it on success, so an ERANGE
    // left by an earlier call would look like its own.
    errno = 0;
    const long long parsed = std::strtoll(start, &end, 10);
    if (end == start || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
    if (*end != '\0') return false;
    *value = parsed;
    return true;
}

// Empty fields are kept, so that the number of parts shows whether a line is whole: "5|x||||1"
// gives six parts, three of them empty, and an empty text gives one.
std::vector<std::string> SplitAtBars(const std::string& line) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t bar = line.find('|', start);
        parts.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return parts;
        start = bar + 1;
    }
}

// This order is shared by the counter texts in the journal, the indices in SummedCounters and the
// field lists further down. The coin entries run count, count, amount, amount, the secondary ones
// count, amount, count, amount. A change here must be made in all of them, and would misread
// journals already written.
const char* const kCounterKeys[] = {"_coinSourceCount",    "_coinSinkCount",        "_coinSourceAmount",
                                    "_coinSinkAmount",     "_secondarySourceCount", "_secondarySourceAmount",
                                    "_secondarySinkCount", "_secondarySinkAmount"};

LocalStorage* g_localStorage = nullptr;

// The journal's records: each queued event under its id (twenty digits, so
// that ids sort as they were given), the counters, the mark below which
// events were acknowledged, and the digest of what was moved in from the
// settings store.
constexpr char kCountersRecord[] = "counters";
constexpr char kSentRecord[] = "sent";
constexpr char kMovedRecord[] = "moved";

// 7 becomes "00000000000000000007". The largest 64-bit number has twenty digits, so with its
// terminator it fits the buffer.
std::string EntryId(uint64_t number) {
    char digits[24];
    snprintf(digits, sizeof digits, "%020llu", static_cast<unsigned long long>(number));
    return digits;
}

// Demands exactly twenty digits, so the records named "counters", "sent" and "moved" are not taken
// for queued events.
bool ReadEntryId(const std::string& id, uint64_t* number) {
    if (id.size() != 20 || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    *number = std::strtoull(id.c_str(), nullptr, 10);
    return true;
}

// The eight counters in decimal, separated by spaces, in kCounterKeys' order.
std::string CountersText(const std::array<int, 8>& counters) {
    std::string text;
    for (size_t i = 0; i < 8; ++i) {
        if (i > 0) text += ' ';
        text += std::to_string(counters[i]);
    }
    return text;
}

// Each strtol leaves its end pointer where the next number begins. A text that runs out early
// leaves the rest at zero: "3 1 500" reads as 3, 1, 500 and five zeros.
std::array<int, 8> ReadCounters(const std::string& text) {
    std::array<int, 8> counters{};
    const char* at = text.c_str();
    for (size_t i = 0; i < 8; ++i) {
        char* end = nullptr;
        counters[i] = static_cast<int>(std::strtol(at, &end, 10));
        at = end;
    }
    return counters;
}

// The counters (count, amount) a summary event of the type sums up, or null.
const size_t* SummedCounters(const std::string& type) {
    // The pairs are indices in kCounterKeys' order: coin sources have their count at 0 and their
    // amount at 2, secondary sources theirs at 4 and 5.
    static const size_t coinSource[] = {0, 2};
    static const size_t coinSink[] = {1, 3};
    static const size_t secondarySource[] = {4, 5};
    static const size_t secondarySink[] = {6, 7};
    if (type == KSAnalyticsEvent::COINSOURCE) return coinSource;
    if (type == KSAnalyticsEvent::COINSINK) return coinSink;
    if (type == KSAnalyticsEvent::SECONDARYSOURCE) return secondarySource;
    if (type == KSAnalyticsEvent::SECONDARYSINK) return secondarySink;
    return nullptr;
}

// A user or app id is outside input: it must not reach a file name as a
// folder separator. Percent-encoding keeps two keys apart as files.
std::string FileSafe(const std::string& text) {
    std::string safe;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
            c == '-' || c == '.') {
            safe += static_cast<char>(c);
        } else {
            // "a/b" becomes "a%2Fb". The percent sign is encoded too, so a key that already reads
            // "a%2Fb" becomes "a%252Fb" and gets a file of its own.
            char escape[4];
            snprintf(escape, sizeof escape, "%%%02X", c);
            safe += escape;
        }
    }
    return safe;
}

// The cast is unchecked: the queue must hold nothing but KSAnalyticsEvent objects.
KSAnalyticsEvent* EventAt(engine::Array* queue, size_t index) {
    return static_cast<KSAnalyticsEvent*>(queue->objectAtIndex(index));
}

}  // namespace

// ---- KSAnalyticsEvent ------------------------------------------------------------------

KSAnalyticsEvent::KSAnalyticsEvent(const std::string& type, const std::string& value1,
                                   const std::string& value2, const std::string& value3, int count,
                                   int64_t time)
    : m_type(type),
      m_value1(value1),
      m_value2(value2),
      m_value3(value3),
      m_count(count),
      m_time(time == 0 ? Now() : time) {}

// The form kept in the journal: the device's own time with no offset, because the offset is
// measured again in each session and applied on sending.
std::string KSAnalyticsEvent::ToString() const {
    return ToStringWithTimeOffset(0);
}

// Only the written time is moved; the event keeps its own. An event of time 1000 with offset 5
// gives a line that starts with "1005|".
std::string KSAnalyticsEvent::ToStringWithTimeOffset(int32_t offset) const {
    return std::to_string(m_time + offset) + "|" + m_type + "|" + m_value1 + "|" + m_value2 + "|" + m_value3 +
           "|" + std::to_string(m_count);
}

KSAnalyticsEvent* KSAnalyticsEvent::ParseFromString(const std::string& line) {
    const std::vector<std::string> parts = SplitAtBars(line);
    // Exactly six fields are accepted. A value with a bar of its own would make seven, and the
    // line would be refused.
    if (parts.size() != 6) {
        engine::log("ERROR: Invalid data format to parse for old analytics data");
        return nullptr;
    }
    // A time that reads as 0 makes the constructor put in the current time instead.
    auto* event = new KSAnalyticsEvent(parts[1], parts[2], parts[3], parts[4], std::atoi(parts[5].c_str()),
                                       std::strtoll(parts[0].c_str(), nullptr, 10));
    // The caller receives no reference of its own, so whoever wants to keep the event must retain
    // it; the queue does so when the event is added.
    event->autorelease();
    return event;
}

// ---- LocalStorage ----------------------------------------------------------------------

LocalStorage::LocalStorage() {
    m_eventArray = new engine::Array();
}

LocalStorage::~LocalStorage() {
    engine::safeRelease(m_eventArray);
}

LocalStorage* LocalStorage::GetInstance() {
    if (!g_localStorage) g_localStorage = new LocalStorage();
    return g_localStorage;
}

void LocalStorage::Purge() {
    engine::safeRelease(g_localStorage);
}

engine::Dictionary* LocalStorage::getAsDictionary() const {
    engine::Dictionary* form = engine::Dictionary::create();
    form->setObject(m_eventArray, kEventArrayKey);
    const int values[] = {coinSourceCount,    coinSinkCount,        coinSourceAmount,
                          coinSinkAmount,     secondarySourceCount, secondarySourceAmount,
                          secondarySinkCount, secondarySinkAmount};
    for (size_t i = 0; i < 8; ++i)
        form->setObject(zobrin::ZBRString::createWithInt(values[i]), kCounterKeys[i]);
    return form;
}

// Replaces the whole state with the stored one. Entries that are not strings are left out of the
// lines, and a missing counter becomes zero. The dictionary itself must not be null.
void LocalStorage::initFromCCDictionary(engine::Dictionary* stored) {
    engine::Array* lines = new engine::Array();
    if (auto* storedLines = dynamic_cast<engine::Array*>(stored->objectForKey(kEventArrayKey))) {
        for (engine::Object* entry : *storedLines) {
            if (auto* text = dynamic_cast<engine::String*>(entry))
                lines->addObject(zobrin::ZBRString::createWithString(text->getString()));
        }
    }
    setEventArray(lines);
    // Gives up the reference from new; the storage holds its own since setEventArray.
    lines->release();
    int* fields[] = {&coinSourceCount,    &coinSinkCount,        &coinSourceAmount,
                     &coinSinkAmount,     &secondarySourceCount, &secondarySourceAmount,
                     &secondarySinkCount, &secondarySinkAmount};
    for (size_t i = 0; i < 8; ++i) *fields[i] = IntEntry(stored, kCounterKeys[i]);
}

// ---- KSAdvanceAnalyticsManager ---------------------------------------------------------

KSAdvanceAnalyticsManager::KSAdvanceAnalyticsManager()
    : m_serverTimeURL(zobrin::ZBRDeploymentSettings::GetString(kServerTimeURLSetting)),
      m_serverURL(zobrin::ZBRDeploymentSettings::GetString(kServerURLSetting)) {
    m_eventQueue = new engine::Array();
    const int64_t now = Now();
    m_sessionStart = now;
    m_loadingStart = now;
}

KSAdvanceAnalyticsManager::~KSAdvanceAnalyticsManager() {
    // The observers and the timer go before the members are released, since each of them could
    // still call into this object.
    Notifications()->removeObserver(this, kTimeNotification);
    Notifications()->removeObserver(this, kEventNotification);
    m_syncTimer.invalidate();
    engine::safeRelease(m_postDataConnection);
    engine::safeRelease(m_postTimeConnection);
    engine::safeRelease(m_eventQueue);
}

void KSAdvanceAnalyticsManager::Initialize(const std::string& appId, const std::string& platform,
                                           const std::string& userId, const std::string& version,
                                           int syncInterval) {
    // StartSession sets this flag, so until then the method may be repeated with other values.
    if (m_running) {
        engine::log("ERROR: ZBRAdvancedAnalyticsManager cannot be re-initialized!");
        return;
    }
    m_appId = appId;
    m_platform = platform;
    m_userId = userId;
    m_version = version;
    m_syncInterval = syncInterval;
    m_sessionId = GenerateRandomSessionID(m_userId);
}

std::string KSAdvanceAnalyticsManager::GenerateRandomSessionID(const std::string& prefix) {
    return prefix + "_" + std::to_string(Now());
}

// Also starts a new session id. The next write then finds another journal name and saves the whole
// queue under the new user.
void KSAdvanceAnalyticsManager::SetUserID(const std::string& userId) {
    m_userId = userId;
    m_sessionId = GenerateRandomSessionID(m_userId);
}

// Names both the entry in the settings store and the journal file. With another form, the lines
// left by earlier runs would no longer be found.
std::string KSAdvanceAnalyticsManager::GetStorageKey() const {
    return "ZBRAAM_" + m_appId + "_" + m_userId;
}

std::string KSAdvanceAnalyticsManager::GetJournalFileName() const {
    return FileSafe(GetStorageKey()) + ".journal";
}

void KSAdvanceAnalyticsManager::SendBody(const std::string& url, const std::string& body,
                                         const char* notification, zobrin::ZBRHTTPClient*& slot) {
    zobrin::ZBRHTTPClient* client = zobrin::ZBRHTTPClient::SendDataToServer(url, body, notification);
    engine::assignRetained(slot, client);
    if (client) client->release();  // the one the client came with; the field keeps its own
}

void KSAdvanceAnalyticsManager::StartSession() {
    // Runs once. Without a user id there is no key to store under, so the session stays unstarted
    // and a later call, with the id set, can start it.
    if (m_sessionStarted || m_userId.empty()) return;
    m_sessionStarted = true;
    engine::log("Starting up ZBR Advanced Analytics Manager, session id: %s", m_sessionId.c_str());
    // Read before the start-up event is queued, so that the older lines stand in front of it and
    // have the lower ids.
    ReadFromLocalStorage();
    m_syncTimer.invalidate();
    m_syncTimer = zobrin::ZBRTimerHandle(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        m_syncInterval, this, engine::callfunc_selector(&KSAdvanceAnalyticsManager::TimerSync), true));
    // Must be set before the start-up event below, which AddEventToQueue would otherwise refuse.
    m_running = true;
    // Holds ReportEventsToBackEnd back until the time request has been answered or has failed.
    m_offsetKnown = false;
    // Registered before the request goes out, so that its reply cannot pass unheard.
    Notifications()->addObserver(
        this, engine::callfuncO_selector(&KSAdvanceAnalyticsManager::OnTimeRequestComplete),
        kTimeNotification, nullptr);
    SendBody(m_serverTimeURL, "", kTimeNotification, m_postTimeConnection);
    m_sessionStart = Now();
    auto* startUp = new KSAnalyticsEvent(KSAnalyticsEvent::APP_STARTUP, "", "", "");
    AddEventToQueue(startUp);
    startUp->release();
}

// ---- Events ----------------------------------------------------------------------------

void KSAdvanceAnalyticsManager::AddEventToQueue(KSAnalyticsEvent* event) {
    if (!m_running) {
        engine::log("ERROR: ZBRAdvancedAnalyticsManager is not initialized yet.");
        return;
    }
    // The event and its id are added together, so that entry i of m_queueIds belongs to event i.
    // WriteToLocalStorage takes unequal lengths as a sign that the array was changed from
    // elsewhere.
    m_eventQueue->addObject(event);
    m_queueIds.push_back(m_nextId++);
    StoreUnlessManual();
}

namespace {

void Add(KSAdvanceAnalyticsManager* manager, const char* type, const std::string& value1,
         const std::string& value2, const std::string& value3, int count = 1) {
    auto* event = new KSAnalyticsEvent(type, value1, value2, value3, count);
    manager->AddEventToQueue(event);
    // The queue has retained the event if it took it, so the reference from new is given up. A
    // refused event is freed here.
    event->release();
}

}  // namespace

void KSAdvanceAnalyticsManager::TrackStandardEvent(const std::string& name) {
    if (name != KSAnalyticsEvent::APP_STARTUP && name != KSAnalyticsEvent::NEW_INSTALL) {
        engine::log("ERROR:Unsupported standard event name!");
        return;
    }
    Add(this, name.c_str(), "", "", "");
}

void KSAdvanceAnalyticsManager::TrackLevelUp(int previousLevel, int newLevel, int value) {
    Add(this, KSAnalyticsEvent::LEVEL_UP, std::to_string(previousLevel), std::to_string(newLevel),
        std::to_string(value));
}

void KSAdvanceAnalyticsManager::TrackLoadingStart() {
    m_loadingStart = Now();
}

void KSAdvanceAnalyticsManager::TrackLoadingComplete() {
    // Measured from the last TrackLoadingStart, or from the manager's construction when there was
    // none.
    Add(this, KSAnalyticsEvent::LOAD_TIME, std::to_string(Now() - m_loadingStart), "", "");
}

void KSAdvanceAnalyticsManager::TrackActivityStart(const std::string& name, const std::string& value2,
                                                   const std::string& value3) {
    Add(this, KSAnalyticsEvent::ACTIVITY_START, name, value2, value3);
}

void KSAdvanceAnalyticsManager::TrackActivityEnd(const std::string& name, int64_t value2,
                                                 const std::string& value3) {
    Add(this, KSAnalyticsEvent::ACTIVITY_END, name, std::to_string(value2), value3);
}

void KSAdvanceAnalyticsManager::TrackPurchase(const std::string& first, const std::string& second) {
    // The arguments change places: the second goes out as the first value of the line, the first
    // as the second value.
    Add(this, KSAnalyticsEvent::PURCHASE, second, first, "");
}

// Sources and sinks queue no event of their own. They only add to a pair of counters, which
// SummarizeSourcesAndSinks later turns into one event, so frequent calls do not lengthen the
// queue.
void KSAdvanceAnalyticsManager::CountAndStore(int& count, int& amount, int32_t added) {
    // Added in 64 bits and clamped afterwards: 2147483000 plus 1000 stays at 2147483647 instead of
    // wrapping to a negative total.
    amount = zobrin::SaturatingToInt32(int64_t{amount} + added);
    count += 1;
    StoreUnlessManual();
}

void KSAdvanceAnalyticsManager::TrackCoinSource(int32_t amount) {
    CountAndStore(m_coinSourceCount, m_coinSourceAmount, amount);
}

void KSAdvanceAnalyticsManager::TrackCoinSink(int32_t amount) {
    CountAndStore(m_coinSinkCount, m_coinSinkAmount, amount);
}

void KSAdvanceAnalyticsManager::TrackSecondarySource(int32_t amount) {
    CountAndStore(m_secondarySourceCount, m_secondarySourceAmount, amount);
}

void KSAdvanceAnalyticsManager::TrackSecondarySink(int32_t amount) {
    CountAndStore(m_secondarySinkCount, m_secondarySinkAmount, amount);
}

void KSAdvanceAnalyticsManager::SummarizeSourcesAndSinks() {
    struct Total {
        const char* type;
        int* count;
        int* amount;
    };
    const Total totals[] = {
        {KSAnalyticsEvent::COINSOURCE, &m_coinSourceCount, &m_coinSourceAmount},
        {KSAnalyticsEvent::COINSINK, &m_coinSinkCount, &m_coinSinkAmount},
        {KSAnalyticsEvent::SECONDARYSOURCE, &m_secondarySourceCount, &m_secondarySourceAmount},
        {KSAnalyticsEvent::SECONDARYSINK, &m_secondarySinkCount, &m_secondarySinkAmount},
    };
    for (const Total& total : totals) {
        // Gains of 100, 50 and 25 become one event with the value "175" and the count 3. The
        // copies are needed because the counters are emptied before that event is made.
        const int count = *total.count;
        const int amount = *total.amount;
        // Emptied before the event is queued, so the write it makes never holds
        // both the summary line and the totals it sums up.
        *total.count = 0;
        *total.amount = 0;
        // A counter pair that was not used since the last summary adds no line.
        if (count > 0) Add(this, total.type, std::to_string(amount), "", "", count);
    }
}

// ---- Storage ---------------------------------------------------------------------------

void KSAdvanceAnalyticsManager::StoreUnlessManual() {
    // In manual mode tracking leaves the disk alone, and the new events and counts stay in memory
    // until WriteToLocalStorage is called directly.
    if (!m_manualFlush) WriteToLocalStorage();
}

KSAdvanceAnalyticsManager::Counters KSAdvanceAnalyticsManager::GetCounters() const {
    return {m_coinSourceCount,      m_coinSinkCount,         m_coinSourceAmount,   m_coinSinkAmount,
            m_secondarySourceCount, m_secondarySourceAmount, m_secondarySinkCount, m_secondarySinkAmount};
}

void KSAdvanceAnalyticsManager::SetCounters(const Counters& counters) {
    int* fields[] = {&m_coinSourceCount,    &m_coinSinkCount,        &m_coinSourceAmount,
                     &m_coinSinkAmount,     &m_secondarySourceCount, &m_secondarySourceAmount,
                     &m_secondarySinkCount, &m_secondarySinkAmount};
    for (size_t i = 0; i < 8; ++i) *fields[i] = counters[i];
}

void KSAdvanceAnalyticsManager::WriteToLocalStorage() {
    // Until the stored state is read, writing would put this process's empty
    // queue over the lines a previous one left unsent.
    if (!m_storageRead) return;
    const bool changedOutside = m_queueIds.size() != m_eventQueue->count();
    if (changedOutside) {
        // The queue array was changed directly: its events are numbered anew.
        m_queueIds.clear();
        // The numbers go on from m_nextId, so no event gets an id below the sent mark, which would
        // drop it at the next start.
        for (size_t i = 0; i < m_eventQueue->count(); ++i) m_queueIds.push_back(m_nextId++);
    }
    // The file name contains the app and user id, so comparing it shows a change of either.
    const bool otherUser = !m_journal || m_journal->FileName() != GetJournalFileName();
    // Another user's journal takes the whole state, as their key in the
    // settings store did.
    if (otherUser) m_journal.reset(new zobrin::ZBRAppendJournal(GetJournalFileName()));
    if (changedOutside || otherUser) {
        WriteWhole();
        return;
    }
    // The acknowledged lines leave first; the size compared below is then that of the journal
    // without them.
    WriteSent();
    // Ids rise along the queue, so the walk from its end stops at the first line already stored.
    // With ids 5, 6, 7 and m_unwrittenFrom at 7, first becomes 2 and only the last line is
    // appended.
    size_t first = m_queueIds.size();
    while (first > 0 && m_queueIds[first - 1] >= m_unwrittenFrom) --first;
    // Many lines at once (a manual flush after a long while): one save.
    if (m_queueIds.size() - first > m_journal->Size() + zobrin::ZBRAppendJournal::kDefaultCompactAfter) {
        WriteWhole();
        return;
    }
    bool summed = false;
    for (size_t i = first; i < m_queueIds.size(); ++i) {
        KSAnalyticsEvent* event = EventAt(m_eventQueue, i);
        m_journal->Put(EntryId(m_queueIds[i]), event->ToString());
        summed = summed || SummedCounters(event->GetType());
    }
    // No id handed out so far needs appending again; the next write starts with the events queued
    // from here on.
    m_unwrittenFrom = m_nextId;
    // After a summary the counters are written again even when unchanged: a
    // restart takes a summary written after the counters as holding them.
    const Counters counters = GetCounters();
    if (summed || counters != m_writtenCounters) {
        m_journal->Put(kCountersRecord, CountersText(counters));
        m_writtenCounters = counters;
    }
}

void KSAdvanceAnalyticsManager::WriteSent() {
    // Equal marks mean that the journal already knows of every acknowledgement.
    if (m_sentBelow == m_journalSentBelow) return;
    // The mark first: a restart after it and before the removals drops the
    // lines below it, so none is sent twice.
    m_journal->Put(kSentRecord, std::to_string(m_sentBelow));
    m_journalSentBelow = m_sentBelow;
    // The ids are collected first, because Remove changes the list that this loop walks through.
    std::vector<std::string> sent;
    for (const zobrin::ZBRAppendJournal::Record& record : m_journal->Records()) {
        uint64_t id = 0;
        if (ReadEntryId(record.id, &id) && id < m_sentBelow) sent.push_back(record.id);
    }
    // Chooses the way that touches fewer records. Of ten records with four sent, the four are
    // removed one by one; with seven sent, the remaining three are written anew.
    if (sent.size() <= m_journal->Size() - sent.size()) {
        for (const std::string& id : sent) m_journal->Remove(id);
        return;
    }
    // Most of the journal was sent: writing what is left is the smaller save.
    std::list<zobrin::ZBRAppendJournal::Record> left;
    for (const zobrin::ZBRAppendJournal::Record& record : m_journal->Records()) {
        uint64_t id = 0;
        // The counters and the two marks have no entry id, so they stay along with the unsent
        // lines.
        if (!ReadEntryId(record.id, &id) || id >= m_sentBelow) left.push_back(record);
    }
    m_journal->Replace(std::move(left));
}

// Saves the queue, the counters and the marks as the journal's entire content. It does not look at
// m_storageRead, so the restoring methods can use it before ordinary writes are allowed.
void KSAdvanceAnalyticsManager::WriteWhole() {
    std::list<zobrin::ZBRAppendJournal::Record> records;
    for (size_t i = 0; i < m_queueIds.size(); ++i)
        records.push_back({EntryId(m_queueIds[i]), EventAt(m_eventQueue, i)->ToString()});
    // After the lines: a summary among them is already taken off the counters.
    m_writtenCounters = GetCounters();
    records.push_back({kCountersRecord, CountersText(m_writtenCounters)});
    if (m_sentBelow > 0) records.push_back({kSentRecord, std::to_string(m_sentBelow)});
    if (!m_movedDigest.empty()) records.push_back({kMovedRecord, m_movedDigest});
    m_journal->Replace(std::move(records));
    // Both marks catch up with the file, so the next ordinary write appends only what comes after
    // this save.
    m_unwrittenFrom = m_nextId;
    m_journalSentBelow = m_sentBelow;
}

void KSAdvanceAnalyticsManager::ReadFromLocalStorage() {
    // The journal goes first, because the move needs its next free id and its digest. The flag
    // goes up last: until then WriteToLocalStorage does nothing.
    RestoreFromJournal();
    MoveStoredLinesIn();
    m_storageRead = true;
}

void KSAdvanceAnalyticsManager::RestoreFromJournal() {
    m_journal.reset(new zobrin::ZBRAppendJournal(GetJournalFileName()));
    m_journal->Open();
    const std::list<zobrin::ZBRAppendJournal::Record>& records = m_journal->Records();
    // The marks get a pass of their own, since they can stand behind the lines they decide about:
    // WriteWhole puts them at the end.
    for (const zobrin::ZBRAppendJournal::Record& record : records) {
        if (record.id == kSentRecord) m_sentBelow = std::strtoull(record.text.c_str(), nullptr, 10);
        if (record.id == kMovedRecord) m_movedDigest = record.text;
    }
    Counters counters{};
    bool countersRead = false;
    bool rewrite = false;
    size_t unknown = 0;
    std::vector<std::pair<uint64_t, KSAnalyticsEvent*>> lines;
    for (const zobrin::ZBRAppendJournal::Record& record : records) {
        if (record.id == kCountersRecord) {
            counters = ReadCounters(record.text);
            // Position matters here: a summary met before this record is already taken off these
            // counters, one met after it is not.
            countersRead = true;
            continue;
        }
        if (record.id == kSentRecord || record.id == kMovedRecord) continue;
        uint64_t id = 0;
        if (!ReadEntryId(record.id, &id)) {
            ++unknown;
            continue;
        }
        // Raised even for a line that is skipped further down, so its id is not given out again.
        m_nextId = std::max(m_nextId, id + 1);
        KSAnalyticsEvent* event = KSAnalyticsEvent::ParseFromString(record.text);
        if (!event) {
            rewrite = true;  // skipped (logged), and left out of the journal
            continue;
        }
        // A summary written after the counters' last write: the crash came
        // before the counters it sums were emptied on disk.
        if (const size_t* summed = countersRead ? SummedCounters(event->GetType()) : nullptr) {
            // Say the counters hold 3 coin sources worth 175 and a coin-source summary follows.
            // Both entries are emptied, or the next summary would report the same gains again.
            if (counters[summed[0]] != 0 || counters[summed[1]] != 0) rewrite = true;
            counters[summed[0]] = 0;
            counters[summed[1]] = 0;
        }
        // Acknowledged before the crash, its removal cut short.
        if (id < m_sentBelow) {
            // This check stands after the one for summaries on purpose: a summary that was already
            // acknowledged must still empty its counters, although its line is dropped.
            rewrite = true;
            continue;
        }
        lines.emplace_back(id, event);
    }
    // When everything was sent, no line is left to raise the number. With a mark of 8 and no
    // lines, the next id becomes 8; a lower one would count as sent at the following start.
    m_nextId = std::max(m_nextId, m_sentBelow);
    for (const auto& line : lines) {
        m_eventQueue->addObject(line.second);
        m_queueIds.push_back(line.first);
    }
    SetCounters(counters);
    m_writtenCounters = counters;
    // What was just read is on disk already, so nothing restored is appended a second time.
    m_unwrittenFrom = m_nextId;
    m_journalSentBelow = m_sentBelow;
    if (unknown > 0) {
        // Kept for inspection; the save below replaces the file in one go.
        m_journal->KeepAside();
        engine::log(
            "[KSAdvanceAnalyticsManager] %s held %zu records that are not queue entries; kept aside, %zu "
            "events restored",
            m_journal->FileName().c_str(), unknown, m_eventQueue->count());
    }
    // The save leaves out the unreadable, acknowledged and unknown records and stores the
    // corrected counters.
    if (unknown > 0 || rewrite) WriteWhole();
}

// Takes over the lines and counters that the settings store holds under the same key. The journal
// is written first and the entry removed last, so a crash in between leaves both copies and loses
// nothing.
void KSAdvanceAnalyticsManager::MoveStoredLinesIn() {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    auto* stored = dynamic_cast<engine::Dictionary*>(settings->getEngineObject(GetStorageKey()));
    if (!stored) return;
    LocalStorage* storage = LocalStorage::GetInstance();
    storage->initFromCCDictionary(stored);
    std::string all;
    // The casts here and below rest on initFromCCDictionary, which lets only strings into this
    // array.
    for (engine::Object* entry : *storage->getEventArray())
        all += static_cast<engine::String*>(entry)->getString() + "\n";
    const Counters storedCounters = {storage->coinSourceCount,      storage->coinSinkCount,
                                     storage->coinSourceAmount,     storage->coinSinkAmount,
                                     storage->secondarySourceCount, storage->secondarySourceAmount,
                                     storage->secondarySinkCount,   storage->secondarySinkAmount};
    // The digest covers the counters as well, so equal lines with other totals count as a new set.
    const std::string digest = zobrin::ZBRUtils::digestString(all + CountersText(storedCounters));
    // The same digest: these were moved in by a start whose removal from the
    // settings store never reached its file.
    if (digest != m_movedDigest) {
        for (engine::Object* entry : *storage->getEventArray()) {
            if (KSAnalyticsEvent* event =
                    KSAnalyticsEvent::ParseFromString(static_cast<engine::String*>(entry)->getString())) {
                m_eventQueue->addObject(event);
                // The ids follow those restored from the journal, so the order by id still matches
                // the queue.
                m_queueIds.push_back(m_nextId++);
            }
        }
        Counters counters = GetCounters();
        // Added rather than assigned, because the counters from the journal are already in place.
        for (size_t i = 0; i < 8; ++i) counters[i] += storedCounters[i];
        SetCounters(counters);
        m_movedDigest = digest;
        // One save for all of them, which may be thousands.
        WriteWhole();
    }
    // Only now that the journal holds them they leave the settings store.
    settings->RemoveObjectForKey(GetStorageKey());
    settings->synchronize();
}

// ---- Sending ---------------------------------------------------------------------------

void KSAdvanceAnalyticsManager::OnTimeRequestComplete(engine::Object* reply) {
    Notifications()->removeObserver(this, kTimeNotification);
    const std::string text = ReplyText(reply);
    if (text == kFailureReply) {
        OnTimeRequestError(reply);
        return;
    }
    // An empty reply leaves the offset as it is, yet the time still counts as known below.
    if (!text.empty()) {
        // With a server time of 1000 at a device time of 990 the offset is 10, and an event of
        // time 995 is sent as 1005.
        int64_t serverTime = 0;
        // A reply that is no number (a proxy's page, say) would otherwise move
        // every sent time back to about 1970.
        if (ReadWholeNumber(text, &serverTime))
            m_timeOffset = serverTime - Now();
        else
            engine::log("[KSAdvanceAnalyticsManager] the time reply is no number; taking offset 0");
    }
    m_offsetKnown = true;
    // Sends what was held back while the offset was unknown, without waiting for the timer's next
    // tick.
    TimerSync();
    // With the connection gone, ResumeAfterReload does not handle the same reply again.
    setPostTimeConnection(nullptr);
}

void KSAdvanceAnalyticsManager::OnTimeRequestError(engine::Object*) {
    engine::log("ERROR:Could not load server time, taking offset ZERO.");
    m_timeOffset = 0;
    // A zero offset counts as known too: events then go out with the device's time instead of
    // being held for the whole session.
    m_offsetKnown = true;
}

void KSAdvanceAnalyticsManager::TimerSync() {
    // Only one request may be out at a time. Its reply removes a counted number of events from the
    // front of the queue, and that number fits only the request it was taken for.
    if (m_requestInFlight) {
        engine::log(
            "ERROR: ZBRAdvancedAnalyticsManager experiencing bottlenecks with requests. Will keep "
            "retrying.");
        return;
    }
    ReportEventsToBackEnd();
}

void KSAdvanceAnalyticsManager::ReportEventsToBackEnd() {
    if (!m_offsetKnown) {
        engine::log("ZBRAdvancedAnalyticsManager: Time Zone offset not calculated, holding requests");
        return;
    }
    // Done before the events are counted, so that the new summaries travel in this request.
    SummarizeSourcesAndSinks();
    // The request goes out even with no events, because its body also carries the session's
    // duration.
    if (m_eventQueue->empty()) engine::log("Empty array, Going to send only duration ping");
    // Events tracked while the request is out join the queue behind this number, so its reply does
    // not remove them.
    m_eventsInFlight = static_cast<int>(m_eventQueue->count());
    std::string events;
    for (engine::Object* entry : *m_eventQueue) {
        if (!events.empty()) events += "\n";
        events +=
            static_cast<KSAnalyticsEvent*>(entry)->ToStringWithTimeOffset(static_cast<int32_t>(m_timeOffset));
    }
    const std::pair<const char*, std::string> fields[] = {
        {"sessionID", m_sessionId},
        {"recordCount", std::to_string(m_eventsInFlight)},
        {"appID", m_appId},
        {"userID", m_userId},
        {"appPlatform", m_platform},
        {"appVersion", m_version},
        {"sessionDuration", std::to_string(Now() - m_sessionStart)},
        {"events", events},
    };
    std::string body;
    engine::Dictionary* logged = engine::Dictionary::create();
    for (const auto& field : fields) {
        if (!body.empty()) body += "&";
        // Percent-encoded, so that "&", "+", "=" or "%" in an activity name
        // reach the service as they are instead of breaking the form.
        body += std::string(field.first) + "=" + zobrin::ZBRUtils::urlEncode(field.second);
        logged->setObject(zobrin::ZBRString::createWithString(field.second), field.first);
    }
    engine::log("post Data %s", zobrin::ZBRJSONParser::GetJsonString(logged).c_str());
    Notifications()->addObserver(this,
                                 engine::callfuncO_selector(&KSAdvanceAnalyticsManager::OnRequestComplete),
                                 kEventNotification, nullptr);
    SendBody(m_serverURL, body, kEventNotification, m_postDataConnection);
    m_requestInFlight = true;
}

void KSAdvanceAnalyticsManager::OnRequestComplete(engine::Object* reply) {
    // An earlier request's reply, after a reload took that one from its exchange.
    if (m_postDataConnection && !m_postDataConnection->HasFinished()) return;
    // Every report registers the observer anew, so it must go after each reply, whether the
    // request worked or failed.
    Notifications()->removeObserver(this, kEventNotification);
    // The client's stored outcome comes before the argument, since ResumeAfterReload calls this
    // method without a reply object.
    const std::string text = m_postDataConnection ? m_postDataConnection->GetOutcome() : ReplyText(reply);
    if (text == kFailureReply) {
        OnRequestError(reply);
        return;
    }
    // Bounded by the queue's present length, in case it has become shorter since the request was
    // sent.
    const size_t sent = std::min(static_cast<size_t>(m_eventsInFlight), m_eventQueue->count());
    for (size_t i = 0; i < sent; ++i) {
        m_eventQueue->removeObjectAtIndex(0);
        if (m_queueIds.empty()) continue;
        // With ids 5, 6 and 7 sent and 8 queued in the meantime, the mark ends at 8: the next
        // write drops the three from the journal and 8 stays queued.
        m_sentBelow = m_queueIds.front() + 1;
        m_queueIds.pop_front();
    }
    m_eventsInFlight = 0;
    // Brings the new mark to the journal; until it is there, a restart would queue and send these
    // events again.
    StoreUnlessManual();
    m_requestInFlight = false;
    setPostDataConnection(nullptr);
}

// Takes up replies that did not reach their observers: a client that has finished is handled as if
// its notification had just come in.
void KSAdvanceAnalyticsManager::ResumeAfterReload() {
    // A request still on its way answers as usual.
    if (m_postTimeConnection && m_postTimeConnection->HasFinished())
        OnTimeRequestComplete(zobrin::ZBRString::createWithString(m_postTimeConnection->GetOutcome()));
    if (m_requestInFlight && m_postDataConnection && m_postDataConnection->HasFinished())
        OnRequestComplete(nullptr);
}

// Queue, ids and sent mark stay untouched, so the next TimerSync sends the same events again
// together with any newer ones.
void KSAdvanceAnalyticsManager::OnRequestError(engine::Object* reply) {
    engine::log("Request error: %s ", ReplyText(reply).c_str());
    m_requestInFlight = false;
}

namespace {

// The counted events start empty again on next use.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "KSAdvanceAnalyticsManager local storage",
                                   &LocalStorage::Purge);

}  // namespace

}  // namespace kestova
