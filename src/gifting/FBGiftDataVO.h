// A gift of the product gifting as it travels in an app request: its type,
// its value (an amount, or a collectible's id), display name, picture path
// and set. The sender writes the last three; they are shown, never trusted.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace lvb {

class FBGiftDataVO : public kestova::KSBasicVO {
public:
    FBGiftDataVO() { setParameters(engine::Dictionary::create()); }

    void SetVOVariables() override;
    void SetVODictionary() override;

    // The type for "coins", "energy" and "collectibles"; the value otherwise.
    std::string UpdateValueKey() const;

    std::string type;
    std::string value;
    std::string name;
    std::string path;
    std::string extra;
};

}  // namespace lvb
