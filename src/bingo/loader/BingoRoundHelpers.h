// Small readers the bingo loader's round files share: the player's balances
// as analytics texts, a room's analytics name, the prefixed user id, the
// casino HUD and a post message to the bingo game; and the XP a round's own
// save sends.
#pragma once

#include "casino/KSCasinoManager.h"
#include "game/data/BingoMachineVO.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "lobby/KSGenericHud.h"
#include "webgames/service/FennicManager.h"

#include <cstdint>
#include <string>

namespace lvb {
namespace bingoround {

constexpr const char* kMachineType = "BINGO";
constexpr int kTarget = 3;

inline std::string Decimal(int64_t value) {
    return std::to_string(static_cast<long long>(value));
}

inline whitelabel::WLUserData* Record() {
    return kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
}

inline kestova::KSUserDataManager* Users() {
    return kestova::KSGame::GetUserDataManager();
}

inline std::string UserIdWithPrefix() {
    kestova::KSUserDataManager* users = Users();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

inline kestova::BingoMachineVO* BingoRoom(const std::string& id) {
    return dynamic_cast<kestova::BingoMachineVO*>(
        kestova::KSMachineManager::GetInstance()->GetMachineData(id, kestova::KSMachineCategoryBingo));
}

// A room the catalogue lacks is reported under its identifier.
inline std::string RoomAnalyticsName(const std::string& id) {
    kestova::BingoMachineVO* room = BingoRoom(id);
    return room ? room->GetMachineAnalyticsName() : id;
}

inline kestova::KSGenericHud* Hud() {
    return dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
}

inline void PostToGame(const std::string& name, const std::string& message) {
    fennics::FennicManager::PostMessageToKSMachines(name, message, UserIdWithPrefix(), kMachineType);
}

// The XP through the level manager, shown at once; the record's next save
// leaves it out, since the round's own save sends it. Whether a level was
// reached.
inline bool AddXPForOwnSave(int64_t xp) {
    whitelabel::WLUserData* record = Record();
    const int64_t before = record ? record->GetXp() : 0;
    const bool levelRose = kestova::KSLevelManager::GetInstance()->UpdateXP(xp);
    if (record) record->SyncXpAddedForOwnSave(record->GetXp() - before);
    return levelRose;
}

}  // namespace bingoround
}  // namespace lvb
