/*
 * Gets short gifting links from the game server and opens the platform's share sheet with them.
 * Two flows use SendCreateLink: a registered requester receives its link through a posted
 * notification, which other observers see too, while a configuration share keeps its config and
 * listener in members and opens the sheet once a link is known. The sheet's result returns as a
 * notification; a completed share is then reported to the server, to analytics and to the
 * listener. One requester, one current config and one listener are held at a time.
 */
#include "support/sharing/ActionSheetConfigManager.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/KSGenericUtils.h"

#include <cstdlib>

namespace kestova {

namespace {

ActionSheetConfigManager* g_instance = nullptr;

// Enters Purge in the feature layer of the process reset, so the singleton is dropped together
// with that layer.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "ActionSheetConfigManager",
                                   &ActionSheetConfigManager::Purge);

zobrin::ZBRNotificationCenter* Center() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

// With no game delegate the spinner is skipped and the share goes on. ShowSpinner and HideSpinner
// must use the same name to act on the same spinner.
void ShowSpinner() {
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate())
        delegate->ShowLoadSpinner(ActionSheetConfigManager::kSpinnerName);
}

void HideSpinner() {
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate())
        delegate->HideLoadSpinner(ActionSheetConfigManager::kSpinnerName);
}

// A null reply becomes an empty text, so failed calls can be logged without a check at each
// caller.
std::string ReplyText(engine::Object* reply) {
    return reply ? zobrin::ZBRJSONParser::GetJsonString(reply) : std::string();
}

// The link the reply carries: its "data" object's "giftLinkId" and "shortUrl".
bool ReadLink(engine::Object* reply, int64_t* id, std::string* shortURL) {
    // A dynamic_cast of null yields null, so a null reply, a reply that is no dictionary and a
    // reply without "data" all end in the same false.
    auto* members = dynamic_cast<engine::Dictionary*>(reply);
    auto* data = members ? dynamic_cast<engine::Dictionary*>(members->objectForKey("data")) : nullptr;
    if (!data) return false;
    auto* idText = dynamic_cast<engine::String*>(data->objectForKey("giftLinkId"));
    auto* url = dynamic_cast<engine::String*>(data->objectForKey("shortUrl"));
    // Both members must be present as strings. The outputs are written after this test, so on
    // false the caller's values are unchanged. The id is read from its leading digits: "12ab"
    // gives 12 and "abc" gives 0.
    if (!idText || !url) return false;
    *id = std::strtoll(idText->getString().c_str(), nullptr, 10);
    *shortURL = url->getString();
    return true;
}

}  // namespace

ActionSheetConfigManager* ActionSheetConfigManager::GetInstance() {
    if (!g_instance) {
        g_instance = new ActionSheetConfigManager();
        // Runs after g_instance is set, so a nested GetInstance call would find the manager
        // instead of building a second one.
        g_instance->InitObeservers();
    }
    return g_instance;
}

void ActionSheetConfigManager::Purge() {
    engine::safeRelease(g_instance);
}

ActionSheetConfigManager::ActionSheetConfigManager() {
    setConfigDict(KSGameDataManager::GetVODictionary<ActionSheetConfigVO>("actionSheetConfig", "id"));
}

// The notification center knows this object as an observer, so the registrations go before the
// members are let go. StopObservingShareResults covers a share sheet whose result has not come
// yet.
ActionSheetConfigManager::~ActionSheetConfigManager() {
    Center()->removeObserver(this, SHARE_LINK_GENERATION_SUCCESS);
    Center()->removeObserver(this, SHARE_LINK_GENERATION_FAILED);
    StopObservingShareResults();
    SetCurrentConfig(nullptr);
    setConfigDict(nullptr);
}

void ActionSheetConfigManager::setConfigDict(engine::Dictionary* configs) {
    engine::assignRetained(m_configs, configs);
}

// These two registrations last as long as the manager. ActionSheetAutoShareScreen relies on the
// manager handling a link notification before the screen does, so moving this to a later point
// would upset the check in its LinkGenerationOver.
void ActionSheetConfigManager::InitObeservers() {
    Center()->addObserver(this, engine::callfuncO_selector(&ActionSheetConfigManager::NotifyLinkRequestee),
                          SHARE_LINK_GENERATION_SUCCESS, nullptr);
    Center()->addObserver(this, engine::callfuncO_selector(&ActionSheetConfigManager::LinkGenerationFailed),
                          SHARE_LINK_GENERATION_FAILED, nullptr);
}

// Returns null for an unknown id or when there is no table; ShareLink accepts a null config and
// does nothing with it.
ActionSheetConfigVO* ActionSheetConfigManager::GetActionSheetConfig(const std::string& id) const {
    return m_configs ? dynamic_cast<ActionSheetConfigVO*>(m_configs->objectForKey(id)) : nullptr;
}

void ActionSheetConfigManager::SetCurrentConfig(ActionSheetConfigVO* config) {
    engine::assignRetained(m_currentConfig, config);
}

// Adds a running number to the method name, so two calls of one method differ: with the count at
// 4, the next call ends in "|5". The create and enable calls draw on the same counter.
std::string ActionSheetConfigManager::NextMethod(const char* method) {
    return std::string(method) + "|" + std::to_string(++m_callCount);
}

// Shared by both link flows, which differ in their callbacks and in where the three texts come
// from. The player's current level is added here for both.
void ActionSheetConfigManager::SendCreateLink(engine::SEL_CallFuncO success, engine::SEL_CallFuncO failure,
                                              zobrin::ZBRString* eventId, zobrin::ZBRString* type,
                                              zobrin::ZBRString* shareLink) {
    engine::Dictionary* data = engine::Dictionary::create();
    data->setObject(eventId, "eventID");
    data->setObject(type, "type");
    data->setObject(shareLink, "shareLink");
    data->setObject(zobrin::ZBRString::createWithLongLong(KSCasinoManager::GetInstance()->GetCurrentLevel()),
                    "level");
    // The link target and type come from game data: escaped.
    const std::string text = zobrin::ZBRJSONParser::GetEscapedJsonString(data);
    engine::log("[ActionSheetConfigManager] data : %s", text.c_str());
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    // The user id, the JSON text, the platform and the game version go out in this order, with
    // kParamsEnd closing the list. The user id is empty when there is no user data manager.
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, success, this, failure, NextMethod(kCreateLinkMethod),
        users ? users->GetUserIdWithPrefix() : std::string(), text, utils->GetPlatform(),
        utils->GetGameVersion(), zobrin::JSONRPCClient::kParamsEnd);
}

// ---- Links for a waiting client ---------------------------------------------------------------

void ActionSheetConfigManager::RegisterForLinkGeneration(ActionSheetLinkDelegate* requester) {
    if (!requester) return;
    // Stored before the request is made, because GenerateShareGiftingLink reads it. It is a bare
    // pointer: the requester must unregister before it is destroyed.
    m_linkRequester = requester;
    GenerateShareGiftingLink();
}

// Does not cancel a call already sent. Its reply still lowers the count and posts its
// notification, but NotifyLinkRequestee then finds nobody to serve and returns.
void ActionSheetConfigManager::UnregisterForLinkGeneration() {
    m_linkRequester = nullptr;
}

// True while this same requester is registered and at least one link call has no reply yet; a null
// requester is never pending.
bool ActionSheetConfigManager::IsLinkRequestPending(const ActionSheetLinkDelegate* requester) const {
    return requester && requester == m_linkRequester && m_linkCallsInFlight > 0;
}

void ActionSheetConfigManager::GenerateShareGiftingLink() {
    if (!m_linkRequester) return;
    if (!zobrin::JSONRPCClient::GetInstance()) {
        // No server to ask: the call would vanish and a waiting share would
        // wait for ever, so it ends as a failed request at the next frame.
        engine::log("[ActionSheetConfigManager] no game server client; no link");
        // Takes the same route as a failed server call, so LinkGenerationFailed forgets the
        // requester here as well.
        Center()->postNotification(SHARE_LINK_GENERATION_FAILED);
        return;
    }
    // Counted before sending, so a callback that came at once would find its call in the count.
    ++m_linkCallsInFlight;
    SendCreateLink(engine::callfuncO_selector(&ActionSheetConfigManager::GenerateShareGiftingLinkSuccess),
                   engine::callfuncO_selector(&ActionSheetConfigManager::GenerateShareGiftingLinkFailed),
                   m_linkRequester->GetEventID(), m_linkRequester->GetEventType(),
                   m_linkRequester->GetShareLink());
}

void ActionSheetConfigManager::GenerateShareGiftingLinkSuccess(engine::Object* reply) {
    // Lowered before the notification is posted, so observers that ask IsLinkRequestPending no
    // longer see this call as running. The test keeps the count from falling below zero.
    if (m_linkCallsInFlight > 0) --m_linkCallsInFlight;
    Center()->postNotification(SHARE_LINK_GENERATION_SUCCESS, reply);
}

void ActionSheetConfigManager::GenerateShareGiftingLinkFailed(engine::Object* reply) {
    if (m_linkCallsInFlight > 0) --m_linkCallsInFlight;
    // A transport failure brings no dictionary; it is still a failure, and a
    // widget waiting for this link must stop waiting.
    Center()->postNotification(SHARE_LINK_GENERATION_FAILED, dynamic_cast<engine::Dictionary*>(reply));
}

void ActionSheetConfigManager::NotifyLinkRequestee(engine::Object* reply) {
    if (!m_linkRequester) return;
    engine::log("[ActionSheetConfigManager] dataObj : %s", ReplyText(reply).c_str());
    int64_t id = 0;
    std::string shortURL;
    if (!ReadLink(reply, &id, &shortURL)) return;
    // The pre-text and the short URL are joined by one space, which is there even when the
    // pre-text is empty.
    const std::string link = m_linkRequester->GetShareLinkPreText() + " " + shortURL;
    engine::log("[ActionSheetConfigManager] _shareLink : %s", link.c_str());
    ActionSheetLinkDelegate* requester = m_linkRequester;
    // Forgotten first: the requester may register again from its callbacks.
    m_linkRequester = nullptr;
    // The link and its id are handed over before the completion call, so the requester has both
    // when it is told.
    requester->SetShareLink(link);
    requester->SetLinkID(id);
    requester->SetLinkGenerationComplete();
}

void ActionSheetConfigManager::LinkGenerationFailed(engine::Object* reply) {
    engine::log("[ActionSheetConfigManager] dataObj : %s", ReplyText(reply).c_str());
    // The requester gets no callback on failure. Once it is cleared here, IsLinkRequestPending
    // answers false for it, and that is how a waiting client can tell that no link is coming.
    m_linkRequester = nullptr;
}

// ---- Configuration shares -----------------------------------------------------------------

void ActionSheetConfigManager::ShareLink(ActionSheetConfigVO* config, int x, int y,
                                         const std::string& firstText, const std::string& secondText,
                                         ActionSheetShareLinkDelegate* listener) {
    if (!config) return;
    ShowSpinner();
    zobrin::EngineUtils* engineUtils = zobrin::EngineUtils::GetInstance();
    // The anchor is scaled for HD displays and its vertical axis is flipped. With a screenHeight
    // of 768, the point (100, 200) becomes (100, 568), or (200, 1136) in HD.
    const float scale = engineUtils->getIsHDDisplay() ? 2.0f : 1.0f;
    config->anchorX = static_cast<int>(static_cast<float>(x) * scale);
    config->anchorY = static_cast<int>(static_cast<float>(engineUtils->screenHeight - y) * scale);
    config->firstContextText = firstText;
    config->secondContextText = secondText;
    // Config and listener are set before the branches below, since the reply and share result
    // handlers read them back from the members after this call has returned.
    SetCurrentConfig(config);
    m_shareListener = listener;

    // A config that already has its short URL needs no server, so this test stands ahead of the
    // one for the server client.
    if (!config->shortURL.empty()) {
        ShareConfig(config);
        return;
    }
    if (!zobrin::JSONRPCClient::GetInstance()) {
        engine::log("[ActionSheetConfigManager] no game server client; the share is dropped");
        // No reply will come to end this share, so the spinner raised above has to come down here.
        EndConfigShare();
        return;
    }
    // The config's own id is sent as the link type, next to its event id and its link target.
    SendCreateLink(engine::callfuncO_selector(&ActionSheetConfigManager::GenerateAndShareGiftingLinkSuccess),
                   engine::callfuncO_selector(&ActionSheetConfigManager::GenerateAndShareGiftingLinkFailed),
                   zobrin::ZBRString::createWithInt(config->eventID),
                   zobrin::ZBRString::createWithString(config->id),
                   zobrin::ZBRString::createWithString(config->shareLink));
}

void ActionSheetConfigManager::ShareConfig(ActionSheetConfigVO* config) {
    // The space in the middle keeps this text from ever being empty, so the overload's early
    // return for empty text is not taken on this path. Passing true for observe brings the sheet's
    // result back to this manager.
    const std::string text = config->shareText + " " + config->shortURL;
    ShareLink(text, config->shareSubject,
              engine::Point{static_cast<float>(config->anchorX), static_cast<float>(config->anchorY)},
              config->firstContextText, config->secondContextText, config->shareImage, true);
}

// For shares that end before the sheet opens. After the sheet has opened, SharePostingCompleted or
// SharePostingCancelled takes down the spinner instead.
void ActionSheetConfigManager::EndConfigShare() {
    SetCurrentConfig(nullptr);
    m_shareListener = nullptr;
    HideSpinner();
}

void ActionSheetConfigManager::GenerateAndShareGiftingLinkSuccess(engine::Object* reply) {
    if (!reply || !m_currentConfig) return;
    engine::log("[ActionSheetConfigManager] dataObj : %s", ReplyText(reply).c_str());
    int64_t id = 0;
    std::string shortURL;
    if (!ReadLink(reply, &id, &shortURL)) {
        EndConfigShare();
        return;
    }
    // Kept on the config object itself: a later ShareLink with the same config finds the short URL
    // and skips the server. The id is read again when the completed share is reported.
    m_currentConfig->giftingLinkId = id;
    m_currentConfig->shortURL = shortURL;
    ShareConfig(m_currentConfig);
}

void ActionSheetConfigManager::GenerateAndShareGiftingLinkFailed(engine::Object*) {
    engine::log("[ActionSheetConfigManager] no gifting link; the share is dropped");
    EndConfigShare();
}

void ActionSheetConfigManager::ShareLink(const std::string& text, const std::string& subject,
                                         engine::Point anchor, const std::string& firstText,
                                         const std::string& secondText, const std::string& image,
                                         bool observe) {
    // Observers are added before the sheet opens, so its result cannot arrive ahead of them. With
    // observe false, this manager adds none for the share.
    if (observe) {
        Center()->addObserver(this,
                              engine::callfuncO_selector(&ActionSheetConfigManager::SharePostingCompleted),
                              kShareSuccessNotification, nullptr);
        Center()->addObserver(this,
                              engine::callfuncO_selector(&ActionSheetConfigManager::SharePostingCancelled),
                              kShareCancelNotification, nullptr);
    }
    if (text.empty()) return;
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    if (image.empty())
        utils->ShowShareActionSheet(text, subject, anchor.x, anchor.y);
    else
        utils->ShowShareActionSheetWithImage(text, subject, image, anchor.x, anchor.y);
    const KSCasinoBalanceTexts b = KSCasinoManager::GetInstance()->GetBalanceTexts();
    // Tracks that the sheet was opened, with the balance at that moment; a completed share is
    // tracked separately in SharePostingCompleted.
    KestovaAnalyticsManager::GetInstance()->TrackMultipleChannelShare(firstText, secondText, b.coins, b.xp,
                                                                      b.energy);
}

// Called on the first result of either kind, so one observed share is handled once and later
// results are ignored until another share is observed.
void ActionSheetConfigManager::StopObservingShareResults() {
    Center()->removeObserver(this, kShareSuccessNotification);
    Center()->removeObserver(this, kShareCancelNotification);
}

void ActionSheetConfigManager::UnregisterShareListener(ActionSheetShareLinkDelegate* listener) {
    // Compares first, so an object that is no longer the current listener cannot remove the one
    // that took its place.
    if (listener && listener == m_shareListener) m_shareListener = nullptr;
}

void ActionSheetConfigManager::SharePostingCompleted(engine::Object* medium) {
    StopObservingShareResults();
    engine::log("[ActionSheetConfigManager] Share posting completed!");
    // The payload names the channel when it is a string; anything else, null included, leaves the
    // channel empty.
    auto* mediumText = dynamic_cast<engine::String*>(medium);
    const std::string channel = mediumText ? mediumText->getString() : std::string();
    // A share made without a config is still reported, with id 0 and an empty first text.
    const int64_t id = m_currentConfig ? m_currentConfig->giftingLinkId : 0;
    const std::string firstText = m_currentConfig ? m_currentConfig->firstContextText : std::string();
    NotifyServerOfSuccessfulSharePosting(id, channel);
    const KSCasinoBalanceTexts b = KSCasinoManager::GetInstance()->GetBalanceTexts();
    KestovaAnalyticsManager::GetInstance()->TrackMultipleChannelSuccess(firstText, channel, b.coins, b.xp,
                                                                        b.energy);
    // Copied and cleared before the call, so a listener set from inside SharedSuccessfully is not
    // wiped afterwards.
    ActionSheetShareLinkDelegate* listener = m_shareListener;
    m_shareListener = nullptr;
    if (listener) listener->SharedSuccessfully();
    HideSpinner();
}

// Mirrors SharePostingCompleted but sends nothing to the server or to analytics.
void ActionSheetConfigManager::SharePostingCancelled(engine::Object*) {
    StopObservingShareResults();
    engine::log("[ActionSheetConfigManager] Share posting cancelled!");
    ActionSheetShareLinkDelegate* listener = m_shareListener;
    m_shareListener = nullptr;
    if (listener) listener->SharedCanceled();
    HideSpinner();
}

void ActionSheetConfigManager::NotifyServerOfSuccessfulSharePosting(int64_t giftLinkId,
                                                                    const std::string& medium) {
    engine::Dictionary* data = engine::Dictionary::create();
    data->setObject(zobrin::ZBRString::createWithLongLong(giftLinkId), "giftLinkId");
    data->setObject(zobrin::ZBRString::createWithString(medium), "medium");
    // The medium is the share sheet's own report: escaped.
    const std::string text = zobrin::ZBRJSONParser::GetEscapedJsonString(data);
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    // Fire and forget: both callbacks just write to the log, and SharePostingCompleted goes on to
    // its listener without waiting for the reply.
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&ActionSheetConfigManager::EnableGiftingLinkSuccess), this,
        engine::callfuncO_selector(&ActionSheetConfigManager::EnableGiftingLinkFailed),
        NextMethod(kEnableLinkMethod), users ? users->GetUserIdWithPrefix() : std::string(), text,
        utils->GetPlatform(), utils->GetGameVersion(), zobrin::JSONRPCClient::kParamsEnd);
}

void ActionSheetConfigManager::EnableGiftingLinkSuccess(engine::Object* reply) {
    engine::log("[ActionSheetConfigManager] NotifyServerOfSuccessfulSharePosting successful!");
    engine::log("[ActionSheetConfigManager] data : %s", ReplyText(reply).c_str());
}

void ActionSheetConfigManager::EnableGiftingLinkFailed(engine::Object*) {
    engine::log("[ActionSheetConfigManager] NotifyServerOfSuccessfulSharePosting failed!");
}

}  // namespace kestova
