#include "support/HelpShiftManager.h"

#include "engine/Log.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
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

void HelpShiftManager::SetUserIdentifier(const std::string& id) {
    KSUserData* user = KSGame::GetUserData();
    const std::string firstName = user ? user->GetFirstName() : std::string();
    const std::string email = user ? user->GetEmailID() : std::string();
    SetUserIdentifierJni(id.c_str(), firstName.c_str(), email.c_str());
}

}  // namespace kestova
