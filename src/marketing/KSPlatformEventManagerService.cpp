// The platform event manager's side of the platform-event REST service:
// registration of the calls, the events and dashboard-status requests with
// their retry limit, and the replies turned into the events table, the status
// and the two rewarded-ad caps. The REST client answers on the main loop.
#include "marketing/KSPlatformEventManager.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/Log.h"
#include "framework/core/KSDynamoDBParser.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "marketing/KSPlatformEventValues.h"
#include "net/http/KSPlatformEventServiceAPI.h"

#include <json/json.h>

namespace kestova {

namespace {

// Calls are registered and sent under this same service name, so a call can be found only if both
// sides use it.
constexpr const char* kService = "api";
// One fetch cycle sends at most this many events requests.
constexpr int kMaxEventRequests = 3;

// A null object becomes the text "null", so that error messages can be built from a reply that
// never arrived.
std::string Json(engine::Object* object) {
    return object ? zobrin::ZBRJSONParser::GetJsonString(object) : std::string("null");
}

// Read afresh on each call, since the token can arrive late. An empty result means there is none
// yet, and callers test for that.
std::string Token() {
    KSGameDataManager* data = KSGameDataManager::GetInstance();
    return data ? data->getPlatformAPIToken() : std::string();
}

std::string BaseURL() {
    KSGameDataManager* data = KSGameDataManager::GetInstance();
    return data ? data->getPlatformAPIURL() : std::string();
}

std::string UserId() {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

// A JSON object of texts, written with escaping: the values are outside text.
std::string UserBody(const std::vector<std::pair<std::string, std::string>>& extra = {}) {
    // With user id "u1" and the extra pair event, "login", the body is
    // {"event":"login","user_id":"u1"}. Extras are written after the id, so one keyed "user_id"
    // would replace it.
    Json::Value body(Json::objectValue);
    body["user_id"] = UserId();
    for (const auto& entry : extra) body[entry.first] = entry.second;
    Json::StreamWriterBuilder writer;
    // An empty indentation makes the writer put the whole body on one line.
    writer["indentation"] = "";
    return Json::writeString(writer, body);
}

void ReportError(const std::string& title, const std::string& message) {
    KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
        title, message, KSInhouseErrorTracker::GetFrameworkOwner());
}

}  // namespace

// Starts a new cycle and gives RefetchEvents its full number of requests again. Registration comes
// first because requests are sent by registered name. A request still in flight is not repeated,
// as m_fetchInFlight is left untouched.
void KSPlatformEventManager::FetchEventsFromServer() {
    ++m_fetchCycles;
    m_fetchCount = 0;
    RegisterServiceAPICalls();
    GetAllUserEvents();
    GetEventStatusFromDashboard();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kCheckAndResetEventCount);
}

// The path is joined to the base URL as it stands, so it must bring its own leading slash. URL and
// token are fixed when the client is built, and a later token reaches a call only by registering
// it again. The responder is passed as a plain pointer and must outlive the client.
void KSPlatformEventManager::RegisterCall(const std::string& name, const std::string& path,
                                          zobrin::KSResponseHandler* responder,
                                          zobrin::SEL_ResponseCallback success,
                                          zobrin::SEL_ResponseCallback failure) {
    auto client = std::make_unique<zobrin::KSPlatformEventServiceAPI>(
        BaseURL() + path, responder, success, failure, "Authorization: Bearer " + Token());
    zobrin::KSCommunicationManager::GetManager()->RegisterService(kService, name, client.get());
    // The communication manager was given only a plain pointer, so this list keeps the client
    // alive. Moving the unique_ptr does not move the client, and the registered pointer stays
    // valid.
    m_serviceClients.push_back(std::move(client));
}

void KSPlatformEventManager::RegisterServiceAPICalls() {
    if (m_servicesRegistered) return;
    // Without a token nothing is registered and m_servicesRegistered stays false, so a later call
    // tries again after the token has been requested here.
    if (Token().empty()) {
        engine::log("api token not received. need to retry .....");
        KSGameDataManager::GetInstance()->FetchKSPlatformAPITokenFromServer();
        return;
    }
    m_servicesRegistered = true;
    RegisterEventsCall();
    RegisterCall("triggerEvent", "/triggerEvent", &m_serviceResponder,
                 zobrin::response_selector(&ServiceResponder::TriggerSuccess),
                 zobrin::response_selector(&ServiceResponder::TriggerFailed));
    RegisterCall("setUserAttributes", "/setUserAttributes", &m_serviceResponder,
                 zobrin::response_selector(&ServiceResponder::AttributesSuccess),
                 zobrin::response_selector(&ServiceResponder::AttributesFailed));
}

// The responder captures m_fetchGeneration as it is at registration, so its replies stay tied to
// that generation even if the member changes later.
void KSPlatformEventManager::RegisterEventsCall() {
    auto responder = std::make_unique<EventsResponder>(this, m_fetchGeneration);
    RegisterCall("getAllUserEvents", "/getAllUserEvents", responder.get(),
                 zobrin::response_selector(&EventsResponder::Succeeded),
                 zobrin::response_selector(&EventsResponder::Failed));
    // Keeps the responder alive for the client, which holds no ownership of it. Earlier responders
    // stay in the list too, so a late reply still has a valid target.
    m_eventsResponders.push_back(std::move(responder));
}

void KSPlatformEventManager::GetAllUserEvents() {
    // Returns before counting, so only requests that are really sent use up the limit.
    if (Token().empty() || m_fetchInFlight) return;
    ++m_fetchCount;
    // Set before the send, so that a reply can only clear it afterwards and never be overwritten
    // by it.
    m_fetchInFlight = true;
    zobrin::KSCommunicationManager::GetManager()->SendData(kService, "getAllUserEvents", UserBody());
}

// Does not fill the events table itself. It frees the way for the next request and passes the
// reply on as a notification.
void KSPlatformEventManager::GetAllUserEventsSuccess(engine::Dictionary* reply) {
    m_fetchInFlight = false;
    PlatformEventDebugLog("[KSPlatformEventManager] GetAllUserEventsSuccess: %s", DebugJson(reply).c_str());
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kGetAllUserEventsSuccess,
                                                                                reply);
}

void KSPlatformEventManager::GetAllUserEventsFailed(engine::Dictionary*) {
    m_fetchInFlight = false;
}

// Flattens the two-level reply into one table: {"a": {"b": [...]}} is stored under "a_b". A reply
// that is null or not a dictionary is reported and leaves the previous table as it was.
void KSPlatformEventManager::HandleServerResponseOnMainThread(engine::Object* object) {
    auto* reply = dynamic_cast<engine::Dictionary*>(object);
    if (!reply) {
        ReportError("KSPlatformEventManager:DataCorrupted", "Response Dict is " + Json(object));
        return;
    }
    // The old table goes only after the reply has passed the type check, and the record rules are
    // cleared with it. Events missing from the new reply therefore disappear.
    m_events->removeAllObjects();
    ClearRecordRules();
    for (const auto& type : *reply) {
        auto* names = dynamic_cast<engine::Dictionary*>(type.object);
        // Top-level entries that are not dictionaries are skipped without a report.
        if (!names) continue;
        for (const auto& name : *names) {
            if (auto* records = dynamic_cast<engine::Array*>(name.object)) {
                m_events->setObject(records, type.key + "_" + name.key);
            } else {
                // One bad entry is reported and the loop goes on, so the remaining events are
                // still loaded. An empty array is not an error and is stored.
                ReportError("KSPlatformEventManager:NullDictReceived",
                            "Event : " + type.key + ", Response Dict : " + Json(reply));
            }
        }
    }
    PlatformEventDebugLog("[KSPlatformEventManager] _event data: %s", DebugJson(m_events).c_str());
}

void KSPlatformEventManager::GetEventStatusFromDashboard() {
    // Registered again for each request, unlike the calls in RegisterServiceAPICalls, so the
    // client is built with the current base URL and token.
    RegisterCall("getUserEventStatus", "/getUserEventStatus", &m_serviceResponder,
                 zobrin::response_selector(&ServiceResponder::EventStatusSuccess),
                 zobrin::response_selector(&ServiceResponder::EventStatusFailed));
    zobrin::KSCommunicationManager::GetManager()->SendData(kService, "getUserEventStatus", UserBody());
}

void KSPlatformEventManager::GetEventStatusSuccess(engine::Dictionary* reply) {
    // Counted before the null check, and in the failure handler as well, so the number tells how
    // many requests were answered, not how many succeeded.
    ++m_statusReplies;
    PlatformEventDebugLog("[KSPlatformEventManager] GetEventStatusSuccess: %s", DebugJson(reply).c_str());
    if (!reply) return;
    setEventStatus(reply);
    // A cap changes only if the reply names it; otherwise the earlier value stays in force.
    if (reply->objectForKey("rewardedVideoCap")) m_rewardedVideoCap = IntValue(reply, "rewardedVideoCap");
    if (reply->objectForKey("rewardedVideoCapSurvey"))
        m_surveyLimit = IntValue(reply, "rewardedVideoCapSurvey");
}

void KSPlatformEventManager::GetEventStatusFailed(engine::Dictionary*) {
    ++m_statusReplies;
}

// The first fetch of a cycle raises the count to 1 and two refetches bring it to 3, after which
// further calls send nothing. A call made during a running request is not counted.
void KSPlatformEventManager::RefetchEvents() {
    if (m_fetchCount >= kMaxEventRequests) {
        // The limit can be hit again and again, so this mark keeps the log line and the error
        // report to a single time while it stays set.
        if (!m_retryLimitReported) {
            m_retryLimitReported = true;
            engine::log("[KSPlatformEventManager] User event retry reached maximum count");
            ReportError("KSPlatformEventManager", "User event retry reached maximum count");
        }
        return;
    }
    GetAllUserEvents();
}

void KSPlatformEventManager::TriggerGameEventToServer(std::string event, std::string parameter) {
    // An event without a token is dropped, not queued. Only the token is requested, so the caller
    // must trigger the event again.
    if (Token().empty()) {
        engine::log("[KSPlatformEventManager]  api token not received. need to retry .....");
        KSGameDataManager::GetInstance()->FetchKSPlatformAPITokenFromServer();
        return;
    }
    if (event.empty()) return;
    std::vector<std::pair<std::string, std::string>> extra = {{"event", event}};
    // The key is left out altogether when there is no parameter, instead of being sent as empty
    // text.
    if (!parameter.empty()) extra.emplace_back("parameter", parameter);
    zobrin::KSCommunicationManager::GetManager()->SendData(kService, "triggerEvent", UserBody(extra));
}

void KSPlatformEventManager::TriggerGameEventToServerSuccess(engine::Dictionary* reply) {
    PlatformEventDebugLog("[KSPlatformEventManager] TriggerGameEventToServerSuccess: %s",
                          DebugJson(reply).c_str());
}

void KSPlatformEventManager::TriggerGameEventToServerFailed(engine::Dictionary*) {}

// Works on a copy so that the caller's dictionary does not gain a "user_id". Null attributes are
// allowed and send the id alone.
void KSPlatformEventManager::SetUserAttribute(engine::Dictionary* attributes) {
    if (Token().empty()) return;
    auto* copy = attributes ? static_cast<engine::Dictionary*>(attributes->copy()) : new engine::Dictionary();
    copy->setObject(engine::String::create(UserId()), "user_id");
    engine::Dictionary* encoded = KSDynamoDBParser::encode(copy);
    // Both copy() and new give a reference owned here, and it is given up once the encoded form
    // exists.
    copy->release();
    const std::string json = Json(encoded);
    PlatformEventDebugLog("[KSPlatformEventManager] user attribute json obj: %s", json.c_str());
    zobrin::KSCommunicationManager::GetManager()->SendData(kService, "setUserAttributes", json);
}

void KSPlatformEventManager::SetUserAttributesSuccess(engine::Dictionary*) {
    engine::log("[KSPlatformEventManager] SetUserAttributesSuccess");
    // New attributes are followed by a whole fetch cycle, which also resets the events request
    // count.
    FetchEventsFromServer();
}

void KSPlatformEventManager::SetUserAttributesFailed(engine::Dictionary*) {
    engine::log("[KSPlatformEventManager] SetUserAttributesFailed");
}

}  // namespace kestova
