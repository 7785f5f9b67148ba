// The in-house error tracker against the local server: reports before and
// after Initialize, the form body with encoded fields, the tag cut, a restart
// in the middle of a sending, the waits between retries, answers outside 2xx,
// damaged queue files, and posting from worker threads.
#include "analytics/KSInhouseErrorTracker.h"

#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/LogCapture.h"
#include "framework/core/ErrorReporter.h"
#include "framework/core/ZBRAppendJournal.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRTimerPool.h"
#include "java/JavaSideControl.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"
#include "support/TempAppFolders.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using kestova::KSInhouseErrorTracker;

time_t g_now = 1800000000;
time_t FakeNow() {
    return g_now;
}

// Counts the outcomes of sendings, whoever started them.
class OutcomeCounter : public engine::Object {
public:
    void Outcome(engine::Object*) { ++outcomes; }
    int outcomes = 0;
};

class ErrorTrackerThreads : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        TempAppFoldersTest::SetUp();
        zbrtest::InstallCertificateBundle(folders);
        zobrin::ZBRClock::SetSource(&FakeNow);
        UseService(server.BaseURL() + "/error_tracker.php");
        KSInhouseErrorTracker::Purge();
        zobrin::ZBRFileSaverAdapter::RemoveFileInDocuments(KSInhouseErrorTracker::kQueueFileName);
        zobrin::ZBRFileSaverAdapter::RemoveFileInDocuments(KSInhouseErrorTracker::kJournalFileName);
    }
    void TearDown() override {
        RunUntil([] { return false; }, 50);
        KSInhouseErrorTracker::Purge();
        zbrtest::UseDeploymentSettings();
        zobrin::ZBRClock::SetSource(nullptr);
        TempAppFoldersTest::TearDown();
    }
    static void UseService(const std::string& url) {
        std::ifstream file(zbrtest::DeploymentSettingsPath());
        std::stringstream text;
        text << file.rdbuf();
        Json::Value settings = zbrtest::ParseJsonText(text.str());
        settings[KSInhouseErrorTracker::kServiceURLSetting] = url;
        ASSERT_TRUE(zobrin::ZBRDeploymentSettings::LoadFromText(Json::FastWriter().write(settings)));
    }
    static KSInhouseErrorTracker* Tracker() { return KSInhouseErrorTracker::GetInstance(); }
    // What the queue's journal holds for a restart, its records' texts joined.
    static std::string OnDisk() {
        std::string joined;
        for (const std::string& text : zbrtest::JournalTexts(KSInhouseErrorTracker::kJournalFileName))
            joined += text + "\n";
        return joined;
    }
    static void Frame() {
        zobrin::ZBRTimer::UpdateTimer();
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        engine::AutoreleasePool::shared().drain();
    }
    static bool RunUntil(const std::function<bool()>& done, int frames = 5000) {
        for (int i = 0; i < frames && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // The reports the service kept, each as its [name, value] pairs.
    Json::Value Kept() { return server.Kept("error_tracker")["reports"]; }
    size_t KeptCount() { return Kept().size(); }
    void Initialize() { Tracker()->Initialize("1000001", "fb-app", "android", "7.1"); }
    size_t Posts() {
        size_t posts = 0;
        for (const Json::Value& request : server.Requests())
            if (request["path"].asString() == "/error_tracker.php") ++posts;
        return posts;
    }

    zbrtest::LocalGameServer server;
};

TEST_F(ErrorTrackerThreads, ReportsWaitForInitializeAndThenGoOneAtATimeInOrder) {
    Tracker()->TrackErrorMessage("first", "one", "a@zobrin.invalid");
    Tracker()->TrackErrorMessageFromMainThread("second", "two", "b@zobrin.invalid");
    Tracker()->TrackErrorMessage("third", "three", "c@zobrin.invalid");
    RunUntil([] { return false; }, 20);
    EXPECT_EQ(Tracker()->GetQueuedReports().size(), 3u);
    EXPECT_EQ(Posts(), 0u) << "nothing is sent before Initialize";
    EXPECT_NE(OnDisk().find("three"), std::string::npos);

    Initialize();
    ASSERT_TRUE(RunUntil([this] { return KeptCount() == 3u; }));
    ASSERT_TRUE(RunUntil([] { return Tracker()->GetQueuedReports().empty(); }));
    const Json::Value kept = Kept();
    // The main-thread form queues at once; the posted ones at the next delivery.
    const char* tags[] = {"second", "first", "third"};
    for (int i = 0; i < 3; ++i) {
        const Json::Value& fields = kept[i];
        ASSERT_EQ(fields.size(), 7u);
        EXPECT_EQ(fields[1][1].asString(), tags[i]);
    }
    // Field order of a message report, the identity last.
    const char* names[] = {"error_message", "error_tag", "owner_id", "app_id",
                           "user_id",       "version",   "platform"};
    const char* values[] = {"one", "first", "a@zobrin.invalid", "fb-app", "1000001", "7.1", "android"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(kept[1][i][0].asString(), names[i]);
        EXPECT_EQ(kept[1][i][1].asString(), values[i]);
    }
    EXPECT_EQ(OnDisk(), "");

    // A second Initialize only replaces the identity.
    Tracker()->Initialize("2000002", "fb-app", "android", "7.2");
    Tracker()->TrackErrorMessageFromMainThread("fourth", "four", "d@zobrin.invalid");
    ASSERT_TRUE(RunUntil([this] { return KeptCount() == 4u; }));
    EXPECT_EQ(Kept()[3][4][1].asString(), "2000002");
}

// The framework reports through its own seam; what reaches the service must be
// what the tracker's own calls send, also for reports made before the tracker.
TEST_F(ErrorTrackerThreads, FrameworkReportsReachTheServiceAsTheTrackersOwnCallsDo) {
    KSInhouseErrorTracker::Purge();
    ASSERT_EQ(zobrin::ErrorReporter::Installed(), nullptr);
    zobrin::ErrorReporter::ReportFramework("early", "before the tracker");
    zobrin::ErrorReporter::ReportFrameworkFromMainThread("early main", "before the tracker");
    EXPECT_EQ(zobrin::ErrorReporter::KeptReportCount(), 2u);

    KSInhouseErrorTracker* tracker = Tracker();
    EXPECT_EQ(zobrin::ErrorReporter::Installed(), tracker);
    EXPECT_EQ(zobrin::ErrorReporter::KeptReportCount(), 0u);
    const std::string owner = KSInhouseErrorTracker::GetFrameworkOwner();
    ASSERT_FALSE(owner.empty());
    zobrin::ErrorReporter::ReportFramework("late", "a=1&b=2 caf\xC3\xA9");
    tracker->TrackErrorMessage("late", "a=1&b=2 caf\xC3\xA9", owner);
    zobrin::ErrorReporter::ReportFrameworkFromMainThread("late main", "m");
    tracker->TrackErrorMessageFromMainThread("late main", "m", owner);
    Initialize();
    ASSERT_TRUE(RunUntil([this] { return KeptCount() == 6u; }));
    const Json::Value kept = Kept();
    // Queued in the order the tracker's own calls would have given.
    const char* tags[] = {"early main", "late main", "late main", "early", "late", "late"};
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(kept[i].size(), 7u);
        EXPECT_EQ(kept[i][1][1].asString(), tags[i]) << i;
        EXPECT_EQ(kept[i][2][1].asString(), owner) << i;
    }
    EXPECT_EQ(kept[1], kept[2]) << "the framework's report and the tracker's own are the same fields";
    EXPECT_EQ(kept[4], kept[5]);
    EXPECT_EQ(kept[3][0][1].asString(), "before the tracker");

    KSInhouseErrorTracker::Purge();
    EXPECT_EQ(zobrin::ErrorReporter::Installed(), nullptr) << "a purged tracker no longer takes reports";
}

TEST_F(ErrorTrackerThreads, MessagesWithFormCharactersArriveIntactAndAddNoField) {
    const std::string message = "a=1&b=2 + 100% \"done\" caf\xC3\xA9";
    Initialize();
    Tracker()->TrackErrorMessageFromMainThread("tag&x=y", message, "owner+1@zobrin.invalid");
    ASSERT_TRUE(RunUntil([this] { return KeptCount() == 1u; }));
    const Json::Value fields = Kept()[0];
    ASSERT_EQ(fields.size(), 7u);
    EXPECT_EQ(fields[0][1].asString(), message);
    EXPECT_EQ(fields[1][1].asString(), "tag&x=y");
    EXPECT_EQ(fields[2][1].asString(), "owner+1@zobrin.invalid");
}

TEST_F(ErrorTrackerThreads, TheTagIsCutAtItsFirstBarAndDetailsBecomeEscapedJson) {
    struct Case {
        const char* tag;
        const char* sent;
    };
    const Case cases[] = {
        {"User.getData|recall", "User.getData"}, {"|recall", "recall"}, {"plain", "plain"}, {"a|b|c", "a"}};
    Initialize();
    for (const Case& c : cases) Tracker()->TrackErrorMessageFromMainThread(c.tag, "m", "o");
    engine::Dictionary* details = engine::Dictionary::create();
    details->setObject(zobrin::ZBRString::createWithString("v"), "k");
    Tracker()->TrackErrorMessageFromMainThread("details", details, "o");
    Tracker()->TrackErrorMessageFromMainThread("both", "before ", details, "o");
    ASSERT_TRUE(RunUntil([this] { return KeptCount() == 6u; }));
    const Json::Value kept = Kept();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(kept[i][1][1].asString(), cases[i].sent) << cases[i].tag;
    // A details report: tag, owner, then the message.
    EXPECT_EQ(kept[4][0][0].asString(), "error_tag");
    EXPECT_EQ(kept[4][2][0].asString(), "error_message");
    EXPECT_EQ(kept[4][2][1].asString(), "{\\\"k\\\":\\\"v\\\"}");
    EXPECT_EQ(kept[5][2][1].asString(), "before {\\\"k\\\":\\\"v\\\"}");
}

TEST_F(ErrorTrackerThreads, DetailsWithQuotesOrBackslashesStillGiveJsonOnceUnquoted) {
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {{"said", "say \"hi\""},    {"path", "C:\\games\\bingo"},
                          {"mixed", "a \\\" b"},     {"key \"quoted\"", "v"},
                          {"line", "one\ntwo\ttab"}, {"plain", "caf\xC3\xA9 & more"}};
    Initialize();
    engine::Dictionary* details = engine::Dictionary::create();
    for (const Case& c : cases) details->setObject(zobrin::ZBRString::createWithString(c.value), c.key);
    Tracker()->TrackErrorMessageFromMainThread("details", details, "o");
    ASSERT_TRUE(RunUntil([this] { return KeptCount() == 1u; }));
    // The service reads the message as the inside of a JSON string, then as JSON.
    const std::string message = Kept()[0][2][1].asString();
    Json::Value unquoted;
    ASSERT_TRUE(Json::Reader().parse("\"" + message + "\"", unquoted)) << message;
    Json::Value parsed;
    Json::CharReaderBuilder strict;
    Json::CharReaderBuilder::strictMode(&strict.settings_);
    std::string errors;
    std::istringstream stream(unquoted.asString());
    ASSERT_TRUE(Json::parseFromStream(strict, stream, &parsed, &errors)) << unquoted.asString() << errors;
    for (const Case& c : cases) EXPECT_EQ(parsed[c.key].asString(), c.value) << c.key;
}

TEST_F(ErrorTrackerThreads, AReportInFlightSurvivesARestartAndIsSentAgain) {
    Json::Value slow;
    slow["match"]["path"] = "/error_tracker.php";
    slow["action"]["drop"] = true;
    slow["action"]["delay_ms"] = 300;
    ASSERT_TRUE(server.Script(slow));
    Tracker()->TrackErrorMessageFromMainThread("in flight", "quoted \"text\"", "o");
    Tracker()->TrackErrorMessageFromMainThread("waiting", "w", "o");
    Initialize();
    RunUntil([this] { return Posts() == 1u; });
    // The process ends while the first report is on its way. A real end takes
    // that sending with it; here its outcome is let through before the next
    // tracker starts, so that tracker does not take it for its own.
    OutcomeCounter counter;
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->addObserver(&counter, engine::callfuncO_selector(&OutcomeCounter::Outcome),
                        kestova::KSInhouseErrorEvents::ErrorTrackingCalled(), nullptr);
    KSInhouseErrorTracker::Purge();
    ASSERT_TRUE(RunUntil([&counter] { return counter.outcomes == 1; }));
    center->removeObserver(&counter, kestova::KSInhouseErrorEvents::ErrorTrackingCalled());
    const auto restored = Tracker()->GetQueuedReports();
    ASSERT_EQ(restored.size(), 2u) << "a report leaves the file only once taken";
    EXPECT_EQ(restored[0].tag, "in flight");
    EXPECT_EQ(restored[0].message, "quoted \"text\"");
    // The service kept the cut-off sending too; what matters is what follows it.
    const unsigned before = static_cast<unsigned>(KeptCount());
    Initialize();
    ASSERT_TRUE(RunUntil([this, before] { return KeptCount() == before + 2u; }));
    EXPECT_EQ(Kept()[before][1][1].asString(), "in flight");
    EXPECT_EQ(Kept()[before + 1][1][1].asString(), "waiting");
}

TEST_F(ErrorTrackerThreads, AFailedDeliveryKeepsItsPlaceAndWaitsLongerEachTime) {
    Json::Value fail;
    fail["match"]["path"] = "/error_tracker.php";
    fail["action"]["body"] = "ERROR";
    fail["times"] = 6;
    ASSERT_TRUE(server.Script(fail));
    Tracker()->TrackErrorMessageFromMainThread("only", "the last one", "o");
    Initialize();
    std::vector<double> waits;
    for (int failure = 1; failure <= 6; ++failure) {
        ASSERT_TRUE(RunUntil([this, failure] { return Posts() == static_cast<size_t>(failure); }));
        ASSERT_TRUE(RunUntil([] { return Tracker()->GetPendingRetryWait() > 0; }));
        const double wait = Tracker()->GetPendingRetryWait();
        waits.push_back(wait);
        // Nothing goes before the wait is over, not even for a new report.
        if (failure == 2) Tracker()->TrackErrorMessageFromMainThread("later", "l", "o");
        g_now += static_cast<time_t>(wait) - 1;
        RunUntil([] { return false; }, 10);
        EXPECT_EQ(Posts(), static_cast<size_t>(failure)) << "retry " << failure << " came early";
        g_now += 1;
    }
    EXPECT_EQ(waits, (std::vector<double>{2, 4, 8, 16, 30, 30}));
    ASSERT_TRUE(RunUntil([] { return Tracker()->GetQueuedReports().empty(); }));
    // The service saw every attempt: the failed report six times and once more, then the next.
    const Json::Value kept = Kept();
    ASSERT_EQ(kept.size(), 8u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(kept[i][1][1].asString(), "only") << "the failed report kept its place";
    EXPECT_EQ(kept[7][1][1].asString(), "later");

    // A delivery starts the waits again from the first.
    fail["times"] = 1;
    ASSERT_TRUE(server.Script(fail));
    Tracker()->TrackErrorMessageFromMainThread("again", "a", "o");
    ASSERT_TRUE(RunUntil([] { return Tracker()->GetPendingRetryWait() > 0; }));
    EXPECT_EQ(Tracker()->GetPendingRetryWait(), 2);
}

TEST_F(ErrorTrackerThreads, AnAnswerOutsideTwoHundredsIsAFailureAndTheReportStaysQueued) {
    struct Case {
        int status;
        const char* body;
    };
    const Case failures[] = {
        {500, "<html>Internal error</html>"}, {503, "1"}, {404, "<html>Not found</html>"}, {302, ""}};
    Initialize();
    Tracker()->TrackErrorMessageFromMainThread("paged", "p", "o");
    size_t posts = 0;
    for (const Case& c : failures) {
        Json::Value page;
        page["match"]["path"] = "/error_tracker.php";
        page["action"]["status"] = c.status;
        page["action"]["body"] = c.body;
        ASSERT_TRUE(server.Script(page));
        if (posts > 0) g_now += static_cast<time_t>(Tracker()->GetPendingRetryWait());
        ++posts;
        ASSERT_TRUE(RunUntil([this, posts] { return Posts() == posts; })) << c.status;
        ASSERT_TRUE(RunUntil([] { return Tracker()->GetPendingRetryWait() > 0; })) << c.status;
        const auto queued = Tracker()->GetQueuedReports();
        ASSERT_EQ(queued.size(), 1u) << c.status;
        EXPECT_EQ(queued[0].tag, "paged");
        EXPECT_NE(OnDisk().find("paged"), std::string::npos)
            << "the report stays in the file after a " << c.status;
    }
    // A 2xx answer keeps the text rule: anything but "ERROR" is taken.
    Json::Value accepted;
    accepted["match"]["path"] = "/error_tracker.php";
    accepted["action"]["status"] = 201;
    accepted["action"]["body"] = "";
    ASSERT_TRUE(server.Script(accepted));
    g_now += static_cast<time_t>(Tracker()->GetPendingRetryWait());
    ASSERT_TRUE(RunUntil([] { return Tracker()->GetQueuedReports().empty(); }));
    EXPECT_EQ(Posts(), posts + 1);
    EXPECT_EQ(Tracker()->GetPendingRetryWait(), 0);
    EXPECT_EQ(OnDisk(), "");

    // And "ERROR" in a 200 answer is still a failure.
    Json::Value refused;
    refused["match"]["path"] = "/error_tracker.php";
    refused["action"]["body"] = "ERROR";
    ASSERT_TRUE(server.Script(refused));
    Tracker()->TrackErrorMessageFromMainThread("refused", "r", "o");
    ASSERT_TRUE(RunUntil([] { return Tracker()->GetPendingRetryWait() > 0; }));
    EXPECT_EQ(Tracker()->GetQueuedReports().size(), 1u);
}

// A reload drops the notification queue: an outcome or a call to send that
// was in it is made up for, and an outcome still to come is waited for.
TEST_F(ErrorTrackerThreads, AReloadDroppingTheQueueLeavesTheTrackerSending) {
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    auto reload = [center] {
        center->ClearFiredNotifications();
        KSInhouseErrorTracker::ResumeAfterReload();
    };
    Initialize();

    // The service's answer is handed over and dropped; frames stop meanwhile.
    Tracker()->TrackErrorMessageFromMainThread("answered", "a", "o");
    Frame();
    ASSERT_TRUE(zbrtest::WaitFor([this] { return KeptCount() == 1u; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the worker's hand-over
    reload();
    // Read from the exchange (an answer handed over later than the wait above arrives as usual).
    ASSERT_TRUE(RunUntil([] { return Tracker()->GetQueuedReports().empty(); }));
    EXPECT_EQ(OnDisk(), "");

    // A failure's answer dropped: the report waits for its retry.
    Json::Value fail;
    fail["match"]["path"] = "/error_tracker.php";
    fail["action"]["body"] = "ERROR";
    fail["times"] = 1;
    ASSERT_TRUE(server.Script(fail));
    Tracker()->TrackErrorMessageFromMainThread("retried", "r", "o");
    Frame();
    ASSERT_TRUE(zbrtest::WaitFor([this] { return Posts() == 2u; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    reload();
    ASSERT_TRUE(RunUntil([] { return Tracker()->GetPendingRetryWait() > 0; }));
    const double wait = Tracker()->GetPendingRetryWait();
    EXPECT_EQ(wait, KSInhouseErrorTracker::kFirstRetryWait);

    // The retry's call dropped: the wait starts again, and the report then goes.
    g_now += static_cast<time_t>(wait);
    zobrin::ZBRTimer::UpdateTimer();  // hands the retry's call to the queue
    reload();
    EXPECT_EQ(Tracker()->GetPendingRetryWait(), wait);
    RunUntil([] { return false; }, 10);
    EXPECT_EQ(Posts(), 2u) << "not before the wait";
    g_now += static_cast<time_t>(wait);
    ASSERT_TRUE(RunUntil([] { return Tracker()->GetQueuedReports().empty(); }));
    EXPECT_EQ(Posts(), 3u);

    // A new report's call to send dropped.
    Tracker()->TrackErrorMessageFromMainThread("called", "c", "o");
    reload();
    ASSERT_TRUE(RunUntil([] { return Tracker()->GetQueuedReports().empty(); }));

    // An answer still to come is waited for and taken once; an earlier
    // sending's late outcome meanwhile changes nothing.
    Json::Value slow;
    slow["match"]["path"] = "/error_tracker.php";
    slow["action"]["delay_ms"] = 1500;
    ASSERT_TRUE(server.Script(slow));
    Tracker()->TrackErrorMessageFromMainThread("slow", "s", "o");
    Frame();
    reload();
    center->postNotification(kestova::KSInhouseErrorEvents::ErrorTrackingCalled(),
                             zobrin::ZBRString::createWithString("late"), false);
    Frame();
    ASSERT_EQ(Tracker()->GetQueuedReports().size(), 1u) << "still on its way";
    EXPECT_EQ(Tracker()->GetPendingRetryWait(), 0);
    ASSERT_TRUE(RunUntil([] { return Tracker()->GetQueuedReports().empty(); }));
    EXPECT_EQ(Posts(), 5u);
    const Json::Value kept = Kept();
    std::vector<std::string> tags;
    for (const Json::Value& report : kept) tags.push_back(report[1][1].asString());
    EXPECT_EQ(tags, (std::vector<std::string>{"answered", "retried", "retried", "called", "slow"}));
}

// Reports workers posted and the main loop had not queued yet when a reload
// dropped the notification queue are queued and sent all the same, in order.
TEST_F(ErrorTrackerThreads, ReportsPostedFromAWorkerBeforeAReloadStillReachTheService) {
    Tracker();
    std::thread worker([] {
        engine::Dictionary* details = new engine::Dictionary();
        details->setObject(zobrin::ZBRString::createWithString("v"), "k");
        KSInhouseErrorTracker::GetInstance()->TrackErrorMessage("first", "f", "o");
        KSInhouseErrorTracker::GetInstance()->TrackErrorMessage("second", "s", details, "o");
        details->release();
    });
    worker.join();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
    KSInhouseErrorTracker::ResumeAfterReload();
    EXPECT_NE(OnDisk().find("first"), std::string::npos) << "kept for a restart";
    EXPECT_NE(OnDisk().find("second"), std::string::npos) << "kept for a restart";
    Initialize();
    ASSERT_TRUE(RunUntil([] { return Tracker()->GetQueuedReports().empty(); }));
    std::vector<std::string> tags;
    for (const Json::Value& report : Kept()) {
        for (const Json::Value& field : report)
            if (field[0].asString() == "error_tag") tags.push_back(field[1].asString());
    }
    EXPECT_EQ(tags, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(OnDisk(), "");
}

// Files as a damaged device leaves them: each is kept aside with one log line
// saying so, and the tracker starts with what could be read.
TEST_F(ErrorTrackerThreads, ADamagedQueueFileIsKeptAsideAndSaidSoInOneLine) {
    struct Case {
        const char* name;
        std::string text;
        size_t restored;
        const char* logged;
    };
    const std::string report = R"({"error_message":"m","error_tag":"kept","owner_id":"o"})";
    const char* unreadable =
        "could not be read as a list of reports; kept as "
        "KSInhouseErrorTrackerQueue.json.corrupt, starting with an empty queue";
    const Case cases[] = {
        {"truncated", "[" + report.substr(0, 30), 0, unreadable},
        {"empty", "", 0, unreadable},
        {"random bytes", std::string("\x93\0\xff\x10[{\"", 7), 0, unreadable},
        {"too deep", std::string(1000, '['), 0, unreadable},
        {"an object", report, 0, unreadable},
        {"wrong entries", "[" + report + ",5,\"text\",[1]]", 1,
         "held 3 entries that are not reports; kept as KSInhouseErrorTrackerQueue.json.corrupt, 1 reports "
         "restored"},
    };
    const std::string aside = std::string(KSInhouseErrorTracker::kQueueFileName) + ".corrupt";
    for (const Case& c : cases) {
        KSInhouseErrorTracker::Purge();
        zobrin::ZBRFileSaverAdapter::RemoveFileInDocuments(KSInhouseErrorTracker::kJournalFileName);
        zbrtest::TempAppFolders::WriteDocument(KSInhouseErrorTracker::kQueueFileName, c.text);
        engine::hosttest::LogCapture log;
        const auto restored = Tracker()->GetQueuedReports();
        ASSERT_EQ(restored.size(), c.restored) << c.name;
        std::vector<std::string> said;
        for (const std::string& line : log.lines())
            if (line.find(KSInhouseErrorTracker::kQueueFileName) != std::string::npos) said.push_back(line);
        ASSERT_EQ(said.size(), 1u) << c.name;
        EXPECT_EQ(said[0].rfind("[KSInhouseErrorTracker] ", 0), 0u) << said[0];
        EXPECT_NE(said[0].find(c.logged), std::string::npos) << said[0];
        EXPECT_EQ(zbrtest::TempAppFolders::ReadDocument(aside), c.text) << c.name << ": kept byte for byte";
        // The journal holds what was restored, the old file is gone, and the tracker goes on.
        EXPECT_EQ(OnDisk(), c.restored ? report + "\n" : "") << c.name;
        EXPECT_FALSE(zbrtest::TempAppFolders::DocumentExists(KSInhouseErrorTracker::kQueueFileName))
            << c.name;
        Tracker()->TrackErrorMessageFromMainThread("after", c.name, "o");
        EXPECT_EQ(Tracker()->GetQueuedReports().size(), c.restored + 1) << c.name;
    }
    // A readable file keeps quiet and keeps nothing aside.
    KSInhouseErrorTracker::Purge();
    zobrin::ZBRFileSaverAdapter::RemoveFileInDocuments(aside);
    engine::hosttest::LogCapture log;
    EXPECT_EQ(Tracker()->GetQueuedReports().size(), 2u);
    EXPECT_FALSE(log.contains(KSInhouseErrorTracker::kQueueFileName));
    EXPECT_FALSE(zbrtest::TempAppFolders::DocumentExists(aside));
}

// A journal holding records that are no reports is kept aside and its
// reports written anew in one save that replaces it: with no append reaching
// the file meanwhile (a crash after the first would leave the rest only in
// the copy kept aside), every report is still there at the next start.
TEST_F(ErrorTrackerThreads, ReportsRestoredFromADamagedJournalAreWrittenInOneSave) {
    KSInhouseErrorTracker::Purge();
    zobrin::ZBRFileSaverAdapter::RemoveFileInDocuments(KSInhouseErrorTracker::kJournalFileName);
    {
        zobrin::ZBRAppendJournal journal(KSInhouseErrorTracker::kJournalFileName);
        journal.Open();
        journal.Put("00000000000000000001", R"({"error_message":"m","error_tag":"first","owner_id":"o"})");
        journal.Put("not a report", "junk");
        journal.Put("00000000000000000002", R"({"error_message":"m","error_tag":"second","owner_id":"o"})");
    }
    jni::hosttest::registerStaticMethod("com/zobrin/zbrjavalib/ZBRFileSaver", "AppendFileContentToDocuments",
                                        "(Ljava/lang/String;Ljava/lang/String;)V",
                                        [](const std::vector<jni::Value>&) { return jni::Value(); });
    ASSERT_EQ(Tracker()->GetQueuedReports().size(), 2u);
    jni::hosttest::installDefaultJavaClasses();
    KSInhouseErrorTracker::Purge();
    const auto restored = Tracker()->GetQueuedReports();
    ASSERT_EQ(restored.size(), 2u);
    EXPECT_EQ(restored[0].tag, "first");
    EXPECT_EQ(restored[1].tag, "second");
}

// A queue file of an earlier version: read into the journal once, removed,
// and its reports sent as that version would have sent them.
TEST_F(ErrorTrackerThreads, AnOldQueueFileIsMovedIntoTheJournalAndSentAsBefore) {
    zbrtest::TempAppFolders::WriteDocument(
        KSInhouseErrorTracker::kQueueFileName,
        R"([{"error_message":"sent once","error_tag":"first","owner_id":"a","app_id":"fb-app",)"
        R"("user_id":"9","version":"7.0","platform":"android"},)"
        R"({"error_tag":"second","owner_id":"b","error_message":"details"}])");
    for (int start = 0; start < 2; ++start) {
        KSInhouseErrorTracker::Purge();
        const auto restored = Tracker()->GetQueuedReports();
        ASSERT_EQ(restored.size(), 2u) << "start " << start << ": read once, not twice";
        EXPECT_EQ(restored[0].tag, "first");
        EXPECT_EQ(restored[1].message, "details");
        EXPECT_FALSE(zbrtest::TempAppFolders::DocumentExists(KSInhouseErrorTracker::kQueueFileName));
    }
    Initialize();
    ASSERT_TRUE(RunUntil([this] { return KeptCount() == 2u; }));
    const Json::Value kept = Kept();
    // Fields read back from disk come in the JSON reader's order, the
    // identity fields added to the end of those a report did not have yet.
    const char* first[][2] = {{"app_id", "fb-app"}, {"error_message", "sent once"}, {"error_tag", "first"},
                              {"owner_id", "a"},    {"platform", "android"},        {"user_id", "1000001"},
                              {"version", "7.1"}};
    const char* second[][2] = {{"error_message", "details"}, {"error_tag", "second"}, {"owner_id", "b"},
                               {"app_id", "fb-app"},         {"user_id", "1000001"},  {"version", "7.1"},
                               {"platform", "android"}};
    ASSERT_EQ(kept[0].size(), 7u);
    ASSERT_EQ(kept[1].size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(kept[0][i][0].asString(), first[i][0]);
        EXPECT_EQ(kept[0][i][1].asString(), first[i][1]);
        EXPECT_EQ(kept[1][i][0].asString(), second[i][0]);
        EXPECT_EQ(kept[1][i][1].asString(), second[i][1]);
    }
}

// A crash while the last report was being written: whatever part of its line
// reached the file, every earlier report is read back, nothing else, and the
// journal takes new reports after it.
TEST_F(ErrorTrackerThreads, ACrashWritingTheLastReportLosesNothingBeforeIt) {
    for (const char* tag : {"one", "two", "three"}) Tracker()->TrackErrorMessageFromMainThread(tag, "m", "o");
    KSInhouseErrorTracker::Purge();
    const std::string whole = zbrtest::TempAppFolders::ReadDocument(KSInhouseErrorTracker::kJournalFileName);
    ASSERT_EQ(whole.back(), '\n');
    const size_t lastLine = whole.rfind('\n', whole.size() - 2) + 1;
    for (size_t cut = lastLine; cut < whole.size(); ++cut) {
        KSInhouseErrorTracker::Purge();
        zbrtest::TempAppFolders::WriteDocument(KSInhouseErrorTracker::kJournalFileName, whole.substr(0, cut));
        std::vector<std::string> tags;
        for (const auto& report : Tracker()->GetQueuedReports()) tags.push_back(report.tag);
        ASSERT_EQ(tags, (std::vector<std::string>{"one", "two"})) << "cut at " << cut;
        Tracker()->TrackErrorMessageFromMainThread("next", "m", "o");
        KSInhouseErrorTracker::Purge();
        tags.clear();
        for (const auto& report : Tracker()->GetQueuedReports()) tags.push_back(report.tag);
        ASSERT_EQ(tags, (std::vector<std::string>{"one", "two", "next"})) << "cut at " << cut;
    }
}

// Beyond the cap the oldest reports go; the count survives a restart and
// travels, as the last field, with the next report the service takes.
TEST_F(ErrorTrackerThreads, BeyondTheCapTheOldestAreDroppedAndTheNextReportCountsThem) {
    const size_t cap = KSInhouseErrorTracker::kMaxQueuedReports;
    for (size_t i = 0; i < cap + 3; ++i)
        Tracker()->TrackErrorMessageFromMainThread("r" + std::to_string(i), "m", "o");
    for (int start = 0; start < 2; ++start) {
        const auto queued = Tracker()->GetQueuedReports();
        ASSERT_EQ(queued.size(), cap);
        EXPECT_EQ(queued.front().tag, "r3");
        EXPECT_EQ(queued.back().tag, "r" + std::to_string(cap + 2));
        EXPECT_EQ(Tracker()->GetDroppedReports(), 3);
        KSInhouseErrorTracker::Purge();  // the restart reads the same
    }
    Initialize();
    ASSERT_TRUE(RunUntil([this] { return KeptCount() >= 2u; }));
    const Json::Value kept = Kept();
    ASSERT_EQ(kept[0].size(), 8u);
    EXPECT_EQ(kept[0][1][1].asString(), "r3");
    EXPECT_EQ(kept[0][6][0].asString(), "platform");
    EXPECT_EQ(kept[0][7][0].asString(), KSInhouseErrorTracker::kDroppedField);
    EXPECT_EQ(kept[0][7][1].asString(), "3");
    EXPECT_EQ(kept[1].size(), 7u) << "counted once";
    EXPECT_EQ(Tracker()->GetDroppedReports(), 0);
    Tracker()->ClearQueue();
}

// The posting forms on worker threads: each report arrives once, built on the
// main thread from the plain data the worker posted.
TEST_F(ErrorTrackerThreads, ReportsPostedFromWorkersArriveOnceEach) {
    Tracker();  // made on the main thread, as the hub does at launch
    constexpr int kWorkers = 4;
    constexpr int kEach = 25;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([w] {
            engine::Dictionary* details = new engine::Dictionary();
            for (int i = 0; i < kEach; ++i) {
                const std::string tag = "worker" + std::to_string(w) + "|" + std::to_string(i);
                if (i % 2)
                    KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(tag, "m" + std::to_string(i),
                                                                            "o");
                else
                    KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(tag, "m", details, "o");
            }
            details->release();
        });
    }
    for (int i = 0; i < 50; ++i) Frame();  // the main loop runs meanwhile
    for (std::thread& worker : workers) worker.join();
    Frame();
    const auto reports = Tracker()->GetQueuedReports();
    ASSERT_EQ(reports.size(), static_cast<size_t>(kWorkers * kEach));
    std::vector<int> perWorker(kWorkers, 0);
    for (const auto& report : reports) ++perWorker[report.tag.back() - '0'];
    EXPECT_EQ(perWorker, std::vector<int>(kWorkers, kEach));
}

}  // namespace
