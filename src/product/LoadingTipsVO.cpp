/*
 * Ties the id and text fields to their data keys.
 */
#include "product/LoadingTipsVO.h"

namespace lvb {

void LoadingTipsVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&text, "text");
}

}  // namespace lvb
