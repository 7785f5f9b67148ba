#include "net/jsonrpc/JSONRPCClient.h"

#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUtils.h"
#include "net/CurlSupport.h"
#include "net/jsonrpc/CompactJson.h"
#include "net/jsonrpc/Networking.h"
#include "net/jsonrpc/TriggerCallbacks.h"
#include "net/jsonrpc/ZBRDataConnection.h"
#include "net/jsonrpc/ZBRDataConnectionContainer.h"
#include "net/jsonrpc/ZBRDataConnectionHolder.h"

#include <algorithm>
#include <cctype>

namespace zobrin {

std::atomic<JSONRPCClient*> JSONRPCClient::s_instance{nullptr};

namespace {

bool HasAsciiLetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

// One parameter as it travels: numbers stay numbers unless their text looks
// like a version or holds a letter ("1.2.3", "1e5"); text that is not JSON
// travels as a string.
Json::Value ParamValue(const std::string& text, const std::string* key, int64_t number) {
    Json::Value parsed;
    if (!Json::Rpc::ParseLenient(text, parsed)) return Json::Value(text);
    if (parsed.isNumeric() && !parsed.isBool()) {
        if (std::count(text.begin(), text.end(), '.') >= 2 || HasAsciiLetter(text)) return Json::Value(text);
        return parsed;
    }
    if (key) {
        // The server recomputes the digest from the text exactly as sent.
        const std::string signedPart = text + "|" + std::to_string(number);
        return Json::Value(signedPart + "|" + ZBRUtils::digestString(signedPart + "|" + *key));
    }
    return parsed;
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
    Json::Value request(Json::objectValue);
    request["jsonrpc"] = "2.0";
    request["id"] = kRequestId;
    request["method"] = method.substr(0, method.find('|'));
    Json::Value list(Json::arrayValue);
    for (const std::string& text : params) {
        if (text == kParamsEnd) break;
        list.append(ParamValue(text, key, number));
    }
    list.append(Json::Value::null);
    request["params"] = list;
    return Json::Rpc::WriteCompact(request);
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
    if (ZBRDataConnectionContainer::CheckCurrentZBRDataConnections(method)) return;

    // The pending list keeps the record's first reference until its response
    // has been handled (addToRemoveArray).
    ZBRDataConnectionHolder* holder =
        new ZBRDataConnectionHolder(successTarget, success, failureTarget, failure, method, kRequestId);
    {
        system_util::MutexGuard hold(client->m_pendingLock);
        client->m_pendingCalls.push_back(holder);
    }
    const std::string target = client->BuildRequestURL(url ? *url : client->getServerURL(), jsonMethod);
    ZBRDataConnection::SendDataToServer(target, request, method, holder);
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
    std::vector<std::string> methods;
    {
        system_util::MutexGuard hold(client->m_pendingLock);
        for (ZBRDataConnectionHolder* holder : client->m_pendingCalls) {
            holder->BlockResponse();
            methods.push_back(holder->GetNotificationName());
        }
    }
    // Outside the pending list's lock: the registry has its own.
    for (const std::string& method : methods)
        ZBRDataConnectionContainer::RemoveCurrentZBRDataConnections(method);
}

// ---- Operations of the client object ------------------------------------------------------

void JSONRPCClient::RemoveZBRDataConnectionHolder(ZBRDataConnectionHolder* holder) {
    system_util::MutexGuard hold(m_pendingLock);
    m_pendingCalls.remove(holder);
}

void JSONRPCClient::TriggerCallBackFunctions(engine::Object* callbacks) {
    if (TriggerCallbacks* record = dynamic_cast<TriggerCallbacks*>(callbacks)) record->Trigger();
}

size_t JSONRPCClient::GetPendingCallCount() {
    system_util::MutexGuard hold(m_pendingLock);
    return m_pendingCalls.size();
}

}  // namespace zobrin
