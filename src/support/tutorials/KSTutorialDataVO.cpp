/*
 * Reads the columns of one tutorial page into its fields, clearing each field first so that a
 * reused object keeps no value from an earlier read.
 */
#include "support/tutorials/KSTutorialDataVO.h"

namespace kestova {

void KSTutorialDataVO::SetVOVariables() {
    screenName.clear();
    SetVOVariable(&screenName, "screenName", true);
    bubbleTweenTimer = 0;
    SetVOVariable(&bubbleTweenTimer, "bubbleTweenTimer", true);
    layout.clear();
    SetVOVariable(&layout, "layout", true);
    message.clear();
    SetVOVariable(&message, "message", true);
    tutorialProceedingPoint.clear();
    SetVOVariable(&tutorialProceedingPoint, "tutorialProceedingPoint", true);
}

}  // namespace kestova
