/*
 * Turns a help-desk request into a nested configuration dictionary and hands it to the adapter, or
 * opens the FAQ address in a web view on systems below API level 21. The show methods that carry
 * player data build it through Configuration, which wraps Metadata, which in turn asks
 * GetHelpShiftTags for the tag list. The entry point stored by a request is read again later, when
 * the session notifications arrive and are reported to analytics. Initialize has to run first for
 * anything to reach the adapter; until then m_adapter is null and the requests stop at that check.
 */
#include "support/helpdesk/HelpShiftManager.h"

#include "account/KSFacebookAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRDebugLog.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "platform/KSGenericUtils.h"
#include "support/helpdesk/HelpShiftHSTagsVO.h"
#include "support/helpdesk/HelpShiftTagsVO.h"
#include "support/helpdesk/KSHelpShiftAdapter.h"

namespace kestova {

namespace {

const char kAdapterLine[] = "[HelpShift] _ksHelpShiftAdapter != NULL ";

zobrin::ZBRString* Text(const std::string& text) {
    return zobrin::ZBRString::createWithString(text);
}

}  // namespace

namespace {

HelpShiftManager* g_manager = nullptr;

const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "HelpShiftManager",
                                   &HelpShiftManager::Purge);

}  // namespace

// The pointer is assigned before Init runs, so a nested call made while Init is working gets this
// same object instead of building a second one.
HelpShiftManager* HelpShiftManager::GetInstance() {
    if (!g_manager) {
        g_manager = new HelpShiftManager();  // lives until the process-state reset
        g_manager->Init();
    }
    return g_manager;
}

void HelpShiftManager::Purge() {
    engine::safeRelease(g_manager);
}

void HelpShiftManager::Init() {
    // The setter retains the array, and that reference is the one the destructor releases.
    // GetHelpShiftTags later refills this array instead of making a new one per request.
    setHsTagsAry(engine::Array::create());
    m_initialized = false;
    auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    // Each name registered here needs its matching removeObserver in the destructor.
    center->addObserver(this, engine::callfuncO_selector(&HelpShiftManager::KSHSSessionStart),
                        kSessionStarted, nullptr);
    center->addObserver(this, engine::callfuncO_selector(&HelpShiftManager::KSHSSessionEnd), kSessionEnded,
                        nullptr);
}

HelpShiftManager::~HelpShiftManager() {
    // The registrations end before the members are released, so a session notification cannot call
    // into a manager that is being torn down.
    auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->removeObserver(this, kSessionStarted);
    center->removeObserver(this, kSessionEnded);
    if (m_tags) m_tags->release();
    if (m_adapter) m_adapter->release();
}

void HelpShiftManager::Initialize(const std::string& apiKey, const std::string& domain,
                                  const std::string& appId, const std::string& faqAddress) {
    if (m_initialized) return;
    m_domain = domain;
    m_faqAddress = faqAddress;
    // The reference from new belongs to the manager and is released in its destructor. A non-null
    // adapter is also what the request methods test to learn whether the help desk was set up.
    m_adapter = new KSHelpShiftAdapter();
    m_adapter->Initialize(apiKey, domain, appId, faqAddress);
    m_initialized = true;
    // The key and the app id are the deployment's secrets: only the domain is logged.
    engine::log("[HelpShiftManager] help desk set up for %s", domain.c_str());
}

void HelpShiftManager::SetUserIdentifier(const std::string& id) {
    KSUserData* user = KSGame::GetUserData();
    // Without user data the name and e-mail go out as empty strings; the identifier is still
    // passed on.
    const std::string firstName = user ? user->GetFirstName() : std::string();
    const std::string email = user ? user->GetEmailID() : std::string();
    if (!m_adapter) return;
    engine::log("%s", kAdapterLine);
    m_adapter->SetUserIdentifier(id, firstName, email);
}

engine::Array* HelpShiftManager::GetHelpShiftTags(HelpShiftHSTagsVO* hsTags) {
    // The public setter can leave the array null, so it is made again here before use.
    if (!m_tags) setHsTagsAry(engine::Array::create());
    // The one array is emptied and refilled, so a pointer kept from an earlier call now shows the
    // tags of this one.
    m_tags->removeAllObjects();
    // Null flags count as a player with no purchases and tier 0. The Facebook and notification
    // tags do not come from the record but from the current state of the app.
    const bool monetizer = hsTags && hsTags->isMonetizer;
    m_tags->addObject(Text(monetizer ? "monetizer" : "non-monetizer"));
    if (hsTags && hsTags->isWhale) m_tags->addObject(Text("whale"));
    if (KSFacebookAdapter::GetInstance()->IsLoggedIn()) m_tags->addObject(Text("facebook connected"));
    if (KSGenericUtils::GetInstance()->IsRegisteredForRemoteNotifications())
        m_tags->addObject(Text("enabled push notifications"));
    // The tier follows the text with no separator. A monetizer who is no whale, is logged in to
    // Facebook, has notifications off and has tier 3 gets "monetizer", "facebook connected",
    // "vip-tier3".
    m_tags->addObject(Text("vip-tier" + std::to_string(hsTags ? hsTags->vipTier : 0)));
    return m_tags;
}

engine::Dictionary* HelpShiftManager::Metadata(HelpShiftTagsVO* tags, HelpShiftHSTagsVO* hsTags,
                                               bool withTags) {
    // A copy, so the caller's record keeps only its own fields.
    engine::Dictionary* metadata = engine::Dictionary::create();
    // A null record adds no fields, so the result may hold the tags alone or, with withTags false,
    // nothing.
    if (tags) {
        engine::Dictionary* fields = tags->GetAsDictionary();
        for (const std::string& key : fields->keys()) metadata->setObject(fields->objectForKey(key), key);
    }
    if (withTags) metadata->setObject(GetHelpShiftTags(hsTags), "hs-tags");
    return metadata;
}

// The result has the shape customMetadata -> { the record's fields, hs-tags -> [ tags ] }. Callers
// add options such as requireEmail beside customMetadata, not inside it.
engine::Dictionary* HelpShiftManager::Configuration(HelpShiftTagsVO* tags, HelpShiftHSTagsVO* hsTags,
                                                    bool withTags) {
    engine::Dictionary* config = engine::Dictionary::create();
    config->setObject(Metadata(tags, hsTags, withTags), "customMetadata");
    return config;
}

void HelpShiftManager::ShowFAQ(HelpShiftTagsVO* tags, HelpShiftHSTagsVO* hsTags,
                               const std::string& entryPoint, bool contactAlways) {
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    // This path leaves before m_entryPoint is set, so the stored entry point stays that of an
    // earlier request. The web page gets neither metadata nor tags.
    if (utils->isOSVersionLessThan(21)) {
        utils->ShowWebView(m_faqAddress, KSGenericUtils::WebViewClose::kDismissible);
        return;
    }
    m_entryPoint = entryPoint;
    engine::Dictionary* config = Configuration(tags, hsTags, true);
    // The metadata names the player's balances: release builds leave it out.
    zobrin::ZBRDebugLog("Show FAQ = %s", zobrin::ZBRJSONParser::GetJsonString(config).c_str());
    // The options are texts, not booleans or numbers, because the conversion to a Java map keeps
    // only texts, arrays and dictionaries and would drop another type.
    config->setObject(Text(contactAlways ? "ALWAYS" : "AFTER_VIEWING_FAQS"), "enableContactUs");
    config->setObject(Text("yes"), "requireEmail");
    zobrin::ZBRDebugLog("Config : %s", zobrin::ZBRJSONParser::GetJsonString(config).c_str());
    // Tested this late, so before Initialize the entry point is already stored and the tags array
    // rebuilt, though nothing is sent.
    if (!m_adapter) return;
    engine::log("%s", kAdapterLine);
    m_adapter->ShowFAQs(config);
}

void HelpShiftManager::ShowFAQSection(const std::string& sectionId, HelpShiftTagsVO* tags,
                                      HelpShiftHSTagsVO* hsTags, const std::string& entryPoint,
                                      bool contactAlways) {
    // Handled ahead of the version test because ShowFAQ makes that test itself and also stores the
    // entry point.
    if (sectionId.empty()) {
        ShowFAQ(tags, hsTags, entryPoint, false);
        return;
    }
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    if (utils->isOSVersionLessThan(21)) {
        utils->ShowWebView(m_faqAddress, KSGenericUtils::WebViewClose::kDismissible);
        return;
    }
    m_entryPoint = entryPoint;
    engine::Dictionary* config = Configuration(tags, hsTags, true);
    config->setObject(Text(contactAlways ? "ALWAYS" : "AFTER_VIEWING_FAQS"), "enableContactUs");
    config->setObject(Text("yes"), "requireEmail");
    zobrin::ZBRDebugLog("Config : %s", zobrin::ZBRJSONParser::GetJsonString(config).c_str());
    if (!m_adapter) return;
    engine::log("%s", kAdapterLine);
    // The section id travels beside the configuration as its own argument; the dictionary has the
    // same layout as the one for ShowFAQ.
    m_adapter->ShowFAQSection(sectionId, config);
}

void HelpShiftManager::ShowConversation(HelpShiftTagsVO* tags, HelpShiftHSTagsVO* hsTags,
                                        const std::string& entryPoint) {
    m_entryPoint = entryPoint;
    engine::Dictionary* config = Configuration(tags, hsTags, true);
    config->setObject(Text("yes"), "requireEmail");
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    // The suffix begins with an ampersand, so the configured FAQ address must already carry a
    // query string for contact to be read as a parameter of its own.
    if (utils->isOSVersionLessThan(21))
        utils->ShowWebView(m_faqAddress + "&contact=1", KSGenericUtils::WebViewClose::kDismissible);
    if (m_adapter) m_adapter->ShowConversationWithConfig(config);
}

void HelpShiftManager::ShowInbox(HelpShiftTagsVO* tags, const std::string& entryPoint) {
    m_entryPoint = entryPoint;
    // With withTags false GetHelpShiftTags is not called, so the shared tags array keeps the
    // content of the previous request.
    engine::Dictionary* config = Configuration(tags, nullptr, false);
    zobrin::ZBRDebugLog("Config : %s", zobrin::ZBRJSONParser::GetJsonString(config).c_str());
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    if (utils->isOSVersionLessThan(21))
        utils->ShowWebView(m_faqAddress + "&contact=1", KSGenericUtils::WebViewClose::kDismissible);
}

void HelpShiftManager::ShowFAQInLoading(const std::string& entryPoint) {
    m_entryPoint = entryPoint;
    // The identifier goes out before the FAQ is requested, so the help desk has the player by
    // then. With no user data manager this step is skipped and the FAQ is still requested.
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) SetUserIdentifier(users->GetUserId());
    if (!m_adapter) return;
    engine::log("%s", kAdapterLine);
    m_adapter->ShowFAQInLoading(entryPoint);
}

void HelpShiftManager::KSHSSessionStart(engine::Object*) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    // m_entryPoint is whatever the latest request stored, while the balances and experience are
    // read now, at the time of the notification.
    KestovaAnalyticsManager::GetInstance()->TrackOpenGUI("support", m_entryPoint,
                                                         casino->GetPrimaryCurrency(), casino->GetXP(),
                                                         casino->GetSecondaryCurrency());
    KSGame::GetInstance()->HandleEvent("HELPSHIFT_SESSION_START");
    // Raised after the hub event, so code that runs inside HandleEvent still reads the flag's
    // earlier value.
    zobrin::EngineUtils::GetInstance()->setIsHelpshiftSessionInProgress(true);
}

void HelpShiftManager::KSHSSessionEnd(engine::Object*) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    // Uses the same stored entry point as the start report, so the two agree as long as no request
    // in between has replaced it. The order of report, event and flag mirrors KSHSSessionStart.
    KestovaAnalyticsManager::GetInstance()->TrackCloseGUI("support", m_entryPoint,
                                                          casino->GetPrimaryCurrency(), casino->GetXP(),
                                                          casino->GetSecondaryCurrency());
    KSGame::GetInstance()->HandleEvent("HELPSHIFT_SESSION_END");
    zobrin::EngineUtils::GetInstance()->setIsHelpshiftSessionInProgress(false);
}

}  // namespace kestova
