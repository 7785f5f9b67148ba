// The interface through which machines reach the player's economy and report
// what happens in them. The casino manager forwards to the one installed
// instance, which lives for the whole process (it is never deleted through
// this interface, hence no virtual destructor).
#pragma once

#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "engine/String.h"

#include <cstdint>
#include <string>

namespace kestova {

// Handed to NotifyResultToCasino; every caller passes none and nothing reads it.
struct KSCasinoResult {};

// One round as a win against a wager; the machine loader keeps one for the
// round in progress.
class KSCasinoMetaGameResult : public engine::Object {
public:
    int64_t winAmount = 0;
    // 0 while no wager has been seen.
    int64_t betAmount = 0;
    std::string text;
};

// Names for the analytics facade's currency source and sink kinds.
constexpr SourceType kSourceFree = 0;
constexpr SourceType kSourcePaid = 1;
constexpr SourceType kSourceNeither = 2;

// The slot machine buttons that report an action.
enum SlotButtonType {
    kSlotButtonSpin = 0,
    kSlotButtonBetUp = 1,
    kSlotButtonAutoSpin = 2,
    kSlotButtonBetDown = 3,
    kSlotButtonPayTable = 4,
    kSlotButtonStop = 5,
    kSlotButtonMaxBet = 6,
};

class KSCasinoInterface {
public:
    virtual void AddPrimaryCurrency(int64_t amount) = 0;
    virtual void AddPrimaryCurrencyForDisplay(int64_t amount) = 0;
    virtual void AddSecondaryCurrency(int64_t amount) = 0;
    virtual void AddSecondaryCurrencyForDisplay(int64_t amount) = 0;
    virtual void AddXP(int64_t xp) = 0;
    virtual void AddXPForCoinAmount(int64_t coins) = 0;
    virtual int64_t GetPrimaryCurrency() = 0;
    virtual int64_t GetSecondaryCurrency() = 0;
    virtual int64_t GetXP() = 0;
    virtual void SetCurrentLevel(long level) = 0;
    virtual long GetCurrentLevel() = 0;
    virtual void NotifyLoadingCompleteToCasino() = 0;
    virtual void NotifySpinStartToCasino(bool started) = 0;
    virtual void NotifyBetAmountChangeToCasino(long bet) = 0;
    virtual void NotifyResultToCasino(KSCasinoResult* result) = 0;
    virtual void NotifyMetaGameResultToCasino(KSCasinoMetaGameResult* result) = 0;
    virtual void NotifyOutOfCoinsToCasino(int64_t amount, int currencyKind, bool useSecondary) = 0;
    virtual void PauseBackgroundMusic() = 0;
    virtual void ResumeBackgroundMusic() = 0;
    virtual void TriggerCasinoPopUps() = 0;
    virtual void TriggerMachineEvent(const std::string& name, int64_t value, int64_t extra) = 0;
    virtual void TriggerMachineEventCoinSink(const std::string& origin, int64_t amount,
                                             const std::string& detail, const std::string& lounge) = 0;
    virtual void TriggerMachineEventCoinSource(SourceType type, const std::string& origin, int64_t amount,
                                               const std::string& detail, const std::string& lounge) = 0;
    virtual void TriggerMachineEventCurrencySource(SourceType type, const std::string& currencyKind,
                                                   const std::string& origin, int64_t amount,
                                                   const std::string& detail, const std::string& lounge) = 0;
    virtual void TriggerMachineEventSlotButtonAction(SlotButtonType button, const std::string& origin,
                                                     int64_t amount, const std::string& text) = 0;
    virtual void TriggerMachineEventKenoMaxBetButtonAction(const std::string& origin, int64_t amount) = 0;
    virtual void TriggerMachineEventBonusGameStart(const std::string& bonusGame) = 0;
    virtual void TrackFeedShareStatus(bool shared, const std::string& text1, const std::string& text2) = 0;
    virtual void ProcessHTMLEvents(engine::String* event) = 0;
    virtual void ProcessKVHTMLEvents(engine::Dictionary* event) = 0;
    virtual void TriggerHUDBtnActions(const std::string& buttonName) = 0;
    virtual void SetXPMultiplierFactor(int factor) = 0;
    virtual void SetVisibleHTMLViews(bool visible) = 0;
    virtual void LoadMachineForJackpotLounge(const std::string& machine, int64_t amount) = 0;
    virtual void TriggerGameExitFromDoDMachine() = 0;
    virtual void ShowMachineView() = 0;
    virtual void InitializeNativeHUDAnimations() = 0;
    virtual void KSPopupClosed() = 0;
    virtual void PauseHtmlBackgroundMusic() = 0;
    virtual void ResumeHtmlBackgroundMusic() = 0;

protected:
    ~KSCasinoInterface() = default;
};

}  // namespace kestova
