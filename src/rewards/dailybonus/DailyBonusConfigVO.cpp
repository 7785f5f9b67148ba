/*
 * Binds each field of the configuration row to the sheet key of the same spelling, passing its
 * address to be filled.
 */
#include "rewards/dailybonus/DailyBonusConfigVO.h"

namespace zobrin {

void DailyBonusConfigVO::SetVOVariables() {
    SetVOVariable(&dailyBonusInterval, "dailyBonusInterval");
    SetVOVariable(&purchasePackID, "purchasePackID");
    SetVOVariable(&shareText, "shareText");
    SetVOVariable(&shareImage, "shareImage");
    SetVOVariable(&minDaysToAd, "minDaysToAd");
}

}  // namespace zobrin
