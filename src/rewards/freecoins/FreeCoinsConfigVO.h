// One row of the "freeCoinsConfig" sheet: one free-coins offer (its reward
// key, the amount and the word shown beside it, its worth and description).
// Read-only configuration; engine reference counting.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace zobrin {

class FreeCoinsConfigVO : public kestova::KSBasicVO {
public:
    // Every field from its key; a missing key gives zero or the empty text.
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string type;
    std::string rewardType;
    int64_t rewardValue = 0;
    float dollarWorth = 0;
    std::string offerId;
    std::string inAppPack;
    std::string infoText;
};

}  // namespace zobrin
