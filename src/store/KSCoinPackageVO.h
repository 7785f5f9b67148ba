// A coin package, one row of "inAppPurchase": product id, title, price, value,
// the analytics name, where its purchase started and its bundle. Owned by
// whoever holds it (the store's collections, or a popup's parameters).
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSCoinPackageVO : public KSBasicVO {
public:
    static constexpr const char* kSheetName = "inAppPurchase";

    void SetVOVariables() override;
    // Rows are configuration: nothing is written back.
    void SetVODictionary() override {}
    // The price shown to the player; the store's price texts arrive with the store.
    std::string GetDisplayPrice() const;

    std::string id;
    std::string title;
    float price = 0;
    long long value = 0;
    std::string analyticsName;
    // The price as the analytics report it, a decimal text ("4.99").
    std::string analyticsPrice;
    std::string purchaseInitiatedFrom;
    engine::Dictionary* bundle = nullptr;  // inside the parameters
};

}  // namespace kestova
