/*
 * Builds the leaderboard tests' world on top of GameConfigTest. Two entry tables feed both the
 * layouts and the sprite sheet's frames, and the packaged assets can be overridden by name. Casino
 * interface, popup manager, picture address and player are shared through singletons and static
 * setters, so TearDown puts back what SetUp or a test has changed.
 */
#include "support/LeaderboardTestKit.h"

#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/KSPopupManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "support/TempAppFolders.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zbrtest {

namespace {

// Maps label names to the one font "lb". The labels of both entry tables are listed here, so a
// label added to a table needs its name added here too.
const char* kFontConfig = R"({"labels": {
  "Rank": "lb", "PlayerName": "lb", "RewardText": "lb", "WinAmountText": "lb", "Player1": "lb",
  "Player2": "lb", "Player3": "lb", "RewardAmount1": "lb", "RewardAmount2": "lb", "RewardAmount3": "lb",
  "TournamentEnds": "lb", "Title": "lb", "Prize1": "lb", "Prize2": "lb", "Prize3": "lb", "Caption": "lb"},
 "fonts": [{"id": "lb", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 1}]})";

}  // namespace

// Built on the first call and returned by reference, so callers may keep its address. The item and
// user item layouts share these entries.
const std::vector<LayoutEntry>& LeaderboardTest::TileEntries() {
    static const std::vector<LayoutEntry> entries = {
        {"ProfilePic", "Player", 40, 40, 60, 60},     {"LeaderboardItemBg", "Animation", 200, 40, 400, 80},
        {"RankUp", "Animation", 380, 40, 20, 20},     {"Rank", "Label", 20, 40, 40, 30},
        {"PlayerName", "Label", 120, 40, 100, 30},    {"RewardText", "Label", 260, 40, 80, 30},
        {"WinAmountText", "Label", 330, 40, 80, 30},  {"PlayerItemGlowRight", "Animation", 390, 40, 20, 80},
        {"RankUpAnim", "Animation", 370, 40, 20, 20}, {"ItemGlow", "Animation", 200, 40, 400, 80},
        {"Trophy", "Animation", 20, 60, 30, 30},      {"Tag", "Animation", 380, 70, 30, 20},
    };
    return entries;
}

// "ProfilePic3" and "ProfilePic7" have the same place and size, as do "RankFrame2" and
// "ProfilePic2" in place alone.
const std::vector<LayoutEntry>& LeaderboardTest::WidgetEntries() {
    static const std::vector<LayoutEntry> entries = {
        {"ProfilePic1", "Player", 200, 400, 60, 60},     {"ProfilePic2", "Player", 100, 380, 60, 60},
        {"ProfilePic3", "Player", 300, 370, 60, 60},     {"ProfilePic7", "Player", 300, 370, 60, 60},
        {"Player1", "Label", 200, 340, 100, 30},         {"Player2", "Label", 100, 320, 100, 30},
        {"Player3", "Label", 300, 310, 100, 30},         {"RewardAmount1", "Label", 200, 310, 100, 30},
        {"RewardAmount2", "Label", 100, 290, 100, 30},   {"RewardAmount3", "Label", 300, 280, 100, 30},
        {"TournamentEnds", "Label", 200, 460, 200, 30},  {"ScrollHolder", "Rect", 200, 150, 400, 240},
        {"RankAnim1Left", "RankAnim", 170, 400, 40, 40}, {"RankAnim1Right", "RankAnim", 230, 400, 40, 40},
        {"RankAnim2Left", "RankAnim", 70, 380, 40, 40},  {"RankAnim2Right", "RankAnim", 130, 380, 40, 40},
        {"RankAnim3Left", "RankAnim", 270, 370, 40, 40}, {"RankAnim3Right", "RankAnim", 330, 370, 40, 40},
        {"RankFrame2", "RankFrame", 100, 380, 80, 80},   {"ScrollShadow", "ScrollShadow", 200, 40, 400, 20},
        {"Crown", "Animation", 200, 440, 40, 40},
    };
    return entries;
}

// The base class goes first, because the later steps use its server, folders and hub. The player
// starts with no Facebook id and no session; a test that needs either calls Player itself.
void LeaderboardTest::SetUp() {
    GameConfigTest::SetUp();
    namespace control = jni::hosttest;
    control::registerAnswer(kUtilsClass, "ShowCustomLoader", "()V", jni::Value());
    control::registerAnswer(kUtilsClass, "HideCustomLoader", "()V", jni::Value());
    Users()->SetBlobID(kBlob);
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
    zobrin::KSPopupManager::GetInstance()->ResetForTesting();
    PackageLeaderboardAssets();
    Player("", false);
}

// Queued deliveries run first, while the casino interface and the game data are still in place.
// The interface is then cleared because it points at a member of this fixture, which is destroyed
// after the test. The base class goes last, since the steps before it still reach the hub's
// managers.
void LeaderboardTest::TearDown() {
    Deliver();
    zobrin::KSPopupManager::GetInstance()->ResetForTesting();
    zobrin::ZBRUtils::SetGraphAPIURL("");
    Player("", false);
    Manager()->setGameData(nullptr);
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
    GameConfigTest::TearDown();
}

void LeaderboardTest::PackageLeaderboardAssets(const Assets& extra, const std::vector<std::string>& more) {
    std::vector<std::string> frames = more;
    // Every entry gets a frame named after it, labels and rectangles included, so a new table
    // entry needs no separate frame.
    for (const auto* list : {&TileEntries(), &WidgetEntries()})
        for (const LayoutEntry& entry : *list) frames.push_back(entry.name);
    frames.push_back("BadgeAnimLeft");
    Assets assets;
    // Drops a default asset when `extra` has one of the same name. With
    // "LeaderboardFontConfig.json" in `extra`, the default font configuration is skipped here and
    // the given one is appended after the defaults, so the name goes in once. The list is taken by
    // value so that its assets can be moved out.
    auto add = [&assets, &extra](Assets more) {
        for (auto& asset : more) {
            bool replaced = false;
            for (const auto& given : extra) replaced = replaced || given.first == asset.first;
            if (!replaced) assets.push_back(std::move(asset));
        }
    };
    add(WidgetLayout("LeaderboardItem", TileEntries()));
    add(WidgetLayout("LeaderboardUserItem", TileEntries()));
    add(WidgetLayout("LeaderboardWidget", WidgetEntries()));
    add(WidgetLayout("LeaderboardScroller", {{"ASType", "TileType", 200, 40, 400, 80},
                                             {"ScrollerRect", "ScrollerTouchRect", 200, 150, 400, 240}}));
    add({{"LeaderboardFontConfig.json", kFontConfig}});
    for (const auto& given : extra) assets.push_back(given);
    PackageSysPopupFixtures(folders, frames, assets);
    // The package's own "cacert.pem" is a stand-in: keep the server's CA installed.
    TempAppFolders::WriteDocument("cacert.pem", ReadFile(LocalGameServer::CABundlePath()));
}

// The text's top level has to be a JSON array: for any other value the cast yields null, and that
// is what GetVOVector receives.
std::vector<kestova::KSLeaderboardDataVO*> LeaderboardTest::Rows(const std::string& json) {
    auto* rows = dynamic_cast<engine::Array*>(zobrin::ZBRJSONParser::ParseData(json));
    return kestova::KSBasicVO::GetVOVector<kestova::KSLeaderboardDataVO>(rows);
}

// Clearing the list leaves no pointer to a released row behind, so a second call on the same list
// does nothing.
void LeaderboardTest::ReleaseRows(std::vector<kestova::KSLeaderboardDataVO*>& rows) {
    for (kestova::KSLeaderboardDataVO* row : rows) row->release();
    rows.clear();
}

// The id and the session are set apart from each other: the id goes to the user data manager, the
// session becomes the answer to the Java side's IsLoggedIn. A player with a known id but no open
// session is therefore Player("42", false).
void LeaderboardTest::Player(const std::string& facebookId, bool session) {
    kestova::KSGame::GetUserDataManager()->setFacebookID(facebookId);
    jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSFacebookManager", "IsLoggedIn", "()Z",
                                  jni::Value(session));
}

// Needs the running server for its base URL, so it is called after SetUp; TearDown sets the
// address back to empty.
void LeaderboardTest::ServePictures() {
    zobrin::ZBRUtils::SetGraphAPIURL(server.BaseURL() + "/files");
}

// The file is named "picture" with no extension, as the address ends that way: id "42" is written
// to "42/picture" under the server's folder. Calling it again for the same id overwrites the file.
void LeaderboardTest::ServePicture(const std::string& id) {
    std::filesystem::create_directories(std::filesystem::path(server.FilesDir()) / id);
    std::ofstream out(std::filesystem::path(server.FilesDir()) / id / "picture", std::ios::binary);
    out << MakeJPEG(40, 40);
}

}  // namespace zbrtest
