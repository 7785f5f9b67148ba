// One row of the "externalGamesConfig" sheet: the settings handed to the
// externally hosted poker game. A value object over its row dictionary,
// owned by whoever builds it from the sheet.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class ExternalGamesConfigVO : public KSBasicVO {
public:
    static constexpr const char* kSheetName = "externalGamesConfig";

    // Reads both texts; a missing column gives an empty text.
    void SetVOVariables() override;
    // Configuration rows are read-only: nothing is written back.
    void SetVODictionary() override {}

    std::string DoDImageURL;
    std::string DoDUserName;
};

}  // namespace kestova
