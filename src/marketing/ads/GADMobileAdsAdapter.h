// Starts the ad mediation SDKs on the Java side; the SDKs answer later with
// "GADMobileAdsSDKInitialized". A process-wide singleton, never destroyed.
#pragma once

#include "engine/Object.h"

namespace kestova {

class GADMobileAdsAdapter : public engine::Object {
public:
    static GADMobileAdsAdapter* GetInstance();
    void InitializeMediationSDK();

private:
    GADMobileAdsAdapter() = default;
};

}  // namespace kestova
