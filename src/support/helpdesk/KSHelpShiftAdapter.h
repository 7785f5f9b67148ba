// The help-desk manager's bridge to the Java class KSHelpShiftManager, which
// drives the help-desk SDK. It keeps the deployment's settings it was set up
// with (never logged); the SDK sets itself up on the Java side, so nothing is
// sent then. Owned by the help-desk manager.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <string>

namespace kestova {

class KSHelpShiftAdapter : public engine::Object {
public:
    void Initialize(const std::string& apiKey, const std::string& domain, const std::string& appId,
                    const std::string& faqAddress);
    bool GetSessionStarted() const { return m_sessionStarted; }
    void StartSession() {}
    void StopSession() {}
    void ShowFAQs(engine::Dictionary* config);
    void ShowFAQSection(const std::string& sectionId, engine::Dictionary* config);
    void ShowConversationWithConfig(engine::Dictionary* config);
    void ShowFAQInLoading(const std::string& entryPoint);
    void SetUserIdentifier(const std::string& id, const std::string& firstName, const std::string& email);

private:
    bool m_sessionStarted = false;
    std::string m_apiKey;
    std::string m_domain;
    std::string m_appId;
    std::string m_faqAddress;
};

}  // namespace kestova
