// What the in-game-currency cart asks of the product delegate: its reward
// tables as dictionaries of value objects by name ("powerUpRewards").
#pragma once

#include "engine/Dictionary.h"

#include <string>

namespace kestova {

class InGameCurrencyRewardDelegate {
public:
    // One reference for the caller, or null for an unknown name.
    virtual engine::Dictionary* CreateVODictionary(const std::string& name) = 0;

protected:
    ~InGameCurrencyRewardDelegate() = default;
};

}  // namespace kestova
