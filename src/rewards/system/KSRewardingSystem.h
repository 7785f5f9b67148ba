// The server-driven rewarding system. The hub creates the one system, empty,
// and owns it. So far it asks the game server for the reward of a request
// ("RewardsManager.updateReward") and takes the new rewards of the answer in:
// shown at once with the direct-load flag, else kept as pending rewards. The
// configuration sheet, the placements and the reward popups arrive with the
// rewards. Main thread only.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "net/jsonrpc/ZBRDataConnectionTarget.h"

#include <map>
#include <string>
#include <vector>

namespace kestova {

class KSRewardingSystem : public zobrin::ZBRDataConnectionTarget {
public:
    // The placement of a reward shown at once, and of one kept for later.
    static constexpr const char* kForceShowPlacement = "FORCE_SHOW";
    static constexpr const char* kPendingRewardPlacement = "PendingReward";

    KSRewardingSystem() = default;

    // Loads the configuration and the pending rewards of the player's record
    // (they arrive with the rewards; so far the starts are counted).
    void Initialize() { ++m_starts; }
    int GetStartCount() const { return m_starts; }

    // Sends the request (its JSON text) for the player. The target (not
    // retained) is told once: the success member with the answer's "rewardData"
    // dictionary, the failure member with the failure answer. An answer
    // without a "rewardData" dictionary is a failure: nothing is taken in.
    // A null target keeps the one stored by an earlier update.
    void UpdateReward(engine::Dictionary* request, engine::Object* target, engine::SEL_CallFuncO success,
                      engine::SEL_CallFuncO failure, bool directLoad);
    void RewardUpdateRPCSucess(engine::Object* answer);
    void RewardUpdateDirectLoadRPCSucess(engine::Object* answer);
    void RewardUpdateRPCFailed(engine::Object* answer);

    // The ids of the new rewards taken in under a placement, oldest first.
    std::vector<std::string> GetRewardIds(const std::string& placement) const;
    // The pending rewards listed for a placement, in the system's order (their
    // ids until the reward records arrive with the rewards).
    std::vector<std::string> GetRewads(const std::string& placement) const { return GetRewardIds(placement); }

    // Remembers the placement and shows its first pending reward; the pending
    // rewards' popups arrive with the rewards, so a test may say whether one
    // shows (setShowsPendingReward). Every placement asked is kept.
    bool TriggerRewardFor(const std::string& placement) {
        m_activePlacement = placement;
        m_triggeredPlacements.push_back(placement);
        return m_showsPendingReward;
    }
    void ClearActivePlacement() { m_activePlacement.clear(); }
    const std::string& GetActivePlacement() const { return m_activePlacement; }
    const std::vector<std::string>& GetTriggeredPlacements() const { return m_triggeredPlacements; }
    void setShowsPendingReward(bool shows) { m_showsPendingReward = shows; }

private:
    void RewardUpdateAnswered(engine::Object* answer, bool directLoad);
    void TellUpdateTarget(bool success, engine::Object* object);

    int m_starts = 0;
    engine::Object* m_updateTarget = nullptr;  // not owned
    engine::SEL_CallFuncO m_updateSuccess = nullptr;
    engine::SEL_CallFuncO m_updateFailure = nullptr;
    std::map<std::string, std::vector<std::string>> m_rewardIds;
    std::string m_activePlacement;
    std::vector<std::string> m_triggeredPlacements;
    bool m_showsPendingReward = false;
};

}  // namespace kestova
