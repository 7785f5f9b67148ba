/*
 * Both overrides bind the same two strings to the same keys, so a further field needs a line in
 * each.
 */
#include "gifting/KSGiftingUserDetails.h"

namespace kestova {

KSGiftingUserDetails::KSGiftingUserDetails() {
    setParameters(engine::Dictionary::create());
}

void KSGiftingUserDetails::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&name, "name");
}

void KSGiftingUserDetails::SetVODictionary() {
    SetVODict(&id, "id");
    SetVODict(&name, "name");
}

}  // namespace kestova
