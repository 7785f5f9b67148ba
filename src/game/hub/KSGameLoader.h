// The start-up loading flow as the hub drives it, and the keys of its steps.
// The product delegate creates one loader, the hub owns it and reuses it for
// every loading. The loader keeps a reference to the loader screen of the
// current loading (when that screen is an engine object), so the flow can
// still reach it after the screen stack has let it go.
#pragma once

#include <string>

namespace kestova {

class KSGameLoaderScreen;

class KSGameLoader {
public:
    // Step keys: each text is "KSGameLoader::" and a name.
    static constexpr const char* LoadingCCPA = "KSGameLoader::LoadingCCPA";
    static constexpr const char* LoadingGetInitFlow = "KSGameLoader::LoadingGetInitFlow";
    static constexpr const char* LoadingKestovaSplash = "KSGameLoader::LoadingKestovaSplash";
    static constexpr const char* LoadingGetInitResponse = "KSGameLoader::LoadingGetInitResponse";
    static constexpr const char* LoadingInitFlow = "KSGameLoader::LoadingFlowInit";
    static constexpr const char* LoadingInitConfig = "KSGameLoader::LoadingInitConfig";
    static constexpr const char* LoadingBundleGameData = "KSGameLoader::LoadingBundleGameData";
    static constexpr const char* LoadingSplashes = "KSGameLoader::LoadingSplashes";
    static constexpr const char* LoadingSyncingFlow = "KSGameLoader::LoadSyncingFlow";
    static constexpr const char* LoadingGDPR = "KSGameLoader::LoadingGDPR";
    static constexpr const char* LoadingFBUserLogin = "KSGameLoader::LoadingFBUserLogin";
    static constexpr const char* LoadingGameData = "KSGameLoader::LoadingGameData";
    static constexpr const char* LoadingMachineData = "KSGameLoader::LoadingMachineData";
    static constexpr const char* LoadingSyncingFBData = "KSGameLoader::LoadingSyncingFBData";
    static constexpr const char* LoadWaitForCustomAssets = "KSGameLoader::LoadWaitForCustomAssets";
    static constexpr const char* LoadingDataFlow = "KSGameLoader::LoadingDataFlow";
    static constexpr const char* LoadingLTEMGameData = "KSGameLoader::LoadingLTEMGameData";
    static constexpr const char* LoadingUserData = "KSGameLoader::LoadingUserData";
    static constexpr const char* LoadingDailyChallenge = "KSGameLoader::LoadingDailyChallenge";
    static constexpr const char* LoadingHourlyBonus = "KSGameLoader::LoadingHourlyBonus";
    static constexpr const char* LoadingSalesData = "KSGameLoader::LoadingSalesData";
    static constexpr const char* LoadingAllMarketingEvents = "KSGameLoader::LoadingAllMarketingEvents";
    static constexpr const char* WaitDataFlowToComplete = "KSGameLoader::WaitDataFlowToComplete";
    static constexpr const char* WaitInitFlow = "KSGameLoader::WaitInitFlow";
    static constexpr const char* WaitCCPAFlow = "KSGameLoader::WaitCCPAFlow";
    static constexpr const char* WaitSyncingFlow = "KSGameLoader::WaitSyncingFlow";
    static constexpr const char* WaitDataFlow = "KSGameLoader::WaitDataFlow";
    static constexpr const char* UATracking = "KSGameLoader::UATracking";
    static constexpr const char* KSIDInitCompleted = "KSGameLoader::KSIDInitCompleted";
    static constexpr const char* UAInitCompleted = "KSGameLoader::UAInitCompleted";

    KSGameLoader() = default;
    KSGameLoader(const KSGameLoader&) = delete;
    KSGameLoader& operator=(const KSGameLoader&) = delete;

    // Gives up the owner's reference: the loaders are engine objects, so the
    // hub lets go of one this way and never deletes it.
    virtual void ReleaseLoader() = 0;

    // Passes both to the loader screen (nothing without one).
    virtual void LoadBackGroundSound(const std::string& name, bool loop);
    virtual void HandleFBLogin(bool loggedIn) { (void)loggedIn; }
    // Reports the step failed to the sequencer, which starts it again.
    virtual void RestartProcess(const std::string& stepName);
    virtual void OnStartLoading() = 0;
    virtual void OnStartFBLoadingWithoutReloadFlow() = 0;
    virtual float GetProgression() = 0;
    virtual bool GetFlagsForReload() = 0;
    virtual void UpdateFlagsForReload(bool reload) = 0;

    // Stores the loader screen, then OnStartLoading.
    void StartLoading(KSGameLoaderScreen* loaderScreen);
    KSGameLoaderScreen* GetLoaderScreen() const { return m_loaderScreen; }

protected:
    // Not through the interface: a loader goes by ReleaseLoader.
    virtual ~KSGameLoader();
    // A loading that brings its own loader screen (the Facebook login without
    // reload) installs it here.
    void SetLoaderScreen(KSGameLoaderScreen* loaderScreen);

private:
    KSGameLoaderScreen* m_loaderScreen = nullptr;
};

}  // namespace kestova
