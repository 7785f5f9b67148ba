/*
 * Fills a blackjack table's record from its row, key by key, then lets the base class read its own
 * part.
 */
#include "game/data/BlackjackMachineVO.h"

namespace kestova {

void BlackjackMachineVO::SetVOVariables() {
    // Each key repeats its field's name as plain text, so renaming a field leaves the key, and
    // with it the row's column, unchanged. The pointer's type tells the reader whether a number,
    // flag or text is wanted.
    SetVOVariable(&machine_deckCount, "machine_deckCount");
    SetVOVariable(&machine_assetFolder, "machine_assetFolder");
    SetVOVariable(&machine_betSheetName, "machine_betSheetName");
    SetVOVariable(&machine_deckShufflePercent, "machine_deckShufflePercent");
    SetVOVariable(&machine_sideBets, "machine_sideBets");
    SetVOVariable(&machine_enableTutorial, "machine_enableTutorial");
    SetVOVariable(&machine_loadingBgUrl, "machine_loadingBgUrl");
    SetVOVariable(&machine_tutorialGameId, "machine_tutorialGameId");
    SetVOVariable(&machine_numPlayers, "machine_numPlayers");
    SetVOVariable(&machine_splitMode, "machine_splitMode");
    SetVOVariable(&machine_autoStandOn21, "machine_autoStandOn21");
    SetVOVariable(&machine_conditionlessDoubleDown, "machine_conditionlessDoubleDown");
    SetVOVariable(&machine_drawOneCardAfterAcesSplit, "machine_drawOneCardAfterAcesSplit");
    SetVOVariable(&machine_tutorialReward, "machine_tutorialReward");
    SetVOVariable(&machine_loadMachineDataWithUrl, "machine_loadMachineDataWithUrl");
    SetVOVariable(&machine_enableChipScroll, "machine_enableChipScroll");
    // Without this call the inherited machine fields would stay unread.
    KSMachineVO::SetVOVariables();
}

}  // namespace kestova
