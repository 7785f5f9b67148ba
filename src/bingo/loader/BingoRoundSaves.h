// The bingo room's saves on the game server, owned by the process rather than
// the room: round rewards wait here, oldest first, one call in flight at a
// time, and a failed save is sent again after the error tracker's wait (2 s,
// doubling to 30 s) for as long as it takes. The open room's loader attaches
// itself to take the room's steps of each reply; without a room, a confirmed
// reward save only leaves the queue and refreshes the player's data, and the
// card-select and spin-wheel replies are dropped. The loaders are never the
// calls' targets, so a reply can never reach a destroyed one. Main thread.
#pragma once

#include "engine/Object.h"
#include "framework/core/ZBRTimer.h"

#include <deque>
#include <string>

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

    // Queues the round's reward text; it goes out at once unless a save is in
    // flight or waiting for its retry, in which case it follows in turn.
    void AddRewardSave(const std::string& rewardJson);
    const std::deque<std::string>& GetPendingRewardSaves() const { return m_pending; }
    bool IsRewardSaveInFlight() const { return m_inFlight; }
    // The wait before the next resend after a failure.
    double GetRetryWait() const { return m_retryWait; }

    // Sent once; a failure is not retried. A purchase the server refuses
    // for want of energy (its -32602 "Not enough energy." error, or a
    // {"status": "failed"} result) reaches the room as refused, never as
    // confirmed.
    void SendStatsSave(const std::string& statsJson);
    void SendSpinWheelSave(const std::string& spinJson);

    // The calls' callbacks.
    void SaveBingoRewardsSuccess(engine::Object* response);
    void SaveBingoRewardsFail(engine::Object* response);
    void SaveStatsInfoSuccess(engine::Object* response);
    void SaveStatsInfoFail(engine::Object* response);
    void SaveSpinWheelRewardsSuccess(engine::Object* response);
    void SaveSpinWheelRewardsFail(engine::Object* response);

    // Observer of "KSGameEvents::ReloadGame": the reload discards the reply
    // of the save in flight, so that save is sent again after the wait.
    void GameReloaded(engine::Object* unused);

    // A fresh start (tests: a new process).
    void ResetForTesting();

private:
    BingoRoundSaves() = default;
    void SendOldestRewardSave();
    void RetryRewardSave();
    void ScheduleRetry();
    void StatsSaveRefused();

    std::deque<std::string> m_pending;
    bool m_inFlight = false;
    bool m_retryWaiting = false;
    double m_retryWait;
    zobrin::ZBRTimerHandle m_retry;
    BingoMachineLoader* m_room = nullptr;
};

}  // namespace lvb
