#include "game/data/KSMachineVO.h"

#include "game/data/BingoMachineVO.h"
#include "game/data/BlackjackMachineVO.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KenoMachineVO.h"
#include "game/data/PokerMachineVO.h"
#include "game/data/SlotMachineVO.h"

namespace kestova {

std::string KSMachineVO::GetMachineAnalyticsName() {
    return machine_identifier;
}

void KSMachineVO::SetVOVariables() {
    // A record filled again starts from a closed unlock window.
    isTimeUnlocked = false;
    timeUnlockRemaining = 0;
    isPreviewEnabled = false;

    SetVOVariable(&machine_identifier, "machine_identifier");
    SetVOVariable(&machine_name, "machine_name");
    SetVOVariable(&machine_levelRequired, "machine_levelRequired");
    SetVOVariable(&machine_iOSVersion, "machine_iOSVersion");
    SetVOVariable(&machine_androidVersion, "machine_androidVersion");
    SetVOVariable(&machine_amazonVersion, "machine_amazonVersion");
    SetVOVariable(&machine_featured, "machine_featured");
    SetVOVariable(&machine_type, "machine_type");
    SetVOVariable(&machine_isNew, "machine_isNew");
    SetVOVariable(&machine_VIPTier, "machine_VIPTier");
    SetVOVariable(&machine_jsGameType, "machine_jsGameType");
    SetVOVariable(&machine_useNativeAndroidWebView, "machine_useNativeAndroidWebView");
    SetVOVariable(&machine_metagameMultiplier, "machine_metagameMultiplier");
    SetVOVariable(&machine_feedID, "machine_feedID");
    SetVOVariable(&machine_achievementID, "machine_achievementID");
    SetVOVariable(&machine_restrictedCountries, "machine_restrictedCountries");
    SetVOVariable(&unlockCriteria, "unlockCriteria");
    SetVOVariable(&machine_iconAssets, "machine_iconAssets");
    SetVOVariable(&machine_smallIcon, "machine_smallIcon");
    SetVOVariable(&machine_largeIcon, "machine_largeIcon");
    SetVOVariable(&machine_machineAssets, "machine_machineAssets");
    SetVOVariable(&machine_loadingScreenFolder, "machine_loadingScreenFolder");
    SetVOVariable(&machine_commonFolder, "machine_commonFolder");
    SetVOVariable(&machine_displayName, "machine_displayName");
    SetVOVariable(&machine_isPortraitGame, "machine_isPortraitGame");
    SetVOVariable(&machine_purchasePackId, "machine_purchasePackId");
    SetVOVariable(&machine_updateToPlay, "machine_updateToPlay");
    SetVOVariable(&machine_crossPromoUrl, "machine_crossPromoUrl");
    SetVOVariable(&machine_crossPromoGame, "machine_crossPromoGame");
    SetVOVariable(&machine_useWideScreenLayout, "machine_useWideScreenLayout");
    SetVOVariable(&machine_preRollVideoID, "machine_preRollVideoID");
    SetVOVariable(&machine_secondsPerSpin, "machine_secondsPerSpin");
    SetVOVariable(&machine_disableMachine, "machine_disableMachine");
    SetVOVariable(&machine_iconType, "machine_iconType");
    SetVOVariable(&machine_enableDualOrientation, "machine_enableDualOrientation");
}

namespace {

engine::Array* ArrayUnder(engine::Dictionary* dictionary, const char* key) {
    return dictionary ? dynamic_cast<engine::Array*>(dictionary->objectForKey(key)) : nullptr;
}

engine::Dictionary* DictionaryUnder(engine::Dictionary* dictionary, const char* key) {
    return dictionary ? dynamic_cast<engine::Dictionary*>(dictionary->objectForKey(key)) : nullptr;
}

}  // namespace

engine::Array* KSMachineVO::GetSectionRows(engine::Dictionary* machineData, KSMachineCategory category) {
    switch (category) {
        case KSMachineCategorySlots:
            return ArrayUnder(DictionaryUnder(machineData, "MachineConfig"), "machine");
        case KSMachineCategoryPoker:
            return ArrayUnder(machineData, "PokerMachineConfig");
        case KSMachineCategoryBingo:
            return ArrayUnder(DictionaryUnder(machineData, "BingoMachineConfig"), "machines");
        case KSMachineCategoryBlackjack:
            return ArrayUnder(machineData, "BlackjackMachineConfig");
        case KSMachineCategoryKeno:
            return ArrayUnder(machineData, "kenoMachineConfig");
        default:
            // Trivia launches without a record; roulette's section is not used.
            return nullptr;
    }
}

engine::Array* KSMachineVO::CreateRecords(engine::Dictionary* machineData, KSMachineCategory category) {
    engine::Array* rows = GetSectionRows(machineData, category);
    switch (category) {
        case KSMachineCategorySlots:
            return KSGameDataManager::GetVOArray<SlotMachineVO>(rows);
        case KSMachineCategoryPoker:
            return KSGameDataManager::GetVOArray<PokerMachineVO>(rows);
        case KSMachineCategoryBingo:
            return KSGameDataManager::GetVOArray<BingoMachineVO>(rows);
        case KSMachineCategoryBlackjack:
            return KSGameDataManager::GetVOArray<BlackjackMachineVO>(rows);
        case KSMachineCategoryKeno:
            return KSGameDataManager::GetVOArray<KenoMachineVO>(rows);
        default:
            return engine::Array::create();
    }
}

}  // namespace kestova
