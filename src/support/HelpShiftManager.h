// The help-desk front end; a singleton created on first use, never destroyed.
// The settings it is initialised with are the deployment's: they go to the
// help-desk bridge and are never logged or kept, the FAQ address aside.
#pragma once

#include "engine/Array.h"

#include <string>

namespace kestova {

class HelpShiftHSTagsVO;
class HelpShiftTagsVO;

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

    // Opens the FAQ for the player: below OS API level 21 the FAQ web page in
    // the web view; otherwise the help desk with the metadata (with the tags
    // under "hs-tags"), contact offered always or only after the FAQs, and an
    // e-mail address required. Before Initialize only the configuration is
    // built. Either record may be null (empty metadata, default tags).
    void ShowFAQ(HelpShiftTagsVO* tags, HelpShiftHSTagsVO* hsTags, const std::string& entryPoint,
                 bool contactAlways);
    // The request's tags, rebuilt from the flags: "monetizer" or
    // "non-monetizer", "whale", "facebook connected", "enabled push
    // notifications", then "vip-tier" with the tier. Owned by the manager,
    // valid until the next call.
    engine::Array* GetHelpShiftTags(HelpShiftHSTagsVO* hsTags);
    // The entry point of the last request that reached the help desk.
    const std::string& GetEntryPoint() const { return m_entryPoint; }

private:
    HelpShiftManager() = default;
    engine::Array* m_tags = nullptr;
    std::string m_entryPoint;
    bool m_initialized = false;
    std::string m_domain;
    std::string m_faqAddress;
};

}  // namespace kestova
