// The product popup factory's room-unlock entry: which map the room is on and
// the next room to unlock there, the marketing attributes of the unlock, and
// one unlock popup at a time (a request that comes while one is in progress
// is parked until it unloads).
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KSPlatformSDKManager.h"
#include "engine/Log.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "lobby/MachineUnlockPopup.h"
#include "lobby/MapVO.h"
#include "product/LVBGameDelegate.h"

#include <vector>

namespace lvb {

namespace {

constexpr const char* kPrefix = "RoomUnlockPopup";

struct UnlockMap {
    const char* sheet;
    const char* animation;
    bool questMap;  // rooms of the Wistera map are unlocked by quests
};

const UnlockMap kLumbra{"lumbraMap", "MachineUnlockAnimSequencerV2.json", false};
const UnlockMap kWistera{"wisteraMap", "MachineUnlockWisteraAnimSequencerV2.json", true};

kestova::KSMachineVO* BingoRoom(const std::string& id) {
    return kestova::KSMachineManager::GetInstance()->GetMachineData(id, kestova::KSMachineCategoryBingo);
}

}  // namespace

zobrin::KSPopupScreen* LVBGameDelegate::CreateRoomUnlockPopup(const std::string& name) {
    const std::string room = zobrin::ZBRString::replaceString(name, std::string(kPrefix) + ":", "");
    const UnlockMap& map = GetMapVO(kLumbra.sheet, room) ? kLumbra : kWistera;

    std::string next;
    const std::vector<kestova::MapVO*> rows = GetMapVOs(map.sheet);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->machineID != room) continue;
        if (i + 1 < rows.size()) next = rows[i + 1]->machineID;
        break;
    }
    if (!GetMachine(next)) next.clear();

    kestova::KSMachineVO* unlocked = BingoRoom(getMachineUnlockName());
    // The unlock itself was saved by whoever asked; only its announcement is
    // given up, since it would name a room the catalogue does not have.
    if (!unlocked || !BingoRoom(room)) {
        const std::string which =
            unlocked ? "room \"" + room + "\"" : "unlocked room \"" + getMachineUnlockName() + "\"";
        engine::log("[LVBGameDelegate] no room-unlock popup: no bingo machine for the %s", which.c_str());
        kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
            "RoomUnlockWithoutMachine", "No bingo machine for the " + which + " of \"" + name + "\"",
            kestova::KSInhouseErrorTracker::GetFrameworkOwner());
        return nullptr;
    }
    kestova::KSMachineVO* nextRoom = next.empty() ? nullptr : BingoRoom(next);
    kestova::KSPlatformSDKManager* sdk = kestova::KSPlatformSDKManager::GetInstance();
    sdk->SetUserAttributeLastRoomUnlocked(unlocked->machine_displayName);
    const std::string nextName = nextRoom ? nextRoom->machine_displayName : std::string();
    if (map.questMap)
        sdk->SetUserAttributeNextQuestRoomToBeUnlocked(nextName);
    else
        sdk->SetUserAttributeNextLvlRoomToBeUnlocked(nextName);

    if (getIsRoomUnlockingInProgress()) {
        // Opened when the popup in progress unloads; only the latest one waits.
        setNextUnlockRoomData(name);
        return nullptr;
    }
    setIsRoomUnlockingInProgress(true);
    auto* popup =
        new kestova::MachineUnlockPopup(static_cast<kestova::MachineUnlockPopupDelegate*>(this), room, next);
    popup->setAnimConfig(map.animation);
    return popup;
}

}  // namespace lvb
