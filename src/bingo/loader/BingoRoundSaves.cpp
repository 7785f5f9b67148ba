/*
 * Hands three kinds of save to the server outbox and passes each outcome on, to the attached
 * room's loader or to a refresh of the player's data. The senders share one signing helper, while
 * the outbox calls back the handlers that GetInstance registers before it gives the object out.
 * The only state is m_room, which may change between a save and its answer, so a handler that
 * needs the room tests it when the answer arrives, not when the save is sent.
 */
#include "bingo/loader/BingoRoundSaves.h"

#include "bingo/loader/BingoMachineLoader.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"

namespace lvb {

namespace {

// The signed save: the prefixed user id and the record's text, made into its
// request once, when it enters the outbox.
void SendSignedSave(const char* kind, const char* method, const std::string& json) {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    // Key, time and user id all come from the manager: without it nothing enters the outbox, and
    // the caller is not told.
    if (!users) return;
    zobrin::ServerOutbox::GetInstance()->SendSigned(
        kind, method, users->getFBSecretKey(), users->GetCurrentServerTime(), users->GetUserIdWithPrefix(),
        json, zobrin::JSONRPCClient::kParamsEnd);
}

void RefreshPlayerData(const std::string& tag) {
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->UserDataRefreshServer(tag);
}

}  // namespace

BingoRoundSaves* BingoRoundSaves::GetInstance() {
    static BingoRoundSaves* saves = [] {
        // The handlers capture this object's bare pointer, so it must never be deleted.
        // RegisterWithOutbox must not call GetInstance, because the static is still being
        // initialised while it runs.
        auto* made = new BingoRoundSaves();  // lives for the process
        made->RegisterWithOutbox();
        return made;
    }();
    return saves;
}

void BingoRoundSaves::RegisterWithOutbox() {
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    // The handlers stand in the order confirmed, refused, not settled.
    outbox->RegisterKind(kRewardsKind, {[this](engine::Object* r) { RewardSaveConfirmed(r); },
                                        [this](engine::Object* r) { RewardSaveRefused(r); },
                                        [this](engine::Object* f) { RewardSaveNotSettled(f); }});
    // No third handler here or for the spin wheel: only the reward save tells the room that it has
    // not been settled yet.
    outbox->RegisterKind(kStatsKind, {[this](engine::Object* r) { StatsSaveConfirmed(r); },
                                      [this](engine::Object* r) { StatsSaveRefused(r); }, nullptr});
    outbox->RegisterKind(kSpinWheelKind, {[this](engine::Object* r) { SpinWheelSaveConfirmed(r); },
                                          [this](engine::Object* r) { SpinWheelSaveRefused(r); }, nullptr});
}

void BingoRoundSaves::DetachRoom(BingoMachineLoader* room) {
    // The comparison matters when rooms overlap: if a new loader attaches before the old one
    // detaches, the old one's call must leave the new one in place.
    if (m_room == room) m_room = nullptr;
}

void BingoRoundSaves::AddRewardSave(const std::string& rewardJson) {
    SendSignedSave(kRewardsKind, kRewardsMethod, rewardJson);
}

// Returns copies, so the list stays valid when the outbox changes afterwards.
std::vector<std::string> BingoRoundSaves::GetPendingRewardSaves() const {
    std::vector<std::string> bodies;
    for (const zobrin::ServerOutbox::Entry& entry : zobrin::ServerOutbox::GetInstance()->GetEntries())
        if (entry.kind == kRewardsKind) bodies.push_back(entry.body);
    return bodies;
}

void BingoRoundSaves::RewardSaveConfirmed(engine::Object* result) {
    if (m_room) {
        m_room->SaveBingoRewardsSuccess(result);
    } else {
        RefreshPlayerData("");
    }
    // Runs with or without a room. An answer of another type, or one with no level-up power-ups,
    // leaves the list stored earlier untouched.
    auto* answer = dynamic_cast<engine::Dictionary*>(result);
    auto* levelUpPowerups =
        answer ? dynamic_cast<engine::Dictionary*>(answer->objectForKey("levelupPowerupOffset")) : nullptr;
    if (levelUpPowerups && levelUpPowerups->count() > 0)
        zobrin::ZBRUserDefaults::standardUserDefaults()->setEngineObject(levelUpPowerups,
                                                                         "LEVELUPPOWERUPLIST");
}

// Unlike a confirmed reward, a refused one refreshes the player's data even when a room has taken
// the answer.
void BingoRoundSaves::RewardSaveRefused(engine::Object* result) {
    engine::log("[BingoRoundSaves] round reward refused by the server");
    if (m_room) m_room->SaveBingoRewardsFail(result);
    // What the device showed of the round was never credited.
    RefreshPlayerData("");
}

void BingoRoundSaves::RewardSaveNotSettled(engine::Object* failure) {
    // No refresh here, since the server has not decided yet; without a room there is nothing to
    // do.
    if (m_room) m_room->SaveBingoRewardsFail(failure);
}

void BingoRoundSaves::SendStatsSave(const std::string& statsJson) {
    SendSignedSave(kStatsKind, kStatsMethod, statsJson);
}

void BingoRoundSaves::StatsSaveConfirmed(engine::Object* result) {
    if (m_room) {
        m_room->SaveStatsInfoSuccess(result);
    } else {
        RefreshPlayerData("SaveStatsInfo");
    }
}

void BingoRoundSaves::StatsSaveRefused(engine::Object*) {
    engine::log("[BingoRoundSaves] card purchase refused by the server");
    // An attached room deals with the refusal alone; no refresh is asked for from here.
    if (m_room) {
        m_room->CardPurchaseRefused();
    } else {
        // The energy taken on the device was never charged: the server's record shows it again.
        RefreshPlayerData("SaveStatsInfo");
    }
}

void BingoRoundSaves::SendSpinWheelSave(const std::string& spinJson) {
    SendSignedSave(kSpinWheelKind, kSpinWheelMethod, spinJson);
}

void BingoRoundSaves::SpinWheelSaveConfirmed(engine::Object* result) {
    if (m_room) {
        m_room->SaveSpinWheelRewardsSuccess(result);
    } else {
        RefreshPlayerData("");
    }
}

// The room is not told, even when one is attached: the refresh alone brings back the server's
// figures.
void BingoRoundSaves::SpinWheelSaveRefused(engine::Object*) {
    engine::log("[BingoRoundSaves] spin-wheel save refused by the server");
    RefreshPlayerData("");
}

// Only the room is let go. The object and its handlers stay registered, because GetInstance
// registers them just once in a process.
void BingoRoundSaves::ResetForTesting() {
    m_room = nullptr;
}

}  // namespace lvb
