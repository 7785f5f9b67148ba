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
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/KSGenericUtils.h"
#include "sales/KSSalesManager.h"

#include <ctime>
#include <iostream>

namespace kestova {

namespace {

std::string UserId() {
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

std::string AnswerText(engine::Object* answer) {
    return answer ? zobrin::ZBRJSONParser::GetJsonString(answer) : std::string("null");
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

bool KSRewardingSystem::ClaimReward(KSRewardingVO* reward, KSRewardingClaimHandler* handler) {
    if (!reward || reward->claimed) return false;
    m_currentReward = reward;
    return ClaimCurrentReward(handler);
}

bool KSRewardingSystem::ClaimCurrentReward(KSRewardingClaimHandler* handler) {
    if (!m_currentReward) return false;
    if (IsBeingClaimed(m_currentReward)) {
        // One claim per reward at a time: a second would be answered too and
        // hand the same reward over twice.
        engine::log("[KSRewardingSystem] reward %s is being claimed already", m_currentReward->keyId.c_str());
        return true;
    }
    const std::string tag = NextTag(kClaimMethod);
    m_currentReward->retain();  // the claim's, until its answer
    m_claims[tag] = Claim{m_currentReward, handler};
    ShowSpinner();
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSRewardingSystem::RewardClaimRPCSucess), this,
        engine::callfuncO_selector(&KSRewardingSystem::RewardClaimRPCFailed), tag, UserId(),
        utils->GetPlatform(), utils->GetGameVersion(), m_currentReward->keyId,
        zobrin::JSONRPCClient::kParamsEnd);
    return true;
}

void KSRewardingSystem::ForgetClaimHandler(KSRewardingClaimHandler* handler) {
    for (auto& entry : m_claims)
        if (entry.second.handler == handler) entry.second.handler = nullptr;
}

bool KSRewardingSystem::IsBeingClaimed(const KSRewardingVO* reward) const {
    for (const auto& entry : m_claims)
        if (entry.second.reward == reward) return true;
    return false;
}

bool KSRewardingSystem::TakeClaim(Claim* claim) {
    auto it = m_claims.find(GetRefreshKey());
    SetRefreshKey(std::string());
    if (it == m_claims.end()) return false;
    *claim = it->second;
    m_claims.erase(it);
    return true;
}

void KSRewardingSystem::RewardClaimRPCSucess(engine::Object* answer) {
    (void)answer;  // no key of it is read
    HideSpinner();
    Claim claim;
    TakeClaim(&claim);
    KSRewardingVO* reward = claim.reward;  // none for an answer of no claim of ours
    if (reward) {
        reward->claimed = true;
        if (claim.handler) claim.handler->HandleRewardCollection(reward->custom);
    }
    --m_triggeredListCount;
    if (m_triggeredListCount == 0)
        m_retriggerPlacement.clear();
    else
        m_retriggerPlacement = reward ? reward->placement : std::string();
    // The answer belongs to the reward it was sent for, whichever is current now.
    if (reward) Unlist(reward);
    if (auto* hud = dynamic_cast<KSGenericHud*>(KSCasinoManager::GetInstance()->getHUD()))
        hud->RefreshHUD(false);
    if (reward) reward->release();
}

void KSRewardingSystem::RewardClaimRPCFailed(engine::Object* answer) {
    (void)answer;
    HideSpinner();
    // The reward stays listed and unclaimed: a later trigger opens and claims it again.
    Claim claim;
    if (TakeClaim(&claim)) claim.reward->release();
}

// ---- Updates -------------------------------------------------------------------------------------

void KSRewardingSystem::UpdateReward(engine::Dictionary* request, KSCustomDelegate* target,
                                     SEL_DelegateCallback success, SEL_DelegateCallback failure,
                                     bool directLoad) {
    // Each update has a tag (and caller) of its own: one started while
    // another waits is neither dropped nor given the other's answer.
    const std::string tag = NextTag(kUpdateMethod);
    if (target) m_updateCallers[tag] = std::make_unique<KSDelegateCallbackHandler>(target, success, failure);
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this,
        directLoad ? engine::callfuncO_selector(&KSRewardingSystem::RewardUpdateDirectLoadRPCSucess)
                   : engine::callfuncO_selector(&KSRewardingSystem::RewardUpdateRPCSucess),
        this, engine::callfuncO_selector(&KSRewardingSystem::RewardUpdateRPCFailed), tag, UserId(),
        utils->GetPlatform(), utils->GetGameVersion(), zobrin::ZBRJSONParser::GetJsonString(request),
        zobrin::JSONRPCClient::kParamsEnd);
}

std::unique_ptr<KSDelegateCallbackHandler> KSRewardingSystem::TakeUpdateCaller() {
    std::unique_ptr<KSDelegateCallbackHandler> caller;
    auto it = m_updateCallers.find(GetRefreshKey());
    SetRefreshKey(std::string());
    if (it == m_updateCallers.end()) return caller;
    caller = std::move(it->second);
    m_updateCallers.erase(it);
    return caller;
}

void KSRewardingSystem::RewardUpdateRPCSucess(engine::Object* answer) {
    RewardUpdateAnswered(answer, false);
}

void KSRewardingSystem::RewardUpdateDirectLoadRPCSucess(engine::Object* answer) {
    RewardUpdateAnswered(answer, true);
}

void KSRewardingSystem::RewardUpdateAnswered(engine::Object* answer, bool directLoad) {
    std::unique_ptr<KSDelegateCallbackHandler> caller = TakeUpdateCaller();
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

void KSRewardingSystem::RewardUpdateRPCFailed(engine::Object* answer) {
    std::unique_ptr<KSDelegateCallbackHandler> caller = TakeUpdateCaller();
    std::cout << "KSRewardingSystem::RewardUpdateRPCFailed => " << AnswerText(answer) << std::endl;
    if (caller) caller->TriggerFailCall(dynamic_cast<engine::Dictionary*>(answer));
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
