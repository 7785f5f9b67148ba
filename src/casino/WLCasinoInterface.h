// The casino framework's casino interface: coins and XP live in the hub's
// current player record (the casino layer), energy is the product's. With no
// record every credit is dropped and every balance reads 0.
#pragma once

#include "casino/KSCasinoInterface.h"

namespace whitelabel {

class WLCasinoInterface : public kestova::KSCasinoInterface {
public:
    virtual ~WLCasinoInterface() = default;

    // The record's AddCoins.
    void AddPrimaryCurrency(int64_t amount) override;
    // The record's AddCoinOffsetForDisplay / AddEnergyOffsetForDisplay.
    void AddPrimaryCurrencyForDisplay(int64_t amount) override;
    void AddSecondaryCurrency(int64_t) override {}
    void AddSecondaryCurrencyForDisplay(int64_t amount) override;
    int64_t GetPrimaryCurrency() override;
    int64_t GetSecondaryCurrency() override { return 0; }
    int64_t GetXP() override;
};

}  // namespace whitelabel
