// The first row of the "platformDataConfig" game-data sheet: platform-wide
// switches and values. A value object over its row dictionary; the product
// delegate stores one in the game-data manager's data records (SetDataVO) and
// readers take it from there. The "oocReload" array lives in the row.
#pragma once

#include "engine/Array.h"
#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace kestova {

class PlatformDataVO : public KSBasicVO {
public:
    // Every field from its key; a missing key gives "", 0, false or an empty array.
    void SetVOVariables() override;
    // Writes nothing back: the record is read-only configuration.
    void SetVODictionary() override {}

    // Whether the machine reloads at out of coins for this game package type.
    bool ReloadsAtOutOfCoins(int packageType) const;

    std::string mGiftingToasterMsg;
    std::string mGiftingToasterLayout;
    int mGiftingToasterPlacement = 0;
    int mGiftingToasterDuration = 0;
    bool clearTexturesForMachine = false;
    long long spinsForFUEBonus = 0;
    bool enableTimedFUE = false;
    bool enableMachineFUE = false;
    std::string sweepStakesPolicyLink;
    std::string sweepStakesAgePolicy;
    bool disableHandleLMWebviewLoadError = false;
    bool enableSlideMenuInBingo = false;
    bool enableSlideMenuInRoulette = false;
    bool enableSlideMenuInScratcher = false;
    bool rouletteEnabled = false;
    engine::Array* oocReload = nullptr;  // held by the row dictionary
    std::string hourlyBonusAnalytics;
    bool disableFbLogin = false;
    int revenueMultiplier = 0;
};

}  // namespace kestova
