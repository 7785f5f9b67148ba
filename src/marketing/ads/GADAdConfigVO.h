// One row of the "GoogleAdmobConfig" sheet: the mediation application id and
// the ad-unit ids of each kind of ad for each store platform, and the survey
// API keys. Read from the row dictionary; nothing is written back.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class GADAdConfigVO : public KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string GADiOSApplicationId;
    std::string GADAndroidApplicationId;
    std::string GADAmazonApplicationId;
    std::string GADiOSRewardedAdUnitId;
    std::string GADAndroidRewardedAdUnitId;
    std::string GADAmazonRewardedAdUnitId;
    std::string GADiOSInterstitialAdUnitId;
    std::string GADAndroidInterstitialAdUnitId;
    std::string GADAmazonInterstitialAdUnitId;
    std::string GADiOSStaticInterstitialAdUnitId;
    std::string GADAndroidStaticInterstitialAdUnitId;
    std::string GADAmazonStaticInterstitialAdUnitId;
    std::string GADiOSHouseAdsAdUnitId;
    std::string GADAndroidHouseAdsAdUnitId;
    std::string GADAmazonHouseAdsAdUnitId;
    std::string GADiOSPollfishSurveyAdUnitId;
    std::string GADAndroidPollfishSurveyAdUnitId;
    std::string GADAmazonPollfishSurveyAdUnitId;
    std::string GADiOSPollfishSurveyAPIKey;
    std::string GADAndroidPollfishSurveyAPIKey;
    std::string GADAmazonPollfishSurveyAPIKey;
};

}  // namespace kestova
