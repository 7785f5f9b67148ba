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
#include <utility>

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

// What a save's own XP did: whether a level was reached, and the level-up
// bonus (coins, power-ups) of the queue that the save is to carry.
struct OwnXP {
    bool levelRose = false;
    int64_t levelBonus = 0;
    int64_t levelBonusPowerups = 0;
};

// The XP through the level manager, shown at once; the record's next save
// leaves it out, since the round's own save sends it. The queue keeps every
// level-up until the LevelUp popup is built, which may come after later
// saves: a save carries the bonus that no save has sent yet, its own XP's
// and that of a level reached by XP whose save carries no bonus (a video's),
// but never one an earlier save sent, or the server credits it again.
inline OwnXP AddXPForOwnSave(int64_t xp) {
    whitelabel::WLUserData* record = Record();
    kestova::KSLevelManager* levels = kestova::KSLevelManager::GetInstance();
    const int64_t before = record ? record->GetXp() : 0;
    OwnXP added;
    added.levelRose = levels->UpdateXP(xp);
    if (record) record->SyncXpAddedForOwnSave(record->GetXp() - before);
    const std::pair<int64_t, int64_t> unsent = levels->GetUnsentLevelUpReward();
    added.levelBonus = unsent.first;
    added.levelBonusPowerups = unsent.second;
    return added;
}

// Once the save carrying the bonus is in the outbox.
inline void LevelBonusSent(const OwnXP& added) {
    kestova::KSLevelManager::GetInstance()->MarkLevelUpRewardSent(
        {added.levelBonus, added.levelBonusPowerups});
}

}  // namespace bingoround
}  // namespace lvb
