// A coin package of the "inAppPurchase" sheet. So far it carries the fields
// the casino framework reads; the rest arrives with the store.
#pragma once

#include "engine/Object.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSCoinPackageVO : public engine::Object {
public:
    std::string id;
    std::string title;
    float price = 0;
    int64_t value = 0;
    std::string analyticsName;
    std::string purchaseInitiatedFrom;
};

}  // namespace kestova
