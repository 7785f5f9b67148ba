/*
 * Pairs each text field with the row key of the same name; a new field needs its own line here.
 */
#include "analytics/KSAdjustToken.h"

namespace kestova {

void KSAdjustToken::SetVOVariables() {
    SetVOVariable(&platform, "platform");
    SetVOVariable(&install, "install");
    SetVOVariable(&userfFTD, "userfFTD");
    SetVOVariable(&levelUp10, "levelUp10");
    SetVOVariable(&levelUp20, "levelUp20");
    SetVOVariable(&level50, "level50");
    SetVOVariable(&maxBet, "maxBet");
}

}  // namespace kestova
