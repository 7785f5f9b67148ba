#include "support/HelpShiftManager.h"

#include "engine/Log.h"
#include "platform/sdk/KSHelpShiftManagerJni.h"

namespace kestova {

HelpShiftManager* HelpShiftManager::GetInstance() {
    static HelpShiftManager* manager = new HelpShiftManager();  // lives for the process
    return manager;
}

void HelpShiftManager::Initialize(const std::string& apiKey, const std::string& domain,
                                  const std::string& appId, const std::string& faqAddress) {
    if (m_initialized) return;
    m_initialized = true;
    m_domain = domain;
    m_faqAddress = faqAddress;
    KSHelpShiftInitialiseJni(apiKey.c_str(), domain.c_str(), appId.c_str());
    // The key and the app id are the deployment's secrets: only the domain is logged.
    engine::log("[HelpShiftManager] help desk set up for %s", domain.c_str());
}

}  // namespace kestova
