// One gift: its type, value (an amount, a power-up or an item id), display
// name and free text, plus the icon the gifting system or the product picks.
// Its JSON text is what a Facebook app request carries.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class KSGiftingDataVO : public KSBasicVO {
public:
    // A new gift has parameters of its own, so that its text can be written.
    KSGiftingDataVO();

    void SetVOVariables() override;
    void SetVODictionary() override;

    // The type for "coins", "energy" and "collectibles", otherwise the value.
    std::string UpdateValueKey();

    std::string type;
    std::string value;
    std::string name;
    std::string extra;
    std::string iconPath;  // not part of the dictionary
};

}  // namespace kestova
