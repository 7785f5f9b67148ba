// The collectibles room panel and its tiles: one tile per set in the sheet's
// row order, the count and bar of found collectibles (placed or only
// collected), an empty set's empty bar, the picture awaited with a loading
// animation until its icon pack is ready, a title that cannot name a file in
// the pack, a tile's tap passed on to the panel's delegate, and the served
// set's picture arriving with its icon pack from the local game server.
#include "quests/CollectiblesRoomPanelView.h"

#include "engine/Dictionary.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGameNetServices.h"
#include "net/Thread.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "product/LVBGameDelegate.h"
#include "quests/CollectibleSetVO.h"
#include "support/CollectibleTestKit.h"
#include "support/LocalGameServer.h"
#include "support/TempAppFolders.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using lvb::CollectiblesRoomPanelView;
using lvb::CollectiblesRoomTile;

// The tests pick tiles by index, so the row order matters: 0 is a set with eight collectibles, 1
// has no "collectibles" key at all, and 2 has a title with a path step in it. A row added in front
// would shift every index below.
constexpr const char* kSheets = R"({"collectibleSet":[
  {"title":"Zoo","collectibles":["z1","z2","z3","z4","z5","z6","z7","z8"],"iconAssetId":"ICONS"},
  {"title":"Attic","iconAssetId":"ICONS"},
  {"title":"../Up","collectibles":["z1"],"iconAssetId":"ICONS"}]})";

// Records each passed-on name in order, so a test can check both which tap arrived and how many
// did.
class Taps : public lvb::CollectiblesRoomPanelViewDelegate {
public:
    void OnImageTapped(std::string name) override { names.push_back(name); }
    std::vector<std::string> names;
};

class CollectiblesRoomPanelViewTest : public zbrtest::CollectibleTest {
protected:
    // The base fixture goes first, then the sheet and the pack's folder, because Build reads the
    // sets from the product. The folder given here is the front part of the picture paths the
    // tests expect.
    void SetUp() override {
        CollectibleTest::SetUp();
        Sheets(kSheets);
        Packs({{"ICONS", "Collectibles/Icons"}});
    }
    // The panel goes before the base fixture takes down what it was built on. The pointer is still
    // null when a SetUp assertion failed or a test ended before Build.
    void TearDown() override {
        if (panel) panel->Destroy();
        CollectibleTest::TearDown();
    }
    // As the inventory builds it.
    void Build() {
        // This overwrites the pointer without destroying an earlier panel, so a test that builds
        // twice must call Destroy in between. Sheets and souvenirs must be set before the call, as
        // the tests expect the tiles to show them straight away.
        panel = new CollectiblesRoomPanelView("CollectiblesRoomPanel", product->GetCollectibleSet());
        auto* model = new lvb::CollectibleRoomPanelModel();
        model->AddLayout("CollectibleRoomPanel_layout_widget", 1);
        panel->initWithModel(model);
        panel->SetDelegate(&taps);
    }

    CollectiblesRoomPanelView* panel = nullptr;
    // Handed to the panel as a plain pointer. It is a fixture member and the panel is destroyed in
    // TearDown, so the delegate outlives the panel.
    Taps taps;
};

TEST_F(CollectiblesRoomPanelViewTest, TilesFollowTheSheetAndCountEveryFoundCollectible) {
    // Amounts 2, 1, 5 and 0 must give 3, not 8: a collectible counts once when its amount is above
    // zero, and z4 with 0 is not found.
    for (const auto& [id, value] :
         std::vector<std::pair<std::string, std::string>>{{"z1", "2"}, {"z2", "1"}, {"z3", "5"}, {"z4", "0"}})
        Souvenir(id, value);
    Owned("z5", "3");  // owned without a souvenir: not counted
    Build();
    const std::vector<CollectiblesRoomTile*>& tiles = panel->GetTiles();
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0]->GetWidgetId(), "Zoo_new");
    EXPECT_EQ(tiles[1]->GetWidgetId(), "Attic_new");
    EXPECT_EQ(panel->GetTotalCollectiblesPlaced("Zoo", 1), 3);
    EXPECT_EQ(panel->GetTotalCollectiblesPlaced("Zoo", 0), 0);
    EXPECT_EQ(tiles[0]->GetCountText(), "3/8");
    ASSERT_NE(tiles[0]->GetBar(), nullptr);
    // The bar is the found share of the set: 3 of 8 gives 0.375.
    EXPECT_FLOAT_EQ(tiles[0]->GetBar()->getMeterLength(), 3.0f / 8.0f);
    EXPECT_EQ(tiles[0]->GetWidth(), 200);
    EXPECT_EQ(tiles[0]->GetHeight(), 90);
    // A set without collectibles: 0/0 and an empty bar, not 0 divided by 0.
    EXPECT_EQ(tiles[1]->GetCountText(), "0/0");
    ASSERT_NE(tiles[1]->GetBar(), nullptr);
    EXPECT_FLOAT_EQ(tiles[1]->GetBar()->getMeterLength(), 0.0f);
    // Setting the count again recomputes the bar on a set whose total is 0. A NaN from 0 divided
    // by 0 would fail the comparison, since NaN equals nothing.
    tiles[1]->SetCount(0);
    EXPECT_FLOAT_EQ(tiles[1]->GetBar()->getMeterLength(), 0.0f);
}

TEST_F(CollectiblesRoomPanelViewTest, APictureIsAwaitedUntilItsPackIsReady) {
    Build();
    CollectiblesRoomTile* tile = panel->GetTiles()[0];
    EXPECT_FALSE(tile->GetPictureOnDisk());
    ASSERT_NE(tile->GetLoadingAnimation(), nullptr);
    EXPECT_TRUE(tile->GetLoadingAnimation()->IsVisible());
    EXPECT_EQ(tile->GetPicture()->GetWidgetId(), "CollectibleRoomNameZoo_new");
    // Status 3 is not yet ready: after three frames the animation must still run and no image may
    // be set. Status 4 further down is what ends the wait.
    SetPackStatus("ICONS", 3);
    Updates(panel, 3);
    EXPECT_TRUE(tile->GetLoadingAnimation()->IsVisible());
    EXPECT_EQ(tile->GetPicture()->GetImageStatus(), zobrin::RemoteImageWidget::kImageNone);
    // The file is put in place before the status turns to 4, so that the frames after the change
    // find it.
    Picture("Collectibles/Icons/Zoo_new.png");
    SetPackStatus("ICONS", 4);
    Updates(panel, 2);
    EXPECT_FALSE(tile->GetLoadingAnimation()->IsVisible());
    EXPECT_EQ(tile->GetPicture()->GetImageStatus(), zobrin::RemoteImageWidget::kImageShown);

    // Built again with the picture there: no animation at all.
    panel->Destroy();
    // Build makes new tiles, so the tile pointer from above belongs to the destroyed panel and
    // must not be used from here on; the checks below fetch the tile again.
    Build();
    EXPECT_TRUE(panel->GetTiles()[0]->GetPictureOnDisk());
    EXPECT_EQ(panel->GetTiles()[0]->GetLoadingAnimation(), nullptr);
}

TEST_F(CollectiblesRoomPanelViewTest, ATitleThatIsNoPlainNameGivesNoPictureAndAwaitsNothing) {
    Picture("Up_new.png");
    Build();
    CollectiblesRoomTile* tile = panel->GetTiles()[2];
    // The path is the pack's folder, the name and ".png". A name with a path step in it gives an
    // empty path instead of one that leads out of the pack's folder.
    EXPECT_EQ(lvb::CollectibleRoomTileModel("ICONS", "../Up_new").GetImagePath(), "");
    EXPECT_EQ(lvb::CollectibleRoomTileModel("ICONS", "Zoo_new").GetImagePath(),
              "Collectibles/Icons/Zoo_new.png");
    // With an empty path there is no picture to wait for, so an animation here would never find
    // its end.
    EXPECT_EQ(tile->GetLoadingAnimation(), nullptr);
    // Even a ready pack must not make the tile load something, so the same status that shows the
    // picture in the test above is set here too.
    SetPackStatus("ICONS", 4);
    Updates(panel, 2);
    EXPECT_EQ(tile->GetPicture()->GetImageStatus(), zobrin::RemoteImageWidget::kImageNone);
}

TEST_F(CollectiblesRoomPanelViewTest, ATilesTapReachesThePanelsDelegate) {
    Build();
    // The tap is called on the tile directly, without touch input, so this covers the way from
    // tile to panel to delegate and not the hit test.
    panel->GetTiles()[1]->OnImageTapped("Attic_new");
    EXPECT_EQ(taps.names, (std::vector<std::string>{"Attic_new"}));
    // Without a delegate a tap must be dropped quietly: the call returns and the list still holds
    // the one name from before.
    panel->SetDelegate(nullptr);
    panel->GetTiles()[0]->OnImageTapped("Zoo_new");
    EXPECT_EQ(taps.names.size(), 1u);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Two levels above the fixtures folder, then tools/server: /r/tests/fixtures gives
// /r/tools/server. The macro must not end in a slash, because parent_path would then strip just
// the slash and the result would be one level too deep.
const fs::path kServerFolder = fs::path(ZBR_FIXTURES_DIR).parent_path().parent_path() / "tools" / "server";

using zbrtest::ReadFile;

// The served set's room tile, its icon pack fetched from the local game server.
class CollectiblesRoomPanelViewThreads : public CollectiblesRoomPanelViewTest {
protected:
    // The order matters: certificates, net services and addresses come before the download manager
    // starts, and the served sheet comes last because it replaces the one from the base SetUp. A
    // failed assertion here skips the test body, but TearDown still runs.
    void SetUp() override {
        CollectiblesRoomPanelViewTest::SetUp();
        ASSERT_TRUE(server.IsRunning());
        // The server's own CA bundle must be in place before the first request, so that its
        // certificate can be checked. It goes into the packaged assets and also into the documents
        // as cacert.pem.
        PackageAssets(ReadFile(server.CABundlePath()));
        zobrin::ZBRFileSaverAdapter::SetCACertPath();
        zbrtest::TempAppFolders::WriteDocument("cacert.pem", ReadFile(server.CABundlePath()));
        zobrin::NetGameServices::Install(kestova::KSGameNetServices::GetInstance());
        kestova::KSGameDataManager::GetInstance()->setCdnURL(server.BaseURL() + "/files/");
        // The script fills the folder the server hands out, so it must finish before any download.
        // The single quotes keep a path with spaces together as one argument.
        const std::string command =
            "python3 '" + (kServerFolder / "make_room_packs.py").string() + "' '" + server.FilesDir() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::string served = ReadFile(kServerFolder / "fixtures" / "machine_config.json");
        // Each "{base}" in the fixture, six characters long, becomes the running server's address.
        // The search starts from the front each time and ends because the address does not itself
        // contain "{base}".
        for (size_t at = served.find("{base}"); at != std::string::npos; at = served.find("{base}"))
            served.replace(at, 6, server.BaseURL());
        engine::Object* parsed = zobrin::ZBRJSONParser::ParseDataWithoutAutorelease(served);
        // This check also catches a null from a failed parse, and it makes the static_cast on the
        // next line valid.
        ASSERT_NE(dynamic_cast<engine::Dictionary*>(parsed), nullptr);
        kestova::KSGameDataManager::GetInstance()->setMachineData(static_cast<engine::Dictionary*>(parsed));
        // The parser's result is not in the autorelease pool, so the test gives up its own
        // reference by hand, after the hand-over and not before.
        parsed->release();
        // Purged first so that no state of an earlier test's manager is carried over, then set up
        // with the address and machine data from above.
        zobrin::KSAssetDownloadManager::Purge();
        zobrin::KSAssetDownloadManager::GetInstance()->InitAssetDownloadManager();
        Json::Value data;
        ASSERT_TRUE(Json::Reader().parse(ReadFile(kServerFolder / "fixtures" / "game_data.json"), data));
        Json::StreamWriterBuilder compact;
        compact["indentation"] = "";
        // Sheets takes text, so the "content" part of the fixture is written out again as JSON;
        // the empty indentation keeps it compact.
        Sheets(Json::writeString(compact, data["content"]));
    }
    void TearDown() override {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Download threads may still run when the test ends, and the base TearDown must not pull
        // the data from under them. Notifications are processed meanwhile so that finished work is
        // delivered, and the 30 second limit keeps a stuck thread from hanging the run.
        while (system_util::Thread::RunningCount() != 0 && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        }
        // The data manager is a singleton and outlives this test's server, so the address is
        // cleared for the tests that follow.
        kestova::KSGameDataManager::GetInstance()->setCdnURL("");
        CollectiblesRoomPanelViewTest::TearDown();
    }
    // Frames of the panel until the condition holds; false after 30 seconds.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The condition is checked before the first frame, so one that already holds returns true
        // without a sleep or an update.
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Notifications go before the panel's update, so a pack that has just arrived can be
            // seen in the same round.
            zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
            Updates(panel);
        }
        return true;
    }

    // As a member it is created before SetUp and destroyed after TearDown, so it still answers
    // while TearDown waits for the threads.
    zbrtest::LocalGameServer server;
};

TEST_F(CollectiblesRoomPanelViewThreads, TheServedSetsPictureAppearsOnceItsIconPackArrives) {
    // One of the served set's three collectibles is found, which gives the "1/3" below.
    Souvenir("ha_c2", "1");
    Build();
    ASSERT_EQ(panel->GetTiles().size(), 1u);
    CollectiblesRoomTile* tile = panel->GetTiles()[0];
    EXPECT_EQ(tile->GetWidgetId(), "HA_Set_new");
    EXPECT_EQ(tile->GetCountText(), "1/3");
    EXPECT_FALSE(tile->GetPictureOnDisk());
    ASSERT_NE(tile->GetLoadingAnimation(), nullptr);
    EXPECT_TRUE(tile->GetLoadingAnimation()->IsVisible());

    // Started after the waiting state has been checked; an earlier start could let the picture
    // arrive first and make those checks depend on timing.
    zobrin::KSAssetDownloadManager::GetInstance()->StartAutoDownload();
    ASSERT_TRUE(FramesUntil(
        [tile] { return tile->GetPicture()->GetImageStatus() == zobrin::RemoteImageWidget::kImageShown; }));
    EXPECT_FALSE(tile->GetLoadingAnimation()->IsVisible());
    EXPECT_TRUE(zbrtest::TempAppFolders::DocumentExists("Collectibles/HA_Set/Icons/HA_Set_new.png"));
    // The set's own pictures come when the set is opened, not with the start.
    EXPECT_FALSE(zbrtest::TempAppFolders::DocumentExists("Collectibles/HA_Set/Pictures/ha_c1.png"));
}

}  // namespace
