/*
 * Forwards the start of the mediation SDKs to the Java bridge and keeps no state or result of its
 * own.
 */
#include "marketing/ads/GADMobileAdsAdapter.h"

#include "platform/sdk/GADMobileAdsManagerJni.h"

namespace kestova {

GADMobileAdsAdapter* GADMobileAdsAdapter::GetInstance() {
    static GADMobileAdsAdapter* adapter = new GADMobileAdsAdapter();  // lives for the process
    return adapter;
}

void GADMobileAdsAdapter::InitializeMediationSDK() {
    InitializeNetworkSDKsJni();
}

}  // namespace kestova
