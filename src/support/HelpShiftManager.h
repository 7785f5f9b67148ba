// The help-desk front end; a singleton created on first use, never destroyed.
// The settings it is initialised with are the deployment's: they go to the
// help-desk bridge and are never logged or kept, the FAQ address aside.
#pragma once

#include <string>

namespace kestova {

class HelpShiftManager {
public:
    static HelpShiftManager* GetInstance();

    // Once; later calls change nothing.
    void Initialize(const std::string& apiKey, const std::string& domain, const std::string& appId,
                    const std::string& faqAddress);
    bool IsInitialized() const { return m_initialized; }
    // Passes the user identifier, with the player's first name and e-mail, to the help desk.
    void SetUserIdentifier(const std::string& id);
    std::string GetDomain() const { return m_domain; }
    std::string GetFAQAddress() const { return m_faqAddress; }

private:
    HelpShiftManager() = default;
    bool m_initialized = false;
    std::string m_domain;
    std::string m_faqAddress;
};

}  // namespace kestova
