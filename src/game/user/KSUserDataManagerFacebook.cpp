// The Facebook sync of the loading and the update of the device's ids on the
// account. What the server last received is remembered in the settings store.
#include "account/KSFacebookAdapter.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSSequenceController.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/KSGenericUtils.h"

#include <json/json.h>

namespace kestova {

namespace {

// Two exchanges with the server run here, both steered by values in the settings store. The
// Facebook sync sends the player's profile as a step of the loading sequence and reports that step
// as completed or failed when the answer comes. The id update compares the device's ids with those
// stored after the last success and calls the server only when something differs or the player was
// restored. Its success handler stores the new values and then brings the backup file into line,
// so the next check finds a match.
constexpr const char* kAlreadyFbLoggedKey = "IS_ALREADY_FB_LOGGED";
constexpr const char* kDeviceDetailsVersionKey = "deviceDetailsforceUpdateVersion";
// Raising this number makes each device send its details once more: a stored 1 no longer equals 2,
// and the success handler then stores 2. A device with nothing stored reads 0 and also differs.
constexpr int kDeviceDetailsVersion = 1;
constexpr const char* kBackUpDataFile = "BackUpDataFile.json";
constexpr const char* kSyncEvent = "Device.syncToFacebook";

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

// Posted when the sync starts and again when it succeeds, each time with the same event text, even
// if the method called is "Device.saveFacebookDetails". A failed sync posts it only once.
void PostSyncProgress() {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        KSGameEvents::KSLoadingCompletedProcess, zobrin::ZBRString::createWithString(kSyncEvent));
}

// A missing user record counts as not restored, so by itself it does not force an update.
bool IsRestoredPlayer() {
    KSUserData* user = KSGame::GetUserData();
    return user && user->getIsRestoredUser();
}

// The ids of the backup file in the documents folder follow the device's.
// The file is only ever rewritten, never created.
void UpdateBackUpDataFile(const std::string& vendorId, const std::string& advertisingId) {
    const std::string path = zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(kBackUpDataFile);
    if (!zobrin::ZBRFileSaverAdapter::FileExistAtPath(path)) return;
    auto* backup = dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData(zobrin::ZBRFileSaverAdapter::GetFileFileContent(path)));
    // The cast gives null both for text that does not parse to an object and for JSON of another
    // kind, such as an array. Writing in either case would replace content this code does not
    // understand.
    if (!backup) {
        engine::log("[KSUserDataManager] %s is not a JSON dictionary: left as it is", kBackUpDataFile);
        return;
    }
    // Only these two members are replaced; the others go back into the file as they were parsed.
    backup->setObject(zobrin::ZBRString::createWithString(vendorId), "vendorId");
    backup->setObject(zobrin::ZBRString::createWithString(advertisingId), "advId");
    // Escaped: the ids come from the device, and the file must stay JSON.
    zobrin::ZBRFileSaverAdapter::SaveFileContentToDocuments(
        kBackUpDataFile, zobrin::ZBRJSONParser::GetEscapedJsonString(backup), false);
}

// The Facebook profile as JSON text. Escaped: names and e-mail come from the
// player's profile.
std::string FacebookProfileText() {
    // Reads the adapter at the moment of the call, so the server gets the profile as the adapter
    // holds it then. Nothing is kept here between syncs.
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    engine::Dictionary* profile = engine::Dictionary::create();
    profile->setObject(zobrin::ZBRString::createWithString(facebook->GetUserID()), "fbId");
    profile->setObject(zobrin::ZBRString::createWithString(facebook->GetFirstName()), "firstName");
    profile->setObject(zobrin::ZBRString::createWithString(facebook->GetLastName()), "lastName");
    profile->setObject(zobrin::ZBRString::createWithString(facebook->GetUserName()), "userName");
    profile->setObject(zobrin::ZBRString::createWithString(facebook->GetGender()), "gender");
    profile->setObject(zobrin::ZBRString::createWithString(facebook->GetEmail()), "email");
    return zobrin::ZBRJSONParser::GetEscapedJsonString(profile);
}

}  // namespace

// ---- Facebook sync ------------------------------------------------------------------------------

void KSUserDataManager::SyncWithFb() {
    PostSyncProgress();
    // Until a sync has succeeded on this device the flag reads false and "Device.syncToFacebook"
    // is called; after that it is "Device.saveFacebookDetails". Both take the same arguments and
    // share the same handlers.
    const char* method = Settings()->getBool(kAlreadyFbLoggedKey, false) ? "Device.saveFacebookDetails"
                                                                         : "Device.syncToFacebook";
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::SyncWithFbSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::SyncWithFbFailed), method, m_ksid, m_blobID,
        FacebookProfileText(), zobrin::JSONRPCClient::kParamsEnd);
}

void KSUserDataManager::SyncWithFbSuccess(engine::Object*) {
    // Set on success only, so a sync that failed the first time is tried again with the same
    // first-time method. Flushed at once so a kill right after does not lose it.
    Settings()->setBool(true, kAlreadyFbLoggedKey);
    Settings()->synchronize();
    if (KSGame::GetInstance()->getDeviceBackupFeatureEnabled()) {
        KSGenericUtils* utils = KSGenericUtils::GetInstance();
        // Null means there is no backup to mark, and none is created here.
        if (engine::Dictionary* backup = utils->GetBackedUpInfo()) {
            backup->setObject(zobrin::ZBRString::createWithBool(true), "IsFacebookLoggedIn");
            utils->UpdateBackupData(backup);
        }
    }
    PostSyncProgress();
    // Ends the loading step that the sync belongs to. Every path through the two handlers has to
    // report either completed or failed for this same step.
    KSSequenceController::ProcessCompleted(KSGameLoader::LoadingSyncingFBData);
}

// The settings are left alone, so the next sync chooses its method as this one did.
void KSUserDataManager::SyncWithFbFailed(engine::Object*) {
    KSSequenceController::ProcessFailed(KSGameLoader::LoadingSyncingFBData);
}

// ---- Account details ------------------------------------------------------------------------------

void KSUserDataManager::UpdateKSIDDetails() {
    // Decides whether the account's ids need sending. Vendor id, advertising id, Facebook id and
    // details version must all equal the stored ones, and the player must not be restored; a
    // single difference is enough to call the server.
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    const std::string storedId = Settings()->getString(kKSIDKey, "");
    const std::string vendor = utils->GetIdentifierForVendor();
    const std::string advertiser = utils->GetAdvertisingIdentifier();
    // Restored players are sent even when every id matches, and the server is told so by the last
    // argument, "1" instead of "0".
    const bool restored = IsRestoredPlayer();
    if (Settings()->getString(kVendorIDKey, "") == vendor &&
        Settings()->getString(kAdvertiserIDKey, "") == advertiser &&
        Settings()->getString(kFacebookIDKey, "") == m_facebookID &&
        Settings()->getInt(kDeviceDetailsVersionKey, 0) == kDeviceDetailsVersion && !restored) {
        // Nothing to send, so the stored id is simply taken into use.
        m_ksid = storedId;
        return;
    }
    // The ids are quoted so that ids made of digits stay strings.
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::UpdateKSIDDetailsSucess), this,
        engine::callfuncO_selector(&KSUserDataManager::UpdateKSIDDetailsFailed), "User.updateGameId",
        storedId, std::string(), Json::valueToQuotedString(vendor.c_str()),
        Json::valueToQuotedString(advertiser.c_str()), std::string(), restored ? "1" : "0",
        zobrin::JSONRPCClient::kParamsEnd);
}

// The compared values are stored here and not when the call goes out, so an update that is still
// unanswered does not pass for a finished one.
void KSUserDataManager::UpdateKSIDDetailsSucess(engine::Object*) {
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    // Read again: what the device reports now is what the next check compares.
    const std::string vendor = utils->GetIdentifierForVendor();
    const std::string advertiser = utils->GetAdvertisingIdentifier();
    Settings()->setString(vendor, kVendorIDKey);
    Settings()->setString(advertiser, kAdvertiserIDKey);
    // An empty Facebook id does not overwrite the one already stored.
    if (!m_facebookID.empty()) Settings()->setString(m_facebookID, kFacebookIDKey);
    Settings()->setInt(kDeviceDetailsVersion, kDeviceDetailsVersionKey);
    Settings()->synchronize();
    // Given the same two values just stored, so the settings and the backup file agree.
    UpdateBackUpDataFile(vendor, advertiser);
}

}  // namespace kestova
