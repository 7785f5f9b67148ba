/*
 * Runs the placement manager against game data, dates and balances that the test sets itself. A
 * test installs rows with Sheet or ServerSheet, sets the dates and balances it needs, calls Load,
 * then sends events and collects the popup names the recording handler received. The sheet goes in
 * before Load, because Load is the step that initializes the manager and activates the first
 * placements.
 */
#include "support/PlacementsTestKit.h"

#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "marketing/KSPlacementObject.h"

#include <fstream>
#include <sstream>

namespace zbrtest {

namespace {

constexpr int64_t kJoining = 1700000000;

}  // namespace

void PlacementsTest::SetUp() {
    CasinoTest::SetUp();
    // Purged before GetInstance, so that the pointer kept here is the fresh manager and not one
    // left by an earlier test.
    kestova::KSPlacementManager::Purge();
    placements = kestova::KSPlacementManager::GetInstance();
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&balances);
    SetDayIndex(0);
    kestova::KSGame::GetUserDataManager()->SetServerTime(kJoining);
}

void PlacementsTest::TearDown() {
    kestova::KSPlacementManager::Purge();
    kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
    // The casino manager was given the address of a member of this fixture, so it must let go
    // before the fixture is destroyed.
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
    CasinoTest::TearDown();
}

void PlacementsTest::Sheet(const std::string& rowsJson) {
    kestova::KSGameDataManager::GetInstance()->setGameData(dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData("{\"placements\":" + rowsJson + "}")));
}

void PlacementsTest::ServerSheet() {
    const std::string source = ZBR_FIXTURES_DIR;  // <source>/tests/fixtures
    std::ifstream file(source + "/../../tools/server/fixtures/game_data.json");
    std::stringstream text;
    text << file.rdbuf();
    auto* data = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(text.str()));
    // Text that doesn't parse to a dictionary, or a dictionary without a "content" dictionary,
    // installs null game data and reports nothing.
    auto* content = data ? dynamic_cast<engine::Dictionary*>(data->objectForKey("content")) : nullptr;
    kestova::KSGameDataManager::GetInstance()->setGameData(content);
}

void PlacementsTest::Load() {
    placements->Initialize();
    placements->setDelegateHandler(&handler);
    placements->ActivateAllPlacementsFor("LoadingComplete");
}

void PlacementsTest::SetDates(const std::string& joining, const std::string& lastLogin) {
    engine::Dictionary* parameters = record->getParameters();
    if (!parameters) {
        record->setParameters(engine::Dictionary::create());
        parameters = record->getParameters();
    }
    parameters->setObject(engine::String::create(joining), "joiningDate");
    parameters->setObject(engine::String::create(lastLogin), "lastLogin");
}

void PlacementsTest::SetDayIndex(int64_t days) {
    // Two days give 1700000000 + 2 × 86400 + 60 = 1700172860. The extra minute puts the gap just
    // past the whole days, so dividing it by 86400 and rounding down gives 2.
    SetDates(std::to_string(kJoining), std::to_string(kJoining + days * 86400 + 60));
}

void PlacementsTest::SetBalances(int64_t coins, int64_t energy) {
    balances.coins = coins;
    balances.energy = energy;
}

void PlacementsTest::Event(const std::string& name, int64_t amount, float factor) {
    auto* object = new kestova::KSPlacementObject(name);
    object->value = amount;
    object->factor = factor;
    placements->NotifyEventTriggerToPlacementManager(object);
    object->release();
}

std::vector<std::string> PlacementsTest::TakePopups() {
    std::vector<std::string> taken;
    taken.swap(handler.popups);
    return taken;
}

}  // namespace zbrtest
