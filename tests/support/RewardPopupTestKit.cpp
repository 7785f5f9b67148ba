/*
 * Packages fixture folders, loads the player's record through the local game server, and reads
 * back what that server stored. LoadRecord scripts the record and then goes through
 * ReadRecordAgain, the same path a test uses to pick up later changes. TearDown clears popups,
 * screens and the coin animation before the room fixture is taken down.
 */
#include "support/RewardPopupTestKit.h"

#include "framework/core/EngineUtils.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "lobby/HUDCoinFlyAnim.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zbrtest {

void RewardPopupTest::TearDown() {
    TakeDownPopups();
    BingoRoomTest::TearDown();
}

void RewardPopupTest::Package(const std::vector<std::pair<std::string, std::string>>& foldersAndPrefixes) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> assets{{"cacert.pem", "certificates"}};
    for (const auto& [folder, prefix] : foldersAndPrefixes) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream data;
            data << in.rdbuf();
            // The prefix is joined without a separator, so it needs its own slash: prefix "ui/"
            // and the file "fonts/a.png" below the folder give "ui/fonts/a.png".
            assets.emplace_back(prefix + fs::relative(entry.path(), folder).generic_string(), data.str());
        }
    }
    folders.SetPackagedAssets(assets);
}

void RewardPopupTest::LoadRecord(const Json::Value& extra) {
    ScriptPlayerRecord(extra);
    ReadRecordAgain();
}

void RewardPopupTest::ReadRecordAgain() {
    Users()->GetUserDataFromServer();
    Deliver();
    // The pointer is fetched anew after each read, so tests should use `record` and not a copy
    // taken earlier. It can be null, hence the check below.
    record = kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>();
    if (record) record->InitUserData();
}

std::string RewardPopupTest::Stored(const char* key) {
    // Amounts are kept as text under "N"; a key that the record lacks gives an empty string, not
    // "0".
    return server.Kept("player")["records"][kBlob][key]["N"].asString();
}

zobrin::ZBROverlayScreen* RewardPopupTest::Overlay() {
    return zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay();
}

void RewardPopupTest::TakeDownPopups() {
    zobrin::KSPopupManager::GetInstance()->ResetForTesting();
    zobrin::EngineUtils::GetInstance()->screenManager->RemoveAllScreens();
    Overlay()->RemoveZBRUpdatable(lvb::HUDCoinFlyAnim::kOverlayName, true);
    Steps(2);
}

}  // namespace zbrtest
