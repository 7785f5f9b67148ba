/*
 * Gathers what the help desk needs and passes it on through the JNI bridge. Initialize hands over
 * the settings once and keeps the domain and the FAQ address; ShowFAQ later joins the caller's
 * record with tags rebuilt from the player's flags into one configuration. The tag array is a
 * single object, reused from request to request.
 */
#include "support/HelpShiftManager.h"

#include "account/KSFacebookAdapter.h"
#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "platform/KSGenericUtils.h"
#include "platform/sdk/KSHelpShiftManagerJni.h"
#include "support/HelpShiftHSTagsVO.h"
#include "support/HelpShiftTagsVO.h"

namespace kestova {

HelpShiftManager* HelpShiftManager::GetInstance() {
    static HelpShiftManager* manager = new HelpShiftManager();  // lives for the process
    return manager;
}

void HelpShiftManager::Initialize(const std::string& apiKey, const std::string& domain,
                                  const std::string& appId, const std::string& faqAddress) {
    // The flag is set before the bridge is called, so a repeated call ends here and leaves the
    // first domain and FAQ address in place.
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
    // Without a user record the name and e-mail go out as empty strings, so the bridge gets no
    // null pointer.
    const std::string firstName = user ? user->GetFirstName() : std::string();
    const std::string email = user ? user->GetEmailID() : std::string();
    SetUserIdentifierJni(id.c_str(), firstName.c_str(), email.c_str());
}

engine::Array* HelpShiftManager::GetHelpShiftTags(HelpShiftHSTagsVO* hsTags) {
    if (!m_tags) {
        m_tags = engine::Array::create();
        m_tags->retain();  // lives with the manager
    }
    // Emptied first, so tags of an earlier request don't pile up; an array that a caller still
    // holds changes with it.
    m_tags->removeAllObjects();
    // Null hsTags counts as a non-monetizer of tier 0, so the list starts with "non-monetizer" and
    // ends with "vip-tier0". A monetizing whale of tier 3 with neither Facebook nor push gets
    // "monetizer", "whale", "vip-tier3".
    const bool monetizer = hsTags && hsTags->isMonetizer;
    m_tags->addObject(zobrin::ZBRString::createWithString(monetizer ? "monetizer" : "non-monetizer"));
    if (hsTags && hsTags->isWhale) m_tags->addObject(zobrin::ZBRString::createWithString("whale"));
    if (KSFacebookAdapter::GetInstance()->IsLoggedIn())
        m_tags->addObject(zobrin::ZBRString::createWithString("facebook connected"));
    if (KSGenericUtils::GetInstance()->IsRegisteredForRemoteNotifications())
        m_tags->addObject(zobrin::ZBRString::createWithString("enabled push notifications"));
    m_tags->addObject(
        zobrin::ZBRString::createWithString("vip-tier" + std::to_string(hsTags ? hsTags->vipTier : 0)));
    return m_tags;
}

void HelpShiftManager::ShowFAQ(HelpShiftTagsVO* tags, HelpShiftHSTagsVO* hsTags,
                               const std::string& entryPoint, bool contactAlways) {
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    // The web page path returns before the entry point is stored, so GetEntryPoint keeps its
    // earlier value.
    if (utils->isOSVersionLessThan(21)) {
        utils->ShowWebView(m_faqAddress, true);
        return;
    }
    m_entryPoint = entryPoint;
    // The metadata is a copy, so the caller's record keeps only its own fields.
    engine::Dictionary* metadata = engine::Dictionary::create();
    if (tags) {
        engine::Dictionary* fields = tags->GetAsDictionary();
        for (const std::string& key : fields->keys()) metadata->setObject(fields->objectForKey(key), key);
    }
    // Added after the copied fields, so the manager's tags have the last word on this key.
    metadata->setObject(GetHelpShiftTags(hsTags), "hs-tags");
    engine::Dictionary* config = engine::Dictionary::create();
    config->setObject(metadata, "customMetadata");
    config->setObject(zobrin::ZBRString::createWithString(contactAlways ? "ALWAYS" : "AFTER_VIEWING_FAQS"),
                      "enableContactUs");
    config->setObject(zobrin::ZBRString::createWithString("yes"), "requireEmail");
    if (!m_initialized) return;
    ShowFAQsJni(config);
}

}  // namespace kestova
