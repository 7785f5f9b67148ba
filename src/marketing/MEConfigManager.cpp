/*
 * Fetches the list of marketing events over JSON-RPC, keeps a copy, and answers how long an event
 * still runs. A fetch ends in one of two callbacks, each of which reports the same loading step to
 * the sequence controller, as completed or as failed. The list and the server time of its arrival
 * belong together: remaining times are worked out from both, so they are stored together and reset
 * together.
 */
#include "marketing/MEConfigManager.h"

#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRProcessState.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSSequenceController.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/KSGenericUtils.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace kestova {

namespace {

constexpr const char* kMethod = "MarketingEvents.getAllEvents";

// The store platform's name as the calendar service knows it; empty for a
// platform it does not know.
std::string PlatformText() {
    switch (KSGenericUtils::GetInstance()->GetApplicationPlatform()) {
        case KSGenericUtils::kPlatformIOS:
            return "iOS";
        case KSGenericUtils::kPlatformAndroid:
            return "android";
        case KSGenericUtils::kPlatformAmazon:
            return "amazon";
        default:
            return std::string();
    }
}

// Used both to stamp the list and to measure the time gone since, so the two readings are in the
// same unit, seconds.
int64_t ServerNow() {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    return users ? users->GetCurrentServerTime() : static_cast<int64_t>(std::time(nullptr));
}

// Accepts null and returns null for it, which lets calls be nested to walk down an answer without
// a check at each level.
engine::Dictionary* DictionaryIn(engine::Object* holder, const char* key) {
    auto* dict = dynamic_cast<engine::Dictionary*>(holder);
    return dict ? dynamic_cast<engine::Dictionary*>(dict->objectForKey(key)) : nullptr;
}

MEConfigManager* g_manager = nullptr;

// Empties the existing manager without deleting it, so pointers from GetInstance stay valid across
// a reset. Without a manager there is nothing to clear, and none is created for it.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "MEConfigManager", [] {
    if (!g_manager) return;
    g_manager->setMarketingEventsResponse(nullptr);
    g_manager->setResponseReceivedServerTime(0);
});

}  // namespace

MEConfigManager* MEConfigManager::GetInstance() {
    if (!g_manager) g_manager = new MEConfigManager();  // lives for the process
    return g_manager;
}

MEConfigManager::~MEConfigManager() {
    engine::safeRelease(m_marketingEventsResponse);
}

engine::Dictionary* MEConfigManager::GetEventData(const std::string& name) const {
    return m_marketingEventsResponse
               ? dynamic_cast<engine::Dictionary*>(m_marketingEventsResponse->objectForKey(name))
               : nullptr;
}

int64_t MEConfigManager::GetRemainingTimeForEvent(const std::string& name) const {
    engine::Dictionary* event = GetEventData(name);
    if (!event) return 0;
    auto* remaining = dynamic_cast<engine::String*>(event->objectForKey("remainingTime"));
    // A missing "remainingTime" counts as 0 at the fetch, not as an event without an end.
    const int64_t atFetch = remaining ? std::strtoll(remaining->getString().c_str(), nullptr, 10) : 0;
    // With 3600 left at a fetch stamped 1000, a call at 1600 gives 3600 + 1000 - 1600 = 3000. The
    // result isn't clamped: at 5000 it is -400, so callers must treat negative values as ended.
    return atFetch + m_responseReceivedServerTime - ServerNow();
}

void MEConfigManager::InitManager() {
    GetAllMarketingEvents();
}

void MEConfigManager::GetAllMarketingEvents() {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    // Without user data the call still goes out, with an empty key and user.
    const std::string key = users ? users->getFBSecretKey() : std::string();
    const std::string user = users ? users->GetUserIdWithPrefix() : std::string();
    // The method's own parameters follow its name, and kParamsEnd closes the list; a new parameter
    // goes before it.
    zobrin::JSONRPCClient::CallServerMethodWithHashing(
        this, engine::callfuncO_selector(&MEConfigManager::GetAllMarketingEventsSuccess), this,
        engine::callfuncO_selector(&MEConfigManager::GetAllMarketingEventsFailure), key, ServerNow(), kMethod,
        user, PlatformText(), KSGenericUtils::GetInstance()->GetGameVersion(),
        zobrin::JSONRPCClient::kParamsEnd);
}

void MEConfigManager::GetAllMarketingEventsSuccess(engine::Object* answer) {
    if (engine::Dictionary* events = DictionaryIn(DictionaryIn(answer, "data"), "eventList")) {
        // The copy comes with one reference for this method. The setter takes its own, so the
        // release below leaves the manager as the only holder; without it each fetch would leak a
        // list.
        auto* copy = static_cast<engine::Dictionary*>(events->copy());
        setMarketingEventsResponse(copy);
        copy->release();
        engine::log("GetAllMarketingEventsSuccess data: %s",
                    zobrin::ZBRJSONParser::GetJsonString(m_marketingEventsResponse).c_str());
        // Stamped only when a list was stored. An answer without one leaves the old time with the
        // old list, so remaining times keep counting down correctly.
        m_responseReceivedServerTime = ServerNow();
        engine::log("_responseReceivedServerTime : %lld",
                    static_cast<long long>(m_responseReceivedServerTime));
    } else {
        engine::log("Event list not obtained!!!");
    }
    // Reached with or without a list, so a player who has no events doesn't hold up loading.
    KSSequenceController::ProcessCompleted(KSGameLoader::LoadingAllMarketingEvents);
}

void MEConfigManager::GetAllMarketingEventsFailure(engine::Object* error) {
    engine::log("GetAllMarketingEventsFailure : %s", zobrin::ZBRJSONParser::GetJsonString(error).c_str());
    KSSequenceController::ProcessFailed(KSGameLoader::LoadingAllMarketingEvents);
}

}  // namespace kestova
