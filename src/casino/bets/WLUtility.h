// The casino framework's utility: the running machine's bet list and the
// flags that lobbies, machines and the HUD share; the bet structures of slot,
// keno and blackjack machines from the game-data sheets; the player's machine
// unlock words; layout texture counts, surfacing flags, countdown texts and
// the platform layer's callbacks. One instance for the process (the product
// may create it first through its own class), never destroyed; it holds one
// reference to each of its arrays. Main thread only.
#pragma once

#include "analytics/KSCustomPlatformDelegate.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "game/data/BetBucketVO.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestova {
class KSMachineVO;
}

namespace whitelabel {

class WLUtility : public engine::Object, public kestova::KSCustomPlatformDelegate {
public:
    static constexpr const char* kForceReloadNotification = "REFRESH_GAME_DATA_BY_FORCE_RELOADING";
    static constexpr const char* kOrientationChangedNotification = "DeviceOrientationChangedNotification";
    static constexpr const char* kSurfacingAfterPurchaseNotification = "TRIGGER_SURFACING_AFTER_PURCHASE";

    static WLUtility* GetInstance();

    virtual bool getForceReloadFlag() { return m_forceReloadFlag; }
    virtual void setForceReloadFlag(bool on) { m_forceReloadFlag = on; }
    virtual bool getNotifyResultAfterDoD() { return m_notifyResultAfterDoD; }
    virtual void setNotifyResultAfterDoD(bool on) { m_notifyResultAfterDoD = on; }
    virtual bool getMoveSurfacingToNextSession() { return m_moveSurfacingToNextSession; }
    virtual void setMoveSurfacingToNextSession(bool on) { m_moveSurfacingToNextSession = on; }
    // Numbers (64-bit) of the running machine, lowest first; may be null.
    virtual engine::Array* getCurrentMachineBetList() { return m_currentMachineBetList; }
    virtual void setCurrentMachineBetList(engine::Array* bets) {
        engine::assignRetained(m_currentMachineBetList, bets);
    }
    virtual int getPayMultiplier() { return m_payMultiplier; }
    virtual void setPayMultiplier(int multiplier) { m_payMultiplier = multiplier; }
    virtual kestova::BetBucketVO::_BetStatus getCurrentBetStatus() { return m_currentBetStatus; }
    virtual void setCurrentBetStatus(kestova::BetBucketVO::_BetStatus status) { m_currentBetStatus = status; }
    virtual int64_t getBingoCardCost() { return m_bingoCardCost; }
    virtual void setBingoCardCost(int64_t cost) { m_bingoCardCost = cost; }
    virtual bool getIsBlackJackMachine() { return m_isBlackJackMachine; }
    virtual void setIsBlackJackMachine(bool on) { m_isBlackJackMachine = on; }
    virtual bool getLevelUpAnimationInProgress() { return m_levelUpAnimationInProgress; }
    virtual void setLevelUpAnimationInProgress(bool on) { m_levelUpAnimationInProgress = on; }
    virtual int64_t getLastBet() { return m_lastBet; }
    virtual void setLastBet(int64_t bet) { m_lastBet = bet; }
    virtual bool getIsOOCAttributeSet() { return m_isOOCAttributeSet; }
    virtual void setIsOOCAttributeSet(bool on) { m_isOOCAttributeSet = on; }
    // The textures the loading screen keeps alive; empty until a product adds to it.
    virtual engine::Array* getTextureArrayForRetain() { return m_texturesForRetain; }
    virtual void setTextureArrayForRetain(engine::Array* textures) {
        engine::assignRetained(m_texturesForRetain, textures);
    }
    virtual std::string getRewardPopupSize() { return m_rewardPopupSize; }
    virtual void setRewardPopupSize(const std::string& size) { m_rewardPopupSize = size; }

    // ForceReloadFlag off, FreeSpinsEndedMachine empty.
    virtual void Purge();
    // Lets the installed utility go: the next GetInstance (or the product's
    // getInstance) installs one again, as after library load.
    static void DestroyInstance();
    // Nothing here; the product's utility opens the help desk.
    virtual void OpenHelpShift(const std::string& entryPoint) { (void)entryPoint; }
    virtual bool CheckVipSurfacingCanBeShown();
    virtual bool CheckJlSurfacingCanBeShown();
    // ---- Platform-layer callbacks ----
    void OnFBSignedIn(const std::string& placement) override;
    void OnEmailShared() override;
    void AdRequested(const std::string& placement) override;
    std::string RewardPopupSize() override { return m_rewardPopupSize; }

    const std::vector<kestova::KSMachineVO*>& getScratcherMachineList() const { return m_scratcherMachines; }
    std::string getFreeSpinsEndedMachine() const { return m_freeSpinsEndedMachine; }
    void setFreeSpinsEndedMachine(const std::string& machine) { m_freeSpinsEndedMachine = machine; }

    // ---- Machine unlock words (groups of 32 machines in the record) ----
    // A missing word is created as 0 (not saved).
    int64_t GetMachineUnlockValueFor(int machineId);
    bool GetMachineUnlockForMachine(int machineId);
    // Sets the bit and saves the record's modified values.
    void SetMachineUnlockForMachine(int machineId);

    engine::Dictionary* CreateVODictionary(const std::string& sheet) {
        (void)sheet;
        return nullptr;
    }

    // ---- Bet structures; the arrays (autoreleased) hold 64-bit numbers ----
    engine::Array* GetSlotBetStructure(const std::string& machineId, int64_t level, int multiplier);
    int64_t GetDefaultBet(const std::string& machineId, int64_t balance, int multiplier);
    engine::Array* GetFullSlotBetStructure(const std::string& machineId);
    engine::Array* GetKenoBetStructure(const std::string& machineId, int64_t level);
    engine::Array* GetKenoFullBetStructure(const std::string& machineId);
    engine::Array* GetBlackjackBetstructure(const std::string& sheet);
    // 0 for an empty sheet.
    int64_t GetBlackjackDefaultBet(const std::string& sheet);
    int64_t GetMaxBetValueForBlackjack(const std::string& sheet);
    int64_t GetMaxChipValueForBlackjack(const std::string& sheet);
    // The chips as 32-bit numbers.
    engine::Array* GetChipsValueForBlackjack(const std::string& sheet);

    // ---- Layouts, surfacing, formats ----
    void SetForceReloadFlag(engine::Object* unused = nullptr);
    void NotifyResultToCasinoAfterDoD(engine::Object* unused = nullptr);
    // Textures "<folder><screenName>_NN" with an HD picture, counted from 00
    // up to the first missing one; 0 (reported) when the device's layout
    // file is missing.
    unsigned GetTextureCountForLayout(const std::string& layoutPath);
    void ProcessKVHTMLEvents(engine::Dictionary* event);
    void SetBlobVariablesForVipSurfacing();
    void SetBlobVariablesForJlSurfacing();
    // 0 at or below the lowest bet, 2 at or above the highest, else 1; 0
    // without a bet list.
    int GetCurrentBetLevelStatus(int64_t bet);
    // "1D:01:01:01", or "00:00:59" under a day.
    static std::string FormatTimeForEpoch(int64_t seconds);
    void UpdateCoinsToHTML();
    void OpenSweepstakePolicy();
    // Appends (without emptying first) the machines of the "scratchersLobby" icons.
    void SetMachineListForScratchers();

    // ---- Nothing in the casino framework ----
    void LoadJackpotLoungePopup(const std::string&, bool) {}
    void LoadSlotMachineForJackpotLounge(const std::string&, int64_t) {}
    void LoadJackpotLoungeFromCasino(const std::string&, const std::string&) {}
    void LoadJackpotLoungeFromCasinoRodirizadeMachine(const std::string&) {}
    void PlayPiggyBankNativeHUD(kestova::BetBucketVO::_BetStatus) {}

protected:
    WLUtility();
    ~WLUtility() override;
    static WLUtility* _instance;

private:
    bool m_forceReloadFlag = false;
    bool m_notifyResultAfterDoD = false;
    bool m_moveSurfacingToNextSession = false;
    engine::Array* m_currentMachineBetList = nullptr;
    int m_payMultiplier = 1;
    kestova::BetBucketVO::_BetStatus m_currentBetStatus = kestova::BetBucketVO::kBetStatusFirstBand;
    int64_t m_bingoCardCost = 0;
    bool m_isBlackJackMachine = false;
    bool m_levelUpAnimationInProgress = false;
    int64_t m_lastBet = 0;
    bool m_isOOCAttributeSet = false;
    engine::Array* m_texturesForRetain = nullptr;
    std::string m_rewardPopupSize;
    std::vector<kestova::KSMachineVO*> m_scratcherMachines;
    std::string m_freeSpinsEndedMachine;
};

}  // namespace whitelabel
