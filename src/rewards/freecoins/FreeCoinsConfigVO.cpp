/*
 * Fills an offer row from the sheet; the "type" column is the key by which the widget controller
 * finds its offer.
 */
#include "rewards/freecoins/FreeCoinsConfigVO.h"

namespace zobrin {

void FreeCoinsConfigVO::SetVOVariables() {
    SetVOVariable(&type, "type");
    SetVOVariable(&rewardType, "rewardType");
    SetVOVariable(&rewardValue, "rewardValue");
    SetVOVariable(&dollarWorth, "dollarWorth");
    SetVOVariable(&offerId, "offerId");
    SetVOVariable(&inAppPack, "inAppPack");
    SetVOVariable(&infoText, "infoText");
}

}  // namespace zobrin
