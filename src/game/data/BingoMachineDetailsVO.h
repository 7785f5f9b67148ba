// One row of the "bingoMachinesDetails" sheet: a bingo room's shadow card,
// collectible set and room type. A value object over its row dictionary,
// owned by whoever builds it from the sheet.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class BingoMachineDetailsVO : public KSBasicVO {
public:
    static constexpr const char* kSheetName = "bingoMachinesDetails";

    // Reads the four texts; a missing column gives an empty text.
    void SetVOVariables() override;
    // Configuration rows are read-only: nothing is written back.
    void SetVODictionary() override {}

    std::string id;  // the room's shadow-card id
    std::string collectibleSet;
    std::string machine_identifier;
    std::string roomType;
};

}  // namespace kestova
