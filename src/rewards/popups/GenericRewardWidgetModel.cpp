/*
 * Classifies a reward dictionary by which of coins, power-ups and energy it contains, once, at
 * construction; later changes to the dictionary leave rewardType as it was.
 */
#include "rewards/popups/GenericRewardWidgetModel.h"

#include "engine/String.h"

#include <cstdlib>

namespace kestova {

GenericRewardWidgetModel::GenericRewardWidgetModel(const zobrin::KSGenericPopupConfiguration* configuration,
                                                   engine::Dictionary* rewardDictionary)
    : KSGenericPopupContainerModel(configuration) {
    // Retained until the destructor releases it, and set before SetRewardType, which reads it.
    engine::assignRetained(rewardDict, rewardDictionary);
    SetRewardType();
}

GenericRewardWidgetModel::~GenericRewardWidgetModel() {
    engine::safeRelease(rewardDict);
}

// A null dictionary, a missing key or a non-String value counts as 0, meaning absent.
int64_t GenericRewardWidgetModel::AmountOf(engine::Dictionary* reward, const char* key) {
    auto* text = reward ? dynamic_cast<engine::String*>(reward->objectForKey(key)) : nullptr;
    return text ? std::strtoll(text->getCString(), nullptr, 10) : 0;
}

void GenericRewardWidgetModel::SetRewardType() {
    const bool coins = AmountOf(rewardDict, "coins") >= 1;
    const bool powerUps = AmountOf(rewardDict, "powerup") >= 1;
    const bool energy = AmountOf(rewardDict, "energy") >= 1;
    // Indexed by coins + 2 × power-ups + 4 × energy.
    static constexpr int kTypes[8] = {0, 1, 2, 4, 3, 5, 6, 7};
    // Coins with energy give index 1 + 4 = 5, type 5; energy alone gives index 4, type 3.
    rewardType = kTypes[(coins ? 1 : 0) + (powerUps ? 2 : 0) + (energy ? 4 : 0)];
}

}  // namespace kestova
