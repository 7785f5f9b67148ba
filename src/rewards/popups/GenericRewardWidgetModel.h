// The model of the generic reward widget: the reward dictionary handed to the
// "GenericReward" popup ("coins", "energy", "powerup" amounts, the "powerups"
// counts for analytics, the "analyticsValue" source) and the reward type made
// from which amounts count. It holds one reference to the dictionary.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/KSGenericPopupContainer.h"

#include <cstdint>

namespace kestova {

class GenericRewardWidgetModel : public zobrin::KSGenericPopupContainerModel {
public:
    GenericRewardWidgetModel(const zobrin::KSGenericPopupConfiguration* configuration,
                             engine::Dictionary* rewardDictionary);
    ~GenericRewardWidgetModel() override;
    GenericRewardWidgetModel(const GenericRewardWidgetModel&) = delete;
    GenericRewardWidgetModel& operator=(const GenericRewardWidgetModel&) = delete;

    engine::Dictionary* getRewardDict() const { return rewardDict; }
    // 0 none, 1 coins, 2 power-ups, 3 energy, 4 coins and power-ups, 5 coins
    // and energy, 6 power-ups and energy, 7 all three; an amount counts from 1.
    int getRewardType() const { return rewardType; }
    void SetRewardType();

    // An amount of the dictionary (a number or its text); 0 when missing.
    static int64_t AmountOf(engine::Dictionary* reward, const char* key);

private:
    engine::Dictionary* rewardDict = nullptr;
    int rewardType = 0;
};

}  // namespace kestova
