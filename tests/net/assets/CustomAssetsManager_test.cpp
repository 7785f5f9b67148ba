// Custom screen asset packs against the local server: download, checksum, unpacking, remembered versions,
// folder switching, pauses and unsafe rows.
#include "net/assets/CustomAssetsManager.h"

#include "net/assets/AssetDownloadHolder.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/AppPackageBuilder.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGameNetServices.h"
#include "net/Thread.h"
#include "net/http/KSRemoteDownloader.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"
#include "support/NotificationCatcher.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kestova::KSGameDataManager;
using kestova::KSInhouseErrorTracker;
using zbrtest::NotificationCatcher;
using zbrtest::TempAppFolders;
using zobrin::CustomAssetsManager;
using zobrin::CustomAssetsManagerEvent;
using zobrin::ZBRString;
using zobrin::ZBRUserDefaults;

// One row of the "customAssets" list. The url is relative to the CDN address set in SetUp, so
// "packs/lobby.zip" is requested as "/files/packs/lobby.zip". The id names both the install folder
// and the key of the remembered version.
struct Pack {
    std::string id;
    std::string url;
    bool enabled;
    float version;
    std::string checksum;
    bool skipInSession = false;
};

// Replaces the whole machine data, so packs of an earlier call are gone unless they are listed
// again. Numbers and switches go in as ZBRString objects, like the texts.
void SetPacks(const std::vector<Pack>& packs) {
    engine::Array* rows = engine::Array::create();
    for (const Pack& pack : packs) {
        engine::Dictionary* row = engine::Dictionary::create();
        row->setObject(ZBRString::createWithString(pack.id), "id");
        row->setObject(ZBRString::createWithString(pack.url), "url");
        row->setObject(ZBRString::createWithBool(pack.enabled), "isEnabled");
        row->setObject(ZBRString::createWithFloat(pack.version), "version");
        row->setObject(ZBRString::createWithString(pack.checksum), "checksum");
        row->setObject(ZBRString::createWithBool(pack.skipInSession), "skipInDownloadSession");
        rows->addObject(row);
    }
    engine::Dictionary* machine = engine::Dictionary::create();
    machine->setObject(rows, "customAssets");
    KSGameDataManager::GetInstance()->setMachineData(machine);
}

// The "enableScreenAssets" sheet.
void SetSwitches(const std::vector<std::pair<std::string, bool>>& switches) {
    // The new sheet replaces the former one completely: a pack left out of the list has no switch
    // at all, which makes it as unusable as a switch that is off.
    engine::Array* rows = engine::Array::create();
    for (const auto& entry : switches) {
        engine::Dictionary* row = engine::Dictionary::create();
        row->setObject(ZBRString::createWithString(entry.first), "id");
        row->setObject(ZBRString::createWithBool(entry.second), "isEnabled");
        rows->addObject(row);
    }
    engine::Dictionary* sheets = engine::Dictionary::create();
    sheets->setObject(rows, "enableScreenAssets");
    KSGameDataManager::GetInstance()->setGameData(sheets);
}

// Fetched anew for every use, because Purge drops the instance and a pointer kept across Restart
// would be stale.
CustomAssetsManager* Manager() {
    return CustomAssetsManager::GetInstance();
}

// The version is kept in the user defaults under the bare pack id. The fallback of -1 lies below
// the versions used here, so it means that none was recorded.
long Remembered(const std::string& id) {
    return ZBRUserDefaults::standardUserDefaults()->getLong(id, -1);
}

// The layout files for a screen named "lobby". IsReadyToLoad wants the set complete: with the iPad
// file removed it answers false, though the other two are still there.
const std::vector<std::string> kLayoutFiles = {"lobby_layout_iPhone5.json", "lobby_layout_iPad.json",
                                               "lobby_layout_iPhoneX.json"};

class CustomAssetsManagerThreads : public ::testing::Test {
protected:
    // The folders are reset before the singletons are purged, so the manager and the defaults that
    // the test creates next start from empty storage.
    void SetUp() override {
        folders.Reset();
        ASSERT_TRUE(server.IsRunning());
        zbrtest::InstallCertificateBundle(folders);
        // No hub is set up here: the game's data reaches the net layer directly.
        zobrin::NetGameServices::Install(kestova::KSGameNetServices::GetInstance());
        CustomAssetsManager::Purge();
        ZBRUserDefaults::Purge();
        zbrtest::ClearErrorReports();
        KSGameDataManager::GetInstance()->setCdnURL(server.BaseURL() + "/files/");
        // The archive helpers write straight into this folder and do not create it themselves.
        fs::create_directories(server.FilesDir() + "/packs");
        // Starts with no screen switched on, so a test that expects a usable pack has to switch it
        // on itself.
        SetSwitches({});
    }
    void TearDown() override {
        // The manager goes first. Workers it had started may still be running, so they are given
        // up to 30 seconds to end before the state they could use is taken down.
        CustomAssetsManager::Purge();
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (system_util::Thread::RunningCount() > 0 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Outcomes posted by the last workers are handed out here, so they do not turn up in the
        // next test.
        NotificationCatcher::DeliverQueued();
        ZBRUserDefaults::Purge();
        KSGameDataManager::GetInstance()->setMachineData(nullptr);
        KSGameDataManager::GetInstance()->setGameData(nullptr);
        KSGameDataManager::GetInstance()->setCdnURL("");
        engine::AutoreleasePool::shared().drain();
    }

    // A served archive with the layout files and a sound; returns its MD5.
    std::string ServeLayoutPack(const std::string& name,
                                const std::vector<std::string>& files = kLayoutFiles) {
        std::vector<engine::hosttest::ZipEntrySpec> entries;
        // The text names the archive, so two archives with the same file list, such as a.zip and
        // b.zip, still differ in content and digest.
        for (const std::string& file : files) entries.push_back({file, "{\"from\": \"" + name + "\"}"});
        // An entry in a subfolder, so unpacking has to create folders below the pack's own.
        entries.push_back({"music/lobby.mp3", "tune"});
        std::string path = server.FilesDir() + "/packs/" + name;
        EXPECT_TRUE(engine::hosttest::writeZip(path, entries));
        // The digest is taken from the served file itself, so it fits the bytes a complete
        // download delivers.
        return zobrin::ZBRUtils::digestFile(path);
    }
    std::string ServePlain(const std::string& name, const std::string& content) {
        std::string path = server.FilesDir() + "/packs/" + name;
        // Binary mode keeps the bytes as given on every platform, so the digest and the later
        // comparison of the content hold.
        FILE* out = fopen(path.c_str(), "wb");
        fwrite(content.data(), 1, content.size(), out);
        fclose(out);
        return zobrin::ZBRUtils::digestFile(path);
    }
    // Runs the download loop until it reports that the queue is empty.
    void RunInit() {
        // The catcher has to exist before the loop starts: with an empty queue the end may be
        // announced right away.
        NotificationCatcher done(CustomAssetsManagerEvent::NoMoreFilesToDownload());
        Manager()->InitAssetDownload();
        ASSERT_TRUE(done.WaitFor(1));
    }
    // Lists the paths in the order of arrival. The list goes on over a Restart, so a test that
    // starts twice compares totals: 1 still means that the second start asked for nothing.
    std::vector<std::string> Requests() {
        std::vector<std::string> paths;
        for (const Json::Value& request : server.Requests()) paths.push_back(request["path"].asString());
        return paths;
    }
    // A new manager, as at the next start of the app.
    void Restart() {
        // Drops both singletons but leaves the files on disk, so whatever the next manager knows
        // of earlier installs must come from the saved defaults and the pack folders.
        CustomAssetsManager::Purge();
        ZBRUserDefaults::Purge();
    }
    // The place of an installed file. Archives arrive in the matching folder under "Download", and
    // installing swaps that top folder for "Assets".
    std::string PackPath(const std::string& id, const std::string& file) const {
        return TempAppFolders::DocumentsPath() + "/Assets/CustomResource/" + id + "/" + file;
    }

    TempAppFolders folders;
    zbrtest::LocalGameServer server;
};

TEST_F(CustomAssetsManagerThreads, ANewerPackIsDownloadedCheckedUnpackedAndItsVersionRemembered) {
    std::string sum = ServeLayoutPack("lobby.zip");
    SetPacks({{"lobby", "packs/lobby.zip", true, 3.0f, sum}});
    SetSwitches({{"lobby", true}});
    // Set up before RunInit, because the install happens inside it and would otherwise go unseen.
    NotificationCatcher installed(CustomAssetsManagerEvent::DownloadCompleted());
    RunInit();

    ASSERT_EQ(installed.Count(), 1u);
    // The event carries the archive's path under "Assets", although the archive is gone by then,
    // as the checks below show. A listener can use its folder, not the file.
    EXPECT_EQ(installed.TextAt(0), PackPath("lobby", "lobby.zip"));
    for (const std::string& file : kLayoutFiles) EXPECT_TRUE(fs::exists(PackPath("lobby", file))) << file;
    EXPECT_EQ(TempAppFolders::ReadDocument("Assets/CustomResource/lobby/music/lobby.mp3"), "tune");
    EXPECT_FALSE(fs::exists(PackPath("lobby", "lobby.zip")));
    EXPECT_FALSE(TempAppFolders::DocumentExists("Download/CustomResource/lobby/lobby.zip"));
    EXPECT_EQ(Remembered("lobby"), 3);
    // Saved at once: the store's file has it.
    Json::Value store;
    // Reads the file instead of asking the defaults object, whose answer could come from memory
    // alone.
    ASSERT_TRUE(
        Json::Reader().parse(TempAppFolders::ReadDocument(ZBRUserDefaults::kStandardFileName), store));
    EXPECT_EQ(store["lobby"].asInt(), 3);

    EXPECT_TRUE(Manager()->IsAssetEnabled("lobby"));
    EXPECT_TRUE(Manager()->IsReadyToLoad("lobby", "lobby"));
    // The answer is the common beginning of the layout files' paths, not an existing file: "lobby"
    // in pack "lobby" gives ".../lobby/lobby", to which a suffix such as "_layout_iPad.json"
    // belongs.
    EXPECT_EQ(Manager()->CheckAndReturnAssetPath("lobby", "lobby"), PackPath("lobby", "lobby"));
    EXPECT_EQ(Manager()->GetAssetFullPath("music/lobby.mp3", "lobby"), PackPath("lobby", "music/lobby.mp3"));

    // The next start finds version 3 remembered: nothing is downloaded.
    Restart();
    SetPacks({{"lobby", "packs/lobby.zip", true, 3.0f, sum}});
    RunInit();
    // The one request is that of the first start.
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_TRUE(Manager()->IsReadyToLoad("lobby", "lobby"));
}

// Version 2.5 is stored as the whole number 2. At the next start 2.5 is still above 2, so the pack
// is fetched again, whereas 3.0 is stored as 3 and found current.
TEST_F(CustomAssetsManagerThreads, AFractionalVersionIsRememberedTruncatedAndDownloadsAgainEveryStart) {
    std::string sum = ServeLayoutPack("lobby.zip");
    SetPacks({{"lobby", "packs/lobby.zip", true, 2.5f, sum}});
    RunInit();
    EXPECT_EQ(Remembered("lobby"), 2);
    Restart();
    SetPacks({{"lobby", "packs/lobby.zip", true, 2.5f, sum}});
    RunInit();
    EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(CustomAssetsManagerThreads, APackWhoseFolderWasDeletedIsDownloadedAgain) {
    std::string sum = ServeLayoutPack("lobby.zip");
    SetPacks({{"lobby", "packs/lobby.zip", true, 3.0f, sum}});
    RunInit();
    // The saved version stays at 3, so the second request shows that the version alone does not
    // count as installed: the folder must be there too.
    fs::remove_all(TempAppFolders::DocumentsPath() + "/Assets/CustomResource/lobby");
    Restart();
    SetPacks({{"lobby", "packs/lobby.zip", true, 3.0f, sum}});
    RunInit();
    EXPECT_EQ(Requests().size(), 2u);
    EXPECT_TRUE(fs::exists(PackPath("lobby", kLayoutFiles[0])));
}

TEST_F(CustomAssetsManagerThreads, UseDependsOnTheRecordTheScreenSwitchTheQueueAndTheSession) {
    std::string sum = ServeLayoutPack("lobby.zip");
    // Both rows point at the same valid archive and both screens are switched on, so "off" differs
    // in its record's flag, which must be enough to stop it.
    SetPacks(
        {{"lobby", "packs/lobby.zip", true, 1.0f, sum, true}, {"off", "packs/lobby.zip", false, 1.0f, sum}});
    SetSwitches({{"lobby", true}, {"off", true}});
    // Not usable while queued or downloading.
    NotificationCatcher done(CustomAssetsManagerEvent::NoMoreFilesToDownload());
    // Returns with the pack still queued, so the check below sees it before its download has been
    // handled.
    Manager()->InitAssetDownload();
    EXPECT_FALSE(Manager()->IsAssetEnabled("lobby"));
    ASSERT_TRUE(done.WaitFor(1));
    // Installed during this session with "skipInDownloadSession": not yet.
    EXPECT_FALSE(Manager()->IsAssetEnabled("lobby"));
    // A disabled pack is neither downloaded nor usable.
    EXPECT_FALSE(Manager()->IsAssetEnabled("off"));
    EXPECT_EQ(Requests().size(), 1u);

    // A new session lifts the hold of "skipInDownloadSession": the pack was installed in an
    // earlier one, so it is usable as soon as its switch allows it.
    Restart();
    SetPacks({{"lobby", "packs/lobby.zip", true, 1.0f, sum, true}});
    // Of the four sheets just the one with "lobby" switched on makes the pack usable; a switch
    // that is off, an empty sheet and a sheet with another id all refuse it.
    struct Case {
        std::vector<std::pair<std::string, bool>> switches;
        bool usable;
    } cases[] = {
        {{{"lobby", true}}, true}, {{{"lobby", false}}, false}, {{}, false}, {{{"other", true}}, false}};
    RunInit();
    for (const Case& c : cases) {
        SetSwitches(c.switches);
        EXPECT_EQ(Manager()->IsAssetEnabled("lobby"), c.usable);
    }
    SetSwitches({{"lobby", true}});
    EXPECT_TRUE(Manager()->IsReadyToLoad("lobby", "lobby"));
    // Takes away one of the three layout files: readiness is read from the disk at each question,
    // not remembered from the install.
    fs::remove(PackPath("lobby", "lobby_layout_iPad.json"));
    EXPECT_FALSE(Manager()->IsReadyToLoad("lobby", "lobby"));
    EXPECT_EQ(Manager()->CheckAndReturnAssetPath("lobby", "lobby"), "");
    // The screen name becomes part of a file path, so one that climbs out of the pack folder is
    // refused.
    EXPECT_FALSE(Manager()->IsReadyToLoad("lobby", "../lobby"));
}

TEST_F(CustomAssetsManagerThreads, AnEmptyChecksumInstallsAndAWrongOneIsDroppedAfterThreeTries) {
    ServeLayoutPack("lobby.zip");
    // Both rows name the same archive, so the difference in outcome comes from the checksums
    // alone. The second one has the right length and form but belongs to other content.
    SetPacks({{"plain", "packs/lobby.zip", true, 1.0f, ""},
              {"bad", "packs/lobby.zip", true, 1.0f, "0123456789abcdef0123456789abcdef"}});
    RunInit();
    EXPECT_EQ(Remembered("plain"), 1);
    EXPECT_TRUE(fs::exists(PackPath("plain", kLayoutFiles[0])));
    EXPECT_EQ(Remembered("bad"), -1);
    EXPECT_FALSE(fs::exists(PackPath("bad", "lobby.zip")));
    EXPECT_FALSE(fs::exists(PackPath("bad", kLayoutFiles[0])));
    // One for "plain", three for "bad": then it leaves the queue.
    EXPECT_EQ(Requests().size(), 4u);
    // One report for three failed tries: the pack is reported when it is dropped, not at each
    // mismatch.
    ASSERT_EQ(zbrtest::QueuedErrorReports().size(), 1u);
    EXPECT_EQ(zbrtest::QueuedErrorReports()[0].tag, "CustomAssetsManager pack dropped");
}

// A file that cannot be unpacked is moved into the pack folder as it is. As no version is recorded
// for it, the next start finds nothing to compare with and fetches it again, which gives the
// second request.
TEST_F(CustomAssetsManagerThreads, AFileThatIsNoArchiveIsInstalledButItsVersionIsNotRemembered) {
    std::string sum = ServePlain("theme.mp3", "music");
    SetPacks({{"theme", "packs/theme.mp3", true, 4.0f, sum}});
    NotificationCatcher installed(CustomAssetsManagerEvent::DownloadCompleted());
    RunInit();
    ASSERT_EQ(installed.Count(), 1u);
    EXPECT_EQ(installed.TextAt(0), PackPath("theme", "theme.mp3"));
    EXPECT_EQ(TempAppFolders::ReadDocument("Assets/CustomResource/theme/theme.mp3"), "music");
    EXPECT_EQ(Remembered("theme"), -1);
    Restart();
    SetPacks({{"theme", "packs/theme.mp3", true, 4.0f, sum}});
    RunInit();
    EXPECT_EQ(Requests().size(), 2u);
}

// The failure limit of three is shared by the queue, not counted per pack. Two failures of "a"
// leave one for "b", so "b" is tried once and the loop ends, even though "a" succeeded in between.
TEST_F(CustomAssetsManagerThreads, TransferFailuresAreCountedForTheWholeQueue) {
    std::string sumA = ServeLayoutPack("a.zip");
    std::string sumB = ServeLayoutPack("b.zip");
    // The first rule fails twice and then lets the archive through; -1 keeps the second rule in
    // force for the whole test.
    ASSERT_TRUE(
        server.Script(R"([{"match": {"path": "/files/packs/a.zip"}, "action": {"status": 404}, "times": 2},
                                  {"match": {"path": "/files/packs/b.zip"}, "action": {"status": 404}, "times": -1}])"));
    SetPacks({{"a", "packs/a.zip", true, 1.0f, sumA}, {"b", "packs/b.zip", true, 1.0f, sumB}});
    NotificationCatcher failed(CustomAssetsManagerEvent::DownloadFailed());
    RunInit();
    // "a" fails twice and succeeds; "b" fails once, which is the third failure.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"/files/packs/a.zip", "/files/packs/a.zip",
                                                    "/files/packs/a.zip", "/files/packs/b.zip"}));
    EXPECT_EQ(failed.Count(), 3u);
    EXPECT_EQ(Remembered("a"), 1);
    EXPECT_EQ(Remembered("b"), -1);
}

// Both the id "MyAssets" and the file "Assets.zip" contain the folder's name. Replacing every
// occurrence in the path would spoil them too, so the switch must touch just the top folder.
TEST_F(CustomAssetsManagerThreads, OnlyTheTopFolderIsSwitchedBetweenAssetsAndDownload) {
    std::string sum = ServeLayoutPack("Assets.zip");
    SetPacks({{"MyAssets", "packs/Assets.zip", true, 1.0f, sum}});
    RunInit();
    EXPECT_EQ(Remembered("MyAssets"), 1);
    EXPECT_TRUE(fs::exists(PackPath("MyAssets", kLayoutFiles[0])));
    // The two folders that a replacement of every "Assets" would have led to.
    EXPECT_FALSE(fs::exists(TempAppFolders::DocumentsPath() + "/Assets/CustomResource/MyDownload"));
    EXPECT_FALSE(fs::exists(TempAppFolders::DocumentsPath() + "/Download/CustomResource/MyDownload"));
}

TEST_F(CustomAssetsManagerThreads, RowsWithUnsafeIdsOrFileNamesAreSkippedAndReported) {
    // An id of ".." would make "Assets" itself the pack folder, so this file shows whether
    // anything there was cleared or overwritten.
    TempAppFolders::WriteDocument("Assets/keep.txt", "stays");
    std::string sum = ServeLayoutPack("lobby.zip");
    SetPacks({{"..", "packs/lobby.zip", true, 1.0f, sum},
              {"", "packs/lobby.zip", true, 1.0f, sum},
              {"a/b", "packs/lobby.zip", true, 1.0f, sum},
              {"dots", "packs/..", true, 1.0f, sum},
              {"good", "packs/lobby.zip", true, 1.0f, sum}});
    RunInit();
    // Four of the five rows are refused before they become records: three for their id and "dots"
    // for the file name taken from its url. Each refusal is reported, and one request remains for
    // "good".
    EXPECT_EQ(Manager()->getCustomAssetsVOArray()->count(), 1u);
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_EQ(zbrtest::QueuedErrorReports().size(), 4u);
    EXPECT_EQ(TempAppFolders::ReadDocument("Assets/keep.txt"), "stays");
    // The id and the file are checked separately; either one that climbs gives an empty path.
    EXPECT_EQ(Manager()->GetAssetFullPath("x", "../.."), "");
    EXPECT_EQ(Manager()->GetAssetFullPath("../../x", "good"), "");
}

// The first turn records version 2, so the second row has nothing left to fetch. The loop must
// still step past it to reach its end, with one request in all.
TEST_F(CustomAssetsManagerThreads, APackListedTwiceDoesNotStallTheLoop) {
    std::string sum = ServeLayoutPack("lobby.zip");
    SetPacks({{"lobby", "packs/lobby.zip", true, 2.0f, sum}, {"lobby", "packs/lobby.zip", true, 2.0f, sum}});
    RunInit();  // ends with "NoMoreFilesToDownload"
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_FALSE(Manager()->IsRunning());
}

// A reload drops the notification queue: the first pack's outcome among it
// (at either hand-off) starts its turn again, and the pack is installed; a
// transfer still running is left to finish.
TEST_F(CustomAssetsManagerThreads, AReloadDroppingTheQueueStartsTheFirstPacksTurnAgain) {
    // Clearing comes first: done after the resume, it could also drop what the new turn has
    // posted.
    auto reload = [] {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
        CustomAssetsManager::ResumeAfterReload();
    };
    // Counts one path, so each round can compare with its own starting number.
    auto requestsFor = [this](const std::string& path) {
        const std::vector<std::string> paths = Requests();
        return static_cast<size_t>(std::count(paths.begin(), paths.end(), path));
    };
    std::string sum = ServeLayoutPack("lobby.zip");
    NotificationCatcher done(CustomAssetsManagerEvent::NoMoreFilesToDownload());
    // The catcher lives through all rounds and its count grows, so each round waits for the next
    // total, not for 1.
    size_t ends = 0;
    // The round number says how many of the two hand-offs go through before the reload. In round 0
    // the downloader's outcome is lost; in round 1 it is delivered and the manager's own is lost.
    for (int handOffsDelivered = 0; handOffsDelivered < 2; ++handOffsDelivered) {
        SCOPED_TRACE(handOffsDelivered);
        const size_t before = requestsFor("/files/packs/lobby.zip");
        // Versions 1 and 2: the second round has to ask for more than the remembered 1, or nothing
        // would be downloaded.
        SetPacks({{"lobby", "packs/lobby.zip", true, 1.0f + handOffsDelivered, sum}});
        Manager()->InitAssetDownload();
        ASSERT_EQ(Manager()->getAssetsToDownload()->count(), 1u);
        zobrin::KSRemoteDownloader* transfer =
            static_cast<zobrin::AssetDownloadHolder*>(Manager()->getAssetsToDownload()->objectAtIndex(0))
                ->getDownloader();
        ASSERT_NE(transfer, nullptr);
        // Polls the downloader itself, because waiting for its notification would deliver the very
        // thing the reload has to drop.
        ASSERT_TRUE(zbrtest::WaitFor([transfer] { return transfer->HasFinished(); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // its outcome is posted
        // Delivered, the downloader's outcome posts the manager's own, which the reload drops.
        if (handOffsDelivered == 1) NotificationCatcher::DeliverQueued();
        reload();
        ASSERT_TRUE(done.WaitFor(++ends, 5));
        // One transfer whose outcome was lost plus one of the repeated turn. The version is
        // recorded just once the second has been installed.
        EXPECT_EQ(requestsFor("/files/packs/lobby.zip"), before + 2) << "the pack's turn began again";
        EXPECT_EQ(Remembered("lobby"), 1 + handOffsDelivered);
        EXPECT_TRUE(fs::exists(PackPath("lobby", kLayoutFiles[0]))) << "installed";
        EXPECT_FALSE(Manager()->IsRunning());
    }

    // A transfer still running: its outcome is still to come.
    Json::Value slow;
    slow["match"]["path"] = "/files/packs/lobby.zip";
    // Long enough for the reload right after the start to fall within the transfer.
    slow["action"]["delay_ms"] = 800;
    ASSERT_TRUE(server.Script(slow));
    const size_t before = requestsFor("/files/packs/lobby.zip");
    SetPacks({{"lobby", "packs/lobby.zip", true, 3.0f, sum}});
    Manager()->InitAssetDownload();
    reload();
    ASSERT_TRUE(done.WaitFor(++ends, 5));
    // One request more, not two: with the transfer under way the resume must not start another
    // beside it.
    EXPECT_EQ(requestsFor("/files/packs/lobby.zip"), before + 1);
    EXPECT_EQ(Remembered("lobby"), 3);
}

TEST_F(CustomAssetsManagerThreads, APausedLoopStartsNothingUntilResumed) {
    std::string sum = ServeLayoutPack("lobby.zip");
    SetPacks({{"lobby", "packs/lobby.zip", true, 1.0f, sum}});
    // Paused before the queue exists, so the pause has to be kept by the manager and not by a
    // running transfer.
    Manager()->PauseDownload();
    NotificationCatcher done(CustomAssetsManagerEvent::NoMoreFilesToDownload());
    Manager()->InitAssetDownload();
    ASSERT_EQ(Manager()->getAssetsToDownload()->count(), 1u);
    auto* holder =
        static_cast<zobrin::AssetDownloadHolder*>(Manager()->getAssetsToDownload()->objectAtIndex(0));
    // The pack is queued with its holder, but no downloader has been created for it;
    // ResumeDownload sets the first turn going.
    EXPECT_EQ(holder->getDownloader(), nullptr);
    Manager()->ResumeDownload();
    ASSERT_TRUE(done.WaitFor(1));
    EXPECT_EQ(Remembered("lobby"), 1);
}

}  // namespace
