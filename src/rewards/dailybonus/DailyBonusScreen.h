// The daily bonus screen: the full screen that plays the daily bonus's stages
// (mascot, wheel, VIP, retention, friend bonus) over its own layout, sends the
// total to the game server, refreshes the player's record and lets the player
// collect with a coin fly, or buy or watch an ad for a second spin, before it
// closes to the main lobby. Its amounts and offers come from the game-data
// sheets (this file's source); the stages, the payout and the analytics have
// sources of their own (DailyBonusScreenStages, -Payout, -Analytics). The
// screen stack owns the screen, which keeps itself alive for a payout reply
// still out; the stage widgets are the widget registry's; the delegate is not
// owned.
#pragma once

#include "engine/Dictionary.h"
#include "framework/display/KSCustomAnimationEmitter.h"
#include "framework/display/KSEmitterParticleParams.h"
#include "framework/ui/KSInteractiveScreen.h"
#include "rewards/dailybonus/DailyBonusBaseWidgetViewDelegate.h"
#include "rewards/dailybonus/DailyBonusDelegate.h"
#include "rewards/dailybonus/DailyBonusWidgetDelegate.h"
#include "rewards/dailybonus/KSCurrencyType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace zobrin {
class DailyBonusBaseWidgetModel;
class DailyBonusBaseWidgetView;
class DailyBonusConfigVO;
class DailyBonusWheelWidgetView;
class KSButton;
class KSWidgetController;
class KSWidgetView;
class PlatformSoundManager;
class ZBRParticleEmitter;
}  // namespace zobrin

namespace kestova {

class KSAnimationSequenceV2;

class DailyBonusScreen : public zobrin::KSInteractiveScreen,
                         public zobrin::DailyBonusWidgetDelegate,
                         public zobrin::DailyBonusBaseWidgetViewDelegate,
                         public KSCustomEmitterCallbackDelegate {
public:
    // The number of sprite sheets each of the screen's layouts loads, and the
    // names the screen loads and plays.
    class DailyBonusLayoutConfig {
    public:
        static const std::string kScreenLayout;
        static const std::string kWheelWidgetLayout;
        static const std::string kBaseWidgetLayout;
        static const std::string kRetentionWidgetLayout;
        static const std::string kVipWidgetLayout;
        static const std::string kFriendWidgetLayout;
        // The coin-fly animations of the three currencies; writable before a
        // screen is built (the product points all three at one animation).
        static std::string coinAnimationName;
        static std::string energyAnimationName;
        static std::string powerUpAnimationName;

        // Every layout of the screen at one sheet.
        DailyBonusLayoutConfig();
        // The defaults, then each given count.
        explicit DailyBonusLayoutConfig(const std::map<std::string, int>& counts);

        void ResetLayoutConfig();
        // 1 for a layout it does not hold.
        int GetAtlasCountForLayout(const std::string& layoutName) const;

    private:
        std::map<std::string, int> m_atlasCounts;
    };

    // The sound of the coin fly.
    struct DailyBonusSoundConfig {
        static const std::string kCoinAnimationSound;
    };
    // The wheel's payout sheet.
    static const std::string kWheelSheetName;

    // retentionDay 0 means no retention bonus; vipMultiplier 0 no VIP
    // multiplier; vipBonusPercent -1 no VIP percentage; an empty
    // backgroundImage no background texture.
    DailyBonusScreen(DailyBonusDelegate* delegate, const std::string& fontConfigFile, int retentionDay,
                     int64_t dailyBonusPickedCount, bool reRun, int vipMultiplier, bool skipLobbyOnClose,
                     const std::string& backgroundImage, float vipBonusPercent, bool useVipPercent);
    ~DailyBonusScreen() override;

    void LoadContent() override;
    void UnloadContent() override;

    // Retains the new value and releases the old one.
    virtual zobrin::DailyBonusConfigVO* getConfigVO() const { return configVO; }
    virtual void setConfigVO(zobrin::DailyBonusConfigVO* value);
    virtual engine::Dictionary* getServerResponse() const { return serverResponse; }
    virtual void setServerResponse(engine::Dictionary* value) {
        engine::assignRetained(serverResponse, value);
    }

    // The configuration row, the friend and retention amounts, the price
    // label and whether the second panel button shows a rewarded ad; run once
    // at load, before the stage widgets are built from them.
    void FetchWidgetValues();
    // The wheel multiplier of the player's level.
    int GetLevelMultiplier();

    // Replaces the atlas counts (reset first, then each given count).
    void SetLayoutConfigurations(const std::map<std::string, int>& counts);
    const DailyBonusLayoutConfig& GetLayoutConfig() const { return *layoutConfig; }

    DailyBonusDelegate* GetDelegate() const { return delegate; }
    const std::string& GetFontConfigFile() const { return fontConfigFile; }
    int GetRetentionDay() const { return retentionDay; }
    int64_t GetDailyBonusPickedCount() const { return dailyBonusPickedCount; }
    bool GetReRun() const { return reRun; }
    int GetVipMultiplier() const { return vipMultiplier; }
    bool GetSkipLobbyOnClose() const { return skipLobbyOnClose; }
    const std::string& GetBackgroundImage() const { return backgroundImage; }
    float GetVipBonusPercent() const { return vipBonusPercent; }
    bool GetUseVipPercent() const { return useVipPercent; }
    const std::string& GetBtnLabelText() const { return btnLabelText; }
    bool GetAdMode() const { return adMode; }
    int64_t GetRetentionBonus() const { return retentionBonus; }
    int64_t GetFriendsBonus() const { return friendsBonus; }
    int64_t GetPerFriendReward() const { return perFriendReward; }
    int GetFriendCount() const { return friendCount; }
    zobrin::PlatformSoundManager* GetSoundManager() const { return soundManager.get(); }

    // ---- Stages, payout and exit ------------------------------------------------------------
    // The load spinner shown while the payout's record refresh is out.
    static constexpr const char* kSpinnerName = "DailyBonusCollect";

    void Update(int64_t now) override;
    void Draw() override;
    // The back button is ignored while the screen is up.
    void HandleBackButton() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // The stage step numbered `state`; the final one (10) stays the current one.
    void ProceedToNextState();
    void MascotAnimationComplete(engine::Object* name);
    void DailyBonusWidgetEntryAnimationComplete(engine::Object* name);
    void WedgeEntrySequenceComplete(engine::Object* name);
    void MultiplierAnimationComplete(engine::Object* name);
    void DailyBonusWidgetExitAnimationComplete(engine::Object* name);
    void MascotExitAnimationComplete(engine::Object*) {}
    void DailyBonusWidgetExitingAnimationsComplete(engine::Object*) {}
    void WedgeExitSequenceComplete(engine::Object*) {}
    void MultiplierExitSequenceComplete(engine::Object*) {}
    void ConfettiAnimationComplete(engine::Object*) {}
    // The close button: the wheel's quick stop.
    void StopAndExit(engine::Object* sender);
    // The wheel view's status; 0 without a wheel.
    int GetStatus() const;

    void BonusGameOver(int64_t amount, zobrin::KSCurrencyType currency, bool quickStopped) override;
    void CollectBtnPressed(float x, float y) override;
    void CollectAndBuyBtnPressed(float x, float y) override;
    void CollectAndShowAd(float x, float y) override;
    void ShareBtnPressed(float, float) override {}
    void EmitterCompletedCallback() override;

    // The attribution event of the first day, and the interface event of the screen and its buttons.
    void TrackAttributionOnLoad();
    void TrackGUIEvent(const std::string& label);
    // The economy events of an accepted payout.
    void TrackAnalyticsEventsOnCollection();

    // Sends the payout; the server credits it and the record refresh brings the balances.
    void NotifyServer(int64_t amount, zobrin::KSCurrencyType currency);
    void ServerNotificationSuccess(engine::Object* reply);
    void ServerNotificationFailed(engine::Object* reply);
    void UserDataRefreshCompleted(engine::Object* success);
    void PurchaseSuccess(engine::Object*);
    void PurchaseFailed(engine::Object*);
    void PurchaseCancelled(engine::Object*);
    void AdRequestCompleted(engine::Object*);
    void AdRequestFailed(engine::Object*);
    // The ad result did not come within its wait.
    void AdRequestTimedOut();
    void ReconfigureDailyBonusOnReRun();
    void InitExiting();
    void DelayedScreenExit();
    void DailyBonusClose();

    // A failed refresh is asked again at most this many times before the screen closes.
    static constexpr int kMaxRefreshRetries = 3;
    // Frames an ad result is waited for before the ad counts as failed.
    static constexpr int kAdResultWaitFrames = 60 * 60;

    int GetState() const { return state; }
    int GetFrameCountdown() const { return frameCountdown; }
    int64_t GetBonusTotal() const { return bonusTotal; }
    int64_t GetPanelTotal() const { return panelTotal; }
    int64_t GetWheelAmount() const { return wheelAmount; }
    zobrin::KSCurrencyType GetPayoutCurrency() const { return payoutCurrency; }
    bool GetServerCallPending() const { return serverCallPending; }
    bool GetCollectPressed() const { return collectPressed; }
    bool GetAnimationsLoaded() const { return animationsLoaded; }
    bool GetClosing() const { return closing; }
    zobrin::KSButton* GetCloseButton() const { return closeButton; }
    zobrin::ZBRParticleEmitter* GetConfettiEmitter() const { return confettiEmitter; }
    KSCustomAnimationEmitter* GetCoinFlyEmitter() const { return coinFlyEmitter; }
    zobrin::KSWidgetController* GetWheelController() const { return wheelController; }
    zobrin::KSWidgetController* GetPanelController() const { return panelController; }
    zobrin::KSWidgetController* GetRetentionController() const { return retentionController; }
    zobrin::KSWidgetController* GetVipController() const { return vipController; }
    zobrin::KSWidgetController* GetFriendController() const { return friendController; }
    KSAnimationSequenceV2* GetAnimationSequence() const { return animationSequence; }

protected:
    DailyBonusDelegate* delegate;
    std::string fontConfigFile;
    int retentionDay;
    int64_t dailyBonusPickedCount;
    bool reRun;
    int vipMultiplier;
    bool skipLobbyOnClose;
    std::string backgroundImage;
    float vipBonusPercent;
    bool useVipPercent;
    zobrin::DailyBonusConfigVO* configVO = nullptr;  // retained
    engine::Dictionary* serverResponse = nullptr;    // retained
    std::string btnLabelText;
    bool adMode = false;
    int64_t retentionBonus = 0;
    int64_t friendsBonus = 0;
    int64_t perFriendReward = 0;
    int friendCount = 0;
    int64_t wheelAmount = 0;
    int64_t bonusTotal = 0;
    int64_t panelTotal = 0;
    zobrin::KSCurrencyType payoutCurrency = zobrin::KSCurrencyTypeNone;
    int state = 0;
    int frameCountdown = 0;
    float wheelSlideOffset = 0;
    float panelSlideOffset = 0;
    KSAnimationSequenceV2* animationSequence = nullptr;  // owned
    bool animationsLoaded = false;
    std::unique_ptr<DailyBonusLayoutConfig> layoutConfig;
    std::unique_ptr<zobrin::PlatformSoundManager> soundManager;
    zobrin::ZBRParticleEmitter* confettiEmitter = nullptr;
    zobrin::KSButton* closeButton = nullptr;
    KSCustomAnimationEmitter* coinFlyEmitter = nullptr;
    // Registered with KSWidgetsManager, which deletes them when they are removed.
    zobrin::KSWidgetController* wheelController = nullptr;
    zobrin::KSWidgetController* panelController = nullptr;
    zobrin::KSWidgetController* retentionController = nullptr;
    zobrin::KSWidgetController* vipController = nullptr;
    zobrin::KSWidgetController* friendController = nullptr;
    bool serverCallPending = false;
    bool collectPressed = false;

    // ---- Stages, payout and exit ------------------------------------------------------------
    // The coin fly's parameters; the emitter reads them for as long as it lives.
    KSEmitterParticleParams coinFlyParams;
    // The three purchase names, the two ad names or the refresh are observed.
    bool purchaseObserved = false;
    bool adObserved = false;
    bool refreshObserved = false;
    int refreshRetries = 0;
    // The last spin's total has been sent; the next spin's result clears it.
    bool spinPaid = false;
    // Frames left for the ad result; 0 while none is awaited.
    int adWaitFrames = 0;
    // The close is under way: nothing starts anything any more.
    bool closing = false;
    void StopObservingPurchase();
    void StopObservingAd();
    void StopObservingRefresh();
    // Every stage view, scaled and moved by the steps.
    zobrin::KSWidgetView* StageView(zobrin::KSWidgetController* controller) const;
    // The wheel and panel stages as what they are; null before they are built.
    zobrin::DailyBonusWheelWidgetView* WheelView() const;
    zobrin::DailyBonusBaseWidgetView* PanelView() const;
    zobrin::DailyBonusBaseWidgetModel* PanelModel() const;
    void PlayAnimation(const std::string& name, engine::SEL_CallFuncO callback, bool withInit);
    void PopInStage(zobrin::KSWidgetController* controller, const std::string& sequence);
    // One step before the final one; its wait.
    int RunStep(int step);
    // The VIP, retention and friend steps; the step's wait.
    int VipStage();
    int AddingStage(zobrin::KSWidgetController* controller, int64_t amount, const std::string& sequence);
};

}  // namespace kestova
