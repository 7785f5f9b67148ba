/*
 * Fills the rows of the two VIP tables with one keyed read per field, each key spelled exactly as
 * its member. SetVOVariable is given the member's address, so changing a member's type also
 * changes how its value is read. A renamed member must leave its key as it is, because the key is
 * the table's own name for the value.
 */
#include "game/user/VIPGameDataVO.h"

namespace kestova {

void VIPGameDataVO::SetVOVariables() {
    SetVOVariable(&tierName, "tierName");
    SetVOVariable(&tier, "tier");
    SetVOVariable(&pointsRequired, "pointsRequired");
    SetVOVariable(&upgradePoint, "upgradePoint");
    SetVOVariable(&upgradableTier, "upgradableTier");
    SetVOVariable(&statusPointsForLevelUp, "statusPointsForLevelUp");
    SetVOVariable(&rewardPointsForLevelUp, "rewardPointsForLevelUp");
    SetVOVariable(&additionalBonusForLevelUp, "additionalBonusForLevelUp");
    SetVOVariable(&additionalStatusPointsOnPurchase, "additionalStatusPointsOnPurchase");
    SetVOVariable(&additionalRewardPointsOnPurchase, "additionalRewardPointsOnPurchase");
    SetVOVariable(&additionalCoinsOnPurchase, "additionalCoinsOnPurchase");
    // These three start as null, so a row that has not been read has no dictionary to look an
    // event up in.
    SetVOVariable(&extraStatusPointAwards, "extraStatusPointAwards");
    SetVOVariable(&extraRewardPointAwards, "extraRewardPointAwards");
    SetVOVariable(&extraBonusAdditions, "extraBonusAdditions");
    SetVOVariable(&concierge, "concierge");
    SetVOVariable(&exclusiveGames, "exclusiveGames");
    SetVOVariable(&bgChange, "bgChange");
    SetVOVariable(&bonusMultiplier, "bonusMultiplier");
    SetVOVariable(&dailyBonusPercent, "dailyBonusPercent");
    SetVOVariable(&biHourlyBonusPercent, "biHourlyBonusPercent");
    SetVOVariable(&extraDailyBonusPercent, "extraDailyBonusPercent");
}

void VIPPurchaseBenefitsVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&price, "price");
    SetVOVariable(&firstPurchaseStatusPoints, "firstPurchaseStatusPoints");
    SetVOVariable(&recurringPurchaseStatusPoints, "recurringPurchaseStatusPoints");
    SetVOVariable(&firstPurchaseRewardPoints, "firstPurchaseRewardPoints");
    SetVOVariable(&recurringPurchaseRewardPoints, "recurringPurchaseRewardPoints");
}

}  // namespace kestova
