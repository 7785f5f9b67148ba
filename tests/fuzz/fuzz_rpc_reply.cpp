// Hands arbitrary reply text to a JSON-RPC call's reply check, as its worker
// does (with the hub's reply hook installed), and delivers the outcome. Every reply but "DC_SKIP" ends in
// exactly one callback; a success only comes with a verified, parseable "result"; nothing crashes or leaks.
#include "analytics/KSInhouseErrorTracker.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/hub/KSGameReplyHook.h"
#include "net/http/KSHTTPResponse.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ZBRDataConnectionContainer.h"
#include "net/jsonrpc/ZBRDataConnectionHolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class Target : public engine::Object {
public:
    void OnSuccess(engine::Object* object) {
        ++successes;
        if (!object) std::abort();  // a success always carries the parsed result
    }
    void OnFailure(engine::Object* object) {
        ++failures;
        if (!object) std::abort();
    }
    int successes = 0;
    int failures = 0;
};

const char kMethod[] = "User.getData|fuzz";

bool Setup() {
    // The seeds' hashes were made with this package and secret.
    zobrin::ZBRDeploymentSettings::LoadFromText("{\"requestKeySecret\":\"fuzz-secret\"}");
    zobrin::JSONRPCClient::SetPackageName("com.zobrin.fuzz");
    zobrin::JSONRPCClient::SetReplyHook(kestova::KSGameReplyHook::GetInstance());
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = Setup();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);

    Target* target = new Target();
    zobrin::ZBRDataConnectionContainer::SetCurrentZBRDataConnections(kMethod);
    auto* holder = new zobrin::ZBRDataConnectionHolder(target, engine::callfuncO_selector(&Target::OnSuccess),
                                                       target, engine::callfuncO_selector(&Target::OnFailure),
                                                       kMethod, zobrin::JSONRPCClient::kRequestId);
    auto* response = new zobrin::KSHTTPResponse(text);
    response->setServerAddress("127.0.0.1");
    holder->Response(response);  // drops the record's first reference
    response->release();

    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    // Notifications nobody observes here (reload, session) are dropped.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
    engine::AutoreleasePool::shared().drain();
    kestova::KSInhouseErrorTracker::GetInstance()->ClearQueue();

    const int callbacks = target->successes + target->failures;
    if (callbacks != (text == "DC_SKIP" ? 0 : 1)) std::abort();
    if (zobrin::ZBRDataConnectionContainer::CheckCurrentZBRDataConnections(kMethod)) std::abort();
    if (target->successes && text.find("hashKey") == std::string::npos) std::abort();
    target->release();
    return 0;
}
