// The currency a bonus pays out in. A panel shows the layout object named
// "Cur_<number>" as its currency icon, so the numbers are part of the layouts.
#pragma once

#include <cstdint>
#include <string>

namespace zobrin {

enum KSCurrencyType : int32_t {
    KSCurrencyTypeNone = -1,
    KSCurrencyTypePrimary = 0,    // coins
    KSCurrencyTypeSecondary = 1,  // energy
    KSCurrencyTypeTertiary = 2,   // power-ups
};

// "Cur_<number>": the layout object that is the currency's icon.
inline std::string CurrencyIconName(KSCurrencyType currency) {
    return "Cur_" + std::to_string(static_cast<int>(currency));
}

}  // namespace zobrin
