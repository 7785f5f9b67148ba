// What the generic reward widget asks of the product once a reward was paid:
// the HUD shown with the new amounts.
#pragma once

#include "engine/Dictionary.h"

namespace kestova {

class KSGenericRewardDataDelegate {
public:
    virtual void UpdateCurrencyInHudWith(engine::Dictionary* amounts, int first, int second) = 0;

protected:
    ~KSGenericRewardDataDelegate() = default;
};

}  // namespace kestova
