// The product delegate around its bingo rooms: leaving a room, a room
// unlocked by a quest, the room type and its once-per-player intro, the
// room-unlock icon's model, and the out-of-currency moment.
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/Log.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRString.h"
#include "game/data/BingoMachineDetailsVO.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/MachineIconModels.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "lobby/MapVO.h"
#include "product/LVBGameDelegate.h"
#include "quests/KSQuest.h"
#include "quests/KSQuestManager.h"
#include "quests/KSQuestReward.h"
#include "sales/KSSalesManager.h"
#include "sales/KSSalesVO.h"

#include <string>

namespace lvb {

namespace {

std::string Decimal(int64_t value) {
    return std::to_string(static_cast<long long>(value));
}

void SaveModifiedRecord() {
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->SaveModifiedUserData();
}

// {"<key>": true} as the record keeps it.
engine::Dictionary* TrueUnder(const char* key) {
    // A new dictionary on every call, so two rooms never share one entry and a change to one does
    // not show up in the other.
    engine::Dictionary* entry = engine::Dictionary::create();
    entry->setObject(zobrin::ZBRString::createWithBool(true), key);
    return entry;
}

// The room the quest's reward unlocks, or "" (logged when the reward names none).
std::string QuestRewardRoom(kestova::KSQuest* quest) {
    engine::Dictionary* rewards = kestova::KSGameDataManager::GetVODictionary<kestova::KSQuestReward>(
        kestova::KSQuestReward::kSheetName, kestova::KSQuestReward::kKeyColumn);
    auto* reward = rewards
                       ? dynamic_cast<kestova::KSQuestReward*>(rewards->objectForKey(quest->GetRewardId()))
                       : nullptr;
    // A missing sheet, an unknown reward id or a row of another type gives "" without a log line;
    // only a reward that exists but names no room is logged.
    if (!reward) return std::string();
    // In this product a quest reward's "coins" names the room it unlocks.
    if (reward->coins.empty())
        engine::log("[LVBGameDelegate] the reward \"%s\" of the quest \"%s\" names no room",
                    reward->id.c_str(), quest->GetQuestId().c_str());
    return reward->coins;
}

}  // namespace

// Reports the end of the game and then loads the screen to return to. The room's name and
// analytics name are taken before LoadScreen(), while the room is still the active screen.
bool LVBGameDelegate::OnBackButtonClickFromMachine() {
    whitelabel::MachineLoader::getInstance()->ResetMachine();
    const std::string room = getActiveScreenName();
    kestova::KSMachineVO* machine =
        kestova::KSMachineManager::GetInstance()->GetMachineData(room, kestova::KSMachineCategoryBingo);
    // A player who came from the lobby goes back there. For any other origin, a room found among
    // the map's rows sends the player back to the map.
    if (m_previousScreen != "LobbyScreen")
        for (kestova::MapVO* row : GetMapVOs("LumbraMap"))
            if (row->machineID == room) m_previousScreen = "LumbraMap";
    // A room that the machine catalogue does not have is reported under its screen name.
    const std::string name = machine ? machine->GetMachineAnalyticsName() : room;
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackGameStop(
        "", name, Decimal(casino->GetPrimaryCurrency()), Decimal(casino->GetXP()),
        Decimal(casino->GetSecondaryCurrency()), "", "");
    // Both flags are set before LoadScreen() below, so that they are already in place when the
    // lobby comes up.
    if (LVBGameDelegate* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>()) {
        product->setIsRevisitingMainLobby(true);
        product->setCheckLBOnLobbyReEnter(true);
    }
    if (getActiveScreenName() != "lobbyScreen") {
        // Reached with an empty name when no earlier screen was recorded and the room is not among
        // the map's rows; the lobby is then the fallback.
        if (m_previousScreen.empty()) m_previousScreen = "LobbyScreen";
        kestova::KSGame::GetInstance()->LoadScreen(m_previousScreen, true);
    }
    return true;
}

// Enables the room in the player's record, saves, and only then asks for the popup, so the unlock
// does not depend on the popup being shown. Objects that are not quests, and quests whose reward
// names no room, are ignored.
void LVBGameDelegate::QuestCompleted(engine::Object* object) {
    auto* quest = dynamic_cast<kestova::KSQuest*>(object);
    if (!quest) return;
    const std::string room = QuestRewardRoom(quest);
    if (room.empty()) return;
    auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>();
    engine::Dictionary* bingo = record ? record->GetBingoData() : nullptr;
    auto* machineList = zobrin::DictionaryMember(bingo, "machineList");
    // Without the record's list the unlock could not be kept, so it is not announced either.
    if (!machineList) return;
    machineList->setObject(TrueUnder("enabled"), room);
    bingo->setObject(machineList, "machineList");
    SaveModifiedRecord();
    // Set before the popup is requested, because CreateRoomUnlockPopup() asks
    // getMachineUnlockName() for the unlocked room and gives up when no machine has that name.
    m_machineUnlockName = room;
    // The room follows the colon in the popup's name, and CreateRoomUnlockPopup() cuts it out
    // again: "RoomUnlockPopup:abc" gives "abc". With no machine loaded the room is still unlocked,
    // just without a popup.
    if (getMachineLoaded())
        kestova::KSGame::GetInstance()->LoadPopup("RoomUnlockPopup:" + room, false, false, nullptr);
}

// Brings the record in line with quests that are already completed, for unlocks it does not hold
// yet. Unlike QuestCompleted() it shows no popup and does not set the unlocked room's name.
void LVBGameDelegate::UnlockRoomsOfCompletedQuests() {
    auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>();
    engine::Dictionary* bingo = record ? record->GetBingoData() : nullptr;
    auto* machineList = zobrin::DictionaryMember(bingo, "machineList");
    engine::Dictionary* sets = kestova::KSQuestManager::GetInstance()->getActiveQuestSets();
    if (!machineList || !sets) return;
    bool unlocked = false;
    for (const auto& entry : *sets) {
        auto* set = dynamic_cast<kestova::KSQuestSet*>(entry.object);
        if (!set) continue;
        for (kestova::KSQuest* quest : set->GetQuests()) {
            if (!quest->GetStatus()) continue;
            const std::string room = QuestRewardRoom(quest);
            // Rooms already enabled are passed over, so running this again changes nothing and
            // saves nothing.
            if (room.empty() ||
                zobrin::FlagMember(zobrin::DictionaryMember(machineList, room.c_str()), "enabled"))
                continue;
            machineList->setObject(TrueUnder("enabled"), room);
            unlocked = true;
        }
    }
    // One save after the loop covers all rooms found, however many there are.
    if (!unlocked) return;
    bingo->setObject(machineList, "machineList");
    SaveModifiedRecord();
}

// The first matching row decides. A missing sheet or an unlisted room gives "".
std::string LVBGameDelegate::GetRoomTypeForMachine(const std::string& machineId) {
    engine::Array* rows = kestova::KSGameDataManager::GetVOArray<kestova::BingoMachineDetailsVO>(
        kestova::BingoMachineDetailsVO::kSheetName);
    if (!rows) return std::string();
    // The cast is unchecked and relies on the sheet holding only rows of this type.
    for (engine::Object* element : *rows) {
        auto* row = static_cast<kestova::BingoMachineDetailsVO*>(element);
        if (row->machine_identifier == machineId) return row->roomType;
    }
    return std::string();
}

// Asking also marks: a call that returns true has already saved the intro as shown, so the next
// call for the same room returns false. Call it only when the intro will really be started.
bool LVBGameDelegate::ShowNewGameTutorialForMachine(const std::string& machineId) {
    // Only the type "normal" rules the intro out; an empty type, as for an unlisted room, goes on
    // to the record.
    if (GetRoomTypeForMachine(machineId) == "normal") return false;
    auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>();
    engine::Dictionary* status = record ? record->GetNewGameTutorialStatus() : nullptr;
    // Without the record's list the intro could not be kept to once.
    if (!status) return false;
    if (zobrin::FlagMember(zobrin::DictionaryMember(status, machineId.c_str()), "IntroTutorialShown"))
        return false;
    status->setObject(TrueUnder("IntroTutorialShown"), machineId);
    SaveModifiedRecord();
    return true;
}

zobrin::KSWidgetModel* LVBGameDelegate::GetMachineUnlockPopupModel(const std::string& roomId,
                                                                   kestova::RoomUnlockStatus status) {
    auto* model = new kestova::BingoIconModel(GetMachine(roomId), 0, false);
    // Only the next locked room gets the locked icon; every other status gets the unlock icon.
    model->AddLayout(status == kestova::kRoomNextLocked ? "RoomLockedIcon" : "RoomUnlockIcon", 1);
    return model;
}

void LVBGameDelegate::TriggerOOC(const std::string& kind) {
    // "coin" gives 1, "powerup" gives 3 and every other kind 0. It is set before the sale or cart
    // is asked for, so it is in place when either opens.
    setOocMoment(kind == "coin" ? 1 : kind == "powerup" ? 3 : 0);
    const std::string screen = GetAnalyticsIDForScreen(std::string());
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    // An active sale goes before the cart, whatever the kind; the kind reaches only the cart.
    if (kestova::KSSalesVO* sale = sales->GetActiveSale())
        sales->ShowSaleWithTag(sale->getTag(), screen, 0, true, "");
    else
        sales->ShowPurchaseCart(kind, false, screen, 0, false);
}

}  // namespace lvb
