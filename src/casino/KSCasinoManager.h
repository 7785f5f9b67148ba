// The one object through which machines, lobbies and web-game screens reach
// the player's economy and the HUD: each request goes to the installed casino
// interface and, where it changes a shown value, the installed HUD is
// refreshed. A singleton created on first use and never destroyed; it holds
// one reference to the HUD and none to the interface (which lives for the
// process). With no interface queries answer 0 and requests do nothing.
#pragma once

#include "casino/KSCasinoInterface.h"
#include "engine/Object.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSCasinoHUD;

// The player's coins, XP and energy as decimal texts, the way analytics
// records carry them.
struct KSCasinoBalanceTexts {
    std::string coins;
    std::string xp;
    std::string energy;
};

class KSCasinoManager : public engine::Object {
public:
    static constexpr const char* kNativeAndroidButtonHit = "kNativeAndroidButtonHit";

    static KSCasinoManager* GetInstance();
    // Back to how it was made: no HUD, no interface, no boost. The object
    // stays, observing the native HUD's buttons.
    static void Purge();

    virtual KSCasinoHUD* getHUD() { return m_hud; }
    // Retains the new HUD before releasing the old one.
    virtual void setHUD(KSCasinoHUD* hud);
    virtual int getXPMultiplierFactor() { return m_xpMultiplierFactor; }
    virtual bool getIsXPBoostActive() { return m_xpBoostActive; }
    virtual bool getIsWebGameUnloaded() { return m_webGameUnloaded; }
    virtual void setIsWebGameUnloaded(bool unloaded) { m_webGameUnloaded = unloaded; }
    virtual void SetVisibleHTMLViews(bool visible);

    // Not owned; null removes it.
    void SetCasinoInterface(KSCasinoInterface* casinoInterface) { m_casinoInterface = casinoInterface; }
    KSCasinoInterface* GetCasinoInterface() const { return m_casinoInterface; }

    // The notification's object names a button of the platform's native HUD.
    void HandleAndroidBtnClick(engine::Object* buttonName);
    // 1 or less switches the boost off (and is passed as 1); the manager's own
    // factor stays as it is.
    void SetXPMultiplierFactor(int factor);

    // ---- Changes to shown values: the interface, then the HUD ----
    void AddPrimaryCurrency(int64_t amount);
    void AddPrimaryCurrencyForDisplay(int64_t amount);
    void AddSecondaryCurrency(int64_t amount);
    void AddSecondaryCurrencyForDisplay(int64_t amount);
    void AddXP(int64_t xp);
    void AddXPForCoinAmount(int64_t coins);
    void SetCurrentLevel(long level);

    // ---- Queries: the interface's answer, 0 without one ----
    int64_t GetPrimaryCurrency();
    int64_t GetSecondaryCurrency();
    int64_t GetXP();
    int64_t GetCurrentLevel();
    // The three balances as they are at the moment of the call: calls in
    // between may change them.
    KSCasinoBalanceTexts GetBalanceTexts();

    // ---- Passed on to the interface ----
    void NotifyLoadingCompleteToCasino();
    void NotifySpinStartToCasino(bool started);
    void NotifyBetAmountChangeToCasino(long bet);
    void NotifyResultToCasino(KSCasinoResult* result);
    void NotifyMetaGameResultToCasino(KSCasinoMetaGameResult* result);
    void NotifyOutOfCoinsToCasino(int64_t amount, int currencyKind, bool useSecondary);
    void PauseBackgroundMusic();
    void ResumeBackgroundMusic();
    void TriggerMachineEvent(const std::string& name, int64_t value, int64_t extra);
    void TriggerMachineEventCoinSource(SourceType type, const std::string& origin, int64_t amount,
                                       const std::string& detail, const std::string& lounge);
    void TriggerMachineEventCurrencySource(SourceType type, const std::string& currencyKind,
                                           const std::string& origin, int64_t amount,
                                           const std::string& detail, const std::string& lounge);
    void TriggerMachineEventCoinSink(const std::string& origin, int64_t amount, const std::string& detail,
                                     const std::string& lounge);
    // The interface's fourth text is always empty.
    void TriggerMachineEventSlotButtonAction(SlotButtonType button, const std::string& origin,
                                             int64_t amount);
    void TriggerMachineEventKenoMaxBetButtonAction(const std::string& origin, int64_t amount);
    void TriggerMachineEventBonusGameStart(const std::string& bonusGame);
    void TrackFeedShareStatus(bool shared, const std::string& text1, const std::string& text2);
    void TriggerCasinoPopUps();
    void ProcessHTMLEvents(engine::String* event);
    void ProcessKVHTMLEvents(engine::Dictionary* event);
    void TriggerHUDBtnActions(const std::string& buttonName);
    void LoadMachineForJackpotLounge(const std::string& machine, int64_t amount);
    void TriggerGameExitFromDoDMachine();
    void ShowMachineView();
    void InitializeNativeHUDAnimations();
    void KSPopupClosed();
    void PauseHtmlBackgroundMusic();
    void ResumeHtmlBackgroundMusic();

    // ---- The HUD; nothing without one ----
    void DrawHUD();
    void UpdateHUD(int64_t elapsed);
    void HandleHUDTouchStart(int x, int y);
    void HandleHUDTouchMove(int x, int y);
    void HandleHUDTouchEnd(int x, int y);
    void EnableAllHUDButtons();
    void DisableAllHUDButtons();

private:
    KSCasinoManager();

    KSCasinoHUD* m_hud = nullptr;
    KSCasinoInterface* m_casinoInterface = nullptr;
    // Nothing writes it after construction; the HUD's XP meter reads it.
    int m_xpMultiplierFactor = 1;
    bool m_xpBoostActive = false;
    bool m_webGameUnloaded = false;
};

}  // namespace kestova
