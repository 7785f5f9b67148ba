/*
 * Reads the platform configuration once, on first use, and answers from the records it kept. Two
 * views come from the same rows: a lookup by feature number, and a list of the names switched on.
 * Purge drops both along with the manager.
 */
#include "game/data/KSFeatureConfigManager.h"

#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/PlatformConfigVO.h"

namespace kestova {

namespace {

KSFeatureConfigManager* g_manager = nullptr;

// Indexed by the KSPlatformFeatures values, so the order here must match that enum.
const char* const kFeatureNames[] = {"LOCPlacement",    "NPSPlacement", "RateUsPlacement",
                                     "LikeUsPlacement", "SlotPreview",  "Gifting"};
constexpr int kFeatureCount = sizeof kFeatureNames / sizeof kFeatureNames[0];

}  // namespace

KSFeatureConfigManager* KSFeatureConfigManager::GetInstance() {
    if (!g_manager) {
        // The pointer is set before the sheet is read, so a GetInstance call made during the
        // reading gets this object instead of starting another.
        g_manager = new KSFeatureConfigManager();
        g_manager->InitManager();
    }
    return g_manager;
}

void KSFeatureConfigManager::Purge() {
    delete g_manager;
    g_manager = nullptr;
}

KSFeatureConfigManager::~KSFeatureConfigManager() {
    engine::safeRelease(m_configs);
    engine::safeRelease(m_enabledFeatures);
}

void KSFeatureConfigManager::InitManager() {
    m_enabled = true;
    // A second reading starts from nothing.
    engine::safeRelease(m_configs);
    engine::safeRelease(m_enabledFeatures);
    engine::Dictionary* configs =
        KSGameDataManager::GetVODictionary<PlatformConfigVO>("platformConfig", "configFlag");
    if (!configs || configs->count() == 0) {
        m_enabled = false;
        return;
    }
    engine::assignRetained(m_configs, configs);
    // The new array starts with the one reference the manager keeps, so it is not retained again.
    m_enabledFeatures = new engine::Array();
    for (const auto& entry : *m_configs) {
        auto* config = static_cast<PlatformConfigVO*>(entry.object);
        // Only this list looks at the switch. A "Gifting" row with isEnabled false is left out
        // here, yet IsFeatureEnabled(5) still returns true.
        if (config->isEnabled)
            m_enabledFeatures->addObject(zobrin::ZBRString::createWithString(config->configFlag));
    }
}

bool KSFeatureConfigManager::IsFeatureEnabled(int feature) const {
    // The range check comes before the name table is indexed; valid numbers are 0 to 5.
    if (!m_enabled || !m_configs || feature < 0 || feature >= kFeatureCount) return false;
    return m_configs->objectForKey(kFeatureNames[feature]) != nullptr;
}

namespace {

// The feature switches are read again from the game data on next use.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kGame, "KSFeatureConfigManager",
                                   &KSFeatureConfigManager::Purge);

}  // namespace

}  // namespace kestova
