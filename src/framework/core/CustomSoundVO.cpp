/*
 * Lists the same four fields under the same keys in both methods, which must stay in step; the
 * effect id is in neither.
 */
#include "framework/core/CustomSoundVO.h"

namespace zobrin {

void CustomSoundVO::SetVOVariables() {
    SetVOVariable(&m_id, "id");
    SetVOVariable(&m_soundFileName, "soundFileName");
    SetVOVariable(&m_soundType, "soundType");
    SetVOVariable(&m_isLoop, "isLoop");
}

void CustomSoundVO::SetVODictionary() {
    SetVODict(&m_id, "id");
    SetVODict(&m_soundFileName, "soundFileName");
    SetVODict(&m_soundType, "soundType");
    SetVODict(&m_isLoop, "isLoop");
}

}  // namespace zobrin
