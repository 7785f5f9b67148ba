// Game data and machine configuration from the shipped file, the verified
// caches and the local game server, and the time events merged into the sheets.
#include "game/data/KSGameDataManager.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSSequenceController.h"
#include "java/JavaSideControl.h"
#include "marketing/ZBRAdsManager.h"
#include "net/jsonrpc/JSONRPCClient.h"

#include "support/AnalyticsTestKit.h"
#include "support/HubTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"
#include "support/NotificationCatcher.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

using kestova::KSGameDataManager;
using kestova::KSGameLoader;
using kestova::KSInhouseErrorTracker;
using kestova::KSSequenceController;
using zbrtest::NotificationCatcher;
using zbrtest::TempAppFolders;
using zobrin::JSONRPCClient;
using zobrin::ZBRString;
using zobrin::ZBRUserDefaults;

// The Java class and the method signature (no arguments, returns a String) under which the server
// fixture registers its device answers.
const char kUtils[] = "com/zobrin/zbrjavalib/KSGenericUtils";
const char kText[] = "()Ljava/lang/String;";

// Empty indentation puts the whole value on one line, the form in which the replies are built and
// traced.
std::string Compact(const Json::Value& value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

// A game-server reply text as the transport receives it.
std::string Reply(const std::string& resultText, const std::string& hashKey) {
    Json::Value reply;
    reply["id"] = 2;
    reply["jsonrpc"] = "2.0";
    // The result travels as a string that holds JSON text, not as a nested object. The digest can
    // then cover its exact characters, and the manager has to parse twice: the reply, then the
    // result.
    reply["result"] = resultText;
    reply["hashKey"] = hashKey;
    return Compact(reply);
}

// The digest covers the result text, a "|" and the client's key, in that order. For the result {}
// the digested text is "{}|" followed by the key.
std::string Digest(const std::string& resultText) {
    return zobrin::ZBRUtils::digestString(resultText + "|" + JSONRPCClient::GenHKey());
}

// A reply that passes verification. Tests that use it with odd contents show refusals that come
// from the contents, not from the digest.
std::string SignedReply(const std::string& resultText) {
    return Reply(resultText, Digest(resultText));
}

// A sheet is an array of row dictionaries. This one has a single row whose "from" field says where
// the sheet came from, so a test can tell which source won a merge.
engine::Array* Rows(const std::string& marker) {
    engine::Array* rows = engine::Array::create();
    engine::Dictionary* row = engine::Dictionary::create();
    row->setObject(ZBRString::createWithString(marker), "from");
    rows->addObject(row);
    return rows;
}

// The "from" text of a sheet's first row, or "" / "<none>".
std::string SheetFrom(const std::string& sheet) {
    engine::Array* rows = KSGameDataManager::GetInstance()->getSheetData(sheet);
    if (!rows) return "<none>";
    auto* row = dynamic_cast<engine::Dictionary*>(rows->objectAtIndex(0));
    auto* from = row ? dynamic_cast<engine::String*>(row->objectForKey("from")) : nullptr;
    return from ? from->getString() : std::string();
}

// Replaces all the game data with one-row sheets: {{"levels", "before"}} leaves a single sheet
// whose row says "before". Sheets from an earlier call are gone, which lets loops start each case
// from a known state.
void SetSheets(std::initializer_list<std::pair<const char*, const char*>> sheets) {
    engine::Dictionary* data = engine::Dictionary::create();
    for (const auto& sheet : sheets) data->setObject(Rows(sheet.second), sheet.first);
    KSGameDataManager::GetInstance()->setGameData(data);
}

// The manager's own reports (the transport's JSONRPCFAIL ones left out).
std::vector<KSInhouseErrorTracker::Report> Reports() {
    std::vector<KSInhouseErrorTracker::Report> reports;
    // rfind with position 0 matches at the start of the tag only, so a tag that has the prefix
    // further in is kept.
    for (const auto& report : zbrtest::QueuedErrorReports())
        if (report.tag.rfind("JSONRPCFAIL:", 0) != 0) reports.push_back(report);
    return reports;
}

// Tags in queue order, so a comparison with a list checks the number of reports as well as their
// names.
std::vector<std::string> ReportTags() {
    std::vector<std::string> tags;
    for (const auto& report : Reports()) tags.push_back(report.tag);
    return tags;
}

// For the server tests, where it matters that a report is present and not that it is the only one.
bool HasReport(const std::string& tag) {
    for (const std::string& t : ReportTags())
        if (t == tag) return true;
    return false;
}

// Common ground for the cache and shipped-copy tests, which need no server. It starts each test
// with empty folders, settings and manager data, and its catchers record the loading steps the
// manager reports.
class GameDataSheetsBase : public ::testing::Test {
protected:
    void SetUp() override {
        folders.Reset();
        ZBRUserDefaults::Purge();
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
        zbrtest::ClearErrorReports();
        KSGameDataManager* manager = KSGameDataManager::GetInstance();
        manager->setGameData(nullptr);
        manager->setMachineData(nullptr);
        // Two different stamps, so a save that stored the wrong one of them would show.
        manager->setGameDataTimeStamp("1700000001");
        manager->setMachineConfigTimeStamp("1700000002");
    }
    void TearDown() override {
        // Delivered while the catchers still exist; they are members and go away after this
        // method.
        NotificationCatcher::DeliverQueued();
        KSGameDataManager* manager = KSGameDataManager::GetInstance();
        manager->setGameData(nullptr);
        manager->setMachineData(nullptr);
        // Events are reset to an empty dictionary, not to null. It is made with new, so the
        // reference held here is given back by release() once the setter has returned.
        engine::Dictionary* none = new engine::Dictionary();
        manager->setEventGameData(none);
        none->release();
        ZBRUserDefaults::Purge();
        // Comes last, so that the objects made with create() during the test and in this method
        // are freed before the next test.
        engine::AutoreleasePool::shared().drain();
    }

    // The step keys reported completed and failed so far (delivers the queue).
    void CollectSteps() {
        // Steps are queued when posted, so they have to be delivered before the catchers are read.
        // Both lists are rebuilt from the start of the test each time; a loop that wants one
        // case's steps must cut off the earlier ones.
        NotificationCatcher::DeliverQueued();
        completedSteps.clear();
        failedSteps.clear();
        for (size_t i = 0; i < completed.Count(); ++i) completedSteps.push_back(completed.TextAt(i));
        for (size_t i = 0; i < failed.Count(); ++i) failedSteps.push_back(failed.TextAt(i));
    }

    TempAppFolders folders;
    // The catchers listen from construction, before SetUp runs, and their counts grow until the
    // test ends.
    NotificationCatcher completed{KSSequenceController::kProcessCompletedNotification};
    NotificationCatcher failed{KSSequenceController::kProcessFailedNotification};
    std::vector<std::string> completedSteps;
    std::vector<std::string> failedSteps;
};

// ---- The caches ------------------------------------------------------------------------------

class GameDataCacheTest : public GameDataSheetsBase {};

// Every case gives the game and the machine cache the same kind of text, so both loaders are held
// to the same rules. The first case is the accepted one; the others must leave memory as it was
// and report no step.
TEST_F(GameDataCacheTest, OnlyAVerifiedReplyIsApplied) {
    const std::string gameResult = "{\"content\":{\"levels\":[{\"from\":\"cache\"}]}}";
    const std::string machineResult = "{\"MachineConfig\":{\"machine\":[]},\"casinoAssets\":[]}";
    struct Case {
        const char* name;
        std::string gameText;
        std::string machineText;
        bool accepted;
    };
    // JSON that still parses, with a digest made for the text before the edit.
    auto oneCharChanged = [](const std::string& result, const std::string& word) {
        std::string edited = result;
        // Changes the first match only. "cache" becomes "Xache"; in the machine text the search is
        // case-sensitive, so it skips "MachineConfig" and the inner key becomes "Xachine". The
        // reply still carries the digest of the unedited text.
        edited[edited.find(word)] = 'X';
        return Reply(edited, Digest(result));
    };
    auto upper = [](std::string text) {
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values.
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    // Result and digest stay valid here, so the error member alone must cause the refusal.
    auto withError = [](const std::string& result) {
        Json::Value reply = zbrtest::ParseJsonText(SignedReply(result));
        reply["error"]["code"] = -1;
        return Compact(reply);
    };
    // The false digests have 32 characters, so they fail by value and not by being cut short. The
    // "result is not JSON" texts are correctly signed, so they pass verification and fail at the
    // second parse.
    const Case cases[] = {
        {"valid", SignedReply(gameResult), SignedReply(machineResult), true},
        {"one character of result changed", oneCharChanged(gameResult, "cache"),
         oneCharChanged(machineResult, "machine"), false},
        {"wrong digest", Reply(gameResult, std::string(32, 'a')), Reply(machineResult, std::string(32, '0')),
         false},
        {"digest in upper case", Reply(gameResult, upper(Digest(gameResult))),
         Reply(machineResult, upper(Digest(machineResult))), false},
        {"no digest", "{\"result\":\"{}\"}", "{\"result\":\"{}\"}", false},
        {"an error reply", withError(gameResult), withError(machineResult), false},
        {"result is not JSON", SignedReply("{content"), SignedReply("{casino"), false},
        {"not JSON at all", "{\"result\":", "<html>", false},
        {"missing file", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the files of the previous case; without this "missing file" would find the cache
        // written just before it.
        folders.Reset();
        KSGameDataManager::GetInstance()->setMachineData(nullptr);
        // The catcher keeps the steps of earlier cases. The first case adds two, so each later one
        // starts at 2 and cuts those two off the collected list below.
        const size_t completedBefore = completed.Count();
        SetSheets({{"levels", "before"}, {"other", "before"}});
        if (!c.gameText.empty())
            TempAppFolders::WriteDocument(KSGameDataManager::kGameDataCacheFile, c.gameText);
        // An empty text means that no file is written, which is how the last case gets its missing
        // cache.
        if (!c.machineText.empty())
            TempAppFolders::WriteDocument(KSGameDataManager::kMachineDataCacheFile, c.machineText);
        KSGameDataManager* manager = KSGameDataManager::GetInstance();

        EXPECT_EQ(manager->LoadLocalGameData(), c.accepted);
        EXPECT_EQ(manager->LoadLocalMachineData(), c.accepted);
        CollectSteps();
        completedSteps.erase(completedSteps.begin(), completedSteps.begin() + completedBefore);
        EXPECT_EQ(SheetFrom("levels"), c.accepted ? "cache" : "before");
        // Stays in the accepted case too: a cache is merged sheet by sheet over what is loaded and
        // does not replace the whole set.
        EXPECT_EQ(SheetFrom("other"), "before");
        EXPECT_EQ(manager->getMachineData() != nullptr, c.accepted);
        const std::vector<std::string> expectedSteps =
            c.accepted
                ? std::vector<std::string>{KSGameLoader::LoadingGameData, KSGameLoader::LoadingMachineData}
                : std::vector<std::string>{};
        EXPECT_EQ(completedSteps, expectedSteps);
        // This list is not trimmed, so it covers all the cases run so far.
        EXPECT_TRUE(failedSteps.empty());
        // A refused cache is not an error: the server is asked instead.
        EXPECT_TRUE(ReportTags().empty());
    }
}

TEST_F(GameDataCacheTest, CachedGameDataNeedsSheets) {
    // All of these are correctly signed and parse, so the refusal rests on the contents: an object
    // with no sheets, an array in its place, no content member, or a result that is not an object.
    for (const char* result : {"{\"content\":{}}", "{\"content\":[]}", "{\"other\":1}", "[1]", "{}"}) {
        SCOPED_TRACE(result);
        TempAppFolders::WriteDocument(KSGameDataManager::kGameDataCacheFile, SignedReply(result));
        EXPECT_FALSE(KSGameDataManager::GetInstance()->LoadLocalGameData());
    }
    // Collected once after the loop; a step reported by any of the five texts would show here.
    CollectSteps();
    EXPECT_TRUE(completedSteps.empty());
}

TEST_F(GameDataCacheTest, SavingKeepsOnlyVerifiedRepliesWithTheirTimeStamps) {
    KSGameDataManager* manager = KSGameDataManager::GetInstance();
    ZBRUserDefaults* settings = ZBRUserDefaults::standardUserDefaults();
    const std::string goodGame = SignedReply("{\"content\":{\"levels\":[]}}");
    const std::string goodMachine = SignedReply("{\"casinoAssets\":[]}");
    manager->SaveGameData(ZBRString::createWithString(goodGame));
    manager->SaveMachineData(ZBRString::createWithString(goodMachine));
    // The file holds the reply character for character, digest included, since loading verifies it
    // again.
    EXPECT_EQ(TempAppFolders::ReadDocument(KSGameDataManager::kGameDataCacheFile), goodGame);
    EXPECT_EQ(TempAppFolders::ReadDocument(KSGameDataManager::kMachineDataCacheFile), goodMachine);
    EXPECT_EQ(settings->getString(KSGameDataManager::kGameDataTimeStampKey), "1700000001");
    EXPECT_EQ(settings->getString(KSGameDataManager::kMachineDataTimeStampKey), "1700000002");

    // Later replies that were refused leave the file and its stamp alone.
    manager->setGameDataTimeStamp("1800000001");
    manager->setMachineConfigTimeStamp("1800000002");
    // Each text goes to both savers. The fourth is correctly signed but its result is null, so a
    // good digest alone does not earn a place in the cache.
    const std::vector<std::string> refused = {
        Reply("{\"content\":{\"levels\":[]}}", std::string(32, 'f')),
        "{\"error\":{\"code\":-32601,\"message\":\"Method not found.\"},\"id\":2,\"jsonrpc\":\"2.0\"}",
        "{\"result\":\"{}\"}",
        SignedReply("null"),
        "result",
        "",
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        manager->SaveGameData(ZBRString::createWithString(text));
        manager->SaveMachineData(ZBRString::createWithString(text));
    }
    // Game data without sheets is not worth keeping either.
    manager->SaveGameData(ZBRString::createWithString(SignedReply("{\"content\":{}}")));
    // Null arguments are accepted and change nothing.
    manager->SaveGameData(nullptr);
    manager->SaveMachineData(nullptr);
    EXPECT_EQ(TempAppFolders::ReadDocument(KSGameDataManager::kGameDataCacheFile), goodGame);
    EXPECT_EQ(TempAppFolders::ReadDocument(KSGameDataManager::kMachineDataCacheFile), goodMachine);
    EXPECT_EQ(settings->getString(KSGameDataManager::kGameDataTimeStampKey), "1700000001");
    EXPECT_EQ(settings->getString(KSGameDataManager::kMachineDataTimeStampKey), "1700000002");

    // A saved cache reads back.
    manager->setGameData(nullptr);
    EXPECT_TRUE(manager->LoadLocalGameData());
    // The "levels" sheet has no rows but still counts as a sheet, unlike the empty content refused
    // above.
    EXPECT_NE(manager->getSheetData("levels"), nullptr);
}

// A folder where a cache file belongs: the write cannot happen, which is said
// once, not on every fetch, and the time stamp stays with the file there is.
TEST_F(GameDataCacheTest, ACachePathThatCannotBeWrittenIsReportedOnceAndKeepsItsStamp) {
    KSGameDataManager* manager = KSGameDataManager::GetInstance();
    ZBRUserDefaults* settings = ZBRUserDefaults::standardUserDefaults();
    struct Case {
        const char* file;
        const char* stampKey;
        std::string reply;
        // A pointer to the save method lets the same steps run for both caches, each with its own
        // file, stamp key and reply.
        void (KSGameDataManager::*save)(engine::Object*);
    };
    const Case cases[] = {
        {KSGameDataManager::kGameDataCacheFile, KSGameDataManager::kGameDataTimeStampKey,
         SignedReply("{\"content\":{\"levels\":[]}}"), &KSGameDataManager::SaveGameData},
        {KSGameDataManager::kMachineDataCacheFile, KSGameDataManager::kMachineDataTimeStampKey,
         SignedReply("{\"casinoAssets\":[]}"), &KSGameDataManager::SaveMachineData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        zbrtest::ClearErrorReports();
        const std::string path = TempAppFolders::DocumentsPath() + "/" + c.file;
        // A directory with the file's name makes the write fail even when the tests run as root,
        // which plain file permissions would not.
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        // The full text of the log line, because the count below compares whole lines.
        const std::string line =
            std::string("[KSGameDataManager] the cache ") + c.file + " could not be written";
        engine::hosttest::LogCapture log;

        // Three failed saves in a row must give one log line and one report between them.
        for (int fetch = 0; fetch < 3; ++fetch) (manager->*c.save)(ZBRString::createWithString(c.reply));
        const std::vector<std::string> lines = log.lines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1);
        EXPECT_EQ(ReportTags(), std::vector<std::string>{"GameData Cache Unwritable"});
        // The settings return an empty text for a key that was not set: no file, so no stamp.
        EXPECT_EQ(settings->getString(c.stampKey), "");

        // Writable again: the file and its stamp, and a later failure is news again.
        ASSERT_EQ(rmdir(path.c_str()), 0);
        (manager->*c.save)(ZBRString::createWithString(c.reply));
        EXPECT_EQ(TempAppFolders::ReadDocument(c.file), c.reply);
        EXPECT_NE(settings->getString(c.stampKey), "");
        // A successful save adds no report of its own. It does end the silence about failures,
        // which the next steps show.
        EXPECT_EQ(ReportTags().size(), 1u);
        // The file has to go before a directory can take its name.
        ASSERT_EQ(unlink(path.c_str()), 0);
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        (manager->*c.save)(ZBRString::createWithString(c.reply));
        // One report from the three failures above and one from this failure after a good save.
        EXPECT_EQ(ReportTags().size(), 2u);
        ASSERT_EQ(rmdir(path.c_str()), 0);
    }
}

// ---- The shipped copy ----------------------------------------------------------------------

class GameDataBundleTest : public GameDataSheetsBase {};

TEST_F(GameDataBundleTest, TheShippedCopyReplacesEverySheet) {
    folders.SetPackagedAssets({{"game_data_bundle.json", "{\"content\":{\"A\":[{\"from\":\"shipped\"}]}}"}});
    SetSheets({{"B", "before"}});
    // False even though the copy was loaded, unlike the cache loaders, whose result says whether
    // the cache was used. Success shows in the sheets and in the completed step.
    EXPECT_FALSE(KSGameDataManager::GetInstance()->LoadBundledGameData());
    CollectSteps();
    EXPECT_EQ(SheetFrom("A"), "shipped");
    // The shipped copy replaces the whole set, so it has to be loaded before the cache or the
    // server data; loaded later it would drop their sheets.
    EXPECT_EQ(SheetFrom("B"), "<none>");
    EXPECT_EQ(completedSteps, std::vector<std::string>{KSGameLoader::LoadingBundleGameData});
    EXPECT_TRUE(ReportTags().empty());
}

TEST_F(GameDataBundleTest, AMissingOrBrokenShippedCopyIsReportedAndTheLoadingGoesOn) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
    } cases[] = {
        {"missing", nullptr},
        {"not JSON", "{\"content\": {\"A\": ["},
        {"not an object", "[1, 2]"},
        {"no content", "{\"sheets\": {}}"},
    };
    // Each case must leave the sheets alone, complete the step and queue one report.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zbrtest::ClearErrorReports();
        if (c.text)
            folders.SetPackagedAssets({{"game_data_bundle.json", c.text}});
        else
            folders.SetPackagedAssets({});
        // Set anew for every case, so the check that "B" stays does not depend on the case before.
        SetSheets({{"B", "before"}});
        const size_t before = completed.Count();
        EXPECT_FALSE(KSGameDataManager::GetInstance()->LoadBundledGameData());
        NotificationCatcher::DeliverQueued();
        EXPECT_EQ(SheetFrom("B"), "before");
        // The step is completed, not failed, so a broken shipped copy does not stop the loading.
        ASSERT_EQ(completed.Count(), before + 1);
        EXPECT_EQ(completed.TextAt(before), KSGameLoader::LoadingBundleGameData);
        const auto reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].tag, "GameData Parse");
        // The report carries the whole text that could not be used, and ends after the colon when
        // there was no file.
        EXPECT_EQ(reports[0].message,
                  std::string("Error while parsing game_data_bundle: ") + (c.text ? c.text : ""));
    }
    // Read once at the end, so it covers all four cases.
    CollectSteps();
    EXPECT_TRUE(failedSteps.empty());
}

// ---- Against the local game server -------------------------------------------------------

class GameDataServerThreads : public zbrtest::HubTest {
protected:
    void SetUp() override {
        // The hub fixture is set up first; the answers, addresses and user below are laid over it
        // before any request is made.
        HubTest::SetUp();
        ASSERT_TRUE(server.IsRunning());
        // The device's facts before the hub reads any of them.
        jni::hosttest::registerAnswer(kUtils, "GetPlatform", kText, jni::Value("iphone"));
        // The game version and the version name differ on purpose: the game data request carries
        // 3.1.4 and the time event request 3.1.0, so mixing them up would fail a test.
        jni::hosttest::registerAnswer(kUtils, "GetGameVersion", kText, jni::Value("3.1.4"));
        jni::hosttest::registerAnswer(kUtils, "GetVersionName", kText, jni::Value("3.1.0"));
        InstallDelegate();
        zbrtest::InstallCertificateBundle(folders);
        zbrtest::UseDeploymentSettings();
        JSONRPCClient::SetURL(server.JsonRpcURL());
        kestova::KSGame::GetUserDataManager()->SetBlobID("Lorvane_1000001");
        // This size comes back as "1280x720" in the parameters of the machine configuration
        // request.
        engine::Director::getInstance().setWinSizeInPixels(engine::Size{1280, 720});
        // Cleared after the set-up steps above, so that reports queued by them are not counted for
        // the test.
        zbrtest::ClearErrorReports();
        zbrtest::RestartAnalytics();
        KSGameDataManager* manager = KSGameDataManager::GetInstance();
        manager->setGameData(nullptr);
        manager->setMachineData(nullptr);
        manager->setGameDataTimeStamp("1700000001");
        manager->setMachineConfigTimeStamp("1700000002");
    }
    void TearDown() override {
        // Answers still in flight are delivered first; otherwise one could fill the manager again
        // after it has been cleared.
        Deliver();
        KSGameDataManager* manager = KSGameDataManager::GetInstance();
        manager->setGameData(nullptr);
        manager->setMachineData(nullptr);
        zbrtest::ClearErrorReports();
        HubTest::TearDown();
    }

    // Reads the catchers without delivering the queue, unlike the helper of the same name above,
    // because here the frames do the delivering.
    void CollectSteps() {
        completedSteps.clear();
        failedSteps.clear();
        for (size_t i = 0; i < completed.Count(); ++i) completedSteps.push_back(completed.TextAt(i));
        for (size_t i = 0; i < failed.Count(); ++i) failedSteps.push_back(failed.TextAt(i));
    }

    // Waits for the answers in flight, then runs the frames that deliver them
    // and the step reports they post.
    void Deliver() {
        ASSERT_TRUE(
            zbrtest::WaitFor([] { return JSONRPCClient::GetInstance()->GetPendingCallCount() == 0; }));
        // Two frames are needed: the answers are handled in one, and the step notifications they
        // post are delivered in the next.
        Frame();
        Frame();
        CollectSteps();
    }
    // Answers the next call of this method with the given action, once. Calls after that get the
    // server's usual answer again.
    void Script(const char* method, const Json::Value& action) {
        Json::Value rule;
        rule["match"]["kvcall"] = method;
        rule["action"] = action;
        rule["times"] = 1;
        ASSERT_TRUE(server.Script(rule));
    }
    // The parameters of the last request of the method.
    Json::Value LastParams(const std::string& method) {
        Json::Value found;
        // Later matches overwrite earlier ones, so the last request wins. A method that was not
        // called gives a null value, which no expected parameter list equals.
        for (const Json::Value& request : server.Requests()) {
            Json::Value body = zbrtest::ParseJsonText(request["body"].asString());
            if (body["method"].asString() == method) found = body["params"];
        }
        return found;
    }

    zbrtest::LocalGameServer server;
    NotificationCatcher completed{KSSequenceController::kProcessCompletedNotification};
    NotificationCatcher failed{KSSequenceController::kProcessFailedNotification};
    std::vector<std::string> completedSteps;
    std::vector<std::string> failedSteps;
};

TEST_F(GameDataServerThreads, ServerGameDataMergesOverTheShippedCopyAndIsCached) {
    folders.SetPackagedAssets({{"game_data_bundle.json",
                                "{\"content\":{\"shippedOnly\":[{\"from\":\"shipped\"}],"
                                "\"levels\":[{\"from\":\"shipped\"}]}}"}});
    KSGameDataManager* manager = KSGameDataManager::GetInstance();
    // Order matters: the shipped copy replaces all sheets, the server data is merged over it.
    manager->LoadBundledGameData();
    KSGameDataManager::GetGameData();
    Deliver();

    EXPECT_EQ(completedSteps,
              (std::vector<std::string>{KSGameLoader::LoadingBundleGameData, KSGameLoader::LoadingGameData}));
    // The server does not send this sheet, so it is still the shipped one.
    EXPECT_EQ(SheetFrom("shippedOnly"), "shipped");
    // The first loading's game data is timed.
    EXPECT_EQ(zbrtest::AnalyticsRecordsNamed("game_data_loading").size(), 1u);
    ASSERT_NE(manager->getSheetData("levels"), nullptr);
    // The shipped sheet had one row and the server sends two. A count of 2 and not 3 shows that a
    // sheet is replaced as a whole, not appended to.
    EXPECT_EQ(manager->getSheetData("levels")->count(), 2u);  // the server's two rows
    EXPECT_NE(manager->getSheetData("popupTexts"), nullptr);

    EXPECT_EQ(LastParams("GameData.getGameData"),
              zbrtest::ParseJsonText("[\"Lorvane_1000001\",\"iphone\",\"3.1.4\",null]"));
    // The cache is the reply as received, under the manager's time stamp.
    const std::string cached = TempAppFolders::ReadDocument(KSGameDataManager::kGameDataCacheFile);
    // The digest is stored along with the result; without it the next loading would refuse the
    // file.
    EXPECT_NE(cached.find("\"hashKey\""), std::string::npos);
    EXPECT_EQ(ZBRUserDefaults::standardUserDefaults()->getString(KSGameDataManager::kGameDataTimeStampKey),
              "1700000001");

    // The next loading with the same stamp reads it back.
    manager->setGameData(nullptr);
    EXPECT_TRUE(manager->LoadLocalGameData());
    // Memory was emptied just before, so these rows can only come from the file.
    EXPECT_EQ(manager->getSheetData("levels")->count(), 2u);
    EXPECT_TRUE(ReportTags().empty());
}

TEST_F(GameDataServerThreads, RefusedGameDataFailsTheStepAndKeepsTheCache) {
    const std::string goodCache = SignedReply("{\"content\":{\"levels\":[{\"from\":\"cache\"}]}}");
    // A cache and stamp from an earlier loading. The stamp differs from the manager's 1700000001,
    // so any write during the refusals below would show.
    TempAppFolders::WriteDocument(KSGameDataManager::kGameDataCacheFile, goodCache);
    ZBRUserDefaults::standardUserDefaults()->setString("1600000000",
                                                       KSGameDataManager::kGameDataTimeStampKey);
    struct Case {
        const char* name;
        Json::Value action;
        const char* report;
    };
    Json::Value empty;
    // This reply is valid but has no sheets, and it gets a report tag of its own; the other two
    // share the general one.
    empty["config_case"] = "empty_game_data";
    Json::Value badHash;
    badHash["bad_hash"] = true;
    Json::Value rpcError;
    rpcError["rpc_error"]["code"] = -32000;
    rpcError["rpc_error"]["message"] = "busy";
    const Case cases[] = {
        {"empty content", empty, "EmptyGameDataReceived"},
        {"bad digest", badHash, "GameData Read Failed"},
        {"error answer", rpcError, "GameData Read Failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zbrtest::ClearErrorReports();
        // The marker row shows afterwards that the refused reply did not touch the sheets in
        // memory.
        SetSheets({{"levels", "before"}});
        Script("GameData.getGameData", c.action);
        const size_t failures = failed.Count();
        KSGameDataManager::GetGameData();
        Deliver();
        EXPECT_EQ(failed.Count(), failures + 1);
        // The catcher collects the failures of all the cases, so this case's step is the last one.
        EXPECT_EQ(failedSteps.back(), KSGameLoader::LoadingGameData);
        EXPECT_TRUE(HasReport(c.report));
        EXPECT_EQ(SheetFrom("levels"), "before");
        EXPECT_EQ(TempAppFolders::ReadDocument(KSGameDataManager::kGameDataCacheFile), goodCache);
        EXPECT_EQ(
            ZBRUserDefaults::standardUserDefaults()->getString(KSGameDataManager::kGameDataTimeStampKey),
            "1600000000");
    }
    // Checked after the loop: none of the three cases may have completed a step.
    EXPECT_TRUE(completedSteps.empty());
}

// One good fetch fills memory, file and stamp; three bad ones must then leave all of these as they
// were and fail the loading step each time.
TEST_F(GameDataServerThreads, MachineConfigurationIsFetchedCachedAndNeverReplacedByAFailure) {
    KSGameDataManager* manager = KSGameDataManager::GetInstance();
    KSGameDataManager::GetMachineData();
    Deliver();
    EXPECT_EQ(completedSteps, std::vector<std::string>{KSGameLoader::LoadingMachineData});
    ASSERT_NE(manager->getMachineData(), nullptr);
    EXPECT_NE(manager->getMachineData()->objectForKey("BingoMachineConfig"), nullptr);
    // "android" is sent next to the store platform "iphone", and the screen size sits between the
    // version and that platform.
    EXPECT_EQ(
        LastParams("machineConfig.getAllMachineConfig"),
        zbrtest::ParseJsonText("[\"Lorvane_1000001\",\"android\",\"3.1.4\",\"1280x720\",\"iphone\",null]"));
    const std::string cached = TempAppFolders::ReadDocument(KSGameDataManager::kMachineDataCacheFile);
    ASSERT_FALSE(cached.empty());
    EXPECT_EQ(ZBRUserDefaults::standardUserDefaults()->getString(KSGameDataManager::kMachineDataTimeStampKey),
              "1700000002");

    // The manager now holds a newer stamp than the file. The saved one must stay 1700000002 until
    // a good reply is stored with it.
    manager->setMachineConfigTimeStamp("1800000000");
    Json::Value badHash;
    badHash["bad_hash"] = true;
    Json::Value malformed;
    malformed["malformed"] = true;
    Json::Value nullResult;
    // A default-made value is JSON null, so this reply has a result member with nothing in it.
    nullResult["result"] = Json::Value();
    for (const Json::Value& action : {badHash, malformed, nullResult}) {
        SCOPED_TRACE(Compact(action));
        zbrtest::ClearErrorReports();
        Script("machineConfig.getAllMachineConfig", action);
        KSGameDataManager::GetMachineData();
        Deliver();
        EXPECT_EQ(failedSteps.back(), KSGameLoader::LoadingMachineData);
        EXPECT_TRUE(HasReport("Machine Data Read Failed"));
        // The configuration in memory stays too.
        EXPECT_NE(manager->getMachineData(), nullptr);
        EXPECT_EQ(TempAppFolders::ReadDocument(KSGameDataManager::kMachineDataCacheFile), cached);
        EXPECT_EQ(
            ZBRUserDefaults::standardUserDefaults()->getString(KSGameDataManager::kMachineDataTimeStampKey),
            "1700000002");
    }
    // One failure for each of the three actions, and none from the good fetch at the start.
    EXPECT_EQ(failed.Count(), 3u);

    // The cache written from the server is accepted by the next loading.
    manager->setMachineData(nullptr);
    // Memory is empty at this point, so the loading has to verify and read the file that the
    // failures left in place.
    EXPECT_TRUE(manager->LoadLocalMachineData());
    EXPECT_NE(manager->getMachineData()->objectForKey("BingoMachineConfig"), nullptr);
}

// Fetching the events and merging them are two separate calls. The first stores the answer, the
// second applies it to the sheets and starts the ad networks.
TEST_F(GameDataServerThreads, TimeEventsReplaceTheirSheetsOnlyWhileTheyRun) {
    KSGameDataManager* manager = KSGameDataManager::GetInstance();
    kestova::ZBRAdsManager* ads = kestova::ZBRAdsManager::GetInstance();
    SetSheets({{"popupTexts", "server"}, {"levels", "server"}});

    manager->GetEventGameData();
    Deliver();
    // One answer settles two loading steps, the game data one and the event one.
    EXPECT_EQ(completedSteps,
              (std::vector<std::string>{KSGameLoader::LoadingGameData, KSGameLoader::LoadingLTEMGameData}));
    // The store platform "iphone" is sent as "ios".
    EXPECT_EQ(LastParams("TimeEventData.getEvents"),
              zbrtest::ParseJsonText("[\"gamedata\",\"Lorvane_1000001\",\"ios\",\"3.1.0\",null]"));
    // Nothing is merged before the loading asks for it.
    EXPECT_EQ(SheetFrom("popupTexts"), "server");

    // The count runs on across tests, so each call of the update is measured from the value just
    // before it.
    int adsBefore = ads->GetAdNetworkInitializationCount();
    manager->UpdateGameDataWithEventData();
    EXPECT_EQ(ads->GetAdNetworkInitializationCount(), adsBefore + 1);
    engine::Array* texts = manager->getSheetData("popupTexts");
    ASSERT_NE(texts, nullptr);
    auto* row = dynamic_cast<engine::Dictionary*>(texts->objectAtIndex(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(static_cast<engine::String*>(row->objectForKey("popup_title"))->getString(), "Happy holidays");
    // No running event has data for this sheet, so the server's version stays.
    EXPECT_EQ(SheetFrom("levels"), "server");

    // Events off: nothing replaced, the ad networks still start.
    SetSheets({{"popupTexts", "server"}});
    Json::Value off;
    // The status is off although an event with data is present. It is the flag that must stop the
    // merge, not an empty list.
    off["result"]["status"] = false;
    off["result"]["events"] = zbrtest::ParseJsonText("[{\"data\":{\"popupTexts\":[{\"from\":\"event\"}]}}]");
    Script("TimeEventData.getEvents", off);
    manager->GetEventGameData();
    Deliver();
    adsBefore = ads->GetAdNetworkInitializationCount();
    manager->UpdateGameDataWithEventData();
    EXPECT_EQ(SheetFrom("popupTexts"), "server");
    // The ad networks are started by the update itself, whether or not an event was merged.
    EXPECT_EQ(ads->GetAdNetworkInitializationCount(), adsBefore + 1);
}

TEST_F(GameDataServerThreads, ALaterEventWinsAndAFailureKeepsTheEarlierEvents) {
    KSGameDataManager* manager = KSGameDataManager::GetInstance();
    Json::Value two;
    two["result"]["status"] = true;
    // Events apply in list order. "B" is in the first two, so the second one wins; "C" is in the
    // first alone. The third event has no data and the fourth entry is not an object, and both are
    // passed over.
    two["result"]["events"] = zbrtest::ParseJsonText(
        "[{\"data\":{\"B\":[{\"from\":\"first\"}],\"C\":[{\"from\":\"first\"}]}},"
        "{\"data\":{\"B\":[{\"from\":\"second\"}]}}, {\"name\":\"no data\"}, 7]");
    Script("TimeEventData.getEvents", two);
    manager->GetEventGameData();
    Deliver();

    // The second fetch fails, and the events stored by the first must still be there for the
    // update below.
    Json::Value broken;
    broken["rpc_error"]["code"] = -32000;
    broken["rpc_error"]["message"] = "down";
    Script("TimeEventData.getEvents", broken);
    manager->GetEventGameData();
    Deliver();
    // A failed fetch fails the same two steps that a good one completes.
    EXPECT_EQ(failedSteps,
              (std::vector<std::string>{KSGameLoader::LoadingGameData, KSGameLoader::LoadingLTEMGameData}));

    // There is no "C" among these sheets, so the last check also shows that an event can add a
    // sheet, not just replace one.
    SetSheets({{"A", "server"}, {"B", "server"}});
    manager->UpdateGameDataWithEventData();
    EXPECT_EQ(SheetFrom("A"), "server");
    EXPECT_EQ(SheetFrom("B"), "second");
    EXPECT_EQ(SheetFrom("C"), "first");
}

}  // namespace
