// One row of the "autoAssets" sheet: a casino asset pack fetched outside the
// automatic download queue. Owned by the collection that holds it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace kestova {

class AssetsDownloadVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "autoAssets";

    // A missing key leaves its field empty, zero or false.
    void SetVOVariables() override;
    // Configuration rows are read-only: nothing is written back.
    void SetVODictionary() override {}

    std::string id;
};

}  // namespace kestova
