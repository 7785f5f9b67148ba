#include "analytics/KSAdvanceAnalyticsManager.h"

#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kestova {

namespace {

int64_t Now() {
    return static_cast<int64_t>(zobrin::ZBRTimerPool::GetCurrentTime());
}

zobrin::ZBRNotificationCenter* Notifications() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

std::string ReplyText(engine::Object* reply) {
    auto* text = dynamic_cast<engine::String*>(reply);
    return text ? text->getString() : std::string();
}

int IntEntry(engine::Dictionary* stored, const char* key) {
    auto* text = dynamic_cast<engine::String*>(stored->objectForKey(key));
    return text ? std::atoi(text->getCString()) : 0;
}

// The whole text as a decimal integer (surrounding white space allowed).
bool ReadWholeNumber(const std::string& text, int64_t* value) {
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(start, &end, 10);
    if (end == start || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
    if (*end != '\0') return false;
    *value = parsed;
    return true;
}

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

const char* const kCounterKeys[] = {"_coinSourceCount",    "_coinSinkCount",        "_coinSourceAmount",
                                    "_coinSinkAmount",     "_secondarySourceCount", "_secondarySourceAmount",
                                    "_secondarySinkCount", "_secondarySinkAmount"};

LocalStorage* g_localStorage = nullptr;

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

std::string KSAnalyticsEvent::ToString() const {
    return ToStringWithTimeOffset(0);
}

std::string KSAnalyticsEvent::ToStringWithTimeOffset(int32_t offset) const {
    return std::to_string(m_time + offset) + "|" + m_type + "|" + m_value1 + "|" + m_value2 + "|" + m_value3 +
           "|" + std::to_string(m_count);
}

KSAnalyticsEvent* KSAnalyticsEvent::ParseFromString(const std::string& line) {
    const std::vector<std::string> parts = SplitAtBars(line);
    if (parts.size() != 6) {
        engine::log("ERROR: Invalid data format to parse for old analytics data");
        return nullptr;
    }
    auto* event = new KSAnalyticsEvent(parts[1], parts[2], parts[3], parts[4], std::atoi(parts[5].c_str()),
                                       std::strtoll(parts[0].c_str(), nullptr, 10));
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

void LocalStorage::initFromCCDictionary(engine::Dictionary* stored) {
    engine::Array* lines = new engine::Array();
    if (auto* storedLines = dynamic_cast<engine::Array*>(stored->objectForKey(kEventArrayKey))) {
        for (engine::Object* entry : *storedLines) {
            if (auto* text = dynamic_cast<engine::String*>(entry))
                lines->addObject(zobrin::ZBRString::createWithString(text->getString()));
        }
    }
    setEventArray(lines);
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

void KSAdvanceAnalyticsManager::SetUserID(const std::string& userId) {
    m_userId = userId;
    m_sessionId = GenerateRandomSessionID(m_userId);
}

std::string KSAdvanceAnalyticsManager::GetStorageKey() const {
    return "ZBRAAM_" + m_appId + "_" + m_userId;
}

void KSAdvanceAnalyticsManager::SendBody(const std::string& url, const std::string& body,
                                         const char* notification, zobrin::ZBRHTTPClient*& slot) {
    zobrin::ZBRHTTPClient* client = zobrin::ZBRHTTPClient::SendDataToServer(url, body, notification);
    engine::assignRetained(slot, client);
    if (client) client->release();  // the one the client came with; the field keeps its own
}

void KSAdvanceAnalyticsManager::StartSession() {
    if (m_sessionStarted || m_userId.empty()) return;
    m_sessionStarted = true;
    engine::log("Starting up ZBR Advanced Analytics Manager, session id: %s", m_sessionId.c_str());
    ReadFromLocalStorage();
    m_syncTimer.invalidate();
    m_syncTimer = zobrin::ZBRTimerHandle(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        m_syncInterval, this, engine::callfunc_selector(&KSAdvanceAnalyticsManager::TimerSync), true));
    m_running = true;
    m_offsetKnown = false;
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
    m_eventQueue->addObject(event);
    StoreUnlessManual();
}

namespace {

void Add(KSAdvanceAnalyticsManager* manager, const char* type, const std::string& value1,
         const std::string& value2, const std::string& value3, int count = 1) {
    auto* event = new KSAnalyticsEvent(type, value1, value2, value3, count);
    manager->AddEventToQueue(event);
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
    Add(this, KSAnalyticsEvent::PURCHASE, second, first, "");
}

void KSAdvanceAnalyticsManager::CountAndStore(int& count, int& amount, int32_t added) {
    amount += added;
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
        const int count = *total.count;
        const int amount = *total.amount;
        // Emptied before the event is queued, so the write it makes never holds
        // both the summary line and the totals it sums up.
        *total.count = 0;
        *total.amount = 0;
        if (count > 0) Add(this, total.type, std::to_string(amount), "", "", count);
    }
}

// ---- Storage ---------------------------------------------------------------------------

void KSAdvanceAnalyticsManager::StoreUnlessManual() {
    if (!m_manualFlush) WriteToLocalStorage();
}

void KSAdvanceAnalyticsManager::WriteToLocalStorage() {
    // Until the stored state is read, writing would put this process's empty
    // queue over the lines a previous one left unsent.
    if (!m_storageRead) return;
    LocalStorage* storage = LocalStorage::GetInstance();
    engine::Array* lines = new engine::Array();
    lines->reserve(m_eventQueue->count());
    for (engine::Object* entry : *m_eventQueue)
        lines->addObject(
            zobrin::ZBRString::createWithString(static_cast<KSAnalyticsEvent*>(entry)->ToString()));
    storage->setEventArray(lines);
    lines->release();
    storage->coinSourceCount = m_coinSourceCount;
    storage->coinSinkCount = m_coinSinkCount;
    storage->coinSourceAmount = m_coinSourceAmount;
    storage->coinSinkAmount = m_coinSinkAmount;
    storage->secondarySourceCount = m_secondarySourceCount;
    storage->secondarySourceAmount = m_secondarySourceAmount;
    storage->secondarySinkCount = m_secondarySinkCount;
    storage->secondarySinkAmount = m_secondarySinkAmount;
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->setEngineObject(storage->getAsDictionary(), GetStorageKey());
    settings->synchronize();
}

void KSAdvanceAnalyticsManager::ReadFromLocalStorage() {
    LocalStorage* storage = LocalStorage::GetInstance();
    if (auto* stored = dynamic_cast<engine::Dictionary*>(
            zobrin::ZBRUserDefaults::standardUserDefaults()->getEngineObject(GetStorageKey())))
        storage->initFromCCDictionary(stored);
    for (engine::Object* entry : *storage->getEventArray()) {
        auto* line = dynamic_cast<engine::String*>(entry);
        if (!line) continue;
        if (KSAnalyticsEvent* event = KSAnalyticsEvent::ParseFromString(line->getString()))
            m_eventQueue->addObject(event);
    }
    m_coinSourceCount = storage->coinSourceCount;
    m_coinSinkCount = storage->coinSinkCount;
    m_coinSourceAmount = storage->coinSourceAmount;
    m_coinSinkAmount = storage->coinSinkAmount;
    m_secondarySourceCount = storage->secondarySourceCount;
    m_secondarySourceAmount = storage->secondarySourceAmount;
    m_secondarySinkCount = storage->secondarySinkCount;
    m_secondarySinkAmount = storage->secondarySinkAmount;
    m_storageRead = true;
}

// ---- Sending ---------------------------------------------------------------------------

void KSAdvanceAnalyticsManager::OnTimeRequestComplete(engine::Object* reply) {
    Notifications()->removeObserver(this, kTimeNotification);
    const std::string text = ReplyText(reply);
    if (text == kFailureReply) {
        OnTimeRequestError(reply);
        return;
    }
    if (!text.empty()) {
        int64_t serverTime = 0;
        // A reply that is no number (a proxy's page, say) would otherwise move
        // every sent time back to about 1970.
        if (ReadWholeNumber(text, &serverTime))
            m_timeOffset = serverTime - Now();
        else
            engine::log("[KSAdvanceAnalyticsManager] the time reply is no number; taking offset 0");
    }
    m_offsetKnown = true;
    TimerSync();
    setPostTimeConnection(nullptr);
}

void KSAdvanceAnalyticsManager::OnTimeRequestError(engine::Object*) {
    engine::log("ERROR:Could not load server time, taking offset ZERO.");
    m_timeOffset = 0;
    m_offsetKnown = true;
}

void KSAdvanceAnalyticsManager::TimerSync() {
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
    SummarizeSourcesAndSinks();
    if (m_eventQueue->empty()) engine::log("Empty array, Going to send only duration ping");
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
    Notifications()->removeObserver(this, kEventNotification);
    const std::string text = m_postDataConnection ? m_postDataConnection->GetOutcome() : ReplyText(reply);
    if (text == kFailureReply) {
        OnRequestError(reply);
        return;
    }
    const size_t sent = std::min(static_cast<size_t>(m_eventsInFlight), m_eventQueue->count());
    for (size_t i = 0; i < sent; ++i) m_eventQueue->removeObjectAtIndex(0);
    m_eventsInFlight = 0;
    StoreUnlessManual();
    m_requestInFlight = false;
    setPostDataConnection(nullptr);
}

void KSAdvanceAnalyticsManager::ResumeAfterReload() {
    // A request still on its way answers as usual.
    if (m_postTimeConnection && m_postTimeConnection->HasFinished())
        OnTimeRequestComplete(zobrin::ZBRString::createWithString(m_postTimeConnection->GetOutcome()));
    if (m_requestInFlight && m_postDataConnection && m_postDataConnection->HasFinished())
        OnRequestComplete(nullptr);
}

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
