#include "rewards/system/KSRewardingSystem.h"

#include "engine/Log.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/KSGenericUtils.h"

namespace kestova {

namespace {

constexpr const char* kUpdateRewardMethod = "RewardsManager.updateReward";

}  // namespace

void KSRewardingSystem::UpdateReward(engine::Dictionary* request, engine::Object* target,
                                     engine::SEL_CallFuncO success, engine::SEL_CallFuncO failure,
                                     bool directLoad) {
    if (target) {
        // The caller of an earlier update still waiting is not told any more.
        m_updateTarget = target;
        m_updateSuccess = success;
        m_updateFailure = failure;
    }
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this,
        directLoad ? engine::callfuncO_selector(&KSRewardingSystem::RewardUpdateDirectLoadRPCSucess)
                   : engine::callfuncO_selector(&KSRewardingSystem::RewardUpdateRPCSucess),
        this, engine::callfuncO_selector(&KSRewardingSystem::RewardUpdateRPCFailed), kUpdateRewardMethod,
        users ? users->GetUserIdWithPrefix() : std::string(), utils->GetPlatform(), utils->GetGameVersion(),
        zobrin::ZBRJSONParser::GetJsonString(request), zobrin::JSONRPCClient::kParamsEnd);
}

void KSRewardingSystem::RewardUpdateRPCSucess(engine::Object* answer) {
    RewardUpdateAnswered(answer, false);
}

void KSRewardingSystem::RewardUpdateDirectLoadRPCSucess(engine::Object* answer) {
    RewardUpdateAnswered(answer, true);
}

void KSRewardingSystem::RewardUpdateAnswered(engine::Object* answer, bool directLoad) {
    engine::Dictionary* rewardData = zobrin::DictionaryMember(
        zobrin::DictionaryMember(dynamic_cast<engine::Dictionary*>(answer), "data"), "rewardData");
    if (!rewardData) {
        // Without the reward's data there is nothing to grant: the caller
        // hears of a failure, never of a reward.
        engine::log("[KSRewardingSystem] reward update answered without \"rewardData\"");
        TellUpdateTarget(false, answer);
        return;
    }
    if (engine::Dictionary* newRewards = zobrin::DictionaryMember(rewardData, "newReward")) {
        for (const auto& entry : *newRewards) {
            auto* record = dynamic_cast<engine::Dictionary*>(entry.object);
            if (!record) continue;
            const std::string placement =
                directLoad ? kForceShowPlacement : zobrin::TextMember(record, "placement");
            m_rewardIds[placement.empty() ? kPendingRewardPlacement : placement].push_back(entry.key);
        }
    }
    TellUpdateTarget(true, rewardData);
}

void KSRewardingSystem::RewardUpdateRPCFailed(engine::Object* answer) {
    engine::log("[KSRewardingSystem] reward update failed");
    TellUpdateTarget(false, answer);
}

void KSRewardingSystem::TellUpdateTarget(bool success, engine::Object* object) {
    engine::Object* target = m_updateTarget;
    engine::SEL_CallFuncO member = success ? m_updateSuccess : m_updateFailure;
    m_updateTarget = nullptr;
    m_updateSuccess = m_updateFailure = nullptr;
    if (target && member) (target->*member)(object);
}

std::vector<std::string> KSRewardingSystem::GetRewardIds(const std::string& placement) const {
    auto it = m_rewardIds.find(placement);
    return it == m_rewardIds.end() ? std::vector<std::string>() : it->second;
}

}  // namespace kestova
