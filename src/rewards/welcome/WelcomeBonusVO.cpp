/*
 * Binds each currency field to the row key of the same name, which must match the sheet.
 */
#include "rewards/welcome/WelcomeBonusVO.h"

namespace zobrin {

void WelcomeBonusVO::SetVOVariables() {
    SetVOVariable(&primaryCurrency, "primaryCurrency");
    SetVOVariable(&secondaryCurrency, "secondaryCurrency");
    SetVOVariable(&tertiaryCurrency, "tertiaryCurrency");
    SetVOVariable(&casinoBonus, "casinoBonus");
}

}  // namespace zobrin
