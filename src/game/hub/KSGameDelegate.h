// The product game delegate as the hub sees it: it builds the user object,
// screens, popups, widget views and the loading flow from string ids, and
// receives the hub's events, per-frame hook, purchase results and button
// presses. The casino delegate implements most of it and the product
// delegate completes it. The hub owns the installed delegate. Objects the
// factories return carry one reference (or ownership) for the caller.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "engine/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {
class KSPopupScreen;
class KSSplashScreenWidgetModel;
class KSWidgetView;
class ZBRGameScreen;
}  // namespace zobrin

namespace kestova {

class KSGameLoader;
class KSMachineVO;
class KSUserData;

class KSGameDelegate : public engine::Object {
public:
    KSGameDelegate() = default;
    ~KSGameDelegate() override = default;

    virtual KSMachineVO* getActiveMachine() const { return m_activeMachine; }
    virtual void setActiveMachine(KSMachineVO* machine) { m_activeMachine = machine; }
    virtual std::string getActiveLobbyNameForAnalytics() const { return m_lobbyNameForAnalytics; }
    virtual void setActiveLobbyNameForAnalytics(const std::string& name) { m_lobbyNameForAnalytics = name; }
    virtual std::string getActiveScreenName() const { return m_activeScreenName; }
    virtual void setActiveScreenName(const std::string& name) { m_activeScreenName = name; }
    virtual bool getIsJackpotLoungeActive() const { return m_jackpotLoungeActive; }
    virtual void setIsJackpotLoungeActive(bool active) { m_jackpotLoungeActive = active; }
    virtual int getRodirizadeSinkCount() const { return m_rodirizadeSinkCount; }
    virtual void setRodirizadeSinkCount(int count) { m_rodirizadeSinkCount = count; }
    virtual int64_t getRodirizadeSink() const { return m_rodirizadeSink; }
    virtual void setRodirizadeSink(int64_t sink) { m_rodirizadeSink = sink; }

    virtual std::string UserIDPrefix() = 0;
    // A new record, owned by the caller (one reference).
    virtual KSUserData* CreateUserObject() = 0;
    virtual void AddCustomSplashes(zobrin::KSSplashScreenWidgetModel* model) { (void)model; }
    // A new player login loading flow, owned by the caller.
    virtual KSGameLoader* CreateLoadingFlow();
    // The loading panel's progress bar: a new LoadingProgressionWidgetView
    // that ends the loading itself, one reference for the caller.
    virtual zobrin::KSWidgetView* CreateLoadingWidget();
    // The login-flow widget of the loading without reload: a new
    // FacebookLoginFlowWidgetView initialised with its four status texts and
    // the layout "FbLoadingFlow", one reference for the caller.
    virtual zobrin::KSWidgetView* CreateFbLoginWidget();
    virtual zobrin::KSWidgetView* CreateWidgetView(const std::string& name) = 0;
    virtual void LoadingReinitiated() {}
    virtual void InitiliazeSDKs() {}
    virtual void InitiliazeGame() = 0;
    // The named screen or popup with one reference for the caller, or null.
    virtual zobrin::ZBRGameScreen* CreateScreenObject(const std::string& name) = 0;
    virtual zobrin::KSPopupScreen* CreatePopupObject(const std::string& name,
                                                     engine::Dictionary* parameters) = 0;
    virtual engine::Dictionary* CreateVODictionary(const std::string& name) = 0;
    virtual void HandlePurchaseSuccess(engine::Dictionary* purchase) = 0;
    virtual void HandleEvent(const std::string& name) { (void)name; }
    virtual void HandleGameLayerOnUpdate() {}
    // Completes at once in the base.
    virtual void StartCustomAssetFetch() { CustomAssetFetchCompleted(); }
    virtual void OnShowLoadSpinner(const std::string& name);
    virtual void OnHideLoadSpinner(const std::string& name);
    // `text` unless it is empty; then the casino record's power-up list.
    virtual std::string GetPowerupAnalyticsData(const std::string& text, engine::Dictionary* powerUps);
    virtual void HandleSupportLinkAction() = 0;
    virtual void HandleHudButtons(const std::string& name) = 0;
    virtual bool IsWelcomeBonusAwarded() = 0;
    virtual void HandleMainLobbyButton(const std::string& name) { (void)name; }
    virtual void FacebookLoginWithoutReloadSuccess() = 0;
    virtual void SSOSyncingWithoutReloadSuccess() = 0;
    virtual void SSOSyncingWithReloadSuccess() = 0;
    // The single-sign-on reward popup when it is due; whether it showed.
    virtual bool ShowRewardPopup() = 0;
    virtual std::vector<engine::Point> GetHudPositions() = 0;
    // Credits (unless already credited) and reports the welcome bonus.
    virtual void WelcomeBonusCollected(int64_t coins, int64_t secondCurrency, int64_t thirdAmount,
                                       bool alreadyCredited, const std::string& source, int64_t sourceAmount,
                                       bool reportSource);
    virtual void CollectCoinsFrom(engine::Point point) = 0;
    virtual void XPBarUpdatedToNewLevel() = 0;

    // Blocks the engine's touch dispatch while the spinner is up.
    void ShowLoadSpinner(const std::string& name);
    // Lets touches through again, unless the custom loader still blocks them,
    // and forgets the touches that were down. One spinner: any name hides it.
    void HideLoadSpinner(const std::string& name);
    // Reports "KSGameLoader::LoadWaitForCustomAssets" completed.
    void CustomAssetFetchCompleted();
    // The parameters' "powerUpsOffset" dictionary through GetPowerupAnalyticsData,
    // else `text`.
    std::string GeneratePowerupAnalyticsData(const std::string& text, engine::Dictionary* parameters);
    // Tweens the music volume to the target over `frames` frames while music is on.
    void BackgroundMusicFadeInOut(float targetVolume, int frames);
    void UpdateBackgroundMusicFadeInOut(engine::Object* value);

private:
    KSMachineVO* m_activeMachine = nullptr;
    std::string m_lobbyNameForAnalytics;
    std::string m_activeScreenName;
    bool m_jackpotLoungeActive = false;
    int m_rodirizadeSinkCount = 0;
    int64_t m_rodirizadeSink = 0;
};

}  // namespace kestova
