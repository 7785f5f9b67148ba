// The player's custom metadata for the help desk: purchases, progress,
// balance and the login and joining times, written into the FAQ request's
// "customMetadata". Built empty (every field zero or false); the entry points
// fill the fields they know.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>

namespace kestova {

class HelpShiftTagsVO : public KSBasicVO {
public:
    HelpShiftTagsVO();

    void SetVOVariables() override;
    void SetVODictionary() override;

    bool vellAdvantageCardRegister = false;
    int numberOfPurchases = 0;
    long long level = 0;
    long long xp = 0;
    long long coins = 0;
    long long lastLogin = 0;
    long long joiningDate = 0;
    long long lastPurchaseDate = 0;
    int consecutiveDaysPlayed = 0;
};

}  // namespace kestova
