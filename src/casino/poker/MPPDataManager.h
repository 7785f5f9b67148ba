// The video-poker data service: turns a poker machine's game-data sheets into
// what its web game needs at launch (the bet structure with its default and
// maximum bet, the pay table, the free-ride probabilities, the "DoN" purchase
// packs), keeps the number of active hands while the game runs and sends the
// poker analytics. One instance for the process, created on first use and
// never destroyed; it holds one reference to its bet structure and machine.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"

#include <cstdint>
#include <string>

namespace kestova {
class PokerMachineVO;
}

namespace whitelabel {

// The video-poker game, chosen by the poker loader from the machine's category.
enum CurrentHTMLGameType {
    kHTMLGameMultiStrike = 0,
    kHTMLGameMultiPlay = 1,
    kHTMLGameClassicPoker = 2,
    kHTMLGameDoD = 3,
    kHTMLGameMultiStrikeTrio = 4,
};

class MPPDataManager : public engine::Object {
public:
    static MPPDataManager* GetInstance();
    // Lets the manager go; the next GetInstance makes one as at library load.
    static void Purge();

    // The rows (BetStructureVO) of the last bet-structure sheet read.
    virtual engine::Array* getBetStructure() { return m_betStructure; }
    virtual void setBetStructure(engine::Array* rows) { engine::assignRetained(m_betStructure, rows); }
    // The machine of the last in-house launch; none after the external game.
    virtual kestova::PokerMachineVO* getMachineConfigVo() { return m_machineConfigVo; }
    virtual void setMachineConfigVo(kestova::PokerMachineVO* machine);
    // Kept for callers; nothing reads or writes it yet.
    virtual int64_t getNewMaxBet() { return m_newMaxBet; }
    virtual void setNewMaxBet(int64_t bet) { m_newMaxBet = bet; }

    // Reads the sheet as the bet structure and answers the bets the game gets
    // (autoreleased): for classic poker one dictionary with "ante" (every bet
    // as text) and "ante_limit" (the last); otherwise every bet as a boxed
    // 32-bit number. Also sets the casino utility's pay multiplier to 1 and its
    // machine bet list to the bets open at the player's level.
    engine::Array* GetBetStructure(const std::string& sheet, CurrentHTMLGameType type);
    // 0 with an empty bet structure.
    int64_t GetDefaultBet();
    int64_t GetMaxBet();
    // Sends a raised max bet to the running game; nothing calls it yet.
    void UpdateMaxBet();

    // Dictionaries of texts, autoreleased.
    engine::Array* GetPaytable(const std::string& sheet);
    // Empty for an empty sheet name.
    engine::Array* GetFreeRideProbability(const std::string& sheet);
    // The coin packages of the sheet whose id contains "don".
    engine::Array* GetDONPacks(const std::string& sheet);

    // Also the casino utility's pay multiplier.
    void SetNumberOfActiveHands(int count);
    int GetNumberOfActiveHands() const { return m_numberOfActiveHands; }
    void SetCommonNameVoForMachine(const std::string& name) { m_commonName = name; }
    std::string GetCommonName() const { return m_commonName; }
    int64_t GetCurrentMaxBet() const { return m_currentMaxBet; }
    bool IsBetStructureLoaded() const { return m_betStructureLoaded; }

    // ---- Poker analytics ----
    void TrackHandWon(int count);
    void TrackHandWonInCPNMSP(const std::string& handName, const std::string& multiplierLabel);
    void TrackTurbo(int value);
    void TrackMaxbet(int64_t amount);
    void TrackPrimarySource(int64_t amount, const std::string& origin);
    void TrackPrimarySink(int64_t amount, const std::string& origin);
    // Tells the game the balance; the game takes no such message yet.
    void UpdateCoins(int64_t amount);

private:
    MPPDataManager() = default;
    ~MPPDataManager() override;
    void TrackAction(const std::string& action, const std::string& label, const std::string& first,
                     const std::string& second, const std::string& third);

    engine::Array* m_betStructure = nullptr;
    kestova::PokerMachineVO* m_machineConfigVo = nullptr;
    int m_numberOfActiveHands = 0;
    std::string m_commonName;
    int64_t m_currentMaxBet = 0;
    bool m_betStructureLoaded = false;
    int64_t m_newMaxBet = 0;
};

}  // namespace whitelabel
