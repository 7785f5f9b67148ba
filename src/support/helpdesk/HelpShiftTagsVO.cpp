/*
 * Binds the metadata fields to text keys, once for the base class's variables and once for its
 * dictionary, after the constructor has given the record an empty parameter dictionary.
 */
#include "support/helpdesk/HelpShiftTagsVO.h"

namespace kestova {

HelpShiftTagsVO::HelpShiftTagsVO() {
    setParameters(engine::Dictionary::create());
}

void HelpShiftTagsVO::SetVOVariables() {
    SetVOVariable(&vellAdvantageCardRegister, "vellAdvantageCardRegister");
    SetVOVariable(&numberOfPurchases, "numberOfPurchases");
    SetVOVariable(&level, "level");
    SetVOVariable(&xp, "xp");
    SetVOVariable(&coins, "coins");
    SetVOVariable(&lastLogin, "lastLogin");
    SetVOVariable(&joiningDate, "joiningDate");
    SetVOVariable(&lastPurchaseDate, "lastPurchaseDate");
    SetVOVariable(&consecutiveDaysPlayed, "consecutiveDaysPlayed");
}

// Holds the same nine keys as SetVOVariables, each for the same field; a field added to one list
// needs its line in the other.
void HelpShiftTagsVO::SetVODictionary() {
    SetVODict(&vellAdvantageCardRegister, "vellAdvantageCardRegister");
    SetVODict(&numberOfPurchases, "numberOfPurchases");
    SetVODict(&level, "level");
    SetVODict(&xp, "xp");
    SetVODict(&coins, "coins");
    SetVODict(&lastLogin, "lastLogin");
    SetVODict(&joiningDate, "joiningDate");
    SetVODict(&lastPurchaseDate, "lastPurchaseDate");
    SetVODict(&consecutiveDaysPlayed, "consecutiveDaysPlayed");
}

}  // namespace kestova
