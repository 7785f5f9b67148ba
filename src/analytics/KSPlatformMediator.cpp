#include "analytics/KSPlatformMediator.h"

#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/KSGenericUtils.h"

namespace kestova {

namespace {

KSPlatformMediator* g_mediator = nullptr;

// The delegate is borrowed: one installed by an earlier run is never called again.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "KSPlatformMediator delegate", [] {
    if (g_mediator) g_mediator->setKSPlatformDelegate(nullptr);
});

}  // namespace

KSPlatformMediator* KSPlatformMediator::GetInstance() {
    if (!g_mediator) g_mediator = new KSPlatformMediator();  // lives for the process
    return g_mediator;
}

void KSPlatformMediator::RewardInGameCurrecny(const std::string& rewardKind) {
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->ShowLoadSpinner(kSpinnerName);
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSPlatformMediator::RewardInGameCurrecnySuccess), this,
        engine::callfuncO_selector(&KSPlatformMediator::RewardInGameCurrecnyFailed), kRewardMethod,
        users ? users->GetUserIdWithPrefix() : std::string(), rewardKind, utils->GetPlatform(),
        utils->GetGameVersion(), zobrin::JSONRPCClient::kParamsEnd);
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
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->HideLoadSpinner(kSpinnerName);
}

void KSPlatformMediator::RewardInGameCurrecnyFailed(engine::Object* reply) {
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->HideLoadSpinner(kSpinnerName);
    if (!reply) return;
    engine::log("RewardInGameCurrecnyFailed data : %s", zobrin::ZBRJSONParser::GetJsonString(reply).c_str());
    // Observers get the failure dictionary of an answer; a failure without one
    // (the client's response record of a transport failure, or its failure
    // code) is announced with no object, so they still learn of it.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        IN_GAME_REWARD_FAILED, dynamic_cast<engine::Dictionary*>(reply), false);
}

}  // namespace kestova
