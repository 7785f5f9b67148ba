// Which platform features the "platformConfig" sheet configures. A singleton
// made on first use, which reads the sheet then (it must be in the game data
// by that time); it holds one reference to its records and to its list.
// Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"

namespace kestova {

// The features IsFeatureEnabled knows; each is looked up under its
// "configFlag" name.
enum KSPlatformFeatures {
    LOCPlacement = 0,     // "LOCPlacement"
    NPSPlacement = 1,     // "NPSPlacement"
    RateUsPlacement = 2,  // "RateUsPlacement"
    LikeUsPlacement = 3,  // "LikeUsPlacement"
    SlotPreview = 4,      // "SlotPreview"
    Gifting = 5,          // "Gifting"
};

class KSFeatureConfigManager {
public:
    static KSFeatureConfigManager* GetInstance();
    // Destroys the manager; the next GetInstance reads the sheet again.
    static void Purge();

    // Reads the sheet: the records by "configFlag" and the list of enabled
    // names. Without rows the manager stays disabled.
    void InitManager();
    // Whether the sheet has a row for the feature (its "isEnabled" is not
    // consulted here); false while disabled and for unknown numbers.
    bool IsFeatureEnabled(int feature) const;
    // The "configFlag" texts of the rows whose "isEnabled" is true; null
    // while disabled.
    engine::Array* GetEnabledFeatureList() const { return m_enabledFeatures; }

private:
    KSFeatureConfigManager() = default;
    ~KSFeatureConfigManager();
    KSFeatureConfigManager(const KSFeatureConfigManager&) = delete;
    KSFeatureConfigManager& operator=(const KSFeatureConfigManager&) = delete;

    bool m_enabled = false;
    engine::Dictionary* m_configs = nullptr;
    engine::Array* m_enabledFeatures = nullptr;
};

}  // namespace kestova
