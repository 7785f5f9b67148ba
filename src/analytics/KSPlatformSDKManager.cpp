/*
 * Wraps the Leanplum SDK's Java side for the game in two layers and turns its message inbox into
 * objects the game can show. Callers go to KSPlatformSDKManager, which passes a call on only while
 * m_adapter is set; KSLeanplumAdapter then hands the values to the JNI functions, strings as C
 * strings. InitializeLeanplum must therefore come first: an event or attribute given earlier is
 * dropped, not kept for later. Inbox reads go the other way, from JSON text through ParsedInbox to
 * LPInboxMessageVO objects. Purging the manager forgets the adapter pointer but leaves the adapter
 * itself alive.
 */
#include "analytics/KSPlatformSDKManager.h"

#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/ui/KSPopupManager.h"
#include "platform/sdk/KSLeanplumManagerJni.h"
#include "support/appinbox/AppInboxPopup.h"

namespace kestova {

namespace {

// Made on demand by GetInstance and cleared by Purge, so a pointer kept across a purge may refer
// to a released manager; ask GetInstance again instead.
KSPlatformSDKManager* g_manager = nullptr;

// A missing member and one that is not text both come back as an empty string, so callers cannot
// tell them apart. The object itself must not be null, as it is used without a check.
std::string TextMember(engine::Dictionary* object, const char* key) {
    auto* value = dynamic_cast<engine::String*>(object->objectForKey(key));
    return value ? value->getString() : std::string();
}

// The Java side's inbox text, parsed; null when it is not a JSON array. One
// reference owned by the caller.
engine::Array* ParsedInbox() {
    // The parser is asked for a result outside the autorelease pool, so each path below has to
    // either hand the reference on or release it.
    engine::Object* parsed = zobrin::ZBRJSONParser::ParseDataWithoutAutorelease(LPGetInboxMessagesJni());
    if (auto* messages = dynamic_cast<engine::Array*>(parsed)) return messages;
    // Valid JSON of another shape, such as a dictionary, is given up here; without this release it
    // would leak, since the caller only sees null.
    if (parsed) parsed->release();
    return nullptr;
}

}  // namespace

// ---- LPInboxMessageVO ---------------------------------------------------------------

LPInboxMessageVO* LPInboxMessageVO::create(engine::Dictionary* message) {
    // The object is autoreleased at once: a caller that wants it beyond the current pool must
    // retain it or put it in a container that does.
    auto* vo = new LPInboxMessageVO();
    vo->autorelease();
    vo->messageId = TextMember(message, "messageId");
    vo->title = TextMember(message, "title");
    vo->subtitle = TextMember(message, "subtitle");
    vo->imageFilePath = TextMember(message, "imageFilePath");
    // The cast is to ZBRString rather than engine::String because isBool is needed to tell a JSON
    // boolean from text.
    auto* read = dynamic_cast<zobrin::ZBRString*>(message->objectForKey("isRead"));
    // The flag is accepted in two forms: a boolean true, or text that is exactly "true". Text such
    // as "True" or "1" counts as unread, and so does a missing member.
    vo->isRead = read && (read->isBool() ? read->boolValue() : read->getString() == "true");
    return vo;
}

// ---- KSLeanplumAdapter ----------------------------------------------------------------

KSLeanplumAdapter* KSLeanplumAdapter::GetInstance() {
    // The function-local static is built once, on first use, and is not tied to the manager's
    // life, so a manager made after a purge gets this same adapter back.
    static KSLeanplumAdapter* adapter = new KSLeanplumAdapter();  // lives for the process
    return adapter;
}

// The keys for development and production are both passed on along with the flag; the choice
// between them is not made here. Expired messages are cleared after the SDK call, because reading
// the inbox goes through that same SDK.
void KSLeanplumAdapter::Initialize(bool development, const std::string& appId,
                                   const std::string& developmentKey, const std::string& productionKey) {
    engine::log("In Leanplum Initialize");
    LPInitializeJni(development, appId.c_str(), developmentKey.c_str(), productionKey.c_str());
    RemoveExpiredMessages();
}

void KSLeanplumAdapter::SetUserIdentifier(const std::string& id) {
    LPSetUserIdentifierJni(id.c_str());
}

void KSLeanplumAdapter::SetUserGroup(const std::string& group) {
    LPSetUserGroupJni(group.c_str());
}

void KSLeanplumAdapter::LogCustomEvent(const std::string& name) {
    LPLogCustomEventJni(name.c_str());
}

// The dictionary goes to the JNI function as it is; no reference is taken here, so the caller
// keeps its own for the length of the call.
void KSLeanplumAdapter::LogCustomEvent(const std::string& name, engine::Dictionary* parameters) {
    LPLogCustomEventWithParamsJni(name.c_str(), parameters);
}

// The count comes straight from the Java side. Unlike GetInboxMessages, this does not remove
// expired messages first.
int KSLeanplumAdapter::GetInboxUnreadMessageCount() {
    return LPGetUnreadMessageCountJni();
}

// Goes through a parsed copy of the inbox and asks the Java side to delete the expired messages by
// id. Since the loop walks the copy, those deletions cannot disturb the iteration. An inbox text
// that is not an array leaves everything as it was.
void KSLeanplumAdapter::RemoveExpiredMessages() {
    engine::Array* messages = ParsedInbox();
    if (!messages) return;
    // Read once before the loop, so all messages are judged against the same moment.
    const int64_t now = static_cast<int64_t>(zobrin::ZBRTimerPool::GetCurrentTime());
    for (engine::Object* entry : *messages) {
        auto* message = dynamic_cast<engine::Dictionary*>(entry);
        // The mark is "expiryDate", the time comes from "expiryDatetime".
        if (!message || !message->objectForKey("expiryDate")) continue;
        auto* expiry = dynamic_cast<engine::String*>(message->objectForKey("expiryDatetime"));
        // The time is text holding a number, cut to a whole one: "1700000000.9" becomes
        // 1700000000. With no text member, or text that does not start with a number, it becomes
        // 0, which makes a marked message count as expired.
        const int64_t at = expiry ? static_cast<int64_t>(atof(expiry->getString().c_str())) : 0;
        // The expiry moment itself is already too late: with an expiry of 1700000000 the message
        // stays at 1699999999 and is removed at 1700000000.
        if (now >= at) RemoveInboxMessageJni(TextMember(message, "messageId").c_str());
    }
    // Gives back the reference from ParsedInbox. The entries belong to this array, so none of them
    // may be used after this point.
    messages->release();
}

// Returns a new array that is not autoreleased, so the caller owns one reference and must release
// it. An unreadable inbox gives an empty array, not null, and entries that are not dictionaries
// are skipped.
engine::Array* KSLeanplumAdapter::GetInboxMessages() {
    RemoveExpiredMessages();
    auto* list = new engine::Array();
    // The inbox is fetched and parsed again here, because a copy taken before the removal would
    // still list the expired messages.
    if (engine::Array* messages = ParsedInbox()) {
        for (engine::Object* entry : *messages) {
            if (auto* message = dynamic_cast<engine::Dictionary*>(entry))
                list->addObject(LPInboxMessageVO::create(message));
        }
        // The parsed tree can go now: TextMember returned its strings by value, so the message
        // objects in the list do not point into it.
        messages->release();
    }
    return list;
}

void KSLeanplumAdapter::ReadMessage(const std::string& messageId) {
    LPReadMessageJni(messageId.c_str());
}

void KSLeanplumAdapter::ForceContentUpdate() {
    ForceContentUpdateJni();
}

// All three values have the same type and are told apart by position alone, so a swapped pair
// would compile without complaint. Keep the order coins, xp, level through the manager, this
// method and the JNI call.
void KSLeanplumAdapter::SetUserAttributesCoinAndXP(int64_t coins, int64_t xp, int64_t level) {
    LPSetUserAttributesCoinAndXPJni(coins, xp, level);
}

void KSLeanplumAdapter::SetUserAttributeEnergy(int64_t energy) {
    LPSetUserAttributeEnergyJni(energy);
}

void KSLeanplumAdapter::SetUserAttributePowerUp(int64_t powerUps) {
    LPSetUserAttributePowerUpJni(powerUps);
}

// The two flags are passed on purely by position; their order has to match in the manager's method
// of the same name and in the JNI function.
void KSLeanplumAdapter::SetUserAttributes(bool first, bool second, int spendingTier) {
    LPSetUserAttributesJni(first, second, spendingTier);
}

void KSLeanplumAdapter::SetUserAttributePushPermissionRequested(bool requested) {
    LPSetUserAttributePushPermissionRequestedJni(requested);
}

void KSLeanplumAdapter::SetUserAttributeLowOnCoins(bool low) {
    LPSetUserAttributeLowOnCoinsJni(low);
}

void KSLeanplumAdapter::SetUserAttributeLowOnEnergy(bool low) {
    LPSetUserAttributeLowOnEnergyJni(low);
}

void KSLeanplumAdapter::SetUserAttributeSpend(float spend) {
    LPSetUserAttributeSpendJni(spend);
}

void KSLeanplumAdapter::SetUserFirstName(const std::string& name) {
    LPSetUserFirstNameJni(name.c_str());
}

void KSLeanplumAdapter::SetFacebookId(const std::string& id) {
    LPSetFacebookIDJni(id.c_str());
}

void KSLeanplumAdapter::SetUserEmail(const std::string& email) {
    LPSetUserEmailJni(email.c_str());
}

// The value is passed through in seconds with no conversion, as is the last login date below.
void KSLeanplumAdapter::SetUserJoiningDate(int64_t seconds) {
    LPSetUserJoiningDateJni(seconds);
}

void KSLeanplumAdapter::SetUserLastLoginDate(int64_t seconds) {
    LPSetUserLastLoginDateJni(seconds);
}

void KSLeanplumAdapter::SetLastPurchaseAmount(float amount) {
    LPSetLastPurchaseAmountJni(amount);
}

void KSLeanplumAdapter::SetLastCancelledPurchaseInfo(const std::string& info, float amount) {
    LPSetLastCancelledPurchaseInfoJni(info.c_str(), amount);
}

void KSLeanplumAdapter::SetTournamentPlayedStatus(bool played) {
    LPSetTournamentPlayedStatusJni(played);
}

void KSLeanplumAdapter::SetUserAttributeNPSBought(bool bought) {
    LPSetUserAttributeNPSBoughtJni(bought);
}

void KSLeanplumAdapter::SetUserAttributeNPSActive(bool active) {
    LPSetUserAttributeNPSActiveJni(active);
}

void KSLeanplumAdapter::SetUserAttributeLastGamePlayed(const std::string& game) {
    LPSetUserAttributeLastGamePlayedJni(game.c_str());
}

void KSLeanplumAdapter::SetUserAttributeHourlyBonusReady(bool ready) {
    LPSetUserAttributeHourlyBonusReadyJni(ready);
}

void KSLeanplumAdapter::SetUserAttributeIsPlayingLatestVersion(bool latest) {
    LPSetUserAttributeIsPlayingLatestVersionJni(latest);
}

void KSLeanplumAdapter::SetUserAttributeLastSlotUnlocked(const std::string& machine) {
    LPSetUserAttributeLastSlotUnlockedJni(machine.c_str());
}

void KSLeanplumAdapter::SetUserAttributeNextSlotToBeUnlocked(const std::string& machine) {
    LPSetUserAttributeNextSlotToBeUnlockedJni(machine.c_str());
}

void KSLeanplumAdapter::SetUserAttributeMostPlayedGame(const std::string& game) {
    LPSetUserAttributeMostPlayedGameJni(game.c_str());
}

void KSLeanplumAdapter::SetUserAttributeGameWithLastBigWin(const std::string& game) {
    LPSetUserAttributeGameWithLastBigWinJni(game.c_str());
}

void KSLeanplumAdapter::SetUserAttributeLastRoomUnlocked(const std::string& room) {
    LPSetUserAttributeLastRoomUnlockedJni(room.c_str());
}

void KSLeanplumAdapter::SetUserAttributeNextQuestRoomToBeUnlocked(const std::string& room) {
    LPSetUserAttributeNextQuestRoomToBeUnlockedJni(room.c_str());
}

void KSLeanplumAdapter::SetUserAttributeNextLvlRoomToBeUnlocked(const std::string& room) {
    LPSetUserAttributeNextLvlRoomToBeUnlockedJni(room.c_str());
}

void KSLeanplumAdapter::SetUserAttributeLeaderboardRank(int64_t rank) {
    LPSetUserAttributeLeaderboardRankJni(rank);
}

void KSLeanplumAdapter::SetCustomBooleanUserAttribute(const std::string& name, bool value) {
    LPSetCustomBooleanUserAttributeJni(name.c_str(), value);
}

void KSLeanplumAdapter::SetCustomStringUserAttributeGame(const std::string& name, const std::string& value) {
    LPSetCustomStringUserAttributeGameJni(name.c_str(), value.c_str());
}

// ---- KSPlatformSDKManager -------------------------------------------------------------

KSPlatformSDKManager* KSPlatformSDKManager::GetInstance() {
    if (!g_manager) g_manager = new KSPlatformSDKManager();
    return g_manager;
}

// Does nothing when no manager exists. Clearing the pointer is what lets the next GetInstance make
// a new manager, whose adapter pointer must be set by InitializeLeanplum before calls get through
// again.
void KSPlatformSDKManager::Purge() {
    if (g_manager) g_manager->release();
    g_manager = nullptr;
}

void KSPlatformSDKManager::InitializeLeanplum(bool development, const std::string& appId,
                                              const std::string& developmentKey,
                                              const std::string& productionKey) {
    // The first call wins: later ones are ignored, even with other keys, until the manager has
    // been purged. After a purge, the next call runs Initialize again on the same adapter.
    if (m_adapter) return;
    m_adapter = KSLeanplumAdapter::GetInstance();
    m_adapter->Initialize(development, appId, developmentKey, productionKey);
}

// This null test is the pattern for all the forwarding methods below: before InitializeLeanplum
// the call quietly does nothing, and the caller gets no sign of it. A new forwarding method needs
// the same test.
void KSPlatformSDKManager::SetUserIdentifier(const std::string& id) {
    if (m_adapter) m_adapter->SetUserIdentifier(id);
}

void KSPlatformSDKManager::LogCustomEvent(const std::string& name) {
    if (m_adapter) m_adapter->LogCustomEvent(name);
}

void KSPlatformSDKManager::LogCustomEvent(const std::string& name, engine::Dictionary* parameters) {
    if (m_adapter) m_adapter->LogCustomEvent(name, parameters);
}

void KSPlatformSDKManager::SetUserAttributesCoinAndXP(int64_t coins, int64_t xp, int64_t level) {
    if (m_adapter) m_adapter->SetUserAttributesCoinAndXP(coins, xp, level);
}

void KSPlatformSDKManager::SetUserAttributeEnergy(int64_t energy) {
    if (m_adapter) m_adapter->SetUserAttributeEnergy(energy);
}

void KSPlatformSDKManager::SetUserAttributePowerUp(int64_t powerUps) {
    if (m_adapter) m_adapter->SetUserAttributePowerUp(powerUps);
}

void KSPlatformSDKManager::SetUserAttributes(bool first, bool second, int spendingTier) {
    if (m_adapter) m_adapter->SetUserAttributes(first, second, spendingTier);
}

void KSPlatformSDKManager::SetUserAttributePushPermissionRequested(bool requested) {
    if (m_adapter) m_adapter->SetUserAttributePushPermissionRequested(requested);
}

void KSPlatformSDKManager::SetUserAttributeLowOnCoins(bool low) {
    if (m_adapter) m_adapter->SetUserAttributeLowOnCoins(low);
}

void KSPlatformSDKManager::SetUserAttributeLowOnEnergy(bool low) {
    if (m_adapter) m_adapter->SetUserAttributeLowOnEnergy(low);
}

void KSPlatformSDKManager::SetUserAttributeSpend(float spend) {
    if (m_adapter) m_adapter->SetUserAttributeSpend(spend);
}

void KSPlatformSDKManager::SetUserFirstName(const std::string& name) {
    if (m_adapter) m_adapter->SetUserFirstName(name);
}

void KSPlatformSDKManager::SetFacebookId(const std::string& id) {
    if (m_adapter) m_adapter->SetFacebookId(id);
}

void KSPlatformSDKManager::SetUserEmail(const std::string& email) {
    if (m_adapter) m_adapter->SetUserEmail(email);
}

void KSPlatformSDKManager::SetUserJoiningDate(int64_t seconds) {
    if (m_adapter) m_adapter->SetUserJoiningDate(seconds);
}

void KSPlatformSDKManager::SetUserLastLoginDate(int64_t seconds) {
    if (m_adapter) m_adapter->SetUserLastLoginDate(seconds);
}

void KSPlatformSDKManager::SetLastPurchaseAmount(float amount) {
    if (m_adapter) m_adapter->SetLastPurchaseAmount(amount);
}

void KSPlatformSDKManager::SetLastCancelledPurchaseInfo(const std::string& info, float amount) {
    if (m_adapter) m_adapter->SetLastCancelledPurchaseInfo(info, amount);
}

void KSPlatformSDKManager::SetTournamentPlayedStatus(bool played) {
    if (m_adapter) m_adapter->SetTournamentPlayedStatus(played);
}

void KSPlatformSDKManager::SetUserAttributeNPSBought(bool bought) {
    if (m_adapter) m_adapter->SetUserAttributeNPSBought(bought);
}

void KSPlatformSDKManager::SetUserAttributeNPSActive(bool active) {
    if (m_adapter) m_adapter->SetUserAttributeNPSActive(active);
}

void KSPlatformSDKManager::SetUserAttributeLastGamePlayed(const std::string& game) {
    if (m_adapter) m_adapter->SetUserAttributeLastGamePlayed(game);
}

void KSPlatformSDKManager::SetUserAttributeHourlyBonusReady(bool ready) {
    if (m_adapter) m_adapter->SetUserAttributeHourlyBonusReady(ready);
}

void KSPlatformSDKManager::SetUserAttributeIsPlayingLatestVersion(bool latest) {
    if (m_adapter) m_adapter->SetUserAttributeIsPlayingLatestVersion(latest);
}

void KSPlatformSDKManager::SetUserAttributeLastSlotUnlocked(const std::string& machine) {
    if (m_adapter) m_adapter->SetUserAttributeLastSlotUnlocked(machine);
}

void KSPlatformSDKManager::SetUserAttributeNextSlotToBeUnlocked(const std::string& machine) {
    if (m_adapter) m_adapter->SetUserAttributeNextSlotToBeUnlocked(machine);
}

void KSPlatformSDKManager::SetUserAttributeMostPlayedGame(const std::string& game) {
    if (m_adapter) m_adapter->SetUserAttributeMostPlayedGame(game);
}

void KSPlatformSDKManager::SetUserAttributeGameWithLastBigWin(const std::string& game) {
    if (m_adapter) m_adapter->SetUserAttributeGameWithLastBigWin(game);
}

void KSPlatformSDKManager::SetUserAttributeLastRoomUnlocked(const std::string& room) {
    if (m_adapter) m_adapter->SetUserAttributeLastRoomUnlocked(room);
}

void KSPlatformSDKManager::SetUserAttributeNextQuestRoomToBeUnlocked(const std::string& room) {
    if (m_adapter) m_adapter->SetUserAttributeNextQuestRoomToBeUnlocked(room);
}

void KSPlatformSDKManager::SetUserAttributeNextLvlRoomToBeUnlocked(const std::string& room) {
    if (m_adapter) m_adapter->SetUserAttributeNextLvlRoomToBeUnlocked(room);
}

void KSPlatformSDKManager::SetUserAttributeLeaderboardRank(int64_t rank) {
    if (m_adapter) m_adapter->SetUserAttributeLeaderboardRank(rank);
}

void KSPlatformSDKManager::SetCustomBooleanUserAttribute(const std::string& name, bool value) {
    if (m_adapter) m_adapter->SetCustomBooleanUserAttribute(name, value);
}

// The adapter's method has a different name, ending in "Game", but the name and value are passed
// on unchanged.
void KSPlatformSDKManager::SetCustomStringUserAttribute(const std::string& name, const std::string& value) {
    if (m_adapter) m_adapter->SetCustomStringUserAttributeGame(name, value);
}

void KSPlatformSDKManager::ShowAppInbox() {
    // Without the adapter there is no inbox to read, so no popup is made or queued.
    if (!m_adapter) return;
    // The queue takes over the reference the popup is made with.
    zobrin::KSPopupManager::GetInstance()->AddPopup(new AppInboxPopup(), false);
}

int KSPlatformSDKManager::GetInboxUnreadMessageCount() {
    // Zero therefore means either that nothing is unread or that Leanplum has not been set up yet.
    return m_adapter ? m_adapter->GetInboxUnreadMessageCount() : 0;
}

// Null means Leanplum is not set up, while an empty array means it is but no message could be
// listed, so callers must check for null before iterating. A returned array carries one reference
// that the caller has to release.
engine::Array* KSPlatformSDKManager::GetInboxMessages() {
    return m_adapter ? m_adapter->GetInboxMessages() : nullptr;
}

void KSPlatformSDKManager::ReadMessage(const std::string& messageId) {
    if (m_adapter) m_adapter->ReadMessage(messageId);
}

void KSPlatformSDKManager::LeanplumForceContentUpdate() {
    if (m_adapter) m_adapter->ForceContentUpdate();
}

namespace {

// Made again on next use; the SDK adapter is set up by the next initialisation.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "KSPlatformSDKManager",
                                   &KSPlatformSDKManager::Purge);

}  // namespace

}  // namespace kestova
