/*
 * Builds the hub state that the room info popup reads: product delegate, player record, machine
 * catalogue, sheets, packaged layouts and downloaded pictures. SetUp installs the delegate, an
 * empty record and the package; a test then adds rooms, sheets and pictures as it needs them. Much
 * of this lives in singletons, so TearDown empties them one by one before the hub goes. LabelText
 * and HasChild let a test inspect the views that result.
 */
#include "support/RoomInfoTestKit.h"

#include "bingo/loader/BingoMachineLoader.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/display/Tweener.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "net/assets/AssetsVO.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "quests/KSQuestManager.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "webgames/screen/FennicBaseScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zbrtest {

namespace {

// EXPECT is used because gtest's ASSERT cannot stand in a function that returns a value. Null is
// still returned after the failure is reported.
engine::Dictionary* ParseObject(const std::string& json) {
    auto* parsed = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
    EXPECT_NE(parsed, nullptr) << json;
    return parsed;
}

}  // namespace

zobrin::KSPopupScreen* RoomInfoProduct::CreateWLPopupObject(const std::string& name,
                                                            engine::Dictionary* parameters) {
    // Recorded before the branch, so bonus game ids appear in the list as well.
    popupsAsked.push_back(name);
    // The bonus games are tested with their own popup; here only the id counts.
    if (name.rfind("FG_", 0) == 0) return new TestPopup(name);
    return LVBGameDelegate::CreateWLPopupObject(name, parameters);
}

void RoomInfoTest::SetUp() {
    HubTest::SetUp();
    product = new RoomInfoProduct();
    kestova::KSGame::SetDelegate(product);
    // The catalogue manager is shared by all tests in the process, so it starts here without the
    // rooms of an earlier one.
    kestova::KSMachineManager::GetInstance()->ResetForTesting();
    Record("{}");
    // The layouts and the font configuration at the package's top, the font
    // under "fonts/".
    std::vector<std::pair<std::string, std::string>> assets{{"cacert.pem", "certificates"}};
    const std::filesystem::path fixtures(ZBR_FIXTURES_DIR);
    // Not recursive: the files of this folder land at the top of the package under their bare
    // names.
    for (const auto& entry : std::filesystem::directory_iterator(fixtures / "roominfo"))
        assets.emplace_back(entry.path().filename().string(), ReadFile(entry.path()));
    for (const auto& entry : std::filesystem::directory_iterator(fixtures / "ui" / "fonts"))
        assets.emplace_back("fonts/" + entry.path().filename().string(), ReadFile(entry.path()));
    folders.SetPackagedAssets(assets);
}

void RoomInfoTest::LetStartedRoomGo() {
    // A room a test started has made its screen, which no frame showed: it is
    // still the loader's to give away, so the test lets it go.
    whitelabel::MachineLoader* machines = whitelabel::MachineLoader::getInstance();
    if (auto* room = dynamic_cast<lvb::BingoMachineLoader*>(machines->GetCurrentLoader())) {
        // The release has to come before ResetMachine, because the screen is reached through the
        // loader that the reset forgets.
        if (room->GetScreen()) room->GetScreen()->release();
        machines->ResetMachine();
    }
}

void RoomInfoTest::TearDown() {
    // Goes first, while the loader and the hub that the room was started in are still there.
    LetStartedRoomGo();
    // The popups and their views go while the product is still installed.
    if (zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager)
        screens->RemoveAllScreens();
    zobrin::Tweener::RemoveAllTweens();
    kestova::KSQuestManager::DistroyDataAfterFBSync();
    // From here on `record` is no longer the game's user data, so nothing below may rely on it.
    kestova::KSGame::SetUserData(nullptr);
    kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
    kestova::KSGameDataManager::GetInstance()->setMachineData(nullptr);
    kestova::KSMachineManager::GetInstance()->ResetForTesting();
    zobrin::KSAssetDownloadManager::Purge();
    HubTest::TearDown();
}

void RoomInfoTest::Rooms(const std::string& rows, const std::vector<std::string>& roomsWithPacks) {
    std::string packs;
    // Room "b1" yields the pack "b1_pack" with destination "Assets/b1" and address "p/b1.zip". The
    // comma is written only once `packs` has text, so the first pack has none and an empty list
    // gives a valid empty array.
    for (const std::string& room : roomsWithPacks)
        packs += std::string(packs.empty() ? "" : ",") + R"({"id":")" + room +
                 R"(_pack","fileDestination":")" + "Assets/" + room + R"(","assetURL":"p/)" + room +
                 R"(.zip","md5":"x","version":1})";
    kestova::KSGameDataManager::GetInstance()->setMachineData(
        ParseObject(R"({"casinoAssets":[)" + packs + R"(],"BingoMachineConfig":{"machines":)" + rows + "}}"));
    // Runs after setMachineData, so the packs are already in the machine data when the download
    // manager is initialised.
    zobrin::KSAssetDownloadManager::GetInstance()->InitAssetDownloadManager();
}

void RoomInfoTest::Sheets(const std::string& json) {
    kestova::KSGameDataManager::GetInstance()->setGameData(ParseObject(json));
}

// The text must be a JSON object, as the parsed result is used at once.
void RoomInfoTest::Record(const std::string& blob) {
    engine::Dictionary* parameters = ParseObject(blob);
    // A version given in the blob is kept; "68" is filled in only when there is none.
    if (!parameters->objectForKey("blobVersion"))
        parameters->setObject(engine::String::create("68"), "blobVersion");
    record = new lvb::LVBUserData();
    record->setParameters(parameters);
    record->InitUserData();
    // The record is handed to the game only after InitUserData, so the game gets it initialised.
    kestova::KSGame::SetUserData(record);
}

std::string RoomInfoTest::AssetFolder(const std::string& roomId) {
    return "Assets/" + roomId;
}

// For room "b1" the files are "Assets/b1/b1_RI-hd.png", 40 by 30, and "Assets/b1/b1_CI.png", 20 by
// 20. The folder matches the "fileDestination" written by Rooms, so the two must change together.
void RoomInfoTest::Pictures(const std::string& roomId) {
    TempAppFolders::WriteDocument(AssetFolder(roomId) + "/" + roomId + "_RI-hd.png", MakePNG(40, 30));
    TempAppFolders::WriteDocument(AssetFolder(roomId) + "/" + roomId + "_CI.png", MakePNG(20, 20));
}

void RoomInfoTest::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Tweens advance before the frame, so it shows their new values.
        zobrin::Tweener::UpdateTweens();
        Frame();
    }
}

// Searches direct children only. A child with the right name that is neither kind of label is
// passed over and the search goes on. An empty result can also mean a label without text; HasChild
// tells whether the name is there at all.
std::string RoomInfoTest::LabelText(zobrin::KSWidgetView* view, const std::string& name) {
    if (!view) return std::string();
    for (zobrin::ZBRDrawable* child : view->getChildren()) {
        if (child->getName() != name) continue;
        if (auto* label = dynamic_cast<zobrin::KSBMFontLabel*>(child))
            return label->getLabel() ? label->getLabel()->getString() : std::string();
        if (auto* label = dynamic_cast<zobrin::ZBRBMFontLabel*>(child)) return label->GetText();
    }
    return std::string();
}

bool RoomInfoTest::HasChild(zobrin::DisplayContainer* container, const std::string& name) {
    if (!container) return false;
    for (zobrin::ZBRDrawable* child : container->getChildren())
        if (child->getName() == name) return true;
    return false;
}

}  // namespace zbrtest
