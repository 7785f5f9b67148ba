// One row of the "placements" game-data sheet: when a marketing popup or
// moment is opened. Reading the row registers the placement with the
// placement manager under the first "TA" or "CA" name of its conditions;
// nothing is written back.
#pragma once

#include "engine/Array.h"
#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class KSPlacementsVO : public KSBasicVO {
public:
    // Trigger types.
    static constexpr const char* ACTIVATE = "Activate";
    static constexpr const char* TRIGGER = "Trigger";
    // Action types.
    static constexpr const char* ADD_TO_ACTIVE_LIST = "AddToAL";
    static constexpr const char* CHECK_ACTIVE_LIST = "CheckAL";
    static constexpr const char* ADD_TO_CUMULATIVE_QUEUE = "AddToCQ";
    static constexpr const char* CHECK_CUMULATIVE_QUEUE = "CheckCQ";
    static constexpr const char* ADD_TO_POPUP = "AddToPopup";
    static constexpr const char* CONDITIONAL_TRIGGER = "TriggerCondition";

    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string triggerType;
    bool enabled = false;
    std::string actionType;
    // The popup, the condition or the shared name the action works on; it
    // also names the placement's counters in the settings store.
    std::string actionName;
    // Engine dictionaries of condition codes; points into the row (no
    // reference of its own).
    engine::Array* condition = nullptr;
    int displayCount = 0;
    // Set while the placement is held by one of the manager's tables or lists.
    bool activated = false;
};

}  // namespace kestova
