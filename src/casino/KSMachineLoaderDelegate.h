// What the machine catalogue and the loaders ask of the product about
// machines: the player's level, unlock words, purchased rooms and the store
// address (which the product must answer), and machine launches and
// surfacing, which are empty unless a product fills them. The product's
// answerer and the casino game delegate both implement it.
#pragma once

#include "engine/Array.h"
#include "game/data/KSMachineCategory.h"

#include <cstdint>
#include <string>

namespace zobrin {
class ZBRGameScreen;
}

namespace kestova {

class KSMachineLoaderDelegate {
public:
    virtual ~KSMachineLoaderDelegate() = default;

    virtual bool getMoveSurfacingToNextSession() { return m_moveSurfacingToNextSession; }
    virtual void setMoveSurfacingToNextSession(bool move) { m_moveSurfacingToNextSession = move; }

    // ---- Launches; no screen by default ----
    virtual zobrin::ZBRGameScreen* LoadCasinoSlotMachine(const std::string& machineId, bool flag,
                                                         const std::string& text) {
        return Nothing(machineId, flag, text);
    }
    virtual zobrin::ZBRGameScreen* LoadBingoMachine(const std::string& machineId, bool flag,
                                                    const std::string& text) {
        return Nothing(machineId, flag, text);
    }
    virtual zobrin::ZBRGameScreen* LoadBlackJackMachine(const std::string& machineId, bool flag,
                                                        const std::string& text) {
        return Nothing(machineId, flag, text);
    }
    virtual zobrin::ZBRGameScreen* LoadPokerMachine(const std::string& machineId, bool flag,
                                                    const std::string& text) {
        return Nothing(machineId, flag, text);
    }
    virtual zobrin::ZBRGameScreen* LoadKenoMachine(const std::string& machineId, bool flag,
                                                   const std::string& text) {
        return Nothing(machineId, flag, text);
    }
    virtual zobrin::ZBRGameScreen* LoadRouletteMachine(const std::string& machineId, bool flag,
                                                       const std::string& text) {
        return Nothing(machineId, flag, text);
    }
    virtual zobrin::ZBRGameScreen* LoadScratcherMachine(const std::string& machineId, bool flag,
                                                        const std::string& text) {
        return Nothing(machineId, flag, text);
    }
    virtual void UnloadMachine() {}
    virtual void LoadJackpotLoungePopup(const std::string& id, bool flag) {
        (void)id;
        (void)flag;
    }

    // ---- The product's answers ----
    virtual long GetCurrentLevelFromGame() = 0;
    virtual int64_t GetMachineUnlockForMachine(int machineId) = 0;
    virtual bool IsPurchasedRoomAvailable(int machineType, KSMachineCategory category) = 0;
    virtual std::string GetStoreUrl() = 0;
    virtual void SetMachineUnlockForMachine(int machineType, KSMachineCategory category) = 0;

    // ---- Empty unless a product fills them ----
    // A bingo room's assets finished downloading.
    virtual void NotifyBingoDownloadCompleteToCasino(const std::string& assetId) { (void)assetId; }
    virtual bool CheckJlSurfacingCanBeShown() { return false; }
    virtual void CreateCurtainRaiser(const std::string& name) { (void)name; }
    virtual void SetBlobVariablesForJlSurfacing() {}
    virtual bool CheckVipSurfacingCanBeShown() { return false; }
    virtual void SetBlobVariablesForVipSurfacing() {}
    virtual engine::Array* GetBetStructure(const std::string& machineId, long level,
                                           KSMachineCategory category) {
        (void)machineId;
        (void)level;
        (void)category;
        return nullptr;
    }
    virtual int64_t GetMaxBetValueForBlackjack(const std::string& sheet) {
        (void)sheet;
        return 0;
    }
    virtual int64_t GetMaxChipValueForBlackjack(const std::string& sheet) {
        (void)sheet;
        return 0;
    }

private:
    static zobrin::ZBRGameScreen* Nothing(const std::string&, bool, const std::string&) { return nullptr; }

    bool m_moveSurfacingToNextSession = false;
};

}  // namespace kestova
