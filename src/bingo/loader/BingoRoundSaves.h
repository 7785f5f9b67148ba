// The bingo room's saves on the game server, owned by the process rather than
// the room: the round reward, the card-select stats and the spin-wheel
// winnings each go through the server outbox (kept on file before sending,
// resent as the same request until the server settles it) and are settled by
// the handlers registered here when this object is made. The open room's
// loader attaches itself to take the room's steps of each reply; without a
// room, a settled save only refreshes the player's data. The loaders are
// never the calls' targets, so a reply can never reach a destroyed one. Main
// thread.
#pragma once

#include "engine/Object.h"

#include <string>
#include <vector>

namespace lvb {

class BingoMachineLoader;

class BingoRoundSaves : public engine::Object {
public:
    static constexpr const char* kRewardsMethod = "User.saveBingoRewardsV1";
    static constexpr const char* kStatsMethod = "User.saveStatsInfo";
    static constexpr const char* kSpinWheelMethod = "User.saveSpinWheelRewards";

    // Made on first use, kept for the process.
    static BingoRoundSaves* GetInstance();

    // The room whose loader takes the replies' room steps (one at a time; a
    // loader detaches only itself).
    void AttachRoom(BingoMachineLoader* room) { m_room = room; }
    void DetachRoom(BingoMachineLoader* room);
    BingoMachineLoader* GetRoom() const { return m_room; }

    // The outbox kinds of the three saves.
    static constexpr const char* kRewardsKind = "bingo.reward";
    static constexpr const char* kStatsKind = "bingo.cardSelect";
    static constexpr const char* kSpinWheelKind = "bingo.spinWheel";

    // Each save goes into the outbox, signed with the player's id.
    void AddRewardSave(const std::string& rewardJson);
    // A purchase the server refuses for want of energy (a {"status":
    // "failed"} result) reaches the room as refused, never as confirmed.
    void SendStatsSave(const std::string& statsJson);
    void SendSpinWheelSave(const std::string& spinJson);
    // The request texts of the reward saves waiting in the outbox, oldest first.
    std::vector<std::string> GetPendingRewardSaves() const;

    // The outbox's handlers of the three kinds.
    void RewardSaveConfirmed(engine::Object* result);
    void RewardSaveRefused(engine::Object* result);
    void RewardSaveNotSettled(engine::Object* failure);
    void StatsSaveConfirmed(engine::Object* result);
    void StatsSaveRefused(engine::Object* result);
    void SpinWheelSaveConfirmed(engine::Object* result);
    void SpinWheelSaveRefused(engine::Object* result);

    // A fresh start (tests: a new process); the outbox's entries are the outbox's.
    void ResetForTesting();

private:
    BingoRoundSaves() = default;
    void RegisterWithOutbox();

    BingoMachineLoader* m_room = nullptr;
};

}  // namespace lvb
