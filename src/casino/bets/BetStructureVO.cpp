/*
 * Ties the fields of the bet, pay-table and free-ride rows to the column keys they are read from.
 * Each SetVOVariables passes member addresses and keys to the base class, so a key must match its
 * sheet column exactly.
 */
#include "casino/bets/BetStructureVO.h"

namespace whitelabel {

void BetStructureVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&upperBound, "upperBound");
    SetVOVariable(&level, "level");
    SetVOVariable(&value, "value");
}

void PayTableVO::SetVOVariables() {
    SetVOVariable(&winValue, "winValue");
    SetVOVariable(&handName, "handName");
    SetVOVariable(&handType, "handType");
    SetVOVariable(&handAnalyticsName, "handAnalyticsName");
}

void FreeRideProbabilityVO::SetVOVariables() {
    SetVOVariable(&hand, "hand");
    SetVOVariable(&value, "value");
}

// Keno rows inherit these bindings. The per-machine bet columns are not bound, since their keys
// are machine ids.
void SlotBetStructureVO::SetVOVariables() {
    SetVOVariable(&levels, "levels");
    SetVOVariable(&defaultBetPercent, "defaultBetPercent");
}

}  // namespace whitelabel

namespace blackjack {

void BlackjackBetValuesVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&betValues, "betValues");
    SetVOVariable(&levels, "levels");
    SetVOVariable(&chipValue, "chipValue");
    SetVOVariable(&chips, "chips");
    SetVOVariable(&defaultBetPercentage, "defaultBetPercentage");
}

}  // namespace blackjack
