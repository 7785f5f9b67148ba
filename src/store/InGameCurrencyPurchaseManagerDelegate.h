// Told the outcome of a purchase paid with in-game currency, with the
// server's answer (not retained past the call).
#pragma once

#include "engine/Dictionary.h"

namespace kestova {

class InGameCurrencyPurchaseManagerDelegate {
public:
    virtual void OnInGamePurchaseSuccess(engine::Dictionary* answer) = 0;
    virtual void OnInGamePurchaseFailed(engine::Dictionary* answer) = 0;

protected:
    ~InGameCurrencyPurchaseManagerDelegate() = default;
};

}  // namespace kestova
