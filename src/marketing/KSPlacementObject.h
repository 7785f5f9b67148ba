// One placement trigger: an event name with its values, handed to the
// placement manager. Reference-counted; whoever keeps one retains it.
#pragma once

#include "engine/Object.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSPlacementObject : public engine::Object {
public:
    explicit KSPlacementObject(std::string name) : eventName(std::move(name)) {}

    std::string eventName;
    int64_t value = 0;
    int64_t secondValue = 0;
    // Tested by the placements' "FAC" condition.
    float factor = 0;
    std::string secondText;
};

}  // namespace kestova
