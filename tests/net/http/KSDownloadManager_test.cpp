// The single-file download queue against the local server: order, moves into place (below "Assets" and
// below "LeaderboardPics"), refused targets, offline waits, retries and pauses.
#include "net/http/KSDownloadManager.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRTimerPool.h"
#include "java/JavaSideControl.h"
#include "net/Thread.h"
#include "net/http/KSNetworkManager.h"
#include "net/http/KSRemoteDownloader.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"
#include "support/NotificationCatcher.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zbrtest::NotificationCatcher;
using zbrtest::TempAppFolders;
using zobrin::KSDownloadManager;
using zobrin::KSDownloadManagerEvent;
using zobrin::KSNetworkManager;

// Nothing sets this back between tests, and TearDown adds 100, so the fake time only moves forward
// while the process runs.
time_t g_now = 1000000;
time_t FakeNow() {
    return g_now;
}

KSDownloadManager* Queue() {
    return KSDownloadManager::GetInstance();
}

// Transfers run for real against the local server, while timers see the fake clock and fire when
// UpdateTimer is called. A test therefore decides when a 15-second wait ends without waiting
// itself.
class KSDownloadManagerThreads : public ::testing::Test {
protected:
    void SetUp() override {
        folders.Reset();
        ASSERT_TRUE(server.IsRunning());
        // Must come after folders.Reset(), as the bundle is put into those folders and the server
        // is reached over TLS.
        zbrtest::InstallCertificateBundle(folders);
        KSDownloadManager::Purge();
        // The online state is shared by the whole process and some tests go offline, so it is put
        // back both here and in TearDown.
        KSNetworkManager::Reset();
        zbrtest::ClearErrorReports();
        zobrin::ZBRClock::SetSource(&FakeNow);
        fs::create_directories(server.FilesDir() + "/pics");
        // Each file's content is its own name, so reading a target back tells which file landed
        // there.
        for (const char* name : {"1.png", "2.png", "3.png"}) Serve(std::string("pics/") + name, name);
    }
    void TearDown() override {
        // The order matters: the queue goes first so that it starts nothing more, then the workers
        // get up to 30 seconds to end, and only then is what they posted delivered. Otherwise a
        // late notice could reach the next test.
        KSDownloadManager::Purge();
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (system_util::Thread::RunningCount() > 0 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        NotificationCatcher::DeliverQueued();
        // Timers left by the test fire now and find nobody.
        g_now += 100;
        zobrin::ZBRTimer::UpdateTimer();
        NotificationCatcher::DeliverQueued();
        // Put back only after the timers have run, because they were set by the fake clock.
        zobrin::ZBRClock::SetSource(nullptr);
        KSNetworkManager::Reset();
        engine::AutoreleasePool::shared().drain();
    }

    // The folder must exist already, as fopen makes none; SetUp creates "pics", and a test that
    // serves from another folder creates it first.
    void Serve(const std::string& name, const std::string& content) {
        FILE* out = fopen((server.FilesDir() + "/" + name).c_str(), "wb");
        fwrite(content.data(), 1, content.size(), out);
        fclose(out);
    }
    std::string URL(const std::string& name) const { return server.BaseURL() + "/files/" + name; }
    static std::string Doc(const std::string& name) { return TempAppFolders::DocumentsPath() + "/" + name; }
    size_t RequestCount() { return server.Requests().size(); }
    // The game's view goes offline (two failed checks in a row).
    static void GoOffline() {
        jni::hosttest::setNetworkConnected(false);
        KSNetworkManager::updateStatus();
        KSNetworkManager::updateStatus();
        NotificationCatcher::DeliverQueued();
        // A failed ASSERT leaves this helper but not the calling test, which would go on and fail
        // at its own checks.
        ASSERT_FALSE(KSNetworkManager::IsConnected());
    }
    // Lets the clock run `seconds` and runs one frame's timers and deliveries.
    static void Advance(int seconds) {
        // A due timer puts its call into the notification queue, so the timers run before the
        // delivery. The other way round, the call would lie there until the next Advance.
        g_now += seconds;
        zobrin::ZBRTimer::UpdateTimer();
        NotificationCatcher::DeliverQueued();
    }

    TempAppFolders folders;
    zbrtest::LocalGameServer server;
};

TEST_F(KSDownloadManagerThreads, AFileDownloadsIntoDownloadAndIsMovedToWhereTheCallerAskedForIt) {
    NotificationCatcher completed(KSDownloadManagerEvent::KSDownloadCompleted());
    NotificationCatcher done(KSDownloadManagerEvent::KSNoMoreFilesToDownload());
    Queue()->AddFilesToDownload(URL("pics/1.png"), Doc("Assets/pics/1.png"), false);
    ASSERT_EQ(Queue()->getFilesToDownload()->count(), 1u);
    auto* holder = static_cast<zobrin::KSDownloadHolder*>(Queue()->getFilesToDownload()->objectAtIndex(0));
    // The first "Assets" of the target is swapped for "Download": Assets/pics/1.png is fetched to
    // Download/pics/1.png, and a half-written file does not appear at the target.
    EXPECT_EQ(holder->getFilePath(), Doc("Download/pics/1.png"));
    Queue()->InitDownLoad();
    ASSERT_TRUE(done.WaitFor(1));
    ASSERT_EQ(completed.Count(), 1u);
    // The notice names the final place, not the download path, so a listener can open the file at
    // once.
    EXPECT_EQ(completed.TextAt(0), Doc("Assets/pics/1.png"));
    EXPECT_EQ(TempAppFolders::ReadDocument("Assets/pics/1.png"), "1.png");
    EXPECT_FALSE(TempAppFolders::DocumentExists("Download/pics/1.png"));
    EXPECT_FALSE(Queue()->IsRunning());
}

TEST_F(KSDownloadManagerThreads, FilesDownloadOneAfterAnotherInTheOrderAdded) {
    NotificationCatcher completed(KSDownloadManagerEvent::KSDownloadCompleted());
    NotificationCatcher done(KSDownloadManagerEvent::KSNoMoreFilesToDownload());
    // Neither alphabetical nor reversed, so the expected order can come only from the order of
    // adding.
    for (const char* name : {"3.png", "1.png", "2.png"})
        Queue()->AddFilesToDownload(URL(std::string("pics/") + name), Doc(std::string("Assets/p/") + name),
                                    false);
    Queue()->InitDownLoad();
    Queue()->InitDownLoad();  // running already: nothing more
    ASSERT_TRUE(done.WaitFor(1));
    ASSERT_EQ(completed.Count(), 3u);
    EXPECT_EQ(completed.TextAt(0), Doc("Assets/p/3.png"));
    EXPECT_EQ(completed.TextAt(2), Doc("Assets/p/2.png"));
    Json::Value requests = server.Requests();
    // Exactly three: the second InitDownLoad started no transfer of its own.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0]["path"].asString(), "/files/pics/3.png");
    EXPECT_EQ(requests[2]["path"].asString(), "/files/pics/2.png");
}

TEST_F(KSDownloadManagerThreads, AnExistingFileIsNotQueuedUnlessForcedAndAnEmptyQueueEndsAtOnce) {
    TempAppFolders::WriteDocument("Assets/pics/1.png", "old");
    Queue()->AddFilesToDownload(URL("pics/1.png"), Doc("Assets/pics/1.png"), false);
    EXPECT_EQ(Queue()->getFilesToDownload()->count(), 0u);
    NotificationCatcher done(KSDownloadManagerEvent::KSNoMoreFilesToDownload());
    // An empty queue still posts its end notice, so a caller that waits for it is not left
    // hanging.
    Queue()->InitDownLoad();
    NotificationCatcher::DeliverQueued();
    EXPECT_EQ(done.Count(), 1u);

    Queue()->AddFilesToDownload(URL("pics/1.png"), Doc("Assets/pics/1.png"), true);
    Queue()->InitDownLoad();
    // The catcher already holds the notice of the empty run above, so this run's end is the
    // second.
    ASSERT_TRUE(done.WaitFor(2));
    EXPECT_EQ(TempAppFolders::ReadDocument("Assets/pics/1.png"), "1.png");
}

TEST_F(KSDownloadManagerThreads, ALeaderboardPictureDownloadsBesideTheOthersAndLandsInItsPeriodFolder) {
    fs::create_directories(server.FilesDir() + "/100");
    Serve("100/picture", "jpeg of 100");
    NotificationCatcher completed(KSDownloadManagerEvent::KSDownloadCompleted());
    NotificationCatcher done(KSDownloadManagerEvent::KSNoMoreFilesToDownload());
    const std::string target = Doc("LeaderboardPics/1798700000/LB_100-hd.jpeg");
    Queue()->AddFilesToDownload(URL("100/picture"), target, false);
    // An asset of the same name below "Assets" goes to its own place.
    Queue()->AddFilesToDownload(URL("pics/1.png"), Doc("Assets/LeaderboardPics/1798700000/LB_100-hd.jpeg"),
                                false);
    ASSERT_EQ(Queue()->getFilesToDownload()->count(), 2u);
    auto* holder = static_cast<zobrin::KSDownloadHolder*>(Queue()->getFilesToDownload()->objectAtIndex(0));
    // "LeaderboardPics" stays in the download path, whereas "Assets" is dropped. By that rule the
    // second entry gets this very same download path; the two do not clash because files are
    // fetched one at a time and each is moved away before the next starts.
    EXPECT_EQ(holder->getFilePath(), Doc("Download/LeaderboardPics/1798700000/LB_100-hd.jpeg"));
    // The target is kept in the holder because the download path does not tell which of the two
    // places the file belongs to.
    EXPECT_EQ(holder->getTargetPath(), target);
    Queue()->InitDownLoad();
    ASSERT_TRUE(done.WaitFor(1));
    ASSERT_EQ(completed.Count(), 2u);
    EXPECT_EQ(completed.TextAt(0), target);
    EXPECT_EQ(completed.TextAt(1), Doc("Assets/LeaderboardPics/1798700000/LB_100-hd.jpeg"));
    // The two files have different contents, so a mix-up between the places would show here.
    EXPECT_EQ(TempAppFolders::ReadDocument("LeaderboardPics/1798700000/LB_100-hd.jpeg"), "jpeg of 100");
    EXPECT_EQ(TempAppFolders::ReadDocument("Assets/LeaderboardPics/1798700000/LB_100-hd.jpeg"), "1.png");
    EXPECT_FALSE(TempAppFolders::DocumentExists("Download/LeaderboardPics/1798700000/LB_100-hd.jpeg"));
    EXPECT_EQ(server.Requests()[0]["path"].asString(), "/files/100/picture");
}

TEST_F(KSDownloadManagerThreads, TargetsOutsideTheAllowedFoldersAreRefused) {
    // A target must name a file below "Assets" or "LeaderboardPics" in the documents folder, so
    // the bare folders are refused too. Any step upwards is enough for a refusal, even when the
    // path would end in an allowed folder, as LeaderboardPics/../Assets/x.png does. In percent
    // codes %2e is a dot, %2f a slash and %5c a backslash, and they count like the plain
    // characters.
    const std::string targets[] = {
        Doc("Assets/../../escape.png"),
        "/tmp/elsewhere.png",
        Doc("Other/x.png"),
        Doc("Assets"),
        Doc("LeaderboardPics"),
        Doc("LeaderboardPics/"),
        Doc("LeaderboardPics/../Assets/x.png"),
        Doc("LeaderboardPics/1/../../../escape.png"),
        "/tmp/LeaderboardPics/1/x.png",
        Doc("LeaderboardPics/%2e%2e/x.png"),
        Doc("LeaderboardPics/1/%2E%2e/%2e%2e/escape.png"),
        Doc("Assets/%2e%2e/x.png"),
        Doc("LeaderboardPics/1%2f..%2f..%2fescape.png"),
        Doc("LeaderboardPics/1/x%5c..%5cy.png"),
        Doc("Download/LeaderboardPics/1/x.png"),
    };
    // Forced, so that a file that happens to exist cannot be the reason for an empty queue.
    for (const std::string& target : targets) Queue()->AddFilesToDownload(URL("pics/1.png"), target, true);
    EXPECT_EQ(Queue()->getFilesToDownload()->count(), 0u);
    EXPECT_EQ(zbrtest::QueuedErrorReports().size(), std::size(targets));
    EXPECT_FALSE(fs::exists(Doc("Download/LeaderboardPics"))) << "no folder is made for a refused target";
    // "Assets" further down the path is no top folder.
    Queue()->AddFilesToDownload(URL("pics/1.png"), Doc("Assets/Assets/1.png"), false);
    auto* holder = static_cast<zobrin::KSDownloadHolder*>(Queue()->getFilesToDownload()->objectAtIndex(0));
    // Only the leading "Assets" is swapped: Assets/Assets/1.png becomes Download/Assets/1.png.
    EXPECT_EQ(holder->getFilePath(), Doc("Download/Assets/1.png"));
}

TEST_F(KSDownloadManagerThreads, OfflineTheQueueWaitsAndTriesAgainEvery15Seconds) {
    GoOffline();
    NotificationCatcher done(KSDownloadManagerEvent::KSNoMoreFilesToDownload());
    Queue()->AddFilesToDownload(URL("pics/1.png"), Doc("Assets/pics/1.png"), false);
    Queue()->InitDownLoad();
    // One second short of the wait. The four steps add up to 14, 15, 29 and 30 seconds, so each
    // side of both retries is looked at.
    Advance(14);
    Advance(1);  // the first retry, at 15 s: still offline, another wait
    Advance(14);
    EXPECT_EQ(RequestCount(), 0u);
    // Waiting offline is no failed attempt; if it counted, a long time offline would use up the
    // failures after which a file is skipped.
    EXPECT_EQ(Queue()->GetFailureCount(), 0);
    // Back online meanwhile: the next retry, at 30 s, starts the transfer.
    jni::hosttest::setNetworkConnected(true);
    KSNetworkManager::updateStatus();
    ASSERT_TRUE(KSNetworkManager::IsConnected());
    NotificationCatcher::DeliverQueued();
    // Coming back online starts nothing by itself; the file goes out when the running wait ends.
    EXPECT_EQ(RequestCount(), 0u);
    Advance(1);
    ASSERT_TRUE(done.WaitFor(1));
    EXPECT_EQ(RequestCount(), 1u);
    EXPECT_EQ(TempAppFolders::ReadDocument("Assets/pics/1.png"), "1.png");
}

// A reload drops the notification queue: the first file's outcome (at either
// hand-off) or the offline wait's call among it starts that file's turn
// again; a transfer still running is left to finish.
TEST_F(KSDownloadManagerThreads, AReloadDroppingTheQueueStartsTheFirstFilesTurnAgain) {
    // The queue is cleared before the resume, since anything the resume itself posts must not be
    // dropped with the old notices.
    auto reload = [] {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
        KSDownloadManager::ResumeAfterReload();
    };
    auto firstTransfer = [] {
        return static_cast<zobrin::KSDownloadHolder*>(Queue()->getFilesToDownload()->objectAtIndex(0))
            ->getDownloader();
    };
    // Counts by path, because the server's list runs through the whole test and holds the requests
    // for all three files.
    auto requestsFor = [this](const std::string& path) {
        size_t count = 0;
        for (const Json::Value& request : server.Requests()) count += request["path"].asString() == path;
        return count;
    };
    NotificationCatcher done(KSDownloadManagerEvent::KSNoMoreFilesToDownload());
    // The catcher counts over the whole test, so each wait asks for one end more than the last: 1
    // and 2 in the loop, then 3 and 4.
    size_t ends = 0;
    // Round 0 drops the downloader's own outcome while it is still queued; round 1 delivers that
    // and drops the notice the queue posts in answer.
    for (int handOffsDelivered = 0; handOffsDelivered < 2; ++handOffsDelivered) {
        SCOPED_TRACE(handOffsDelivered);
        // A folder of its own for each round, r0 and r1: the file of the first round would
        // otherwise keep the second from being queued.
        const std::string target = "Assets/r" + std::to_string(handOffsDelivered) + "/1.png";
        const size_t before = requestsFor("/files/pics/1.png");
        Queue()->AddFilesToDownload(URL("pics/1.png"), Doc(target), false);
        Queue()->InitDownLoad();
        zobrin::KSRemoteDownloader* transfer = firstTransfer();
        ASSERT_NE(transfer, nullptr);
        ASSERT_TRUE(zbrtest::WaitFor([transfer] { return transfer->HasFinished(); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // its outcome is posted
        // Delivered, the downloader's outcome posts the queue's own, which the reload drops.
        if (handOffsDelivered == 1) NotificationCatcher::DeliverQueued();
        reload();
        ASSERT_TRUE(done.WaitFor(++ends, 5));
        EXPECT_EQ(TempAppFolders::ReadDocument(target), "1.png");
        // One request before the reload and one after it. The count goes from 0 to 2 in round 0
        // and from 2 to 4 in round 1.
        EXPECT_EQ(requestsFor("/files/pics/1.png"), before + 2) << "the file's turn began again";
        EXPECT_FALSE(Queue()->IsRunning());
    }

    // A transfer still running: its outcome is still to come.
    Json::Value slow;
    slow["match"]["path"] = "/files/pics/2.png";
    // Long enough for the transfer to be still running when the reload comes right after the
    // start.
    slow["action"]["delay_ms"] = 800;
    ASSERT_TRUE(server.Script(slow));
    Queue()->AddFilesToDownload(URL("pics/2.png"), Doc("Assets/r/2.png"), false);
    Queue()->InitDownLoad();
    reload();
    ASSERT_TRUE(done.WaitFor(++ends, 5));
    EXPECT_EQ(TempAppFolders::ReadDocument("Assets/r/2.png"), "2.png");
    // A second request would mean that the resume had started the file again beside the running
    // transfer.
    EXPECT_EQ(requestsFor("/files/pics/2.png"), 1u);

    // The offline wait's call dropped.
    GoOffline();
    Queue()->AddFilesToDownload(URL("pics/3.png"), Doc("Assets/r/3.png"), false);
    Queue()->InitDownLoad();
    // Online before the wait ends, so the dropped call is the one thing left that holds the file
    // back.
    jni::hosttest::setNetworkConnected(true);
    KSNetworkManager::updateStatus();
    ASSERT_TRUE(KSNetworkManager::IsConnected());
    // Moved by hand and not with Advance, which would also deliver the call that has to be
    // dropped.
    g_now += 15;
    zobrin::ZBRTimer::UpdateTimer();  // hands the wait's call to the queue
    reload();
    // The clock stands still from here on, so it is the resume that starts the file and not
    // another 15-second wait.
    ASSERT_TRUE(done.WaitFor(++ends, 5));
    EXPECT_EQ(TempAppFolders::ReadDocument("Assets/r/3.png"), "3.png");
}

TEST_F(KSDownloadManagerThreads, ThreeFailuresOfTheWholeQueueSkipAFile) {
    // 1.png fails twice and then arrives; 2.png fails once, the queue's
    // third failure, and is skipped; 3.png would fail three times.
    ASSERT_TRUE(
        server.Script(R"([{"match": {"path": "/files/pics/1.png"}, "action": {"status": 500}, "times": 2},
                                  {"match": {"path": "/files/pics/2.png"}, "action": {"status": 500}, "times": -1},
                                  {"match": {"path": "/files/pics/3.png"}, "action": {"status": 500}, "times": -1}])"));
    NotificationCatcher failed(KSDownloadManagerEvent::KSDownloadFailed());
    NotificationCatcher completed(KSDownloadManagerEvent::KSDownloadCompleted());
    NotificationCatcher done(KSDownloadManagerEvent::KSNoMoreFilesToDownload());
    for (const char* name : {"1.png", "2.png", "3.png"})
        Queue()->AddFilesToDownload(URL(std::string("pics/") + name), Doc(std::string("Assets/pics/") + name),
                                    false);
    Queue()->InitDownLoad();
    // Skipped files do not hold back the end notice; the queue runs empty either way.
    ASSERT_TRUE(done.WaitFor(1));
    std::vector<std::string> paths;
    for (const Json::Value& request : server.Requests()) paths.push_back(request["path"].asString());
    // The count belongs to the queue, not to the file. 1.png brings it to 2 and its success does
    // not clear it, so the first failure of 2.png makes 3 and skips it. The count then starts
    // again, which gives 3.png its full three tries.
    EXPECT_EQ(paths, (std::vector<std::string>{"/files/pics/1.png", "/files/pics/1.png", "/files/pics/1.png",
                                               "/files/pics/2.png", "/files/pics/3.png", "/files/pics/3.png",
                                               "/files/pics/3.png"}));
    EXPECT_EQ(completed.Count(), 1u);
    // 2 for 1.png, 1 for 2.png and 3 for 3.png. Unlike the notice of completion, a failure names
    // the path below "Download".
    ASSERT_EQ(failed.Count(), 6u);
    EXPECT_EQ(failed.TextAt(2), Doc("Download/pics/2.png"));
    EXPECT_FALSE(TempAppFolders::DocumentExists("Assets/pics/2.png"));
}

TEST_F(KSDownloadManagerThreads, APauseLetsTheRunningTransferFinishAndHoldsTheNext) {
    // The delay keeps the first transfer running while PauseDownload is called.
    ASSERT_TRUE(server.Script(R"({"match": {"path": "/files/pics/1.png"}, "action": {"delay_ms": 200}})"));
    NotificationCatcher completed(KSDownloadManagerEvent::KSDownloadCompleted());
    NotificationCatcher done(KSDownloadManagerEvent::KSNoMoreFilesToDownload());
    Queue()->AddFilesToDownload(URL("pics/1.png"), Doc("Assets/pics/1.png"), false);
    Queue()->AddFilesToDownload(URL("pics/2.png"), Doc("Assets/pics/2.png"), false);
    Queue()->InitDownLoad();
    Queue()->PauseDownload();
    ASSERT_TRUE(completed.WaitFor(1));
    // A few more frames: the second file does not start.
    for (int i = 0; i < 20; ++i) {
        // 20 rounds of 5 ms give a second transfer at least 100 ms to show itself, with the
        // notices delivered that would start it.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        NotificationCatcher::DeliverQueued();
    }
    EXPECT_EQ(RequestCount(), 1u);
    // This alone starts the second file; no further InitDownLoad is needed.
    Queue()->ResumeDownload();
    ASSERT_TRUE(done.WaitFor(1));
    EXPECT_EQ(completed.Count(), 2u);
}

}  // namespace
