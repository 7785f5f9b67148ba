/*
 * Fills a bingo room's record from its row and picks the name it reports to analytics.
 */
#include "game/data/BingoMachineVO.h"

namespace kestova {

void BingoMachineVO::SetVOVariables() {
    SetVOVariable(&machine_machineAssetFolder, "machine_machineAssetFolder");
    SetVOVariable(&machine_loadingBG, "machine_loadingBG");
    SetVOVariable(&machine_assetURL, "machine_assetURL");
    SetVOVariable(&machine_configPath, "machine_configPath");
    SetVOVariable(&collectibles, "collectibles");
    SetVOVariable(&collectibleID, "collectibleID");
    SetVOVariable(&machineLoadingBG, "machineLoadingBG");
    SetVOVariable(&commonAssetFolder, "commonAssetFolder");
    SetVOVariable(&commonAssetURL, "commonAssetURL");
    SetVOVariable(&bonusGameType, "bonusGameType");
    SetVOVariable(&collectibleReward, "collectibleReward");
    SetVOVariable(&collectiblesNew, "collectiblesNew");
    SetVOVariable(&colorAfterDaub, "colorAfterDaub");
    SetVOVariable(&analyticsName, "analyticsName");
    // This override replaces the base reader, so the inherited fields are read only through this
    // call.
    KSMachineVO::SetVOVariables();
}

std::string BingoMachineVO::GetMachineAnalyticsName() {
    // The choice is made on each call, so a later change to either text shows at once; the
    // fallback is an inherited field.
    return analyticsName.empty() ? machine_identifier : analyticsName;
}

}  // namespace kestova
