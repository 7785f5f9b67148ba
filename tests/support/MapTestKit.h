// Test support for the room maps: the room-info fixture (product delegate,
// product record, bingo rooms with packs, sheets) with the maps' layouts,
// sheet and fonts in the app package on a 480 x 320 design area, a fixed
// level for the level bar, map-sheet rows written as short texts, the rooms'
// icon files, and tiles built as a map builds them. Everything is put back
// after each test.
#pragma once

#include "casino/KSCasinoHUD.h"
#include "lobby/MapTileView.h"
#include "support/FixedLevel.h"
#include "support/RoomInfoTestKit.h"

#include <string>
#include <vector>

namespace kestova {
class MapVO;
}  // namespace kestova

namespace zbrtest {

// A HUD that records what the map hands it.
class MapHud : public kestova::KSCasinoHUD {
public:
    bool HandleTouchAtX(int x, int y) override { return Note("down", x, y); }
    bool HandleTouchMoveAtX(int x, int y) override { return Note("move", x, y); }
    bool HandleTouchEndAtX(int x, int y) override { return Note("up", x, y); }
    void Update(int64_t) override { ++updates; }
    void Draw() override { ++draws; }
    void DisableAllButtons() override { buttonsOn = false; }
    void EnableAllButtons() override { buttonsOn = true; }

    std::vector<std::string> touches;
    int updates = 0;
    int draws = 0;
    bool buttonsOn = true;

private:
    bool Note(const char* kind, int x, int y) {
        touches.push_back(std::string(kind) + " " + std::to_string(x) + "," + std::to_string(y));
        return false;
    }
};

class MapTest : public RoomInfoTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The app package: the maps' fixtures and these files besides (or instead,
    // for the same names).
    void Package(const std::vector<std::pair<std::string, std::string>>& extra);
    // A map sheet's rows as JSON: each "id" or "id Pos_n InfoPoint_n"
    // (defaults Pos_1 and InfoPoint_1).
    static std::string MapRows(const std::vector<std::string>& rooms);
    // The bingo rooms, each with its pack "<id>_pack" (into "Assets/<id>"),
    // and extra JSON fields per room ("" for none).
    void MapRooms(const std::vector<std::pair<std::string, std::string>>& rooms);
    // The "machineInfo" sheet and map sheets together, as JSON texts of rows.
    static void MapSheets(const std::string& machineInfo, const std::string& lumbra,
                          const std::string& wistera = "[]");
    // The player's room list ("bingo" > "machineList"), a JSON object text.
    void RoomList(const std::string& machineList);
    // The tent's layout and sheet in the room's pack folder, as a download leaves them.
    static void IconFiles(const std::string& roomId);
    // A map row kept until the end of the test.
    kestova::MapVO* Row(const std::string& machineId, const std::string& iconPosition = "Pos_1",
                        const std::string& infoPosition = "InfoPoint_1");
    // A tile for the row, built with the map's tile layout; destroyed at the end.
    lvb::MapTileView* Tile(kestova::MapVO* row, const std::string& mapName = "Lumbra");

    FixedLevel level;
    MapHud* hud = nullptr;
    std::vector<kestova::MapVO*> rows;
    std::vector<lvb::MapTileView*> tiles;

private:
    std::vector<std::pair<std::string, std::string>> m_assets;
    int m_savedWidth = 0;
    int m_savedHeight = 0;
};

}  // namespace zbrtest
