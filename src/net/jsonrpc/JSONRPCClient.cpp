#include "net/jsonrpc/JSONRPCClient.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "net/CurlSupport.h"
#include "net/http/KSHTTPResponse.h"
#include "net/jsonrpc/CompactJson.h"
#include "net/jsonrpc/JSONRPCReplyHook.h"
#include "net/jsonrpc/Networking.h"
#include "net/jsonrpc/RequestParam.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "net/jsonrpc/TriggerCallbacks.h"
#include "net/jsonrpc/ZBRDataConnection.h"
#include "net/jsonrpc/ZBRDataConnectionContainer.h"
#include "net/jsonrpc/ZBRDataConnectionHolder.h"

#include <algorithm>
#include <utility>

namespace zobrin {

std::atomic<JSONRPCClient*> JSONRPCClient::s_instance{nullptr};
std::atomic<JSONRPCReplyHook*> JSONRPCClient::s_replyHook{nullptr};

namespace {

bool IsTransportCode(const std::string& text) {
    return text == kDCNoNetwork || text == kDCSendError || text == kDCResponseError ||
           text == kDCResponseTimeOut;
}

void AppendQuery(std::string& url, const char* name, const std::string& value) {
    if (value.empty()) return;
    url += name;
    url += ZBRUtils::urlEncode(value);
}

}  // namespace

// ---- Construction and settings -------------------------------------------------

JSONRPCClient::JSONRPCClient() : m_removableHolders(new engine::Array()), m_packageName("default") {
    // Made here on the main thread, so that workers never create them.
    EngineUtils::GetInstance();
    ZBRDeploymentSettings::EnsureLoaded();
    ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&JSONRPCClient::TriggerCallBackFunctions), kTriggerCallBackFunctions,
        nullptr);
}

JSONRPCClient::~JSONRPCClient() {
    engine::safeRelease(m_removableHolders);
}

JSONRPCClient* JSONRPCClient::Create() {
    JSONRPCClient* client = s_instance.load();
    if (!client) {
        client = new JSONRPCClient();  // lives for the process
        s_instance.store(client);
    }
    return client;
}

void JSONRPCClient::setCanRemoveHolders(engine::Array* holders) {
    engine::assignRetained(m_removableHolders, holders);
}

std::string JSONRPCClient::getPackageName() const {
    system_util::MutexGuard hold(m_packageLock);
    return m_packageName;
}

void JSONRPCClient::setPackageName(const std::string& value) {
    system_util::MutexGuard hold(m_packageLock);
    m_packageName = value;
}

void JSONRPCClient::SetPackageName(const std::string& packageName) {
    Create()->setPackageName(packageName);
}

void JSONRPCClient::SetURL(const std::string& url) {
    Create()->setServerURL(url);
}

void JSONRPCClient::UpdateURLParams(const std::string& userId, const std::string& sessionId) {
    JSONRPCClient* client = Create();
    client->setUserID(userId);
    client->setSessionID(sessionId);
}

void JSONRPCClient::SetGameSessionId(const std::string& sessionId) {
    Create()->setSessionIDForGame(sessionId);
}

void JSONRPCClient::SetAppIdAndVersion(const std::string& appId, const std::string& version, int32_t platform,
                                       const std::string& osVersion) {
    JSONRPCClient* client = Create();
    client->setAppID(appId);
    client->setVersion(version);
    client->setOSVersion(osVersion);
    static const char* const kPlatforms[] = {"ios", "android", "amazon", "windows"};
    if (platform >= 0 && platform < 4) client->setGamePlatform(kPlatforms[platform]);
}

void JSONRPCClient::SetUserBlobID(const std::string& blobId) {
    Create()->setBlobID(blobId);
}

void JSONRPCClient::SetReplyHook(JSONRPCReplyHook* hook) {
    Create();
    s_replyHook.store(hook);
}

// ---- The request key -------------------------------------------------------------

bool JSONRPCClient::ResultMatchesHashKey(const std::string& result, const std::string& hashKey) {
    return ZBRUtils::digestString(result + "|" + GenHKey()) == hashKey;
}

std::string JSONRPCClient::GenHKey() {
    // Made by the first setter on the main thread; a client not made yet would
    // start with the default package name.
    JSONRPCClient* client = s_instance.load();
    const std::string package = client ? client->getPackageName() : "default";
    const std::string secret = ZBRDeploymentSettings::GetString(ZBRDeploymentSettings::kRequestKeySecret);

    // The running number starts from the deployment's secret (FNV-1a) and takes
    // in one character code of the package name per letter; the local game
    // server derives the same (tools/server/handlers/jsonrpc.py).
    uint32_t running = 2166136261u;
    for (unsigned char c : secret) running = (running ^ c) * 16777619u;

    std::string key(16, 'A');
    for (size_t i = 0; i < key.size(); ++i) {
        const uint32_t code = package.empty() ? 0u : static_cast<unsigned char>(package[i % package.size()]);
        running = running * 1103515245u + 12345u + code + static_cast<uint32_t>(i);
        const char letter = static_cast<char>((running >> 16) % 26);
        // Lower case at the first, fourth, seventh, tenth, thirteenth and sixteenth letters.
        key[i] = static_cast<char>((i % 3 == 0 ? 'a' : 'A') + letter);
    }
    return key;
}

// ---- Request texts -------------------------------------------------------------------

std::string JSONRPCClient::BuildRequestText(const std::string& method, const std::vector<std::string>& params,
                                            const std::string* key, int64_t number) {
    // Written directly as the JSON library writes the request's tree:
    // members in name order, no white space.
    size_t size = 64 + method.size();
    for (const std::string& text : params) size += text.size() + 1;
    std::string request;
    request.reserve(size);
    request += "{\"id\":" + std::to_string(kRequestId) + ",\"jsonrpc\":\"2.0\",\"method\":";
    Json::Rpc::AppendCompactString(method.substr(0, method.find('|')), request);
    request += ",\"params\":[";
    for (const std::string& text : params) {
        if (text == kParamsEnd) break;
        RequestParam::AppendCompact(text, key, number, request);
        request += ',';
    }
    request += "null]}\n";
    return request;
}

bool JSONRPCClient::SignedParamText(const std::string& requestText, size_t index, std::string* text) {
    Json::Value request;
    if (!Json::Rpc::ParseLenient(requestText, request) || !request.isObject()) return false;
    const Json::Value& params = request["params"];
    if (!params.isArray() || params.size() <= index ||
        !params[static_cast<Json::ArrayIndex>(index)].isString())
        return false;
    std::string signedText = params[static_cast<Json::ArrayIndex>(index)].asString();
    // The number and the digest come after the last two bars.
    for (int part = 0; part < 2; ++part) {
        const size_t bar = signedText.rfind('|');
        if (bar == std::string::npos) return false;
        signedText.resize(bar);
    }
    *text = std::move(signedText);
    return true;
}

std::string JSONRPCClient::BuildRequestURL(const std::string& baseURL, const std::string& jsonMethod) const {
    std::string url = baseURL + "?kvcall=" + ZBRUtils::urlEncode(jsonMethod) + "&appPlatform=mobile";
    AppendQuery(url, "&appId=", getAppID());
    AppendQuery(url, "&appVersion=", getVersion());
    AppendQuery(url, "&user_id=", getUserID());
    AppendQuery(url, "&session_id=", getSessionID());
    AppendQuery(url, "&gamePlatform=", getGamePlatform());
    AppendQuery(url, "&OSversion=", getOSVersion());
    AppendQuery(url, "&blob_id=", getBlobID());
    AppendQuery(url, "&game_sesssion_id=", getSessionIDForGame());  // the server's spelling
    return url;
}

// ---- Calls -----------------------------------------------------------------------------

void JSONRPCClient::SendCall(const std::string* url, engine::Object* successTarget,
                             engine::SEL_CallFuncO success, engine::Object* failureTarget,
                             engine::SEL_CallFuncO failure, const std::string& method,
                             const std::vector<std::string>& params, const Signing* signing) {
    JSONRPCClient* client = s_instance.load();
    if (!client) return;

    const std::string jsonMethod = method.substr(0, method.find('|'));
    const std::string request =
        BuildRequestText(method, params, signing ? &signing->key : nullptr, signing ? signing->number : 0);
    const std::string target = client->BuildRequestURL(url ? *url : client->getServerURL(), jsonMethod);
    Dispatch(target, request, successTarget, success, failureTarget, failure, method, method);
}

bool JSONRPCClient::SendPreparedRequest(engine::Object* successTarget, engine::SEL_CallFuncO success,
                                        engine::Object* failureTarget, engine::SEL_CallFuncO failure,
                                        const std::string& method, const std::string& requestText,
                                        const std::string& requestKey, const std::string& inFlightMark,
                                        std::function<bool()> beforeSending) {
    JSONRPCClient* client = s_instance.load();
    if (!client) return false;
    return SendPreparedRequestTo(client->getServerURL(), successTarget, success, failureTarget, failure,
                                 method, requestText, requestKey, inFlightMark, std::move(beforeSending));
}

bool JSONRPCClient::SendPreparedRequestTo(const std::string& baseURL, engine::Object* successTarget,
                                          engine::SEL_CallFuncO success, engine::Object* failureTarget,
                                          engine::SEL_CallFuncO failure, const std::string& method,
                                          const std::string& requestText, const std::string& requestKey,
                                          const std::string& inFlightMark,
                                          std::function<bool()> beforeSending) {
    JSONRPCClient* client = s_instance.load();
    if (!client) return false;
    std::string target = client->BuildRequestURL(baseURL, method.substr(0, method.find('|')));
    AppendQuery(target, "&requestKey=", requestKey);
    return Dispatch(target, requestText, successTarget, success, failureTarget, failure, method,
                    inFlightMark.empty() ? method : inFlightMark, std::move(beforeSending));
}

bool JSONRPCClient::Dispatch(const std::string& target, const std::string& request,
                             engine::Object* successTarget, engine::SEL_CallFuncO success,
                             engine::Object* failureTarget, engine::SEL_CallFuncO failure,
                             const std::string& method, const std::string& inFlightMark,
                             std::function<bool()> beforeSending) {
    JSONRPCClient* client = s_instance.load();
    if (!client) return false;

    // The error tracker registers with the notification center when it is
    // made, so it is made here on the caller's thread rather than by the
    // worker that reports a failed reply.
    kestova::KSInhouseErrorTracker::GetInstance();

    // The pending list keeps the record's first reference until its reply
    // has been handled (ReplyArrived). It is listed before the worker starts,
    // since the worker takes it out again.
    ZBRDataConnectionHolder* holder = new ZBRDataConnectionHolder(successTarget, success, failureTarget,
                                                                  failure, method, kRequestId, inFlightMark);
    {
        system_util::MutexGuard hold(client->m_pendingLock);
        client->m_pendingCalls.push_back(holder);
    }
    if (!ZBRDataConnection::SendDataToServer(target, request, method, inFlightMark, holder,
                                             std::move(beforeSending))) {
        // The same mark is in flight: the call is dropped and
        // nothing of it remains.
        client->RemoveZBRDataConnectionHolder(holder);
        holder->release();
        return false;
    }
    return true;
}

void JSONRPCClient::NetworkInit() {
    CurlSupport::EnsureGlobalInit();
}

void JSONRPCClient::NetworkCleanup() {
    // libcurl's global cleanup is not run here: a worker may still transfer,
    // and tearing the global state down under it is undefined.
    networking::cleanup();
    CurlSupport::EnsureGlobalInit();
}

void JSONRPCClient::BlockCurrentNetworkCalls() {
    JSONRPCClient* client = s_instance.load();
    if (!client) return;
    DiscardCallsInFlight(client);
    // The outbox's call in flight will hear nothing more: it is sent again.
    ServerOutbox::GetInstance()->CallsBlocked();
}

void JSONRPCClient::DiscardCallsInFlight(JSONRPCClient* client) {
    std::vector<std::string> methods;
    std::list<ZBRDataConnectionHolder*> queued;
    {
        system_util::MutexGuard hold(client->m_pendingLock);
        for (ZBRDataConnectionHolder* holder : client->m_pendingCalls) {
            holder->BlockResponse();
            methods.push_back(holder->GetInFlightMark());
        }
        // A reply already queued has left the pending calls, yet its method
        // string stays in flight until the main loop runs it; a reload drops
        // the queue, so it would stay there for good. Blocked, it is
        // discarded should it still arrive.
        for (ZBRDataConnectionHolder* holder : client->m_queuedReplies) {
            holder->BlockResponse();
            methods.push_back(holder->GetInFlightMark());
        }
        queued.swap(client->m_queuedReplies);
    }
    for (ZBRDataConnectionHolder* holder : queued) holder->release();
    // Outside the pending list's lock: the registry has its own.
    for (const std::string& method : methods)
        ZBRDataConnectionContainer::RemoveCurrentZBRDataConnections(method);
}

void JSONRPCClient::Reset() {
    s_replyHook.store(nullptr);
    JSONRPCClient* client = s_instance.exchange(nullptr);
    if (!client) return;
    // A reply still coming would run a callback on an object of the state
    // reset here. The outbox is told nothing: it is reset in its own entry.
    DiscardCallsInFlight(client);
    ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(client, kTriggerCallBackFunctions);
    {
        // A call still transferring ends on its own and releases its record;
        // the client made next never lists it.
        system_util::MutexGuard hold(client->m_pendingLock);
        client->m_pendingCalls.clear();
    }
    // A worker that read the instance just before may still lock it, so the
    // object is kept, out of use, for the rest of the process.
    static std::vector<JSONRPCClient*>* retired = new std::vector<JSONRPCClient*>();
    retired->push_back(client);
}

namespace {

const ZBRResetEntry kReset(ZBRResetLayer::kNet, "JSONRPCClient", &JSONRPCClient::Reset);

}  // namespace

// ---- Replies ------------------------------------------------------------------------------
//
// A reply's whole way. The call's data connection ends its exchange on the
// worker with a response record (a body with the server's address, or a
// transport code) and gives it to the call's pending-call record, whose
// Response passes it here, still on the worker:
//   1. the server's address of a body goes to the reply hook;
//   2. a blocked call ends here: no report, no callback, no bookkeeping;
//   3. CheckReply turns the reply into the call's one callback record: which
//      callback runs, with which object (the verified result, the response
//      record or a failure code), for which method string (the refresh key);
//      every failure found on the way is reported;
//   4. the record is queued for the main loop: the reply's only hand-off;
//      until the main loop has it, the call is among the queued replies, so
//      that a reload which drops the queue still takes it out of flight;
//   5. the reply hook does the game's bookkeeping on a reply that is a JSON
//      object;
//   6. the call leaves the pending calls.
// At the next frame the main loop delivers the queued record to the client's
// observer (TriggerCallBackFunctions), which runs it (TriggerCallbacks::
// Trigger): the call leaves the queued replies and, unless it was blocked
// meanwhile, the refresh key is set, the method string leaves the in-flight
// registry and the callback runs.

void JSONRPCClient::ReplyArrived(ZBRDataConnectionHolder* call, KSHTTPResponse* response) {
    JSONRPCReplyHook* hook = s_replyHook.load();
    const std::string address = response ? response->getServerAddress() : std::string();
    if (hook && !address.empty()) hook->ServerAnswered(address);

    if (!call->IsBlocked()) {
        engine::Dictionary* reply = nullptr;
        TriggerCallbacks* record = CheckReply(call, response, &reply);
        if (JSONRPCClient* client = s_instance.load()) {
            // Listed before the hand-off: the main loop may deliver it at once.
            system_util::MutexGuard hold(client->m_pendingLock);
            call->retain();
            client->m_queuedReplies.push_back(call);
        }
        ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kTriggerCallBackFunctions, record,
                                                                            false);
        record->release();  // the queued notification holds its own reference
        if (reply) {
            if (hook) hook->ReplyChecked(call->GetNotificationName(), response, reply);
            reply->release();
        }
    }
    call->addToRemoveArray();  // may destroy the record: nothing after it
}

TriggerCallbacks* JSONRPCClient::CheckReply(ZBRDataConnectionHolder* call, KSHTTPResponse* response,
                                            engine::Dictionary** reply) {
    const std::string text = response ? response->getResponseText() : std::string();
    // Discarded without a callback; only the main loop, which owns the
    // registry, takes the call out of flight.
    if (text == kDCSkip) return call->NoCallback();
    call->MarkResponded();

    if (IsTransportCode(text)) {
        Report(call, response->getDescription());
        return call->FailureCallback(response);
    }
    engine::Object* parsed = ZBRJSONParser::ParseDataWithoutAutorelease(text);
    if (!parsed) {
        Report(call, "Failed to parse response json " + text);
        return call->FailureCallback(response);
    }
    engine::Dictionary* members = dynamic_cast<engine::Dictionary*>(parsed);
    if (!members) {
        Report(call, "Not an expected response " + text);
        parsed->release();
        return FailureWithCode(call, ZBRDataConnectionHolder::kJsonError);
    }
    *reply = members;  // kept for the bookkeeping, whatever the outcome

    // The parser leaves JSON nulls out, so a present member is not null.
    engine::Object* result = members->objectForKey("result");
    engine::Object* hashKey = members->objectForKey("hashKey");
    if (members->objectForKey("error")) {
        Report(call, "Server : " + text);
        return call->FailureCallback(response);
    }
    if (!result || !hashKey) {
        if (!result) Report(call, "result key in response is null " + text);
        if (!hashKey) Report(call, "hash key in response is null " + text);
        return FailureWithCode(call, ZBRDataConnectionHolder::kNullValueReceived);
    }
    // Only texts can be digested; an object or array in either member is a
    // reply that cannot be checked.
    engine::String* resultText = dynamic_cast<engine::String*>(result);
    engine::String* hashText = dynamic_cast<engine::String*>(hashKey);
    if (!resultText || !hashText || !ResultMatchesHashKey(resultText->getString(), hashText->getString())) {
        Report(call, "hash check failed " + text);
        return FailureWithCode(call, ZBRDataConnectionHolder::kHashingFailed);
    }
    engine::Object* value = ZBRJSONParser::ParseDataWithoutAutorelease(resultText->getString());
    if (!value) {
        // Verified, yet nothing to hand over (not JSON, or null).
        Report(call, "result in response is not JSON " + text);
        return FailureWithCode(call, ZBRDataConnectionHolder::kNullValueReceived);
    }
    TriggerCallbacks* record = call->SuccessCallback(value);
    value->release();  // the record holds its own reference
    return record;
}

TriggerCallbacks* JSONRPCClient::FailureWithCode(ZBRDataConnectionHolder* call, const char* code) {
    // Made without the autorelease pool: this runs on a worker, and the main
    // loop drains the pool whenever it likes.
    ZBRString* object = new ZBRString(code);
    object->setAsString();
    TriggerCallbacks* record = call->FailureCallback(object);
    object->release();
    return record;
}

void JSONRPCClient::Report(const ZBRDataConnectionHolder* call, const std::string& message) {
    const std::string encoded = ZBRUtils::base64_encode(
        reinterpret_cast<const unsigned char*>(message.data()), static_cast<unsigned int>(message.size()));
    kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
        "JSONRPCFAIL:" + call->GetNotificationName(), encoded,
        kestova::KSInhouseErrorTracker::GetFrameworkOwner());
}

// ---- Operations of the client object ------------------------------------------------------

void JSONRPCClient::RemoveZBRDataConnectionHolder(ZBRDataConnectionHolder* holder) {
    system_util::MutexGuard hold(m_pendingLock);
    m_pendingCalls.remove(holder);
}

void JSONRPCClient::TriggerCallBackFunctions(engine::Object* callbacks) {
    if (TriggerCallbacks* record = dynamic_cast<TriggerCallbacks*>(callbacks)) record->Trigger();
}

void JSONRPCClient::QueuedReplyDelivered(ZBRDataConnectionHolder* holder) {
    bool listed = false;
    {
        system_util::MutexGuard hold(m_pendingLock);
        auto found = std::find(m_queuedReplies.begin(), m_queuedReplies.end(), holder);
        if (found != m_queuedReplies.end()) {
            m_queuedReplies.erase(found);
            listed = true;
        }
    }
    if (listed) holder->release();
}

size_t JSONRPCClient::GetPendingCallCount() {
    system_util::MutexGuard hold(m_pendingLock);
    return m_pendingCalls.size();
}

size_t JSONRPCClient::GetUnhandledCallCount() {
    // A reply is queued before its call leaves the pending calls, so until the
    // main loop has it a call is in one list or both: read under the one lock,
    // none is missed, and one in both counts once.
    system_util::MutexGuard hold(m_pendingLock);
    size_t count = m_pendingCalls.size();
    for (ZBRDataConnectionHolder* holder : m_queuedReplies)
        if (std::find(m_pendingCalls.begin(), m_pendingCalls.end(), holder) == m_pendingCalls.end()) ++count;
    return count;
}

}  // namespace zobrin
