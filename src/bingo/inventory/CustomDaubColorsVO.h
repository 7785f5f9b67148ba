// One row of the "customDaubColors" sheet: a daub colour the player may pick.
// Its "id" is "custom_daubColor_" followed by the colour's number, and
// "hexColor" the colour as RRGGBB digits (the bingo game receives the text as
// it stands). Read-only; reference-counted, owned by the collection that holds it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace whitelabel {

class CustomDaubColorsVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "customDaubColors";
    static constexpr const char* kKeyColumn = "id";
    static constexpr const char* kIdPrefix = "custom_daubColor_";

    // A missing key leaves an empty text.
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string id;
    std::string hexColor;
};

}  // namespace whitelabel
