#include "game/data/PlatformDataVO.h"

#include "engine/String.h"

namespace kestova {

void PlatformDataVO::SetVOVariables() {
    SetVOVariable(&mGiftingToasterMsg, "mGiftingToasterMsg");
    SetVOVariable(&mGiftingToasterLayout, "mGiftingToasterLayout");
    SetVOVariable(&mGiftingToasterPlacement, "mGiftingToasterPlacement");
    SetVOVariable(&mGiftingToasterDuration, "mGiftingToasterDuration");
    SetVOVariable(&clearTexturesForMachine, "clearTexturesForMachine");
    SetVOVariable(&spinsForFUEBonus, "spinsForFUEBonus");
    SetVOVariable(&enableTimedFUE, "enableTimedFUE");
    SetVOVariable(&enableMachineFUE, "enableMachineFUE");
    SetVOVariable(&sweepStakesPolicyLink, "sweepStakesPolicyLink");
    SetVOVariable(&sweepStakesAgePolicy, "sweepStakesAgePolicy");
    SetVOVariable(&disableHandleLMWebviewLoadError, "disableHandleLMWebviewLoadError");
    SetVOVariable(&enableSlideMenuInBingo, "enableSlideMenuInBingo");
    SetVOVariable(&enableSlideMenuInRoulette, "enableSlideMenuInRoulette");
    SetVOVariable(&enableSlideMenuInScratcher, "enableSlideMenuInScratcher");
    SetVOVariable(&rouletteEnabled, "rouletteEnabled");
    SetVOVariable(&oocReload, "oocReload");
    SetVOVariable(&hourlyBonusAnalytics, "hourlyBonusAnalytics");
    SetVOVariable(&disableFbLogin, "disableFbLogin");
    SetVOVariable(&revenueMultiplier, "revenueMultiplier");
}

bool PlatformDataVO::ReloadsAtOutOfCoins(int packageType) const {
    if (!oocReload) return false;
    for (engine::Object* entry : *oocReload) {
        auto* type = dynamic_cast<engine::String*>(entry);
        if (type && type->intValue() == packageType) return true;
    }
    return false;
}

}  // namespace kestova
