// The bingo rooms' loader, created by the machine loader for category 2. So
// far it opens no room screen of its own: it keeps what it was asked (the
// room, the events of the web game, the showing and unloading) for the bingo
// game that arrives with bingo, and rooms asked for in the background web
// view are listed. Reference-counted: the machine loader holds the one
// reference and releases it when it lets the loader go.
#pragma once

#include "casino/loaders/MachineLoader.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lvb {

class BingoMachineLoader : public engine::Object, public whitelabel::MachineEventDelegate {
public:
    BingoMachineLoader();
    ~BingoMachineLoader() override;

    // Starts loading the room's game in the hidden background web view.
    static void LoadBingoGameInBackground(const std::string& machineId);
    // Rooms asked for in the background, oldest first, and a fresh start.
    static const std::vector<std::string>& GetBackgroundLoads();
    static void ClearBackgroundLoads();
    // Loaders alive now.
    static int GetLiveCount();

    void HandleMachineEvent(engine::Dictionary* event) override;
    // Opens no screen yet: the answer is the screen already shown.
    std::string LoadMachine(const std::string& machineId, bool deferShow, bool portraitRequested,
                            const std::string& source) override;
    void ShowWebView() override { ++m_showCount; }
    void UnloadMachine() override { ++m_unloadCount; }
    bool HasMachineScreen() const override { return false; }

    const std::string& GetMachineId() const { return m_machineId; }
    // The "event" texts of the events received, oldest first.
    const std::vector<std::string>& GetEventNames() const { return m_eventNames; }
    int GetShowCount() const { return m_showCount; }
    int GetUnloadCount() const { return m_unloadCount; }

    // ---- Round results, saving and the spin wheel (BingoMachineLoaderResults.cpp, BingoSpinWheel.cpp) ----
    // F is the first item of a "machine_result" event.
    void CardSelectResponse(engine::Dictionary* first);
    void BuyBackResponse(engine::Dictionary* first);
    void RoundResults(engine::Dictionary* first);
    void BlobSync();
    // Every item of the event's "param" array is read.
    void SpinWheelRewards(engine::Dictionary* event);
    // Queues the reward text with the process-lived round saves, which send it.
    void SaveRewardsToServer(const std::string& rewardJson);
    // The room's steps of the saves' replies, handed on by BingoRoundSaves
    // while this room is open.
    void SaveBingoRewardsSuccess(engine::Object* response);
    void SaveBingoRewardsFail(engine::Object* response);
    void SaveStatsInfoSuccess(engine::Object* response);
    void SaveSpinWheelRewardsSuccess(engine::Object* response);
    // Observers of "KSUserDataManager::RefreshUserDataSucess".
    void RefreshUserDataAfterSaving(engine::Object* unused);
    void BlobSyncResponse(engine::Object* unused);
    // Process-wide: a confirmed spin waits for the refreshed record.
    static bool GetSpinWheelEnablePending();
    static void SetSpinWheelEnablePending(bool pending);
    bool getResultPending() const { return m_resultPending; }
    void setResultPending(bool pending) { m_resultPending = pending; }
    int64_t getRoundStartTime() const { return m_roundStartTime; }
    // Pushes the player's dauber, power-ups, collectibles and level progress to the game.
    void SetBingoDataToMachine();

private:
    void RoundRewards(engine::Dictionary* first);
    // Attaches the loader to the round saves for its life; on the way out it
    // detaches it and ends its refresh observers.
    class RoundSavesAttachment {
    public:
        explicit RoundSavesAttachment(BingoMachineLoader* room);
        ~RoundSavesAttachment();
        RoundSavesAttachment(const RoundSavesAttachment&) = delete;
        RoundSavesAttachment& operator=(const RoundSavesAttachment&) = delete;

    private:
        BingoMachineLoader* m_room;
    };
    bool m_resultPending = false;
    int64_t m_roundStartTime = 0;
    RoundSavesAttachment m_roundSaves{this};
    // ---- end of round results, saving and the spin wheel ----

private:
    std::string m_machineId;
    std::vector<std::string> m_eventNames;
    int m_showCount = 0;
    int m_unloadCount = 0;
};

}  // namespace lvb
