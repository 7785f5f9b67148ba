// The native half of one bingo room: it gathers the room data (catalogue row,
// player, device, configuration) into the launch record and URL, opens the
// web-game screen, pre-loads a room's page in the hidden background view,
// applies every event the bingo game sends before handing it to the product
// casino interface, and pushes the player's bingo data into the game. The
// machine loader creates one per open room for category 2 and releases it
// when the room unloads. Main loop only.
#pragma once

#include "casino/loaders/FNMachineParams.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <cstdint>
#include <string>

namespace kestova {
class KSBingoAction;
}

namespace fennics {
class FennicBaseScreen;
}

namespace lvb {

class BingoMachineLoader : public engine::Object, public whitelabel::MachineEventDelegate {
public:
    static constexpr const char* kFBSyncWithoutReload = "FB_SYNC_WITHOUT_RELOAD_COMPLETE";
    static constexpr const char* kRefreshUserDataSucess = "KSUserDataManager::RefreshUserDataSucess";
    // The room every tutorial plays in.
    static constexpr const char* kTutorialRoom = "LVB_TL";
    // The report of a launch whose room the catalogue does not know.
    static constexpr const char* kRoomNotFoundTag = "Bingo Room Not Found";

    BingoMachineLoader();
    // Stops observing first: no notification reaches a destroyed loader.
    ~BingoMachineLoader() override;

    // The launch record of the room (the tutorial room while a tutorial runs
    // or when asked). Its bet list is a new empty array with one reference
    // for the caller to release. A room the catalogue lacks gives the default
    // record with no launch URL and no bet list.
    static fennics::FNMachineParams GenerateRoomData(std::string machineId, bool inBackground,
                                                     bool tutorialRoom);
    // Loads the room's page, silent, in the hidden background view.
    static void LoadBingoGameInBackground(const std::string& machineId);
    // Opens the current machine again as a bingo room and shows it.
    static void ReloadMachine();
    // Loaders alive now.
    static int GetLiveCount();

    void HandleMachineEvent(engine::Dictionary* event) override;
    // Answers the room's identifier; empty, with no screen, for a room the catalogue lacks.
    std::string LoadMachine(const std::string& machineId, bool deferShow, bool portraitRequested,
                            const std::string& source) override;
    void ShowWebView() override;
    // Once; a second call does nothing.
    void UnloadMachine() override;
    bool HasMachineScreen() const override { return m_screen != nullptr; }

    // Observer of "FB_SYNC_WITHOUT_RELOAD_COMPLETE": unloads the room (which
    // releases this loader) and reopens it 2.5 s later.
    void ReloadOnFBSync(engine::Object* unused);
    // The HUD's labels refreshed without counting; nothing calls it.
    void RefreshUserDataForUIUpdate(engine::Object* unused);

    fennics::FennicBaseScreen* GetScreen() const { return m_screen; }
    const std::string& GetMachineId() const { return m_machineId; }
    int32_t GetConnectionRetryCount() const { return m_connectionRetryCount; }
    kestova::KSBingoAction* GetRoundQuestAction() const { return m_roundQuestAction; }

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
    // The server refused the card purchase (not enough energy): the record
    // is asked for again so the shown energy is the server's, and the player
    // gets the room's out-of-energy offer.
    void CardPurchaseRefused();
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
    void HandleMachineResult(engine::Dictionary* event);
    void HandleItem(engine::Dictionary* item, engine::Dictionary* first);
    // The event is the whole "machine_result"; first is its first item.
    void HandleFirstItemCategory(engine::Dictionary* first, engine::Dictionary* event);
    void HandleGameAction(engine::Dictionary* first);
    void HandleBackButton(const std::string& room);
    void BuildRoundQuestAction(engine::Dictionary* first);
    void HandlePowerupUsed(engine::Dictionary* first);
    void HandleOutOfCurrency(engine::Dictionary* event);
    // Takes the action over (null drops the current one) with the lists it borrows.
    void SetRoundQuestAction(kestova::KSBingoAction* action, engine::Array* ranks = nullptr,
                             engine::Array* powerupsUsed = nullptr);

    fennics::FennicBaseScreen* m_screen = nullptr;
    std::string m_machineId;
    int32_t m_connectionRetryCount = 0;
    // Owned; the two lists it borrows are retained here for its life.
    kestova::KSBingoAction* m_roundQuestAction = nullptr;
    engine::Array* m_roundQuestRanks = nullptr;
    engine::Array* m_roundQuestPowerups = nullptr;
};

}  // namespace lvb
