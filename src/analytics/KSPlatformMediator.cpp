#include "analytics/KSPlatformMediator.h"

#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/CompactJson.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSGenericUtils.h"

#include <json/json.h>

namespace kestova {

namespace {

KSPlatformMediator* g_mediator = nullptr;

// A fresh process holds no spinner, and the delegate is borrowed: one
// installed by an earlier run is never called again; the outbox's entries
// are the outbox's.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "KSPlatformMediator", [] {
    if (!g_mediator) return;
    g_mediator->ResetForTesting();
    g_mediator->setKSPlatformDelegate(nullptr);
});

}  // namespace

KSPlatformMediator* KSPlatformMediator::GetInstance() {
    if (!g_mediator) {
        g_mediator = new KSPlatformMediator();  // lives for the process
        g_mediator->RegisterWithOutbox();
    }
    return g_mediator;
}

void KSPlatformMediator::RegisterWithOutbox() {
    zobrin::ServerOutbox::GetInstance()->RegisterKind(
        kRewardKind, {[this](engine::Object* reply) { RewardInGameCurrecnySuccess(reply); },
                      [this](engine::Object* refusal) { RewardInGameCurrecnyFailed(refusal); },
                      [this](engine::Object* failure) { RewardInGameCurrecnyNotSettled(failure); }});
}

bool KSPlatformMediator::IsRewardWaiting(const std::string& rewardKind) {
    for (const zobrin::ServerOutbox::Entry& entry : zobrin::ServerOutbox::GetInstance()->GetEntries()) {
        if (entry.kind != kRewardKind) continue;
        // The parameters: the player, the reward kind, the platform, the version.
        Json::Value request;
        if (!Json::Rpc::ParseLenient(entry.body, request) || !request.isObject()) continue;
        const Json::Value& params = request["params"];
        if (params.isArray() && params.size() > 1 && params[1].isString() &&
            params[1].asString() == rewardKind)
            return true;
    }
    return false;
}

void KSPlatformMediator::RewardInGameCurrecny(const std::string& rewardKind) {
    // Asking again would show the reward twice when both are answered.
    if (IsRewardWaiting(rewardKind)) {
        engine::log("[KSPlatformMediator] the reward %s is already asked for", rewardKind.c_str());
        return;
    }
    if (!m_spinnerShown)
        if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->ShowLoadSpinner(kSpinnerName);
    m_spinnerShown = true;
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    zobrin::ServerOutbox::GetInstance()->Send(
        kRewardKind, kRewardMethod, users ? users->GetUserIdWithPrefix() : std::string(), rewardKind,
        utils->GetPlatform(), utils->GetGameVersion(), zobrin::JSONRPCClient::kParamsEnd);
}

void KSPlatformMediator::HideSpinnerOnce() {
    if (!m_spinnerShown) return;
    m_spinnerShown = false;
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->HideLoadSpinner(kSpinnerName);
}

void KSPlatformMediator::RewardInGameCurrecnyNotSettled(engine::Object*) {
    // The player is not held past the first try; the outcome is announced
    // when the server settles the request.
    HideSpinnerOnce();
}

void KSPlatformMediator::RewardInGameCurrecnySuccess(engine::Object* reply) {
    // An answer whose status is not "200" granted nothing: it is a failure,
    // not a reward to show.
    auto* answer = dynamic_cast<engine::Dictionary*>(reply);
    auto* status = answer ? dynamic_cast<engine::String*>(answer->objectForKey("status")) : nullptr;
    if (status && status->getString() != "200") {
        RewardInGameCurrecnyFailed(reply);
        return;
    }
    if (reply) {
        engine::log("RewardInGameCurrecnySuccess data : %s",
                    zobrin::ZBRJSONParser::GetJsonString(reply).c_str());
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(IN_GAME_REWARD_SUCCESS,
                                                                                    reply, false);
        if (KSUserDataManager* users = KSUserDataManager::GetInstance())
            users->UserDataRefreshServer(kSpinnerName);
    }
    HideSpinnerOnce();
}

void KSPlatformMediator::RewardInGameCurrecnyFailed(engine::Object* reply) {
    HideSpinnerOnce();
    if (!reply) return;
    engine::log("RewardInGameCurrecnyFailed data : %s", zobrin::ZBRJSONParser::GetJsonString(reply).c_str());
    // Observers get the failure dictionary of an answer; an answer that is no
    // dictionary is announced with no object, so they still learn of it.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        IN_GAME_REWARD_FAILED, dynamic_cast<engine::Dictionary*>(reply), false);
}

}  // namespace kestova
