// One row of the "customDaubs" sheet: a dauber item the player can buy with
// coins and then use. The row's "id" is what the player record keeps as owned
// and as the current daub icon; "name" is the item's frame in the dauber icon
// sheet "CustomDaubIcons_00" and "FrameNo" its frame inside the bingo game. Read-only: nothing is
// written back to the row. Reference-counted, owned by the collection that
// holds it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace whitelabel {

class CustomDaubItemVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "customDaubs";
    static constexpr const char* kKeyColumn = "id";

    // A missing key leaves an empty text or 0.
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string id;
    std::string name;
    // Kept as the sheet has them; nothing reads them.
    std::string linkage;
    std::string type;
    // Reported with the purchase's economy sink.
    std::string analyticsName;
    int32_t FrameNo = 0;
    // The price in coins.
    int32_t value = 0;
};

}  // namespace whitelabel
