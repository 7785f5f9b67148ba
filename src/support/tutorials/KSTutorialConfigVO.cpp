/*
 * Reads a tutorial's configuration row, resetting every field except machineData just before its
 * read, so that values from an earlier read do not linger.
 */
#include "support/tutorials/KSTutorialConfigVO.h"

namespace kestova {

void KSTutorialConfigVO::SetVOVariables() {
    startTitleText.clear();
    SetVOVariable(&startTitleText, "startTitleText", true);
    startMsgText.clear();
    SetVOVariable(&startMsgText, "startMsgText", true);
    SetVOVariable(&machineData, "machineData");
    endTitleText.clear();
    SetVOVariable(&endTitleText, "endTitleText", true);
    endMsgText.clear();
    SetVOVariable(&endMsgText, "endMsgText", true);
    sheetName = "tutorialTexts";
    SetVOVariable(&sheetName, "sheetName", true);
    // The default must precede the read; assigned afterwards, it would overwrite the row's own
    // value.
    layoutName = "TutorialScreen_00";
    SetVOVariable(&layoutName, "layoutName", true);
    alpha = 0.8f;
    SetVOVariable(&alpha, "alpha", true);
    tutorialInitatedFrom.clear();
    SetVOVariable(&tutorialInitatedFrom, "tutorialInitatedFrom", true);
    tutorialReward = 0;
    SetVOVariable(&tutorialReward, "tutorialReward", true);
}

}  // namespace kestova
