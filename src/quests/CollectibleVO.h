// One row of the "collectibles" sheet: a collectible with the name and
// picture the panels show and the name analytics reports it under. Owned by
// the collection that holds it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace lvb {

class CollectibleVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "collectibles";

    // A missing key leaves its field empty, zero or false.
    void SetVOVariables() override;
    // Configuration rows are read-only: nothing is written back.
    void SetVODictionary() override {}

    std::string id;
    std::string name;
    std::string feedImageUrl;
    std::string description;
    std::string analyticsID;
};

}  // namespace lvb
