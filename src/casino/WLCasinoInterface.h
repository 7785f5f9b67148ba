// The casino framework's casino interface: coins, XP and level live in the
// hub's player record and the level manager; round results become placement
// triggers and platform events; machine events become play statistics,
// leaderboard wins and economy analytics; HUD buttons, web-view visibility
// and music go to their owners. The product derives its own from it. With no
// record every credit is dropped and every balance reads 0.
#pragma once

#include "casino/KSCasinoInterface.h"

namespace whitelabel {

class WLCasinoInterface : public kestova::KSCasinoInterface {
public:
    virtual ~WLCasinoInterface() = default;

    void AddPrimaryCurrency(int64_t amount) override;
    // The record's display offsets, then the HUD.
    void AddPrimaryCurrencyForDisplay(int64_t amount) override;
    void AddSecondaryCurrency(int64_t) override {}
    void AddSecondaryCurrencyForDisplay(int64_t amount) override;
    void AddXP(int64_t xp) override;
    // The level manager's XP for a wager, the bet status, the piggy bank.
    void AddXPForCoinAmount(int64_t coins) override;
    int64_t GetPrimaryCurrency() override;
    // The product's interface supplies the energy.
    int64_t GetSecondaryCurrency() override { return 0; }
    int64_t GetXP() override;
    // Into the record's level field, without level-up handling.
    void SetCurrentLevel(long level) override;
    long GetCurrentLevel() override;
    void NotifyLoadingCompleteToCasino() override {}
    void NotifySpinStartToCasino(bool) override {}
    void NotifyBetAmountChangeToCasino(long) override {}
    // The end of a round; the result is not read.
    void NotifyResultToCasino(kestova::KSCasinoResult* result) override;
    // "BigWin" (when there was a wager) and "GameResult" placements.
    void NotifyMetaGameResultToCasino(kestova::KSCasinoMetaGameResult* result) override;
    // "OOCMoment"; with the flag the amount is the energy balance plus 1.
    void NotifyOutOfCoinsToCasino(int64_t amount, int currencyKind, bool useSecondary) override;
    // Does nothing.
    void NotifyOutOfCoinsToCasino(int64_t amount, int currencyKind) {
        (void)amount;
        (void)currencyKind;
    }
    void PauseBackgroundMusic() override;
    void ResumeBackgroundMusic() override;
    void TriggerCasinoPopUps() override {}
    void TriggerMachineEvent(const std::string& name, int64_t value, int64_t extra) override;
    void TriggerMachineEventCoinSink(const std::string& origin, int64_t amount, const std::string& detail,
                                     const std::string& lounge) override;
    void TriggerMachineEventCoinSource(kestova::SourceType type, const std::string& origin, int64_t amount,
                                       const std::string& detail, const std::string& lounge) override;
    void TriggerMachineEventCurrencySource(kestova::SourceType type, const std::string& currencyKind,
                                           const std::string& origin, int64_t amount,
                                           const std::string& detail, const std::string& lounge) override;
    void TriggerMachineEventSlotButtonAction(kestova::SlotButtonType button, const std::string& origin,
                                             int64_t amount, const std::string& text) override;
    void TriggerMachineEventKenoMaxBetButtonAction(const std::string& origin, int64_t amount) override;
    void TriggerMachineEventBonusGameStart(const std::string& bonusGame) override;
    void TrackFeedShareStatus(bool, const std::string&, const std::string&) override {}
    void ProcessHTMLEvents(engine::String*) override {}
    void ProcessKVHTMLEvents(engine::Dictionary*) override {}
    // The game delegate's HUD buttons.
    void TriggerHUDBtnActions(const std::string& buttonName) override;
    void SetXPMultiplierFactor(int) override {}
    void SetVisibleHTMLViews(bool visible) override;
    void LoadMachineForJackpotLounge(const std::string& machine, int64_t amount) override;
    void TriggerGameExitFromDoDMachine() override;
    void ShowMachineView() override {}
    void InitializeNativeHUDAnimations() override;
    void KSPopupClosed() override {}
    void PauseHtmlBackgroundMusic() override;
    void ResumeHtmlBackgroundMusic() override;

    bool getMusicWasOn() const { return m_musicWasOn; }

private:
    // Links each music pause to its resume; a resume leaves it set.
    bool m_musicWasOn = false;
};

}  // namespace whitelabel
