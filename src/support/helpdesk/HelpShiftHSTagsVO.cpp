/*
 * Lists each flag under the same text key in both methods, so a new flag needs a line in each; the
 * constructor supplies a fresh parameter dictionary.
 */
#include "support/helpdesk/HelpShiftHSTagsVO.h"

namespace kestova {

HelpShiftHSTagsVO::HelpShiftHSTagsVO() {
    setParameters(engine::Dictionary::create());
}

void HelpShiftHSTagsVO::SetVOVariables() {
    SetVOVariable(&isMonetizer, "isMonetizer");
    SetVOVariable(&isWhale, "isWhale");
    SetVOVariable(&vipTier, "vipTier");
}

void HelpShiftHSTagsVO::SetVODictionary() {
    SetVODict(&isMonetizer, "isMonetizer");
    SetVODict(&isWhale, "isWhale");
    SetVODict(&vipTier, "vipTier");
}

}  // namespace kestova
