// One row of the "loadingTips" sheet: a tip the loading transition shows.
// Owned by the collection that holds it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace lvb {

class LoadingTipsVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "loadingTips";

    // A missing key leaves its field empty, zero or false.
    void SetVOVariables() override;
    // Configuration rows are read-only: nothing is written back.
    void SetVODictionary() override {}

    std::string id;
    std::string text;
};

}  // namespace lvb
