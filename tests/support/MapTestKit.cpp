/*
 * Puts the maps' files, level and HUD on top of the room-info fixture. The JSON helpers turn short
 * texts into the records and sheets that the inherited loaders take. Row and Tile note what they
 * create in rows and tiles, which TearDown empties, tiles first. The level manager and casino
 * manager hold pointers to this fixture's objects during a test, and both are cleared at the end.
 */
#include "support/MapTestKit.h"

#include "bingo/widgets/MapIconModel.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "lobby/MapVO.h"
#include "support/TempAppFolders.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zbrtest {

namespace {

namespace fs = std::filesystem;

// Adds the direct entries of a folder under prefix plus bare file name: "a.json" from "maps" stays
// "a.json", while "a.ttf" from "ui/fonts" becomes "fonts/a.ttf". Directory iteration has no fixed
// order, so nothing may depend on the order of the list.
void AddFolder(std::vector<std::pair<std::string, std::string>>& assets, const fs::path& folder,
               const std::string& prefix, const std::string& skip = "") {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != skip) assets.emplace_back(prefix + name, ReadFile(entry.path()));
    }
}

}  // namespace

void MapTest::SetUp() {
    RoomInfoTest::SetUp();
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    m_savedWidth = utils->designWidth;
    m_savedHeight = utils->designHeight;
    utils->designWidth = 480;
    utils->designHeight = 320;
    const fs::path fixtures(ZBR_FIXTURES_DIR);
    // Kept as a member because Package needs the complete standard set again to merge a test's
    // files into it.
    m_assets = {{"cacert.pem", "certificates"}};
    AddFolder(m_assets, fixtures / "maps", "");
    // The skipped font configuration would otherwise clash with one of the same name from the maps
    // folder.
    AddFolder(m_assets, fixtures / "roominfo", "", "MachineInfoFontConfig.json");
    AddFolder(m_assets, fixtures / "ui" / "fonts", "fonts/");
    folders.SetPackagedAssets(m_assets);
    level.level = 1;
    // The manager receives the address of a member, so TearDown passes null before the fixture
    // goes away.
    kestova::KSLevelManager::GetInstance()->Initialize(&level);
    hud = new MapHud();
    kestova::KSCasinoManager::GetInstance()->setHUD(hud);
}

void MapTest::TearDown() {
    // Tiles go before rows because each tile's model was built on a row.
    for (lvb::MapTileView* tile : tiles) tile->Destroy();
    tiles.clear();
    for (kestova::MapVO* row : rows) row->release();
    rows.clear();
    kestova::KSLevelManager::GetInstance()->Initialize(nullptr);
    RoomInfoTest::TearDown();
    // The manager lets go of the HUD before the fixture gives up its own reference.
    kestova::KSCasinoManager::GetInstance()->setHUD(nullptr);
    engine::safeRelease(hud);
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    utils->designWidth = m_savedWidth;
    utils->designHeight = m_savedHeight;
}

// Merges by file name: a standard file that also appears in extra is dropped, so the test's
// version takes its place. Each call starts from m_assets, so files given in an earlier call are
// not carried over.
void MapTest::Package(const std::vector<std::pair<std::string, std::string>>& extra) {
    std::vector<std::pair<std::string, std::string>> assets;
    for (const auto& asset : m_assets) {
        bool replaced = false;
        for (const auto& other : extra) replaced = replaced || other.first == asset.first;
        if (!replaced) assets.push_back(asset);
    }
    assets.insert(assets.end(), extra.begin(), extra.end());
    folders.SetPackagedAssets(assets);
}

std::string MapTest::MapRows(const std::vector<std::string>& rooms) {
    std::string json = "[";
    for (const std::string& room : rooms) {
        std::istringstream words(room);
        std::string id, icon = "Pos_1", info = "InfoPoint_1";
        // Reading past the last word leaves the target string untouched, which is how the defaults
        // survive: "r1 Pos_3" gives Pos_3 and InfoPoint_1.
        words >> id >> icon >> info;
        // A length above 1 means a row already follows the opening bracket, so a comma is due.
        if (json.size() > 1) json += ",";
        json += R"({"machineID":")" + id + R"(","iconPosition":")" + icon + R"(","infoButtonPosition":")" +
                info + R"("})";
    }
    return json + "]";
}

// The second text of a pair is pasted into the room's object as it stands, so it must be whole
// JSON fields without a leading comma, such as "x":1. The ids are collected alongside, in the same
// order, for Rooms.
void MapTest::MapRooms(const std::vector<std::pair<std::string, std::string>>& rooms) {
    std::string json = "[";
    std::vector<std::string> ids;
    for (const auto& room : rooms) {
        if (json.size() > 1) json += ",";
        json += R"({"machine_identifier":")" + room.first + R"(","machine_iconAssets":[")" + room.first +
                R"(_pack"])" + (room.second.empty() ? "" : "," + room.second) + "}";
        ids.push_back(room.first);
    }
    Rooms(json + "]", ids);
}

// Each text is inserted unquoted and must be a complete JSON list, such as MapRows returns.
void MapTest::MapSheets(const std::string& machineInfo, const std::string& lumbra,
                        const std::string& wistera) {
    Sheets(R"({"machineInfo":)" + machineInfo + R"(,"lumbraMap":)" + lumbra + R"(,"wisteraMap":)" + wistera +
           "}");
}

void MapTest::RoomList(const std::string& machineList) {
    Record(R"({"bingo":{"machineList":)" + machineList + "}}");
}

// For room "r1" the files are named "r1_Tent_00-hd.json" and "r1_Tent_layout_widget.json" in its
// pack folder. The sheet is a copy of the maps' MapTest sheet, and no picture is written.
void MapTest::IconFiles(const std::string& roomId) {
    const std::string base = AssetFolder(roomId) + "/" + roomId + "_Tent";
    TempAppFolders::WriteDocument(base + "_00-hd.json",
                                  ReadFile(fs::path(ZBR_FIXTURES_DIR) / "maps" / "MapTest_00-hd.json"));
    TempAppFolders::WriteDocument(base + "_layout_widget.json",
                                  R"({"screenName":"MapTest","objects":[)"
                                  R"({"name":"Tent","type":"Button","x":40,"y":40,"w":64,"h":64},)"
                                  R"({"name":"Sparkle","type":"BtnAnim","x":40,"y":60,"w":32,"h":32},)"
                                  R"({"name":"UnlockText","type":"Text","x":40,"y":10,"w":120,"h":30},)"
                                  R"({"name":"Lock","type":"Lock","x":40,"y":40,"w":32,"h":32}]})");
}

kestova::MapVO* MapTest::Row(const std::string& machineId, const std::string& iconPosition,
                             const std::string& infoPosition) {
    auto* row = new kestova::MapVO();  // autoreleased; held here until the end
    // This reference outlasts the autorelease pool and is balanced by the release in TearDown.
    row->retain();
    row->machineID = machineId;
    row->iconPosition = iconPosition;
    row->infoButtonPosition = infoPosition;
    rows.push_back(row);
    return row;
}

// The layout is added before initWithModel, since the tile is built from the model. The name joins
// machine id and icon position, so two tiles for the same room and position share one name.
lvb::MapTileView* MapTest::Tile(kestova::MapVO* row, const std::string& mapName) {
    auto* model = new lvb::MapIconModel(row);
    model->AddLayout(mapName + "MapTile_layout_widget", 1);
    auto* tile = new lvb::MapTileView(lvb::MapTileView::kNamePrefix + row->machineID + row->iconPosition);
    tile->initWithModel(model);
    tiles.push_back(tile);
    return tile;
}

}  // namespace zbrtest
