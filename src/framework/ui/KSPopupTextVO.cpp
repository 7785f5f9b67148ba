/*
 * Maps the two text members to like-named columns, both for reading a row and writing it back.
 */
#include "framework/ui/KSPopupTextVO.h"

namespace zobrin {

void KSPopupTextVO::SetVOVariables() {
    SetVOVariable(&textKey, "textKey");
    SetVOVariable(&textValue, "textValue");
}

void KSPopupTextVO::SetVODictionary() {
    SetVODict(&textKey, "textKey");
    SetVODict(&textValue, "textValue");
}

}  // namespace zobrin
