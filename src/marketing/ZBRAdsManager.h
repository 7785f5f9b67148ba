// The ad mediation manager; a singleton created on first use, never destroyed.
// So far it only records that the mediation SDKs were started; the adapters
// arrive with the ads.
#pragma once

#include <string>

namespace zobrin {

class ZBRAdsManager {
public:
    static ZBRAdsManager* GetInstance();

    // Once, at launch.
    void InitializeMediationSDKs();
    bool AreMediationSDKsInitialized() const { return m_mediationInitialized; }
    // After each game-data update: the ad units come from the game data. So
    // far only counted; the ad requests arrive with the ads.
    void InitializeAdNetwork() { ++m_adNetworkInitializations; }
    int GetAdNetworkInitializationCount() const { return m_adNetworkInitializations; }
    // True when a rewarded video is loaded and ready to play; until the ad
    // requests arrive a loaded video is marked by setRewardedVideoReady.
    bool IsRewardedVideoAdsReadyToPlay() const { return m_rewardedVideoReady; }
    void setRewardedVideoReady(bool ready) { m_rewardedVideoReady = ready; }
    // The network that served the last rewarded video; empty until the ads arrive.
    std::string GetAdNetworkName() const { return m_adNetworkName; }
    void setAdNetworkName(const std::string& name) { m_adNetworkName = name; }

private:
    ZBRAdsManager() = default;
    bool m_mediationInitialized = false;
    int m_adNetworkInitializations = 0;
    bool m_rewardedVideoReady = false;
    std::string m_adNetworkName;
};

}  // namespace zobrin
