// The casino asset download manager: its records from the game data, a damaged local data file rebuilt from
// the packs on disk, and the automatic downloads, retries, digests and unpacking against the local server.
#include "net/assets/KSAssetDownloadManager.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/AppPackageBuilder.h"
#include "engine/AutoreleasePool.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGameNetServices.h"
#include "net/Thread.h"
#include "net/assets/AssetsVO.h"
#include "net/assets/KSDownloadQueue.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"
#include "support/NotificationCatcher.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kestova::KSGameDataManager;
using kestova::KSInhouseErrorTracker;
using zbrtest::TempAppFolders;
using zobrin::AssetsVO;
using zobrin::KSAssetDownloadManager;
using zobrin::KSAssetDownloadNotificationDelegate;
using zobrin::ZBRString;

// One row of the "casinoAssets" list. In these tests a row with status 0 waits for an Extract, 1
// is picked up by StartAutoDownload, 2 is under way, 3 has its archive but is not installed, and 4
// is ready. The destination is relative to the documents folder.
struct Row {
    std::string id;
    std::string assetURL;
    std::string checksum;
    int status;
    std::string destination;
};

engine::Dictionary* RowDictionary(const Row& row) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    dictionary->setObject(ZBRString::createWithString(row.id), "id");
    dictionary->setObject(ZBRString::createWithString(row.assetURL), "assetURL");
    dictionary->setObject(ZBRString::createWithString(row.checksum), "checksum");
    dictionary->setObject(ZBRString::createWithInt(row.status), "assetStatus");
    dictionary->setObject(ZBRString::createWithString(row.destination), "fileDestination");
    return dictionary;
}

// Installs the rows as the machine configuration's "casinoAssets".
void SetRows(const std::vector<Row>& rows) {
    // Replaces the whole machine data. The manager turns rows into records in
    // InitAssetDownloadManager, so the rows have to be set before that call.
    engine::Array* array = engine::Array::create();
    for (const Row& row : rows) array->addObject(RowDictionary(row));
    engine::Dictionary* machine = engine::Dictionary::create();
    machine->setObject(array, "casinoAssets");
    KSGameDataManager::GetInstance()->setMachineData(machine);
}

// Keeps the given order, which counts: Extract treats the lists (a, b) and (b, a) differently.
engine::Array* Ids(const std::vector<std::string>& ids) {
    engine::Array* array = engine::Array::create();
    for (const std::string& id : ids) array->addObject(ZBRString::createWithString(id));
    return array;
}

// Asked for at each use, because the tests purge the manager in mid-course to play the next start
// of the app.
KSAssetDownloadManager* Manager() {
    return KSAssetDownloadManager::GetInstance();
}

// Records belong to the current manager, so they are looked up again instead of being kept across
// a Purge. Most callers use the result unchecked and must name an id that has an accepted row.
AssetsVO* Record(const std::string& id) {
    return Manager()->GetAssetRecord(id);
}

// The saved local data file, parsed.
Json::Value LocalData() {
    // Indexing a Json::Value that is not const adds a missing member, so the tests ask isMember
    // when a record must be absent.
    Json::Value value;
    Json::Reader().parse(TempAppFolders::ReadDocument(KSAssetDownloadManager::kLocalDataFile), value);
    return value;
}

// Hands out the waiting notifications on the test's thread. Downloads finish on workers, but the
// manager's records move on when their notifications are delivered here.
void DeliverFrame() {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
}

// Delivers frames until the condition holds; `each` runs after every frame.
bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& each = nullptr) {
    // The limit makes a download that hangs fail the test rather than block it.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The condition is tested before a frame is delivered, so one that already holds returns true
    // without changing anything.
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        DeliverFrame();
        // Runs after every single frame, so a check passed in sees the states between start and
        // end, not just the last one.
        if (each) each();
    }
    return true;
}

// Records the delegate calls as text, in order.
class StatusLog : public KSAssetDownloadNotificationDelegate {
public:
    void Status(std::string queueName, int status) override {
        // Queue name and number go into one text, so a test can compare the whole sequence of
        // calls with a list.
        calls.push_back("status " + queueName + " " + std::to_string(status));
    }
    void UpdateProgression(std::string queueName, float percent) override {
        // The percentage is left out of the text because it depends on how far a transfer has
        // come; it is kept in lastPercent, where -1 means that no progress was reported.
        calls.push_back("progress " + queueName);
        lastPercent = percent;
    }
    void DownloadCompleted(std::string queueName) override { calls.push_back("completed " + queueName); }
    std::vector<std::string> calls;
    float lastPercent = -1;
};

// Without a server: building the records from rows and local records.
class AssetRecordsTest : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        TempAppFoldersTest::SetUp();
        // No hub is set up here: the game's data reaches the net layer directly.
        zobrin::NetGameServices::Install(kestova::KSGameNetServices::GetInstance());
        // Purged after the base class has prepared the folders, so the next manager reads its
        // local data file from there.
        KSAssetDownloadManager::Purge();
        zbrtest::ClearErrorReports();
    }
    void TearDown() override {
        KSAssetDownloadManager::Purge();
        KSGameDataManager::GetInstance()->setMachineData(nullptr);
        // Delivered after the manager is gone, so nothing this test posted is left for the next
        // one.
        DeliverFrame();
        engine::AutoreleasePool::shared().drain();
    }
};

// Without records, and for an unknown id, the answer is an empty text rather than a failure, so
// callers can ask at any time.
TEST_F(AssetRecordsTest, DestinationIsEmptyBeforeTheRecordsAreBuilt) {
    EXPECT_EQ(Manager()->GetAssetDestinationForId("a"), "");
    SetRows({{"a", "packs/a.zip", "x", 0, "Assets/A"}});
    Manager()->InitAssetDownloadManager();
    EXPECT_EQ(Manager()->GetAssetDestinationForId("a"), "Assets/A");
    EXPECT_EQ(Manager()->GetAssetDestinationForId("nothing"), "");
}

TEST_F(AssetRecordsTest, AutomaticRowsArePendingInRowOrderUnlessTheSavedVersionIsCurrent) {
    // "b" has the saved sum its row asks for, so its saved status 4 wins over the row's 1. The sum
    // of "c" differs, so the row's status 1 counts again.
    TempAppFolders::WriteDocument(KSAssetDownloadManager::kLocalDataFile,
                                  R"({"b": {"id": "b", "md5Local": "sum-b", "assetStatusLocal": 4},
                                      "c": {"id": "c", "md5Local": "old-c", "assetStatusLocal": 4}})");
    // Named like the file at the end of the row's URL, which is where a download of "c" would go.
    TempAppFolders::WriteDocument("Download/AssetDownloader/c.zip", "stale archive");
    SetRows({{"a", "packs/a.zip", "sum-a", 1, "Assets/A"},
             {"b", "packs/b.zip", "sum-b", 1, "Assets/B"},
             {"c", "packs/c.zip", "new-c", 1, "Assets/C"},
             {"d", "packs/d.zip", "sum-d", 0, "Assets/D"}});
    Manager()->InitAssetDownloadManager();

    EXPECT_EQ(Record("a")->assetStatus, 1);
    EXPECT_EQ(Record("b")->assetStatus, 4);  // the saved version is current
    EXPECT_EQ(Record("c")->assetStatus, 1);  // a new version: the row's status
    EXPECT_EQ(Record("d")->assetStatus, 0);
    // "a" and "c" are pending; "b" is current and "d" has status 0, which does not download by
    // itself.
    EXPECT_EQ(Manager()->GetPendingAutoDownloadQueueSize(), 2);
    // The stale archive of the old version went; its record takes the row's status.
    EXPECT_FALSE(TempAppFolders::DocumentExists("Download/AssetDownloader/c.zip"));
    Manager()->SaveToLocal();
    Json::Value saved = LocalData();
    EXPECT_EQ(saved["c"]["assetStatusLocal"].asInt(), 1);
    // Until the new version is installed md5Local goes on naming the old one, while checksum names
    // the wanted one. The next start can thus still see that they differ.
    EXPECT_EQ(saved["c"]["md5Local"].asString(), "old-c");
    EXPECT_EQ(saved["c"]["checksum"].asString(), "new-c");
    // "a" has neither a saved record nor an install, so it is not written.
    EXPECT_FALSE(saved.isMember("a"));
}

TEST_F(AssetRecordsTest, ADamagedLocalDataFileIsKeptAsideAndRebuiltFromThePacksOnDisk) {
    const std::string picture = "a picture of the pack";
    // Four ways to be unusable. The random bytes are given with their length, because they start
    // with a zero byte that would end a plain C string. The last text is valid JSON but a list, so
    // parsing alone does not reveal the damage.
    const struct {
        const char* name;
        std::string text;
    } damaged[] = {
        {"truncated", R"({"a": {"id": "a", "md5Local": "sum-a", "assetSt)"},
        {"empty", ""},
        {"random bytes", std::string("\0\xff\x13{[\"", 6)},
        {"not an object", R"(["a", "d"])"},
    };
    const std::string damagedName = std::string(KSAssetDownloadManager::kLocalDataFile) + ".corrupt";
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        // Every kind of damage starts with a new manager and empty folders, so a file kept aside
        // in one round cannot pass for that of the next.
        KSAssetDownloadManager::Purge();
        folders.Reset();
        // Unpacked, its archive gone: ready.
        TempAppFolders::WriteDocument("Assets/A/icon.png", "icon");
        // Unpacked once, but an archive is left to unpack: not ready.
        TempAppFolders::WriteDocument("Assets/B/icon.png", "icon");
        // The archive's presence is what tells "b" from "a": an unpacked pack has had its archive
        // removed, so one still lying there means the unpacking may not have been completed.
        TempAppFolders::WriteDocument("Download/AssetDownloader/b.zip", "archive");
        // A single file in its folder: ready when it matches its checksum.
        TempAppFolders::WriteDocument("Assets/D/d.png", picture);
        // A single file can be compared with its row's checksum. This one does not match, so "e"
        // has to be downloaded again.
        TempAppFolders::WriteDocument("Assets/E/e.png", "another version");
        TempAppFolders::WriteDocument(KSAssetDownloadManager::kLocalDataFile, c.text);
        SetRows({{"a", "packs/a.zip", "sum-a", 1, "Assets/A"},
                 {"b", "packs/b.zip", "sum-b", 1, "Assets/B"},
                 {"c", "packs/c.zip", "sum-c", 1, "Assets/C"},
                 {"d", "packs/d.png", zbrtest::Md5Hex(picture), 1, "Assets/D"},
                 {"e", "packs/e.png", zbrtest::Md5Hex(picture), 1, "Assets/E"}});

        engine::hosttest::LogCapture log;
        // Creating the manager is enough to read the file and move it aside, before any record is
        // built; hence the log is captured from before this call.
        Manager();
        EXPECT_FALSE(TempAppFolders::DocumentExists(KSAssetDownloadManager::kLocalDataFile));
        EXPECT_EQ(TempAppFolders::ReadDocument(damagedName), c.text);
        size_t lines = 0;
        for (const std::string& line : log.lines())
            if (line.find("[KSAssetDownloadManager]") != std::string::npos) {
                ++lines;
                EXPECT_NE(line.find(damagedName), std::string::npos) << line;
                EXPECT_NE(line.find("rebuilt"), std::string::npos) << line;
            }
        // One line for the whole event, naming the file kept aside, so the damage can be found
        // without filling the log.
        EXPECT_EQ(lines, 1u);

        Manager()->InitAssetDownloadManager();
        // With no archive left to compare, the folder's content is accepted for "a", and the
        // checksum of its row is saved as the installed one.
        EXPECT_EQ(Record("a")->assetStatus, AssetsVO::kReady);
        EXPECT_EQ(Record("d")->assetStatus, AssetsVO::kReady);
        for (const char* id : {"b", "c", "e"})
            EXPECT_EQ(Record(id)->assetStatus, AssetsVO::kAutoDownload) << id;
        // "b", "c" and "e": the half-done, the absent and the outdated pack.
        EXPECT_EQ(Manager()->GetPendingAutoDownloadQueueSize(), 3);
        // The rebuilt index is written at once, as a finished install writes its record.
        Json::Value saved = LocalData();
        // Compared before the indexing below, which would add missing members to the list of
        // names.
        EXPECT_EQ(saved.getMemberNames(), (std::vector<std::string>{"a", "d"}));
        EXPECT_EQ(saved["a"]["md5Local"].asString(), "sum-a");
        EXPECT_EQ(saved["a"]["assetStatusLocal"].asInt(), AssetsVO::kReady);
        EXPECT_EQ(saved["a"]["fileDestination"].asString(), "Assets/A");
        EXPECT_EQ(saved["d"]["md5Local"].asString(), zbrtest::Md5Hex(picture));

        // The next start reads the rebuilt index: nothing more is kept aside or logged.
        log.clear();
        // A second start. It must read the rebuilt file like any other, so the copy kept aside
        // stays as it was and nothing is logged.
        KSAssetDownloadManager::Purge();
        Manager()->InitAssetDownloadManager();
        EXPECT_EQ(Record("a")->assetStatus, AssetsVO::kReady);
        EXPECT_EQ(Record("d")->assetStatus, AssetsVO::kReady);
        EXPECT_EQ(Manager()->GetPendingAutoDownloadQueueSize(), 3);
        EXPECT_FALSE(log.contains("[KSAssetDownloadManager]"));
        EXPECT_EQ(TempAppFolders::ReadDocument(damagedName), c.text);
    }
}

TEST_F(AssetRecordsTest, RowsWithUnsafeNamesAreSkippedAndReported) {
    TempAppFolders::WriteDocument("keep.txt", "must stay");
    // The saved sum differs from the row's, which for an accepted row means removing the old
    // archive. With ".." as its file name that path would climb out of the download folder.
    TempAppFolders::WriteDocument(KSAssetDownloadManager::kLocalDataFile,
                                  R"({"bad3": {"md5Local": "x", "assetStatusLocal": 4}})");
    // Six refusals by cause: an id that climbs, an absolute destination, one that climbs, ".." as
    // the file name of the URL, backslashes, and an id with a slash. "good" shows that the rows
    // after them are still read.
    SetRows({{"../up", "packs/a.zip", "s", 1, "Assets/A"},
             {"bad1", "packs/b.zip", "s", 1, "/etc"},
             {"bad2", "packs/c.zip", "s", 1, "Assets/../../x"},
             {"bad3", "packs/..", "s", 1, "Assets/D"},
             {"bad4", "packs/e.zip", "s", 1, "Assets\\..\\.."},
             {"a/b", "packs/f.zip", "s", 1, "Assets/F"},
             {"good", "packs/g.zip", "s", 1, "Assets/G"}});
    Manager()->InitAssetDownloadManager();
    EXPECT_EQ(Manager()->getCasinoAssetData()->count(), 1u);
    EXPECT_NE(Record("good"), nullptr);
    EXPECT_EQ(Manager()->GetPendingAutoDownloadQueueSize(), 1);
    // One report per refused row, so a bad configuration can be seen without stopping the others.
    EXPECT_EQ(zbrtest::QueuedErrorReports().size(), 6u);
    EXPECT_TRUE(TempAppFolders::DocumentExists("keep.txt"));
}

// Records are keyed by id, so the second "a" takes the place of the first. The pending list counts
// it once, which gives 2 for three rows.
TEST_F(AssetRecordsTest, ALaterRowOfTheSameIdReplacesTheEarlierOne) {
    SetRows({{"a", "packs/a1.zip", "one", 1, "Assets/A"},
             {"b", "packs/b.zip", "b", 1, "Assets/B"},
             {"a", "packs/a2.zip", "two", 1, "Assets/A2"}});
    Manager()->InitAssetDownloadManager();
    EXPECT_EQ(Record("a")->checksum, "two");
    EXPECT_EQ(Manager()->GetPendingAutoDownloadQueueSize(), 2);
}

// The pack that is furthest behind decides: 4, 3 and 4 give 3, so a group counts as ready when its
// last pack is.
TEST_F(AssetRecordsTest, NotifyStatusWithoutAQueueReportsTheLeastPackStatus) {
    SetRows({{"a", "packs/a.zip", "s", 4, "Assets/A"},
             {"b", "packs/b.zip", "s", 3, "Assets/B"},
             {"c", "packs/c.zip", "s", 4, "Assets/C"}});
    Manager()->InitAssetDownloadManager();
    struct Case {
        // An empty list and unknown ids give no least status, so the delegate is not called at
        // all; the null list below is treated the same way.
        std::vector<std::string> ids;
        std::vector<std::string> calls;
    } cases[] = {
        {{"a", "b", "c"}, {"status q 3"}},
        {{"a", "c"}, {"status q 4"}},
        {{}, {}},
        {{"unknown"}, {}},
    };
    for (const Case& c : cases) {
        StatusLog log;
        Manager()->NotifyStatus("q", Ids(c.ids), &log);
        EXPECT_EQ(log.calls, c.calls);
    }
    StatusLog log;
    Manager()->NotifyStatus("q", nullptr, &log);
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(AssetRecordsTest, CheckAndCreateFolderMakesTheMissingParents) {
    std::string deep = TempAppFolders::DocumentsPath() + "/one/two/three/";
    EXPECT_TRUE(Manager()->CheckAndCreateFolder(deep));
    EXPECT_TRUE(fs::is_directory(deep));
    // An existing folder counts as success, so callers need not look first. A relative path is
    // refused instead of being created under the working directory.
    EXPECT_TRUE(Manager()->CheckAndCreateFolder(deep));
    EXPECT_FALSE(Manager()->CheckAndCreateFolder("relative/path"));
}

// Against the local server: packs served from its files folder.
class KSAssetDownloadManagerThreads : public ::testing::Test {
protected:
    void SetUp() override {
        folders.Reset();
        ASSERT_TRUE(server.IsRunning());
        zbrtest::InstallCertificateBundle(folders);
        zobrin::NetGameServices::Install(kestova::KSGameNetServices::GetInstance());
        // Comes after the folder reset, so the manager a test creates does not take over the local
        // data of the test before.
        KSAssetDownloadManager::Purge();
        zbrtest::ClearErrorReports();
        KSGameDataManager::GetInstance()->setCdnURL(server.BaseURL() + "/files/");
        fs::create_directories(server.FilesDir() + "/packs");
    }
    void TearDown() override {
        // Purging ends the manager's part, but transfers already started run on. The wait that
        // follows keeps their files out of the next test, and the last frame takes their
        // notifications.
        KSAssetDownloadManager::Purge();
        KSGameDataManager::GetInstance()->setMachineData(nullptr);
        KSGameDataManager::GetInstance()->setCdnURL("");
        // Let flushed downloads end before the next test's folders are reset.
        PumpUntil([] { return system_util::Thread::RunningCount() == 0; });
        DeliverFrame();
        engine::AutoreleasePool::shared().drain();
    }

    // Writes a served archive and returns its MD5.
    std::string ServeZip(const std::string& name,
                         const std::vector<engine::hosttest::ZipEntrySpec>& entries) {
        std::string path = server.FilesDir() + "/packs/" + name;
        EXPECT_TRUE(engine::hosttest::writeZip(path, entries));
        // The digest of the very file that is served, so a row using it passes the check and a
        // test can change the sum to make it fail.
        return zobrin::ZBRUtils::digestFile(path);
    }
    std::string ServeFile(const std::string& name, const std::string& content) {
        std::string path = server.FilesDir() + "/packs/" + name;
        TempAppFolders::WriteDocument("tmp-served", content);
        // The file is written among the documents and then moved, so the server's folder must be
        // on the same file system: a rename does not cross from one to another.
        fs::rename(TempAppFolders::DocumentsPath() + "/tmp-served", path);
        return zobrin::ZBRUtils::digestFile(path);
    }
    // Archive requests the server received, by file name.
    std::vector<std::string> PackRequests() {
        // Cuts off the common path prefix, so every request in the list has to be one for a served
        // pack.
        std::vector<std::string> names;
        for (const Json::Value& request : server.Requests())
            names.push_back(request["path"].asString().substr(std::string("/files/packs/").size()));
        return names;
    }
    // Counts by exact tag, so reports with other causes do not disturb the number.
    size_t ReportsTagged(const std::string& tag) {
        size_t count = 0;
        for (const auto& report : zbrtest::QueuedErrorReports())
            if (report.tag == tag) ++count;
        return count;
    }

    TempAppFolders folders;
    zbrtest::LocalGameServer server;
};

TEST_F(KSAssetDownloadManagerThreads, AutomaticPacksDownloadFourAtATimeInRowOrderAndASecondStartSkipsThem) {
    std::vector<Row> rows;
    for (int i = 1; i <= 6; ++i) {
        std::string id = "pack" + std::to_string(i);
        // The content carries the id, so the six archives have different digests and one mistaken
        // for another would fail its check.
        std::string sum = ServeZip(id + ".zip", {{"art/" + id + ".png", "picture " + id}});
        rows.push_back({id, "packs/" + id + ".zip", sum, 1, "Assets/Casino/" + id});
    }
    SetRows(rows);
    Manager()->InitAssetDownloadManager();
    ASSERT_EQ(Manager()->GetPendingAutoDownloadQueueSize(), 6);
    Manager()->StartAutoDownload();

    auto statuses = [&] {
        std::vector<int> result;
        for (const Row& row : rows) result.push_back(Record(row.id)->assetStatus);
        return result;
    };
    // Read before any frame is delivered: StartAutoDownload itself begins four transfers and
    // leaves the last two rows waiting.
    EXPECT_EQ(statuses(), (std::vector<int>{2, 2, 2, 2, 1, 1}));
    // Each completed download takes exactly its own pack off the pending list.
    bool pendingFollowsCompletions = true;
    bool startedInRowOrder = true;
    int mostInFlight = 0;
    ASSERT_TRUE(PumpUntil([&] { return Manager()->GetPendingAutoDownloadQueueSize() == 0; },
                          [&] {
                              std::vector<int> now = statuses();
                              int inFlight = 0;
                              bool seenWaiting = false;
                              for (int status : now) {
                                  // The row order is checked within one snapshot: once a waiting
                                  // row has been seen, no later row may have been started. {4, 2,
                                  // 1, 1, 1, 1} passes, {4, 1, 2, 1, 1, 1} does not.
                                  if (status == 2) ++inFlight;
                                  if (status == 1) seenWaiting = true;
                                  if (status >= 2 && seenWaiting) startedInRowOrder = false;
                              }
                              mostInFlight = std::max(mostInFlight, inFlight);
                              int ready = static_cast<int>(std::count(now.begin(), now.end(), 4));
                              // Transfers under way still count as pending. With two packs ready
                              // the size must be 4, even if four others are being downloaded at
                              // that moment.
                              if (Manager()->GetPendingAutoDownloadQueueSize() != 6 - ready)
                                  pendingFollowsCompletions = false;
                          }));
    EXPECT_LE(mostInFlight, 4);
    EXPECT_TRUE(startedInRowOrder);
    EXPECT_TRUE(pendingFollowsCompletions);
    EXPECT_EQ(statuses(), (std::vector<int>(6, 4)));
    DeliverFrame();  // the queued save

    for (const Row& row : rows) {
        // Entries keep their folders below the row's destination, and the archive is removed once
        // it has been unpacked.
        EXPECT_EQ(TempAppFolders::ReadDocument(row.destination + "/art/" + row.id + ".png"),
                  "picture " + row.id);
        EXPECT_FALSE(TempAppFolders::DocumentExists("Download/AssetDownloader/" + row.id + ".zip"));
    }
    Json::Value saved = LocalData();
    for (const Row& row : rows) {
        EXPECT_EQ(saved[row.id]["md5Local"].asString(), row.checksum);
        EXPECT_EQ(saved[row.id]["assetStatusLocal"].asInt(), 4);
    }
    EXPECT_EQ(PackRequests().size(), 6u);

    // The next start reads the saved versions: nothing to download.
    KSAssetDownloadManager::Purge();
    // The rows again ask for status 1, so the 4 expected below can come from nowhere but the saved
    // records whose sums match.
    SetRows(rows);
    Manager()->InitAssetDownloadManager();
    EXPECT_EQ(statuses(), (std::vector<int>(6, 4)));
    EXPECT_EQ(Manager()->GetPendingAutoDownloadQueueSize(), 0);
    Manager()->StartAutoDownload();
    // The queue exists even when there was nothing to start, but it is empty, and the server has
    // seen no seventh request.
    EXPECT_EQ(Manager()->GetQueue("auto")->getCurrentQueueLength(), 0);
    EXPECT_EQ(PackRequests().size(), 6u);
}

TEST_F(KSAssetDownloadManagerThreads, APackWhoseDigestNeverMatchesGivesUpAndIsNotRecorded) {
    std::string sum = ServeZip("p.zip", {{"f.txt", "content"}});
    // Digests are compared letter by letter, so the right sum in capitals is a mismatch. The check
    // below makes sure that this sum contains a letter at all.
    std::string upper = ZBRString::toUpper(sum);
    ASSERT_NE(upper, sum);
    struct Case {
        std::string checksum;
    } cases[] = {{upper}, {std::string(32, '0')}};
    for (const Case& c : cases) {
        KSAssetDownloadManager::Purge();
        // Starts the request count again, so that each case can expect its own four.
        server.Reset();
        SetRows({{"p", "packs/p.zip", c.checksum, 1, "Assets/P"}});
        Manager()->InitAssetDownloadManager();
        Manager()->StartAutoDownload();
        // Giving up takes the pack off the pending list too, so an empty list means that all is
        // settled, not that all is installed. The record falls back to status 1.
        ASSERT_TRUE(PumpUntil([] { return Manager()->GetPendingAutoDownloadQueueSize() == 0; }));
        DeliverFrame();
        // The first attempt and three restarts, then the pack leaves the queue.
        EXPECT_EQ(PackRequests().size(), 4u);
        EXPECT_EQ(Record("p")->assetStatus, 1);
        EXPECT_EQ(Manager()->GetQueue("auto")->getCurrentQueueLength(), 0);
        EXPECT_FALSE(TempAppFolders::DocumentExists("Assets/P/f.txt"));
        EXPECT_FALSE(LocalData().isMember("p"));
    }
    // Reports are not cleared between the cases: one for each, not one for each attempt.
    EXPECT_EQ(ReportsTagged("KSAssetDownloadManager pack failed"), 2u);
}

TEST_F(KSAssetDownloadManagerThreads, FailedTransfersAreRetriedThreeTimesThenCountedOut) {
    std::string sum = ServeZip("ok.zip", {{"f.txt", "ok"}});
    // "missing.zip" is not served, so its transfers fail before any digest matters. The second row
    // shows that a pack which keeps failing does not hold up the others.
    SetRows(
        {{"gone", "packs/missing.zip", sum, 1, "Assets/Gone"}, {"ok", "packs/ok.zip", sum, 1, "Assets/Ok"}});
    Manager()->InitAssetDownloadManager();
    Manager()->StartAutoDownload();
    ASSERT_TRUE(PumpUntil([] { return Manager()->GetPendingAutoDownloadQueueSize() == 0; }));
    std::vector<std::string> requests = PackRequests();
    // The first attempt and three more, the same limit as for a wrong digest.
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "missing.zip"), 4);
    EXPECT_EQ(Record("gone")->assetStatus, 1);
    EXPECT_EQ(Record("ok")->assetStatus, 4);
}

TEST_F(KSAssetDownloadManagerThreads, AnArchiveEntryThatWouldEscapeItsFolderIsRefused) {
    // Two steps up from "Assets/Evil" lead to the documents folder itself. The checks below also
    // look one step lower and one step higher, in case the path is joined from another folder.
    std::string sum = ServeZip("evil.zip", {{"../../escaped.txt", "out"}, {"inside/ok.txt", "in"}});
    SetRows({{"evil", "packs/evil.zip", sum, 0, "Assets/Evil"}});
    Manager()->InitAssetDownloadManager();
    // Asks for packs by id under a queue name. Status 0 keeps "evil" out of the automatic
    // downloads, so this call is what starts it.
    Manager()->Extract("room", Ids({"evil"}));
    ASSERT_TRUE(
        PumpUntil([] { return Record("evil")->assetStatus >= 3 || Record("evil")->assetStatus == 0; }));
    // The refused entry does not spoil the rest: the harmless one of the same archive is unpacked.
    // The wait above accepts either outcome for the pack, as just the files matter here.
    EXPECT_EQ(TempAppFolders::ReadDocument("Assets/Evil/inside/ok.txt"), "in");
    EXPECT_FALSE(fs::exists(TempAppFolders::DocumentsPath() + "/escaped.txt"));
    EXPECT_FALSE(fs::exists(TempAppFolders::DocumentsPath() + "/../escaped.txt"));
    EXPECT_FALSE(fs::exists(TempAppFolders::DocumentsPath() + "/Assets/escaped.txt"));
}

TEST_F(KSAssetDownloadManagerThreads, AFileThatIsNoArchiveIsMovedIntoItsFolderAndAFailedMoveIsNoInstall) {
    std::string sum = ServeFile("music.mp3", "tune");
    SetRows({{"music", "packs/music.mp3", sum, 0, "Assets/Music"},
             {"blocked", "packs/music.mp3", sum, 0, "Assets/Blocked"}});
    // The second pack's folder is taken by a plain file, so its move fails.
    TempAppFolders::WriteDocument("Assets/Blocked", "not a folder");
    Manager()->InitAssetDownloadManager();
    Manager()->Extract("music", Ids({"music"}));
    ASSERT_TRUE(PumpUntil([] { return Record("music")->assetStatus == 4; }));
    EXPECT_EQ(TempAppFolders::ReadDocument("Assets/Music/music.mp3"), "tune");

    // Started after "music" has ended, because both rows download to a file of the same name.
    Manager()->Extract("blocked", Ids({"blocked"}));
    // The queue reaches its end although its pack failed, so a finished queue is no proof of an
    // install. The record returns to 0, from where it can be asked for again, and nothing is saved
    // for it.
    ASSERT_TRUE(PumpUntil([] { return Manager()->GetQueue("blocked")->GetStatus() == 3; }));
    EXPECT_EQ(Record("blocked")->assetStatus, 0);
    DeliverFrame();
    EXPECT_FALSE(LocalData().isMember("blocked"));
    EXPECT_TRUE(LocalData().isMember("music"));
}

TEST_F(KSAssetDownloadManagerThreads, ExtractStartsOnlyWhatTheLastUnfinishedPackCalls) {
    std::string sum = ServeZip("p.zip", {{"f.txt", "x"}});
    // The statuses come from the rows, so "b" counts as started without a transfer behind it and
    // stays at 2 throughout the test.
    SetRows({{"a", "packs/p.zip", sum, 0, "Assets/A"},
             {"b", "packs/p.zip", sum, 2, "Assets/B"},
             {"c", "packs/p.zip", sum, 4, "Assets/C"}});
    Manager()->InitAssetDownloadManager();
    // (0, 2): the started pack decides: nothing.
    Manager()->Extract("one", Ids({"a", "b"}));
    // Statuses are read in list order and the last one that is not ready decides. For (0, 2) that
    // is 2, already started, so no queue is made and "a" keeps its 0.
    EXPECT_EQ(Manager()->GetQueue("one"), nullptr);
    EXPECT_EQ(Record("a")->assetStatus, 0);
    // All ready: nothing, and the status is 4.
    Manager()->Extract("two", Ids({"c"}));
    EXPECT_EQ(Manager()->GetQueue("two"), nullptr);
    StatusLog log;
    Manager()->NotifyStatus("two", Ids({"c"}), &log);
    EXPECT_EQ(log.calls, std::vector<std::string>{"status two 4"});
    // (2, 0): a queue with the second pack only.
    Manager()->Extract("three", Ids({"b", "a"}));
    ASSERT_NE(Manager()->GetQueue("three"), nullptr);
    // For (2, 0) the last one is 0, so a queue is made, but it takes just the pack not yet
    // started: one download for two ids.
    EXPECT_EQ(Manager()->GetQueue("three")->GetDownloadCount(), 1u);
    EXPECT_EQ(Record("a")->assetStatus, 2);
    ASSERT_TRUE(PumpUntil([] { return Record("a")->assetStatus == 4; }));
}

TEST_F(KSAssetDownloadManagerThreads, NotifyStatusReportsARunningThenAFinishedQueueOnce) {
    std::string sum = ServeZip("p.zip", {{"f.txt", "x"}});
    SetRows({{"a", "packs/p.zip", sum, 0, "Assets/A"}});
    Manager()->InitAssetDownloadManager();
    // Slow enough that the first poll sees it running.
    ASSERT_TRUE(server.Script(R"({"match": {"path_prefix": "/files/"}, "action": {"delay_ms": 300}})"));
    Manager()->Extract("room", Ids({"a"}));
    StatusLog running;
    // No frame has been delivered since the start, so the record is at 2 whatever the worker has
    // done by now.
    Manager()->NotifyStatus("room", Ids({"a"}), &running);
    EXPECT_EQ(running.calls, (std::vector<std::string>{"progress room", "status room 2"}));

    ASSERT_TRUE(PumpUntil([] { return Record("a")->assetStatus == 4; }));
    StatusLog finished;
    Manager()->NotifyStatus("room", Ids({"a"}), &finished);
    // The first poll after the end reports the queue's own status 3 and its completion. That uses
    // the queue up: the poll below finds none and falls back to the least pack status, 4. A
    // listener thus hears of the completion once.
    EXPECT_EQ(finished.calls, (std::vector<std::string>{"progress room", "status room 3", "completed room"}));
    EXPECT_FLOAT_EQ(finished.lastPercent, 100.0f);
    StatusLog after;
    Manager()->NotifyStatus("room", Ids({"a"}), &after);
    EXPECT_EQ(after.calls, std::vector<std::string>{"status room 4"});
}

TEST_F(KSAssetDownloadManagerThreads, APackInStatusThreeIsCheckedBeforeItIsUnpacked) {
    std::string sum = ServeZip("p.zip", {{"f.txt", "x"}});
    fs::create_directories(TempAppFolders::DocumentsPath() + "/Download/AssetDownloader");
    // Puts the archive where a download would have left it, as if an earlier run had stopped
    // before unpacking.
    fs::copy_file(server.FilesDir() + "/packs/p.zip",
                  TempAppFolders::DocumentsPath() + "/Download/AssetDownloader/p.zip");
    // Both rows use the same archive, and the bad one comes first. Its mismatch must leave the
    // file in place, or "good" would have nothing to unpack.
    SetRows({{"bad", "packs/p.zip", std::string(32, 'a'), 3, "Assets/Bad"},
             {"good", "packs/p.zip", sum, 3, "Assets/Good"}});
    Manager()->InitAssetDownloadManager();
    Manager()->Extract("q", Ids({"bad", "good"}));
    // No frame is delivered between Extract and these checks: packs whose archive is already there
    // are checked and unpacked within the call.
    EXPECT_EQ(Record("bad")->assetStatus, 3);
    EXPECT_FALSE(TempAppFolders::DocumentExists("Assets/Bad/f.txt"));
    EXPECT_EQ(ReportsTagged("KSAssetDownloadManager checksum mismatch"), 1u);
    EXPECT_EQ(Record("good")->assetStatus, 4);
    EXPECT_EQ(TempAppFolders::ReadDocument("Assets/Good/f.txt"), "x");
    // Saved at once, without waiting for a frame.
    EXPECT_EQ(LocalData()["good"]["assetStatusLocal"].asInt(), 4);
    EXPECT_FALSE(LocalData().isMember("bad"));
}

TEST_F(KSAssetDownloadManagerThreads, ANamedQueueAnnouncesItsEndAndAReplacedQueueFreesItsPacks) {
    std::string sum = ServeZip("p.zip", {{"f.txt", "x"}});
    SetRows({{"a", "packs/p.zip", sum, 0, "Assets/A"}, {"b", "packs/p.zip", sum, 0, "Assets/B"}});
    Manager()->InitAssetDownloadManager();
    // Slows down the first request alone, so "a" is still on its way when its queue is replaced,
    // while "b" is served without delay.
    ASSERT_TRUE(
        server.Script(R"({"match": {"path_prefix": "/files/"}, "action": {"delay_ms": 300}, "times": 1})"));
    Manager()->Extract("room", Ids({"a"}));
    // Replaced before it ends: "a" may be asked for again.
    Manager()->Extract("room", Ids({"b"}));
    // A pack left at 2 would look started for good and could not be asked for again, so replacing
    // the queue has to set it back.
    EXPECT_EQ(Record("a")->assetStatus, 0);
    zbrtest::NotificationCatcher batch(zobrin::KSAssetDownloadEvents::BatchAssetDownloadCompleted());
    ASSERT_TRUE(batch.WaitFor(1));
    EXPECT_EQ(Record("b")->assetStatus, 4);
    // The event carries the queue now held under the name, which is the one that fetched "b", not
    // the replaced one.
    EXPECT_EQ(batch.ObjectAt(0), Manager()->GetQueue("room"));
}

TEST_F(KSAssetDownloadManagerThreads, DownloadsStartedWhilePausedBeginOnResume) {
    std::string sumA = ServeZip("a.zip", {{"f.txt", "a"}});
    std::string sumB = ServeZip("b.zip", {{"f.txt", "b"}});
    // One row of each kind, so the pause is tested for both the automatic queue and a named one.
    SetRows({{"a", "packs/a.zip", sumA, 1, "Assets/A"}, {"b", "packs/b.zip", sumB, 0, "Assets/B"}});
    Manager()->InitAssetDownloadManager();
    Manager()->PauseDownload();
    Manager()->StartAutoDownload();
    Manager()->Extract("room", Ids({"b"}));
    EXPECT_TRUE(Manager()->getIsDownloadPaused());
    // Paused, the queue still takes its pack in; the transfer is what has to wait for
    // ResumeDownload.
    EXPECT_EQ(Manager()->GetQueue("auto")->GetDownloadCount(), 1u);
    Manager()->ResumeDownload();
    EXPECT_FALSE(Manager()->getPauseDownload());
    ASSERT_TRUE(PumpUntil([] { return Record("a")->assetStatus == 4 && Record("b")->assetStatus == 4; }));
    // One transfer each: a resumed start gets no twin.
    EXPECT_EQ(PackRequests().size(), 2u);
}

}  // namespace
