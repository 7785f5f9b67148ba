// Game-data sheets, the machine configuration and the time events: the
// shipped copy, the two verified caches, the server fetches and the event merge.
#include "game/data/KSGameDataManager.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSSequenceController.h"
#include "game/user/KSUserDataManager.h"
#include "marketing/ZBRAdsManager.h"
#include "net/http/KSHTTPResponse.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/KSGenericUtils.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>

namespace kestova {

namespace {

constexpr const char* kGameDataMethod = "GameData.getGameData";
constexpr const char* kMachineDataMethod = "machineConfig.getAllMachineConfig";
constexpr const char* kTimeEventsMethod = "TimeEventData.getEvents|ZBREngine";
constexpr const char* kTimeEventsProgress = "TimeEventData.getEvents";
constexpr const char* kGameDataLocalSave = "GameData.getGameDataLocalSave";
constexpr const char* kMachineDataLocalSave = "machineConfig.getAllMachineConfigLocalSave";

zobrin::ZBRNotificationCenter* Center() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

void PostProgress(const char* method) {
    Center()->postNotification(KSGameEvents::KSLoadingCompletedProcess,
                               zobrin::ZBRString::createWithString(method));
}

void Report(const std::string& title, const std::string& message) {
    KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(title, message,
                                                            KSInhouseErrorTracker::GetFrameworkOwner());
}

std::string UserIdWithPrefix() {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

// The text of what a transport or the server handed over.
std::string AnswerText(engine::Object* answer) {
    if (!answer) return std::string();
    if (auto* response = dynamic_cast<zobrin::KSHTTPResponse*>(answer)) return response->getResponseText();
    if (auto* text = dynamic_cast<engine::String*>(answer)) return text->getString();
    return zobrin::ZBRJSONParser::GetJsonString(answer);
}

// The window size in points as "\"<w>x<h>\"" (the server wants the quotes).
std::string ScreenSizeParameter() {
    const engine::Size size = engine::Director::getInstance().getWinSize();
    auto whole = [](float value) { return static_cast<long long>(std::max(-1e9f, std::min(value, 1e9f))); };
    std::string text = std::to_string(whole(size.width)) + "x" + std::to_string(whole(size.height));
    if (text.size() > 21) text.resize(21);
    return "\"" + text + "\"";
}

// The result of a game-server reply text, parsed (autoreleased), when the
// reply is a verified one: a JSON object without "error" whose "result" text,
// "|" and the request key digest to its "hashKey". Null otherwise.
engine::Object* VerifiedResult(const std::string& replyText) {
    auto* reply = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(replyText));
    if (!reply || reply->objectForKey("error")) return nullptr;
    auto* result = dynamic_cast<engine::String*>(reply->objectForKey("result"));
    auto* hashKey = dynamic_cast<engine::String*>(reply->objectForKey("hashKey"));
    if (!result || !hashKey) return nullptr;
    if (!zobrin::JSONRPCClient::ResultMatchesHashKey(result->getString(), hashKey->getString()))
        return nullptr;
    return zobrin::ZBRJSONParser::ParseData(result->getString());
}

// Game data worth keeping: a result object with a non-empty "content" object.
bool HasContent(engine::Object* result) {
    auto* answer = dynamic_cast<engine::Dictionary*>(result);
    auto* content = answer ? dynamic_cast<engine::Dictionary*>(answer->objectForKey("content")) : nullptr;
    return content && content->count() > 0;
}

// What stat says of a path; absent when there is nothing there.
struct FileState {
    bool present = false;
    bool regular = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNanoseconds = 0;
};

FileState StateOf(const std::string& path) {
    FileState state;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return state;
    state.present = true;
    state.regular = S_ISREG(st.st_mode);
    state.device = st.st_dev;
    state.inode = st.st_ino;
    state.size = st.st_size;
    state.modifiedNanoseconds = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return state;
}

// A file of the text's size that is not the one that was there before (a
// replaced file is a new one, a rewritten one has a new time).
bool Written(const FileState& before, const FileState& after, size_t size) {
    if (!after.regular || static_cast<size_t>(after.size) != size) return false;
    if (!before.present) return true;
    return before.device != after.device || before.inode != after.inode ||
           before.modifiedNanoseconds != after.modifiedNanoseconds;
}

}  // namespace

void KSGameDataManager::WriteCache(const char* file, const std::string& text, const char* stampKey,
                                   const std::string& stamp) {
    const std::string path = zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(file);
    const FileState before = StateOf(path);
    zobrin::ZBRFileSaverAdapter::SaveFileContentToDocuments(file, text, false);
    if (!Written(before, StateOf(path), text.size())) {
        // Every later fetch would fail the same way: said once, not each time.
        if (m_unwritableCaches.insert(file).second) {
            engine::log("[KSGameDataManager] the cache %s could not be written", file);
            Report("GameData Cache Unwritable", std::string("File ") + file + " could not be written");
        }
        return;
    }
    m_unwritableCaches.erase(file);
    // The stamp follows the file, so a stamp never vouches for an older file.
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->setString(stamp, stampKey);
    settings->synchronize();
}

// ---- Shipped copy -----------------------------------------------------------------------

bool KSGameDataManager::LoadBundledGameData() {
    const std::string text = zobrin::ZBRFileSaverAdapter::GetFileFileContent(
        zobrin::ZBRFileSaverAdapter::GetFilePathInBundle("game_data_bundle", "json"));
    auto* bundle = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(text));
    auto* content = bundle ? dynamic_cast<engine::Dictionary*>(bundle->objectForKey("content")) : nullptr;
    if (content) {
        setGameData(content);  // the shipped copy replaces every sheet
    } else {
        // Without the shipped copy the loading goes on: the server's game data
        // follows in the next group.
        Report("GameData Parse", "Error while parsing game_data_bundle: " + text);
    }
    KSSequenceController::ProcessCompleted(KSGameLoader::LoadingBundleGameData);
    return false;
}

// ---- Game data ----------------------------------------------------------------------------

bool KSGameDataManager::LoadLocalGameData() {
    const std::string text = zobrin::ZBRFileSaverAdapter::GetFileFileContent(
        zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(kGameDataCacheFile));
    engine::Object* result = VerifiedResult(text);
    if (!gameDataReadComplete(result)) return false;
    KSSequenceController::ProcessCompleted(KSGameLoader::LoadingGameData);
    return true;
}

void KSGameDataManager::StopObservingReplies() {
    Center()->removeObserver(this, kGameDataLocalSave);
    Center()->removeObserver(this, kMachineDataLocalSave);
}

void KSGameDataManager::GetGameData() {
    GetInstance()->GetGameDataPrivate();
}

void KSGameDataManager::GetGameDataPrivate() {
    Center()->addObserver(this, engine::callfuncO_selector(&KSGameDataManager::SaveGameData),
                          kGameDataLocalSave, nullptr);
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    zobrin::JSONRPCClient::CallServerMethodWithParamsDisableHashing(
        this, engine::callfuncO_selector(&KSGameDataManager::GetGameDataSuccess), this,
        engine::callfuncO_selector(&KSGameDataManager::GetGameDataFailed), kGameDataMethod,
        UserIdWithPrefix(), utils->GetPlatform(), utils->GetGameVersion(), zobrin::JSONRPCClient::kParamsEnd);
    PostProgress(kGameDataMethod);
}

void KSGameDataManager::GetGameDataSuccess(engine::Object* answer) {
    PostProgress(kGameDataMethod);
    if (gameDataReadComplete(answer)) {
        if (!KSGame::GetInstance()->getGameLoadingCompleted())
            KestovaAnalyticsManager::GetInstance()->TrackGameDataLoading();
        KSSequenceController::ProcessCompleted(KSGameLoader::LoadingGameData);
        return;
    }
    Center()->removeObserver(this, kGameDataLocalSave);  // an empty answer is never cached
    KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
        "EmptyGameDataReceived", "value : " + AnswerText(answer), KSInhouseErrorTracker::GetFrameworkOwner());
    KSSequenceController::ProcessFailed(KSGameLoader::LoadingGameData);
}

void KSGameDataManager::GetGameDataFailed(engine::Object* answer) {
    Center()->removeObserver(this, kGameDataLocalSave);
    Report("GameData Read Failed", AnswerText(answer));
    KSSequenceController::ProcessFailed(KSGameLoader::LoadingGameData);
}

void KSGameDataManager::SaveGameData(engine::Object* rawAnswer) {
    // The notice comes with every reply the transport could read, refused
    // ones included: only a verified reply with sheets may replace the cache.
    const std::string text = AnswerText(rawAnswer);
    if (!HasContent(VerifiedResult(text))) return;
    WriteCache(kGameDataCacheFile, text, kGameDataTimeStampKey, m_gameDataTimeStamp);
}

// ---- Machine configuration ----------------------------------------------------------------

bool KSGameDataManager::LoadLocalMachineData() {
    const std::string text = zobrin::ZBRFileSaverAdapter::GetFileFileContent(
        zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(kMachineDataCacheFile));
    engine::Object* result = VerifiedResult(text);
    if (!result) return false;
    machineDataReadComplete(result);
    KSSequenceController::ProcessCompleted(KSGameLoader::LoadingMachineData);
    return true;
}

void KSGameDataManager::GetMachineData() {
    GetInstance()->GetMachineDataPrivate();
}

void KSGameDataManager::GetMachineDataPrivate() {
    Center()->addObserver(this, engine::callfuncO_selector(&KSGameDataManager::SaveMachineData),
                          kMachineDataLocalSave, nullptr);
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    zobrin::JSONRPCClient::CallServerMethodWithParamsDisableHashing(
        this, engine::callfuncO_selector(&KSGameDataManager::GetMachineDataSuccess), this,
        engine::callfuncO_selector(&KSGameDataManager::GetMachineDataFailed), kMachineDataMethod,
        UserIdWithPrefix(), utils->GetOS(), utils->GetGameVersion(), ScreenSizeParameter(),
        utils->GetPlatform(), zobrin::JSONRPCClient::kParamsEnd);
}

void KSGameDataManager::GetMachineDataSuccess(engine::Object* answer) {
    if (!answer) {
        GetMachineDataFailed(answer);
        return;
    }
    machineDataReadComplete(answer);
    KSSequenceController::ProcessCompleted(KSGameLoader::LoadingMachineData);
}

void KSGameDataManager::GetMachineDataFailed(engine::Object* answer) {
    Report("Machine Data Read Failed", AnswerText(answer));
    KSSequenceController::ProcessFailed(KSGameLoader::LoadingMachineData);
}

void KSGameDataManager::SaveMachineData(engine::Object* rawAnswer) {
    // A refused reply must not replace a good cache nor its time stamp.
    const std::string text = AnswerText(rawAnswer);
    if (!VerifiedResult(text)) return;
    WriteCache(kMachineDataCacheFile, text, kMachineDataTimeStampKey, m_machineConfigTimeStamp);
}

// ---- Time events --------------------------------------------------------------------------

void KSGameDataManager::GetEventGameData() {
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    const std::string store = utils->GetPlatform();
    zobrin::JSONRPCClient::CallServerMethodWithParamsDisableHashing(
        this, engine::callfuncO_selector(&KSGameDataManager::GetEventGameDataSuccess), this,
        engine::callfuncO_selector(&KSGameDataManager::GetEventGameDataFailed), kTimeEventsMethod, "gamedata",
        UserIdWithPrefix(), store == "iphone" ? std::string("ios") : store, utils->GetVersionName(),
        zobrin::JSONRPCClient::kParamsEnd);
    PostProgress(kTimeEventsProgress);
}

void KSGameDataManager::GetEventGameDataSuccess(engine::Object* answer) {
    PostProgress(kTimeEventsProgress);
    if (auto* events = dynamic_cast<engine::Dictionary*>(answer)) {
        setEventGameData(events);
    } else {
        // Readers expect a dictionary: an answer of another shape means no events.
        engine::Dictionary* none = new engine::Dictionary();
        setEventGameData(none);
        none->release();
    }
    KSGame::GetInstance()->HandleEvent("TIMEEVENT_DATA_FETCH_COMPLETED");
    KSSequenceController::ProcessCompleted(KSGameLoader::LoadingGameData);
    KSSequenceController::ProcessCompleted(KSGameLoader::LoadingLTEMGameData);
}

void KSGameDataManager::GetEventGameDataFailed(engine::Object*) {
    KSSequenceController::ProcessFailed(KSGameLoader::LoadingGameData);
    KSSequenceController::ProcessFailed(KSGameLoader::LoadingLTEMGameData);
}

void KSGameDataManager::UpdateGameDataWithEventData() {
    engine::Dictionary* eventData = m_eventGameData;
    auto* status = eventData ? dynamic_cast<engine::String*>(eventData->objectForKey("status")) : nullptr;
    auto* events = eventData ? dynamic_cast<engine::Array*>(eventData->objectForKey("events")) : nullptr;
    if (status && status->boolValue() && events) {
        // In order: a later event wins over an earlier one for the same sheet.
        for (engine::Object* entry : *events) {
            auto* event = dynamic_cast<engine::Dictionary*>(entry);
            if (event)
                ModifyGameDataWithEventData(dynamic_cast<engine::Dictionary*>(event->objectForKey("data")));
        }
    }
    kestova::ZBRAdsManager::GetInstance()->InitializeAdNetwork();
}

}  // namespace kestova
