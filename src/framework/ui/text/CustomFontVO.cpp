/*
 * Binds each key of a font record to the member that takes its value when the record is filled.
 */
#include "framework/ui/text/CustomFontVO.h"

namespace zobrin {

void CustomFontVO::SetVOVariables() {
    SetVOVariable(&m_id, "id");
    SetVOVariable(&m_fontName, "fontName");
    SetVOVariable(&m_isLocal, "isLocal");
    SetVOVariable(&m_fontSize, "fontSize");
    SetVOVariable(&m_fontAlign, "fontAlign");
    SetVOVariable(&m_rotation, "rotation");
    SetVOVariable(&m_fontColor, "fontColor");
}

}  // namespace zobrin
