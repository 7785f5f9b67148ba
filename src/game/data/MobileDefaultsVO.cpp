#include "game/data/MobileDefaultsVO.h"

#include "game/data/KSGameDataManager.h"

namespace kestova {

MobileDefaultsVO* MobileDefaultsVO::GetFirstRow() {
    engine::Array* rows = KSGameDataManager::GetVOArray<MobileDefaultsVO>("mobileDefaults");
    return rows ? dynamic_cast<MobileDefaultsVO*>(rows->objectAtIndex(0)) : nullptr;
}

void MobileDefaultsVO::SetVOVariables() {
    SetVOVariable(&dailyPickInterval, "dailyPickInterval");
    SetVOVariable(&hourlyPickInterval, "hourlyPickInterval");
    SetVOVariable(&hourlyBonusCoins, "hourlyBonusCoins");
    SetVOVariable(&streakValue, "streakValue");
    SetVOVariable(&welcomeBonus, "welcomeBonus");
    SetVOVariable(&fbLoginBonus, "fbLoginBonus");
    SetVOVariable(&dailyReturnMultiplier, "dailyReturnMultiplier");
    SetVOVariable(&inviteBonusMultiplier, "inviteBonusMultiplier");
    SetVOVariable(&likeBonus, "likeBonus");
    SetVOVariable(&dailyBonusReturnLimit, "dailyBonusReturnLimit");
    SetVOVariable(&spender, "spender");
    SetVOVariable(&whaleSpender, "whaleSpender");
    SetVOVariable(&betUnlockMonetizationFactor, "betUnlockMonetizationFactor");
    SetVOVariable(&xpMultiplier, "xpMultiplier");
    SetVOVariable(&initialPowerUp, "initialPowerUp");
    SetVOVariable(&tournamentInfoMessage, "tournamentInfoMessage");
    SetVOVariable(&promptFBLogin, "promptFBLogin");
    SetVOVariable(&ooCoinPack, "ooCoinPack");
    SetVOVariable(&appLinkURL, "appLinkURL");
    SetVOVariable(&appLinkImage, "appLinkImage");
    SetVOVariable(&notifyNewContent, "notifyNewContent");
    SetVOVariable(&dynamicPaytable, "dynamicPaytable");
    SetVOVariable(&OLPushMultiplier, "OLPushMultiplier");
    SetVOVariable(&enableZQ, "enableZQ");
    SetVOVariable(&iapFlowActive, "iapFlowActive");
    SetVOVariable(&noOfFreeScratchers, "noOfFreeScratchers");
    SetVOVariable(&noOfPaidScratchers, "noOfPaidScratchers");
    SetVOVariable(&exitCartPopupAppearCount, "exitCartPopupAppearCount");
    SetVOVariable(&oneTimePurchaseCoinPack, "oneTimePurchaseCoinPack");
    SetVOVariable(&exitCartNMCoinPack, "exitCartNMCoinPack");
    SetVOVariable(&emailSignupBonus, "emailSignupBonus");
    SetVOVariable(&AdMobReward, "AdMobReward");
    SetVOVariable(&AdMobAdMinDaysToShow, "AdMobAdMinDaysToShow");
    SetVOVariable(&enableIR, "enableIR");
    SetVOVariable(&IRBaseURL, "IRBaseURL");
    SetVOVariable(&whaleMonetizationFactor, "whaleMonetizationFactor");
    SetVOVariable(&fbPageURL, "fbPageURL");
    SetVOVariable(&giftInboxText, "giftInboxText");
    SetVOVariable(&ZQRewardCoins, "ZQRewardCoins");
    SetVOVariable(&isKenoActive, "isKenoActive");
    SetVOVariable(&initialPopupDayCount, "initialPopupDayCount");
    SetVOVariable(&forceUpdateReward, "forceUpdateReward");
    SetVOVariable(&machineUnlockFixEnabled, "machineUnlockFixEnabled");
    SetVOVariable(&fbShareEnabled, "fbShareEnabled");
    SetVOVariable(&kvHTMLVersion, "kvHTMLVersion");
    SetVOVariable(&kvHTMLPath, "kvHTMLPath");
    SetVOVariable(&purchaseDisabledMessage, "purchaseDisabledMessage");
    SetVOVariable(&forceReloadMessage, "forceReloadMessage");
    SetVOVariable(&leaderboardwintype, "leaderboardwintype");
    SetVOVariable(&prevFeaturedRoom, "prevFeaturedRoom");
    SetVOVariable(&isUnsubscribeLinkEnabled, "isUnsubscribeLinkEnabled");
}

}  // namespace kestova
