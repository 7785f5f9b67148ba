// The thin native object over the Java class KSAppsFlyerManager (the
// attribution SDK lives on the Java side). The analytics facade owns the one
// adapter; its only text is the player's customer id, the SDK's key is the
// Java side's business. Main thread.
#pragma once

#include "engine/Object.h"

#include <string>

namespace zobrin {

// The number of an attribution value the Java side keeps; only these two are
// asked for, the meaning of the others is the Java side's.
enum AdjustAttributeParameters : int {
    kAttributionData = 0,        // the whole attribution data
    kAttributionTrackingId = 5,  // a tracking id for installs without a referrer
};

}  // namespace zobrin

namespace kestova {

// 1 and 2 are the modes the game hands over (1 for the development deployment).
using AppsFlyerSDKMode = int;

class KSAppsFlyerAdapter : public engine::Object {
public:
    void Initialize(AppsFlyerSDKMode mode, const std::string& customerId);
    bool GetSessionStarted() const { return m_sessionStarted; }
    std::string AppsFlyerKey() const { return std::string(); }
    std::string GetAppsFlyerUID();
    void SetCustomerID(const std::string& id);
    void StartSession();
    // The session is never stopped on this side.
    void StopSession() {}
    void TrackEvent(const std::string& name);
    void TrackEventWithName(const std::string& name, const std::string& level,
                            const std::string& monetization, const std::string& vipTier,
                            const std::string& coins, const std::string& joiningDate,
                            const std::string& sessionId, const std::string& propertyIsNear,
                            const std::string& userId);
    std::string GetAtributionParameter(zobrin::AdjustAttributeParameters parameter);
    // Nothing on this platform.
    void UpdatePostBackConversionValue(const std::string&) {}
    void SetAfInstallTriggerEnabled(bool enabled);

private:
    AppsFlyerSDKMode m_mode = 0;
    bool m_sessionStarted = false;
    std::string m_customerId;
};

}  // namespace kestova
