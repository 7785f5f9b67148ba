// The rewards the game server granted the player and the client still has to
// show and claim, listed by placement (the moment of the game at which each
// is to appear), and the rewarding configuration sheet. Triggering a
// placement opens its first reward that can be shown (a popup, a running sale
// or a purchase cart that opens) and claims it once shown; expired rewards are
// deleted on the way, and one that cannot be shown (an unknown type, a sale
// not running) stays listed, unclaimed, behind the next. Claims and updates
// go through the server outbox: a claim is sent again until the server
// settles it, and the reward it names is not claimed a second time meanwhile.
// The hub creates the one system and owns it; the system holds one reference on
// each listed reward and configuration row. Main thread only.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "game/data/KSDelegateManager.h"
#include "net/jsonrpc/ZBRDataConnectionTarget.h"
#include "rewards/system/KSRewardingConfigVO.h"
#include "rewards/system/KSRewardingVO.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kestova {

class KSRewardingSystem : public zobrin::ZBRDataConnectionTarget {
public:
    // The placement of a reward shown at once, and of one kept for later.
    static constexpr const char* kForceShowPlacement = "FORCE_SHOW";
    static constexpr const char* kPendingRewardPlacement = "PendingReward";
    static constexpr const char* kCollectSpinner = "RewardingSystemCollect";
    static constexpr const char* kClaimMethod = "RewardsManager.claimReward";
    static constexpr const char* kDeleteMethod = "RewardsManager.deleteReward";
    static constexpr const char* kUpdateMethod = "RewardsManager.updateReward";

    // Told with the reward's "custom" dictionary once the server confirmed
    // its claim (the gift center's tiles).
    class KSRewardingClaimHandler {
    public:
        virtual ~KSRewardingClaimHandler() = default;
        virtual void HandleRewardCollection(engine::Dictionary* custom) = 0;
    };

    KSRewardingSystem();
    ~KSRewardingSystem() override;
    KSRewardingSystem(const KSRewardingSystem&) = delete;
    KSRewardingSystem& operator=(const KSRewardingSystem&) = delete;

    // Loads the configuration sheet and the player record's "rewardList".
    void Initialize();
    // Replaces every pending reward with the records (reward id -> record);
    // none changes nothing. The records themselves are not written to.
    void UpdateRewardingSystem(engine::Dictionary* rewardList);

    // Remembers the placement (later reward updates trigger it again) and
    // shows and claims its first reward that can be shown. True when one was
    // shown: the caller then holds back what it would otherwise show.
    bool TriggerRewardFor(std::string placement);
    bool TriggerRewardInternal(std::string placement);
    // Deletes the reward on the server and takes the current reward off its list.
    bool RemoveReward(KSRewardingVO* reward);
    // Makes the reward current and claims it; false when already claimed.
    bool ClaimReward(KSRewardingVO* reward, KSRewardingClaimHandler* handler);
    // The handler goes away: the claims it waits for answer nobody.
    void ForgetClaimHandler(KSRewardingClaimHandler* handler);
    // Claims the current reward (the handler, not owned, may be none); false
    // when there is none.
    bool ClaimCurrentReward(KSRewardingClaimHandler* handler);
    void DeleteReward(std::string keyId);
    // Takes the current reward off its list and releases it; false when there
    // is none or it is not listed.
    bool RemovedClaimCurrentReward();

    // Asks the server to grant a reward for the request. The target (not
    // owned) is told once: with the answer's "rewardData" (or none), or with
    // the failure when the server refused or the first try did not settle;
    // the outbox sends it again then, and the reward it grants is listed when
    // it comes. A target-less update answers nobody.
    void UpdateReward(engine::Dictionary* request, KSCustomDelegate* target, SEL_DelegateCallback success,
                      SEL_DelegateCallback failure, bool directLoad);
    // Lists the answer's "newReward" records; the last one under "FORCE_SHOW"
    // and shown at once, or under "PendingReward".
    void UpdateRewardWith(engine::Dictionary* answer, bool showNow);
    void ClosingTriggeredRewardPopup();
    void ClearActivePlacement();

    // The placement's rewards (shared, no reference added); empty when none.
    std::vector<KSRewardingVO*> GetRewads(std::string placement) const;
    // How many of them are not claimed.
    int64_t GetRewadsListingCount(std::string placement) const;
    // The configuration row, or none.
    KSRewardingConfigVO* GetKSRewardingConfigVO(std::string id) const;

    // ---- Server answers (main thread) ------------------------------------------
    // Claims and updates travel through the server outbox, under these kinds;
    // an update shown at once has a kind of its own, so that one read back
    // after a restart is still shown at once.
    static constexpr const char* kClaimKind = "rewards.claim";
    static constexpr const char* kUpdateKind = "rewards.update";
    static constexpr const char* kUpdateShownKind = "rewards.update.shown";
    // Registers the kinds' handlers; they find the hub's system when they run.
    static void RegisterWithOutbox();
    void RewardDeleteRPCSuccess(engine::Object* answer);
    void RewardDeleteRPCFailed(engine::Object* answer);
    // An update answer with no caller waiting for it.
    void RewardUpdateRPCSucess(engine::Object* answer);

    // ---- State, for the lobby and diagnostics ---------------------------------
    const std::string& GetActivePlacement() const { return m_activePlacement; }
    const std::string& GetRetriggerPlacement() const { return m_retriggerPlacement; }
    int64_t GetTriggeredListCount() const { return m_triggeredListCount; }
    KSRewardingVO* GetCurrentReward() const { return m_currentReward; }
    // How often the system was initialised, and every placement asked for
    // through TriggerRewardFor, oldest first.
    int GetStartCount() const { return m_starts; }
    const std::vector<std::string>& GetTriggeredPlacements() const { return m_triggeredPlacements; }

private:
    // A claim on its way, by the request key of its outbox entry: its reply
    // is told apart from any other's. The spinner waits for the first try only.
    struct Claim {
        KSRewardingVO* reward = nullptr;  // retained
        KSRewardingClaimHandler* handler = nullptr;
        bool spinnerShown = false;
    };

    void ListByPlacement(engine::Dictionary* records);
    void ReleaseAllRewards();
    // Takes that very reward off its placement's list; true when it was listed.
    bool Unlist(KSRewardingVO* reward);
    void RewardUpdateAnswered(engine::Object* answer, bool directLoad, KSDelegateCallbackHandler* caller);
    std::unique_ptr<KSDelegateCallbackHandler> TakeUpdateCaller(const std::string& key);
    bool IsBeingClaimed(const KSRewardingVO* reward) const;
    std::string NextTag(const char* method);
    void ClaimSettled(bool confirmed, engine::Object* answer);
    void ClaimNotSettled();
    void ClaimConfirmed(const Claim& claim);
    // A settled claim nobody here waits for (read back after a restart).
    void UnawaitedClaimSettled(bool confirmed, const std::string& keyId);
    void UpdateSettled(bool confirmed, engine::Object* answer, bool directLoad);
    void UpdateNotSettled(engine::Object* failure);
    KSRewardingVO* FindListed(const std::string& keyId) const;
    static void ShowSpinner();
    static void HideSpinner();

    std::map<std::string, std::unique_ptr<KSDelegateCallbackHandler>> m_updateCallers;  // by request key
    std::map<std::string, Claim> m_claims;                                              // by request key
    int64_t m_triggeredListCount = 0;
    std::string m_activePlacement;
    std::string m_retriggerPlacement;
    KSRewardingVO* m_currentReward = nullptr;  // one of the listed rewards
    std::map<std::string, std::vector<KSRewardingVO*>> m_rewardsByPlacement;
    std::map<std::string, KSRewardingConfigVO*> m_configsById;
    uint64_t m_callCount = 0;
    int m_starts = 0;
    std::vector<std::string> m_triggeredPlacements;
};

}  // namespace kestova
