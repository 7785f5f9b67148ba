/*
 * Feeds the hub fixture with lobby data written as JSON text. Catalogue, PlayerData, Sheets and
 * Events parse their text and hand the result to managers that live as long as the process, so
 * TearDown has to clear what a test put there before the next one starts. SetUp must run before
 * these helpers, because it makes the player record they write to and the id prefix that keeps one
 * test's rows apart from another's.
 */
#include "support/LobbyTestKit.h"

#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "lobby/KSWidgetDataManager.h"
#include "marketing/MEConfigManager.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "store/KSInAppManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zbrtest {

namespace {

constexpr const char* kUtilsClass = "com/zobrin/zbrjavalib/KSGenericUtils";

// Text that is not a JSON object fails the test through EXPECT_NE but does not stop it: the null
// goes on to the caller, which passes it to its setter.
engine::Dictionary* ParseObject(const std::string& json) {
    auto* parsed = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
    EXPECT_NE(parsed, nullptr) << json;
    return parsed;
}

}  // namespace

void LobbyTest::SetUp() {
    HubTest::SetUp();
    // Cached until the next reset: every lobby test sees app version 7.1 on Google Play.
    jni::hosttest::registerAnswer(kUtilsClass, "GetGameVersion", "()Ljava/lang/String;", jni::Value("7.1.0"));
    jni::hosttest::registerAnswer(kUtilsClass, "GetPlatform", "()Ljava/lang/String;", jni::Value("android"));
    InstallDelegate();
    // The catalogue keeps its records for the process; lists built over all
    // of them would otherwise hold an earlier test's machines.
    kestova::KSMachineManager::GetInstance()->ResetForTesting();
    // The manager gets the address of a fixture member, so TearDown must take it back before the
    // fixture is destroyed.
    kestova::KSMachineManager::GetInstance()->setCasinoMachineDelegate(&machines);
    kestova::KSMachineManager::GetInstance()->setShowPlayBtnForMachine(engine::Dictionary::create());
    player = new LobbyPlayer();
    kestova::KSUserDataManager::GetInstance()->setKSUserObject(player);
    // Gives up the fixture's own reference. PlayerData still uses the pointer afterwards, so it
    // depends on the user manager holding the record.
    player->release();
    // The counter is static and runs on across the tests of the process: the first test gets
    // "lobby1_" and Id("a") gives "lobby1_a", the second gets "lobby2_".
    static int testNumber = 0;
    prefix = "lobby" + std::to_string(++testNumber) + "_";
}

void LobbyTest::TearDown() {
    kestova::KSMachineManager::GetInstance()->setCasinoMachineDelegate(nullptr);
    kestova::KSGameDataManager::GetInstance()->setPurchaseEnabled(true);
    kestova::KSGameDataManager::GetInstance()->setMachineData(nullptr);
    kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
    kestova::MEConfigManager::GetInstance()->setMarketingEventsResponse(nullptr);
    kestova::KSWidgetDataManager::GetRemainingTimeForSlotsPreviewWidget();  // preview status back to off
    kestova::KSInAppManager::GetInstance()->setProducts(nullptr);
    kestova::KSInAppManager::GetInstance()->ClearPurchasesAsked();
    zobrin::KSAssetDownloadManager::Purge();
    HubTest::TearDown();
}

// An empty argument leaves its section out, while "[]" gives a section without rows. Slots rows
// sit under "machine" and bingo rows under "machines", whereas the other games take their array
// directly: Catalogue("[]") builds {"casinoAssets":[],"MachineConfig":{"machine":[]}}.
void LobbyTest::Catalogue(const std::string& slots, const std::string& bingo, const std::string& poker,
                          const std::string& blackjack, const std::string& keno, const std::string& assets) {
    std::string json = "{\"casinoAssets\":" + (assets.empty() ? std::string("[]") : assets);
    if (!slots.empty()) json += ",\"MachineConfig\":{\"machine\":" + slots + "}";
    if (!bingo.empty()) json += ",\"BingoMachineConfig\":{\"machines\":" + bingo + "}";
    if (!poker.empty()) json += ",\"PokerMachineConfig\":" + poker;
    if (!blackjack.empty()) json += ",\"BlackjackMachineConfig\":" + blackjack;
    if (!keno.empty()) json += ",\"kenoMachineConfig\":" + keno;
    json += "}";
    kestova::KSGameDataManager::GetInstance()->setMachineData(ParseObject(json));
    // Comes after setMachineData because the download manager builds its state from the catalogue
    // just installed.
    zobrin::KSAssetDownloadManager::GetInstance()->InitAssetDownloadManager();
}

void LobbyTest::PlayerData(const std::string& json) {
    player->setParameters(ParseObject(json));
}

void LobbyTest::Sheets(const std::string& json) {
    kestova::KSGameDataManager::GetInstance()->setGameData(ParseObject(json));
}

void LobbyTest::PackageUIFixtures(const std::string& caBundle) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> assets{{"cacert.pem", caBundle}};
    const fs::path root = std::string(ZBR_FIXTURES_DIR) + "/ui";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        assets.emplace_back(fs::relative(entry.path(), root).generic_string(), data.str());
    }
    folders.SetPackagedAssets(assets);
}

void LobbyTest::Events(const std::string& json) {
    kestova::MEConfigManager* events = kestova::MEConfigManager::GetInstance();
    events->setMarketingEventsResponse(ParseObject(json));
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    // Stamps the list with the current server time, so that it counts as fetched now; without a
    // user manager the stamp is 0.
    events->setResponseReceivedServerTime(users ? users->GetCurrentServerTime() : 0);
}

}  // namespace zbrtest
