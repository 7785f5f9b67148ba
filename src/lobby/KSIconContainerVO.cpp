/*
 * Binds the members of an icon row to their sheet column names, and fills the same members
 * directly for rows made in code.
 */
#include "lobby/KSIconContainerVO.h"

namespace kestova {

void KSIconContainerVO::SetVOVariables() {
    SetVOVariable(&index, "index");
    SetVOVariable(&id, "id");
    SetVOVariable(&category, "category");
    SetVOVariable(&type, "type");
}

void KSIconContainerVO::Initialise(int newIndex, const std::string& newId, int newCategory, int newType) {
    index = newIndex;
    id = newId;
    category = newCategory;
    type = newType;
}

}  // namespace kestova
