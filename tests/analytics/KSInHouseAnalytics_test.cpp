// The in-house analytics tracker against the local server: batches of at most
// 31 records, acknowledgement and refusal, texts that need encoding, sessions
// and the server clock under a moved device clock, and the queue file (damaged
// ones included).
#include "analytics/KSInHouseAnalytics.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/LogCapture.h"
#include "engine/String.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using kestova::KSInHouseAnalytics;

// The device clock of these tests, in seconds; it moves when a test adds to it. SetUp does not set
// it back, so within one process a test starts where an earlier one left it. Build expected times
// from g_now, not from the starting number.
time_t g_now = 1800000000;
time_t FakeNow() {
    return g_now;
}

// Tests play the main loop by hand: timers and queued notifications run when a test calls Frame,
// directly or through RunUntil. The server and its replies work in real time, while the tracker's
// own seconds stand still until g_now is changed.
class InHouseTrackerThreads : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        TempAppFoldersTest::SetUp();
        zbrtest::InstallCertificateBundle(folders);
        zbrtest::UseDeploymentSettings();
        zobrin::ZBRUserDefaults::resetStandardUserDefaults();
        // Set before the tracker is started, so the times it takes from its start on come from
        // g_now.
        zobrin::ZBRClock::SetSource(&FakeNow);
        zbrtest::RestartAnalytics(server.BaseURL() + "/v2/tpc-tracker.php");
    }
    void TearDown() override {
        // A batch still on its way is given time to finish before the tracker is purged, so its
        // reply does not run into the next test. The result is ignored: after the time limit the
        // teardown goes on anyway.
        RunUntil([] { return !Tracker()->getPostDataConnection(); });
        kestova::KestovaAnalyticsManager::Purge();
        zobrin::ZBRClock::SetSource(nullptr);
        TempAppFoldersTest::TearDown();
    }
    static KSInHouseAnalytics* Tracker() {
        return kestova::KestovaAnalyticsManager::GetInstance()->GetInHouseAnalytics();
    }
    // What the queue's journal holds for a restart, its records' texts joined.
    static std::string OnDisk() {
        std::string joined;
        for (const std::string& text : zbrtest::JournalTexts(KSInHouseAnalytics::kJournalFileName))
            joined += text + "\n";
        return joined;
    }
    // The process ends and starts again.
    static void Restart(const std::string& url = zbrtest::kUnreachableTrackerURL) {
        // Purge comes first so that the next GetInstance makes a new manager, which has to read
        // its queue back from disk. With the default URL nothing the new tracker sends can reach
        // the test's server.
        kestova::KestovaAnalyticsManager::Purge();
        kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
        analytics->SetVersion("1.0.0");
        analytics->InitializeInHouseAnalytics("app", kestova::kPlatFormAndroid, url);
    }
    // Gives the queue in order as short names. A record without a label, such as a session start,
    // is shown by its action, so a queue may read "one", "two", "session_start".
    static std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const Json::Value& record : zbrtest::AnalyticsRecords())
            labels.push_back(record["opt_label"].asString().empty() ? record["action"].asString()
                                                                    : record["opt_label"].asString());
        return labels;
    }
    // One frame's work: the timers, then the queued notifications.
    static void Frame() {
        // Timers go first because a due timer hands its call to the notification queue; in this
        // order the call is delivered in the same frame and not one later.
        zobrin::ZBRTimer::UpdateTimer();
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        engine::AutoreleasePool::shared().drain();
    }
    // The limit of 20 seconds is measured on the steady clock, as g_now would not advance by
    // itself. The condition is tested before the first frame, so nothing runs if it already holds,
    // and once more at the end, so a success in the last frame still counts.
    static bool RunUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // The label comes back as "opt_label" and value1 as "opt_value1" in the record; the tests look
    // records up by these two members.
    static void Record(const std::string& label, const std::string& value1 = "") {
        Tracker()->TrackInhouseAnalytics("gui", "click", label, value1, "", "", "", "", "", "", "", "", "");
    }
    // The batches the server kept, each a list of records.
    Json::Value Batches() { return server.Kept("tracker")["batches"]; }
    int Refused() { return server.Kept("tracker")["refused"].asInt(); }
    // Gives the tracker its user and session without the facade's held events.
    void GiveUser(const std::string& user = "1000001") {
        // The order matters: a session does not start without a user, and its id is made of the
        // user and the server time, so both must be there before StartSession. That call also
        // queues a "session_start" record and sends the queue.
        Tracker()->SetUserID(user);
        Tracker()->SetServerTimeStamp(g_now);
        Tracker()->StartSession();
    }
    // Waits until no post is open, which says nothing about whether the batch was accepted; the
    // caller has to check the queue or the server. With no post open it returns at once. A failed
    // ASSERT here leaves this helper but not the calling test.
    void AwaitReply() {
        ASSERT_TRUE(RunUntil([] { return !Tracker()->getPostDataConnection(); }));
    }

    // As a member it exists before SetUp asks for its URL and outlives TearDown, which may still
    // be waiting for a reply. Each test gets a new one, so request and batch numbers count from 0.
    zbrtest::LocalGameServer server;
};

TEST_F(InHouseTrackerThreads, WithoutAUserNothingIsSentAndRecordsWaitOnDisk) {
    // Without a user this call has no effect: the session stays unstarted and no restart timer is
    // made. Records are still accepted, with empty user and session ids, and written to the
    // journal at once.
    Tracker()->StartSession();
    EXPECT_FALSE(Tracker()->GetSessionStarted());
    EXPECT_EQ(Tracker()->getRestartTimer(), nullptr);
    Record("waiting");
    EXPECT_EQ(zbrtest::AnalyticsRecords().size(), 1u);
    EXPECT_EQ(zbrtest::AnalyticsRecords()[0]["user_id"].asString(), "");
    EXPECT_EQ(zbrtest::AnalyticsRecords()[0]["session_id"].asString(), "");
    EXPECT_NE(OnDisk().find("waiting"), std::string::npos);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(InHouseTrackerThreads, BatchesHoldAtMost31RecordsAndLeaveOnlyWhenAcknowledged) {
    // 44 records and the session start make 45, which is one full batch of 31 and a rest of 14.
    for (int i = 1; i <= 44; ++i) Record("r" + std::to_string(i));
    GiveUser();  // queues "session_start" as the 45th record and sends
    AwaitReply();
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(Batches()[0].size(), 31u);
    EXPECT_EQ(Batches()[0][0]["opt_label"].asString(), "r1");
    EXPECT_EQ(Batches()[0][30]["opt_label"].asString(), "r31");
    EXPECT_EQ(zbrtest::AnalyticsRecords().size(), 14u) << "the acknowledged batch left the queue";
    // The default is true, so a flag that was not stored would fail here: the tracker has to have
    // written false after the acknowledgement.
    EXPECT_FALSE(
        zobrin::ZBRUserDefaults::standardUserDefaults()->getBool(KSInHouseAnalytics::kBatchPendingKey, true));

    // The acknowledgement does not itself send the rest; the 14 records wait for the next call to
    // process the queue. The session start was queued last, so it is at index 13.
    Tracker()->ProcessQueue();
    AwaitReply();
    ASSERT_EQ(Batches().size(), 2u);
    EXPECT_EQ(Batches()[1].size(), 14u);
    EXPECT_EQ(Batches()[1][13]["action"].asString(), "session_start");
    EXPECT_TRUE(zbrtest::AnalyticsRecords().empty());
    EXPECT_EQ(OnDisk(), "");
}

TEST_F(InHouseTrackerThreads, AFailedOrRefusedBatchStaysAtTheHeadAndIsPostedAgainUnchanged) {
    const char* answers[] = {"ERROR", "0", ""};
    GiveUser();
    AwaitReply();  // the session start goes out
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        Record("kept");
        // A rule without "times" answers one matching post and is then used up. That is why the
        // second post in this round gets the server's normal answer and is acknowledged.
        Json::Value rule;
        rule["match"]["path"] = "/v2/tpc-tracker.php";
        rule["action"]["body"] = answer;
        ASSERT_TRUE(server.Script(rule));
        // The session start was the first request, so the first round begins with 1: its failed
        // post is request 1 and the repetition request 2. The later rounds begin with 3 and 5.
        const size_t before = server.Requests().size();
        Tracker()->ProcessQueue();
        AwaitReply();
        EXPECT_EQ(zbrtest::AnalyticsRecords().size(), 1u);
        // Here the default is false, so a missing flag would fail. While the flag is set, the next
        // ProcessQueue posts the stored batch again and does not build a new one, which is what
        // keeps the two bodies equal.
        EXPECT_TRUE(zobrin::ZBRUserDefaults::standardUserDefaults()->getBool(
            KSInHouseAnalytics::kBatchPendingKey, false));
        Tracker()->ProcessQueue();
        AwaitReply();
        const Json::Value requests = server.Requests();
        ASSERT_EQ(requests.size(), before + 2);
        EXPECT_EQ(requests[static_cast<int>(before)]["body"], requests[static_cast<int>(before) + 1]["body"])
            << "the same body, digest included";
        EXPECT_TRUE(zbrtest::AnalyticsRecords().empty()) << "acknowledged the second time";
    }
}

TEST_F(InHouseTrackerThreads, TextsWithQuotesAmpersandsPlusAndPercentArriveByteIdentical) {
    // Each text would be changed by a missing encoding step: quotes and the backslash end or alter
    // a JSON string, "&" and "=" split form fields, "+" is read as a space, "%41" would arrive as
    // "A", and the last one holds characters of several bytes.
    const std::string texts[] = {"a \"quoted\" \\ text", "fish & chips=1", "1+1 = 2", "100% sure %41",
                                 "caf\xC3\xA9 \xE2\x82\xAC"};
    GiveUser();
    AwaitReply();
    for (const std::string& text : texts) Record(text, text);
    Tracker()->ProcessQueue();
    AwaitReply();
    EXPECT_EQ(Refused(), 0) << "every digest matched";
    // Batch 0 is the session start sent by GiveUser; the five texts travel together as batch 1, in
    // the order they were recorded.
    ASSERT_EQ(Batches().size(), 2u);
    ASSERT_EQ(Batches()[1].size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Batches()[1][i]["opt_label"].asString(), texts[i]);
        EXPECT_EQ(Batches()[1][i]["opt_value1"].asString(), texts[i]);
    }
    EXPECT_TRUE(zbrtest::AnalyticsRecords().empty()) << "nothing blocks the queue";
}

TEST_F(InHouseTrackerThreads, AWrongSaltIsRefusedAndTheSaltIsNeverInTheBody) {
    const std::string salt = zobrin::ZBRDeploymentSettings::GetString(KSInHouseAnalytics::kSaltSetting);
    ASSERT_EQ(salt.size(), 13u);
    // This text has 13 characters like the real salt, so the two differ in content and not in
    // length. The tracker was already started in SetUp, so the refusal below also shows that the
    // salt is read later than at the start.
    ASSERT_TRUE(zobrin::ZBRDeploymentSettings::LoadFromText(R"({"inHouseTrackerSalt":"not-the-salt!"})"));
    GiveUser();
    AwaitReply();
    EXPECT_EQ(Refused(), 1);
    // A refusal is handled like a failed post: the session start stays in the queue.
    EXPECT_EQ(zbrtest::AnalyticsRecords().size(), 1u);
    EXPECT_EQ(server.Requests()[0]["body"].asString().find(salt), std::string::npos);
}

TEST_F(InHouseTrackerThreads, SessionsContinueAfterShortAbsencesAndRenewAfterLongOnes) {
    GiveUser("7");
    AwaitReply();
    const std::string first = Tracker()->GetSessionId();
    EXPECT_EQ(first, "7_" + std::to_string(g_now));
    struct Case {
        int64_t away;
        bool renewed;
    };
    // The limit lies at 120 seconds: after 119 the old session goes on, after 120 a new one
    // begins. With T as the time of the first start, the first round stops at T+10 and resumes at
    // T+129 under the same id. The second stops at T+139 and starts anew at T+259, giving "7_" and
    // that time.
    for (const Case& c : {Case{119, false}, Case{120, true}}) {
        SCOPED_TRACE(c.away);
        // Removes the records of the round before, so exactly one "session_start" can be found
        // after the return.
        zbrtest::ClearAnalyticsRecords();
        // Lets the session run for a while before it is stopped. Otherwise its length could be 0,
        // and a continued session could not be told from a renewed one by its duration.
        g_now += 10;
        const std::string before = Tracker()->GetSessionId();
        const int64_t lengthBefore = Tracker()->GetSessionLength();
        Tracker()->StopSession();
        g_now += c.away;
        Tracker()->StartSession();
        // The first record of the session part: its start.
        const std::vector<Json::Value> starts = zbrtest::AnalyticsRecordsNamed("session_start");
        ASSERT_EQ(starts.size(), 1u);
        const Json::Value& after = starts[0];
        if (c.renewed) {
            EXPECT_NE(after["session_id"].asString(), before);
            EXPECT_EQ(after["session_id"].asString(),
                      "7_" + std::to_string(Tracker()->GetCurrentServerTime()));
            EXPECT_EQ(after["opt_counter"].asInt(), 1);
            EXPECT_EQ(after["session_duration"].asInt64(), 0);
        } else {
            EXPECT_EQ(after["session_id"].asString(), before);
            EXPECT_GT(after["opt_counter"].asInt(), 1);
            EXPECT_EQ(after["session_duration"].asInt64(), lengthBefore) << "the time away is not counted";
        }
        AwaitReply();
    }
}

TEST_F(InHouseTrackerThreads, TheServerClockIsTakenWithinTwoDaysOfTheDeviceClock) {
    struct Case {
        int64_t offset;
        bool taken;
    };
    // Two days are 2 * 86400 = 172800 seconds. That difference is still accepted in both
    // directions, and one second more is not.
    for (const Case& c :
         {Case{172800, true}, Case{-172800, true}, Case{172801, false}, Case{-172801, false}}) {
        SCOPED_TRACE(c.offset);
        // An accepted time from the round before would still be the estimate, so every round
        // starts again from the device time. A refused time must then leave exactly this value in
        // place.
        Tracker()->SetServerTimeStamp(g_now);
        EXPECT_EQ(Tracker()->UpdateServerTimeStamp(g_now + c.offset), c.taken);
        EXPECT_EQ(Tracker()->GetCurrentServerTime(), c.taken ? g_now + c.offset : g_now);
    }
    // The estimate runs on with the device clock from the time it was taken.
    Tracker()->SetServerTimeStamp(g_now - 600);
    // Both clocks advance by the same 25 seconds. With a device time of 1000 the estimate is 400;
    // at 1025 it is 425, which is still the device time less 600.
    g_now += 25;
    EXPECT_EQ(Tracker()->GetCurrentServerTime(), g_now - 600);
}

TEST_F(InHouseTrackerThreads, TheThirtySecondCycleSendsWhatWasRecordedMeanwhile) {
    GiveUser();
    AwaitReply();
    Record("later");
    // The cycle was started together with the session. At 29 seconds the record must still be
    // waiting, and the one batch counted is the session start; the thirtieth second makes the
    // cycle due.
    g_now += 29;
    Frame();
    EXPECT_EQ(Batches().size(), 1u);
    g_now += 1;
    ASSERT_TRUE(RunUntil([this] { return Batches().size() == 2u; }));
    EXPECT_EQ(Batches()[1][0]["opt_label"].asString(), "later");
}

// A reload drops the notification queue: a reply or a cycle call that was in
// it is made up for, and a reply still to come is waited for.
TEST_F(InHouseTrackerThreads, AReloadDroppingTheQueueLeavesTheRepliesAndTheCycleGoing) {
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    // The queue is cleared before the tracker resumes; the other way round, a call queued while
    // resuming could be thrown away with the rest.
    auto reload = [center] {
        center->ClearFiredNotifications();
        kestova::KestovaAnalyticsManager::ResumeAfterReload();
    };
    GiveUser();  // sends the session start
    ASSERT_NE(Tracker()->getPostDataConnection(), nullptr);
    // RunUntil would not do here: its frames could deliver the reply and take the connection away,
    // and the condition would then call through a null pointer. The reply has to be finished but
    // undelivered when the reload comes.
    ASSERT_TRUE(zbrtest::WaitFor([] { return Tracker()->getPostDataConnection()->HasFinished(); }));
    reload();
    EXPECT_EQ(Tracker()->getPostDataConnection(), nullptr) << "the reply was read from the exchange";
    EXPECT_TRUE(zbrtest::AnalyticsRecords().empty()) << "acknowledged";
    ASSERT_EQ(Batches().size(), 1u);

    // The cycle's call dropped: the cycle starts again.
    Record("after");
    g_now += KSInHouseAnalytics::kCycleSeconds;
    // Runs the timers without a whole Frame, so the call stays in the notification queue for the
    // reload to drop. The new cycle is counted from the reload: nothing goes after 29 seconds, and
    // "after" goes one second later.
    zobrin::ZBRTimer::UpdateTimer();  // hands the cycle's call to the queue
    reload();
    g_now += KSInHouseAnalytics::kCycleSeconds - 1;
    Frame();
    EXPECT_EQ(server.Requests().size(), 1u) << "not before a whole cycle";
    g_now += 1;
    ASSERT_TRUE(RunUntil([this] { return Batches().size() == 2u; }));
    AwaitReply();
    EXPECT_TRUE(zbrtest::AnalyticsRecords().empty());

    // A reply still to come is waited for and taken once; an earlier
    // request's late reply meanwhile changes nothing.
    Json::Value slow;
    slow["match"]["path"] = "/v2/tpc-tracker.php";
    // The delay is in real time, long enough for the reload and the stray notification below to be
    // handled while this post is still open.
    slow["action"]["delay_ms"] = 1500;
    ASSERT_TRUE(server.Script(slow));
    Record("slow");
    Tracker()->ProcessQueue();
    reload();
    center->postNotification(KSInHouseAnalytics::kResponseNotification,
                             zobrin::ZBRString::createWithString("1"), false);
    Frame();
    EXPECT_NE(Tracker()->getPostDataConnection(), nullptr) << "still on its way";
    EXPECT_EQ(zbrtest::AnalyticsRecords().size(), 1u);
    AwaitReply();
    ASSERT_EQ(Batches().size(), 3u);
    EXPECT_EQ(Batches()[2][0]["opt_label"].asString(), "slow");
    EXPECT_TRUE(zbrtest::AnalyticsRecords().empty());
    // Session start, "after" and "slow" make three requests, so neither reload caused a batch to
    // be posted twice.
    EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(InHouseTrackerThreads, TheQueueAndTheBatchFlagSurviveARestart) {
    Json::Value hold;
    hold["match"]["path"] = "/v2/tpc-tracker.php";
    hold["action"]["body"] = "ERROR";
    // Fails the first post and no other, so the same batch can be acknowledged after the restart.
    hold["times"] = 1;
    ASSERT_TRUE(server.Script(hold));
    Record("one \"quoted\"");
    Record("two");
    GiveUser();
    AwaitReply();  // the batch is built, posted and failed: saved with the flag
    Tracker()->SaveQueuedData();
    const Json::Value firstBody = server.Requests()[0]["body"];

    kestova::KestovaAnalyticsManager::Purge();  // the process ends
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    analytics->SetVersion("1.0.0");
    analytics->InitializeInHouseAnalytics("app", kestova::kPlatFormAndroid,
                                          server.BaseURL() + "/v2/tpc-tracker.php");
    ASSERT_EQ(zbrtest::AnalyticsRecords().size(), 3u);
    EXPECT_EQ(zbrtest::AnalyticsRecords()[0]["opt_label"].asString(), "one \"quoted\"");
    // Adds a fourth record while the batch of three is still pending. The batch must not take it
    // in, or its body would differ from the first one; the new record stays behind for a later
    // batch.
    GiveUser();  // the session start sends the head
    AwaitReply();
    EXPECT_EQ(server.Requests()[1]["body"], firstBody) << "the pending batch goes again as it was";
    ASSERT_EQ(zbrtest::AnalyticsRecords().size(), 1u) << "only the new session's start is left";
    EXPECT_EQ(zbrtest::AnalyticsRecords()[0]["action"].asString(), "session_start");
}

TEST_F(InHouseTrackerThreads, ACorruptQueueFileGivesAnEmptyQueueAndIsReplaced) {
    // The tracker has to be gone before the file is put in place, as the file is read when a
    // tracker starts. This is the older queue file; new records go to the journal, which has a
    // name of its own.
    kestova::KestovaAnalyticsManager::Purge();
    zbrtest::TempAppFolders::WriteDocument(KSInHouseAnalytics::kQueueFileName, "[\"cut");
    kestova::KestovaAnalyticsManager::GetInstance()->InitializeInHouseAnalytics(
        "app", kestova::kPlatFormAndroid, zbrtest::kUnreachableTrackerURL);
    EXPECT_TRUE(zbrtest::AnalyticsRecords().empty());
    Record("fresh");
    EXPECT_EQ(zbrtest::AnalyticsRecords().size(), 1u);
    EXPECT_EQ(OnDisk().find("cut"), std::string::npos);
    EXPECT_FALSE(zbrtest::TempAppFolders::DocumentExists(KSInHouseAnalytics::kQueueFileName));
}

// Files as a damaged device leaves them: each is kept aside with one log line
// saying so, and the tracker starts with what could be read.
TEST_F(InHouseTrackerThreads, ADamagedQueueFileIsKeptAsideAndSaidSoInOneLine) {
    struct Case {
        const char* name;
        std::string text;
        size_t restored;
        const char* logged;
    };
    // A record is stored in the old file as a JSON string that itself holds JSON text, hence the
    // doubled quoting.
    const std::string record = R"("{\"category\":\"gui\",\"opt_label\":\"kept\"}")";
    const char* unreadable =
        "could not be read as a list of records; kept as "
        "KSInHouseAnalyticsDataQueue.json.corrupt, starting with an empty queue";
    // The random bytes are given with their length of 6, since a zero byte among them would
    // otherwise end the text early. In the last case the object and the list are not strings and
    // so not records: 2 are reported and 1 is restored.
    const Case cases[] = {
        {"truncated", "[" + record.substr(0, 12), 0, unreadable},
        {"empty", "", 0, unreadable},
        {"random bytes", std::string("\x93\0\xff\x10[\"", 6), 0, unreadable},
        {"too deep", std::string(1000, '['), 0, unreadable},
        {"an object", R"({"records":[]})", 0, unreadable},
        {"wrong entries", "[" + record + R"(,{"a":1},[2]])", 1,
         "held 2 entries that are not records; kept as KSInHouseAnalyticsDataQueue.json.corrupt, 1 records "
         "restored"},
    };
    const std::string aside = std::string(KSInHouseAnalytics::kQueueFileName) + ".corrupt";
    for (const Case& c : cases) {
        kestova::KestovaAnalyticsManager::Purge();
        // The case before left its records in the journal. They would be read at this start and
        // spoil the number restored.
        zobrin::ZBRFileSaverAdapter::RemoveFileInDocuments(KSInHouseAnalytics::kJournalFileName);
        zbrtest::TempAppFolders::WriteDocument(KSInHouseAnalytics::kQueueFileName, c.text);
        engine::hosttest::LogCapture log;
        kestova::KestovaAnalyticsManager::GetInstance()->InitializeInHouseAnalytics(
            "app", kestova::kPlatFormAndroid, zbrtest::kUnreachableTrackerURL);
        ASSERT_EQ(zbrtest::AnalyticsRecords().size(), c.restored) << c.name;
        std::vector<std::string> said;
        for (const std::string& line : log.lines())
            if (line.find(KSInHouseAnalytics::kQueueFileName) != std::string::npos) said.push_back(line);
        ASSERT_EQ(said.size(), 1u) << c.name;
        EXPECT_EQ(said[0].rfind("[KSInHouseAnalytics] ", 0), 0u) << said[0];
        EXPECT_NE(said[0].find(c.logged), std::string::npos) << said[0];
        EXPECT_EQ(zbrtest::TempAppFolders::ReadDocument(aside), c.text) << c.name << ": kept byte for byte";
        // What was restored is in the journal, the old file is gone, and recording goes on.
        if (c.restored) {
            EXPECT_EQ(OnDisk(), "R{\"category\":\"gui\",\"opt_label\":\"kept\"}\n");
        }
        EXPECT_FALSE(zbrtest::TempAppFolders::DocumentExists(KSInHouseAnalytics::kQueueFileName)) << c.name;
        Record("after");
        EXPECT_EQ(zbrtest::AnalyticsRecords().size(), c.restored + 1) << c.name;
    }
    // A readable file keeps quiet and keeps nothing aside.
    kestova::KestovaAnalyticsManager::Purge();
    zobrin::ZBRFileSaverAdapter::RemoveFileInDocuments(aside);
    engine::hosttest::LogCapture log;
    kestova::KestovaAnalyticsManager::GetInstance()->InitializeInHouseAnalytics(
        "app", kestova::kPlatFormAndroid, zbrtest::kUnreachableTrackerURL);
    // The last case left two records in the journal, the restored one and "after". This start
    // reads them from there, since the old queue file is gone.
    EXPECT_EQ(zbrtest::AnalyticsRecords().size(), 2u);
    EXPECT_FALSE(log.contains(KSInHouseAnalytics::kQueueFileName));
    EXPECT_FALSE(zbrtest::TempAppFolders::DocumentExists(aside));
}

// A queue journal that is there but cannot be read (a folder in its place)
// is said once and left as it is: recording goes on in memory, and once the
// file is back a later start reads every record it held.
TEST_F(InHouseTrackerThreads, AQueueJournalThatCannotBeReadIsLeftAsItIsAndReadAtALaterStart) {
    Record("kept");
    kestova::KestovaAnalyticsManager::Purge();
    namespace fs = std::filesystem;
    // The journal is moved away and a folder takes its name, so the path exists but reading it
    // fails. That must not be taken for a missing file, which would simply mean an empty queue.
    const fs::path journal =
        fs::path(zbrtest::TempAppFolders::DocumentsPath()) / KSInHouseAnalytics::kJournalFileName;
    const fs::path moved = journal.string() + ".moved";
    fs::rename(journal, moved);
    fs::create_directory(journal);
    {
        engine::hosttest::LogCapture log;
        Restart();
        Record("meanwhile");
        EXPECT_EQ(Labels(), std::vector<std::string>{"meanwhile"});
        // The save cannot succeed either. The single log line counted below has to cover the
        // start, the new record and this save together.
        Tracker()->SaveQueuedData();
        std::vector<std::string> said;
        for (const std::string& line : log.lines())
            if (line.find(KSInHouseAnalytics::kJournalFileName) != std::string::npos) said.push_back(line);
        EXPECT_EQ(said.size(), 1u) << "said once";
    }
    kestova::KestovaAnalyticsManager::Purge();
    EXPECT_TRUE(fs::is_directory(journal)) << "left as it is";
    EXPECT_TRUE(fs::is_empty(journal));
    fs::remove(journal);
    fs::rename(moved, journal);
    Restart();
    // "meanwhile" was held in memory and went with its tracker; "kept" comes back because the real
    // journal was not touched.
    EXPECT_EQ(Labels(), std::vector<std::string>{"kept"});
}

// A queue file of an earlier version: read into the journal once, removed,
// and its records sent in the same batch text as before.
TEST_F(InHouseTrackerThreads, AnOldQueueFileIsMovedIntoTheJournalOnceAndSentUnchanged) {
    const std::string first = R"({"category":"gui","opt_label":"old one","coins":"5"})";
    const std::string second = R"({"category":"gui","opt_label":"old \"two\""})";
    Json::Value file(Json::arrayValue);
    file.append(first);
    file.append(second);
    kestova::KestovaAnalyticsManager::Purge();
    zbrtest::TempAppFolders::WriteDocument(KSInHouseAnalytics::kQueueFileName,
                                           Json::FastWriter().write(file));
    // The first start moves the two records into the journal, the second reads them from there.
    // Were the old file read again, four labels would come back.
    for (int start = 0; start < 2; ++start) {
        Restart(server.BaseURL() + "/v2/tpc-tracker.php");
        EXPECT_EQ(Labels(), (std::vector<std::string>{"old one", "old \"two\""})) << "start " << start;
        EXPECT_FALSE(zbrtest::TempAppFolders::DocumentExists(KSInHouseAnalytics::kQueueFileName));
    }
    GiveUser();
    AwaitReply();
    ASSERT_EQ(Batches().size(), 1u);
    // Ends with a comma and without the closing bracket, because the session start follows as the
    // third record. The check below therefore compares the beginning of the body alone.
    const std::string payload = "[" + first + "," + second + ",";
    const std::string body = server.Requests()[0]["body"].asString();
    EXPECT_EQ(body.rfind("KestoAnalyticsTracker=" + zobrin::ZBRUtils::urlEncode(payload), 0), 0u) << body;
}

// A crash while the last record was being written, or while a built batch
// replaced the records it holds: whatever part reached the file, every
// earlier record is read back once, in order, and nothing else.
TEST_F(InHouseTrackerThreads, ACrashWritingTheLastLineLosesNothingBeforeIt) {
    struct Case {
        const char* name;
        bool buildBatch;  // the last lines are a batch and the removals of what it holds
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"a record", false, {"one", "two"}},
        {"a batch", true, {"one", "two", "session_start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Begins each case with an empty queue; the records left by the last cut of the case
        // before must not show up in this one.
        zbrtest::RestartAnalytics(server.BaseURL() + "/v2/tpc-tracker.php");
        Record("one");
        Record("two");
        if (c.buildBatch) {
            Json::Value hold;
            hold["match"]["path"] = "/v2/tpc-tracker.php";
            hold["action"]["body"] = "ERROR";
            hold["times"] = 1;
            ASSERT_TRUE(server.Script(hold));
            GiveUser();  // "session_start", then the three go out as one batch and fail
            AwaitReply();
        } else {
            Record("three");
        }
        // The last line's start is found by searching back from before the final newline: in
        // "a\nbb\n" the search from index 3 finds the newline at 1, so the line starts at 2. For a
        // batch the cuts begin at the first "P" line after the session start, which holds the
        // batch, and go on through the removals.
        const std::string whole = zbrtest::TempAppFolders::ReadDocument(KSInHouseAnalytics::kJournalFileName);
        // Cut anywhere after the records that were complete before the last step.
        const size_t from = c.buildBatch ? whole.find("\nP\t", whole.find("session_start")) + 1
                                         : whole.rfind('\n', whole.size() - 2) + 1;
        ASSERT_LT(from, whole.size());
        // The whole file is not among the cuts, so at least the final newline is missing each
        // time. A last record complete except for its newline does not count as written.
        for (size_t cut = from; cut < whole.size(); ++cut) {
            kestova::KestovaAnalyticsManager::Purge();
            zbrtest::TempAppFolders::WriteDocument(KSInHouseAnalytics::kJournalFileName,
                                                   whole.substr(0, cut));
            Restart();
            ASSERT_EQ(Labels(), c.kept) << "cut at " << cut;
            // A new record must not be joined to the torn end of the file, or both would be
            // unreadable. The second restart shows that it was stored as a line of its own.
            Record("next");
            Restart();
            std::vector<std::string> more = c.kept;
            more.push_back("next");
            ASSERT_EQ(Labels(), more) << "cut at " << cut;
        }
    }
}

// Beyond the cap the oldest records go; the count survives a restart and is
// the last member of the next record made.
TEST_F(InHouseTrackerThreads, BeyondTheCapTheOldestAreDroppedAndTheNextRecordCountsThem) {
    // Filling the queue directly goes round the recording call, so the cap is reached without
    // anything being dropped. These additions are not journaled either, which is why
    // SaveQueuedData follows.
    engine::Array* queue = Tracker()->getQueueData();
    queue->addObject(zobrin::ZBRString::createWithString(R"({"opt_label":"oldest"})"));
    zobrin::ZBRString* waiting = zobrin::ZBRString::createWithString(R"({"opt_label":"waiting"})");
    while (queue->count() < KSInHouseAnalytics::kMaxQueuedRecords) queue->addObject(waiting);
    Tracker()->SaveQueuedData();
    Record("over");
    EXPECT_EQ(queue->count(), KSInHouseAnalytics::kMaxQueuedRecords);
    EXPECT_EQ(zbrtest::AnalyticsRecords().front()["opt_label"].asString(), "waiting");
    EXPECT_EQ(zbrtest::AnalyticsRecords().back()["opt_label"].asString(), "over");
    // The record that pushes the oldest out does not carry the count itself; the next one made
    // does, here after a restart.
    EXPECT_EQ(zbrtest::AnalyticsRecords().back().isMember(KSInHouseAnalytics::kDroppedMember), false);
    EXPECT_EQ(Tracker()->GetDroppedRecords(), 1);
    Restart();
    EXPECT_EQ(Tracker()->GetDroppedRecords(), 1);
    Record("counted");
    // The tracker is asked for its queue again, because the pointer from above belongs to the one
    // purged by Restart. The raw text is compared, since a parsed record would not show that the
    // count is its last member.
    auto* last = dynamic_cast<engine::String*>(Tracker()->getQueueData()->lastObject());
    ASSERT_NE(last, nullptr);
    const std::string text = last->getString();
    const std::string member = ",\"dropped_records\":1}";
    EXPECT_EQ(text.substr(text.size() - member.size()), member) << text;
    EXPECT_EQ(Tracker()->getQueueData()->count(), KSInHouseAnalytics::kMaxQueuedRecords);
}

}  // namespace
