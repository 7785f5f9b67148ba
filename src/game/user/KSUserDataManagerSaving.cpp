// Saving the player record: the full save of the set values with the device
// information, the signed offset save of the added amounts with its recovery
// through a parameter refresh, and the local copy in the settings store.
#include "analytics/KSInhouseErrorTracker.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/KSDynamoDBParser.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/KSGenericUtils.h"

#include <json/json.h>

namespace kestova {

namespace {

constexpr const char* kLocalDataKey = "USER_LOCAL_DATA_KEY";
// Accounts one record keeps device entries for.
constexpr unsigned kMaxDeviceAccounts = 10;

engine::Dictionary* AsDictionary(engine::Object* object) {
    return dynamic_cast<engine::Dictionary*>(object);
}

engine::String* Text(const std::string& text) {
    return zobrin::ZBRString::createWithString(text);
}

void ReportFailure(const std::string& title, const std::string& blobId) {
    KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
        title, title + " for userID : " + blobId, KSInhouseErrorTracker::GetFrameworkOwner());
}

void Post(const char* name, bool success) {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        name, zobrin::ZBRString::createWithBool(success));
}

// The JSON text of the encoded record. Texts of the player's own (names,
// e-mail addresses) may hold quote marks or backslashes: they are escaped
// here, so the blob always parses and the server stores the text as it was.
// Collection payloads ("K_") come escaped from the encoder already.
std::string BlobText(engine::Dictionary* dict) {
    engine::Dictionary* encoded = KSDynamoDBParser::encode(dict);
    for (const auto& entry : *encoded) {
        if (!entry.key.empty() && entry.key.back() == '_') continue;
        auto* value = AsDictionary(AsDictionary(entry.object)->objectForKey("Value"));
        auto* text = value ? dynamic_cast<engine::String*>(value->objectForKey("S")) : nullptr;
        if (!text) continue;
        const std::string quoted = Json::valueToQuotedString(text->getString().c_str());
        const std::string escaped = quoted.substr(1, quoted.size() - 2);
        if (escaped != text->getString()) value->setObject(Text(escaped), "S");
    }
    return zobrin::ZBRJSONParser::GetJsonString(encoded);
}

}  // namespace

// ---- Entry points -----------------------------------------------------------------------------------

void KSUserDataManager::SaveModifiedUserData() {
    if (m_userObject && m_userObject->IsInitialised())
        SaveUserDataToServer(m_userObject->GetModifiedKSUserDataDictionary());
    engine::log("[KSUserDataManager] SaveModifiedUserData");
}

void KSUserDataManager::SaveOffsetUserData() {
    if (m_userObject && m_userObject->IsInitialised())
        SaveOffsetUserDataToServer(m_userObject->GetOffsetKSUserDataDictionary());
    engine::log("[KSUserDataManager] SaveOffsetUserData");
}

// ---- Full save ------------------------------------------------------------------------------------------

void KSUserDataManager::SaveUserDataToServer(engine::Dictionary* dict) {
    m_setUserDataCalled = false;
    if (!dict || dict->count() == 0) return;
    if (!m_deviceInfoSent) {
        SetPlatform(dict);
        SetVersion(dict);
        SetDeviceModel(dict);
        SetNetworkInfo(dict);
        SetDeviceInfo(dict);
    }
    dict->setObject(Text(m_currentSessionID), "sessionId");
    const std::string blob = BlobText(dict);
    m_setUserDataCalled = true;
    m_setUserDataCallInProgress = true;
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::SaveUserDataToServerSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::SaveUserDataToServerFailed), "User.setData", m_blobID,
        blob, zobrin::JSONRPCClient::kParamsEnd);
}

void KSUserDataManager::SaveUserDataToServerSuccess(engine::Object* answer) {
    m_deviceInfoSent = true;
    engine::Dictionary* dict = AsDictionary(answer);
    if (m_userObject) {
        m_userObject->UpdateParameterDict(
            KSDynamoDBParser::decodeWithValue(dict ? AsDictionary(dict->objectForKey("data")) : nullptr));
        m_userObject->OnSaveUpdateCompleted();
    }
    Post(KSGameEvents::SaveModifiedDataCallCompleted, true);
    m_setUserDataCallInProgress = false;
}

void KSUserDataManager::SaveUserDataToServerFailed(engine::Object*) {
    // The baseline did not move: the values stay pending for the next full save.
    ReportFailure("Save User Data Failed", m_blobID);
    Post(KSGameEvents::SaveModifiedDataCallCompleted, false);
    m_setUserDataCallInProgress = false;
}

// ---- Offset save ----------------------------------------------------------------------------------------

void KSUserDataManager::SaveOffsetUserDataToServer(engine::Dictionary* dict) {
    m_offsetSaveCalled = false;
    if (m_offsetSaveFailed) {
        // The failed save may have reached the server: take its amounts as
        // the baseline first, so that nothing is counted twice.
        UserDataParameterDictRefresh();
        return;
    }
    if (!dict || dict->count() == 0) return;
    dict->setObject(Text(m_currentSessionID), "sessionId");
    const std::string blob = BlobText(dict);
    m_offsetSaveCalled = true;
    m_offsetServerCallInProgress = true;
    zobrin::JSONRPCClient::CallServerMethodWithHashing(
        this, engine::callfuncO_selector(&KSUserDataManager::SaveOffsetUserDataToServerSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::SaveOffsetUserDataToServerFailed), m_fbSecretKey,
        GetCurrentServerTime(), "User.setOffsetDataWithHashing", m_blobID, blob,
        zobrin::JSONRPCClient::kParamsEnd);
}

void KSUserDataManager::SaveOffsetUserDataToServerSuccess(engine::Object* answer) {
    engine::Dictionary* dict = AsDictionary(answer);
    auto* status = dict ? dynamic_cast<engine::String*>(dict->objectForKey("status")) : nullptr;
    if (status && status->getString() == "failed") {
        SaveOffsetUserDataToServerFailed(answer);
        return;
    }
    if (m_userObject) {
        m_userObject->UpdateOffsetUserDataDictionary(KSDynamoDBParser::decodeWithValue(dict));
        m_userObject->OnSaveUpdateCompleted();
    }
    Post(KSGameEvents::SaveOffsetDataCallCompleted, true);
    m_offsetServerCallInProgress = false;
}

void KSUserDataManager::SaveOffsetUserDataToServerFailed(engine::Object*) {
    ReportFailure("Save Offset Data Failed", m_blobID);
    Post(KSGameEvents::SaveOffsetDataCallCompleted, false);
    m_offsetSaveFailed = true;
    m_offsetServerCallInProgress = false;
}

// ---- Device information -----------------------------------------------------------------------------

void KSUserDataManager::SetPlatform(engine::Dictionary* dict) {
    const std::string platform = KSGenericUtils::GetInstance()->GetPlatform();
    dict->setObject(Text(platform), "currentPlatform");
    engine::Dictionary* parameters = m_userObject ? m_userObject->getParameters() : nullptr;
    auto* platforms =
        parameters ? dynamic_cast<engine::Array*>(parameters->objectForKey("applicationPlatforms")) : nullptr;
    if (!platforms) platforms = engine::Array::create();
    for (engine::Object* element : *platforms) {
        auto* name = dynamic_cast<engine::String*>(element);
        if (name && name->getString() == platform) return;
    }
    platforms->addObject(Text(platform));
    dict->setObject(platforms, "applicationPlatforms");
}

void KSUserDataManager::SetVersion(engine::Dictionary* dict) {
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    const std::string version = utils->GetVersionName();
    const std::string platform = utils->GetPlatform();
    dict->setObject(Text(version), "currentVersion");
    engine::Dictionary* parameters = m_userObject ? m_userObject->getParameters() : nullptr;
    engine::Dictionary* versions =
        parameters ? AsDictionary(parameters->objectForKey("platformVersions")) : nullptr;
    if (!versions) versions = engine::Dictionary::create();
    auto* current = dynamic_cast<engine::String*>(versions->objectForKey(platform));
    if (current && current->getString() == version) return;
    versions->setObject(Text(version), platform);
    dict->setObject(versions, "platformVersions");
}

void KSUserDataManager::SetDeviceModel(engine::Dictionary* dict) {
    if (!m_deviceModel.empty()) return;
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    m_deviceModel = utils->GetDeviceModel();
    dict->setObject(Text(m_deviceModel), "deviceModel");
    dict->setObject(Text(utils->GetOS()), "deviceOS");
}

void KSUserDataManager::SetNetworkInfo(engine::Dictionary* dict) {
    if (!m_networkInfo.empty()) return;
    m_networkInfo = KSGenericUtils::GetInstance()->GetCurrentNetworkInfo();
    dict->setObject(Text(m_networkInfo), "currentNetwork");
}

void KSUserDataManager::SetDeviceInfo(engine::Dictionary* dict) {
    engine::Dictionary* parameters = m_userObject ? m_userObject->getParameters() : nullptr;
    engine::Dictionary* devices = parameters ? AsDictionary(parameters->objectForKey("deviceInfo")) : nullptr;
    engine::Dictionary* entry = devices ? AsDictionary(devices->objectForKey(m_ksid)) : nullptr;
    if (devices && !entry && devices->count() >= kMaxDeviceAccounts) return;
    if (!devices) devices = engine::Dictionary::create();
    if (!entry) entry = engine::Dictionary::create();

    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    if (m_networkInfo.empty()) m_networkInfo = utils->GetCurrentNetworkInfo();
    if (m_deviceModel.empty()) m_deviceModel = utils->GetDeviceModel();
    entry->setObject(Text(m_networkInfo), "currentNetwork");
    entry->setObject(Text(m_deviceModel), "deviceModel");
    entry->setObject(Text(utils->GetOS()), "deviceOS");
    entry->setObject(Text(utils->GetTotalMemory()), "TotalMemory");
    entry->setObject(Text(utils->GetFreeMemory()), "FreeMemory");
    devices->setObject(entry, m_ksid);
    dict->setObject(devices, "deviceInfo");
}

// ---- Local copy -------------------------------------------------------------------------------------------

void KSUserDataManager::SaveUserDataToLocal() {
    if (!m_userObject || !m_userObject->IsInitialised()) return;
    engine::Dictionary* record = engine::Dictionary::create();
    m_userObject->SetKSUserDataDictionary(record);
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->setEngineObject(record, kLocalDataKey);
    settings->setDouble(m_krcOffsetPoints, kKRCOffsetPointsKey);
    settings->synchronize();
}

}  // namespace kestova
