/*
 * Maps a gift's four fields to and from its dictionary and picks the key its value goes by.
 */
#include "gifting/KSGiftingDataVO.h"

namespace kestova {

KSGiftingDataVO::KSGiftingDataVO() {
    setParameters(engine::Dictionary::create());
}

void KSGiftingDataVO::SetVOVariables() {
    SetVOVariable(&type, "type");
    SetVOVariable(&value, "value");
    SetVOVariable(&name, "name");
    SetVOVariable(&extra, "extra");
}

void KSGiftingDataVO::SetVODictionary() {
    SetVODict(&type, "type");
    SetVODict(&value, "value");
    SetVODict(&name, "name");
    SetVODict(&extra, "extra");
}

// Type "powerup" with value "hammer" gives "hammer"; type "coins" with value "50" gives "coins".
std::string KSGiftingDataVO::UpdateValueKey() {
    if (type == "coins" || type == "energy" || type == "collectibles") return type;
    return value;
}

}  // namespace kestova
