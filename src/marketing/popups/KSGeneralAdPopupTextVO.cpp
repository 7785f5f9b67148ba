/*
 * Binds the four text members to the sheet's column names, which must match exactly.
 */
#include "marketing/popups/KSGeneralAdPopupTextVO.h"

namespace kestova {

void KSGeneralAdPopupTextVO::SetVOVariables() {
    SetVOVariable(&popupType, "popupType");
    SetVOVariable(&title, "title");
    SetVOVariable(&subTitle, "subTitle");
    SetVOVariable(&preTimerText, "preTimerText");
}

}  // namespace kestova
