// The first row of the "dailyBonusConfig" sheet: the package the collect-and-
// buy button offers and after how many picked bonuses a non-paying player is
// offered a rewarded ad instead. Owned by the collection or screen holding it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace zobrin {

class DailyBonusConfigVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "dailyBonusConfig";

    // A missing key leaves its field empty or zero.
    void SetVOVariables() override;
    // Configuration rows are read-only: the row stays as delivered.
    void SetVODictionary() override {}

    long long dailyBonusInterval = 0;
    // Product id without the package-name prefix.
    std::string purchasePackID;
    std::string shareText;
    std::string shareImage;
    int minDaysToAd = 0;
};

}  // namespace zobrin
