// What the gifting system asks of the product when gifts change the player's
// balances: the gift object updated, and the HUD shown with the new amounts.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <string>

namespace kestova {

class KSGiftingDataDelegate {
public:
    virtual void UpdateGiftObject(engine::Object* giftingData) = 0;
    virtual void UpdateCurrencyInHudWith(const std::string& name, int first, int second) = 0;
    virtual void UpdateCurrencyInHudWith(engine::Dictionary* amounts, int first, int second) = 0;

protected:
    ~KSGiftingDataDelegate() = default;
};

}  // namespace kestova
