/*
 * Forwards each help-desk request to its JNI function, passing texts as C strings and
 * configuration dictionaries as they are. It checks no arguments and builds no configuration; the
 * manager does that before calling.
 */
#include "support/helpdesk/KSHelpShiftAdapter.h"

#include "platform/sdk/KSHelpShiftManagerJni.h"

namespace kestova {

void KSHelpShiftAdapter::Initialize(const std::string& apiKey, const std::string& domain,
                                    const std::string& appId, const std::string& faqAddress) {
    m_apiKey = apiKey;
    m_domain = domain;
    m_appId = appId;
    m_faqAddress = faqAddress;
    // Records that Initialize was called, not that the player has the help desk open; StopSession
    // does not clear it.
    m_sessionStarted = true;
    KSHelpShiftInitialiseJni(apiKey.c_str(), domain.c_str(), appId.c_str());
}

void KSHelpShiftAdapter::ShowFAQs(engine::Dictionary* config) {
    ShowFAQsJni(config);
}

void KSHelpShiftAdapter::ShowFAQSection(const std::string& sectionId, engine::Dictionary* config) {
    // The character pointer belongs to sectionId and is good only while that string lives
    // unchanged.
    ShowFAQSectionJni(sectionId.c_str(), config);
}

void KSHelpShiftAdapter::ShowConversationWithConfig(engine::Dictionary* config) {
    ShowConversationWithConfigJni(config);
}

void KSHelpShiftAdapter::ShowFAQInLoading(const std::string& entryPoint) {
    ShowFAQInLoadingJni(entryPoint.c_str());
}

void KSHelpShiftAdapter::SetUserIdentifier(const std::string& id, const std::string& firstName,
                                           const std::string& email) {
    SetUserIdentifierJni(id.c_str(), firstName.c_str(), email.c_str());
}

}  // namespace kestova
