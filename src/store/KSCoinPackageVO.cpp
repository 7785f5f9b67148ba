/*
 * Ties the row's keys to the fields that hold their values, and formats the price as dollar text.
 */
#include "store/KSCoinPackageVO.h"

#include <cstdio>

namespace kestova {

void KSCoinPackageVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&title, "title");
    SetVOVariable(&price, "price");
    SetVOVariable(&value, "value");
    SetVOVariable(&analyticsName, "analyticsName");
    SetVOVariable(&analyticsPrice, "analyticsPrice");
    SetVOVariable(&purchaseInitiatedFrom, "purchaseInitiatedFrom");
    SetVOVariable(&bundle, "bundle");
}

std::string KSCoinPackageVO::GetDisplayPrice() const {
    char text[32];
    // Rounds to two decimals: 5 gives "$5.00". Text past 31 characters is cut.
    std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(price));
    return text;
}

}  // namespace kestova
