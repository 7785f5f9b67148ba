// Loading and refreshing the player record ("User.getData"): the start-up
// step, the refreshes screens ask for, the parameter refresh that follows a
// failed offset save, and installing a loaded record.
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/KSDynamoDBParser.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSSequenceController.h"
#include "game/user/KSRecordRead.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "net/jsonrpc/ZBRDataConnectionContainer.h"
#include "quests/KSQuestManager.h"

#include <algorithm>

namespace kestova {

namespace {

constexpr const char* kGetData = "User.getData";
constexpr const char* kGetDataInLoading = "User.getData|inloading";
constexpr const char* kRefreshPrefix = "User.getData|refresh";
constexpr const char* kFBReSyncKey = "requestedForFBReSync";
// Off the 2 s doubling of the reads other features ask again (a purchase's
// refresh), so the two seldom meet and one read out stands for both.
constexpr double kFirstRereadSeconds = 3;
constexpr double kLastRereadSeconds = 30;
// The timers count whole seconds of the clock: 2 waits between one and two,
// long beside a passing fault's retry on the server's side, short beside a
// start-up; a genuinely new player waits no more than that.
constexpr double kNewPlayerConfirmationSeconds = 2;

engine::Dictionary* AsDictionary(engine::Object* object) {
    return dynamic_cast<engine::Dictionary*>(object);
}

std::string TextOf(engine::Dictionary* dict, const char* key) {
    auto* text = dict ? dynamic_cast<engine::String*>(dict->objectForKey(key)) : nullptr;
    return text ? text->getString() : std::string();
}

// The decoded record of an answer; empty when the answer has no "data".
engine::Dictionary* DecodedData(engine::Object* answer) {
    engine::Dictionary* dict = AsDictionary(answer);
    return KSDynamoDBParser::decode(dict ? AsDictionary(dict->objectForKey("data")) : nullptr);
}

// Dates in the record are milliseconds when they have 13 or more digits.
int64_t DateInSeconds(const std::string& text) {
    const int64_t value = zobrin::StringToNumber<long long>(text);
    return text.size() >= 13 ? value / 1000 : value;
}

std::string FailureDetails(engine::Object* failure) {
    if (auto* dict = AsDictionary(failure)) return zobrin::ZBRJSONParser::GetEscapedJsonString(dict);
    if (auto* text = dynamic_cast<engine::String*>(failure)) return text->getString();
    return "no details";
}

void Report(const std::string& title, engine::Object* failure) {
    KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
        title, FailureDetails(failure), KSInhouseErrorTracker::GetFrameworkOwner());
}

void Post(const char* name, engine::Object* object) {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name, object);
}

}  // namespace

// ---- The calls -----------------------------------------------------------------------------------

void KSUserDataManager::GetUserDataFromServerInLoading() {
    if (!KSGame::GetInstance()->getGameLoadingCompleted())
        KestovaAnalyticsManager::GetInstance()->TrackUserDataLoadingStart();
    // A started step reads anew: both reads that confirm an empty record are its own.
    m_newPlayerConfirmation.handle.invalidate();
    m_newPlayerConfirmationDue = false;
    m_newPlayerReadFor.clear();
    NoteReadSent(kGetDataInLoading);
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::GetUserDataFromServerInloadingSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::GetUserDataFromServerInloadingFailed),
        kGetDataInLoading, m_blobID, zobrin::JSONRPCClient::kParamsEnd);
    Post(KSGameEvents::KSLoadingCompletedProcess, zobrin::ZBRString::createWithString(kGetData));
}

void KSUserDataManager::UserDataRefreshServer(const std::string& tag) {
    // The answer's install then runs the record's refresh hook.
    if (m_userObject) m_userObject->SetRefreshPending(true);
    const std::string method = kRefreshPrefix + tag;
    if (zobrin::ZBRDataConnectionContainer::CheckCurrentZBRDataConnections(method)) {
        // The one out may have been read before the change this refresh is for.
        m_refreshesAgain.insert(method);
        return;
    }
    NoteReadSent(method);
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::UserDataRefreshServerSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::UserDataRefreshServerFailed), method, m_blobID,
        zobrin::JSONRPCClient::kParamsEnd);
}

void KSUserDataManager::NoteReadSent(const std::string& method) {
    m_refreshesOut[method] = {zobrin::ServerOutbox::GetInstance()->GetSettledCount(), ++m_readsSent};
}

void KSUserDataManager::RefreshAgainIfAsked(const std::string& method, bool installed) {
    const auto out = m_refreshesOut.find(method);
    const bool settledSince = out != m_refreshesOut.end() &&
                              out->second.settled != zobrin::ServerOutbox::GetInstance()->GetSettledCount();
    if (out != m_refreshesOut.end()) {
        if (installed) {
            m_recordSettledCount = out->second.settled;
            m_recordReadOrder = out->second.order;
        }
        m_refreshesOut.erase(out);
    }
    if (installed) m_settledRereadWait = 0;
    const bool asked = m_refreshesAgain.erase(method) > 0;
    // Untagged: the tag's delegate has had its answer.
    if (asked || (installed && settledSince)) UserDataRefreshServer("");
}

void KSUserDataManager::RereadForSettledCalls() {
    if (m_settledRereadWaiting) return;
    if (zobrin::ServerOutbox::GetInstance()->GetSettledCount() == m_recordSettledCount) return;
    m_settledRereadWait = m_settledRereadWait <= 0 ? kFirstRereadSeconds
                                                   : std::min(kLastRereadSeconds, m_settledRereadWait * 2);
    m_settledRereadWaiting = true;
    m_settledReread.handle.invalidate();
    m_settledReread.handle = zobrin::ZBRTimerHandle(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        m_settledRereadWait, this, engine::callfunc_selector(&KSUserDataManager::RereadNow), false));
}

void KSUserDataManager::RereadNow() {
    m_settledRereadWaiting = false;
    // A record read since may have brought what was settled.
    if (zobrin::ServerOutbox::GetInstance()->GetSettledCount() == m_recordSettledCount) return;
    // A read out now answers for this one: its failure asks again.
    if (!m_refreshesOut.empty()) return;
    UserDataRefreshServer("");
}

void KSUserDataManager::UserDataParameterDictRefresh() {
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::UserDataParameterDictRefreshSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::UserDataParameterDictRefreshFailed),
        "User.getData|refreshDict", m_blobID, zobrin::JSONRPCClient::kParamsEnd);
}

void KSUserDataManager::GetUserDataFromServer() {
    NoteReadSent(kGetData);
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::GetUserDataFromServerAnswered), this,
        engine::callfuncO_selector(&KSUserDataManager::GetUserDataFromServerFailed), kGetData, m_blobID,
        zobrin::JSONRPCClient::kParamsEnd);
}

bool KSUserDataManager::InstallUnlessOlder(const std::string& method, engine::Object* answer) {
    // Replies of two reads can arrive out of order: the record of a read
    // sent before the installed one's may lack what that one shows (an item
    // bought, its coins paid) and would take it away again.
    const auto out = m_refreshesOut.find(method);
    if (out != m_refreshesOut.end() && out->second.order < m_recordReadOrder) return false;
    return GetUserDataFromServerSuccess(answer);
}

void KSUserDataManager::GetUserDataFromServerAnswered(engine::Object* answer) {
    if (!RecordReadInstallable(answer, kGetData)) {
        GetUserDataFromServerFailed(answer);
        return;
    }
    RefreshAgainIfAsked(kGetData, InstallUnlessOlder(kGetData, answer));
}

bool KSUserDataManager::RecordReadInstallable(engine::Object* answer, const char* read, bool report) {
    if (InstallableRead(answer, SeenBlobVersion(m_blobID))) return true;
    const bool record = ReadRecordOf(answer) != RecordRead::NotARecord;
    engine::log("[KSUserDataManager] %s answered %s: not installed", read,
                record ? "a new player's record for a player this device knows" : "no record");
    if (report)
        Report(record ? "User Data Read Of A Known Player Was Empty" : "User Data Read Held No Record",
               answer);
    return false;
}

// ---- Installing a record ---------------------------------------------------------------------------

bool KSUserDataManager::GetUserDataFromServerSuccess(engine::Object* answer) {
    if (!m_userObject) {
        engine::log("[KSUserDataManager] a record arrived without a record object to take it");
        return false;
    }
    if (!RecordReadInstallable(answer, kGetData)) return false;
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    NoteSeenBlobVersion(m_blobID, BlobVersionOf(answer));
    BackUpSeenBlobVersion();
    // The offset saves still waiting in the outbox are the player's too:
    // shown, and in the baseline, until the server settles them.
    engine::Dictionary* record = DecodedData(answer);
    AddWaitingOffsets(record);
    m_userObject->InitWithDictionary(record);
    m_userObject->OnServerRecordRead(record);
    // The running quest sets hold entries of the list the record just replaced.
    KSQuestManager::TakeRefreshedActiveQuests(m_userObject->GetDailyChallengeDetails());
    engine::Dictionary* parameters = m_userObject->getParameters();

    const std::string lastFbUser = TextOf(parameters, "lastFbUser");
    if (!lastFbUser.empty() && !settings->getBool(kFBReSyncKey, false)) {
        settings->setBool(true, kFBReSyncKey);
        m_lastFBUser = lastFbUser;
    }

    std::string joining = TextOf(parameters, "joiningDate");
    if (joining.empty()) joining = TextOf(AsDictionary(answer), "requestTime");
    const int64_t joiningSeconds = DateInSeconds(joining);
    const int64_t lastLoginSeconds = DateInSeconds(TextOf(parameters, "lastLogin"));
    KSPlatformSDKManager* crm = KSPlatformSDKManager::GetInstance();
    crm->SetUserJoiningDate(joiningSeconds);
    crm->SetUserLastLoginDate(lastLoginSeconds != 0 ? lastLoginSeconds : joiningSeconds);

    engine::Dictionary* email = parameters ? AsDictionary(parameters->objectForKey("emailConnect")) : nullptr;
    if (email && email->count() > 0) m_emailConnected = true;
    return true;
}

void KSUserDataManager::GetUserDataFromServerFailed(engine::Object* failure) {
    Report("User Data Read Failed", failure);
    m_refreshesOut.erase(kGetData);
    RereadForSettledCalls();
}

// ---- The loading step -----------------------------------------------------------------------------

void KSUserDataManager::GetUserDataFromServerInloadingSuccess(engine::Object* answer) {
    if (ReadRecordOf(answer) == RecordRead::NewPlayer && InstallableRead(answer, SeenBlobVersion(m_blobID))) {
        // One empty read may be a passing fault of the server's over a
        // returning player (whose device, reinstalled, holds no note of the
        // record): installed, it would be saved over the record in full.
        // The step waits for a second read; a record in it wins.
        if (m_newPlayerReadFor != m_blobID) {
            m_newPlayerReadFor = m_blobID;
            m_refreshesOut.erase(kGetDataInLoading);
            m_newPlayerConfirmation.handle.invalidate();
            m_newPlayerConfirmationDue = true;
            m_newPlayerConfirmation.handle =
                zobrin::ZBRTimerHandle(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
                    kNewPlayerConfirmationSeconds, this,
                    engine::callfunc_selector(&KSUserDataManager::SendNewPlayerConfirmationRead), false));
            return;
        }
        engine::log("[KSUserDataManager] a second read held no record either: a new player");
    }
    m_newPlayerReadFor.clear();
    // The loading waits for a record: the step fails and is tried again.
    if (!RecordReadInstallable(answer, kGetDataInLoading)) {
        GetUserDataFromServerInloadingFailed(answer);
        return;
    }
    KSGame* hub = KSGame::GetInstance();
    hub->HandleEvent("USER DATA FETCH COMPLETED");
    Post(KSGameEvents::KSLoadingCompletedProcess, zobrin::ZBRString::createWithString(kGetData));
    if (!hub->getGameLoadingCompleted()) KestovaAnalyticsManager::GetInstance()->TrackUserDataLoading();
    RefreshAgainIfAsked(kGetDataInLoading, InstallUnlessOlder(kGetDataInLoading, answer));
    KSSequenceController::ProcessCompleted(KSGameLoader::LoadingUserData);
}

void KSUserDataManager::ConfirmNewPlayerNow() {
    if (!m_newPlayerConfirmationDue) return;
    m_newPlayerConfirmation.handle.invalidate();
    SendNewPlayerConfirmationRead();
}

void KSUserDataManager::SendNewPlayerConfirmationRead() {
    // The step's own read again, without counting as a start of it.
    m_newPlayerConfirmationDue = false;
    NoteReadSent(kGetDataInLoading);
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::GetUserDataFromServerInloadingSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::GetUserDataFromServerInloadingFailed),
        kGetDataInLoading, m_blobID, zobrin::JSONRPCClient::kParamsEnd);
}

void KSUserDataManager::GetUserDataFromServerInloadingFailed(engine::Object* failure) {
    // The reads that confirm an empty record follow each other.
    m_newPlayerReadFor.clear();
    Report("User Data Read Failed In loading", failure);
    m_refreshesOut.erase(kGetDataInLoading);
    KSSequenceController::ProcessFailed(KSGameLoader::LoadingUserData);
}

// ---- Refreshes --------------------------------------------------------------------------------------

namespace {

// The caller's tag: the refresh key without the method and its refresh tag.
std::string RefreshTag(const std::string& refreshKey) {
    if (refreshKey.rfind(kRefreshPrefix, 0) != 0) return std::string();
    return zobrin::ZBRString::replaceString(refreshKey, kRefreshPrefix, "");
}

}  // namespace

void KSUserDataManager::UserDataRefreshServerSuccess(engine::Object* answer) {
    if (!RecordReadInstallable(answer, kRefreshPrefix)) {
        UserDataRefreshServerFailed(answer);
        return;
    }
    Post(kRefreshUserDataSuccessNotification, zobrin::ZBRString::createWithBool(true));
    const std::string method = GetRefreshKey();
    const bool installed = InstallUnlessOlder(method, answer);
    const std::string tag = RefreshTag(method);
    if (!tag.empty()) TriggerUIRefreshDelegate(tag, true, nullptr);
    RefreshAgainIfAsked(method, installed);
}

void KSUserDataManager::UserDataRefreshServerFailed(engine::Object* failure) {
    Post(kRefreshUserDataSuccessNotification, zobrin::ZBRString::createWithBool(false));
    Report("User Data Read Failed", failure);
    // The record's refresh flag stays set: the next record installed runs its hook.
    const std::string method = GetRefreshKey();
    const std::string tag = RefreshTag(method);
    if (!tag.empty()) TriggerUIRefreshDelegate(tag, false, nullptr);
    RefreshAgainIfAsked(method, false);
    RereadForSettledCalls();
}

void KSUserDataManager::UserDataParameterDictRefreshSuccess(engine::Object* answer) {
    if (!RecordReadInstallable(answer, "User.getData|refreshDict")) return;
    // Only the baseline moves: the live values keep what the player did, so
    // the offsets resent below are what the server has not counted yet.
    engine::Dictionary* record = DecodedData(answer);
    AddWaitingOffsets(record);
    if (m_userObject) m_userObject->UpdateParameterDict(record);
}

void KSUserDataManager::UserDataParameterDictRefreshFailed(engine::Object*) {
    // The baseline stays as it was; the live values are untouched either way.
}

}  // namespace kestova
