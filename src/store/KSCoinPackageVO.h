// A coin package, one row of "inAppPurchase". So far it carries the fields
// the casino framework reads; the rest arrives with the store. A value object:
// constructed autoreleased, retained by whoever holds it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSCoinPackageVO : public KSBasicVO {
public:
    void SetVOVariables() override {
        SetVOVariable(&id, "id");
        SetVOVariable(&title, "title");
        SetVOVariable(&price, "price");
        SetVOVariable(&value, "value");
        SetVOVariable(&analyticsName, "analyticsName");
        SetVOVariable(&purchaseInitiatedFrom, "purchaseInitiatedFrom");
    }
    // Rows are configuration: nothing is written back.
    void SetVODictionary() override {}

    std::string id;
    std::string title;
    float price = 0;
    long long value = 0;
    std::string analyticsName;
    std::string purchaseInitiatedFrom;
};

}  // namespace kestova
