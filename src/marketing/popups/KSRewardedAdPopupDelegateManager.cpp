#include "marketing/popups/KSRewardedAdPopupDelegateManager.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/ZBRAdsManager.h"

namespace kestova {

void KSRewardedAdPopupDelegateManager::ContinueBtnClicked(int, int) {
    ZBRAdsManager* ads = ZBRAdsManager::GetInstance();
    const std::string name = KSPlatformEventManager::GetInstance()->getEventAnalyticsName();
    // The survey mode at the time of the press decides, not the offer's kind.
    if (ads->getPollfishSurveyActive()) {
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
