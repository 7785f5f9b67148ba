// Told the outcome of a purchase paid with in-game currency, with the
// server's answer (not retained past the call).
#pragma once

#include "engine/Dictionary.h"

#include <string>

namespace kestova {

class InGameCurrencyPurchaseManagerDelegate {
public:
    virtual void OnInGamePurchaseSuccess(engine::Dictionary* answer) = 0;
    virtual void OnInGamePurchaseFailed(engine::Dictionary* answer) = 0;
    // The server confirmed the purchase of the item, before the record is
    // read again (and told as a success).
    virtual void OnInGamePurchaseConfirmed(const std::string& /*itemId*/) {}

protected:
    ~InGameCurrencyPurchaseManagerDelegate() = default;
};

}  // namespace kestova
