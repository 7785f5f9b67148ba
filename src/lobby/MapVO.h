// One row of a room-map sheet: the room's machine id and where its icon and
// info button stand on the map tile ("null" marks a placeholder tile).
// Owned by the collection that holds it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace kestova {

class MapVO : public kestova::KSBasicVO {
public:
    // A missing key leaves its field empty, zero or false.
    void SetVOVariables() override;
    // Configuration rows are read-only: nothing is written back.
    void SetVODictionary() override {}

    std::string machineID;
    std::string iconPosition;
    std::string infoButtonPosition;
    bool isBundled = false;
};

}  // namespace kestova
