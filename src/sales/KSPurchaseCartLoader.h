// What the sales manager asks of the installed cart loader (the product
// delegate): the sale carts, the purchases-disabled popup and the news of
// sale popups opening and closing.
#pragma once

#include <string>

namespace kestova {

class KSPurchaseCartLoader {
public:
    // Shows the popup that says purchases are disabled.
    virtual void LoadCartDisabledPopup(const std::string& screenName, const std::string& text) = 0;

protected:
    ~KSPurchaseCartLoader() = default;
};

}  // namespace kestova
