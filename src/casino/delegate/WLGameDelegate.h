// The casino framework's game delegate, from which the product delegate
// derives: it keeps the screen and machine state, the navigation table the
// back button follows and the periodic save, does the framework's start-up
// (HUD "Hud", the casino interface, the casino utility) and leaves the
// product's hooks pure; its factories build the casino's lobbies, widget
// views and models and popups from their ids after the product's hooks. The
// hub holds the one instance; the delegate owns the casino interface it
// installs, and one reference each to its navigation dictionary and its popup
// parameter registry.
#pragma once

#include "casino/KSMachineLoaderDelegate.h"
#include "casino/WLCasinoInterface.h"
#include "engine/Dictionary.h"
#include "engine/Types.h"
#include "game/hub/KSGameDelegate.h"
#include "marketing/KSPlacementDelegateHandler.h"
#include "rewards/dailybonus/DailyBonusDelegate.h"
#include "rewards/hourly/HourlyBonusControllerDelegate.h"
#include "rewards/levelup/KSLevelUpPopUpDelegate.h"
#include "sales/KSPurchaseCartLoader.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zobrin {
class KSWidgetModel;
}  // namespace zobrin

namespace kestova {
class KSCartButtonController;
class KSMachineVO;
class KSSalesVO;
}  // namespace kestova

namespace whitelabel {

// The kind of machine running.
enum MachineType {
    kMachineTypeNone = -1,
    kMachineTypeSlots = 0,
    kMachineTypeBlackjack = 1,
    kMachineTypeKeno = 2,
    kMachineTypeBingo = 3,
    kMachineTypeTrivia = 4,
    kMachineTypePoker = 5,
    kMachineTypeDoD = 9,
    kMachineTypeRoulette = 10,
    kMachineTypeScratcher = 11,
};

struct ActiveSaleData {
    // Put in the popup queue instead of being shown at once.
    bool queued = false;
    kestova::KSSalesVO* sale = nullptr;  // not owned
};

// The delegate's own engine object (from the hub's interface) is the target
// its tweens and observers use; the placement handler adds no second one.
class WLGameDelegate : public kestova::KSGameDelegate,
                       public kestova::KSLevelUpPopUpDelegate,
                       public zobrin::HourlyBonusControllerDelegate,
                       public kestova::KSMachineLoaderDelegate,
                       public kestova::KSPurchaseCartLoader,
                       public kestova::KSPlacementDelegateHandler,
                       public kestova::DailyBonusDelegate {
public:
    static constexpr int kAutoSaveFrames = 1200;

    WLGameDelegate() = default;
    ~WLGameDelegate() override;

    // ---- The hub's delegate interface ----
    std::string UserIDPrefix() override { return "wl_"; }
    // A new casino-layer record (WLUserData), one reference for the caller.
    kestova::KSUserData* CreateUserObject() override;
    // A LoadingProgressionWidgetView with its flag set, one reference for the caller.
    zobrin::KSWidgetView* CreateLoadingWidget() override;
    zobrin::KSWidgetView* CreateWidgetView(const std::string& name) override;
    // The casino framework's start-up, after every loading.
    void InitiliazeGame() override;
    zobrin::ZBRGameScreen* CreateScreenObject(const std::string& name) override;
    zobrin::KSPopupScreen* CreatePopupObject(const std::string& name,
                                             engine::Dictionary* parameters) override;
    engine::Dictionary* CreateVODictionary(const std::string& name) override;
    // With a machine running, the coin balance for the web game.
    void HandlePurchaseSuccess(engine::Dictionary* purchase) override;
    // The level bar every frame; once loading has completed the periodic save
    // and the leaderboard status.
    void HandleGameLayerOnUpdate() override;
    // The help desk from the loading screen.
    void HandleSupportLinkAction() override;
    // The framework's share of a game event, then the product's hook.
    void HandleEvent(const std::string& name) override;
    // The shared HUD buttons and the back flow; other ids go to the product.
    void HandleHudButtons(const std::string& name) override;
    // The game-kind buttons open their sub-lobbies; other ids go to the product.
    void HandleMainLobbyButton(const std::string& name) override;
    // The HUD's "primary", "secondary" and "tertiary" label positions.
    std::vector<engine::Point> GetHudPositions() override;
    // Left to the product.
    bool IsWelcomeBonusAwarded() override { return false; }
    void FacebookLoginWithoutReloadSuccess() override {}
    void SSOSyncingWithoutReloadSuccess() override {}
    void SSOSyncingWithReloadSuccess() override {}
    bool ShowRewardPopup() override { return false; }
    void XPBarUpdatedToNewLevel() override {}
    void CollectCoinsFrom(engine::Point point) override { (void)point; }

    // ---- State ----
    virtual kestova::KSCartButtonController* getCartButtonController() const { return nullptr; }
    virtual bool getIsMainLobbyAnimationComplete() const { return m_isMainLobbyAnimationComplete; }
    virtual void setIsMainLobbyAnimationComplete(bool done) { m_isMainLobbyAnimationComplete = done; }
    virtual std::string getAppFBID() const { return m_appFBID; }
    virtual void setAppFBID(const std::string& id) { m_appFBID = id; }
    virtual std::string getCasinoName() const { return m_casinoName; }
    virtual void setCasinoName(const std::string& name) { m_casinoName = name; }
    virtual std::string getCasinoNameShort() const { return m_casinoNameShort; }
    virtual void setCasinoNameShort(const std::string& name) { m_casinoNameShort = name; }
    virtual std::string getInviteTitleText() const { return m_inviteTitleText; }
    virtual void setInviteTitleText(const std::string& text) { m_inviteTitleText = text; }
    virtual std::string getPausedLobbyMusic() const { return m_pausedLobbyMusic; }
    virtual void setPausedLobbyMusic(const std::string& music) { m_pausedLobbyMusic = music; }
    virtual bool getHasEnteredMachine() const { return m_hasEnteredMachine; }
    virtual void setHasEnteredMachine(bool entered) { m_hasEnteredMachine = entered; }
    virtual bool getShouldSuppressMachineUnlock() const { return m_shouldSuppressMachineUnlock; }
    virtual void setShouldSuppressMachineUnlock(bool on) { m_shouldSuppressMachineUnlock = on; }
    virtual std::string getPreviousScreenName() const { return m_previousScreenName; }
    virtual void setPreviousScreenName(const std::string& name) { m_previousScreenName = name; }
    virtual int getCurrentMachineType() const { return m_currentMachineType; }
    virtual void setCurrentMachineType(int type) { m_currentMachineType = type; }
    virtual ActiveSaleData getActiveCartToLoad() const { return m_activeCartToLoad; }
    virtual void setActiveCartToLoad(ActiveSaleData cart) { m_activeCartToLoad = cart; }
    virtual bool getConsumablePacksPresent() const { return m_consumablePacksPresent; }
    virtual void setConsumablePacksPresent(bool present) { m_consumablePacksPresent = present; }
    virtual bool getMachineLoaded() const { return m_machineLoaded; }
    virtual void setMachineLoaded(bool loaded) { m_machineLoaded = loaded; }
    virtual bool getNeedsNativeHUDInAndroid() const { return m_needsNativeHUDInAndroid; }
    virtual void setNeedsNativeHUDInAndroid(bool needs) { m_needsNativeHUDInAndroid = needs; }
    virtual bool getExitGameFromConfirmationPopup() const { return m_exitGameFromConfirmationPopup; }
    virtual void setExitGameFromConfirmationPopup(bool on) { m_exitGameFromConfirmationPopup = on; }
    virtual int64_t getAppPausedTime() const { return m_appPausedTime; }
    virtual bool getShowSurfacing() const { return m_showSurfacing; }
    virtual void setShowSurfacing(bool on) { m_showSurfacing = on; }
    // The registry of per-popup parameter dictionaries by popup id; the
    // delegate holds one reference to it, so popups and widgets that read it
    // after the popup that filled it has gone still find it alive.
    virtual engine::Dictionary* getPopupParams() const { return m_popupParams; }
    // Retains the new registry and lets go of the old one.
    virtual void setPopupParams(engine::Dictionary* params) { engine::assignRetained(m_popupParams, params); }
    virtual int64_t getPreviousMaxBet() const { return m_previousMaxBet; }
    virtual void setPreviousMaxBet(int64_t bet) { m_previousMaxBet = bet; }
    virtual int64_t getPreviousChipBet() const { return m_previousChipBet; }
    virtual void setPreviousChipBet(int64_t bet) { m_previousChipBet = bet; }
    virtual bool getAutoSaveEnabled() const { return m_autoSaveEnabled; }
    // The countdown stays where it is.
    virtual void setAutoSaveEnabled(bool on) { m_autoSaveEnabled = on; }
    virtual int getAutoSaveCountdown() const { return m_autoSaveCountdown; }
    // Screen id to NavigationNode; retains the new one and lets go of the old.
    engine::Dictionary* getNavData() const { return m_navData; }
    void SetNavData(engine::Dictionary* navData);

    // ---- Product hooks ----
    virtual zobrin::ZBRGameScreen* CreateWLScreenObject(const std::string& name) {
        (void)name;
        return nullptr;
    }
    virtual zobrin::KSWidgetView* CreateWLWidgetView(const std::string& name) {
        (void)name;
        return nullptr;
    }
    virtual zobrin::KSPopupScreen* CreateWLPopupObject(const std::string& name,
                                                       engine::Dictionary* parameters) {
        (void)name;
        (void)parameters;
        return nullptr;
    }
    virtual zobrin::KSWidgetModel* CreateWLWidgetModel(const std::string& name) = 0;
    virtual void HandleWLSubLobbyButton(const std::string& name) = 0;
    virtual void HandleWLMainLobbyButton(const std::string& name) = 0;
    virtual void HandleWLHudButtons(const std::string& name) = 0;
    virtual void HandleWLGameEvent(const std::string& name) = 0;
    void OnHBCollectButtonClick(engine::Point point) override = 0;

    // The widget model of an id: the product's hook first, then the casino's
    // own models; null for an unknown id. Owned by the caller.
    zobrin::KSWidgetModel* CreateModelForID(const std::string& name);
    // Sub-lobby buttons are the product's.
    virtual void HandleSubLobbyButton(const std::string& name) { HandleWLSubLobbyButton(name); }

    // ---- Hourly bonus and sale carts ----
    void OnHBTimerFinish() override {}
    void HBWatchAD() override;
    void HBTakeSurvey() override;
    // The sale's cart ("PurchaseCart" + its type), shown now or queued; the
    // sale is taken here, so the sales manager shows no cart of its own.
    bool LoadSaleCart(kestova::KSSalesVO* sale, const std::string& tag, bool showNow) override;
    void LoadCartDisabledPopup(const std::string&, const std::string&) override {}
    void OnSalePopupOpened(const std::string&) override {}
    void OnSalePopupClosed(const std::string&) override {}

    // ---- Machine loading ----
    // The level manager's current level.
    long GetCurrentLevelFromGame() override;
    int64_t GetMachineUnlockForMachine(int machineId) override = 0;
    void SetMachineUnlockForMachine(int machineType, kestova::KSMachineCategory category) override = 0;
    bool IsPurchasedRoomAvailable(int machineType, kestova::KSMachineCategory category) override = 0;
    // "updateToPlayURL" of the game configuration.
    std::string GetStoreUrl() override;
    virtual void UserLowOnCoins(bool low, int64_t amount) {
        (void)low;
        (void)amount;
    }
    void LoadPopup(const std::string& name) override { (void)name; }

    // ---- Daily bonus and rounds ----
    virtual void ShowDailyBonusScreen() = 0;
    void DailyBonusCollected(int64_t coins, float first, float second) override = 0;
    void TrackDailyBonusPayoutAsPaid(int64_t coins) override = 0;
    void DailyBonusGameOver() override { m_showSurfacing = true; }
    void ShowAd() override = 0;
    virtual void OnForceReloadRewardCollect(engine::Point point) = 0;
    // A wager started a round.
    virtual void RoomActionStarted() = 0;

    virtual bool IsLobbyEnabled(const std::string& id) {
        (void)id;
        return true;
    }
    virtual std::string GetCollectibleAnalyticsName(const std::string& id) { return id; }
    // Through the casino utility.
    void LoadJackpotLoungePopup(const std::string& id, bool flag) override;
    virtual std::string GetCollectibleAnalyticsType(const std::string& id) { return id; }
    virtual bool OnBackButtonClickFromMachine() { return false; }

    // ---- Callbacks that machines, popups and products reach ----
    // Shows and credits the level's coins and energy, flying the coins from
    // the first point; the third amount and the other points are not used.
    void OnLevelUpBonusCollect(int64_t primary, int64_t secondary, int64_t tertiary, int64_t level,
                               engine::Point primaryPosition, engine::Point secondaryPosition,
                               engine::Point tertiaryPosition) override;
    // The slot statistics of a spin on the active machine.
    virtual void UpdateSlotMachineSpinStats();
    // The gifted free spins left on a machine.
    virtual void UpdateFreeSpinCount(int count, const std::string& machineId);
    // The DoD poker game asked to close: the back flow leaves it.
    virtual void ExitGameFromDoDMachine();
    // Back to landscape after a portrait machine, and an empty popup queue.
    virtual void LaunchMachine(const std::string& machineId);
    // On the first day with the daily bonus due, shows it a frame later.
    virtual bool DailyBonusForDay0();
    // The machine-unlock popup for a level-up of a running machine.
    virtual void CheckAndAddMachineUnlockPopup(int64_t oldLevel, int64_t newLevel);
    // Asks the bingo loader to push its data into the running game.
    virtual void SendBingoDataToMachine();
    // In a bingo room: tells the game and stops waiting for the offset save.
    virtual void SaveAfterLevelUP();
    // The answers of "PurchaseCancelledFeedbackQuestion" (the value is the
    // popup's parameter dictionary) and the close of its thanks popup.
    void PurchaseCancelledFeedbackHappyBtnPressed(engine::Object* parameters);
    void PurchaseCancelledFeedbackSadBtnPressed(engine::Object* parameters);
    void CloseFeedbackThanksPopup();
    // Adds a pending weekly leaderboard reward to the coin display, once.
    void CloseLeaderboardWeeklyReward();

    // The button form of the weekly reward's close ignores its sender.
    void CloseLeaderboardWeeklyReward(engine::Object* sender);

protected:
    void ResetAutoSaveCountdown() { m_autoSaveCountdown = kAutoSaveFrames; }
    // The framework's casino interface, once start-up made one.
    WLCasinoInterface* GetOwnCasinoInterface() const { return m_casinoInterface.get(); }

private:
    // "KSEmailConnectPopup": the registry entry its widget reads.
    static constexpr const char* kEmailConnectPopupId = "KSEmailConnectPopup";

    // The analytics record of entering the active lobby from the previous screen.
    void SendLobbyEntryEvent();
    // The widget factory's longer rows.
    zobrin::KSWidgetView* CreateIconsContainerView(const std::string& name);
    zobrin::KSWidgetView* CreateEmailConnectWidget();
    // The sale offer (or its cart form) and the cart title from the registry.
    zobrin::KSWidgetView* CreateSaleWidget();
    zobrin::KSWidgetView* CreateTitleWidget();
    // The popup factory's longer rows.
    zobrin::KSPopupScreen* CreateFeedbackQuestionPopup(engine::Dictionary* parameters);
    zobrin::KSPopupScreen* CreateFeedbackSurveyPopup(engine::Dictionary* parameters);
    zobrin::KSPopupScreen* CreateFeedbackThanksPopup();
    zobrin::KSPopupScreen* CreateLeaderboardWeeklyReward(engine::Dictionary* parameters);
    zobrin::KSPopupScreen* CreateGenericRewardPopup(engine::Dictionary* parameters);
    zobrin::KSPopupScreen* CreateSalePopup(engine::Dictionary* parameters);

    // The share of both purchase-cancelled answers.
    void TrackPurchaseCancelledFeedback(engine::Dictionary* parameters, const char* answer);
    // The back flow of the HUD's back button.
    void RunBackFlow();
    // The leaderboard button.
    void HandleLeaderboardButton();

    bool m_isMainLobbyAnimationComplete = false;
    std::string m_appFBID;
    std::string m_casinoName;
    std::string m_casinoNameShort;
    std::string m_inviteTitleText;
    std::string m_pausedLobbyMusic;
    bool m_hasEnteredMachine = false;
    bool m_shouldSuppressMachineUnlock = false;
    std::string m_previousScreenName;
    int m_currentMachineType = kMachineTypeNone;
    ActiveSaleData m_activeCartToLoad;
    bool m_consumablePacksPresent = false;
    bool m_machineLoaded = false;
    bool m_needsNativeHUDInAndroid = false;
    bool m_exitGameFromConfirmationPopup = false;
    int64_t m_appPausedTime = 0;
    bool m_showSurfacing = false;
    engine::Dictionary* m_popupParams = nullptr;
    int64_t m_previousMaxBet = 0;
    int64_t m_previousChipBet = 0;
    bool m_autoSaveEnabled = true;
    bool m_leaderboardRewardPending = false;
    int64_t m_leaderboardRewardAmount = 0;
    int m_autoSaveCountdown = kAutoSaveFrames;
    engine::Dictionary* m_navData = nullptr;
    std::unique_ptr<WLCasinoInterface> m_casinoInterface;
};

}  // namespace whitelabel
