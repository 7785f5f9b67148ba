// The product game delegate: the bingo product's side of the casino delegate
// and the one object through which the hub and the framework ask the product
// what to build and how to react. It holds the product's session state (lobby
// status, revisits, pending purchases and the like) as properties, sets the
// game up again after every loading (a new HUD, casino interface,
// machine-loader delegate and observers), names the user-id prefix, creates
// the player record, the start-up loading flow and its progress bar, holds the
// custom-asset fetch of the launch loading, shows the loading spinner, builds
// the product's screens, widgets, models, tab pages and system popups by id,
// and answers the player record's look-ups and power-up save. The hub owns the installed delegate;
// the delegate owns its observers, casino interface, machine-loader delegate
// and value-object caches.
#pragma once

#include "bingo/casino/LVBCasinoInterface.h"
#include "casino/delegate/WLGameDelegate.h"
#include "framework/core/ZBRTimer.h"
#include "framework/display/MagicEmitter.h"
#include "gifting/KSGiftingDataDelegate.h"
#include "gifting/NBGiftingDataDelegate.h"
#include "lobby/MachineUnlockPopupDelegate.h"
#include "marketing/KSRewardedAdResponseDelegate.h"
#include "product/LVBGameDelegateObservers.h"
#include "product/LVBMachineLoaderDelegate.h"
#include "quests/KSQuestManagerNotificationDelegate.h"
#include "rewards/popups/KSGenericRewardDataDelegate.h"
#include "store/InGameCurrencyRewardDelegate.h"
#include "store/InventoryBasePopupDelegate.h"
#include "support/settings/KSSettingsPopup.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace lvb {
class CollectibleSetVO;
class CollectibleVO;
}  // namespace lvb

namespace kestova {
class HelpShiftHSTagsVO;
class HelpShiftTagsVO;
class InventoryBasePopup;
class KSPowerUpsVO;
class KSGenericAction;
class KSObjective;
class KSSalesVO;
class SaleWidgetModel;
}  // namespace kestova

namespace whitelabel {
class CustomDaubItemVO;
class CustomDaubColorsVO;
class InventoryKSWidgetView;
}  // namespace whitelabel

// Product configuration, formatting and asset types (the block at the end of
// the public section).
namespace kestova {
class BingoMachineVO;
class MapVO;
class StringsTextVO;
}  // namespace kestova
namespace whitelabel {
class MachineInfoVO;
class RewardVO;
}  // namespace whitelabel
namespace zobrin {
struct layoutData;
class RemoteImageWidget;
class RemoteImageWidgetDelegate;
}  // namespace zobrin
namespace lvb {
class LoadingTipsVO;
}  // namespace lvb

namespace lvb {

class HUDCoinFlyAnim;
class HourlyBonusVO;
class LoadingTipsVO;
class MapTileView;
class LVBMainLobbyView;
class MapScreen;

class LVBGameDelegate : public whitelabel::WLGameDelegate,
                        public kestova::KSSettingsPopupDelegate,
                        public kestova::InGameCurrencyRewardDelegate,
                        public kestova::InventoryBasePopupDelegate,
                        public NBGiftingDataDelegate,
                        public kestova::KSRewardedAdResponseDelegate,
                        public MagicEmiterDelegate,
                        public kestova::KSQuestManagerNotificationDelegate,
                        public kestova::MachineUnlockPopupDelegate,
                        public kestova::KSGiftingDataDelegate,
                        public kestova::KSGenericRewardDataDelegate {
public:
    // 0 loading, 1 lobby reached and start-up popups running, 2 loading-complete idle reported.
    enum LobbyStatus { kLobbyLoading = 0, kLobbyReached = 1, kLobbyIdleReported = 2 };

    // Preloads the delegate's own effects and tells the quest manager that no
    // quest action runs; no surfacing and no active machine.
    LVBGameDelegate();
    ~LVBGameDelegate() override;

    // ---- Game start (LVBGameDelegateInit.cpp) ----------------------------------
    // The whole set-up after a loading; each run replaces the observers, the
    // HUD, the casino interface and the machine-loader delegate and resets
    // the session state. The casino delegate's own set-up is not run.
    void InitiliazeGame() override;
    // The hub starts loading again: the popup queue is emptied.
    void LoadingReinitiated() override;
    // The casino delegate's frame step; once the coin fly has ended, its
    // overlay goes and the level-up is over.
    void HandleGameLayerOnUpdate() override;
    // A particle emitter's animation ended; the tutorial's may enter the tutorial room.
    void OnTweenComplete(std::string name) override;
    // Payer and whale attributes, spend, "total_amount" and "txn_count".
    virtual void UpdateMonetizationInSDKs();
    // Sessions within the running 24-hour window, kept in the settings store.
    virtual void CalculateAndSaveSessionCounter();
    virtual void SetPreviousFeaturedRoom();
    // The loading tips on the native transition view, from its in-animation
    // to its out-animation.
    void CloudAnimationCompleted();
    void RevealAnimationCompleted();
    void UpdateCloudText();
    // The observers of this run (one reference held), or null before the first.
    LVBGameDelegateObservers* GetObservers() const { return m_observers; }
    // One tip of "loadingTips" at random, or null when the sheet has no rows;
    // the tips are read once and belong to the delegate.
    virtual LoadingTipsVO* GetRandomLoadingTipsVO();
    void QuestCompleted(engine::Object* quest);
    // Enables and saves, unannounced, the room of each loaded quest that is
    // complete while its room is not: the record keeps a completed objective
    // at once, but the unlock only when the completion is delivered, which a
    // kill or a reload in between drops.
    void UnlockRoomsOfCompletedQuests();

    // ---- Promotion, account-sync and save callbacks (LVBGameDelegateSync.cpp) ----
    // A promotion reward became available, expired or was claimed: the notice
    // (a fresh dictionary when none came) carries {"type": ...} under
    // "popupData" and becomes the tracker reward; with the lobby up the popup
    // chain runs at once, otherwise its next pass shows it.
    void PromoReward(engine::Dictionary* data);
    void PromoRewardExpired(engine::Dictionary* data);
    void PromoRewardClaimed(engine::Dictionary* data);
    // Observer of "FBSessionLoginSuccess", once: the friends are fetched when
    // the session is open.
    void FBLoggedIn(engine::Object* unused);
    // The login flow synced the account, without or with reloading the game.
    void SSOSyncingWithoutReloadSuccess() override;
    void SSOSyncingWithReloadSuccess() override;
    // A Facebook login that keeps the game running: the lobby's Facebook
    // button, the record again, the HUD 3.5 s later and the profile picture.
    void FacebookLoginWithoutReloadSuccess() override;
    void RefreshUserDataAfterFBSync();
    // Set once the main lobby was current at a sync; from then on every sync
    // refreshes the lobby view's hourly bonus.
    bool GetSyncedOnMainLobby() const { return m_syncedOnMainLobby; }

    // ---- Settings, help desk and music (LVBGameDelegateSettings.cpp) ----------
    // The settings popup's choices.
    void ShowPlayerSupport() override;
    // Nothing to restore in this product.
    void RestorePurchase() override {}
    // The "fbPageURL" of the first "mobileDefaults" row; nothing without the row.
    void LikeUsTapped() override;
    // Reported, then the game configuration's "rateFeedbackURL" as the rating page.
    void RateUsTapped() override;
    // The web game gets both switches with the hub's voice call-out; the
    // delegate's copy of the music switch follows a change of it, and only
    // when the music is unchanged the effects copy follows.
    void VolumeUpdated(bool music, bool effects) override;
    // Only "StatusVoiceCallout" reaches the web game, with the hub's music and effects.
    void FeatureStateChanged(const std::string& name, bool on) override;
    void CloseButtonClicked() override;
    // The help desk's FAQ for the entry point with the player's metadata and
    // tags; contact is offered at once to a player who has bought anything.
    virtual void OpenHelpShift(const std::string& entryPoint);
    // The help desk's tags of the player now (the record's purchases and
    // times, the casino's level, XP and coins); autoreleased.
    static kestova::HelpShiftTagsVO* MakeHelpShiftTags();
    void HandleSupportLinkAction() override;
    // New (autoreleased) tag flags: whale and spender from the record's
    // "monetization_factor" against the first "mobileDefaults" row (neither
    // without the row), VIP tier 0.
    virtual kestova::HelpShiftHSTagsVO* GetUserHSTag();
    // Saves the record's modified fields.
    void KSQuestObjectiveCountUpdate(kestova::KSObjective* objective) override;

    // ---- Session properties ------------------------------------------------------
    virtual std::string getPreviousScreen() const { return m_previousScreen; }
    virtual void setPreviousScreen(const std::string& name) { m_previousScreen = name; }
    virtual std::string getCurrentScreen() const { return m_currentScreen; }
    virtual void setCurrentScreen(const std::string& name) { m_currentScreen = name; }
    virtual engine::Dictionary* getUrlRewardDataDict() const { return m_urlRewardDataDict; }
    // Retains the new one and lets go of the old one.
    virtual void setUrlRewardDataDict(engine::Dictionary* data) {
        engine::assignRetained(m_urlRewardDataDict, data);
    }
    virtual bool getCloudAnimationComplete() const { return m_cloudAnimationComplete; }
    virtual void setCloudAnimationComplete(bool done) { m_cloudAnimationComplete = done; }
    virtual LobbyStatus getLobbyStatus() const { return m_lobbyStatus; }
    virtual void setLobbyStatus(LobbyStatus status) { m_lobbyStatus = status; }
    virtual std::string getMachineUnlockName() const { return m_machineUnlockName; }
    virtual void setMachineUnlockName(const std::string& id) { m_machineUnlockName = id; }
    virtual bool getIsIdle() const { return m_isIdle; }
    virtual void setIsIdle(bool idle) { m_isIdle = idle; }
    virtual bool getIsRevisitingMainLobby() const { return m_isRevisitingMainLobby; }
    virtual void setIsRevisitingMainLobby(bool on) { m_isRevisitingMainLobby = on; }
    virtual bool getIsRevisitingLumbraLobby() const { return m_isRevisitingLumbraLobby; }
    virtual void setIsRevisitingLumbraLobby(bool on) { m_isRevisitingLumbraLobby = on; }
    virtual bool getIsRevisitingWisteraLobby() const { return m_isRevisitingWisteraLobby; }
    virtual void setIsRevisitingWisteraLobby(bool on) { m_isRevisitingWisteraLobby = on; }
    virtual bool getIsRoomUnlockingInProgress() const { return m_isRoomUnlockingInProgress; }
    virtual void setIsRoomUnlockingInProgress(bool on) { m_isRoomUnlockingInProgress = on; }
    virtual std::string getNextUnlockRoomData() const { return m_nextUnlockRoomData; }
    virtual void setNextUnlockRoomData(const std::string& id) { m_nextUnlockRoomData = id; }
    virtual int getPowerUpPurchased() const { return m_powerUpPurchased; }
    virtual void setPowerUpPurchased(int count) { m_powerUpPurchased = count; }
    virtual float getLumbraLobbyScrollProgression() const { return m_lumbraScroll; }
    virtual void setLumbraLobbyScrollProgression(float progress) { m_lumbraScroll = progress; }
    virtual float getWisteraLobbyScrollProgression() const { return m_wisteraScroll; }
    virtual void setWisteraLobbyScrollProgression(float progress) { m_wisteraScroll = progress; }
    // Non-zero while a level-up is shown.
    virtual float getIsLevelUp() const { return m_isLevelUp; }
    virtual void setIsLevelUp(float levelUp) { m_isLevelUp = levelUp; }
    virtual bool getBingoWinInSession() const { return m_bingoWinInSession; }
    virtual void setBingoWinInSession(bool won) { m_bingoWinInSession = won; }
    virtual bool getIsMigratedUser() const { return m_isMigratedUser; }
    virtual void setIsMigratedUser(bool migrated) { m_isMigratedUser = migrated; }
    virtual int getOocMoment() const { return m_oocMoment; }
    virtual void setOocMoment(int moment) { m_oocMoment = moment; }
    virtual engine::Dictionary* getPurchaseData() const { return m_purchaseData; }
    virtual void setPurchaseData(engine::Dictionary* data) { engine::assignRetained(m_purchaseData, data); }
    virtual engine::Dictionary* getInGamePurchaseData() const { return m_inGamePurchaseData; }
    virtual void setInGamePurchaseData(engine::Dictionary* data) {
        engine::assignRetained(m_inGamePurchaseData, data);
    }
    virtual bool getMusicFadeInProgress() const { return m_musicFadeInProgress; }
    virtual void setMusicFadeInProgress(bool on) { m_musicFadeInProgress = on; }
    virtual std::string getNextMusicFile() const { return m_nextMusicFile; }
    virtual void setNextMusicFile(const std::string& file) { m_nextMusicFile = file; }
    virtual std::string getNextMusicEffect() const { return m_nextMusicEffect; }
    virtual void setNextMusicEffect(const std::string& file) { m_nextMusicEffect = file; }
    virtual bool getLoadRoomAfterTutorial() const { return m_loadRoomAfterTutorial; }
    virtual void setLoadRoomAfterTutorial(bool on) { m_loadRoomAfterTutorial = on; }
    virtual bool getShadowCardSpinnerRemoved() const { return m_shadowCardSpinnerRemoved; }
    virtual void setShadowCardSpinnerRemoved(bool removed) { m_shadowCardSpinnerRemoved = removed; }
    virtual int getSessionCounter() const { return m_sessionCounter; }
    virtual void setSessionCounter(int count) { m_sessionCounter = count; }
    // Map tiles, not owned.
    virtual MapTileView* getNextUnlockMachineTile() const { return m_nextUnlockMachineTile; }
    virtual void setNextUnlockMachineTile(MapTileView* tile) { m_nextUnlockMachineTile = tile; }
    virtual MapTileView* getPreviouSFeaturedRoomTile() const { return m_previousFeaturedRoomTile; }
    virtual void setPreviouSFeaturedRoomTile(MapTileView* tile) { m_previousFeaturedRoomTile = tile; }
    virtual bool getCheckLBOnLobbyReEnter() const { return m_checkLBOnLobbyReEnter; }
    virtual void setCheckLBOnLobbyReEnter(bool on) { m_checkLBOnLobbyReEnter = on; }
    // Set when the popup chain is to show the leaderboard intro.
    virtual bool getLeaderboardIntroPending() const { return m_leaderboardIntroPending; }
    virtual void setLeaderboardIntroPending(bool on) { m_leaderboardIntroPending = on; }
    // The main lobby's view shown now (not owned).
    virtual LVBMainLobbyView* getMainLobbyView() const { return m_mainLobbyView; }
    virtual void setMainLobbyView(LVBMainLobbyView* view) { m_mainLobbyView = view; }
    // The room map screen last built (not owned); cleared when the main lobby is built or the map goes.
    virtual MapScreen* getRoomMapScreen() const { return m_roomMapScreen; }
    virtual void setRoomMapScreen(MapScreen* screen) { m_roomMapScreen = screen; }
    // The featured room's machine id (empty: none featured).
    const std::string& GetFeaturedRoomMachineId() const { return m_featuredRoomMachineId; }
    void SetFeaturedRoomMachineId(const std::string& id) { m_featuredRoomMachineId = id; }
    virtual engine::Dictionary* getSaleData() const { return m_saleData; }
    virtual void setSaleData(engine::Dictionary* data) { engine::assignRetained(m_saleData, data); }

    // ---- Fields other product code reads -------------------------------------------
    bool GetFeaturedRoomChanged() const { return m_featuredRoomChanged; }
    const std::string& GetFeaturedRoom() const { return m_featuredRoom; }
    const std::string& GetPreviousFeaturedRoom() const { return m_previousFeaturedRoom; }
    bool GetMusicOn() const { return m_musicOn; }
    bool GetEffectsOn() const { return m_effectsOn; }
    bool GetHourlyBonusReady() const { return m_hourlyBonusReady; }
    int64_t GetEnergyPurchased() const { return m_energyPurchased; }
    int64_t GetEnergyAfterPurchase() const { return m_energyAfterPurchase; }
    kestova::KSGenericAction* GetPendingLevelUpAction() const { return m_pendingLevelUpAction; }
    void SetCoinFlyFinished(bool finished) { m_coinFlyFinished = finished; }
    bool GetCoinFlyFinished() const { return m_coinFlyFinished; }

    // ---- Callbacks whose reactions come with their screens and popups ----------
    // (LVBGameDelegateCallbacks.cpp.) Declared with their interfaces; until
    // then each does nothing, or answers none.
    void OnRewardedAdBonusEarned(engine::Dictionary* rewards) override;
    void OnRewardedAdBonusCollect(engine::Dictionary* rewards, engine::Point point) override;
    zobrin::KSWidgetModel* GetMachineUnlockPopupModel(const std::string& roomId,
                                                      kestova::RoomUnlockStatus status) override;
    void UpdateCurrencyInHudWith(const std::string& name, int first, int second) override;
    void UpdateCurrencyInHudWith(engine::Dictionary* amounts, int first, int second) override;
    // ---- The casino delegate's product hooks, at their least until the
    // lobby, bonuses and machines arrive ----
    void HandleWLSubLobbyButton(const std::string&) override {}
    int64_t GetMachineUnlockForMachine(int) override { return 0; }
    void SetMachineUnlockForMachine(int, kestova::KSMachineCategory) override {}
    bool IsPurchasedRoomAvailable(int, kestova::KSMachineCategory) override { return false; }
    void ShowDailyBonusScreen() override {}
    void TrackDailyBonusPayoutAsPaid(int64_t) override {}
    void ShowAd() override {}
    void OnForceReloadRewardCollect(engine::Point) override {}
    void RoomActionStarted() override {}

    // ---- Lobby (LVBGameDelegateEvents.cpp) -------------------------------------------
    // With active quests in the player's quest data: a level action for the
    // running quest, or the quests loaded again when none runs. Every call is
    // counted.
    virtual void InitAndUpdateQuests();
    int GetQuestRefreshCount() const { return m_questRefreshes; }
    // The quests loaded, when none are and the player's quest data lists
    // sets. A reload drops them and a room can stay open until the next lobby
    // visit, so a room's round end asks before it advances them.
    void LoadQuestsWhenNoneLoaded();
    // ShowSubscription (with the purchases below): every call is counted.
    int GetSubscriptionShowCount() const { return m_subscriptionShows; }

    // ---- Purchases and subscriptions (LVBGameDelegatePurchases.cpp) ---------------
    // A purchase the server validated: analytics of what was bought, the
    // losing-streak counters for bought energy, the bought power-ups
    // highlighted, the new-balance or daub-alert popup, the payer attributes;
    // 3.5 s later the web game and the HUD are brought up to date. A purchase
    // whose "saleData" is missing or does not parse gets only the follow-up
    // (a text that does not parse is reported).
    void HandlePurchaseSuccess(engine::Dictionary* purchase) override;
    void HandlePurchaseAfterUserDataSaving();
    // For a paying player, the first call opens the subscription collect
    // popup; true when a subscription can be collected now.
    virtual bool ShowSubscription();
    // The new-balance popup closed: a purchase that activated subscription
    // packs opens its sale's collect popup.
    virtual void OnNewBalacePopupClose();
    // The subscription sale manager's active-subscription answer.
    virtual void OnGetActiveSubscriptionSuccess();
    virtual void OnGetActiveSubscriptionFail();
    bool GetSubscriptionCheckPending() const { return m_subscriptionCheckPending; }

    // ---- Rooms (LVBGameDelegateRooms.cpp) -------------------------------------------
    // The bingo game asked to go back: the room's analytics stop and the
    // screen the room was entered from ("LumbraMap" for a room of that map
    // when none is remembered, else "LobbyScreen"). Always true.
    bool OnBackButtonClickFromMachine() override;
    // The "roomType" of the first "bingoMachinesDetails" row of the machine;
    // empty when none.
    virtual std::string GetRoomTypeForMachine(const std::string& machineId);
    // True once per player for a room whose type is not "normal": the intro
    // is marked shown in the player's record (and saved) by asking.
    virtual bool ShowNewGameTutorialForMachine(const std::string& machineId);

    // ---- Losing streak and daub-alert sale (LVBGameDelegateOffers.cpp) -------------
    void SetEnergyPurchased(int64_t energy) { m_energyPurchased = energy; }
    void SetEnergyAfterPurchase(int64_t energy) { m_energyAfterPurchase = energy; }
    // Once per process the daub-alert sale may be shown; true until then.
    static bool GetDaubAlertSaleAllowed();
    static void SetDaubAlertSaleAllowed(bool allowed);

    // ---- Game events (LVBGameDelegateEvents.cpp) ---------------------------------
    // Every named event, after the casino delegate's own rows: the first row
    // whose name matches acts, an unknown name does nothing.
    void HandleWLGameEvent(const std::string& event) override;
    // The player's coins, energy, power-ups, daub alert and level bar on the
    // HUD, unless its updates are off.
    virtual void RefreshGenericHUD();
    // ---- Start-up and lobby popup chain (LVBGameDelegateChain.cpp) ------------------
    // One pass: the candidates in priority order, the first that shows
    // something ends it, so at most one start-up popup, sale, bubble or
    // prompt appears per pass. Each pass is also noted by name in
    // GetProductActions.
    virtual void TriggerGamePriorityPopups();
    // The candidates; each says whether it showed something.
    virtual bool ShowMigrationPopup();
    virtual bool ShowWelcomePopup();
    // The single-sign-on reward, by the record's login rewards and the
    // settings "SSO_ENABLE_FB_SYNC_REWARD" and "SSORewardPopupShown".
    bool ShowRewardPopup() override;
    // The player's "giftSurfaceShown".
    virtual bool isGiftSurfacingShown();
    // Neither exists in this product: always false.
    virtual bool ShowSyncRewardPopup() { return false; }
    virtual bool ShowForceUpdateReward() { return false; }
    // The prompts on coming back to the lobby from a room.
    virtual bool ShowFBSyncPopup();
    virtual bool IsSaleAvailable();
    // The lobby points the newly featured room out (the room-available bubble).
    virtual bool ShowRoomReadyToPlayBubble();
    virtual bool ShowFeaturedGamePopup();
    // Whether the newly featured room can be pointed out now; the room map
    // asks it too. The record's "prevFeatured" is written (and saved) only
    // when it differs from the delegate's.
    virtual bool IsRoomReadyToPlay();
    // A featured game from the marketing events that the player has not seen
    // yet; remembers its machine id.
    virtual bool IsFeaturedGameAvailable();
    // The "machine_identifier" of the first bingo machine with that
    // "analyticsName", or empty.
    virtual std::string GetMachineIDFromAnalyticsname(const std::string& name);
    // Reports the idle lobby once ("loading_complete_idle").
    virtual void TrackLoadingCompleteIdle();
    // At most three times over the installation's life ("RATE_US_COUNTER").
    virtual void ShowRateUs();
    virtual bool ShowFBSyncPopupOnReturnToLobby(bool withRateUs);
    // Observer of "BaseSignInWidgetView::ClosePopup" while a sign-in prompt is up.
    void OnBaseSignInWidgetClose(engine::Object* unused = nullptr);
    // The subscription sale popup closed: the sale, bubble or featured popup
    // the pass would have shown after it, else the leaderboard intro or the
    // idle report; observer of "ON_SUBSCRIPTION_SALE_CLOSE" until then.
    void OnSubsriptionSaleClose(engine::Object* unused = nullptr);
    // A pending lobby reward for "MainLobby_Launch", else for "MainLobby".
    void CheckForLBReward();
    // Run flags the other screens set: the welcome-bonus handler, the room map.
    void SetTutorialPending(bool pending) { m_tutorialPending = pending; }
    bool GetRoomReachedOnMap() const { return m_roomReachedOnMap; }
    void SetRoomReachedOnMap(bool reached) { m_roomReachedOnMap = reached; }
    bool GetRoomReadyBubbleShown() const { return m_roomReadyBubbleShown; }
    // The room map raises it once it has shown the ready room's bubble.
    void SetRoomReadyBubbleShown(bool shown) { m_roomReadyBubbleShown = shown; }
    bool GetSaleShown() const { return m_saleShown; }
    bool GetSignInPopupShown() const { return m_signInPopupShown; }
    bool GetWelcomePopupShown() const { return m_welcomePopupShown; }

    // ---- HUD, main-lobby and hourly-bonus buttons (LVBGameDelegateButtons.cpp) ----
    // Names are compared exactly, "InviteFriends" by containment; unknown
    // names do nothing. Inside a web game every HUD tap keeps the HUD buttons
    // off for 40 frames.
    void HandleWLHudButtons(const std::string& name) override;
    void HandleWLMainLobbyButton(const std::string& name) override;
    void OnHBCollectButtonClick(engine::Point point) override;
    // Reports "trigger" once after start-up and once after each collect.
    void OnHBTimerFinish() override;
    void HBWatchAD() override;
    void EnableButtonComplete();
    void EnableButtonUpdate(engine::Object*) {}
    void DelayedHudRefresh();
    void ConnectToFB();
    // The product's own close action; the casino delegate's forms stay reachable.
    using WLGameDelegate::CloseLeaderboardWeeklyReward;
    void CloseLeaderboardWeeklyReward();
    void XPBarUpdatedToNewLevel() override {}
    void RoomUnlockPopup(const std::string& roomId);

    // ---- Currency flights into the HUD (LVBGameDelegateCredits.cpp) ----------------
    // The balances were credited by the caller; these only fly the currencies
    // in and redraw the HUD. One fly widget at a time lives in the overlay as
    // "coinFly"; a flight the overlay refuses is dropped with its widget.
    void CollectCoinsFrom(engine::Point point) override;
    void DailyBonusGameOver() override;
    // Sends the bingo data to the running web game and redraws the HUD.
    virtual void RefreshUserDataAfterSaving();

    // ---- Bonus and reward collection (LVBGameDelegateCredits.cpp) -----------------
    // The rewarded ad's coins were credited by the ad manager; its energy and
    // power-ups are credited here when the reward is reported. Every kind
    // saves the offsets, and the HUD is redrawn once the save has completed.
    void CreditAdReward(int64_t amount, const std::string& kind);
    // The reward popup's collect: the kind flies from the tapped point.
    void FlyAdReward(const std::string& kind, engine::Point point);
    void RefreshContentData(engine::Object* unused = nullptr);
    // True when a tracker-reward popup was put up; while the welcome popup is
    // up the reward is held for after the welcome bonus.
    bool ShowTrackerReward();
    bool GetTrackerRewardShown() const { return m_trackerRewardShown; }
    bool GetTutorialPending() const { return m_tutorialPending; }
    void SetWelcomePopupShown(bool shown) { m_welcomePopupShown = shown; }
    // The hub's crediting, then the music, the power-up report, a record
    // refresh, and the first tutorial (or the held tracker reward first).
    void WelcomeBonusCollected(int64_t coins, int64_t energy, int64_t tertiary, bool alreadyCredited,
                               const std::string& source, int64_t casinoBonus, bool flag) override;
    void RefreshUserDataAfterWelcomeBonusSaving();
    void SetTrackerRewardShown(bool shown) { m_trackerRewardShown = shown; }
    // Marks the daily bonus collected for the start-up popups.
    void DailyBonusCollected(int64_t amount, float, float) override;
    // The level-up popup's collect (the level-up flow credited the rewards):
    // the HUD counts the coin and power-up bonuses up, then jumps to the
    // record; the coins fly from the coin point and the power-ups from the
    // power-up point. The first amount and the first point are not used.
    void OnLevelUpBonusCollect(int64_t primary, int64_t coins, int64_t powerUps, int64_t level,
                               engine::Point primaryPosition, engine::Point coinPosition,
                               engine::Point powerUpPosition) override;

    LVBMachineLoaderDelegate* GetMachineLoaderDelegate() const { return m_machineLoaderDelegate.get(); }

    std::string UserIDPrefix() override { return "Lorvane_"; }
    // A new LVBUserData, one reference for the caller.
    kestova::KSUserData* CreateUserObject() override;
    // The player login loading flow, owned by the caller.
    kestova::KSGameLoader* CreateLoadingFlow() override;
    // The product's progress bar (LVBLoadingScreen), one reference for the caller.
    zobrin::KSWidgetView* CreateLoadingWidget() override;

    // Set while the first loading after the launch runs (the product's loading
    // widget sets it when it loads).
    void setIsGameLoadingFromLaunch(bool fromLaunch) { m_isGameLoadingFromLaunch = fromLaunch; }
    bool getIsGameLoadingFromLaunch() const { return m_isGameLoadingFromLaunch; }
    // The custom-asset step held open for the loading widget, which completes
    // it once the automatic downloads are done and clears the flag.
    void setIsWaitingForCustomAssets(bool waiting) { m_isWaitingForCustomAssets = waiting; }
    bool getIsWaitingForCustomAssets() const { return m_isWaitingForCustomAssets; }
    // In the loading from launch: only marks the fetch as waiting (and ends the
    // from-launch state); in later loadings it completes at once.
    void StartCustomAssetFetch() override;

    // ---- Screen, widget, model and tab factories ---------------------------------
    // (LVBGameDelegateScreens.cpp, LVBGameDelegateWidgets.cpp,
    // LVBGameDelegateModels.cpp.) Ids are compared exactly unless a row says
    // otherwise; an id no row knows gives null and the casino factory decides.
    // Each new object holds one reference for the caller.
    // The two room maps (behind the cloud transition), the product's main
    // lobby ("LobbyScreen", "MAIN_LOBBY") and the daily bonus; every call
    // first drops the transition cover an earlier map left on the loading screen.
    zobrin::ZBRGameScreen* CreateWLScreenObject(const std::string& name) override;
    // The product's widgets; those hosted in popups read the parameters the
    // popup factory stored for them and, most of them, remove them.
    zobrin::KSWidgetView* CreateWLWidgetView(const std::string& name) override;
    // The hourly-bonus model and the migration reward list.
    zobrin::KSWidgetModel* CreateWLWidgetModel(const std::string& name) override;
    // The page of an inventory or store tab by its button's name; the
    // coming-soon page for a name no row knows. Never null.
    whitelabel::InventoryKSWidgetView* CreateTabView(const std::string& name) override;
    // The cart widget's layout and font configuration, from the sale's own
    // files when it has them, else under their bare names.
    virtual void InitializeCart(kestova::SaleWidgetModel* model, kestova::KSSalesVO* sale,
                                const std::string& layout);
    // Open power-up views are counted; more than one open means one is queued.
    virtual void SetPowerupInQueue(bool open);
    virtual bool CheckIfPowerupinQueue() const { return m_powerUpQueued; }
    // The user power-ups view the power-ups tab shows (not owned), so that a
    // purchase success can highlight the bought power-ups; null while no tab shows one.
    void SetUserPowerUpsView(zobrin::KSWidgetView* view) { m_userPowerUpsView = view; }
    zobrin::KSWidgetView* GetUserPowerUpsView() const { return m_userPowerUpsView; }
    // The sale whose store popup is shown (not owned); the store pages get it.
    kestova::KSSalesVO* GetCurrentCartSale() const { return m_currentCartSale; }
    void SetCurrentCartSale(kestova::KSSalesVO* sale) { m_currentCartSale = sale; }
    // The product's popups by id (LVBGameDelegatePopups.cpp), matched in a
    // fixed order, some ids by containment and some with arguments after a
    // colon; the first entry that matches decides, even when it builds
    // nothing. Stores, carts, new balances and the purchases-disabled notice
    // are built here; the account, reward and room families by the members
    // of their own files. One reference for the caller.
    zobrin::KSPopupScreen* CreateWLPopupObject(const std::string& name,
                                               engine::Dictionary* parameters) override;
    // A "SalePopup" without its sale is refused (and reported) before any factory.
    zobrin::KSPopupScreen* CreatePopupObject(const std::string& name,
                                             engine::Dictionary* parameters) override;
    // The store popup last opened by a store entry (one reference), or null.
    kestova::InventoryBasePopup* GetPurchaseCartPopup() const { return m_purchaseCartPopup; }
    void SetPurchaseCartPopup(kestova::InventoryBasePopup* popup);
    // The inventory tab "InventoryPopup" opens on; the HUD and lobby set it.
    const std::string& GetInventoryOpeningTab() const { return m_inventoryOpeningTab; }
    void SetInventoryOpeningTab(const std::string& tab) { m_inventoryOpeningTab = tab; }
    // The sales manager's cart loader: the store popup of the sale's type
    // ("coin" queued, the others at once, all over the overlay); always
    // taken, so the manager never shows a cart of its own.
    bool LoadSaleCart(kestova::KSSalesVO* sale, const std::string& screenName, bool rememberOnly) override;
    // "PurchaseDisabled:<screen>:<cart type>" over the overlay.
    void LoadCartDisabledPopup(const std::string& screenName, const std::string& cartType) override;
    void OnSalePopupOpened(const std::string&) override {}
    void OnSalePopupClosed(const std::string& name) override;
    // After an out-of-coins or purchase-disabled moment the closed cart
    // offers an ad or a follow-up popup, once; the moment is then over.
    virtual void TriggerAdOnCartClose();
    // The marketing placements' popups: "LOCPopup" and "OOCPopup" fire the
    // platform's moment for the active screen while purchases are enabled;
    // without purchases "OOCPopup" shows the purchases-disabled popup.
    void LoadPopup(const std::string& name) override;
    // Puts a new spinner (the widget tag + "LoadingSpinner") on the overlay
    // layer under "LoadingSpinner", without touches; while one is there the
    // new one is released unused.
    void OnShowLoadSpinner(const std::string& tag) override;
    // Hides and then drops the overlay's spinner, except for "PurchaseMachine".
    void OnHideLoadSpinner(const std::string& tag) override;

    // ---- Reward, gift, promotion and leaderboard popups ----------------------------
    // (LVBGameDelegateRewardPopups.cpp.) The entries of CreateWLPopupObject
    // that hand out or announce rewards; each new popup holds one reference
    // for the caller. They show and report amounts and credit nothing.
    // Queues the losing-streak gift for the bonus row's share of the energy
    // bought; without a "losingStreakBonus" row it reports and queues nothing.
    void QueueLosingStreakGiftPopup();
    // Once per installation ("WelcomePopupShown"); null afterwards.
    zobrin::KSPopupScreen* CreateWelcomeBonusPopup();
    zobrin::KSPopupScreen* CreateMigrationSuccessPopup();
    zobrin::KSPopupScreen* CreateGiftCollectPopup();
    zobrin::KSPopupScreen* CreateGiftingCenterPopup();
    // The sent tab for "send", the request tab for any other kind.
    zobrin::KSPopupScreen* CreateSendGiftPopup(const std::string& kind, const std::string& giftParameters);
    // The launch link's "data" amounts; null (and reported) without them.
    zobrin::KSPopupScreen* CreatePromoRewardAvailablePopup();
    // "expired" or "claimed", with nothing awarded.
    zobrin::KSPopupScreen* CreatePromoRewardEndedPopup(const char* promoStatus);
    // The sign-in reward "r_80"; null (and reported) when the sheet lacks it.
    zobrin::KSPopupScreen* CreateSignInRewardPopup();
    // "Reimbursement:<energy>".
    zobrin::KSPopupScreen* CreateReimbursementPopup(const std::string& name);
    void ShowLeaderboardFromPopupRequest();
    // The weekly winner's animation (rank 3 or better, or none given), the
    // congratulations popup (a lower rank with its reward), or null, so that
    // the casino factory shows its own.
    zobrin::KSPopupScreen* CreateWeeklyWinnerRewardPopup(engine::Dictionary* parameters);

    // ---- Account, connection and system popups -----------------------------------
    // (LVBGameDelegateAccountPopups.cpp.) The entries of CreateWLPopupObject
    // for the settings, the inbox, the rate-us prompt and the sign-in and
    // account popups; each new popup holds one reference for the caller.
    // The settings popup with the configuration's terms and privacy addresses
    // (a missing one is reported and left empty), reporting to this delegate.
    zobrin::KSPopupScreen* CreateSettingsPopup();
    // Sets the inbox widgets' font first.
    zobrin::KSPopupScreen* CreateAppInboxPopup();
    // Only when the app's version is above the one last rated ("RatedGameVersion").
    zobrin::KSPopupScreen* CreateRateUsPopup();
    // The tweened custom popup of an account popup by its name (the entries
    // "FBConnectAndRateUs", "FBConnect" and "FB_CONNECT" ask for
    // "SingleSignOnPopup"): its size, layout, widget prefix and close button,
    // with the request's parameters kept for its widgets where they read them.
    // "SwitchAccountsPopup" and "LogoutConfirmationPopup" without parameters
    // build nothing and are reported; an unknown name builds nothing.
    zobrin::KSPopupScreen* CreateAccountPopup(const std::string& name, engine::Dictionary* parameters);

    // ---- What the product's player record asks of the delegate -----------------
    // (LVBGameDelegateUserData.cpp.) Lookups read the hub's game data; the
    // cached ones keep what they read for the delegate's life, and their
    // objects belong to the delegate.
    // The "machine_identifier" of the first "bingoMachinesDetails" row whose
    // "id" is the shadow card's; empty when none.
    virtual std::string GetMachineIDFromShadowCardId(const std::string& shadowCardId);
    // The "collectibleID" of the last bingo machine ("BingoMachineConfig" >
    // "machines" of the machine configuration) with that identifier; empty
    // when none.
    virtual std::string GetAllCollectibleIDInMachine(const std::string& machineId);
    // The first set of the "collectibleSet" sheet whose title is the id, or null.
    virtual lvb::CollectibleSetVO* GetCollectibleSetVO(const std::string& setId);
    // The "powerups" sheet by "id": a copy of the cached map, its objects the cache's.
    virtual std::map<std::string, kestova::KSPowerUpsVO*> GetKSPowerupVO();
    // Sends the text, signed, with the player's blob id
    // ("User.savePowerupDataWithHashing"), through the server outbox under
    // kPowerUpSaveKind. Once the server confirmed it, the record is refreshed
    // and the HUD shows it 3.5 s later; a refusal ({"status": "failed"})
    // kept nothing, so only the record is read again.
    static constexpr const char* kPowerUpSaveKind = "product.powerupSave";
    static void RegisterOutboxKinds();
    virtual void SavePowerUpToServer(const std::string& powerupData);
    void SavePowerUpRewardsSuccess(engine::Object* answer);
    void SavePowerUpRewardsFail(engine::Object* failure);
    // The outbox's settled count (ServerOutbox::GetSettledCount()) when a
    // power-up save last settled, confirmed or refused; 0 before any. A
    // record read sent before then does not hold the server's counts after it.
    uint64_t GetPowerUpSaveSettledCount() const { return m_powerUpSaveSettled; }
    virtual bool getGamePlayTutorialInProgress() { return m_gamePlayTutorialInProgress; }
    virtual void setGamePlayTutorialInProgress(bool running) { m_gamePlayTutorialInProgress = running; }

    // ---- A bingo round's flags and the product's reactions to it ---------------
    // (LVBGameDelegateBingo.cpp, LVBGameDelegateOffers.cpp.) Each reaction is
    // noted by name, in order, in GetProductActions.
    virtual void setMissedDaubCount(int count) { m_missedDaubCount = count; }
    virtual int getMissedDaubCount() const { return m_missedDaubCount; }
    // The low-on-coins placement was triggered and waits for its game result.
    virtual bool getIsLocPlacementActive() const { return m_isLocPlacementActive; }
    virtual void setIsLocPlacementActive(bool active) { m_isLocPlacementActive = active; }
    // The low-on-coins popup has been shown.
    virtual bool getIsLocShown() const { return m_isLocShown; }
    virtual void setIsLocShown(bool shown) { m_isLocShown = shown; }
    virtual bool getIsLosingStreakShown() const { return m_isLosingStreakShown; }
    virtual void setIsLosingStreakShown(bool shown) { m_isLosingStreakShown = shown; }
    // Set by the losing-streak check when the popup is due.
    virtual bool getShowLoosingStreakPopup() const { return m_showLoosingStreakPopup; }
    virtual void setShowLoosingStreakPopup(bool show) { m_showLoosingStreakPopup = show; }
    // Server seconds; 0 while no streak runs.
    virtual int64_t getLoosingStreakStartTime() const { return m_loosingStreakStartTime; }
    virtual void setLoosingStreakStartTime(int64_t seconds) { m_loosingStreakStartTime = seconds; }
    // After a round with missed daubs and no daub alert running: the
    // "daubalert" sale naming the missed daubs, once per process and while
    // "DaubAlertSaleCount" is at most 2. The missed count is then 0.
    virtual void ShowDaubAlertSale();
    // The three counters into the player's record, saved; the HUD redraws.
    virtual void SaveLoosingStreakData();
    // After a round result: opens the watch window after an energy purchase,
    // flags the popup when more of the bought energy than "lossPercent"
    // allows is gone within "time", and resets the counters once the window
    // has passed or the feature is off.
    virtual void CheckLoosingStreakCondition();
    // When flagged: the "LoosingStreak" popup; then the flag clears, the
    // counters are reset and saved and the losing-streak-shown flag is set.
    virtual void HandleLoosingStreak();
    // A record read from the server for the player whose streak the device
    // gifted shows the streak starting at `serverStreakStart`: any other start
    // than the gifted one ends the device's note of that gift.
    static void ForgetGiftedStreakEndedOnServer(int64_t serverStreakStart);
    const std::vector<std::string>& GetProductActions() const { return m_productActions; }
    void ClearProductActions() { m_productActions.clear(); }

    // ---- What the bingo room's events ask of the product ----
    // Set while the bonus-game popup is loaded.
    virtual bool getIsBonusGameOpen() const { return m_isBonusGameOpen; }
    virtual void setIsBonusGameOpen(bool open) { m_isBonusGameOpen = open; }
    // The purchase cart that waits for a purchase result; forgotten at round start.
    virtual const std::string& getOpenPurchaseCart() const { return m_openPurchaseCart; }
    virtual void setOpenPurchaseCart(const std::string& cart) { m_openPurchaseCart = cart; }
    // Re-enables the HUD buttons after that many frames (noted as
    // "EnableHUDButtonsAfterDelay <frames>" too).
    virtual void EnableHUDButtonsAfterDelay(int frames);
    // The out-of-currency moment of the kind ("coin" 1, "powerup" 3, else 0),
    // then the running sale, or else the purchase cart on the kind's tab, for
    // the current screen's analytics id.
    virtual void TriggerOOC(const std::string& kind);
    // The room's game is told only while a machine is loaded.
    void SendBingoDataToMachine() override;
    // The machine's analytics name for a bingo machine id, else the name
    // (the active screen's name for an empty one).
    virtual std::string GetAnalyticsIDForScreen(const std::string& name);

    // ---- Custom daubers ----------------------------------------------------------
    // The row of "customDaubs" / "customDaubColors" with that "id" (the last
    // one read when two share it), or null. The maps are built on the first
    // call and kept for the delegate's life; the objects are the maps'.
    virtual whitelabel::CustomDaubItemVO* GetCustomDaubItemVO(const std::string& id);
    virtual whitelabel::CustomDaubColorsVO* GetCustomDaubColorVO(const std::string& id);
    // RRGGBB read as hexadecimal up to the first other character (so "#..."
    // reads 0): red, green and blue between 0 and 1, alpha 1.
    static engine::Color4F GetRGBFromHexString(const std::string& hex);

    // ---- Product configuration, display formatting and casino assets ------------
    // (LVBGameDelegateConfig.cpp, LVBGameDelegateFormatting.cpp,
    // LVBGameDelegateAssets.cpp.) Cached getters fill their cache from the
    // sheet on the first call that finds it empty and keep it for the
    // delegate's life; copies share the cache's objects, which stay the
    // delegate's. Uncached lookups read their source on every call.
    lvb::CollectibleVO* GetCollectible(const std::string& id);
    // The "machineInfo" row keyed by "machineID", or null. An id the cache
    // lacks reads the sheet again and adds the rows it did not have.
    whitelabel::MachineInfoVO* GetMachineInfo(const std::string& machineId);
    // "rewards" by "id" and, in a cache of its own, by "name".
    std::map<std::string, whitelabel::RewardVO*> GetRewardSheet();
    std::map<std::string, whitelabel::RewardVO*> GetRewardSheetWithName();
    // 0 (or null for the power-ups) when no reward has the id.
    int GetRewardCoin(const std::string& id);
    int GetRewardEnergy(const std::string& id);
    engine::Dictionary* GetRewardPowerups(const std::string& id);
    whitelabel::RewardVO* GetRewardVO(const std::string& id);
    // "TextAndDescriptions": whichever of the two first fills the shared
    // cache decides its key ("title" or "id").
    std::map<std::string, kestova::StringsTextVO*> GetStringsTextWithNameVO();
    std::map<std::string, kestova::StringsTextVO*> GetStringsTextVO();
    // The dauber-item cache, filled from "customDaub" when still empty.
    std::map<std::string, whitelabel::CustomDaubItemVO*> GetCustomDaubVO();
    std::vector<lvb::CollectibleSetVO*> GetCollectibleSet();
    // The "collectibles" / "oldCollectibles" list of the set with that title, or null.
    engine::Array* GetFGCollectibleArray(const std::string& setTitle);
    engine::Array* GetOldCollectibleArray(const std::string& setTitle);
    // The machine catalogue's bingo machine of that id, or null.
    kestova::BingoMachineVO* GetMachine(const std::string& machineId);
    // "bingoMachinesDetails": the "id" of the first row for the room, and the
    // "machine_identifier" of the first row of the shadow card; empty when none.
    std::string GetMachineIDForShadowCard(const std::string& roomId);
    std::string GetRoomIdFromShadowId(const std::string& shadowId);
    // The "machine_identifier" of the first bingo machine of the machine
    // configuration with that "collectibleID"; empty when none.
    std::string GetMachineIDUsingCollectibleID(const std::string& collectibleId);
    // The machine configuration's bingo machines, built on the first call
    // and kept from then on (even when empty).
    engine::Array* GetBingoMachineVO();
    // For "powerUpRewards" only: a new autoreleased dictionary from "id" to
    // a PowerUpRewardsVO; null for any other sheet.
    engine::Dictionary* CreateVODictionary(const std::string& sheetName) override;
    // The "hourlyBonusConfig" row of the highest level not above the
    // player's (the last such row in sheet order); the first row when none
    // qualifies; null without rows. Autoreleased with its frame.
    HourlyBonusVO* GetHourlyBonusVO();
    // A map's rows. Every sheet name containing "wistera" shares one cache
    // and every other name the other one, whichever sheet filled it.
    std::vector<kestova::MapVO*> GetMapVOs(const std::string& sheet);
    kestova::MapVO* GetMapVO(const std::string& sheet, const std::string& machineId);
    // "a.b.c" as a * 10000 + b * 100 + c; with fewer than three parts the
    // first part alone.
    static int GetVersionFromString(const std::string& version);

    // Countdown texts: "HH:MM:SS", "N Days" from one day on; the styles
    // "minutes" (HH:MM), "seconds" (MM:SS), "days" and "dayswithminutes".
    std::string FormatTimeForDisplay(int64_t remaining, const std::string& style);
    static std::string AppendTimeWithZero(int value);
    // The amount with a magnitude letter from "K" (smallest 1) to "Q"
    // (smallest 5), keeping precision - 1 leading digits.
    std::string FormatNumberWithSigns(int64_t amount, int smallest, int precision);
    // A widget over the file at path, shown at half the entry's size; null
    // when there is no such file or skipLocal is set (the caller downloads).
    // One reference for the caller.
    zobrin::RemoteImageWidget* SetRemoteImageWidget(const std::string& name, const std::string& path,
                                                    const zobrin::layoutData& entry, bool skipLocal,
                                                    zobrin::RemoteImageWidgetDelegate* delegate);
    std::string GetCollectibleAnalyticsType(const std::string& id) override;
    std::string GetCollectibleAnalyticsName(const std::string& id) override;
    // Prints a layout file's objects to standard output (a development aid).
    void PrintLayoutObjects(const std::string& path);

    // Queues under "NON_AUTODOWNLOAD_ASSETS" the packs of "autoAssets" and of
    // the last random collectible's set that are not on the device yet.
    virtual void DownloadCasinoAssets();

    // ---- Bonus games (LVBGameDelegateBonus.cpp) -----------------------------------
    // The bonus game popup for ids containing "FG_HiddenObject", "BG_Tutorial"
    // or "FG_Puzzle" (the set id follows the prefix), with its layout loaded;
    // null for other ids. The tutorial's and the puzzle's popup is kept (not
    // owned) until it unloads.
    zobrin::KSPopupScreen* CreateBonusGamePopup(const std::string& name);
    // The tutorial's popup (closed on "ShowLobby") and the puzzle's popup
    // (whose speech waits for the shadow-card reset), each not owned.
    zobrin::KSPopupScreen* GetTutorialBonusGamePopup() const { return m_tutorialBonusGamePopup; }
    zobrin::KSPopupScreen* GetBonusGamePopup() const { return m_bonusGamePopup; }
    // Whichever of the two is kept, the tutorial's first.
    zobrin::KSPopupScreen* GetKeptBonusGamePopup() const {
        return m_tutorialBonusGamePopup ? m_tutorialBonusGamePopup : m_bonusGamePopup;
    }
    // The popup is going: it is no longer kept.
    void ForgetBonusGamePopup(zobrin::KSPopupScreen* popup);
    // Fades the background music from its volume to `volume` over `frames`
    // (LVBGameDelegateSettings.cpp). With "AudioMusic" off the fade still
    // runs but the volume stays put until it ends at 0. At its end a waiting
    // NextMusicFile starts looping and fades in to 1.0 over 30 frames.
    virtual void FadeBGM(float volume, int frames);
    void UpdateFading(engine::Object* value);
    void FadingComplete();

    // ---- Shadow-card reset and collectible saving (LVBGameDelegateShadowCard.cpp) ----
    // Resets the room's shadow card ("Game.setShadowCardDetails" with the
    // prefixed user id, the card's "bingoMachinesDetails" id and "0") through
    // the server outbox, which sends it again until the server settles it;
    // sent once a puzzle set's reward save is confirmed. On confirmation the
    // web game hears "reset_shadow_card" and the record is asked for again.
    // A puzzle popup that waits for the reset (setShadowCardSpinnerRemoved
    // (false)) keeps the "BonusGame" spinner until the reset's first try ends
    // unsettled or is refused, or until 3.5 s after its confirmation at the
    // latest; the spinner then goes with the kept popup's speech bubble.
    static constexpr const char* kShadowCardResetKind = "product.shadowCardReset";
    virtual void ResetShadowCardInServer(const std::string& roomId);
    // The outbox's handlers (confirmed, refused, not settled), registered at start-up.
    static void RegisterShadowCardResetWithOutbox();
    void ResetShadowCardInServerSuccess(engine::Object* answer);
    void ResetShadowCardInServerRefused(engine::Object* refusal);
    // Once per wait: whichever of the reset's tween, timer or unsettled try ends first.
    void HideShadowCardResetSpinner();
    // Saves the placed collectibles ({"CollectiblesOffset": {...}}), signed,
    // with "User.updateCollectibles" through the server outbox, which sends
    // it again until the server settles it. The load spinner shows until the
    // first try ends, settled or not; a refusal reads the record again.
    static constexpr const char* kCollectiblesKind = "product.collectiblesSave";
    virtual void SaveCollectableStatusToSearver(engine::Dictionary* status);
    // The outbox's handlers (confirmed, refused), registered at start-up.
    static void RegisterCollectiblesSaveWithOutbox();
    void UpdateCollectiblesSuccess(engine::Object* answer);
    void UpdateCollectiblesFailure(engine::Object* refusal);
    void HideCollectiblesSpinner();

    // ---- Gift tiles and gifting data (LVBGameDelegateGifts.cpp) -------------------
    // A gift tile of a special type: title, description, image path, type and
    // item id. "randomCollectibles" describes the player's last random
    // collectible (its image below its set's asset folder, empty without a
    // set or for a file name that is not a plain name); "giftBox" the gift
    // box; any other type gives an empty list.
    virtual std::vector<std::string> GetGiftVectorForType(const std::string& type);
    // The player's stock of giftable items is not kept in this product: no
    // count and no object for any request.
    // The picture of a collectible the product knows, in the downloaded pack
    // of the set that lists it; empty for an unknown one or a name that is no
    // plain file name.
    std::string GetCollectibleImagePath(const std::string& collectibleId);
    // The set that lists the collectible, or null.
    lvb::CollectibleSetVO* GetCollectibleSetOf(const std::string& collectibleId);
    int AvailableCountInUserBlob(const std::string& type, const std::string& id) override;
    engine::Object* GetGiftObject(const std::string& type, const std::string& id,
                                  const std::string& name) override;
    // After gifts were collected: the record is asked for again, redrawn
    // 3.5 s later, and "GiftCollect" is queued over the overlay. The amounts
    // are not read: the server's record has them.
    void UpdateUserBlobGiftData(int64_t coins, engine::Dictionary* coinData, int64_t energy,
                                engine::Dictionary* energyData) override;
    void UpdateGiftObject(engine::Object* giftingData) override;
    // ---- end of gift tiles ----

    // ---- Room-unlock popups (LVBGameDelegateRoomUnlock.cpp) ----------------------
    // The factory's "RoomUnlockPopup:<room>" entry: the unlock popup of the
    // room with the next room of its map (the Lumbra map, else the Wistera
    // map), after the unlock's marketing attributes. While one is in
    // progress the whole id is parked instead (a later one replaces it) and
    // nothing is built. Nothing either, with an error report, when the
    // unlocked room or the requested room is no bingo machine.
    zobrin::KSPopupScreen* CreateRoomUnlockPopup(const std::string& name);

private:
    std::string CollectibleImagePath(lvb::CollectibleVO* collectible, lvb::CollectibleSetVO* set);
    // Released with the delegate (LVBGameDelegateConfig.cpp).
    struct ConfigCaches {
        ConfigCaches() = default;
        ConfigCaches(const ConfigCaches&) = delete;
        ConfigCaches& operator=(const ConfigCaches&) = delete;
        ~ConfigCaches();
        std::map<std::string, lvb::CollectibleVO*> collectibles;
        std::map<std::string, whitelabel::MachineInfoVO*> machineInfo;
        std::map<std::string, whitelabel::RewardVO*> rewardsById;
        std::map<std::string, whitelabel::RewardVO*> rewardsByName;
        std::map<std::string, kestova::StringsTextVO*> texts;
        std::vector<kestova::MapVO*> wisteraMapRows;
        std::vector<kestova::MapVO*> otherMapRows;
        engine::Array* bingoMachines = nullptr;
    };
    ConfigCaches m_configCaches;
    // ---- end of product configuration ----

private:
    void NoteProductAction(const std::string& name) { m_productActions.push_back(name); }
    // The popup chain's steps (LVBGameDelegateChain.cpp): one pass, naming
    // what ended it (null when nothing did), and the leaderboard intro when
    // the player has not had it.
    const char* RunPopupChainPass();
    bool ShowLeaderboardIntroOnce();
    // The game events' longer rows (LVBGameDelegateEvents.cpp).
    void RunLobbyStartUp();
    void ExtractBonusGameAssetOf(const std::string& machineId);
    // Drops the quest manager (the record keeps its quest entry), loads the
    // player's quests from the sheets and opens the rooms of the completed
    // ones still locked.
    void LoadQuests();
    // A new fly widget added to the overlay as "coinFly", or null (and none
    // kept) while the overlay still holds one.
    HUDCoinFlyAnim* AddCoinFly();
    // Asks the server for the record and redraws the HUD 3.5 s later.
    void RefreshRecordSoon();
    // The widget-view hook's longer rows (LVBGameDelegateWidgets.cpp).
    zobrin::KSWidgetView* CreateSaleWidgetView();
    zobrin::KSWidgetView* CreateTitleWidgetView();
    zobrin::KSWidgetView* CreateEmailLoginWidgetView();
    zobrin::KSWidgetView* CreateSwitchAccountsWidgetView();
    zobrin::KSWidgetView* CreateVerifyEmailWidgetView();
    zobrin::KSWidgetView* CreateLogoutConfirmationWidgetView();
    zobrin::KSWidgetView* CreateHourlyBonusWidgetView(const std::string& id);
    zobrin::KSWidgetView* CreateMainLobbyWidgetView();
    // A rewarded video is ready and the hourly bonus offers one.
    bool HourlyBonusAdAvailable();
    // The screen hook's main lobby and daily bonus (LVBGameDelegateScreens.cpp).
    zobrin::ZBRGameScreen* CreateMainLobbyScreen();
    zobrin::ZBRGameScreen* CreateDailyBonusScreen();
    // The steps of InitiliazeGame that reset this run's state.
    void ResetSessionState();
    void ReplaceObservers();
    void SetUpHud();
    void SetUpSales();
    void StoreCartAnimationFlags();
    // The managers that outlive the delegate stop asking it when it goes.
    void ForgetInstalledParts();

    // Session properties.
    std::string m_previousScreen;
    std::string m_currentScreen;
    engine::Dictionary* m_urlRewardDataDict = nullptr;
    bool m_cloudAnimationComplete = false;
    LobbyStatus m_lobbyStatus = kLobbyLoading;
    std::string m_machineUnlockName;
    bool m_isIdle = false;
    bool m_isRevisitingMainLobby = false;
    bool m_isRevisitingLumbraLobby = false;
    bool m_isRevisitingWisteraLobby = false;
    bool m_isRoomUnlockingInProgress = false;
    std::string m_nextUnlockRoomData;
    int m_powerUpPurchased = 0;
    float m_lumbraScroll = 0;
    float m_wisteraScroll = 0;
    float m_isLevelUp = 0;
    bool m_bingoWinInSession = false;
    bool m_isMigratedUser = false;
    int m_oocMoment = 0;
    engine::Dictionary* m_purchaseData = nullptr;
    engine::Dictionary* m_inGamePurchaseData = nullptr;
    bool m_musicFadeInProgress = false;
    std::string m_nextMusicFile;
    std::string m_nextMusicEffect;
    bool m_loadRoomAfterTutorial = false;
    // Nothing waits for a reset's end until a puzzle popup does: a reset
    // settled with no popup (or after a restart) hides no spinner.
    bool m_shadowCardSpinnerRemoved = true;
    int m_sessionCounter = 0;
    MapTileView* m_nextUnlockMachineTile = nullptr;
    MapTileView* m_previousFeaturedRoomTile = nullptr;
    bool m_checkLBOnLobbyReEnter = false;
    engine::Dictionary* m_saleData = nullptr;

    // Fields of this run.
    LVBGameDelegateObservers* m_observers = nullptr;
    kestova::KSGenericAction* m_pendingLevelUpAction = nullptr;  // one reference
    zobrin::KSPopupScreen* m_tutorialBonusGamePopup = nullptr;   // not owned
    zobrin::KSPopupScreen* m_bonusGamePopup = nullptr;           // not owned
    // Shown now, not owned; set by the factories, cleared by the objects.
    MapScreen* m_roomMapScreen = nullptr;
    LVBMainLobbyView* m_mainLobbyView = nullptr;
    bool m_saleShown = false;
    bool m_signInPopupShown = false;
    bool m_welcomePopupShown = false;
    bool m_trackerRewardShown = false;
    bool m_tutorialPending = false;
    bool m_leaderboardIntroPending = false;
    bool m_roomReadyBubbleShown = false;
    bool m_roomReachedOnMap = false;
    bool m_featuredRoomChanged = false;
    bool m_coinFlyFinished = false;
    // Set while a pass runs again after a pending purchase's validation.
    bool m_chainRerunAfterValidation = false;
    bool m_subscriptionCheckPending = true;
    int m_questRefreshes = 0;
    int m_subscriptionShows = 0;
    bool m_hourlyBonusReady = false;
    bool m_musicOn = true;
    bool m_effectsOn = true;
    std::string m_featuredRoom;
    std::string m_previousFeaturedRoom;
    std::string m_featuredRoomMachineId;
    int64_t m_energyPurchased = 0;
    int64_t m_energyAfterPurchase = 0;
    float m_musicFadeTarget = 0;
    int m_powerUpQueueCount = 0;
    bool m_powerUpQueued = false;
    zobrin::KSWidgetView* m_userPowerUpsView = nullptr;
    engine::Object* m_cachedBingoMachine = nullptr;              // not owned
    kestova::KSSalesVO* m_currentCartSale = nullptr;             // not owned
    kestova::InventoryBasePopup* m_purchaseCartPopup = nullptr;  // one reference
    std::string m_inventoryOpeningTab;
    std::vector<LoadingTipsVO*> m_loadingTips;  // one reference each
    zobrin::ZBRTimerHandle m_tipTimer;

    int m_missedDaubCount = 0;
    bool m_isLocPlacementActive = false;
    bool m_isLocShown = false;
    bool m_isLosingStreakShown = false;
    bool m_showLoosingStreakPopup = false;
    int64_t m_loosingStreakStartTime = 0;
    std::vector<std::string> m_productActions;
    std::map<std::string, whitelabel::CustomDaubItemVO*> m_customDaubItems;
    std::map<std::string, whitelabel::CustomDaubColorsVO*> m_customDaubColors;
    bool m_customDaubsRead = false;

    bool m_syncedOnMainLobby = false;
    zobrin::ZBRTimerHandle m_fbSyncRefresh;

    bool m_isGameLoadingFromLaunch = false;
    bool m_isWaitingForCustomAssets = false;

    void RefreshUserDataAfterSavingPowerupData();

    std::map<std::string, kestova::KSPowerUpsVO*> m_powerUpDescriptions;
    std::vector<lvb::CollectibleSetVO*> m_collectibleSets;
    bool m_gamePlayTutorialInProgress = false;
    bool m_isBonusGameOpen = false;
    std::string m_openPurchaseCart;
    zobrin::ZBRTimerHandle m_hudRefresh;
    uint64_t m_powerUpSaveSettled = 0;
    // One per grant; none is cancelled by a later one.
    std::vector<zobrin::ZBRTimerHandle> m_recordRefreshes;
    // One per purchase, the same way.
    std::vector<zobrin::ZBRTimerHandle> m_purchaseFollowUps;
    // The shadow-card reset (LVBGameDelegateShadowCard.cpp).
    bool m_collectiblesSpinnerShown = false;
    zobrin::ZBRTimerHandle m_shadowCardSpinnerTimer;
    // ---- end of the shadow-card reset ----
    // New at every game start.
    std::unique_ptr<LVBMachineLoaderDelegate> m_machineLoaderDelegate;
    std::unique_ptr<LVBCasinoInterface> m_casinoInterface;
};

}  // namespace lvb
