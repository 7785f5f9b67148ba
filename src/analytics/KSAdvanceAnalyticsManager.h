// The advanced analytics manager: a second, compact analytics client beside
// the in-house tracker. Events and the currency totals are kept as lines and
// counters per app and user in an append journal of the documents folder
// ("ZBRAAM_<app>_<user>.journal"; a line queued, a counter changed or lines
// acknowledged append a line or a few), the clock offset comes from the time
// service, and every sync interval all pending events go to the event service
// with the session's id and length. The lines and counters earlier versions
// kept in the settings store under "ZBRAAM_<app>_<user>" are moved into the
// journal once, at the first read, and then removed from the store. The
// analytics facade owns the one instance it may create. Main thread only; the
// requests run on the HTTP client's workers and their replies arrive as
// notifications.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "framework/core/ZBRAppendJournal.h"
#include "framework/core/ZBRTimer.h"
#include "net/http/ZBRHTTPClient.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace kestova {

// The platform names sent as "appPlatform".
struct KSAppPlatform {
    static constexpr const char* PLATFORM_NONE = "";
    static constexpr const char* PLATFORM_CANVAS = "P_CANVAS";
    static constexpr const char* PLATFORM_IOS = "P_IOS";
    static constexpr const char* PLATFORM_ANDROID = "P_ANDROID";
    static constexpr const char* PLATFORM_AMAZON = "P_AMAZON";
    static constexpr const char* PLATFORM_SAMSUNG = "P_SAMSUNG";
};

// One event; its line is "time|type|value 1|value 2|value 3|count".
class KSAnalyticsEvent : public engine::Object {
public:
    static constexpr const char* APP_STARTUP = "APPSTARTUP";
    static constexpr const char* NEW_INSTALL = "NEWINSTALL";
    static constexpr const char* LEVEL_UP = "LEVELUP";
    static constexpr const char* LOAD_TIME = "LOADTIME";
    static constexpr const char* ACTIVITY_START = "ACTIVITYSTART";
    static constexpr const char* ACTIVITY_END = "ACTIVITYEND";
    static constexpr const char* PURCHASE = "PURCHASE";
    static constexpr const char* COINSOURCE = "CURRENCYSOURCE";
    static constexpr const char* COINSINK = "CURRENCYSINK";
    static constexpr const char* SECONDARYSOURCE = "SECONDARYSOURCE";
    static constexpr const char* SECONDARYSINK = "SECONDARYSINK";
    static constexpr const char* PREVIOUS_SESSION_DURATION = "SESSIONDURATION";

    // A time of 0 means now (device clock).
    KSAnalyticsEvent(const std::string& type, const std::string& value1, const std::string& value2,
                     const std::string& value3, int count = 1, int64_t time = 0);

    // The line with the device time, as stored.
    std::string ToString() const;
    // The line with the offset added to the time, as sent.
    std::string ToStringWithTimeOffset(int32_t offset) const;
    // Autoreleased; null (logged) unless the line has exactly six parts.
    static KSAnalyticsEvent* ParseFromString(const std::string& line);

    const std::string& GetType() const { return m_type; }
    const std::string& GetValue1() const { return m_value1; }
    const std::string& GetValue2() const { return m_value2; }
    const std::string& GetValue3() const { return m_value3; }
    int GetCount() const { return m_count; }
    int64_t GetTime() const { return m_time; }

private:
    std::string m_type;
    std::string m_value1;
    std::string m_value2;
    std::string m_value3;
    int m_count;
    int64_t m_time;
};

// The manager's persistent state as earlier versions kept it: the event lines
// and the eight counters, in the dictionary form the settings store holds
// under "ZBRAAM_<app>_<user>"; read once when they move into the journal.
class LocalStorage : public engine::Object {
public:
    static constexpr const char* kEventArrayKey = "_eventArray";

    static LocalStorage* GetInstance();
    // Drops the instance (a new process, for the tests); the next GetInstance starts empty.
    static void Purge();

    // Autoreleased.
    engine::Dictionary* getAsDictionary() const;
    // Takes the lines and counters the dictionary holds; missing ones become empty or 0.
    void initFromCCDictionary(engine::Dictionary* stored);

    // Framework strings, one event line each.
    virtual engine::Array* getEventArray() const { return m_eventArray; }
    virtual void setEventArray(engine::Array* lines) { engine::assignRetained(m_eventArray, lines); }

    int coinSourceCount = 0;
    int coinSinkCount = 0;
    int coinSourceAmount = 0;
    int coinSinkAmount = 0;
    int secondarySourceCount = 0;
    int secondarySourceAmount = 0;
    int secondarySinkCount = 0;
    int secondarySinkAmount = 0;

    ~LocalStorage() override;

private:
    LocalStorage();

    engine::Array* m_eventArray = nullptr;
};

class KSAdvanceAnalyticsManager : public engine::Object {
public:
    static constexpr const char* kTimeNotification = "NotificationServerTimeRequestComplete";
    static constexpr const char* kEventNotification = "NotificationEventComplete";
    // The deployment settings holding the two service addresses.
    static constexpr const char* kServerURLSetting = "advanceAnalyticsEventURL";
    static constexpr const char* kServerTimeURLSetting = "advanceAnalyticsTimeURL";
    static constexpr int kDefaultSyncInterval = 30;
    static constexpr const char* kFailureReply = "ERROR";

    // Takes the service addresses from the deployment settings.
    KSAdvanceAnalyticsManager();
    ~KSAdvanceAnalyticsManager() override;

    void Initialize(const std::string& appId, const std::string& platform, const std::string& userId,
                    const std::string& version, int syncInterval);
    static std::string GenerateRandomSessionID(const std::string& prefix);
    std::string GetUserId() const { return m_userId; }
    void SetUserID(const std::string& userId);
    bool GetSessionStarted() const { return m_sessionStarted; }
    void StartSession();

    void SetServerURL(const std::string& url) { m_serverURL = url; }
    void SetServerTimeURL(const std::string& url) { m_serverTimeURL = url; }

    void TrackStandardEvent(const std::string& name);
    void TrackLevelUp(int previousLevel, int newLevel, int value);
    void TrackLoadingStart();
    void TrackLoadingComplete();
    void TrackActivityStart(const std::string& name, const std::string& value2, const std::string& value3);
    void TrackActivityEnd(const std::string& name, int64_t value2, const std::string& value3);
    void TrackPurchase(const std::string& first, const std::string& second);
    void TrackCoinSource(int32_t amount);
    void TrackCoinSink(int32_t amount);
    void TrackSecondarySource(int32_t amount);
    void TrackSecondarySink(int32_t amount);

    void SetManualFlushEnabled(bool enabled) { m_manualFlush = enabled; }
    void flushData() { WriteToLocalStorage(); }

    void AddEventToQueue(KSAnalyticsEvent* event);
    // The sync timer's callback.
    void TimerSync();
    void ReportEventsToBackEnd();
    void SummarizeSourcesAndSinks();
    // Restores the queue and the counters from the journal (moving in what the
    // settings store still holds of an earlier version).
    void ReadFromLocalStorage();
    // Brings the journal up to the queue and counters: appends what changed
    // since the last write (or saves them whole when that is less).
    void WriteToLocalStorage();
    // Observers of the two reply notifications: an engine string with the
    // reply. The events' reply is read from the request's own exchange, so an
    // earlier request's late reply is let pass.
    void OnTimeRequestComplete(engine::Object* reply);
    void OnTimeRequestError(engine::Object* reply);
    void OnRequestComplete(engine::Object* reply);
    void OnRequestError(engine::Object* reply);
    // After a reload dropped the notification queue: the reply of a request
    // that has finished was in it, and is taken from the exchange now.
    void ResumeAfterReload();

    virtual zobrin::ZBRHTTPClient* getPostDataConnection() const { return m_postDataConnection; }
    virtual void setPostDataConnection(zobrin::ZBRHTTPClient* client) {
        engine::assignRetained(m_postDataConnection, client);
    }
    virtual zobrin::ZBRHTTPClient* getPostTimeConnection() const { return m_postTimeConnection; }
    virtual void setPostTimeConnection(zobrin::ZBRHTTPClient* client) {
        engine::assignRetained(m_postTimeConnection, client);
    }

    // What the manager holds now.
    engine::Array* GetEventQueue() const { return m_eventQueue; }
    std::string GetSessionId() const { return m_sessionId; }
    int64_t GetTimeOffset() const { return m_timeOffset; }
    bool GetOffsetKnown() const { return m_offsetKnown; }
    bool GetRequestInFlight() const { return m_requestInFlight; }
    std::string GetStorageKey() const;
    // The journal's name in the documents folder: the storage key (any byte
    // that does not belong in a file name percent-encoded) and ".journal".
    std::string GetJournalFileName() const;

private:
    using Counters = std::array<int, 8>;

    Counters GetCounters() const;
    void SetCounters(const Counters& counters);
    void RestoreFromJournal();
    void MoveStoredLinesIn();
    // Marks the acknowledged lines sent, then removes them.
    void WriteSent();
    // The queue, the counters and the marks in one replacing save.
    void WriteWhole();
    void CountAndStore(int& count, int& amount, int32_t added);
    void StoreUnlessManual();
    void SendBody(const std::string& url, const std::string& body, const char* notification,
                  zobrin::ZBRHTTPClient*& slot);

    bool m_sessionStarted = false;
    std::string m_serverTimeURL;
    std::string m_serverURL;
    std::string m_appId;
    std::string m_platform = KSAppPlatform::PLATFORM_NONE;
    std::string m_userId;
    std::string m_version;
    engine::Array* m_eventQueue = nullptr;
    int m_syncInterval = kDefaultSyncInterval;
    int m_coinSourceCount = 0;
    int m_coinSinkCount = 0;
    int m_coinSourceAmount = 0;
    int m_coinSinkAmount = 0;
    int m_secondarySourceCount = 0;
    int m_secondarySourceAmount = 0;
    int m_secondarySinkCount = 0;
    int m_secondarySinkAmount = 0;
    std::string m_sessionId;
    int64_t m_sessionStart = 0;
    int m_eventsInFlight = 0;
    int64_t m_timeOffset = 0;
    bool m_running = false;
    bool m_requestInFlight = false;
    bool m_offsetKnown = false;
    int64_t m_loadingStart = 0;
    bool m_manualFlush = false;
    // Set once the stored lines and counters were read: a write before that
    // would replace them with this process's empty state.
    bool m_storageRead = false;
    std::unique_ptr<zobrin::ZBRAppendJournal> m_journal;
    // The journal id of each queued event, in queue order; ids only grow, so
    // the queue's order is the ids' order.
    std::deque<uint64_t> m_queueIds;
    uint64_t m_nextId = 0;
    // Events from this id on are not in the journal yet.
    uint64_t m_unwrittenFrom = 0;
    // Events below this id were acknowledged; the journal's mark says the same
    // of those below m_journalSentBelow.
    uint64_t m_sentBelow = 0;
    uint64_t m_journalSentBelow = 0;
    // The counters as the journal holds them.
    Counters m_writtenCounters{};
    // The digest of the settings store's lines and counters last moved in.
    std::string m_movedDigest;
    zobrin::ZBRTimerHandle m_syncTimer;
    zobrin::ZBRHTTPClient* m_postDataConnection = nullptr;
    zobrin::ZBRHTTPClient* m_postTimeConnection = nullptr;
};

}  // namespace kestova
