// The interface through which machines reach the player's economy. The
// casino manager forwards to the one installed instance, which lives for the
// whole process (it is never deleted through this interface). Only the
// currency operations exist so far; the machine events, results and HUD
// routing arrive with the casino framework.
#pragma once

#include <cstdint>

namespace kestova {

class KSCasinoInterface {
public:
    virtual void AddPrimaryCurrency(int64_t amount) = 0;
    virtual void AddPrimaryCurrencyForDisplay(int64_t amount) = 0;
    virtual void AddSecondaryCurrency(int64_t amount) = 0;
    virtual void AddSecondaryCurrencyForDisplay(int64_t amount) = 0;
    virtual int64_t GetPrimaryCurrency() = 0;
    virtual int64_t GetSecondaryCurrency() = 0;
    virtual int64_t GetXP() = 0;

protected:
    ~KSCasinoInterface() = default;
};

}  // namespace kestova
