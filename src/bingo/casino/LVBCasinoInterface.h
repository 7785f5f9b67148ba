// The bingo product's casino interface: coins, energy and XP on the
// product's player record, the state of the round in play (in-game-play
// flag, card cost, energy reward won), the product's machine events, and the
// finished round turned into the "GameResult" placement that drives the
// low-on-energy moment, the losing-streak popup and the daub-alert sale.
// The product delegate creates the one instance and owns it; the casino
// manager forwards to it. Main thread only.
#pragma once

#include "casino/WLCasinoInterface.h"

#include <cstdint>
#include <string>

namespace lvb {

class LVBCasinoInterface : public whitelabel::WLCasinoInterface {
public:
    LVBCasinoInterface() = default;

    // ---- Economy: the player record's coins, the product record's energy and XP ----
    void AddPrimaryCurrency(int64_t amount) override;
    void AddSecondaryCurrency(int64_t amount) override;
    void AddXP(int64_t xp) override;
    int64_t GetSecondaryCurrency() override;
    // The web-game screen is up: the Java transition view comes to the front.
    void NotifyLoadingCompleteToCasino() override;
    // The low-on-energy moment (no "BigWin" here); null does nothing.
    void NotifyMetaGameResultToCasino(kestova::KSCasinoMetaGameResult* result) override;
    // The framework's handling first, then the product's events by equal name:
    // "ExitGamePopup", "KS_SALE_MANAGER_POPUP_CLOSE",
    // "CheckAndTriggerLOEMomentWithDelay", "CheckAndTriggerLOEMoment",
    // "DaubAlertSaleStatus".
    void TriggerMachineEvent(const std::string& name, int64_t value, int64_t extra) override;
    // The platform's game sink and a "SinkEvent" placement, nothing else.
    void TriggerMachineEventCoinSink(const std::string& origin, int64_t amount, const std::string& detail,
                                     const std::string& lounge) override;
    // The framework's kinds, then "coins" and "energy".
    void TriggerMachineEventCurrencySource(kestova::SourceType type, const std::string& currencyKind,
                                           const std::string& origin, int64_t amount,
                                           const std::string& detail, const std::string& lounge) override;

    // The bingo game's events, as the product reacts to them: popups, the
    // delegate's flags, analytics, the daub-alert cart, the HUD, messages to
    // the game and the round state below. Malformed members read as empty.
    void ProcessKVHTMLEvents(engine::Dictionary* event) override;

    // The delayed low-on-energy check: the moment only when a finished round
    // advanced a quest; card cost and energy reward won are consumed either way.
    void CheckAndTriggerLOEMoment();

    // ---- The round in play ----
    virtual bool getIsInGamePlay() const { return m_isInGamePlay; }
    virtual void setIsInGamePlay(bool inGamePlay) { m_isInGamePlay = inGamePlay; }
    virtual int64_t getCardCost() const { return m_cardCost; }
    virtual void setCardCost(int64_t cost) { m_cardCost = cost; }
    virtual int64_t getEnergyRewardWon() const { return m_energyRewardWon; }
    virtual void setEnergyRewardWon(int64_t won) { m_energyRewardWon = won; }

    // Purchase carts closed without a purchase while the low-on-coins popup
    // was shown; process-wide, 1 at start.
    static int32_t GetSaleCloseCounter();
    // Back to its start value.
    static void ResetSaleCloseCounter();
    // The "CurrentSession" message may go to the game again (a new process).
    static void ResetFirstSessionMessage();

private:
    void RoomLoaded();
    void OutOfCurrency(engine::Dictionary* param);
    void RoundEvent(engine::Dictionary* item);
    void ShowBonusGame(const std::string& requestedRoom);
    void RoundComplete(engine::Dictionary* item);
    void PageMachineEvent(const std::string& name, const std::string& param);

    bool m_isInGamePlay = false;
    int64_t m_cardCost = 0;
    int64_t m_energyRewardWon = 0;
};

}  // namespace lvb
