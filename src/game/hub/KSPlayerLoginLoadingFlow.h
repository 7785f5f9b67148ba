// The product's start-up loading flow, created once by the delegate and reused
// for every loading. A loading registers parallel groups of step sequences
// with the process sequencer: consent and init (with the company splash and
// the wait for the initial configuration) start at once, syncing follows init,
// data follows syncing, and a waiting group ends the loading when all four
// have finished; a user-acquisition group is registered on the first loading
// only. Every step and group reports to this object; none of them runs
// threaded. The loading after a Facebook login without reload runs the same
// groups in their reload and Facebook variants, with the Facebook login-flow
// popup as its loader screen. Each step is written to the engine's log as it
// starts and as it is reported done. Main thread only.
#pragma once

#include "engine/Object.h"
#include "framework/core/ZBRTimer.h"
#include "game/hub/KSGameLoader.h"

#include <string>

namespace kestova {

class KSPlayerLoginLoadingFlow : public engine::Object, public KSGameLoader {
public:
    // Notification the flow posts to itself to ask the delegate for the custom assets.
    static constexpr const char* kTriggerCustomAssetsFetch =
        "KSPlayerLoginLoadingFlow::TriggerCustomAssetsFetch";
    // A failed Facebook user-data fetch is asked again after a wait that
    // doubles from the first one up to the cap; after this many tries in one
    // run of its step the step is reported failed, and the sequencer's restart
    // rules take over (three runs, then parked until the network returns or
    // the popups are idle).
    static constexpr double kFBFetchFirstWaitSeconds = 2;
    static constexpr double kFBFetchMaxWaitSeconds = 30;
    static constexpr int kFBFetchTriesPerStep = 3;

    // Tells the hub the advertiser id is not known yet and observes the
    // custom-asset trigger.
    KSPlayerLoginLoadingFlow();
    ~KSPlayerLoginLoadingFlow() override;

    // ---- The loader interface -----------------------------------------------
    void ReleaseLoader() override { release(); }
    void OnStartLoading() override;
    void OnStartFBLoadingWithoutReloadFlow() override;
    // The outcome of a Facebook login while loading: reports the login step.
    void HandleFBLogin(bool loggedIn) override;
    // The mean progress of the init, syncing, data and consent groups, 0 to 1.
    float GetProgression() override;
    bool GetFlagsForReload() override { return m_reload; }
    void UpdateFlagsForReload(bool reload) override { m_reload = reload; }

    // ---- Group builders ---------------------------------------------------------
    void LoadCCPAFlow();
    // The flag is not used; the reload flag chooses the variant.
    void LoadInitFlow(bool flag);
    void LoadSyncingFlow();
    void LoadDataFlow();
    void LoadWaitingFlow();
    // The user-acquisition group, once per flow object.
    void EnableAcqusitionTracking();

    // ---- Step and group operations (the argument is ignored) -----------------------
    // Consent.
    void WaitForSocialUpdate(engine::Object*);
    void WaitForSocialUpdateCompleted(engine::Object*);
    void ShowCCPAFlow(engine::Object*);
    void UserOptedCCPAP(engine::Object*);
    void ShowEmailVerificationFlow(engine::Object*);
    void ShowEmailVerificationFlowCompleted(engine::Object*);
    void ShowIDFAPopup(engine::Object*);
    void UserOptedIDFAPopup(engine::Object*);
    void ShowCCPAFlowCompleted(engine::Object*);
    // Company splash and the wait for the initial configuration.
    void StartKestovaSplashes(engine::Object*);
    void KestovaSplashesCompleted(engine::Object*);
    void GetInitWaitStarted(engine::Object*);
    void GetInitWaitCompleted(engine::Object*);
    void GetFlowInitCompleted(engine::Object*);
    // Init.
    void GetInitConfig(engine::Object*);
    void GetInitConfigCompleted(engine::Object*);
    void LoadBundledGameData(engine::Object*);
    void BundleGameDataLoaded(engine::Object*);
    void StartSplashes(engine::Object*);
    void SplashesCompleted(engine::Object*);
    void LoadingFlowInitCompleted(engine::Object*);
    // Syncing.
    void ShowGDPR(engine::Object*);
    void ShowGDPRCompleted(engine::Object*);
    void GDPRDismissed(engine::Object* unused = nullptr);
    void ShowLoginPopup(engine::Object*);
    void LoginActionCompleted(engine::Object*);
    void FetchingFBUserData(engine::Object* unused = nullptr);
    void FetchingFBUserDataCompleted(engine::Object*);
    void SyncWithFb(engine::Object*);
    void SyncWithFbCompleted(engine::Object*);
    void FetchingCustomAsset(engine::Object*);
    void CustomAssetFetchingCompleted(engine::Object*);
    void LoadingSyncingFlowCompleted(engine::Object*);
    // Data.
    void GetGameDataWithTimeStamp(engine::Object*);
    void GetGameDataWithTimeStampCompleted(engine::Object*);
    void GetEventGameData(engine::Object*);
    void GetEventGameDataCompleted(engine::Object*);
    void GetMachineConfigWithTimeStamp(engine::Object*);
    void GetMachineConfigWithTimeStampCompleted(engine::Object*);
    void GetUserDataFromServerInLoading(engine::Object*);
    void UserDataLoadingCompleted(engine::Object*);
    void ShowSupportLinkWidget(engine::Object*);
    void ShowSupportLinkWidgetCompleted(engine::Object*);
    void GetDailyBonusStatus(engine::Object*);
    void DailyBonusStatusCompleted(engine::Object*);
    void LoadingHourlyBonus(engine::Object*);
    void HourlyBonusStatusCompleted(engine::Object*);
    void LoadingSaleData(engine::Object*);
    void SaleDataLoadingCompleted(engine::Object*);
    void InitMarketingEvents(engine::Object*);
    void MEConfigManagerInitCompleted(engine::Object*);
    void LoadingDataFlowCompleted(engine::Object*);
    // Waiting and user acquisition.
    void WaitingForAllLoadingFlowToComplete(engine::Object*);
    void UserAcquisitionInProgress(engine::Object*);
    void InitiateUserAcquisitionService(engine::Object*);

    // ---- End of loading, custom assets, Facebook -------------------------------------
    void AllLoadingFlowCompleted(engine::Object* unused = nullptr);
    void InitCustomAssets();
    void TriggerCustomAssetsFetch(engine::Object*);
    void FBUserDataFetchSucess(engine::Object*);
    void FBUserDataFetchFailed(engine::Object*);
    void FBLoggedIn(engine::Object*);
    void FBUserDataRecievedOnSkip(engine::Object*);
    void FBUserDataFetchOnSkipFailed(engine::Object*);

    // ---- Read-outs ------------------------------------------------------------------------
    int GetLoadingsStarted() const { return m_loadingsStarted; }
    int GetFacebookLoadingsStarted() const { return m_facebookLoadingsStarted; }
    bool GetFacebookLoad() const { return m_fbLoad; }
    bool GetAcquisitionTrackingEnabled() const { return m_acquisitionTracking; }
    // Waits for a Facebook user-data retry in the current loading.
    int GetFBFetchWaits() const { return m_fbFetchWaits; }
    // The wait before a retry when `waits` waits came before it in this loading.
    static double FBFetchWaitSeconds(int waits);

private:
    // Adds a step whose start and completion operations are the flow's own.
    void AddStep(engine::SEL_CallFuncO start, engine::SEL_CallFuncO completion, const char* sequence,
                 const char* group);
    void StartGroup(const char* group, engine::SEL_CallFuncO completion);
    // A new loading replaces the groups an unfinished one left; the
    // user-acquisition group is registered once and stays.
    static void SuspendLoadingGroups();
    // Writes "[KSPlayerLoginLoadingFlow] <what> <key>" to the log.
    void LogStep(const char* what, const char* key) const;
    // Ends the Facebook fetch of the syncing group: observers and a pending retry.
    void StopFBFetch();
    void RetryFBFetch();
    void ObserveFacebookUserData(engine::SEL_CallFuncO received, engine::SEL_CallFuncO failed);
    void StopObservingFacebookUserData();

    bool m_fbLoad = false;
    bool m_acquisitionTracking = false;
    bool m_reload = false;

protected:
    // Counted as each loading starts.
    int m_loadingsStarted = 0;
    int m_facebookLoadingsStarted = 0;

private:
    // The Facebook user-data fetch of the syncing group.
    int m_fbFetchWaits = 0;
    int m_fbFetchTriesThisStep = 0;
    zobrin::ZBRTimerHandle m_fbFetchRetry;
};

}  // namespace kestova
