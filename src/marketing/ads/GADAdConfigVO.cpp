/*
 * Ties each text field of the config row to the key it is read under, by handing the base class
 * pairs of field address and key name. The fields come in groups of three, iOS, Android and
 * Amazon, one group for each kind of id, and no platform is chosen here: a row holds the values of
 * all three side by side.
 */
#include "marketing/ads/GADAdConfigVO.h"

namespace kestova {

// Each key is a plain string that the compiler can't check against the field beside it, so
// renaming a field leaves its key as it was. A new id needs both a member in the header and a line
// here.
void GADAdConfigVO::SetVOVariables() {
    SetVOVariable(&GADiOSApplicationId, "GADiOSApplicationId");
    SetVOVariable(&GADAndroidApplicationId, "GADAndroidApplicationId");
    SetVOVariable(&GADAmazonApplicationId, "GADAmazonApplicationId");
    SetVOVariable(&GADiOSRewardedAdUnitId, "GADiOSRewardedAdUnitId");
    SetVOVariable(&GADAndroidRewardedAdUnitId, "GADAndroidRewardedAdUnitId");
    SetVOVariable(&GADAmazonRewardedAdUnitId, "GADAmazonRewardedAdUnitId");
    SetVOVariable(&GADiOSInterstitialAdUnitId, "GADiOSInterstitialAdUnitId");
    SetVOVariable(&GADAndroidInterstitialAdUnitId, "GADAndroidInterstitialAdUnitId");
    SetVOVariable(&GADAmazonInterstitialAdUnitId, "GADAmazonInterstitialAdUnitId");
    SetVOVariable(&GADiOSStaticInterstitialAdUnitId, "GADiOSStaticInterstitialAdUnitId");
    SetVOVariable(&GADAndroidStaticInterstitialAdUnitId, "GADAndroidStaticInterstitialAdUnitId");
    SetVOVariable(&GADAmazonStaticInterstitialAdUnitId, "GADAmazonStaticInterstitialAdUnitId");
    SetVOVariable(&GADiOSHouseAdsAdUnitId, "GADiOSHouseAdsAdUnitId");
    SetVOVariable(&GADAndroidHouseAdsAdUnitId, "GADAndroidHouseAdsAdUnitId");
    SetVOVariable(&GADAmazonHouseAdsAdUnitId, "GADAmazonHouseAdsAdUnitId");
    SetVOVariable(&GADiOSPollfishSurveyAdUnitId, "GADiOSPollfishSurveyAdUnitId");
    SetVOVariable(&GADAndroidPollfishSurveyAdUnitId, "GADAndroidPollfishSurveyAdUnitId");
    SetVOVariable(&GADAmazonPollfishSurveyAdUnitId, "GADAmazonPollfishSurveyAdUnitId");
    SetVOVariable(&GADiOSPollfishSurveyAPIKey, "GADiOSPollfishSurveyAPIKey");
    SetVOVariable(&GADAndroidPollfishSurveyAPIKey, "GADAndroidPollfishSurveyAPIKey");
    SetVOVariable(&GADAmazonPollfishSurveyAPIKey, "GADAmazonPollfishSurveyAPIKey");
}

}  // namespace kestova
