// A room-map tile: where it stands its room's icon and info button, the
// spinner while the room's icon files are on their way and the swap once the
// room's pack is in place (also with the pack fetched from the local game
// server), the placeholder tile, the quest and ready-to-play bubbles, and the
// tile pointers it leaves in the product delegate.
#include "lobby/MapTileView.h"

#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/ui/controls/KSButton.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGameNetServices.h"
#include "lobby/FeaturedRoomBubbleWidgetView.h"
#include "lobby/MapIconsView.h"
#include "lobby/MapVO.h"
#include "net/Thread.h"
#include "net/assets/AssetsVO.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "quests/QuestBubbleWidgetView.h"
#include "support/LocalGameServer.h"
#include "support/MapTestKit.h"
#include "support/TempAppFolders.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using lvb::MapIconsView;
using lvb::MapTileView;

// The one object is named "Tent", the name ShowsTent searches for, so an icon built from this
// layout can be told apart from one that shows spinners.
const char* const kTentLayout =
    R"({"screenName":"MapTest","objects":[{"name":"Tent","type":"Button","x":40,"y":40,"w":64,"h":64}]})";

// The centre x of the bubble's picture (the two maps' bubbles stand it apart).
float BubbleX(zobrin::KSWidgetView* bubble) {
    // The search covers direct children only and takes the first one named "Bubble". The -1 on
    // failure matches neither of the expected centres, 50 and 30, so a missing picture fails the
    // comparison.
    for (zobrin::ZBRDrawable* child : bubble->getChildren())
        if (child->getName() == "Bubble") return child->GetCenterX();
    return -1;
}

// Compares pointers, not names, so a rebuilt widget with the same name does not count as the old
// one. Deeper descendants are not searched.
bool InList(zobrin::DisplayContainer* container, zobrin::ZBRDrawable* child) {
    for (zobrin::ZBRDrawable* each : container->getChildren())
        if (each == child) return true;
    return false;
}

// The icon's layout: its tent button, or its two spinners.
bool ShowsTent(MapIconsView* icon) {
    // A tile without an icon passes null here, and that counts as showing no tent.
    if (!icon) return false;
    for (zobrin::ZBRDrawable* child : icon->getChildren())
        if (child->getName() == "Tent") return true;
    return false;
}
bool ShowsSpinner(MapIconsView* icon) {
    // The null test has to come first, since the getters are called on the icon. Both spinners
    // must exist and the tent must be absent, so an icon holding both at once is not accepted as
    // waiting.
    return icon && icon->GetStaticSpinner() && icon->GetAnimatedSpinner() && !ShowsTent(icon);
}

// Two catalogued rooms for the tile tests. SetUp prepares rooms, sheets and room list before a
// test builds a tile; icon files are left out, so each test decides which room has them.
class MapTileViewTest : public zbrtest::MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        MapRooms({{"RoomA", ""}, {"RoomB", ""}});
        MapSheets(R"([{"machineID":"RoomA","unlockQuest":"Win 3 games","unlockLevel":"0"},)"
                  R"({"machineID":"RoomB","unlockQuest":"Reach level 9","unlockLevel":"0"}])",
                  "[]");
        // RoomB is the disabled room, which makes its tile the one expected as the next room to
        // unlock in the delegate test.
        RoomList(R"({"RoomA":{"enabled":true},"RoomB":{"enabled":false}})");
    }
};

// Each case varies two things: whether the catalogue has the room and whether its icon files are
// there. The info button and bubble point go with the catalogue, the tent with the files.
TEST_F(MapTileViewTest, ATileIsBuiltFromItsRowAccordingToWhatIsThere) {
    IconFiles("RoomA");
    // A room the catalogue lacks, whose icon ships with the app.
    Package({{"Shipped_00-hd.json", "{}"}, {"Shipped_layout_widget.json", kTentLayout}});
    struct Case {
        const char* what;
        const char* machineId;
        bool ready;
        bool icon;
        bool tent;
        bool infoButton;
        bool infoShown;
        bool bubblePoint;
        bool hasMachine;
    };
    // The placeholder counts as ready although it has no icon, because it waits for nothing. RoomB
    // already owns an info button while its files are missing, but the button is not yet among the
    // tile's children, hence infoButton true and infoShown false.
    const Case cases[] = {
        {"the placeholder", "null", true, false, false, false, false, false, false},
        {"a room whose icon files are there", "RoomA", true, true, true, true, true, true, true},
        {"a room whose icon files are still to come", "RoomB", false, true, false, true, false, true, true},
        {"a room the catalogue lacks, shipped with the app", "Shipped", true, true, true, false, false, false,
         false},
        {"a room the catalogue lacks, not shipped", "Nowhere", false, true, false, false, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapTileView* tile = Tile(Row(c.machineId, "Pos_2", "InfoPoint_2"));
        EXPECT_EQ(tile->GetMachineId(), c.machineId);
        EXPECT_EQ(tile->IsIconReady(), c.ready);
        EXPECT_EQ(tile->GetRoomIcon() != nullptr, c.icon);
        if (c.icon) {
            // Tent and spinner are expected as exact opposites: an icon showing neither fails the
            // second check.
            EXPECT_EQ(ShowsTent(tile->GetRoomIcon()), c.tent);
            EXPECT_EQ(ShowsSpinner(tile->GetRoomIcon()), !c.tent);
            EXPECT_EQ(tile->GetRoomIcon()->GetWidgetId(), std::string("MapIcon_") + c.machineId);
        }
        EXPECT_EQ(tile->GetInfoButton() != nullptr, c.infoButton);
        // Owning the button and showing it are separate facts, so membership among the children is
        // checked only where a button exists.
        if (tile->GetInfoButton()) {
            EXPECT_EQ(InList(tile, tile->GetInfoButton()), c.infoShown);
        }
        // The row names only InfoPoint_2; the bubble point with the same number is expected from
        // it. For rooms the catalogue lacks, some other name must come back.
        EXPECT_EQ(tile->GetBubblePoint().name == "BubblePoint_2", c.bubblePoint);
        EXPECT_EQ(tile->HasMachine(), c.hasMachine);
        // Half the icon holder's layout size.
        EXPECT_EQ(tile->GetWidth(), 240);
        EXPECT_EQ(tile->GetHeight(), 160);
    }
}

// Checks positions by arithmetic on the layout's points, then repeats them with another pair of
// points so that fixed positions could not pass.
TEST_F(MapTileViewTest, TheIconStandsOnItsPointAndTheButtonOnItsInfoPoint) {
    IconFiles("RoomA");
    MapTileView* tile = Tile(Row("RoomA", "Pos_2", "InfoPoint_2"));
    ASSERT_NE(tile->GetRoomIcon(), nullptr);
    // Pos_2 is (120, 100) of 80 × 80 in a holder of 480 × 320.
    EXPECT_FLOAT_EQ(tile->GetRoomIcon()->GetCenterX(), 120 - 40 + 120);
    // The point's near edges are at 120 - 40 = 80 and 100 - 40 = 60. Adding half of the tile's 240
    // × 160 puts the icon's centre at (200, 140).
    EXPECT_FLOAT_EQ(tile->GetRoomIcon()->GetCenterY(), 100 - 40 + 80);
    EXPECT_EQ(tile->GetWidget("MapIcon_RoomA"), tile->GetRoomIcon());
    ASSERT_NE(tile->GetInfoButton(), nullptr);
    EXPECT_FLOAT_EQ(tile->GetInfoButton()->GetCenterX(), 200);
    EXPECT_FLOAT_EQ(tile->GetInfoButton()->GetCenterY(), 120);

    // The same room on another point, with the other info point.
    MapTileView* other = Tile(Row("RoomA", "Pos_3", "InfoPoint_1"));
    // Pos_3 has its centre x at 180, so 180 - 40 + 120 = 260. The info button moves on its own, to
    // 90 with InfoPoint_1, which shows that the two points are read separately.
    EXPECT_FLOAT_EQ(other->GetRoomIcon()->GetCenterX(), 180 - 40 + 120);
    EXPECT_FLOAT_EQ(other->GetInfoButton()->GetCenterX(), 90);
    EXPECT_EQ(other->GetBubblePoint().name, "BubblePoint_1");
}

// Walks one tile from waiting to ready by calling UpdateWidgets by hand. The swap needs both the
// files and the pack's recorded status, so the two are supplied one after the other.
TEST_F(MapTileViewTest, TheSpinnerGivesWayOnceTheRoomsPackIsInPlace) {
    MapTileView* tile = Tile(Row("RoomB"));
    ASSERT_TRUE(ShowsSpinner(tile->GetRoomIcon()));
    zobrin::ZBRBasicObject* spinner = tile->GetRoomIcon()->GetAnimatedSpinner();
    // The angle is read first because only the change matters: one UpdateWidgets call turns the
    // spinner by -6, whatever angle it started from.
    const float turned = spinner->GetRotation();
    tile->UpdateWidgets();
    EXPECT_FLOAT_EQ(spinner->GetRotation(), turned - 6);
    EXPECT_FALSE(tile->IsIconReady());
    EXPECT_EQ(tile->GetAssetId(), "RoomB_pack");

    // The files arrive before the pack is recorded as ready: still waiting.
    IconFiles("RoomB");
    zobrin::AssetsVO* pack = zobrin::KSAssetDownloadManager::GetInstance()->GetAssetRecord("RoomB_pack");
    ASSERT_NE(pack, nullptr);
    // With the files already written, only the status can hold the tile back. At 3 the tile must
    // stay waiting; at 4, set below, the next update swaps the icon.
    pack->assetStatus = 3;
    tile->UpdateWidgets();
    EXPECT_FALSE(tile->IsIconReady());

    pack->assetStatus = 4;
    tile->UpdateWidgets();
    EXPECT_TRUE(tile->IsIconReady());
    EXPECT_TRUE(ShowsTent(tile->GetRoomIcon()));
    // The lookup by widget id must give the new icon. If the swap left the old entry registered,
    // callers would still reach the spinner's view.
    EXPECT_EQ(tile->GetWidget("MapIcon_RoomB"), tile->GetRoomIcon());
    EXPECT_TRUE(InList(tile, tile->GetRoomIcon()));
    // The info button joins the children only with the swap; before it, a waiting tile owns the
    // button without showing it.
    EXPECT_TRUE(InList(tile, tile->GetInfoButton()));
    // Exactly one icon stands in the tile.
    int icons = 0;
    // Counts by type rather than by pointer, so a spinner view left behind by the swap would make
    // the count 2.
    for (zobrin::ZBRDrawable* child : tile->getChildren())
        icons += dynamic_cast<MapIconsView*>(child) ? 1 : 0;
    EXPECT_EQ(icons, 1);
}

// The machine id comes from the server's map sheet and names the icon's
// files: an id that is not a plain name never becomes a path, so the tile
// keeps its spinner even when files of that name are there.
TEST_F(MapTileViewTest, AnIdThatIsNotAPlainNameKeepsTheSpinner) {
    Package({{"sub/Room_00-hd.json", "{}"}, {"sub/Room_layout_widget.json", kTentLayout}});
    // Proves that the file can be found under this path, so the spinner expected below is due to
    // the id and not to a missing file.
    ASSERT_TRUE(zobrin::ZBRFileSaverAdapter::FileExistAtPath("sub/Room_00-hd.json"));
    MapTileView* shipped = Tile(Row("sub/Room"));
    EXPECT_FALSE(shipped->IsIconReady());
    EXPECT_TRUE(ShowsSpinner(shipped->GetRoomIcon()));

    // A catalogued room of such an id stays on its spinner when its pack is
    // ready and files of the composed name are there.
    Rooms(R"([{"machine_identifier":"Sub/RoomC","machine_iconAssets":["RoomC_pack"]}])", {"RoomC"});
    IconFiles("RoomC");
    // This is the path that would result from joining the id to the pack's folder unchecked. Both
    // files are written there, so a tile that did so would find them and show its tent.
    const std::string composed = AssetFolder("RoomC") + "/Sub/RoomC_Tent";
    zbrtest::TempAppFolders::WriteDocument(composed + "_00-hd.json", "{}");
    zbrtest::TempAppFolders::WriteDocument(composed + "_layout_widget.json", kTentLayout);
    MapTileView* tile = Tile(Row("Sub/RoomC"));
    // Makes sure the room came from the catalogue; otherwise the checks below would repeat the
    // uncatalogued case above.
    ASSERT_TRUE(tile->HasMachine());
    EXPECT_FALSE(tile->IsIconReady());
    zobrin::AssetsVO* pack = zobrin::KSAssetDownloadManager::GetInstance()->GetAssetRecord("RoomC_pack");
    ASSERT_NE(pack, nullptr);
    // Status 4 with files in place is what turns RoomB's tile ready in the spinner test. Here the
    // same state must change nothing, which leaves the id as the only reason.
    pack->assetStatus = 4;
    tile->UpdateWidgets();
    EXPECT_FALSE(tile->IsIconReady());
    EXPECT_TRUE(ShowsSpinner(tile->GetRoomIcon()));
}

// Covers the life of both bubbles: showing, showing again for another map, and removing, which
// hides a bubble but keeps the tile's pointer to it.
TEST_F(MapTileViewTest, BubblesFollowTheMapAndSkipRoomsInTheWorks) {
    IconFiles("RoomA");
    MapTileView* tile = Tile(Row("RoomA", "Pos_1", "InfoPoint_1"));
    tile->ShowQuestStatusBubble("Island");
    kestova::QuestBubbleWidgetView* wistera = tile->GetQuestBubble();
    ASSERT_NE(wistera, nullptr);
    EXPECT_EQ(wistera->GetMachineId(), "RoomA");
    EXPECT_FLOAT_EQ(BubbleX(wistera), 50);
    tile->ShowQuestStatusBubble("Lumbra");
    // A second call builds a new bubble instead of changing the first, and the tile's pointer
    // moves to the new one. The picture's x tells the maps apart: 50 for "Island", 30 for
    // "Lumbra".
    ASSERT_NE(tile->GetQuestBubble(), wistera);
    EXPECT_FLOAT_EQ(BubbleX(tile->GetQuestBubble()), 30);
    // The earlier bubble stays among the children.
    EXPECT_TRUE(InList(tile, wistera));
    // The expected origin is 90 - 30 = 60; the integer division 120 / 4 is exact.
    EXPECT_EQ(tile->GetQuestBubble()->GetOrigin().x, 90 - 120 / 4);

    // The flag is raised by hand first, so that finding it false afterwards proves the removal
    // cleared it.
    tile->SetQuestBubbleUp(true);
    tile->RemoveQuestStatusBubble();
    EXPECT_FALSE(tile->GetQuestBubble()->GetVisibility());
    EXPECT_FALSE(tile->GetQuestBubbleUp());

    tile->ShowRoomReadyToPlayBubble();
    lvb::FeaturedRoomBubbleWidgetView* ready = tile->GetReadyBubble();
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->GetRoomId(), "RoomA");
    EXPECT_EQ(ready->GetTextPrefix(), "subLobby");
    tile->SetReadyBubbleUp(true);
    tile->RemoveRoomReadyToPlayBubble();
    // The pointer taken before the removal is still read here: removing hides the bubble and does
    // not destroy it.
    EXPECT_FALSE(ready->GetVisibility());
    EXPECT_FALSE(tile->GetReadyBubbleUp());

    for (const char* id : {"LWIP_1", "WWIP_2"}) {
        SCOPED_TRACE(id);
        MapTileView* wip = Tile(Row(id));
        // The child count is taken before the call, so a bubble added to the tile without being
        // stored in its pointer would be noticed too.
        const size_t children = wip->getChildren().size();
        wip->ShowQuestStatusBubble("Island");
        EXPECT_EQ(wip->GetQuestBubble(), nullptr);
        EXPECT_EQ(wip->getChildren().size(), children);
    }
}

TEST_F(MapTileViewTest, TilesTellTheDelegateOfTheNextRoomToUnlockAndThePreviouslyFeaturedRoom) {
    Sheets(R"({"machineInfo":[],"lumbraMap":[],"mobileDefaults":[{"prevFeaturedRoom":"RoomA"}]})");
    // The product delegate takes the name from the sheet before any tile is built, so RoomA's tile
    // can be recognised when it appears.
    product->SetPreviousFeaturedRoom();
    ASSERT_EQ(product->GetPreviousFeaturedRoom(), "RoomA");
    // Built last row first, as the map does: the first locked room wins.
    MapTileView* later = Tile(Row("RoomC"));
    MapTileView* locked = Tile(Row("RoomB"));
    EXPECT_EQ(product->getNextUnlockMachineTile(), locked);
    (void)later;
    MapTileView* featured = Tile(Row("RoomA"));
    EXPECT_EQ(product->getPreviouSFeaturedRoomTile(), featured);
    // RoomA is enabled in the room list, so building its tile must leave the next-to-unlock
    // pointer on RoomB.
    EXPECT_EQ(product->getNextUnlockMachineTile(), locked);

    // A tile that goes takes its pointer with it.
    tiles.erase(std::find(tiles.begin(), tiles.end(), featured));
    featured->Destroy();
    EXPECT_EQ(product->getPreviouSFeaturedRoomTile(), nullptr);
}

TEST_F(MapTileViewTest, TheInfoButtonOpensTheRoomsInfoPopup) {
    IconFiles("RoomA");
    MapTileView* tile = Tile(Row("RoomA"));
    ASSERT_NE(tile->GetInfoButton(), nullptr);
    // Calls the tap handler directly, without a touch. The frames that follow run before the
    // recorded popup requests are read.
    tile->InfoButtonTapped(tile->GetInfoButton());
    Frames(2);
    EXPECT_NE(std::find(product->popupsAsked.begin(), product->popupsAsked.end(), "MachineInfo:RoomA"),
              product->popupsAsked.end());
}

// ---- With the local game server ----------------------------------------------------

namespace fs = std::filesystem;

// Goes two folders up from the fixtures: a fixtures path of root/a/b gives root/tools/server.
const fs::path kServerFolder = fs::path(ZBR_FIXTURES_DIR).parent_path().parent_path() / "tools" / "server";

using zbrtest::ReadFile;

// Runs the tiles against real downloads: SetUp fills and describes a local server, the test starts
// the downloads, and TearDown waits for their threads before the shared state goes.
class MapTileServerTest : public zbrtest::MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        // A failed ASSERT in SetUp skips the test body, but TearDown still runs.
        ASSERT_TRUE(server.IsRunning());
        zbrtest::InstallCertificateBundle(folders);
        // The bundle came as the package's only file: the maps' files go back beside it.
        Package({{"cacert.pem", ReadFile(zbrtest::LocalGameServer::CABundlePath())}});
        zobrin::NetGameServices::Install(kestova::KSGameNetServices::GetInstance());
        // The old download manager is dropped before the server's address and room data are set; a
        // new one is initialised at the end of SetUp, once both are in place.
        zobrin::KSAssetDownloadManager::Purge();
        kestova::KSGameDataManager::GetInstance()->setCdnURL(server.BaseURL() + "/files/");
        const std::string command =
            "python3 '" + (kServerFolder / "make_room_packs.py").string() + "' '" + server.FilesDir() + "'";
        // The script puts the packs into the folder the server serves. A non-zero result stops the
        // test here, with the command in the message, instead of as a timeout later.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::string served = ReadFile(kServerFolder / "fixtures" / "machine_config.json");
        // Each "{base}" is six characters long and is replaced by the server's address, known only
        // at run time. The search restarts at the beginning each time and ends when no marker is
        // left.
        for (size_t at = served.find("{base}"); at != std::string::npos; at = served.find("{base}"))
            served.replace(at, 6, server.BaseURL());
        auto* machineData = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(served));
        // The cast gives null when the text does not parse to a dictionary, so a broken fixture
        // stops here.
        ASSERT_NE(machineData, nullptr);
        kestova::KSGameDataManager::GetInstance()->setMachineData(machineData);
        auto* gameData = dynamic_cast<engine::Dictionary*>(
            zobrin::ZBRJSONParser::ParseData(ReadFile(kServerFolder / "fixtures" / "game_data.json")));
        ASSERT_NE(gameData, nullptr);
        kestova::KSGameDataManager::GetInstance()->setGameData(
            dynamic_cast<engine::Dictionary*>(gameData->objectForKey("content")));
        zobrin::KSAssetDownloadManager::GetInstance()->InitAssetDownloadManager();
    }
    void TearDown() override {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Notifications are still processed while the threads finish, and the wait is bounded at
        // 30 seconds so that a stuck thread cannot hang the run.
        while (system_util::Thread::RunningCount() != 0 && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        }
        MapTest::TearDown();
        // The data manager is a shared instance, so the address is cleared to keep it from
        // reaching later tests.
        kestova::KSGameDataManager::GetInstance()->setCdnURL("");
    }
    // As a member, the server is destroyed only after TearDown, so it is still there while the
    // download threads are being waited for.
    zbrtest::LocalGameServer server;
};

// The whole path without hand-set statuses: both tiles must be seen waiting before the downloads
// start, otherwise being ready at the end would prove nothing.
TEST_F(MapTileServerTest, TheMapsRoomsWaitForTheirIconPacksAndThenShowTheirTents) {
    std::vector<MapTileView*> waiting;
    for (kestova::MapVO* row : product->GetMapVOs("lumbraMap")) waiting.push_back(Tile(row));
    ASSERT_EQ(waiting.size(), 2u);
    for (MapTileView* tile : waiting) {
        SCOPED_TRACE(tile->GetMachineId());
        EXPECT_TRUE(tile->HasMachine());
        EXPECT_FALSE(tile->IsIconReady());
        EXPECT_TRUE(ShowsSpinner(tile->GetRoomIcon()));
    }

    zobrin::KSAssetDownloadManager::GetInstance()->StartAutoDownload();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // An empty list would count as all ready; the size check above rules that out.
    auto allReady = [&] {
        for (MapTileView* tile : waiting)
            if (!tile->IsIconReady()) return false;
        return true;
    };
    // Each round delivers the fired notifications and then updates the tiles, because a tile looks
    // at its pack and swaps its icon in UpdateWidgets.
    while (!allReady() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        for (MapTileView* tile : waiting) tile->UpdateWidgets();
    }
    for (MapTileView* tile : waiting) {
        SCOPED_TRACE(tile->GetMachineId());
        // The loop above also ends on a timeout without reporting it. This check does, and the
        // trace names the room that never became ready.
        ASSERT_TRUE(tile->IsIconReady());
        EXPECT_TRUE(ShowsTent(tile->GetRoomIcon()));
        EXPECT_TRUE(InList(tile, tile->GetInfoButton()));
        // The files the pack brought, where the tile looks for them.
        EXPECT_TRUE(
            zobrin::ZBRFileSaverAdapter::FileExistAtPath(tile->GetIconAssetPath() + "_layout_widget.json"));
    }
}

}  // namespace
