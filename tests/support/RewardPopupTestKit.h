// Test support for the reward popups against the local game server: the app
// package made of fixture folders, the player's record read from the server
// and initialised, the amounts the server kept in it, and the popups, screens
// and the fly to the HUD taken down after each test.
#pragma once

#include "support/BingoRoomTestKit.h"
#include "support/PopupTestKit.h"

#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

namespace lvb {
class LVBUserData;
}  // namespace lvb

namespace zobrin {
class ZBROverlayScreen;
}  // namespace zobrin

namespace zbrtest {

class RewardPopupTest : public PopupTest<BingoRoomTest> {
protected:
    void TearDown() override;

    // The certificate and every file below each folder, named by the prefix
    // and its path relative to the folder.
    void Package(const std::vector<std::pair<std::string, std::string>>& foldersAndPrefixes);
    // The player's record as the server keeps it ("Ann", 1000 coins, then the
    // fields of `extra`), read from the server and initialised.
    void LoadRecord(const Json::Value& extra = Json::Value(Json::objectValue));
    // Reads the record from the server again and initialises it.
    void ReadRecordAgain();
    // The amount the server kept under the key in the player's record.
    std::string Stored(const char* key);
    static zobrin::ZBROverlayScreen* Overlay();
    // Closes the popups and screens and the fly to the HUD, and runs two frames.
    void TakeDownPopups();

    lvb::LVBUserData* record = nullptr;
};

}  // namespace zbrtest
