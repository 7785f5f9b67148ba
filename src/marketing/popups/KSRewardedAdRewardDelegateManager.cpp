/*
 * Credits the rewards of a finished rewarded video or survey, then hands them over for display
 * when the popup is left. The constructor fixes the labels used in the reports, CreditReward
 * changes the balances, and UpdateReward credits nothing itself. Each CreditReward call adds the
 * amounts again, so it must run once per reward.
 */
#include "marketing/popups/KSRewardedAdRewardDelegateManager.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEventValues.h"
#include "marketing/KSRewardedAdResponseDelegate.h"
#include "marketing/ZBRAdsManager.h"
#include "marketing/ads/GADAdEvents.h"

namespace kestova {

KSRewardedAdRewardDelegateManager::KSRewardedAdRewardDelegateManager(
    KSRewardedAdResponseDelegate* responseDelegate, engine::Dictionary* rewardsData)
    : m_responseDelegate(responseDelegate) {
    setRewardsData(rewardsData);
    ZBRAdsManager* ads = ZBRAdsManager::GetInstance();
    // Copied now, so the later reports name the network of this moment even if another ad has
    // changed it since.
    m_adNetworkName = ads->GetAdNetworkName();
    m_rewardType = "video_bonus";
    if (ads->getPollfishSurveyActive()) {
        m_rewardType = "video_bonus_survey";
        // The survey is counted on construction, not on credit: a second object for the same
        // survey would count it twice.
        if (auto* record = KSGame::GetCustomeUserData<whitelabel::WLUserData>())
            record->setSurveyCount(record->getSurveyCount() + 1);
        if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->SaveModifiedUserData();
    }
}

KSRewardedAdRewardDelegateManager::~KSRewardedAdRewardDelegateManager() {
    // Setting null gives up the held reference; during destruction the virtual call runs this
    // class's setter, not an override.
    setRewardsData(nullptr);
}

void KSRewardedAdRewardDelegateManager::CreditReward() {
    // Runs first, so coins and XP are credited even without a response delegate.
    UpdateRewardsAnalytics();
    if (m_responseDelegate) m_responseDelegate->OnRewardedAdBonusEarned(m_rewardsData);
}

void KSRewardedAdRewardDelegateManager::UpdateReward(int x, int y) {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        ZBRRewardVideoAdsDelegateEvents::RewardBasedVideoAdPopupClosed());
    if (m_responseDelegate)
        m_responseDelegate->OnRewardedAdBonusCollect(
            m_rewardsData, engine::Point{static_cast<float>(x), static_cast<float>(y)});
    KSPlatformEventManager::GetInstance()->EnableCooldownTimer();
}

void KSRewardedAdRewardDelegateManager::UpdateRewardsAnalytics() {
    auto* rewards =
        m_rewardsData ? dynamic_cast<engine::Dictionary*>(m_rewardsData->objectForKey("rewards")) : nullptr;
    if (!rewards) return;
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    const std::string name = KSPlatformEventManager::GetInstance()->getEventAnalyticsName();
    for (const auto& entry : *rewards) {
        const int amount = IntValue(rewards, entry.key);
        SourceType type = 0;
        std::string currency;
        if (entry.key == "coin") {
            casino->AddPrimaryCurrency(amount);
            type = 1;
            currency = "coins";
        } else if (entry.key == "Xp") {
            casino->AddXP(amount);
            type = 2;
            currency = "xp";
        } else {
            // Keys match by exact case. From {"coin": 500, "Xp": 20, "gem": 1}, two entries are
            // credited and reported here, while "gem" only reaches the response delegate.
            continue;
        }
        // The balances are read after this entry's credit, but before that of entries still to
        // come.
        KestovaAnalyticsManager::GetInstance()->TrackEconomySource(
            type, currency, m_rewardType, name, m_adNetworkName,
            std::to_string(static_cast<unsigned int>(amount)), std::to_string(casino->GetPrimaryCurrency()),
            std::to_string(casino->GetXP()), "", 3);
    }
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->SaveOffsetUserData();
}

}  // namespace kestova
