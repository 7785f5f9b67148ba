// The room map's test set-up without a test around it, shared by the map's
// benchmarks: the rooms in the map sheet and the player's room list, as the
// product's screen factory reads them.
#pragma once

#include "game/hub/KSGame.h"
#include "lobby/MapScreen.h"
#include "support/MapTestKit.h"

#include <string>
#include <utility>
#include <vector>

namespace zbrbench {

class MapStage : public zbrtest::MapTest {
public:
    void TestBody() override {}
    // The stage with the rooms (every other one locked) in the map sheet and
    // the player's room list, the map not yet opened.
    void Up(int roomCount) {
        SetUp();
        std::vector<std::pair<std::string, std::string>> rooms;
        std::vector<std::string> mapRows;
        std::string list = "{";
        std::string info = "[";
        for (int i = 1; i <= roomCount; ++i) {
            const std::string id = "Room" + std::to_string(i);
            rooms.emplace_back(id, "");
            mapRows.push_back(id + " Pos_" + std::to_string(i % 3 + 1) + " InfoPoint_" +
                              std::to_string(i % 2 + 1));
            list += std::string(i > 1 ? "," : "") + "\"" + id +
                    "\":{\"enabled\":" + (i % 2 ? "true" : "false") + "}";
            info += std::string(i > 1 ? "," : "") + R"({"machineID":")" + id +
                    R"(","unlockQuest":"Win 3 games"})";
            IconFiles(id);
        }
        MapRooms(rooms);
        MapSheets(info + "]", MapRows(mapRows));
        RoomList(list + "}");
        product->setIsRevisitingLumbraLobby(true);
    }
    // Opens the map and waits out its transition.
    lvb::MapScreen* Open() {
        kestova::KSGame::GetInstance()->LoadScreen("LumbraMap", true);
        FinishTransition(400);
        return product->getRoomMapScreen();
    }
    void Down() { TearDown(); }
};

}  // namespace zbrbench
