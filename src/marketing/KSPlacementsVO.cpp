/*
 * Fills a placement from its sheet row and, in the same call, files it in the placement manager's
 * trigger or check table.
 */
#include "marketing/KSPlacementsVO.h"

#include "engine/Dictionary.h"
#include "engine/String.h"
#include "marketing/KSPlacementManager.h"

namespace kestova {

namespace {

std::string TextOf(engine::Dictionary* dictionary, const char* key) {
    auto* text = dynamic_cast<engine::String*>(dictionary->objectForKey(key));
    return text ? text->getString() : std::string();
}

}  // namespace

void KSPlacementsVO::SetVOVariables() {
    SetVOVariable(&triggerType, "triggerType");
    SetVOVariable(&enabled, "enabled");
    SetVOVariable(&actionType, "actionType");
    SetVOVariable(&actionName, "actionName");
    SetVOVariable(&condition, "condition");
    SetVOVariable(&displayCount, "displayCount");
    SetVOVariable(&activated, "activated");

    // Must follow the reads above: the loop tests triggerType, and AddToTable tests activated
    // before it sets it.
    KSPlacementManager* manager = KSPlacementManager::GetInstance();
    for (engine::Object* element : *condition) {
        auto* object = dynamic_cast<engine::Dictionary*>(element);
        if (!object) continue;
        // A TA name registers only a Trigger row; on an Activate row the object goes on to the CA
        // test.
        if (object->objectForKey("TA") && triggerType == TRIGGER)
            manager->AddTriggerPlacement(TextOf(object, "TA"), this);
        else if (object->objectForKey("CA"))
            manager->AddTriggerCheckActionList(TextOf(object, "CA"), this);
    }
}

}  // namespace kestova
