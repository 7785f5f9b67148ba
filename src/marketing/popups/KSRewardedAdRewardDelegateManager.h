// The action delegate of the reward popup after a rewarded video or survey.
// The reward is credited when its report is handled (CreditReward: the coins
// and XP credited and reported, the offsets saved, the product delegate's
// part credited), so that losing the popup loses nothing; leaving the popup
// either way hands the reward to the product delegate to show and starts the
// platform events' cool-down. One per reward popup, owned by the popup.
#pragma once

#include "engine/Dictionary.h"
#include "marketing/popups/KSAdActionTriggeredDelegate.h"

#include <string>

namespace kestova {

class KSRewardedAdResponseDelegate;

class KSRewardedAdRewardDelegateManager : public KSAdActionTriggeredDelegate {
public:
    // The response delegate is not owned; the rewards data ({"rewards": ...}) is retained.
    KSRewardedAdRewardDelegateManager(KSRewardedAdResponseDelegate* responseDelegate,
                                      engine::Dictionary* rewardsData);
    ~KSRewardedAdRewardDelegateManager() override;

    void ContinueBtnClicked(int x, int y) override { UpdateReward(x, y); }
    void CloseBtnClicked(int x, int y) override { UpdateReward(x, y); }
    void ShowAdtimedOut() override {}
    void ViewLoaded() override {}
    virtual engine::Dictionary* getRewardsData() const { return m_rewardsData; }
    virtual void setRewardsData(engine::Dictionary* data) { engine::assignRetained(m_rewardsData, data); }

    // Once, as the reward report is handled.
    void CreditReward();
    void UpdateReward(int x, int y);
    void UpdateRewardsAnalytics();
    const std::string& GetRewardType() const { return m_rewardType; }

private:
    engine::Dictionary* m_rewardsData = nullptr;
    KSRewardedAdResponseDelegate* m_responseDelegate;
    std::string m_adNetworkName;
    std::string m_rewardType;
};

}  // namespace kestova
