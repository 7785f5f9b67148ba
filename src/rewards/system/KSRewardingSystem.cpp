#include "rewards/system/KSRewardingSystem.h"

#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "lobby/KSGenericHud.h"
#include "net/jsonrpc/CompactJson.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSGenericUtils.h"
#include "sales/KSSalesManager.h"

#include <json/json.h>

#include <ctime>

namespace kestova {

namespace {

std::string UserId() {
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

std::string AnswerText(engine::Object* answer) {
    return answer ? zobrin::ZBRJSONParser::GetJsonString(answer) : std::string("null");
}

// The reward id a claim's request names (its fourth parameter), or "".
std::string ClaimedKeyId(const std::string& body) {
    Json::Value request;
    if (!Json::Rpc::ParseLenient(body, request) || !request.isObject()) return std::string();
    const Json::Value& params = request["params"];
    return params.isArray() && params.size() > 3 && params[3].isString() ? params[3].asString()
                                                                         : std::string();
}

// The player's record read again: its balances are the server's.
void RefreshRecord() {
    if (KSUserDataManager* users = KSUserDataManager::GetInstance()) users->UserDataRefreshServer("");
}

}  // namespace

KSRewardingSystem::~KSRewardingSystem() {
    ReleaseAllRewards();
    for (auto& entry : m_configsById) entry.second->release();
    for (auto& entry : m_claims) entry.second.reward->release();
}

// ---- Loading -------------------------------------------------------------------------------------

void KSRewardingSystem::Initialize() {
    ++m_starts;
    std::map<std::string, KSRewardingConfigVO*> configs =
        KSGameDataManager::GetVOMap<KSRewardingConfigVO>(KSRewardingConfigVO::kSheetName, "id");
    for (auto& entry : m_configsById) entry.second->release();
    m_configsById.swap(configs);
    // Nobody waits for a claim across a new load: its answer still lands on
    // its own reward, but tells no one.
    for (auto& entry : m_claims) entry.second.handler = nullptr;
    KSUserData* record = KSGame::GetUserData();
    engine::Dictionary* parameters = record ? record->getParameters() : nullptr;
    UpdateRewardingSystem(zobrin::DictionaryMember(parameters, "rewardList"));
}

void KSRewardingSystem::UpdateRewardingSystem(engine::Dictionary* rewardList) {
    if (!rewardList) return;
    ReleaseAllRewards();
    if (rewardList->count() == 0) return;
    // The reward ids go into a copy, never into the player's record.
    auto* copy = static_cast<engine::Dictionary*>(rewardList->copyWithZone(nullptr));
    ListByPlacement(copy);
    copy->release();
    m_triggeredListCount = 0;
}

void KSRewardingSystem::ListByPlacement(engine::Dictionary* records) {
    KSBasicVO::GetVOMapVector<KSRewardingVO>(records, "placement", m_rewardsByPlacement);
}

void KSRewardingSystem::ReleaseAllRewards() {
    for (auto& entry : m_rewardsByPlacement)
        for (KSRewardingVO* reward : entry.second) reward->release();
    m_rewardsByPlacement.clear();
    m_currentReward = nullptr;
}

// ---- Triggers ------------------------------------------------------------------------------------

bool KSRewardingSystem::TriggerRewardFor(std::string placement) {
    m_activePlacement = placement;
    m_triggeredPlacements.push_back(placement);
    return TriggerRewardInternal(placement);
}

bool KSRewardingSystem::TriggerRewardInternal(std::string placement) {
    auto list = m_rewardsByPlacement.find(placement);
    if (list == m_rewardsByPlacement.end()) return false;
    // A reward that is not shown (a type this client does not know, a sale
    // that is not running, a cart that did not open) stays listed and
    // unclaimed, and the next one gets its turn: claiming it would hand the
    // player's reward over unseen, and stopping at it would hold the whole
    // placement back for good.
    size_t next = 0;
    for (;;) {
        m_triggeredListCount = static_cast<int64_t>(list->second.size());
        if (next >= list->second.size()) {
            m_currentReward = nullptr;
            return false;
        }
        m_currentReward = list->second[next];
        if (m_currentReward->GetExpiryStatus()) RemoveReward(m_currentReward);
        if (!m_currentReward) continue;  // the next one moved into its place
        KSRewardingVO* reward = m_currentReward;
        if (IsBeingClaimed(reward)) {
            // Shown already; its claim waits for the server.
            ++next;
            continue;
        }
        bool shown = false;
        if (reward->type == "Popup") {
            if (KSGame* hub = KSGame::GetInstance())
                hub->LoadPopup(reward->content, false, true, reward->custom);
            shown = true;
        } else if (reward->type == "Sale") {
            shown = KSSalesManager::GetInstance()->ShowSaleWithTag(reward->content, placement, 0, true, "");
        } else if (reward->type == "Cart") {
            shown =
                KSSalesManager::GetInstance()->ShowPurchaseCart(reward->content, false, placement, 0, false);
        } else {
            engine::log("[KSRewardingSystem] reward %s of type \"%s\" is not shown", reward->keyId.c_str(),
                        reward->type.c_str());
        }
        if (shown) {
            ClaimReward(reward, nullptr);
            return true;
        }
        ++next;
    }
}

void KSRewardingSystem::ClosingTriggeredRewardPopup() {
    if (!m_retriggerPlacement.empty()) TriggerRewardFor(m_retriggerPlacement);
}

void KSRewardingSystem::ClearActivePlacement() {
    m_activePlacement.clear();
}

// ---- Removing and deleting --------------------------------------------------------------------

bool KSRewardingSystem::RemoveReward(KSRewardingVO* reward) {
    if (reward) DeleteReward(reward->keyId);
    return RemovedClaimCurrentReward();
}

bool KSRewardingSystem::RemovedClaimCurrentReward() {
    if (!m_currentReward) return false;
    return Unlist(m_currentReward);
}

bool KSRewardingSystem::Unlist(KSRewardingVO* reward) {
    std::vector<KSRewardingVO*>& list = m_rewardsByPlacement[reward->placement];
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it != reward) continue;
        list.erase(it);
        if (m_currentReward == reward) m_currentReward = nullptr;
        reward->release();
        return true;
    }
    return false;
}

void KSRewardingSystem::DeleteReward(std::string keyId) {
    // Each delete has a tag of its own: two within one second must both be
    // sent, and the client refuses a method string that is still in flight.
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSRewardingSystem::RewardDeleteRPCSuccess), this,
        engine::callfuncO_selector(&KSRewardingSystem::RewardDeleteRPCFailed), NextTag(kDeleteMethod),
        UserId(), utils->GetPlatform(), utils->GetGameVersion(), keyId, zobrin::JSONRPCClient::kParamsEnd);
}

void KSRewardingSystem::RewardDeleteRPCSuccess(engine::Object* answer) {
    engine::log("KSRewardingSystem::RewardDeleteRPCSuccess => %s", AnswerText(answer).c_str());
}

void KSRewardingSystem::RewardDeleteRPCFailed(engine::Object* answer) {
    engine::log("KSRewardingSystem::RewardDeleteRPCFailed => %s", AnswerText(answer).c_str());
}

// ---- Claims --------------------------------------------------------------------------------------

KSRewardingSystem::KSRewardingSystem() {
    RegisterWithOutbox();
}

void KSRewardingSystem::RegisterWithOutbox() {
    // The handlers find the system when they run: the hub may have made a new
    // one since the call was sent, or the entry was read back after a restart.
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    outbox->RegisterKind(kClaimKind, {[](engine::Object* answer) {
                                          if (KSRewardingSystem* rewards = KSGame::GetRewardingSystem())
                                              rewards->ClaimSettled(true, answer);
                                          else
                                              RefreshRecord();
                                      },
                                      [](engine::Object* answer) {
                                          if (KSRewardingSystem* rewards = KSGame::GetRewardingSystem())
                                              rewards->ClaimSettled(false, answer);
                                      },
                                      [](engine::Object*) {
                                          if (KSRewardingSystem* rewards = KSGame::GetRewardingSystem())
                                              rewards->ClaimNotSettled();
                                      }});
    for (const bool shown : {false, true}) {
        outbox->RegisterKind(shown ? kUpdateShownKind : kUpdateKind,
                             {[shown](engine::Object* answer) {
                                  if (KSRewardingSystem* rewards = KSGame::GetRewardingSystem())
                                      rewards->UpdateSettled(true, answer, shown);
                              },
                              [shown](engine::Object* answer) {
                                  if (KSRewardingSystem* rewards = KSGame::GetRewardingSystem())
                                      rewards->UpdateSettled(false, answer, shown);
                              },
                              [](engine::Object* failure) {
                                  if (KSRewardingSystem* rewards = KSGame::GetRewardingSystem())
                                      rewards->UpdateNotSettled(failure);
                              }});
    }
}

bool KSRewardingSystem::ClaimReward(KSRewardingVO* reward, KSRewardingClaimHandler* handler) {
    if (!reward || reward->claimed) return false;
    m_currentReward = reward;
    return ClaimCurrentReward(handler);
}

bool KSRewardingSystem::ClaimCurrentReward(KSRewardingClaimHandler* handler) {
    if (!m_currentReward) return false;
    if (IsBeingClaimed(m_currentReward)) {
        // One claim per reward: a second would be answered too and hand the
        // same reward over twice.
        engine::log("[KSRewardingSystem] reward %s is being claimed already", m_currentReward->keyId.c_str());
        return true;
    }
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    const std::string key = zobrin::ServerOutbox::GetInstance()->Send(
        kClaimKind, kClaimMethod, UserId(), utils->GetPlatform(), utils->GetGameVersion(),
        m_currentReward->keyId, zobrin::JSONRPCClient::kParamsEnd);
    m_currentReward->retain();  // the claim's, until it settles
    m_claims[key] = Claim{m_currentReward, handler, true};
    ShowSpinner();
    return true;
}

void KSRewardingSystem::ForgetClaimHandler(KSRewardingClaimHandler* handler) {
    for (auto& entry : m_claims)
        if (entry.second.handler == handler) entry.second.handler = nullptr;
}

bool KSRewardingSystem::IsBeingClaimed(const KSRewardingVO* reward) const {
    // A later load lists the reward anew as another object: the id tells it.
    for (const auto& entry : m_claims)
        if (entry.second.reward == reward || entry.second.reward->keyId == reward->keyId) return true;
    // A claim read back after a restart names its reward by id only.
    for (const zobrin::ServerOutbox::Entry& entry : zobrin::ServerOutbox::GetInstance()->GetEntries())
        if (entry.kind == kClaimKind && m_claims.find(entry.key) == m_claims.end() &&
            ClaimedKeyId(entry.body) == reward->keyId)
            return true;
    return false;
}

KSRewardingVO* KSRewardingSystem::FindListed(const std::string& keyId) const {
    for (const auto& list : m_rewardsByPlacement)
        for (KSRewardingVO* reward : list.second)
            if (reward->keyId == keyId) return reward;
    return nullptr;
}

void KSRewardingSystem::ClaimSettled(bool confirmed, engine::Object* answer) {
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    if (!entry) return;
    auto found = m_claims.find(entry->key);
    if (found == m_claims.end()) {
        UnawaitedClaimSettled(confirmed, ClaimedKeyId(entry->body));
        return;
    }
    const Claim claim = found->second;
    m_claims.erase(found);
    if (claim.spinnerShown) HideSpinner();
    if (confirmed) {
        ClaimConfirmed(claim);
    } else {
        // The server holds no such reward (claimed before, or never granted):
        // nothing is handed over, and it is not shown and claimed again.
        engine::log("[KSRewardingSystem] the claim of reward %s was refused: %s", claim.reward->keyId.c_str(),
                    AnswerText(answer).c_str());
        Unlist(claim.reward);
    }
    // A copy a later load listed names the same reward, settled now too.
    while (KSRewardingVO* copy = FindListed(claim.reward->keyId)) {
        copy->claimed = confirmed;
        if (!Unlist(copy)) break;
    }
    claim.reward->release();
}

void KSRewardingSystem::ClaimConfirmed(const Claim& claim) {
    KSRewardingVO* reward = claim.reward;
    reward->claimed = true;
    if (claim.handler) claim.handler->HandleRewardCollection(reward->custom);
    --m_triggeredListCount;
    if (m_triggeredListCount == 0)
        m_retriggerPlacement.clear();
    else
        m_retriggerPlacement = reward->placement;
    // The answer belongs to the reward it was sent for, whichever is current now.
    Unlist(reward);
    if (auto* hud = dynamic_cast<KSGenericHud*>(KSCasinoManager::GetInstance()->getHUD()))
        hud->RefreshHUD(false);
}

void KSRewardingSystem::UnawaitedClaimSettled(bool confirmed, const std::string& keyId) {
    // Settled either way on the server: the reward leaves the lists.
    if (KSRewardingVO* reward = FindListed(keyId)) {
        reward->claimed = confirmed;
        Unlist(reward);
    }
    // What the server credited comes with its record.
    if (confirmed) RefreshRecord();
}

void KSRewardingSystem::ClaimNotSettled() {
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    if (!entry) return;
    auto found = m_claims.find(entry->key);
    if (found == m_claims.end() || !found->second.spinnerShown) return;
    // The player does not wait for the resends; the reward stays being
    // claimed, and its handler is told when the server confirms it.
    found->second.spinnerShown = false;
    HideSpinner();
}

// ---- Updates -------------------------------------------------------------------------------------

void KSRewardingSystem::UpdateReward(engine::Dictionary* request, KSCustomDelegate* target,
                                     SEL_DelegateCallback success, SEL_DelegateCallback failure,
                                     bool directLoad) {
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    const std::string key = zobrin::ServerOutbox::GetInstance()->Send(
        directLoad ? kUpdateShownKind : kUpdateKind, kUpdateMethod, UserId(), utils->GetPlatform(),
        utils->GetGameVersion(), zobrin::ZBRJSONParser::GetJsonString(request),
        zobrin::JSONRPCClient::kParamsEnd);
    // Each update has a caller of its own: one started while another waits is
    // neither dropped nor given the other's answer.
    if (target) m_updateCallers[key] = std::make_unique<KSDelegateCallbackHandler>(target, success, failure);
}

std::unique_ptr<KSDelegateCallbackHandler> KSRewardingSystem::TakeUpdateCaller(const std::string& key) {
    std::unique_ptr<KSDelegateCallbackHandler> caller;
    auto it = m_updateCallers.find(key);
    if (it == m_updateCallers.end()) return caller;
    caller = std::move(it->second);
    m_updateCallers.erase(it);
    return caller;
}

void KSRewardingSystem::UpdateSettled(bool confirmed, engine::Object* answer, bool directLoad) {
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    if (!entry) return;
    std::unique_ptr<KSDelegateCallbackHandler> caller = TakeUpdateCaller(entry->key);
    if (!confirmed) {
        engine::log("KSRewardingSystem::RewardUpdateRPCFailed => %s", AnswerText(answer).c_str());
        if (caller) caller->TriggerFailCall(dynamic_cast<engine::Dictionary*>(answer));
        return;
    }
    RewardUpdateAnswered(answer, directLoad, caller.get());
}

void KSRewardingSystem::UpdateNotSettled(engine::Object* failure) {
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    if (!entry) return;
    // The caller does not wait for the resends: it hears of the failed first
    // try, and the reward the update grants is listed when it comes.
    std::unique_ptr<KSDelegateCallbackHandler> caller = TakeUpdateCaller(entry->key);
    if (caller) caller->TriggerFailCall(dynamic_cast<engine::Dictionary*>(failure));
}

void KSRewardingSystem::RewardUpdateRPCSucess(engine::Object* answer) {
    RewardUpdateAnswered(answer, false, nullptr);
}

void KSRewardingSystem::RewardUpdateAnswered(engine::Object* answer, bool directLoad,
                                             KSDelegateCallbackHandler* caller) {
    engine::log("KSRewardingSystem::RewardUpdateRPCSucess => %s", AnswerText(answer).c_str());
    engine::Dictionary* rewardData = zobrin::DictionaryMember(
        zobrin::DictionaryMember(dynamic_cast<engine::Dictionary*>(answer), "data"), "rewardData");
    if (rewardData) {
        if (directLoad)
            UpdateRewardWith(rewardData, true);
        else
            ListByPlacement(zobrin::DictionaryMember(rewardData, "newReward"));
    }
    if (caller) caller->TriggerSucessCall(rewardData);
    if (!m_activePlacement.empty()) TriggerRewardFor(m_activePlacement);
}

void KSRewardingSystem::UpdateRewardWith(engine::Dictionary* answer, bool showNow) {
    engine::Dictionary* newReward = zobrin::DictionaryMember(answer, "newReward");
    if (!newReward) return;
    std::string last;
    for (const auto& entry : *newReward) last = entry.key;
    auto* record = dynamic_cast<engine::Dictionary*>(newReward->objectForKey(last));
    if (!record) return;
    const char* placement = showNow ? kForceShowPlacement : kPendingRewardPlacement;
    record->setObject(zobrin::ZBRString::createWithString(placement), "placement");
    ListByPlacement(newReward);
    if (showNow) TriggerRewardInternal(kForceShowPlacement);
}

// ---- Lookups -------------------------------------------------------------------------------------

std::vector<KSRewardingVO*> KSRewardingSystem::GetRewads(std::string placement) const {
    auto it = m_rewardsByPlacement.find(placement);
    return it == m_rewardsByPlacement.end() ? std::vector<KSRewardingVO*>() : it->second;
}

int64_t KSRewardingSystem::GetRewadsListingCount(std::string placement) const {
    int64_t count = 0;
    for (const KSRewardingVO* reward : GetRewads(placement)) count += reward->claimed ? 0 : 1;
    return count;
}

KSRewardingConfigVO* KSRewardingSystem::GetKSRewardingConfigVO(std::string id) const {
    auto it = m_configsById.find(id);
    return it == m_configsById.end() ? nullptr : it->second;
}

// ---- Helpers -------------------------------------------------------------------------------------

std::string KSRewardingSystem::NextTag(const char* method) {
    // The part after "|" stays on this side: the server sees the method alone.
    return std::string(method) + "|" + std::to_string(static_cast<long long>(time(nullptr))) + "-" +
           std::to_string(++m_callCount);
}

void KSRewardingSystem::ShowSpinner() {
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->ShowLoadSpinner(kCollectSpinner);
}

void KSRewardingSystem::HideSpinner() {
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->HideLoadSpinner(kCollectSpinner);
}

}  // namespace kestova
