/*
 * Binds two text members to the columns of the same names.
 */
#include "framework/ui/KSMessageTextVO.h"

namespace zobrin {

void KSMessageTextVO::SetVOVariables() {
    SetVOVariable(&messageKey, "messageKey");
    SetVOVariable(&messageBody, "messageBody");
}

}  // namespace zobrin
