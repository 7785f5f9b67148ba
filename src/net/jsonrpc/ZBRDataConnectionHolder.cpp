#include "net/jsonrpc/ZBRDataConnectionHolder.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/TriggerCallbacks.h"

namespace zobrin {

namespace {

bool IsTransportCode(const std::string& text) {
    return text == kDCNoNetwork || text == kDCSendError || text == kDCResponseError ||
           text == kDCResponseTimeOut;
}

}  // namespace

ZBRDataConnectionHolder::ZBRDataConnectionHolder(engine::Object* successTarget, engine::SEL_CallFuncO success,
                                                 engine::Object* failureTarget, engine::SEL_CallFuncO failure,
                                                 const std::string& method, int32_t requestId)
    : m_successTarget(successTarget),
      m_failureTarget(failureTarget),
      m_success(success),
      m_failure(failure),
      m_method(method),
      m_requestId(requestId) {}

void ZBRDataConnectionHolder::Response(KSHTTPResponse* response) {
    if (!IsBlocked()) {
        const std::string text = response ? response->getResponseText() : std::string();
        if (text == kDCSkip) {
            // No callback; only the main loop, which owns the registry, takes
            // the call out of flight.
            Queue(false, nullptr, /*takeOutOfFlightOnly=*/true);
        } else {
            m_responded.store(true);
            Check(response, text);
        }
    }
    addToRemoveArray();  // may destroy this record: nothing after it
}

void ZBRDataConnectionHolder::Check(KSHTTPResponse* response, const std::string& text) {
    if (IsTransportCode(text)) {
        Report(response->getDescription());
        Queue(false, response);
        return;
    }
    engine::Object* parsed = ZBRJSONParser::ParseDataWithoutAutorelease(text);
    if (!parsed) {
        Report("Failed to parse response json " + text);
        Queue(false, response);
        return;
    }
    engine::Dictionary* reply = dynamic_cast<engine::Dictionary*>(parsed);
    if (!reply) {
        Report("Not an expected response " + text);
        QueueFailureCode(kJsonError);
        parsed->release();
        return;
    }

    // The parser leaves JSON nulls out, so a present member is not null.
    engine::Object* result = reply->objectForKey("result");
    engine::Object* hashKey = reply->objectForKey("hashKey");
    if (reply->objectForKey("error")) {
        Report("Server : " + text);
        Queue(false, response);
    } else if (!result || !hashKey) {
        if (!result) Report("result key in response is null " + text);
        if (!hashKey) Report("hash key in response is null " + text);
        QueueFailureCode(kNullValueReceived);
    } else {
        // Only texts can be digested; an object or array in either member is
        // a reply that cannot be checked.
        engine::String* resultText = dynamic_cast<engine::String*>(result);
        engine::String* hashText = dynamic_cast<engine::String*>(hashKey);
        if (resultText && hashText &&
            JSONRPCClient::ResultMatchesHashKey(resultText->getString(), hashText->getString())) {
            engine::Object* value = ZBRJSONParser::ParseDataWithoutAutorelease(resultText->getString());
            if (value) {
                Queue(true, value);
                value->release();
            } else {
                // Verified, yet nothing to hand over (not JSON, or null).
                Report("result in response is not JSON " + text);
                QueueFailureCode(kNullValueReceived);
            }
        } else {
            Report("hash check failed " + text);
            QueueFailureCode(kHashingFailed);
        }
    }

    // Reply bookkeeping, after the callback has been queued.
    ZBRNotificationCenter* center = ZBRNotificationCenter::sharedNotificationCenter();
    const int reloadCount = IntMember(reply, "reloadCount");
    if (m_method.find("Game.getInitConfig") != std::string::npos) {
        EngineUtils::GetInstance()->setReloadCounter(reloadCount);
    } else if (m_method == "GameData.getGameData" || m_method == "machineConfig.getAllMachineConfig") {
        center->postNotification((m_method + "LocalSave").c_str(), response, true);
    }
    const int counter = EngineUtils::GetInstance()->getReloadCounter();
    if (counter != 0 && counter != reloadCount)
        center->postNotification("REFRESH_GAME_DATA_BY_FORCE_RELOADING", true);
    if (engine::Object* isNewSession = reply->objectForKey("isNewSession")) {
        engine::String* flag = dynamic_cast<engine::String*>(isNewSession);
        if (flag && !flag->boolValue()) center->postNotification("REFRESH_GAME_NEW_ACTIVE_SESSION", true);
        reply->removeObjectForKey("isNewSession");
    }
    parsed->release();
}

void ZBRDataConnectionHolder::Report(const std::string& message) const {
    const std::string encoded = ZBRUtils::base64_encode(
        reinterpret_cast<const unsigned char*>(message.data()), static_cast<unsigned int>(message.size()));
    kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
        "JSONRPCFAIL:" + m_method, encoded, kestova::KSInhouseErrorTracker::GetFrameworkOwner());
}

void ZBRDataConnectionHolder::Queue(bool success, engine::Object* object, bool takeOutOfFlightOnly) {
    engine::Object* target = takeOutOfFlightOnly ? nullptr : success ? m_successTarget : m_failureTarget;
    engine::SEL_CallFuncO selector = takeOutOfFlightOnly ? nullptr : success ? m_success : m_failure;
    TriggerCallbacks* record = new TriggerCallbacks(target, selector, object, m_method, this);
    ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        JSONRPCClient::kTriggerCallBackFunctions, record, false);
    record->release();  // the queued notification holds its own reference
}

void ZBRDataConnectionHolder::QueueFailureCode(const char* code) {
    // Made without the autorelease pool: this runs on a worker, and the main
    // loop drains the pool whenever it likes.
    ZBRString* object = new ZBRString(code);
    object->setAsString();
    Queue(false, object);
    object->release();
}

void ZBRDataConnectionHolder::addToRemoveArray() {
    if (JSONRPCClient* client = JSONRPCClient::GetInstance()) client->RemoveZBRDataConnectionHolder(this);
    release();
}

}  // namespace zobrin
