#include "marketing/popups/KSRewardedAdPopupDelegateManager.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/ZBRAdsManager.h"

namespace kestova {

KSRewardedAdPopupDelegateManager::KSRewardedAdPopupDelegateManager(engine::Dictionary* offerData) {
    if (!offerData) return;
    engine::assignRetained(m_rewards, dynamic_cast<engine::Dictionary*>(offerData->objectForKey("rewards")));
    engine::assignRetained(m_rewardPriority, offerData->objectForKey("rewardPriority"));
}

KSRewardedAdPopupDelegateManager::~KSRewardedAdPopupDelegateManager() {
    engine::safeRelease(m_rewards);
    engine::safeRelease(m_rewardPriority);
}

void KSRewardedAdPopupDelegateManager::ContinueBtnClicked(int, int) {
    ZBRAdsManager* ads = ZBRAdsManager::GetInstance();
    KSPlatformEventManager* events = KSPlatformEventManager::GetInstance();
    const std::string name = events->getEventAnalyticsName();
    // The survey mode at the time of the press decides, not the offer's kind.
    const bool survey = ads->getPollfishSurveyActive();
    // The offer may have waited behind other popups past its ad's life: the
    // player is told, and the trigger is given back, rather than nothing showing.
    if (!(survey ? ads->IsRewardedSurveyReadyToPlay() : ads->IsRewardedVideoAdsReadyToPlay())) {
        events->ShowNoAdsToShowPopup();
        return;
    }
    // The accepted offer's rewards, whichever offer was queued last.
    events->OweReward(m_rewards, m_rewardPriority);
    if (survey) {
        ads->ShowRewardedSurvey(name);
    } else {
        ads->ShowRewardedVideoAds(name);
    }
}

void KSRewardedAdPopupDelegateManager::CloseBtnClicked(int, int) {
    KSPlatformEventManager* events = KSPlatformEventManager::GetInstance();
    events->EnableCooldownTimer();
    events->HandleActionCancelled();
    TrackStage("close");
}

void KSRewardedAdPopupDelegateManager::ShowAdtimedOut() {
    TrackStage("timeout");
}

void KSRewardedAdPopupDelegateManager::ViewLoaded() {
    TrackStage("open");
}

void KSRewardedAdPopupDelegateManager::TrackStage(const std::string& stage) {
    ZBRAdsManager* ads = ZBRAdsManager::GetInstance();
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager::GetInstance()->TrackVideoBonus(
        ads->getPollfishSurveyActive() ? "popup_survey" : "popup", "rewarded", stage,
        KSPlatformEventManager::GetInstance()->getEventAnalyticsName(), ads->GetAdNetworkName(),
        std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()), "");
}

}  // namespace kestova
