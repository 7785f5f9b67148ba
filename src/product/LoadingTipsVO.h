// One row of the "loadingTips" game-data sheet: a tip shown on the native
// transition view while the game loads. Read-only configuration.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace lvb {

class LoadingTipsVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override {
        SetVOVariable(&id, "id");
        SetVOVariable(&text, "text");
    }
    void SetVODictionary() override {}

    std::string id;
    std::string text;
};

}  // namespace lvb
