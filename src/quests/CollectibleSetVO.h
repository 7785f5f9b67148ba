// One row of the "collectibleSet" sheet: a set of collectibles, named by its
// title, with its collectibles in order (a collectible's position is its bit
// in a shadow card's mask). A value object over its row dictionary, owned by
// whoever builds it from the sheet.
#pragma once

#include "engine/Array.h"
#include "framework/core/KSBasicVO.h"

#include <string>

namespace lvb {

class CollectibleSetVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "collectibleSet";

    // A missing text gives an empty text; a missing (or not a list)
    // "collectibles" or "oldCollectibles" an empty list.
    void SetVOVariables() override;
    // Configuration rows are read-only: nothing is written back.
    void SetVODictionary() override {}

    std::string title;
    // The collectible ids (texts), inside the row; not a reference of its own.
    engine::Array* collectibles = nullptr;
    // The set's earlier collectibles, the same way.
    engine::Array* oldCollectibles = nullptr;
    std::string iconAssetId;
    std::string oldIconAssetId;
    // The asset pack of the set's pictures.
    std::string setAssetId;
    std::string analyticsName;
    std::string setName;
};

}  // namespace lvb
