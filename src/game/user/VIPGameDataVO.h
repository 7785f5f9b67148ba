// Rows of the VIP programme's two tables: a tier with its thresholds, shares
// and per-event awards, and a purchase pack's status and reward points. Read
// from their row dictionaries; nothing is written back.
#pragma once

#include "engine/Dictionary.h"
#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace kestova {

class VIPGameDataVO : public KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string tierName;
    int tier = 0;
    long long pointsRequired = 0;
    long long upgradePoint = 0;
    bool upgradableTier = false;
    int statusPointsForLevelUp = 0;
    int rewardPointsForLevelUp = 0;
    float additionalBonusForLevelUp = 0;
    float additionalStatusPointsOnPurchase = 0;
    float additionalRewardPointsOnPurchase = 0;
    float additionalCoinsOnPurchase = 0;
    // Event name to an integer (status, reward points) or number (coin share) text.
    engine::Dictionary* extraStatusPointAwards = nullptr;
    engine::Dictionary* extraRewardPointAwards = nullptr;
    engine::Dictionary* extraBonusAdditions = nullptr;
    // Perks of the tier, carried for the screens that show them.
    bool concierge = false;
    bool exclusiveGames = false;
    bool bgChange = false;
    float bonusMultiplier = 0;
    float dailyBonusPercent = 0;
    float extraDailyBonusPercent = 0;
    float biHourlyBonusPercent = 0;
};

class VIPPurchaseBenefitsVO : public KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string id;
    float price = 0;
    int firstPurchaseStatusPoints = 0;
    int recurringPurchaseStatusPoints = 0;
    int firstPurchaseRewardPoints = 0;
    int recurringPurchaseRewardPoints = 0;
};

}  // namespace kestova
