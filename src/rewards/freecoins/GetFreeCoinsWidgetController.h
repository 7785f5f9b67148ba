// A free-coins offer's controller: runs the Facebook connect, the sign-on and
// the rewarded-video flows, tells the game server the reward was earned (a
// claim the server outbox keeps until the server settles it; the server
// credits it and the record is refreshed after), shows the reward popup once
// the server confirmed it, also when that comes after a resend, and flies the
// energy to the HUD. Registered in the widget registry under
// its reward key, which deletes it on removal; it owns neither its model nor
// its view (the view belongs to the host popup's display list). Main thread.
#pragma once

#include "account/KSSocialLoginAdapter.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "game/user/KSUserDataManager.h"
#include "rewards/freecoins/FreeCoinsWidgetType.h"
#include "rewards/freecoins/GetFreeCoinsWidgetInteractionDelegate.h"

#include <string>

namespace zobrin {

class KSGenericPopup;
class KSPopupScreen;

class GetFreeCoinsWidgetController : public engine::Object,
                                     public KSWidgetController,
                                     public kestova::KSSocialLoginAdapterDelegate,
                                     public kestova::KSUserDataManager::KSUserDataUIRefreshDelegate {
public:
    static constexpr const char* FREE_COINS_ASSET_ID = "GetFreeCoins";
    static constexpr const char* FREE_COINS_CONFIG_SHEET = "freeCoinsConfig";
    static constexpr const char* FREE_COINS_WIDGET_FONT_CONFIG_FILE = "GetFreeCoinsWidgetFontConfig.json";
    static constexpr const char* LEVEL_UP_FREE_COINS_WIDGET_FONT_CONFIG_FILE =
        "LevelUpGetFreeCoinsWidgetFontConfig.json";
    static constexpr const char* kCoinFlyCoordinates = "CoinFlyCoordinates";
    static constexpr const char* kSuccessSpinner = "EmailConnect";

    // The host of the most recent CreateAndAddFreeCoinsWidget call; closing a
    // Facebook or sign-on reward exits it.
    static KSPopupScreen* ks_popupcontainer;

    // The kinds of a sale popup's two carousel holders.
    static FreeCoinsWidgetType GetWidgetTypeToCarousel();
    static FreeCoinsWidgetType GetWidgetTypeToCarousel2(FreeCoinsWidgetType first);
    // Builds the widget of the kind from the sheet's rows into the host at
    // (x, y) and registers its controller; null when no widget was made.
    static GetFreeCoinsWidgetController* CreateAndAddFreeCoinsWidget(KSPopupScreen* host, int x, int y,
                                                                     const std::string& fontConfigName,
                                                                     engine::Array* offerRows,
                                                                     const std::string& sourceName,
                                                                     FreeCoinsWidgetType kind);

    GetFreeCoinsWidgetController(KSWidgetModel* model, KSWidgetView* view, const std::string& name);
    ~GetFreeCoinsWidgetController() override;

    virtual GetFreeCoinsWidgetInteractionDelegate* getInteractionDelegate() { return m_interactionDelegate; }
    virtual void setInteractionDelegate(GetFreeCoinsWidgetInteractionDelegate* delegate) {
        m_interactionDelegate = delegate;
    }
    virtual bool getRewardCollected() { return m_rewardCollected; }
    virtual void setRewardCollected(bool collected) { m_rewardCollected = collected; }
    void OnControllerAdded() override;
    void OnControllerRemoved() override;
    void LoggedIn(const std::string& loginType, bool success) override;
    void UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object* reply) override;

    // ---- Actions (from the view's buttons) ----
    void DoFBSignIn();
    void ShareEmail();
    void RequestAd();
    void ClubQConnect();

    // ---- Notification handlers ----
    void OnVideoAdRecieved(engine::Object* unused) { (void)unused; }
    void AdRequestCompleted(engine::Object* unused = nullptr);
    void SetCoinFlyPositions(engine::Object* dictionary);
    // A reload removed every tween, the success pause's and the collect
    // pause's with them.
    void TweensRemovedForReload(engine::Object* unused = nullptr);

    // ---- The server notification and the reward ----
    void NotifyServerOfReward(const std::string& rewardKey);
    void ServerNotificationSuccessful(engine::Object* answer);
    // Refused for good: nothing was credited, the offer stays claimable.
    void ServerNotificationFailed(engine::Object* failure);
    // The claim's try ended unsettled: it is sent again, its outcome still comes here.
    void ServerNotificationWaiting(engine::Object* unused);
    void NotifyDelegateClass();
    void ThrowRewardPopup(engine::SEL_CallFuncO collectedCallback);
    void FBRewardCollected(engine::Object* unused = nullptr);
    void EmailRewardCollected(engine::Object* unused = nullptr);
    void CloseFBReward();
    void CloseEmailReward();
    bool IsUserEmailConnected();

    // ---- State ----
    FreeCoinsWidgetType GetWidgetType() const { return m_widgetType; }
    const std::string& GetSourceName() const { return m_sourceName; }
    const std::string& GetAnalyticsLabel() const { return m_analyticsLabel; }
    const std::string& GetPendingReward() const { return m_pendingReward; }
    float GetCoinFlyX() const { return m_coinFlyX; }
    float GetCoinFlyY() const { return m_coinFlyY; }
    KSGenericPopup* GetRewardPopup() const { return m_rewardPopup; }

private:
    void RefreshAnalyticsLabel();
    void TrackGUI(const std::string& label, const std::string& value2);
    void TrackPlayerAction(const std::string& action, const std::string& label, const std::string& value1,
                           const std::string& value2);
    void StopObservingReward();
    // Hides the success pause's spinner when it is up.
    void TakeSuccessSpinnerDown();
    // Closes the reward popup unless it is on its way out already.
    void CloseRewardPopup();
    // A connect the user completed: the completion is tracked under `action`
    // and the server is told of the reward. The record marks the reward as
    // given only once the server has confirmed it (the platform mediator
    // marks it), so a claim that failed or whose reply was lost stays claimable.
    void CompleteConnect(const std::string& action, const char* logLine);
    // The energy flies from the collected reward's position (when it is known,
    // and only once) to the HUD.
    void FlyEnergyToHud();
    int64_t RewardValue() const;

    KSGenericPopup* m_rewardPopup = nullptr;
    GetFreeCoinsWidgetInteractionDelegate* m_interactionDelegate = nullptr;
    bool m_rewardCollected = false;
    // The success pause's spinner is up (it turns touches off until hidden).
    bool m_successSpinnerShown = false;
    // The close the collect pause ends with, while the pause runs (the reward
    // popup's buttons are off until then).
    engine::SEL_CallFunc m_collectClose = nullptr;
    float m_coinFlyX = 0;
    float m_coinFlyY = 0;
    std::string m_pendingReward;
    FreeCoinsWidgetType m_widgetType = kFreeCoinsFacebookConnect;
    std::string m_sourceName;
    std::string m_analyticsLabel;
    // The host this controller's view was added to (not owned).
    KSPopupScreen* m_host = nullptr;
};

}  // namespace zobrin
