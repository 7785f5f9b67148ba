/*
 * Ties the fields of the poker configuration rows to their column keys. Each SetVOVariables hands
 * the base class a member's address with the key to look up, so the member's type fixes the form
 * in which the value is held. Several rows share the same keys but are separate types, so a
 * renamed column has to be changed in each of them.
 */
#include "casino/bets/PokerConfigVO.h"

namespace whitelabel {

void CPBetRangeVO::SetVOVariables() {
    SetVOVariable(&ante_limit, "ante_limit");
    SetVOVariable(&ante, "ante");
}

void CPBetStructureVO::SetVOVariables() {
    SetVOVariable(&bet, "bet");
    SetVOVariable(&defaultLimit, "defaultLimit");
}

void CPFreeRideProbabilityVO::SetVOVariables() {
    SetVOVariable(&hand, "hand");
    SetVOVariable(&value, "value");
}

void CPMSPMaxBetVO::SetVOVariables() {
    SetVOVariable(&bet, "bet");
    SetVOVariable(&level, "level");
}

// Both columns are held as text, so a caller has to convert them before comparing a bet or
// multiplying by the result.
void CPPayTableSelectorVO::SetVOVariables() {
    SetVOVariable(&bet, "bet");
    SetVOVariable(&multiplier, "multiplier");
}

void CPPayTableVO::SetVOVariables() {
    SetVOVariable(&handMultiplier_1, "handMultiplier_1");
    SetVOVariable(&handMultiplier_2, "handMultiplier_2");
    SetVOVariable(&handName, "handName");
    SetVOVariable(&handType, "handType");
    SetVOVariable(&handAnalyticsName, "handAnalyticsName");
}

// Same keys as BetStructureVO, but value is an int here and a long long there, so this row holds a
// smaller range of bets.
void MPPBetStructureVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&upperBound, "upperBound");
    SetVOVariable(&level, "level");
    SetVOVariable(&value, "value");
}

void MPPPayTableVO::SetVOVariables() {
    SetVOVariable(&handName, "handName");
    SetVOVariable(&handAnalyticsName, "handAnalyticsName");
    SetVOVariable(&handType, "handType");
    SetVOVariable(&winValue, "winValue");
}

void MSPBetStructureVO::SetVOVariables() {
    SetVOVariable(&bet, "bet");
    SetVOVariable(&defaultLimit, "defaultLimit");
}

void MSPPayTableVO::SetVOVariables() {
    SetVOVariable(&handName, "handName");
    SetVOVariable(&handAnalyticsName, "handAnalyticsName");
    SetVOVariable(&handType, "handType");
    SetVOVariable(&winValue, "winValue");
}

void PayTableSelectorVO::SetVOVariables() {
    SetVOVariable(&bet, "bet");
    SetVOVariable(&multiplier, "multiplier");
}

// The structure, pay table, selector and probability columns are held as text, and so are
// defaultBet and maxBet, which need converting before any arithmetic. Only the machine type, game
// type and hand count are numbers.
void MPPConfigVO::SetVOVariables() {
    SetVOVariable(&machineID, "machineID");
    SetVOVariable(&machineType, "machineType");
    SetVOVariable(&machineName, "machineName");
    SetVOVariable(&jsGameType, "jsGameType");
    SetVOVariable(&casino, "casino");
    SetVOVariable(&machineAssetsName, "machineAssetsName");
    SetVOVariable(&handLayout, "handLayout");
    SetVOVariable(&betStructure, "betStructure");
    SetVOVariable(&payTable, "payTable");
    SetVOVariable(&payTableSelector, "payTableSelector");
    SetVOVariable(&freeRideProbability, "freeRideProbability");
    SetVOVariable(&defaultBet, "defaultBet");
    SetVOVariable(&maxBet, "maxBet");
    SetVOVariable(&numHands, "numHands");
    SetVOVariable(&gameFamily, "gameFamily");
}

}  // namespace whitelabel
