// A cart-button view: opens the cart a buy or sale button id stands for, and
// tells the Java HUD each of its buttons ("BuyButton", "SaleButton",
// "BuyCoinsButton") by name with whether it should show, which depends on
// whether a sale is active.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kestova {

class IKSCartButtonView {
public:
    virtual ~IKSCartButtonView() = default;
    virtual void TriggerCartView(const std::string& id) = 0;
    // In the order the views are to be set.
    virtual std::vector<std::pair<std::string, bool>> GetNativeSaleStatus() = 0;
};

}  // namespace kestova
