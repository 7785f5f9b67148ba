/*
 * Copies a gift's five text members to and from its dictionary and derives a key from type and
 * value.
 */
#include "gifting/FBGiftDataVO.h"

namespace lvb {

void FBGiftDataVO::SetVOVariables() {
    SetVOVariable(&type, "type");
    SetVOVariable(&value, "value");
    SetVOVariable(&name, "name");
    SetVOVariable(&path, "path");
    SetVOVariable(&extra, "extra");
}

void FBGiftDataVO::SetVODictionary() {
    SetVODict(&type, "type");
    SetVODict(&value, "value");
    SetVODict(&name, "name");
    SetVODict(&path, "path");
    SetVODict(&extra, "extra");
}

std::string FBGiftDataVO::UpdateValueKey() const {
    // Coin gifts of 100 and 500 thus share the key "coins".
    if (type == "coins" || type == "energy" || type == "collectibles") return type;
    return value;
}

}  // namespace lvb
