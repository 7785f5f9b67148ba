#include "analytics/KSPlatformMediator.h"

#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/CompactJson.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSGenericUtils.h"

#include <json/json.h>

#include <vector>

namespace kestova {

namespace {

KSPlatformMediator* g_mediator = nullptr;

// A fresh process holds no spinner, and the delegate is borrowed: one
// installed by an earlier run is never called again; the outbox's entries
// are the outbox's, and its handlers find the mediator when they run.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "KSPlatformMediator", [] {
    if (!g_mediator) return;
    g_mediator->ResetForTesting();
    g_mediator->setKSPlatformDelegate(nullptr);
});

// The reward kind a claim asks for: the second parameter of its request.
std::string RewardKindOf(const zobrin::ServerOutbox::Entry& entry) {
    Json::Value request;
    if (!Json::Rpc::ParseLenient(entry.body, request) || !request.isObject()) return std::string();
    const Json::Value& params = request["params"];
    if (!params.isArray() || params.size() < 2) return std::string();
    const Json::Value& kind = params[1];
    return kind.isString() ? kind.asString() : std::string();
}

}  // namespace

KSPlatformMediator* KSPlatformMediator::GetInstance() {
    if (!g_mediator) g_mediator = new KSPlatformMediator();  // lives for the process
    return g_mediator;
}

void KSPlatformMediator::RegisterWithOutbox() {
    // The mediator of the process settles a claim, also one read back after a restart.
    zobrin::ServerOutbox::GetInstance()->RegisterKind(
        kRewardKind,
        zobrin::ServerOutbox::HandlersOf(&GetInstance, &KSPlatformMediator::RewardInGameCurrecnySuccess,
                                         &KSPlatformMediator::RewardInGameCurrecnyFailed,
                                         &KSPlatformMediator::RewardInGameCurrecnyWaiting));
}

bool KSPlatformMediator::IsRewardWaiting(const std::string& rewardKind) {
    for (const zobrin::ServerOutbox::Entry& entry : zobrin::ServerOutbox::GetInstance()->GetEntries())
        if (entry.kind == kRewardKind && RewardKindOf(entry) == rewardKind) return true;
    return false;
}

void KSPlatformMediator::RewardInGameCurrecny(const std::string& rewardKind) {
    if (IsRewardWaiting(rewardKind)) {
        // Its outcome is announced when the server settles it.
        engine::log("[KSPlatformMediator] a claim of this reward already waits to be settled");
        return;
    }
    ShowSpinner();
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    zobrin::ServerOutbox::GetInstance()->Send(
        kRewardKind, kRewardMethod, users ? users->GetUserIdWithPrefix() : std::string(), rewardKind,
        utils->GetPlatform(), utils->GetGameVersion(), zobrin::JSONRPCClient::kParamsEnd);
}

void KSPlatformMediator::ShowSpinner() {
    m_spinnerShown = true;
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->ShowLoadSpinner(kSpinnerName);
}

void KSPlatformMediator::HideSpinner() {
    // Only the spinner this mediator put up: a claim settled on a later try
    // (or after a restart) must not take down another screen's spinner,
    // which would give touches back under it.
    if (!m_spinnerShown) return;
    m_spinnerShown = false;
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->HideLoadSpinner(kSpinnerName);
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
        // Also a claim read back after a restart, which no screen waits for.
        if (const zobrin::ServerOutbox::Entry* claim =
                zobrin::ServerOutbox::GetInstance()->GetSettlingEntry())
            MarkClaimedOnceRefreshed(RewardKindOf(*claim));
    }
    HideSpinner();
}

void KSPlatformMediator::MarkClaimedOnceRefreshed(const std::string& rewardKind) {
    // The one-time rewards whose offer the record stops showing once given.
    if (rewardKind != IN_GAME_REWARD_FB_CONNECT && rewardKind != IN_GAME_REWARD_EMAIL_SHARED) return;
    // Marks wait only while the refresh is observed.
    const bool observing = !m_marksAwaitingRefresh.empty();
    m_marksAwaitingRefresh.push_back(rewardKind);
    // A refresh under way would install the record as the server had it
    // before: the mark goes on the record it installs.
    KSUserData* record = KSGame::GetUserData();
    if (!record || !record->IsRefreshPending()) {
        MarkClaims();
        return;
    }
    if (observing) return;
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&KSPlatformMediator::RecordRefreshed),
        KSUserDataManager::kRefreshUserDataSuccessNotification, nullptr);
}

void KSPlatformMediator::RecordRefreshed(engine::Object*) {
    // Installed or not, the refresh no longer stands between the marks and the record.
    MarkClaims();
}

void KSPlatformMediator::MarkClaims() {
    StopAwaitingRefresh();
    std::vector<std::string> kinds;
    kinds.swap(m_marksAwaitingRefresh);
    KSUserData* record = KSGame::GetUserData();
    if (!record || kinds.empty()) return;
    for (const std::string& kind : kinds) {
        if (kind == IN_GAME_REWARD_FB_CONNECT)
            record->UpdateFBRewardedStatus();
        else
            record->UpdateSSORewardedStatus();
    }
    if (KSUserDataManager* users = KSUserDataManager::GetInstance()) users->SaveModifiedUserData();
}

void KSPlatformMediator::StopAwaitingRefresh() {
    if (m_marksAwaitingRefresh.empty()) return;
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, KSUserDataManager::kRefreshUserDataSuccessNotification);
}

void KSPlatformMediator::ResetForTesting() {
    m_spinnerShown = false;
    StopAwaitingRefresh();
    m_marksAwaitingRefresh.clear();
}

void KSPlatformMediator::RewardInGameCurrecnyFailed(engine::Object* reply) {
    HideSpinner();
    if (!reply) return;
    engine::log("RewardInGameCurrecnyFailed data : %s", zobrin::ZBRJSONParser::GetJsonString(reply).c_str());
    // Observers get the failure dictionary of an answer; a failure without one
    // (the client's response record of a transport failure, or its failure
    // code) is announced with no object, so they still learn of it.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        IN_GAME_REWARD_FAILED, dynamic_cast<engine::Dictionary*>(reply), false);
}

void KSPlatformMediator::RewardInGameCurrecnyWaiting(engine::Object*) {
    // The spinner waits for the first try only; the claim goes out again by itself.
    HideSpinner();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(IN_GAME_REWARD_WAITING,
                                                                                nullptr, false);
}

}  // namespace kestova
