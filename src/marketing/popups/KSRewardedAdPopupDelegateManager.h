// The action delegate of the intro offer before a rewarded video or survey:
// accepting shows the ad, owing the offer's own rewards for it (or, the ad
// gone meanwhile, explains that none is there and undoes the trigger); closing
// starts the cool-down and undoes the trigger; opening, closing and timing
// out are reported. One per offer popup, owned by the popup; it retains the
// offer's rewards and their priority.
#pragma once

#include "engine/Dictionary.h"
#include "marketing/popups/KSAdActionTriggeredDelegate.h"

#include <string>

namespace kestova {

class KSRewardedAdPopupDelegateManager : public KSAdActionTriggeredDelegate {
public:
    // The offer's popup data: its "rewards" and "rewardPriority" are kept (null: none).
    explicit KSRewardedAdPopupDelegateManager(engine::Dictionary* offerData = nullptr);
    ~KSRewardedAdPopupDelegateManager() override;
    KSRewardedAdPopupDelegateManager(const KSRewardedAdPopupDelegateManager&) = delete;
    KSRewardedAdPopupDelegateManager& operator=(const KSRewardedAdPopupDelegateManager&) = delete;

    void ContinueBtnClicked(int x, int y) override;
    void CloseBtnClicked(int x, int y) override;
    void ShowAdtimedOut() override;
    void ViewLoaded() override;

private:
    static void TrackStage(const std::string& stage);

    engine::Dictionary* m_rewards = nullptr;
    engine::Object* m_rewardPriority = nullptr;
};

}  // namespace kestova
