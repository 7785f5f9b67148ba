// Saving the player record: the full save of the set values with the device
// information, the signed offset save of the added amounts through the
// server outbox, and the local copy in the settings store.
#include "analytics/KSInhouseErrorTracker.h"
#include "casino/KSCasinoManager.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/KSDynamoDBParser.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "lobby/KSGenericHud.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "net/jsonrpc/ZBRDataConnectionContainer.h"
#include "platform/KSGenericUtils.h"

#include <json/json.h>

#include <cstdlib>
#include <sstream>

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

// The baseline's entry under the key as JSON text, "null" when it has none.
std::string BaselineText(engine::Dictionary* baseline, const std::string& key) {
    engine::Object* value = baseline ? baseline->objectForKey(key) : nullptr;
    return value ? zobrin::ZBRJSONParser::GetJsonString(value) : std::string("null");
}

// The amounts an offset save's request carries, per record key: the blob
// is the signed parameter ("blob|time|digest"), its numbers {"N": "..."}.
std::map<std::string, long long> OffsetAmountsOf(const std::string& body) {
    std::map<std::string, long long> amounts;
    std::string signedBlob;
    if (!zobrin::JSONRPCClient::SignedParamText(body, 1, &signedBlob)) return amounts;
    Json::Value blob;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream blobIn(signedBlob);
    if (!Json::parseFromStream(builder, blobIn, &blob, &errors) || !blob.isObject()) return amounts;
    for (const std::string& key : blob.getMemberNames()) {
        const Json::Value& number = blob[key]["Value"]["N"];
        if (!blob[key].isObject() || !blob[key]["Value"].isObject() || !number.isString()) continue;
        amounts[key] = std::strtoll(number.asCString(), nullptr, 10);
    }
    return amounts;
}

}  // namespace

// ---- Entry points -----------------------------------------------------------------------------------

void KSUserDataManager::SaveModifiedUserData() {
    if (m_userObject && m_userObject->IsInitialised()) {
        // Balances changed since the baseline go first, as offsets: sending
        // them moves the baseline, so the full save carries no total of them.
        // A total would be stored as sent, and an offset save made before its
        // answer would add the same change on top. While a full save is out
        // (it may carry totals: a new player's whole record), they wait with
        // the full save owed until its answer.
        if (!zobrin::ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.setData")) {
            engine::Dictionary* offsets = m_userObject->GetOffsetKSUserDataDictionary();
            if (offsets && offsets->count() > 0) SaveOffsetUserDataToServer(offsets);
        }
        SaveUserDataToServer(m_userObject->GetModifiedKSUserDataDictionary());
    }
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
    if (!dict) return;
    // A whole record (a new or migrated one) carries the balances as totals,
    // and a record read shows the amounts still waiting in the outbox on top
    // of the server's. The server would store such a total as sent and then
    // apply the waiting save too (or answer the repeat of a try it applied
    // without a change): the balance it keeps is its own, moved by offsets only.
    for (const auto& amount : WaitingOffsetAmounts()) dict->removeObjectForKey(amount.first);
    if (dict->count() == 0) return;
    if (zobrin::ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.setData")) {
        // The transport drops a call of a method still in flight. The values
        // stay changed against the baseline: a save made once the one in
        // flight has been answered carries them.
        m_fullSaveOwed = true;
        m_setUserDataCalled = true;
        return;
    }
    if (!m_deviceInfoSent) {
        SetPlatform(dict);
        SetVersion(dict);
        SetDeviceModel(dict);
        SetNetworkInfo(dict);
        SetDeviceInfo(dict);
    }
    dict->setObject(Text(m_currentSessionID), "sessionId");
    const std::string blob = BlobText(dict);
    m_fullSaveBaseline.clear();
    engine::Dictionary* baseline = m_userObject ? m_userObject->getParameters() : nullptr;
    for (const auto& entry : *dict) m_fullSaveBaseline[entry.key] = BaselineText(baseline, entry.key);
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
        // What the server stored; the offset saves still waiting in the outbox
        // go on top, or the next offset save would send their amounts again.
        engine::Dictionary* stored =
            KSDynamoDBParser::decodeWithValue(dict ? AsDictionary(dict->objectForKey("data")) : nullptr);
        // A value the baseline took while the save was out (an offset save
        // settled, a credit the server confirmed, a record read) came after
        // the one stored: the stored total would take it away again, and the
        // next offset save would send it a second time.
        engine::Dictionary* baseline = m_userObject->getParameters();
        for (const auto& sent : m_fullSaveBaseline)
            if (stored && BaselineText(baseline, sent.first) != sent.second)
                stored->removeObjectForKey(sent.first);
        AddWaitingOffsetsToPresent(stored);
        m_userObject->UpdateParameterDict(stored);
        m_userObject->OnSaveUpdateCompleted();
    }
    m_fullSaveBaseline.clear();
    Post(KSGameEvents::SaveModifiedDataCallCompleted, true);
    m_setUserDataCallInProgress = false;
    SendOwedFullSave();
}

void KSUserDataManager::SaveUserDataToServerFailed(engine::Object*) {
    m_fullSaveBaseline.clear();
    // The baseline did not move: the values stay pending for the next full save.
    ReportFailure("Save User Data Failed", m_blobID);
    Post(KSGameEvents::SaveModifiedDataCallCompleted, false);
    m_setUserDataCallInProgress = false;
    SendOwedFullSave();
}

void KSUserDataManager::SendOwedFullSave() {
    if (!m_fullSaveOwed) return;
    m_fullSaveOwed = false;
    SaveModifiedUserData();
}

// ---- Offset save ----------------------------------------------------------------------------------------

void KSUserDataManager::SaveOffsetUserDataToServer(engine::Dictionary* dict) {
    m_offsetSaveCalled = false;
    if (!dict || dict->count() == 0) return;
    // The amounts count as sent from now on: the outbox keeps them until the
    // server has settled them, so the next offset save leaves them out.
    if (m_userObject) m_userObject->UpdateOffsetUserDataDictionary(dict);
    dict->setObject(Text(m_currentSessionID), "sessionId");
    const std::string blob = BlobText(dict);
    m_offsetSaveCalled = true;
    m_offsetServerCallInProgress = true;
    m_offsetNoticeOwed = true;
    zobrin::ServerOutbox::GetInstance()->SendSigned(kOffsetSaveKind, "User.setOffsetDataWithHashing",
                                                    m_fbSecretKey, GetCurrentServerTime(), m_blobID, blob,
                                                    zobrin::JSONRPCClient::kParamsEnd);
    // The entry carries the record's whole change, the noted credits in it,
    // and the outbox resends it after a kill.
    CreditsForNextSaveCarried();
}

bool KSUserDataManager::OffsetSaveWaiting() {
    return zobrin::ServerOutbox::GetInstance()->HoldsKindFor(kOffsetSaveKind, m_blobID);
}

std::map<std::string, long long> KSUserDataManager::WaitingOffsetAmounts() {
    std::map<std::string, long long> amounts;
    for (const zobrin::ServerOutbox::Entry& entry : zobrin::ServerOutbox::GetInstance()->GetEntries()) {
        if (entry.kind != kOffsetSaveKind || !(entry.player.empty() || entry.player == m_blobID)) continue;
        for (const auto& amount : OffsetAmountsOf(entry.body)) {
            // Sums wrap as the server's fixed-width numbers do.
            amounts[amount.first] =
                static_cast<long long>(static_cast<unsigned long long>(amounts[amount.first]) +
                                       static_cast<unsigned long long>(amount.second));
        }
    }
    return amounts;
}

void KSUserDataManager::AddWaitingOffsets(engine::Dictionary* record) {
    AddWaitingOffsetsTo(record, false);
}

void KSUserDataManager::AddWaitingOffsetsToPresent(engine::Dictionary* values) {
    AddWaitingOffsetsTo(values, true);
}

void KSUserDataManager::AddWaitingOffsetsTo(engine::Dictionary* record, bool presentOnly) {
    if (!record) return;
    const std::map<std::string, long long> amounts = WaitingOffsetAmounts();
    if (amounts.empty()) return;
    m_offsetRecordUnsure = true;
    for (const auto& amount : amounts) {
        engine::Object* value = record->objectForKey(amount.first);
        // Values that are not in a partial answer are not the server's word on them.
        if (presentOnly && !value) continue;
        // A value that is no whole number stays as it came, for the record to
        // refuse: the sum would make a number of the part strtoll reads.
        const std::optional<int64_t> read = zobrin::WholeIntegerOf(value);
        if (!read) continue;
        const auto stored = static_cast<unsigned long long>(*read);
        record->setObject(zobrin::ZBRString::createWithLongLong(static_cast<long long>(
                              stored + static_cast<unsigned long long>(amount.second))),
                          amount.first);
    }
}

void KSUserDataManager::TakeServerRecordKeepingPending(engine::Dictionary* record) {
    if (!record || !m_userObject) return;
    AddWaitingOffsetsToPresent(record);
    m_userObject->TakeServerValuesKeepingPending(record);
}

void KSUserDataManager::SaveOffsetUserDataToServerSuccess(engine::Object*) {
    // The baseline took the amounts when the entry was made; the server
    // answers with the same amounts.
    m_offsetServerCallInProgress = OffsetSaveWaiting();
    m_offsetNoticeOwed = false;
    if (m_userObject) m_userObject->OnSaveUpdateCompleted();
    if (!m_offsetServerCallInProgress && m_offsetRecordUnsure) {
        // A record taken while this save waited may have held its amounts
        // already (a try applied, its reply lost): read it again.
        m_offsetRecordUnsure = false;
        zobrin::JSONRPCClient::CallServerMethodWithParams(
            this, engine::callfuncO_selector(&KSUserDataManager::OffsetRecheckSuccess), this,
            engine::callfuncO_selector(&KSUserDataManager::OffsetRecheckFailed), "User.getData|offsetSettled",
            m_blobID, zobrin::JSONRPCClient::kParamsEnd);
    }
    Post(KSGameEvents::SaveOffsetDataCallCompleted, true);
}

void KSUserDataManager::SaveOffsetUserDataToServerFailed(engine::Object*) {
    // Refused for good ("Not enough coins.", a hash mismatch): none of the
    // amounts were counted. They leave the shown balances and the baseline
    // at once, so a record read that fails leaves nothing shown that the
    // server does not hold. The record is then read again and taken keeping
    // what the player did since and has not sent: the baseline is the
    // server's (with any other waiting save's).
    ReportFailure("Save Offset Data Failed", m_blobID);
    const zobrin::ServerOutbox::Entry* refused = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    if (refused && m_userObject) {
        engine::Dictionary* amounts = engine::Dictionary::create();
        for (const auto& amount : OffsetAmountsOf(refused->body))
            amounts->setObject(zobrin::ZBRString::createWithLongLong(amount.second), amount.first);
        m_userObject->TakeBackRefusedOffsets(amounts);
        if (auto* hud = dynamic_cast<KSGenericHud*>(KSCasinoManager::GetInstance()->getHUD()))
            hud->RefreshHUD(false);
    }
    m_offsetServerCallInProgress = OffsetSaveWaiting();
    m_offsetNoticeOwed = false;
    if (!m_offsetServerCallInProgress) m_offsetRecordUnsure = false;
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::OffsetRecheckSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::OffsetRecheckFailed), "User.getData|offsetRefused",
        m_blobID, zobrin::JSONRPCClient::kParamsEnd);
    Post(KSGameEvents::SaveOffsetDataCallCompleted, false);
}

void KSUserDataManager::SaveOffsetUserDataNotSettled(engine::Object*) {
    // The entry stays and is sent again; whoever waits for this save's
    // notice hears once that it did not go through yet.
    if (!m_offsetNoticeOwed) return;
    m_offsetNoticeOwed = false;
    Post(KSGameEvents::SaveOffsetDataCallCompleted, false);
}

void KSUserDataManager::OffsetRecheckSuccess(engine::Object* answer) {
    if (!RecordReadInstallable(answer, "User.getData|offsetRecheck")) {
        OffsetRecheckFailed(answer);
        return;
    }
    engine::Dictionary* dict = AsDictionary(answer);
    engine::Dictionary* record =
        KSDynamoDBParser::decode(dict ? AsDictionary(dict->objectForKey("data")) : nullptr);
    if (!record || record->count() == 0) return;
    TakeServerRecordKeepingPending(record);
    if (auto* hud = dynamic_cast<KSGenericHud*>(KSCasinoManager::GetInstance()->getHUD()))
        hud->RefreshHUD(false);
}

void KSUserDataManager::OffsetRecheckFailed(engine::Object*) {
    // The next record read (a refresh, a machine entry) takes the server's
    // values; a refused save's amounts are out of the record already.
    ReportFailure("Offset Record Recheck Failed", m_blobID);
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
