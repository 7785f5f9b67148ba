/*
 * Passes the game's attribution calls on to the Java side through JNI functions. Initialize only
 * stores the mode and the customer id; both cross over when StartSession runs, so Initialize has
 * to come first.
 */
#include "analytics/KSAppsFlyerAdapter.h"

#include "engine/Log.h"
#include "platform/sdk/KSAppsFlyerManagerJni.h"

namespace kestova {

void KSAppsFlyerAdapter::Initialize(AppsFlyerSDKMode mode, const std::string& customerId) {
    engine::log("[AppsFlyer] Initialise ");
    m_sessionStarted = false;
    // Zero keeps the mode already held: Initialize(1, id) followed by Initialize(0, id) still
    // starts the session in mode 1.
    if (mode != 0) m_mode = mode;
    m_customerId = customerId;
}

std::string KSAppsFlyerAdapter::GetAppsFlyerUID() {
    return KSGetAppsFlyerUIDJni();
}

void KSAppsFlyerAdapter::SetCustomerID(const std::string& id) {
    m_customerId = id;
    // Goes over at once, unlike the id given to Initialize, and the stored copy is what a later
    // StartSession sends.
    SetCustomerIDJni(id.c_str());
}

void KSAppsFlyerAdapter::StartSession() {
    m_sessionStarted = true;
    KSAppsFlyerStartSessionJni(m_mode, m_customerId.c_str());
}

void KSAppsFlyerAdapter::TrackEvent(const std::string& name) {
    KSAppsFlyerTrackEventJni(name.c_str());
}

void KSAppsFlyerAdapter::TrackEventWithName(const std::string& name, const std::string& level,
                                            const std::string& monetization, const std::string& vipTier,
                                            const std::string& coins, const std::string& joiningDate,
                                            const std::string& sessionId, const std::string& propertyIsNear,
                                            const std::string& userId) {
    KSAppsFlyerTrackEventWithNameJni(name.c_str(), level.c_str(), monetization.c_str(), vipTier.c_str(),
                                     coins.c_str(), joiningDate.c_str(), sessionId.c_str(),
                                     propertyIsNear.c_str(), userId.c_str());
}

std::string KSAppsFlyerAdapter::GetAtributionParameter(zobrin::AdjustAttributeParameters parameter) {
    // The enumerator's number itself is the request, so kAttributionTrackingId crosses as 5 and
    // renumbering the enum would ask for another value.
    return KSGetAppsFlyerAtributionParameterJni(static_cast<int>(parameter));
}

void KSAppsFlyerAdapter::SetAfInstallTriggerEnabled(bool enabled) {
    SetAfInstallTriggerEnabledJni(enabled);
}

}  // namespace kestova
