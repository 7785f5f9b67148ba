// One machine's configuration row: the fields every category shares, read
// from the row dictionary it keeps as parameters. The per-category records
// derive from it; the catalogue's cache and work arrays own the records, and
// the list and dictionary fields point into the parameters.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "framework/core/KSBasicVO.h"
#include "game/data/KSMachineCategory.h"

#include <string>

namespace kestova {

class KSMachineVO : public KSBasicVO {
public:
    virtual bool getIsPreviewEnabled() const { return isPreviewEnabled; }
    virtual void setIsPreviewEnabled(bool enabled) { isPreviewEnabled = enabled; }
    // The identifier; the bingo record prefers its own analytics name.
    virtual std::string GetMachineAnalyticsName();

    // Clears the unlock state, then reads every base key; a missing key gives
    // zero, false or empty, a missing list or dictionary a new empty one.
    void SetVOVariables() override;
    // Machine rows are read-only configuration: nothing is written back.
    void SetVODictionary() override {}

    // The rows of the category's section of the machine configuration, or
    // null for a category without records (trivia, roulette) or a missing
    // section.
    static engine::Array* GetSectionRows(engine::Dictionary* machineData, KSMachineCategory category);
    // One new record of the category's class per row of its section, in row
    // order, in an autoreleased array (empty when the section has none).
    static engine::Array* CreateRecords(engine::Dictionary* machineData, KSMachineCategory category);

    // Written by the catalogue's timed unlock rules.
    bool isTimeUnlocked = false;
    long long timeUnlockRemaining = 0;  // seconds

    std::string machine_identifier;
    std::string machine_name;
    int machine_levelRequired = 0;
    float machine_iOSVersion = 0;
    float machine_androidVersion = 0;
    float machine_amazonVersion = 0;
    bool machine_featured = false;
    int machine_type = 0;
    bool machine_isNew = false;
    int machine_VIPTier = 0;
    int machine_jsGameType = 0;
    bool machine_useNativeAndroidWebView = false;
    int machine_metagameMultiplier = 0;
    int machine_feedID = 0;
    std::string machine_achievementID;
    engine::Array* machine_restrictedCountries = nullptr;
    std::string unlockCriteria;
    engine::Array* machine_iconAssets = nullptr;
    std::string machine_smallIcon;
    std::string machine_largeIcon;
    engine::Array* machine_machineAssets = nullptr;
    std::string machine_loadingScreenFolder;
    std::string machine_commonFolder;
    std::string machine_displayName;
    bool machine_isPortraitGame = false;
    std::string machine_purchasePackId;
    bool machine_updateToPlay = false;
    std::string machine_crossPromoUrl;
    std::string machine_crossPromoGame;
    bool machine_useWideScreenLayout = false;
    std::string machine_preRollVideoID;
    int machine_secondsPerSpin = 0;
    bool machine_disableMachine = false;
    int machine_iconType = 0;
    bool machine_enableDualOrientation = false;

protected:
    bool isPreviewEnabled = false;
};

}  // namespace kestova
