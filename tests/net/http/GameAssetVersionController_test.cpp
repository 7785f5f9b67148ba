// The sprite-sheet version list and its loader: the list kept in step with the package, newer sheets fetched
// on a worker, unsafe names and malformed texts refused.
#include "net/http/GameAssetVersionController.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/AutoreleasePool.h"
#include "java/JavaSideControl.h"
#include "net/http/AssetLoader.h"
#include "support/AnalyticsTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using zbrtest::NotificationCatcher;
using zbrtest::TempAppFolders;
using zobrin::AssetLoader;
using zobrin::GameAssetVersionController;

// The packaged copy and the copy in the documents folder share this name; a test sets one with
// SetPackagedAssets and the other with WriteDocument.
const char kList[] = "ResourceVersionList.json";
const char kFileSaver[] = "com/zobrin/zbrjavalib/ZBRFileSaver";

// Reads the file anew at each call, so a check sees what was written to disk and not what a
// controller holds in memory. The parser's verdict is not looked at: an unreadable list shows up
// as wrong values in the expectations.
Json::Value DocumentsList() {
    Json::Value value;
    Json::Reader().parse(TempAppFolders::ReadDocument(kList), value);
    return value;
}

GameAssetVersionController* Controller() {
    return GameAssetVersionController::sharedGameAssetVersionController();
}

class GameAssetVersionControllerThreads : public zbrtest::TempAppFoldersTest {
protected:
    // The base class comes first, so the folders are ready before a controller can read them. The
    // purge makes the next Controller() call build a new one from the files the test has laid out.
    void SetUp() override {
        TempAppFoldersTest::SetUp();
        GameAssetVersionController::Purge();
        zbrtest::ClearErrorReports();
    }
    void TearDown() override {
        GameAssetVersionController::Purge();
        engine::AutoreleasePool::shared().drain();
    }
    // The list in the documents folder with the sheets' texture versions.
    static void WriteList(double version, const std::vector<std::pair<std::string, double>>& sheets) {
        // "Version" sits beside the sheets at the top level. WriteList(1, {{"lobby", 5}}) gives a
        // list of version 1 whose lobby has both textureVersion and jsonVersion 5.
        Json::Value list;
        list["Version"] = version;
        for (const auto& sheet : sheets) {
            list[sheet.first]["textureVersion"] = sheet.second;
            list[sheet.first]["jsonVersion"] = sheet.second;
        }
        TempAppFolders::WriteDocument(kList, Json::FastWriter().write(list));
    }
    // The entries are pasted in as they are: the caller supplies the commas and may pass entries
    // that are no objects, such as 3 or a bare text.
    static engine::String* Answer(const std::string& entries) {
        return engine::String::create("{\"result\": [" + entries + "]}");
    }
    // The sheet's name is the texture's up to the last dot, so "lobby.png" goes with "lobby.json".
    // The fixed jsonVersion 7 differs from the texture versions the tests use, which shows whether
    // each version is stored from its own field.
    static std::string Entry(const std::string& texture, double version) {
        std::string base = texture.substr(0, texture.rfind('.'));
        return "{\"textureName\": \"" + texture + "\", \"texturePath\": \"https://cdn/" + texture +
               "\", \"textureVersion\": " + std::to_string(version) + ", \"jsonName\": \"" + base +
               ".json\", \"jsonPath\": \"https://cdn/" + base + ".json\", \"jsonVersion\": 7}";
    }
    // Gives each recorded call as "address > name", so one comparison covers both arguments and
    // the order of the calls.
    static std::vector<std::string> Fetches() {
        std::vector<std::string> fetched;
        for (const auto& call : jni::hosttest::recordedCallsTo(kFileSaver, "SaveFileContentFromURL"))
            fetched.push_back(call.args[0].asString() + " > " + call.args[1].asString());
        return fetched;
    }
};

TEST_F(GameAssetVersionControllerThreads, APackagedListOfAHigherVersionResetsTheDocumentsList) {
    folders.SetPackagedAssets(
        {{kList, R"({"Version": 2, "lobby": {"textureVersion": 1, "jsonVersion": 1}})"}});
    // The sheet's own version is higher here (5 against 1), yet the packaged list wins: the lists'
    // "Version", 2 against 1, decides for the whole list. The downloaded picture goes with the old
    // list.
    WriteList(1, {{"lobby", 5}});
    TempAppFolders::WriteDocument("Assets/lobby.png", "downloaded");
    Controller();
    EXPECT_EQ(DocumentsList()["Version"].asInt(), 2);
    EXPECT_EQ(DocumentsList()["lobby"]["textureVersion"].asInt(), 1);
    EXPECT_FALSE(TempAppFolders::DocumentExists("Assets/lobby.png"));
}

TEST_F(GameAssetVersionControllerThreads, TheListIsMadeFromThePackageOrEmptyWhenThereIsNone) {
    Controller();
    // Compared as text, since even the empty list must be written out with a version, here 0.0.
    EXPECT_EQ(TempAppFolders::ReadDocument(kList), "{\"Version\":0.0}");
    // The lists are compared when the controller is made, so without the purge the next
    // Controller() call would return the old one and leave the files alone.
    GameAssetVersionController::Purge();
    WriteList(3, {});
    folders.SetPackagedAssets({{kList, R"({"Version": 2})"}});
    Controller();  // the documents list is newer: kept
    EXPECT_EQ(DocumentsList()["Version"].asInt(), 3);
    GameAssetVersionController::Purge();
    std::remove((TempAppFolders::DocumentsPath() + "/" + kList).c_str());
    Controller();  // none in the documents folder: the packaged one
    EXPECT_EQ(DocumentsList()["Version"].asInt(), 2);
}

TEST_F(GameAssetVersionControllerThreads, OnlyNewerTexturesOfKnownSheetsAreFetched) {
    // In the first answer lobby is older (1 against 2), hud equal (3 against 3) and "new" is not
    // in the list. In the second, lobby (4 against 2) and room (2 against 1) are newer, hud (2
    // against 3) is not.
    WriteList(1, {{"lobby", 2}, {"hud", 3}, {"room", 1}});
    Controller();
    // Older, equal and unknown sheets start no loader.
    Controller()->CheckVersion(
        Answer(Entry("lobby.png", 1) + "," + Entry("hud.png", 3) + "," + Entry("new.png", 9)));
    NotificationCatcher::DeliverQueued();
    EXPECT_TRUE(Fetches().empty());

    NotificationCatcher completed(AssetLoader::kAssetDownloadCompleted);
    Controller()->CheckVersion(
        Answer(Entry("lobby.png", 4) + "," + Entry("hud.png", 2) + "," + Entry("room.png", 2)));
    // Three notices: one for each of the two newer sheets and a closing one. Waiting for the
    // closing one puts the reads of the calls and of the list after the loader's work on both
    // sheets.
    ASSERT_TRUE(completed.WaitFor(3));
    EXPECT_EQ(completed.TextAt(0), "lobby.png");
    EXPECT_EQ(completed.TextAt(1), "room.png");
    EXPECT_EQ(completed.TextAt(2), AssetLoader::kAllAssetDownloaded);
    EXPECT_TRUE(Controller()->getAllAssetsLoaded());
    // Each sheet's json is fetched before its picture, and one sheet is finished before the next
    // begins.
    EXPECT_EQ(Fetches(), (std::vector<std::string>{
                             "https://cdn/lobby.json > lobby.json", "https://cdn/lobby.png > lobby.png",
                             "https://cdn/room.json > room.json", "https://cdn/room.png > room.png"}));
    Json::Value list = DocumentsList();
    EXPECT_EQ(list["lobby"]["textureVersion"].asInt(), 4);
    EXPECT_EQ(list["lobby"]["jsonVersion"].asInt(), 7);
    EXPECT_EQ(list["hud"]["textureVersion"].asInt(), 3);
}

TEST_F(GameAssetVersionControllerThreads, NamesThatAreNoPlainFileNamesAreSkippedAndReported) {
    // "../lobby" is listed as a known sheet on purpose: otherwise its entry would be passed over
    // as unknown and the check of the name would not be reached.
    WriteList(1, {{"../lobby", 1}, {"hud", 1}});
    Controller();
    // Here the texture name is fine and the version newer; the json name alone climbs out of the
    // folder, so both names need checking.
    std::string badJson =
        "{\"textureName\": \"hud.png\", \"texturePath\": \"x\", \"textureVersion\": 5, "
        "\"jsonName\": \"../../hud.json\", \"jsonPath\": \"y\", \"jsonVersion\": 5}";
    Controller()->CheckVersion(Answer(Entry("../lobby.png", 5) + "," + badJson + ", 3, \"text\""));
    NotificationCatcher::DeliverQueued();
    EXPECT_TRUE(Fetches().empty());
    // One report for each bad name. The entries 3 and "text" are skipped without a report.
    EXPECT_EQ(zbrtest::QueuedErrorReports().size(), 2u);
    // Answers that are no object change nothing.
    Controller()->CheckVersion(engine::String::create("[1, 2]"));
    Controller()->CheckVersion(nullptr);
}

TEST_F(GameAssetVersionControllerThreads, TextsTooDeepForTheReaderAreRefusedWithoutEndingTheProgram) {
    // The jsoncpp reader throws on nesting that is too deep instead of returning false, so looking
    // at the parse result is not enough for such a text.
    const std::string deep(1000, '[');
    // A documents list that cannot be read is no list: nothing is reset, nothing fetched.
    folders.SetPackagedAssets({{kList, R"({"Version": 2})"}});
    TempAppFolders::WriteDocument(kList, deep);
    Controller();
    // The packaged version 2 does not replace the unreadable file; it stays byte for byte as it
    // was.
    EXPECT_EQ(TempAppFolders::ReadDocument(kList), deep);
    Controller()->CheckVersion(Answer(Entry("lobby.png", 4)));
    // An answer that cannot be read changes nothing.
    GameAssetVersionController::Purge();
    // A readable list that knows lobby at version 2, so that what follows depends on the answer
    // alone.
    WriteList(1, {{"lobby", 2}});
    Controller()->CheckVersion(engine::String::create(deep));
    // The same depth inside a well-formed outer object, where the text begins like a proper
    // answer.
    Controller()->CheckVersion(engine::String::create("{\"result\": [" + deep + "]}"));
    NotificationCatcher::DeliverQueued();
    EXPECT_TRUE(Fetches().empty());

    // The loader, finding its list unreadable, starts a new one.
    TempAppFolders::WriteDocument(kList, deep);
    NotificationCatcher completed(AssetLoader::kAssetDownloadCompleted);
    engine::Array* queue = engine::Array::create();
    auto* asset = new zobrin::AssetWrapper("lobby.png", "https://cdn/lobby.png", "lobby.json",
                                           "https://cdn/lobby.json", 4, 7);
    queue->addObject(asset);
    // The queue holds its own reference from addObject; this gives up the one from new, so the
    // wrapper lives as long as the queue needs it.
    asset->release();
    ASSERT_TRUE(AssetLoader::Start(queue));
    ASSERT_TRUE(completed.WaitFor(2));
    EXPECT_EQ(completed.TextAt(1), AssetLoader::kAllAssetDownloaded);
    EXPECT_EQ(DocumentsList()["lobby"]["textureVersion"].asInt(), 4);
}

TEST_F(GameAssetVersionControllerThreads, AFetchedSheetAndItsJsonMoveIntoPlace) {
    Controller();
    TempAppFolders::WriteDocument("Download/lobby.png", "picture");
    TempAppFolders::WriteDocument("Download/lobby.json", "{}");
    // Only the picture's name is passed; the json beside it is found from that name and moved
    // along.
    Controller()->LoadAssetFromDownloadToAssets("lobby.png");
    EXPECT_EQ(TempAppFolders::ReadDocument("Assets/lobby.png"), "picture");
    EXPECT_EQ(TempAppFolders::ReadDocument("Assets/lobby.json"), "{}");
    // Nothing of this name was downloaded, so the call must not leave a json behind in "Assets".
    Controller()->CheckAndSetNewAssetAvailable("missing.png");
    EXPECT_FALSE(TempAppFolders::DocumentExists("Assets/missing.json"));
}

}  // namespace
