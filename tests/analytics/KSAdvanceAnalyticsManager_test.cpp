// The advanced analytics client against the local server: the clock offset,
// lines and counters per app and user in their journal (a crash mid-write and
// what earlier versions left in the settings store included), the interval
// posts with the session's id and length, acknowledgement and failure, the
// currency summaries and the lines that cannot be read back.
#include "analytics/KSAdvanceAnalyticsManager.h"

#include "engine/Array.h"
#include "engine/String.h"
#include "framework/core/ZBRAppendJournal.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using kestova::KSAdvanceAnalyticsManager;
using kestova::KSAnalyticsEvent;

// All the times the tests use have ten digits, from 1000000000 up to a few minutes past this one,
// so substr(10) on a stored or sent line cuts off exactly the stamp and leaves the text from the
// first bar on.
constexpr time_t kDeviceStart = 1800000000;
// The clock source is a plain function pointer and cannot carry state, so the time lives in a
// global. It moves only when a test adds to it; the real time spent waiting for a reply does not
// change it.
time_t g_now = kDeviceStart;
time_t FakeNow() {
    return g_now;
}

// The lines of the queue, stored form (device time).
std::vector<std::string> QueueLines(KSAdvanceAnalyticsManager* manager) {
    // The texts are copied out in queue order, so a result can still be compared after the manager
    // it came from has been released and another one started.
    std::vector<std::string> lines;
    for (engine::Object* entry : *manager->GetEventQueue())
        lines.push_back(static_cast<KSAnalyticsEvent*>(entry)->ToString());
    return lines;
}

// The order is part of the stored form: the journal keeps the counters as one record of values
// separated by spaces, without names, and StoredIn gives the first value to the first name here,
// the second to the second, and so on.
const char* const kCounterNames[] = {"_coinSourceCount",    "_coinSinkCount",        "_coinSourceAmount",
                                     "_coinSinkAmount",     "_secondarySourceCount", "_secondarySourceAmount",
                                     "_secondarySinkCount", "_secondarySinkAmount"};

// Twenty digits hold the largest 64-bit number, and the leading zeros make text order equal number
// order: 9 becomes 00000000000000000009 and sorts before 00000000000000000010, where a bare "9"
// would sort after "10". StoredIn relies on this for both its comparison and its map.
std::string EventId(uint64_t number) {
    char digits[24];
    snprintf(digits, sizeof digits, "%020llu", static_cast<unsigned long long>(number));
    return digits;
}

// The lines and counters kept for a restart, read back from the journal.
struct Stored {
    std::vector<std::string> lines;
    Json::Value counters;
};

class AdvanceAnalyticsThreads : public zbrtest::TempAppFoldersTest {
protected:
    // The settings store and the storage object outlive a single test, so both are cleared before
    // a manager can read them. The server is a member of the fixture and already exists here, so
    // its address can go into the settings, which must happen before Make reads them.
    void SetUp() override {
        TempAppFoldersTest::SetUp();
        zbrtest::InstallCertificateBundle(folders);
        zbrtest::UseDeploymentSettings();
        zobrin::ZBRUserDefaults::resetStandardUserDefaults();
        kestova::LocalStorage::Purge();
        g_now = kDeviceStart;
        zobrin::ZBRClock::SetSource(&FakeNow);
        PointSettingsAtServer();
    }
    // Drop comes first because it may still wait for a reply, and that needs the server and the
    // fake clock in place. The clock source is taken away afterwards so that later tests in the
    // same process do not run on g_now.
    void TearDown() override {
        Drop();
        kestova::LocalStorage::Purge();
        zobrin::ZBRClock::SetSource(nullptr);
        TempAppFoldersTest::TearDown();
    }
    void PointSettingsAtServer() {
        Json::Value settings;
        settings[KSAdvanceAnalyticsManager::kServerURLSetting] = server.BaseURL() + "/eventtracker.php";
        settings[KSAdvanceAnalyticsManager::kServerTimeURLSetting] = server.BaseURL() + "/time.php";
        ASSERT_TRUE(zobrin::ZBRDeploymentSettings::LoadFromText(
            Json::writeString(Json::StreamWriterBuilder(), settings)));
    }
    // A manager as the facade would make it; not started.
    KSAdvanceAnalyticsManager* Make(const std::string& user = "1000001", const std::string& app = "app",
                                    int interval = 30) {
        // The fixture holds one manager at a time, so the previous one is finished and released
        // first. That lets a test call Make again in a loop or straight after a restart.
        Drop();
        manager = new KSAdvanceAnalyticsManager();
        manager->Initialize(app, kestova::KSAppPlatform::PLATFORM_ANDROID, user, "2.4.0", interval);
        return manager;
    }
    // Started, with the time reply handled (and the first post answered); the
    // server's clock agrees with the device's, so sent lines equal stored ones.
    KSAdvanceAnalyticsManager* Started(const std::string& user = "1000001", const std::string& app = "app") {
        // The reply names the same second as g_now, which gives an offset of 0. The rule serves
        // one request only and must be in place before StartSession asks for the time.
        Json::Value sameClock;
        sameClock["time"] = static_cast<Json::Int64>(g_now);
        Script("/time.php", sameClock);
        Make(user, app);
        manager->StartSession();
        EXPECT_TRUE(RunUntil([this] { return manager->GetOffsetKnown(); }));
        // A usable time reply starts the first post by itself. Once that is answered normally, the
        // start-up line is acknowledged, so callers begin with an empty queue and one post already
        // counted on the server.
        AwaitReply();
        return manager;
    }
    // The process ends: replies are awaited, the settings store is saved and
    // loaded afresh, and the storage object is gone.
    void Restart() {
        // The manager goes first: Drop still handles outstanding replies, and those can change
        // what is stored. Purging before that would let the old run write into the state meant for
        // the new one.
        Drop();
        zobrin::ZBRUserDefaults::Purge();
        kestova::LocalStorage::Purge();
    }
    void Drop() {
        // Make, Restart and TearDown all call this, often one after the other, so a missing
        // manager is a normal case.
        if (!manager) return;
        // A failed time reply leaves its client held, so the offset tells that it came.
        RunUntil([this] {
            // A manager that was made but never started gets no offset, so the offset is waited
            // for only once a session runs. The outcome of the wait is not checked: the manager is
            // released even if the replies did not come.
            return !manager->GetRequestInFlight() &&
                   (!manager->GetSessionStarted() || manager->GetOffsetKnown());
        });
        manager->release();
        manager = nullptr;
    }
    // Timers run first and queued notifications after them. A timer becomes due only when g_now
    // has been moved, so any number of frames spent waiting for a reply does not set off another
    // interval.
    static void Frame() {
        zobrin::ZBRTimer::UpdateTimer();
        zbrtest::RunFrame();
    }
    // A frame runs before the condition is looked at, so even a condition that already holds costs
    // one frame. Tests that must leave a reply unhandled call WaitFor directly instead.
    static bool RunUntil(const std::function<bool()>& done) {
        return zbrtest::WaitFor([&] {
            Frame();
            return done();
        });
    }
    // This returns after a single frame when nothing is under way, so it proves an answer only if
    // a request was started before. A failed assertion leaves this helper but not the calling
    // test.
    void AwaitReply() {
        ASSERT_TRUE(RunUntil([this] { return !manager->GetRequestInFlight(); }));
    }
    // One tick of the sync interval, and its reply.
    void Tick(int interval = 30) {
        // The clock moves before the frame so that the interval timer is due in it. The request is
        // then in flight when AwaitReply starts to look; a failed post ends the wait just as an
        // acknowledged one does.
        g_now += interval;
        Frame();
        AwaitReply();
    }
    Json::Value Posts() { return server.Kept("aam_events")["posts"]; }
    // Without any post this is a null value. Members read from it are null too and turn into empty
    // texts, so a missing post shows up as a failed comparison and not as a crash.
    Json::Value LastPost() {
        const Json::Value posts = Posts();
        return posts.empty() ? Json::Value() : posts[posts.size() - 1];
    }
    // By default the rule answers one matching request and the server then goes back to its normal
    // replies. Tests in which no post may ever be acknowledged pass -1 for times. The rule has to
    // be set before the frame that sends the request.
    void Script(const std::string& path, const Json::Value& action, int times = 1) {
        Json::Value rule;
        rule["match"]["path"] = path;
        rule["action"] = action;
        rule["times"] = times;
        ASSERT_TRUE(server.Script(rule));
    }
    // What a restart reads of the journal: the event lines not marked sent,
    // in id order, and the counters (0 when none were written).
    static Stored StoredIn(const std::string& journalName) {
        // The file is opened by name through a journal object of its own, so this shows what is
        // really on file and works both beside a running manager and after it is gone.
        zobrin::ZBRAppendJournal journal(journalName);
        journal.Open();
        // The mark is the first id that has not been acknowledged. With a mark of 3, ids 1 and 2
        // are skipped and 3 is kept; without a mark the limit is 0 and every event line counts.
        const std::string* sentMark = journal.Find("sent");
        const std::string sentBelow = EventId(sentMark ? std::stoull(*sentMark) : 0);
        std::map<std::string, std::string> lines;
        // Event ids are exactly 20 characters long, which keeps the "sent" and "counters" records
        // out. The map puts the lines in id order, and a later record with the same id replaces
        // the earlier one.
        for (const zobrin::ZBRAppendJournal::Record& record : journal.Records())
            if (record.id.size() == 20 && record.id >= sentBelow) lines[record.id] = record.text;
        Stored stored;
        for (const auto& line : lines) stored.lines.push_back(line.second);
        // Each name gets its "0" before the record is read, so a missing record, or one with too
        // few values, leaves zeros and not absent members.
        for (const char* name : kCounterNames) stored.counters[name] = "0";
        if (const std::string* counters = journal.Find("counters")) {
            std::istringstream values(*counters);
            std::string value;
            for (const char* name : kCounterNames)
                if (values >> value) stored.counters[name] = value;
        }
        return stored;
    }
    Stored StoredNow() const { return StoredIn(manager->GetJournalFileName()); }
    // The process ends and starts again, reading what was kept; nothing is
    // sent, as neither service answers.
    void StartUnanswered(const std::string& user = "1000001") {
        // Both addresses are replaced after Make, which sets the manager up, and before
        // StartSession, which asks for the time at once. The time request fails and sets the
        // offset to 0; that is enough for a later Drop to finish, and no post goes out because
        // g_now stays where it is.
        Restart();
        Make(user);
        manager->SetServerTimeURL("https://127.0.0.1:9/time.php");
        manager->SetServerURL("https://127.0.0.1:9/eventtracker.php");
        manager->StartSession();
    }
    // What a restart's first post would carry: the lines read back, its own
    // start-up and the counters read back summed into lines.
    std::vector<std::string> ReadBack(const std::string& user) {
        StartUnanswered(user);
        // Summing turns the counters into queue lines, so one list shows lines and coins together.
        // The summary lines are themselves written to the journal and the counters return to 0, so
        // reading back a second time gives the same list plus one more start-up line.
        manager->SummarizeSourcesAndSinks();
        return QueueLines(manager);
    }

    zbrtest::LocalGameServer server;
    KSAdvanceAnalyticsManager* manager = nullptr;
};

std::string Stamp(int64_t time) {
    return std::to_string(time);
}

TEST_F(AdvanceAnalyticsThreads, TheTimeReplySetsTheOffsetThatEverySentLineCarries) {
    struct Case {
        const char* name;
        Json::Value action;
        bool sentAtOnce;  // a usable reply sends at once; a failed one waits for the tick
        int64_t offset;
    };
    Json::Value ahead;
    ahead["time"] = static_cast<Json::Int64>(kDeviceStart + 100);
    Json::Value failed;
    failed["fail"] = true;
    Json::Value dropped;
    dropped["drop"] = true;
    Json::Value notANumber;
    notANumber["body"] = "<html>busy</html>";
    Json::Value empty;
    empty["body"] = "";
    const Case cases[] = {
        {"100 s ahead", ahead, true, 100}, {"scripted failure", failed, false, 0},
        {"no answer", dropped, false, 0},  {"not a number", notANumber, true, 0},
        {"empty reply", empty, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The posts of the previous case are dropped so that the count of 1 below belongs to this
        // case alone. The clock is set back too, because a case that waited for the tick has moved
        // it by 30 seconds.
        ASSERT_TRUE(server.Reset());
        g_now = kDeviceStart;
        Script("/time.php", c.action);
        Make();
        manager->StartSession();
        const std::vector<std::string> stored = QueueLines(manager);
        // The cases share one user and therefore one journal. A single line here also proves that
        // the previous case had its start-up acknowledged. It carries device time; the offset is
        // added only to what is sent, so 1800000000 goes out as 1800000100 in the first case.
        ASSERT_EQ(stored, std::vector<std::string>{Stamp(kDeviceStart) + "|APPSTARTUP||||1"});
        ASSERT_TRUE(RunUntil([this] { return manager->GetOffsetKnown(); }));
        EXPECT_EQ(manager->GetTimeOffset(), c.offset);
        AwaitReply();
        if (!c.sentAtOnce) {
            // A failed time request still makes the offset known, as 0, but does not start a post.
            // The start-up line waits for the 30 second tick.
            EXPECT_TRUE(Posts().empty());
            Tick();
        }
        ASSERT_EQ(Posts().size(), 1u);
        EXPECT_EQ(LastPost()["lines"][0].asString(), Stamp(kDeviceStart + c.offset) + "|APPSTARTUP||||1");
    }
}

TEST_F(AdvanceAnalyticsThreads, TheServersOwnClockGivesTheOffsetFromTheDeviceClock) {
    g_now = 1000000000;  // the device clock is far behind
    Make();
    manager->StartSession();
    ASSERT_TRUE(RunUntil([this] { return manager->GetOffsetKnown(); }));
    // The time service is not scripted here and answers with the real time, so the expected offset
    // comes from time() and not from g_now. The tolerance of 5 covers the seconds that may pass
    // between the two readings.
    const int64_t expected = static_cast<int64_t>(time(nullptr)) - 1000000000;
    EXPECT_NEAR(static_cast<double>(manager->GetTimeOffset()), static_cast<double>(expected), 5.0);
    EXPECT_EQ(server.Kept("aam_time")["asked"].asInt(), 1);
}

TEST_F(AdvanceAnalyticsThreads, EachTrackerQueuesItsLineAndNothingIsQueuedBeforeTheSession) {
    Make();
    manager->TrackActivityStart("early", "", "");
    manager->TrackStandardEvent("APPSTARTUP");
    EXPECT_TRUE(QueueLines(manager).empty()) << "dropped before the session runs";
    manager->StartSession();
    const int64_t t = kDeviceStart;
    // Loading starts at t and is completed after g_now has moved by 7, which gives the 7 in the
    // LOADTIME line. No frame runs from here to the end of the table, so no reply can shorten the
    // queue between two cases.
    manager->TrackLoadingStart();
    g_now += 7;
    struct Case {
        std::function<void()> track;
        std::string line;  // empty: no event
    };
    // A line is time, name, three values and a count. TrackPurchase writes its second argument
    // before its first. LEVELUP is refused as a standard event because it has a tracker of its
    // own, and a coin source only raises counters until the next send. The activity score is
    // larger than 32 bits on purpose of the check that it is not cut.
    const Case cases[] = {
        {[this] { manager->TrackStandardEvent("NEWINSTALL"); }, Stamp(t + 7) + "|NEWINSTALL||||1"},
        {[this] { manager->TrackStandardEvent("LEVELUP"); }, ""},
        {[this] { manager->TrackLevelUp(4, 5, 0); }, Stamp(t + 7) + "|LEVELUP|4|5|0|1"},
        {[this] { manager->TrackLoadingComplete(); }, Stamp(t + 7) + "|LOADTIME|7|||1"},
        {[this] { manager->TrackActivityStart("bingo", "room 3", "x"); },
         Stamp(t + 7) + "|ACTIVITYSTART|bingo|room 3|x|1"},
        {[this] { manager->TrackActivityEnd("bingo", -12345678901LL, "y"); },
         Stamp(t + 7) + "|ACTIVITYEND|bingo|-12345678901|y|1"},
        {[this] { manager->TrackPurchase("first", "second"); }, Stamp(t + 7) + "|PURCHASE|second|first||1"},
        {[this] { manager->TrackCoinSource(50); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const size_t before = manager->GetEventQueue()->count();
        c.track();
        const std::vector<std::string> lines = QueueLines(manager);
        if (c.line.empty()) {
            EXPECT_EQ(lines.size(), before);
        } else {
            ASSERT_EQ(lines.size(), before + 1);
            EXPECT_EQ(lines.back(), c.line);
        }
    }
    manager->Initialize("other", "P_IOS", "2", "9", 5);
    EXPECT_EQ(manager->GetUserId(), "1000001") << "a running manager is not initialised again";
}

TEST_F(AdvanceAnalyticsThreads, PostsCarryTheSessionAndItsLengthOnTheInterval) {
    Started("77");
    ASSERT_EQ(Posts().size(), 1u);
    const Json::Value first = LastPost();
    const std::vector<std::string> names = {"sessionID",   "recordCount", "appID",           "userID",
                                            "appPlatform", "appVersion",  "sessionDuration", "events"};
    ASSERT_EQ(first["names"].size(), names.size());
    // The index is cast because a size_t fits the signed and unsigned index overloads of
    // Json::Value equally well and the call would be ambiguous.
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(first["names"][static_cast<int>(i)].asString(), names[i]);
    EXPECT_EQ(first["fields"]["sessionID"].asString(), "77_" + Stamp(kDeviceStart));
    EXPECT_EQ(first["fields"]["recordCount"].asString(), "1");
    EXPECT_EQ(first["fields"]["appID"].asString(), "app");
    EXPECT_EQ(first["fields"]["userID"].asString(), "77");
    EXPECT_EQ(first["fields"]["appPlatform"].asString(), "P_ANDROID");
    EXPECT_EQ(first["fields"]["appVersion"].asString(), "2.4.0");
    EXPECT_EQ(first["fields"]["sessionDuration"].asString(), "0");
    EXPECT_TRUE(QueueLines(manager).empty()) << "acknowledged";

    manager->TrackLevelUp(1, 2, 0);
    // The clock stands at 29 seconds after the first post, then Tick(1) brings it to exactly 30,
    // so the two checks enclose the edge of the interval.
    g_now += 29;
    Frame();
    EXPECT_EQ(Posts().size(), 1u) << "not before the interval";
    Tick(1);
    ASSERT_EQ(Posts().size(), 2u);
    EXPECT_EQ(LastPost()["fields"]["sessionDuration"].asString(), "30");
    EXPECT_EQ(LastPost()["fields"]["sessionID"].asString(), "77_" + Stamp(kDeviceStart));
    EXPECT_EQ(LastPost()["lines"][0].asString().substr(10), "|LEVELUP|1|2|0|1");

    // A new user gives the running session a new id; its start and length stay.
    manager->SetUserID("78");
    // The new id takes the time of the SetUserID call, start + 30. This tick then moves the clock
    // to start + 60, and the length is still counted from the original start, hence 60 and not 30.
    Tick();
    EXPECT_EQ(LastPost()["fields"]["sessionID"].asString(), "78_" + Stamp(kDeviceStart + 30));
    EXPECT_EQ(LastPost()["fields"]["sessionDuration"].asString(), "60");
}

TEST_F(AdvanceAnalyticsThreads, WhileARequestIsInFlightTicksOnlyWaitAndAReplyRemovesOnlyWhatItCarried) {
    Started();
    // A duration-only post held by the server; an event queued meanwhile.
    Json::Value slow;
    // The delay is real time, long enough for the lines below to run while the request is out. The
    // fake clock can pass a whole interval in that time.
    slow["delay_ms"] = 400;
    Script("/eventtracker.php", slow);
    g_now += 30;
    Frame();
    ASSERT_TRUE(manager->GetRequestInFlight());
    manager->TrackActivityStart("meanwhile", "", "");
    g_now += 30;
    Frame();  // a tick while in flight: nothing more is posted
    AwaitReply();
    // One post comes from Started and one is the delayed one, so the tick in between added none.
    // With an empty queue the interval still posts, with a count of 0, to report the session
    // length.
    ASSERT_EQ(Posts().size(), 2u);
    EXPECT_EQ(LastPost()["fields"]["recordCount"].asString(), "0");
    EXPECT_EQ(LastPost()["fields"]["events"].asString(), "");
    ASSERT_EQ(QueueLines(manager).size(), 1u) << "the duration ping's reply removes nothing";

    Tick();
    ASSERT_EQ(Posts().size(), 3u);
    EXPECT_EQ(LastPost()["fields"]["recordCount"].asString(), "1");
    EXPECT_NE(LastPost()["lines"][0].asString().find("|ACTIVITYSTART|meanwhile|"), std::string::npos);
    EXPECT_TRUE(QueueLines(manager).empty());

    // Two sent, one more queued while they are under way: that one stays.
    manager->TrackActivityStart("a", "", "");
    manager->TrackActivityStart("b", "", "");
    Script("/eventtracker.php", slow);
    // The post takes a and b with it when the frame sends it; c is queued behind them. The reply
    // may remove only those two from the front, since clearing the whole queue would lose c
    // unsent.
    g_now += 30;
    Frame();
    manager->TrackActivityStart("c", "", "");
    AwaitReply();
    EXPECT_EQ(LastPost()["fields"]["recordCount"].asString(), "2");
    const std::vector<std::string> left = QueueLines(manager);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NE(left[0].find("|ACTIVITYSTART|c|"), std::string::npos);
    EXPECT_EQ(StoredNow().lines, left) << "the journal holds what is left";
}

// A reload drops the notification queue: the replies of finished requests
// it held are taken from their exchanges; a reply still to come is waited
// for, and an earlier request's late reply meanwhile changes nothing.
TEST_F(AdvanceAnalyticsThreads, AReloadDroppingTheQueueTakesTheRepliesFromTheirExchanges) {
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    auto reload = [this, center] {
        // A finished connection does not mean that its notification is queued yet. If the queue
        // were cleared too early, the notification would arrive afterwards in the normal way and
        // the path through the exchange would not be tested.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the worker's hand-over
        center->ClearFiredNotifications();
        manager->ResumeAfterReload();
    };
    Json::Value sameClock;
    sameClock["time"] = static_cast<Json::Int64>(g_now);
    Script("/time.php", sameClock);
    Make();
    manager->StartSession();
    // This waits without running frames. A frame would deliver the reply through the notification
    // queue before reload could drop it.
    ASSERT_TRUE(zbrtest::WaitFor([this] { return manager->getPostTimeConnection()->HasFinished(); }));
    reload();
    EXPECT_TRUE(manager->GetOffsetKnown()) << "the time reply was read from its exchange";
    AwaitReply();  // the first post, which the time reply starts

    manager->TrackActivityStart("dropped", "", "");
    g_now += 30;
    Frame();
    ASSERT_TRUE(manager->GetRequestInFlight());
    ASSERT_TRUE(zbrtest::WaitFor([this] { return manager->getPostDataConnection()->HasFinished(); }));
    reload();
    EXPECT_FALSE(manager->GetRequestInFlight());
    EXPECT_TRUE(QueueLines(manager).empty()) << "the events' reply was read from its exchange";

    Json::Value slow;
    // The delay must outlast the pause inside reload, so that the exchange is still open when the
    // manager resumes and it has to go on waiting.
    slow["delay_ms"] = 1500;
    Script("/eventtracker.php", slow);
    manager->TrackActivityStart("slow", "", "");
    g_now += 30;
    Frame();
    ASSERT_TRUE(manager->GetRequestInFlight());
    reload();
    // This stands for the late reply of an earlier request. It must neither end the wait nor
    // acknowledge the "slow" line, which the next two checks confirm.
    center->postNotification(KSAdvanceAnalyticsManager::kEventNotification,
                             zobrin::ZBRString::createWithString("1"), false);
    Frame();
    EXPECT_TRUE(manager->GetRequestInFlight()) << "still on its way";
    EXPECT_EQ(QueueLines(manager).size(), 1u);
    AwaitReply();
    EXPECT_TRUE(QueueLines(manager).empty());
    EXPECT_NE(LastPost()["lines"][0].asString().find("|ACTIVITYSTART|slow|"), std::string::npos);
}

TEST_F(AdvanceAnalyticsThreads, OnlyTheFailureMarkKeepsTheEventsAndTheNextTickSendsThemAgain) {
    struct Case {
        const char* name;
        Json::Value action;
        bool kept;
    };
    Json::Value failed;
    failed["fail"] = true;
    Json::Value dropped;
    dropped["drop"] = true;
    Json::Value zero;
    zero["body"] = "0";
    Json::Value empty;
    empty["body"] = "";
    Json::Value refusedPage;
    refusedPage["status"] = 500;
    refusedPage["body"] = "Internal Server Error";
    const Case cases[] = {{"scripted failure", failed, true},
                          {"connection dropped", dropped, true},
                          {"a reply of 0", zero, false},
                          {"an empty reply", empty, false},
                          {"an error page", refusedPage, false}};
    // All cases run in one session, so each has to leave the queue empty for the next. A kept case
    // does so by sending everything again on a normal reply.
    Started();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->TrackActivityStart(c.name, "", "");
        manager->TrackCoinSink(5);
        Script("/eventtracker.php", c.action);
        Tick();
        if (!c.kept) {
            EXPECT_TRUE(QueueLines(manager).empty()) << "any other reply acknowledges";
            continue;
        }
        const std::vector<std::string> kept = QueueLines(manager);
        // The activity is one line and the coin sink becomes the second when the tick sums it.
        // After the failure that total exists only as a line; if the counters kept it as well, the
        // 5 would be sent twice.
        ASSERT_EQ(kept.size(), 2u);
        EXPECT_EQ(kept[1].substr(10), "|CURRENCYSINK|5|||1");
        EXPECT_EQ(StoredNow().lines, kept);
        EXPECT_EQ(StoredNow().counters["_coinSinkCount"].asString(), "0")
            << "the summed totals are not also kept as counters";
        // Sent again, with a newer event and a new summary.
        manager->TrackActivityStart("newer", "", "");
        manager->TrackCoinSink(7);
        Tick();
        const Json::Value lines = LastPost()["lines"];
        // The old summary is sent again unchanged and the new sink gets its own line: 5 and 7 stay
        // apart and are not merged into 12.
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0].asString(), kept[0]);
        EXPECT_EQ(lines[1].asString(), kept[1]);
        EXPECT_EQ(lines[2].asString().substr(10), "|ACTIVITYSTART|newer|||1");
        EXPECT_EQ(lines[3].asString().substr(10), "|CURRENCYSINK|7|||1");
        EXPECT_TRUE(QueueLines(manager).empty());
    }
}

TEST_F(AdvanceAnalyticsThreads, SourcesAndSinksAreSummedIntoOneEventEachAtTheNextSend) {
    Started();
    // Twenty sources of 50 give an amount of 1000 and a count of 20, and the sinks of 10 and 15
    // give 25 and 2. The summary lines come in a fixed order, coins before secondary and source
    // before sink, whatever order they were tracked in.
    for (int i = 0; i < 20; ++i) manager->TrackCoinSource(50);
    manager->TrackSecondarySink(3);
    manager->TrackCoinSink(10);
    manager->TrackCoinSink(15);
    manager->TrackSecondarySource(9);
    EXPECT_EQ(StoredNow().counters["_coinSourceAmount"].asString(), "1000");
    EXPECT_EQ(StoredNow().counters["_coinSourceCount"].asString(), "20");
    Tick();
    const Json::Value lines = LastPost()["lines"];
    ASSERT_EQ(lines.size(), 4u);
    const std::string stamp = Stamp(kDeviceStart + 30);
    EXPECT_EQ(lines[0].asString(), stamp + "|CURRENCYSOURCE|1000|||20");
    EXPECT_EQ(lines[1].asString(), stamp + "|CURRENCYSINK|25|||2");
    EXPECT_EQ(lines[2].asString(), stamp + "|SECONDARYSOURCE|9|||1");
    EXPECT_EQ(lines[3].asString(), stamp + "|SECONDARYSINK|3|||1");
    const Json::Value counters = StoredNow().counters;
    for (const std::string& name : counters.getMemberNames())
        EXPECT_EQ(counters[name].asString(), "0") << name;

    manager->TrackCoinSource(1);
    Tick();
    ASSERT_EQ(LastPost()["lines"].size(), 1u);
    EXPECT_EQ(LastPost()["lines"][0].asString().substr(10), "|CURRENCYSOURCE|1|||1")
        << "counted from 0 again";
}

TEST_F(AdvanceAnalyticsThreads, LinesAndCountersAreKeptPerAppAndUserAndSurviveARestart) {
    Json::Value failed;
    failed["fail"] = true;
    Started("5", "bingo");
    Script("/eventtracker.php", failed, -1);
    manager->TrackActivityEnd("say \"hi\" \\", 42, "v3");
    manager->TrackPurchase("pack", "4.99");
    manager->TrackSecondarySource(12);
    const std::vector<std::string> kept = QueueLines(manager);
    // The start-up line was acknowledged before the failing rule was set, and the secondary source
    // is still only a counter, so just the two events are left.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(manager->GetStorageKey(), "ZBRAAM_bingo_5");
    EXPECT_EQ(manager->GetJournalFileName(), "ZBRAAM_bingo_5.journal");
    const Stored stored = StoredIn("ZBRAAM_bingo_5.journal");
    EXPECT_EQ(stored.lines, kept);
    EXPECT_EQ(stored.counters["_secondarySourceAmount"].asString(), "12");
    EXPECT_EQ(stored.counters["_secondarySourceCount"].asString(), "1");

    // Another user of the same app, and the same user of another app, start empty.
    struct Other {
        const char* user;
        const char* app;
    };
    for (const Other& other : {Other{"6", "bingo"}, Other{"5", "slots"}}) {
        SCOPED_TRACE(std::string(other.app) + "/" + other.user);
        Restart();
        Make(other.user, other.app);
        manager->StartSession();
        EXPECT_EQ(QueueLines(manager).size(), 1u) << "only its own start-up";
    }

    // The same app and user after a restart: the same events, counters too;
    // tracking before the session starts does not write over them.
    Restart();
    Make("5", "bingo");
    // This source is dropped because no session runs yet. If it were counted, an empty in-memory
    // state could overwrite the journal before StartSession has read it.
    manager->TrackCoinSource(3);
    EXPECT_EQ(StoredIn("ZBRAAM_bingo_5.journal").lines, kept);
    manager->StartSession();
    std::vector<std::string> expected = kept;
    expected.push_back(Stamp(g_now) + "|APPSTARTUP||||1");
    EXPECT_EQ(QueueLines(manager), expected);
    manager->TrackSecondarySource(1);
    // The 12 from before the restart is read back and 1 is added. No frame has run since the
    // start, so nothing has summed the counters away.
    EXPECT_EQ(StoredIn("ZBRAAM_bingo_5.journal").counters["_secondarySourceAmount"].asString(), "13");
}

// A crash while the last change was being written: whatever part of it
// reached the journal, a restart reads the state from before the change, or
// the one after it once the change's first line is whole (an acknowledgement
// marks its lines sent before it removes them; a summary is written before
// the counters it empties), so no line is lost or sent twice and no coin is
// counted twice; and the journal takes the next start's lines after the cut.
TEST_F(AdvanceAnalyticsThreads, ACrashWritingTheLastChangeLosesNothingAndRepeatsNothing) {
    Json::Value failed;
    failed["fail"] = true;
    Json::Value slow;
    slow["delay_ms"] = 300;
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"an event", [] {}, [this] { manager->TrackActivityStart("three", "", ""); }},
        {"a coin count", [] {}, [this] { manager->TrackCoinSource(40); }},
        {"a summary kept after a failed post", [&] { Script("/eventtracker.php", failed); },
         [this] { Tick(); }},
        {"an acknowledgement",
         [&] {
             // Three lines on their way, two more queued meanwhile.
             Script("/eventtracker.php", slow);
             g_now += 30;
             Frame();
             ASSERT_TRUE(manager->GetRequestInFlight());
             manager->TrackActivityStart("three", "", "");
             manager->TrackActivityStart("four", "", "");
         },
         [this] { AwaitReply(); }},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Each case has its own user and so its own journal file; no case can see lines or marks
        // left by another.
        const std::string user = "crash" + std::to_string(i);
        ASSERT_TRUE(server.Reset());
        Started(user);
        manager->TrackActivityStart("one", "", "");
        manager->TrackCoinSource(25);
        manager->TrackActivityStart("two", "", "");
        c.prepare();
        const std::string journal = manager->GetJournalFileName();
        const std::string before = zbrtest::TempAppFolders::ReadDocument(journal);
        c.change();
        const std::string after = zbrtest::TempAppFolders::ReadDocument(journal);
        ASSERT_GT(after.size(), before.size());
        ASSERT_EQ(after.compare(0, before.size(), before), 0) << "the change was appended";
        // This is the position just after the first line break of the change. If the old file has
        // 100 bytes and the first new line has 20, it is 120: cuts at 100 to 119 must read as the
        // old state, and cuts from 120 on as the new one.
        const size_t firstLineEnd = after.find('\n', before.size()) + 1;
        zbrtest::TempAppFolders::WriteDocument(journal, before);
        const std::vector<std::string> was = ReadBack(user);
        zbrtest::TempAppFolders::WriteDocument(journal, after);
        const std::vector<std::string> is = ReadBack(user);
        ASSERT_NE(was, is);
        for (size_t cut = before.size(); cut < after.size(); ++cut) {
            // The manager of the previous round is ended before the file is replaced, so its last
            // replies cannot touch the shortened journal.
            Restart();
            zbrtest::TempAppFolders::WriteDocument(journal, after.substr(0, cut));
            const std::vector<std::string> read = ReadBack(user);
            ASSERT_EQ(read, cut < firstLineEnd ? was : is) << "cut at " << cut;
            // A second start on the same file must find everything the first one wrote after the
            // cut, with only its own start-up added. A broken last line that swallowed the next
            // one would show here.
            std::vector<std::string> next = read;
            next.push_back(Stamp(g_now) + "|APPSTARTUP||||1");
            ASSERT_EQ(ReadBack(user), next) << "cut at " << cut;
        }
    }
}

// Earlier versions kept the lines and counters in the settings store: they
// move into the journal at the first start and leave the store; a start whose
// removal from the store never reached its file does not queue them again;
// and the service receives them, and the counters' summary, once and in order.
TEST_F(AdvanceAnalyticsThreads, WhatTheSettingsStoreHeldMovesIntoTheJournalOnce) {
    // The key is built from the default app and user of Make, so the manager started below looks
    // for its old state under exactly this name.
    const std::string key = "ZBRAAM_app_1000001";
    const std::vector<std::string> old = {Stamp(kDeviceStart - 600) + "|LEVELUP|1|2|0|1",
                                          Stamp(kDeviceStart - 300) + "|ACTIVITYSTART|a b|x||1"};
    kestova::LocalStorage* storage = kestova::LocalStorage::GetInstance();
    engine::Array* lines = engine::Array::create();
    for (const std::string& line : old) lines->addObject(zobrin::ZBRString::createWithString(line));
    storage->setEventArray(lines);
    storage->coinSinkCount = 2;
    storage->coinSinkAmount = 30;
    zobrin::ZBRUserDefaults::standardUserDefaults()->setEngineObject(storage->getAsDictionary(), key);
    Restart();
    // Restart has saved the store, so this text is the file with the old state still in it. It is
    // put back later to play a start whose removal was never saved.
    const std::string withOldState =
        zbrtest::TempAppFolders::ReadDocument(zobrin::ZBRUserDefaults::kStandardFileName);
    ASSERT_NE(withOldState.find("ACTIVITYSTART|a b|x"), std::string::npos);

    const std::string startUp = Stamp(kDeviceStart) + "|APPSTARTUP||||1";
    std::vector<std::string> expected = old;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "the store's removal lost");
        if (start == 1) {
            Restart();  // the store's file is not written again after this
            zbrtest::TempAppFolders::WriteDocument(zobrin::ZBRUserDefaults::kStandardFileName, withOldState);
        }
        StartUnanswered();
        // Nothing is acknowledged in these starts, so the list grows by one start-up line each
        // time: three lines after the first start, four after the second. The old lines must not
        // appear again.
        expected.push_back(startUp);
        EXPECT_EQ(QueueLines(manager), expected);
        EXPECT_EQ(StoredNow().lines, expected);
        EXPECT_EQ(StoredNow().counters["_coinSinkCount"].asString(), "2");
        EXPECT_EQ(StoredNow().counters["_coinSinkAmount"].asString(), "30");
        Restart();
        EXPECT_EQ(zobrin::ZBRUserDefaults::standardUserDefaults()->getEngineObject(key), nullptr)
            << "gone from the store's file";
    }
    Restart();
    Started();
    expected.push_back(startUp);
    // The third start adds its own start-up, and only this send sums the counters, so the sink
    // line comes last. That makes six lines: two old ones, three start-ups and one summary of 30
    // over 2.
    expected.push_back(Stamp(kDeviceStart) + "|CURRENCYSINK|30|||2");
    const Json::Value sent = LastPost()["lines"];
    ASSERT_EQ(sent.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sent[static_cast<int>(i)].asString(), expected[i]);
    EXPECT_TRUE(StoredNow().lines.empty());
}

TEST_F(AdvanceAnalyticsThreads, ManualFlushWritesOnlyWhenAsked) {
    Started();
    // From here on trackers change only the queue and counters in memory, so the journal still
    // shows the state after the first acknowledgement until flushData is called.
    manager->SetManualFlushEnabled(true);
    manager->TrackActivityStart("held", "", "");
    manager->TrackCoinSource(4);
    EXPECT_TRUE(StoredNow().lines.empty());
    EXPECT_EQ(StoredNow().counters["_coinSourceCount"].asString(), "0");
    manager->flushData();
    EXPECT_EQ(StoredNow().lines, QueueLines(manager));
    EXPECT_EQ(StoredNow().counters["_coinSourceCount"].asString(), "1");
}

TEST_F(AdvanceAnalyticsThreads, ABarInAnActivityNameMakesItsStoredLineUnreadable) {
    Json::Value failed;
    failed["fail"] = true;
    Started();
    Script("/eventtracker.php", failed, -1);
    manager->TrackActivityStart("before", "", "");
    manager->TrackActivityStart("left|right", "", "");
    manager->TrackActivityStart("after", "", "");
    // The line with the extra bar splits into seven fields where a stored line has six. It is
    // skipped when read back, and its neighbours are kept in order; five fields are refused in the
    // same way.
    ASSERT_EQ(QueueLines(manager).size(), 3u) << "kept in memory as it is";
    Restart();
    Make();
    manager->StartSession();
    const std::vector<std::string> lines = QueueLines(manager);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(10), "|ACTIVITYSTART|before|||1");
    EXPECT_EQ(lines[1].substr(10), "|ACTIVITYSTART|after|||1");
    EXPECT_EQ(lines[2].substr(10), "|APPSTARTUP||||1");
    EXPECT_EQ(KSAnalyticsEvent::ParseFromString("1|A|b|c|d"), nullptr);
    EXPECT_EQ(KSAnalyticsEvent::ParseFromString("1|A|b|c|d|1|2"), nullptr);
}

TEST_F(AdvanceAnalyticsThreads, TextsThatMeanSomethingInAFormArriveAsTheyAre) {
    Started();
    // In a form body & and = separate fields, + stands for a space and % starts an escape. An
    // unescaped "fish & chips" would end its field early and add another one, which the check for
    // 8 names would catch.
    const std::string texts[] = {"fish & chips", "a=b", "1+1 = 2", "100% sure %41", "caf\xC3\xA9"};
    for (const std::string& text : texts) manager->TrackActivityStart(text, text, "");
    Tick();
    const Json::Value post = LastPost();
    EXPECT_EQ(post["names"].size(), 8u);
    ASSERT_EQ(post["lines"].size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(post["lines"][i].asString().substr(10),
                  "|ACTIVITYSTART|" + texts[i] + "|" + texts[i] + "||1");
}

TEST(AdvanceAnalyticsSettings, TheDeploymentNamesBothServicesAtTheirFixedPaths) {
    zbrtest::UseDeploymentSettings();
    struct Case {
        const char* setting;
        const char* path;
    };
    // This test does not use the fixture, so the settings are the deployment's own and not pointed
    // at the local server. The size check before substr keeps the subtraction from wrapping below
    // zero when an address is shorter than its path.
    for (const Case& c : {Case{KSAdvanceAnalyticsManager::kServerURLSetting, "/eventtracker.php"},
                          Case{KSAdvanceAnalyticsManager::kServerTimeURLSetting, "/time.php"}}) {
        SCOPED_TRACE(c.setting);
        const std::string url = zobrin::ZBRDeploymentSettings::GetString(c.setting);
        EXPECT_EQ(url.rfind("https://", 0), 0u);
        ASSERT_GT(url.size(), std::string(c.path).size());
        EXPECT_EQ(url.substr(url.size() - std::string(c.path).size()), c.path);
    }
}

}  // namespace
