/*
 * Binds each field of a bonus row to the sheet column of the same name, so the names here must
 * match the sheet's keys letter for letter. LosingStreakGiftPopup reads only the six text fields.
 */
#include "rewards/popups/LosingStreakBonusVO.h"

namespace zobrin {

void LosingStreakBonusVO::SetVOVariables() {
    SetVOVariable(&time, "time");
    SetVOVariable(&lossPercent, "lossPercent");
    SetVOVariable(&rewardPercent, "rewardPercent");
    SetVOVariable(&giftbox2, "giftbox2");
    SetVOVariable(&giftbox3, "giftbox3");
    SetVOVariable(&isEnabled, "isEnabled");
    SetVOVariable(&bonusPickTextPre, "bonusPickTextPre");
    SetVOVariable(&bonusPickTextPost, "bonusPickTextPost");
    SetVOVariable(&bonusPickTextTitle, "bonusPickTextTitle");
    SetVOVariable(&bonusPickTextPreLOC, "bonusPickTextPreLOC");
    SetVOVariable(&bonusPickTextPostLOC, "bonusPickTextPostLOC");
    SetVOVariable(&bonusPickTextTitleLOC, "bonusPickTextTitleLOC");
}

}  // namespace zobrin
