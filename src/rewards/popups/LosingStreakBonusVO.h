// One row of the "losingStreakBonus" sheet: when a losing streak earns a
// bonus pick, how much it gives back and the pick's texts. Owned by the
// collection that holds it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace zobrin {

class LosingStreakBonusVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "losingStreakBonus";

    // A missing key leaves its field empty, zero or false.
    void SetVOVariables() override;
    // Configuration rows are read-only: nothing is written back.
    void SetVODictionary() override {}

    long long time = 0;  // seconds
    float lossPercent = 0;
    float rewardPercent = 0;
    float giftbox2 = 0;
    float giftbox3 = 0;
    bool isEnabled = false;
    std::string bonusPickTextPre;
    std::string bonusPickTextPost;
    std::string bonusPickTextTitle;
    std::string bonusPickTextPreLOC;
    std::string bonusPickTextPostLOC;
    std::string bonusPickTextTitleLOC;
};

}  // namespace zobrin
