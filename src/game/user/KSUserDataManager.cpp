/*
 * Keeps the current player's ids (m_ksid, m_blobID, m_facebookID) and passes them on to analytics,
 * error tracking, the help desk and the server outbox. The m_ksid value comes from the settings
 * store while the saved copy still fits, and from a fetch otherwise; both routes end in a
 * completion method that sets up the trackers and posts UserIDFetchCompleted. Setting the blob id
 * names the outbox's player and brings back the blob version note from the device backup, which
 * BackUpSeenBlobVersion later moves forward. The same object carries the server's time on by the
 * device clock and holds a registry of one-shot UI callbacks. On a change of player,
 * DeleteUserData, LeavePlayer and ResetLocalVariables deal with different parts of the state.
 */
#include "game/user/KSUserDataManager.h"

#include "account/KSFacebookAdapter.h"
#include "account/KSSocialLoginAdapter.h"
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/KSRecordRead.h"
#include "game/user/KSUserData.h"
#include "net/http/ZBRHTTPClient.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSGenericUtils.h"
#include "support/helpdesk/HelpShiftManager.h"

#include <json/json.h>

#include <ctime>
#include <utility>

namespace kestova {

namespace {

// Holds the app version under which the id was last stored; GetKSUserDetails compares it with the
// running version.
constexpr const char* kKSIDUpdateVersionKey = "KS_ID_UPDATE_VERSION";
constexpr const char* kGuestIDKey = "deviceId";
// Holds the push registration id saved after the server took it, so that an unchanged one is not
// sent again.
constexpr const char* kAPNSKey = "APNS_KEY";

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

int64_t DeviceClock() {
    return zobrin::ZBRClock::Now();
}

// A parameter that must travel as a JSON string even when it looks like a number.
std::string Quoted(const std::string& text) {
    // The quotes become part of the text: 12345 turns into "12345", and quotes or backslashes
    // inside are escaped.
    return Json::valueToQuotedString(text.c_str());
}

// What a failed call gave, as the details of an error report.
std::string FailureDetails(engine::Object* failure) {
    // A dictionary is reported as JSON and a string as its own text; null or an object of another
    // type falls through to the fixed text, so a report can be made from whatever the call handed
    // back.
    if (auto* dict = dynamic_cast<engine::Dictionary*>(failure))
        return zobrin::ZBRJSONParser::GetEscapedJsonString(dict);
    if (auto* text = dynamic_cast<engine::String*>(failure)) return text->getString();
    return "no details";
}

void Report(const std::string& title, engine::Object* failure) {
    KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
        title, FailureDetails(failure), KSInhouseErrorTracker::GetFrameworkOwner());
}

// Gates the backup work in this class: with the feature off, the backup record is neither read nor
// written here.
bool DeviceBackupEnabled() {
    return KSGame::GetInstance()->getDeviceBackupFeatureEnabled();
}

}  // namespace

KSUserDataManager* KSUserDataManager::GetInstance() {
    return KSGame::GetUserDataManager();
}

KSUserDataManager::KSUserDataManager() {
    // Until the first server time arrives the game runs on the device clock.
    m_serverTime = DeviceClock();
    // With both values equal, GetCurrentServerTime adds just the time passed since now, which
    // gives the device's own time until SetServerTime is called.
    m_serverTimeReceivedAt = m_serverTime;
    m_ksid = Settings()->getString(kKSIDKey, "");
    // KSIDAdvancedFetchCompleted writes the id to this second store too, so an id missing from the
    // settings can still be found here.
    if (m_ksid.empty()) m_ksid = KSSocialLoginAdapter::GetInstance()->GetFromKeyItem(kKSIDKey);
    m_krcOffsetPoints = Settings()->getDouble(kKRCOffsetPointsKey, 0);
    RegisterOutboxKinds();
}

// The notification center must forget this object before it goes, or a late notification would
// call into freed memory. The releases pair with the references the fields hold.
KSUserDataManager::~KSUserDataManager() {
    // A refresh after an hourly collect may still be awaited.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, kRefreshUserDataSuccessNotification);
    // So may the answer of an attribution report.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this,
                                                                              kSetSourceAndCampaignResponse);
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, kUpdateSourceAndCampaignResponse);
    engine::safeRelease(m_userObject);
    engine::safeRelease(m_sourceCampagine);
    engine::safeRelease(m_sourceCampagineUpdate);
    engine::safeRelease(m_sweepStakesWinnerArray);
    engine::safeRelease(m_subscriptionSaleCalendarArray);
}

// The field owns a reference that the destructor gives back, so change it through this setter; a
// plain assignment would upset the reference count. The two request setters below work the same
// way.
void KSUserDataManager::setKSUserObject(KSUserData* user) {
    engine::assignRetained(m_userObject, user);
}

void KSUserDataManager::setSourceCampagine(zobrin::ZBRHTTPClient* request) {
    engine::assignRetained(m_sourceCampagine, request);
}

void KSUserDataManager::setSourceCampagineUpdate(zobrin::ZBRHTTPClient* request) {
    engine::assignRetained(m_sourceCampagineUpdate, request);
}

// ---- UI-refresh registry ----------------------------------------------------------------

void KSUserDataManager::AddUIRefreshDelegate(const std::string& key, KSUserDataUIRefreshDelegate* delegate) {
    // One delegate is kept per key, and a second call with the same key replaces the first. No
    // reference is taken here, so a delegate that goes away before its trigger has to remove
    // itself.
    if (!delegate) return;
    m_uiRefreshDelegates[key] = delegate;
}

void KSUserDataManager::RemoveUIRefreshDelegate(const std::string& key,
                                                KSUserDataUIRefreshDelegate* delegate) {
    auto found = m_uiRefreshDelegates.find(key);
    // The pointer must match as well as the key: if B has registered over A under the same key,
    // A's late removal leaves B in place.
    if (found != m_uiRefreshDelegates.end() && found->second == delegate) m_uiRefreshDelegates.erase(found);
}

// Each registration is good for one call: after the trigger the key is empty, and a further
// trigger does nothing until someone registers again.
void KSUserDataManager::TriggerUIRefreshDelegate(const std::string& key, bool success, engine::Object* data) {
    auto found = m_uiRefreshDelegates.find(key);
    if (found == m_uiRefreshDelegates.end()) return;
    // Out of the registry before the call: the delegate may register again or
    // remove itself from inside its callback.
    KSUserDataUIRefreshDelegate* delegate = found->second;
    m_uiRefreshDelegates.erase(found);
    delegate->UpdateUIAfterFetchingData(key, success, data);
}

// ---- Identity ------------------------------------------------------------------------------

std::string KSUserDataManager::GetUserId() const {
    // The Facebook id wins when there is one. After ResetLocalVariables clears it, the same call
    // gives m_ksid.
    return m_facebookID.empty() ? m_ksid : m_facebookID;
}

void KSUserDataManager::SetBlobID(const std::string& blobId) {
    m_blobID = blobId;
    zobrin::ServerOutbox::GetInstance()->SetPlayer(blobId);
    m_newPlayerReadFor.clear();
    // Set back before the restore, which may return early. At -1 no version of the last player's
    // backup counts for the new one, and a seen version of 0 or more gets past the first check in
    // BackUpSeenBlobVersion.
    m_backedUpBlobVersion = -1;
    RestoreSeenBlobVersionFromBackup();
}

// Clears the ids in memory; the id in the settings store is not touched here, and m_facebookID is
// left to ResetLocalVariables.
void KSUserDataManager::DeleteUserData() {
    m_blobID.clear();
    m_ksid.clear();
    // Nobody is signed in: the calls waiting in the outbox wait for their player.
    zobrin::ServerOutbox::GetInstance()->SetPlayer("");
    engine::log("[KSUserDataManager] DeleteUserData: the player's ids are forgotten");
}

void KSUserDataManager::LeavePlayer() {
    // The reload that follows makes the new player's record before the new
    // configuration names them: a call of the last player settling meanwhile
    // would act on that record. A call made meanwhile still names the last
    // player (the ids stay theirs until then), so it is theirs too.
    zobrin::ServerOutbox::GetInstance()->LeavePlayer();
}

void KSUserDataManager::SetFacebookID(const std::string& facebookId) {
    std::string id = facebookId;
    // The id is kept without the prefix, and GetFacebookIDWithPrefix puts it back: with the prefix
    // "fb_", "fb_123" is stored as "123" and handed out again as "fb_123".
    if (!m_preFix.empty()) id = zobrin::ZBRString::replaceString(id, m_preFix, "");
    m_facebookID = id;
    KestovaAnalyticsManager::GetInstance()->SetUserAttribute(m_facebookID, "fb_id");
}

std::string KSUserDataManager::GetFacebookIDWithPrefix() const {
    return m_facebookID.empty() ? std::string() : m_preFix + m_facebookID;
}

void KSUserDataManager::UpdateUserIDFromBackup() {
    if (!DeviceBackupEnabled()) return;
    KSGenericUtils::GetInstance()->CheckAndSaveBackupData(m_ksid);
    // Read again because the backup check may have changed the stored id; with no stored id, the
    // default leaves m_ksid as it was.
    m_ksid = Settings()->getString(kKSIDKey, m_ksid);
}

namespace {

// The backup record's copy of the settings store's note, as a text: the Java
// side keeps it as it is, and a JSON number would not hold 64 bits everywhere.
int64_t BackedUpBlobVersion(engine::Dictionary* backup, const std::string& player) {
    // Null, a missing entry, an entry that is not a string and a text that does not parse all end
    // as version 0, so callers need no separate error case.
    auto* text =
        backup ? dynamic_cast<engine::String*>(backup->objectForKey(SeenBlobVersionKey(player))) : nullptr;
    int64_t version = 0;
    // A record written before the note was kept with it has none.
    return text && BlobVersionFromText(text->getString(), &version) ? version : 0;
}

}  // namespace

void KSUserDataManager::RestoreSeenBlobVersionFromBackup() {
    if (m_blobID.empty() || !DeviceBackupEnabled()) return;
    engine::Dictionary* backup = KSGenericUtils::GetInstance()->GetBackedUpInfo();
    // Kept in the member so that BackUpSeenBlobVersion can tell without reading the record whether
    // there is anything newer to save.
    m_backedUpBlobVersion = BackedUpBlobVersion(backup, m_blobID);
    if (NoteSeenBlobVersion(m_blobID, m_backedUpBlobVersion))
        engine::log(
            "[KSUserDataManager] the note of the record's blob version came back from the device backup");
}

// Moves the backup's note forward and never back. Say the cached version is -1, the seen one 7 and
// the record already holds 7: the first check passes, the record is read, the cache becomes 7 and
// nothing is written. When 9 is seen later, both checks pass and 9 is written.
void KSUserDataManager::BackUpSeenBlobVersion() {
    if (m_blobID.empty() || !DeviceBackupEnabled()) return;
    const int64_t seen = SeenBlobVersion(m_blobID);
    if (seen <= m_backedUpBlobVersion) return;
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    engine::Dictionary* backup = utils->GetBackedUpInfo();
    // Only the account's own record: the first one is written with its id.
    auto* saved = backup ? dynamic_cast<engine::String*>(backup->objectForKey("SavedKSID")) : nullptr;
    // Returning here leaves the cached version unchanged, so a later call tries again once the
    // record carries this account's id.
    if (!saved || saved->getString() != m_ksid) return;
    // The record is read afresh because the cached number may be behind it; writing on the cache
    // alone could lower the saved version.
    m_backedUpBlobVersion = BackedUpBlobVersion(backup, m_blobID);
    if (seen <= m_backedUpBlobVersion) return;
    backup->setObject(zobrin::ZBRString::createWithString(std::to_string(seen)),
                      SeenBlobVersionKey(m_blobID));
    utils->UpdateBackupData(backup);
    m_backedUpBlobVersion = seen;
}

std::string KSUserDataManager::GetKSUserDetails() {
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    const std::string stored = Settings()->getString(kKSIDKey, "");
    // A stored id counts only for the app version it was saved under, so the first run after an
    // update asks for it again.
    if (!stored.empty() && Settings()->getString(kKSIDUpdateVersionKey, "") == utils->GetVersionName()) {
        // The whole completion runs before this method returns, so observers of
        // UserIDFetchCompleted are called from inside it. The empty result goes with this path:
        // there are no details to send.
        KSIDAdvancedFetchCompleted(stored);
        return std::string();
    }
    engine::Dictionary* details = engine::Dictionary::create();
    details->setObject(zobrin::ZBRString::createWithString(Settings()->getString(kGuestIDKey, "")),
                       "guestId");
    details->setObject(zobrin::ZBRString::createWithString(m_facebookID), "facebookId");
    details->setObject(zobrin::ZBRString::createWithString(utils->GetIdentifierForVendor()), "vendorId");
    details->setObject(zobrin::ZBRString::createWithString(utils->GetAdvertisingIdentifier()), "advId");
    details->setObject(zobrin::ZBRString::createWithString(""), "emailId");
    // Escaped: the ids come from the device and the login, not from us.
    return zobrin::ZBRJSONParser::GetEscapedJsonString(details);
}

void KSUserDataManager::KSIDAdvancedFetchCompleted(const std::string& ksid) {
    m_ksid = ksid;
    // The stores are written before the notification goes out, so an observer that reads the
    // settings finds the new id there.
    Settings()->setString(m_ksid, kKSIDKey);
    Settings()->setString(KSGenericUtils::GetInstance()->GetVersionName(), kKSIDUpdateVersionKey);
    KSSocialLoginAdapter::GetInstance()->SetToKeyItem(kKSIDKey, m_ksid);
    if (DeviceBackupEnabled()) KSGenericUtils::GetInstance()->CheckAndSaveBackupData(m_ksid);
    InitializeTrackersWithIds();
    SetServiceUserIdentifiers();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        KSGameEvents::UserIDFetchCompleted);
}

void KSUserDataManager::GetGameIDFromServer() {
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    const std::string stored = Settings()->getString(kKSIDKey, "");
    const std::string vendor = utils->GetIdentifierForVendor();
    const std::string advertiser = utils->GetAdvertisingIdentifier();
    // The stored id is reused only if the vendor, advertiser and Facebook ids all equal the saved
    // ones; a login with another Facebook account, for example, makes one differ and leads to a
    // server call.
    if (!stored.empty() && Settings()->getString(kVendorIDKey, "") == vendor &&
        Settings()->getString(kAdvertiserIDKey, "") == advertiser &&
        Settings()->getString(kFacebookIDKey, "") == m_facebookID) {
        m_ksid = stored;
        KSIDFetchCompleted();
        return;
    }
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::GetGameIDFromServerSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::GetGameIDFromServerFailed), "User.getGameId",
        Quoted(Settings()->getString(kGuestIDKey, "")), Quoted(m_facebookID), Quoted(vendor),
        Quoted(advertiser), std::string(), zobrin::JSONRPCClient::kParamsEnd);
}

void KSUserDataManager::GetGameIDFromServerSuccess(engine::Object* answer) {
    auto* dict = dynamic_cast<engine::Dictionary*>(answer);
    // A dynamic_cast of null gives null, so the chain stops quietly at the first missing or
    // mistyped level. The id must be a non-empty string under "data"; one that arrives as another
    // type counts as missing.
    auto* data = dict ? dynamic_cast<engine::Dictionary*>(dict->objectForKey("data")) : nullptr;
    auto* id = data ? dynamic_cast<engine::String*>(data->objectForKey("id")) : nullptr;
    if (!id || id->getString().empty()) {
        // An answer without an id would wipe the stored one.
        Report("KSID Creation Failed", answer);
        return;
    }
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    m_ksid = id->getString();
    Settings()->setString(m_ksid, kKSIDKey);
    if (!m_facebookID.empty()) Settings()->setString(m_facebookID, kFacebookIDKey);
    // These are the values GetGameIDFromServer compares on its next run to decide whether the
    // stored id still fits the device.
    Settings()->setString(utils->GetIdentifierForVendor(), kVendorIDKey);
    Settings()->setString(utils->GetAdvertisingIdentifier(), kAdvertiserIDKey);
    KSIDFetchCompleted();
    // Tracked here and not in KSIDFetchCompleted, which also runs when a stored id is reused.
    KestovaAnalyticsManager::GetInstance()->TrackKSIDGenerated();
}

void KSUserDataManager::GetGameIDFromServerFailed(engine::Object* failure) {
    Report("KSID Creation Failed", failure);
}

// Shared by the stored-id path and the server answer. Both set m_ksid first, because the steps
// below read it.
void KSUserDataManager::KSIDFetchCompleted() {
    InitializeTrackersWithIds();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        KSGameEvents::UserIDFetchCompleted);
    SetServiceUserIdentifiers();
    KSFacebookAdapter::GetInstance()->SetUserId(m_ksid);
}

void KSUserDataManager::InitializeTrackersWithIds() {
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    KestovaAnalyticsManager::GetInstance()->ReinitializeAAMWithUser(m_blobID);
    // Errors are filed under GetUserId, so under the Facebook id when there is one, while the
    // analytics above go by the blob id.
    KSInhouseErrorTracker::GetInstance()->Initialize(GetUserId(), utils->GetFacebookAppID(),
                                                     utils->GetPlatform(), utils->GetVersionName());
}

// The two services know the player by different ids: the help desk by m_blobID, the platform SDK
// by m_ksid. Both must be set before this call.
void KSUserDataManager::SetServiceUserIdentifiers() {
    HelpShiftManager::GetInstance()->SetUserIdentifier(m_blobID);
    KSPlatformSDKManager::GetInstance()->SetUserIdentifier(m_ksid);
}

void KSUserDataManager::SetAPNSKeyToServer() {
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    const std::string registrationId = utils->GetPushNotificationRegistrationID();
    // No call is made without a registration id or when it equals the saved one. The saved one
    // changes in the success handler alone, so after a failure the next call of this method sends
    // it again.
    if (registrationId.empty() || registrationId == Settings()->getString(kAPNSKey, "")) return;
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::SetAPNSKeyToServerSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::SetAPNSKeyToServerFailed), "User.setApnsKey", m_blobID,
        utils->GetPlatform(), registrationId, zobrin::JSONRPCClient::kParamsEnd);
}

void KSUserDataManager::SetAPNSKeyToServerSuccess(engine::Object*) {
    Settings()->setString(KSGenericUtils::GetInstance()->GetPushNotificationRegistrationID(), kAPNSKey);
}

void KSUserDataManager::SetAPNSKeyToServerFailed(engine::Object* failure) {
    Report("APNS Key Saving Failed", failure);
}

void KSUserDataManager::SetCurrentUserLevel(int64_t level) {
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::SetCurrentUserLevelAnswered), this,
        engine::callfuncO_selector(&KSUserDataManager::SetCurrentUserLevelAnswered), "User.setCurrentLevel",
        m_blobID, utils->GetPlatform(), utils->GetGameVersion(), std::to_string(level),
        zobrin::JSONRPCClient::kParamsEnd);
}

// ---- Server clock ---------------------------------------------------------------------------

int64_t KSUserDataManager::DeviceMilliseconds() {
    return zobrin::ZBRClock::NowMilliseconds();
}

void KSUserDataManager::SetServerTime(int64_t serverTime) {
    m_serverTime = serverTime;
    // The two fields form a pair and must change together, since GetCurrentServerTime measures
    // from this moment.
    m_serverTimeReceivedAt = DeviceClock();
}

int64_t KSUserDataManager::GetCurrentServerTime() const {
    // For example, if server time 1000 arrived when the device clock read 940, then at device time
    // 970 the result is 1000 + (970 - 940) = 1030. A constant difference between the two clocks
    // cancels out.
    return m_serverTime + (DeviceClock() - m_serverTimeReceivedAt);
}

// ---- Per-login state --------------------------------------------------------------------------

void KSUserDataManager::ResetLocalVariables() {
    m_retentionCount = -1;
    m_hbEndTime = 0;
    m_dailyBonusRemainingTime = -1;
    m_dailyBonusDue = false;
    m_dailyBonusPickedCount = 0;
    m_lastFBUser.clear();
    m_facebookID.clear();
    m_isAnyLoginExist = 0;
    m_verifyEmailTimer = 0;
    m_isImmediateVerification = false;
    m_isVerified = false;
    m_isEmailLinked = false;
    m_offsetSaveCalled = false;
    // The last player's offset save still out settles for that player, and
    // nothing here hears of it: the next player's saves wait only for their
    // own entries, which the getter finds in the outbox.
    m_offsetServerCallInProgress = false;
    // The next player's records are not the last one's to read again.
    m_offsetNoticeOwed = false;
    m_offsetRecordUnsure = false;
    m_daysFromJoining = 0;
}

// ---- Saves and logins ---------------------------------------------------------------------------

}  // namespace kestova
