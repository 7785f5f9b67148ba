/*
 * Holds the game's downloaded sheets and configuration dictionaries and gives out sheets by name.
 * Server replies enter through the two ReadComplete methods: game data is merged sheet by sheet,
 * while machine data is replaced as a whole. Callers reach the manager through GetInstance, which
 * prefers the hub's object and otherwise uses the shared one.
 */
#include "game/data/KSGameDataManager.h"

#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "game/hub/KSGame.h"

#include <ctime>
#include <string>
#include <vector>

namespace kestova {

namespace {

KSGameDataManager* g_shared = nullptr;

const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kGame, "KSGameDataManager",
                                   &KSGameDataManager::Purge);

}  // namespace

KSGameDataManager* KSGameDataManager::Shared() {
    if (!g_shared) g_shared = new KSGameDataManager();  // lives until the process-state reset
    return g_shared;
}

void KSGameDataManager::Purge() {
    KSGameDataManager* old = g_shared;
    if (!old) return;
    // Cleared before the teardown, so a Shared call from here on makes a new manager instead of
    // returning the one being emptied.
    g_shared = nullptr;
    // Old managers are emptied but not deleted, so a pointer still held elsewhere keeps pointing
    // at a live object. The list itself is on the heap and never destroyed, not even at exit.
    static std::vector<KSGameDataManager*>* retired = new std::vector<KSGameDataManager*>();
    retired->push_back(old);
    // Observation ends before the data is dropped, so that a late reply does not fill the retired
    // manager again.
    old->StopObservingReplies();
    old->setGameConfig(nullptr);
    old->setGameData(nullptr);
    old->setMachineData(nullptr);
    old->setCustomConfig(nullptr);
    old->setAPIConfig(nullptr);
    // These two fields get an empty dictionary instead of null, as in the constructor; here both
    // are given the same one.
    engine::Dictionary* empty = new engine::Dictionary();
    old->setEventGameData(empty);
    old->setDataVOs(empty);
    empty->release();
}

KSGameDataManager* KSGameDataManager::GetInstance() {
    if (KSGameDataManager* hubs = KSGame::GetGameDataManager()) return hubs;
    // Before the hub has installed its delegate: the same object it will take.
    return Shared();
}

// The second time stamp is copied from the first, so m_gameDataTimeStamp must be declared earlier
// in the class: members are initialised in declaration order, not in the order listed here.
KSGameDataManager::KSGameDataManager()
    : m_eventGameData(new engine::Dictionary()),
      m_dataVOs(new engine::Dictionary()),
      // No time stamp saved earlier can equal the time of this start.
      m_gameDataTimeStamp(std::to_string(static_cast<long long>(std::time(nullptr)))),
      m_machineConfigTimeStamp(m_gameDataTimeStamp) {}

KSGameDataManager::~KSGameDataManager() {
    engine::safeRelease(m_gameConfig);
    engine::safeRelease(m_gameData);
    engine::safeRelease(m_eventGameData);
    engine::safeRelease(m_machineData);
    engine::safeRelease(m_customConfig);
    engine::safeRelease(m_APIConfig);
    engine::safeRelease(m_dataVOs);
}

// ---- Sheets ----------------------------------------------------------------------

engine::Array* KSGameDataManager::getSheetData(const std::string& sheet) const {
    // A sheet that is missing or not an array gives null, as does having no game data yet.
    return m_gameData ? dynamic_cast<engine::Array*>(m_gameData->objectForKey(sheet)) : nullptr;
}

engine::Array* KSGameDataManager::SheetOfHub(const std::string& sheet) {
    return GetInstance()->getSheetData(sheet);
}

bool KSGameDataManager::gameDataReadComplete(engine::Object* answer) {
    engine::Dictionary* reply = dynamic_cast<engine::Dictionary*>(answer);
    if (!reply) return false;
    engine::Dictionary* content = dynamic_cast<engine::Dictionary*>(reply->objectForKey("content"));
    // An empty content counts as a failed read and leaves the present sheets as they were.
    if (!content || content->count() == 0) return false;
    ModifyGameDataWithEventData(content);
    return true;
}

void KSGameDataManager::ModifyGameDataWithEventData(engine::Dictionary* sheets) {
    if (!sheets) return;
    if (!m_gameData) m_gameData = new engine::Dictionary();
    // Whole sheets are replaced: a partial sheet from the server must not
    // leave stale rows of the old one behind.
    for (const auto& entry : *sheets) m_gameData->setObject(entry.object, entry.key);
}

void KSGameDataManager::machineDataReadComplete(engine::Object* data) {
    // An answer that is not a dictionary passes null on, unlike game data, where a bad reply
    // changes nothing.
    setMachineData(dynamic_cast<engine::Dictionary*>(data));
}

}  // namespace kestova
