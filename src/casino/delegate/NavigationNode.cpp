/*
 * Fills a navigation row's fields from its sheet columns, emptying the candidate list first so
 * earlier entries cannot linger.
 */
#include "casino/delegate/NavigationNode.h"

namespace whitelabel {

void NavigationNode::SetVOVariables() {
    SetVOVariable(&currentScreen, "currentScreen");
    SetVOVariable(&returnScreen, "returnScreen");
    previousScreenCandidates.clear();
    SetVOVariable(&previousScreenCandidates, "previousScreenCandidates");
    SetVOVariable(&returnToScreenIfMatch, "returnToScreenIfMatch");
}

}  // namespace whitelabel
