// What the sales manager asks of the installed cart loader (the product
// delegate): the sale carts, the purchases-disabled popup and the news of
// sale popups opening and closing.
#pragma once

#include <string>

namespace kestova {

class KSSalesVO;

class KSPurchaseCartLoader {
public:
    // Shows the store popup for the sale (only remembers it with rememberOnly);
    // true when the loader took it, so the manager shows no cart of its own.
    virtual bool LoadSaleCart(KSSalesVO* sale, const std::string& screenName, bool rememberOnly) = 0;
    // Shows the popup that says purchases are disabled.
    virtual void LoadCartDisabledPopup(const std::string& screenName, const std::string& text) = 0;
    virtual void OnSalePopupOpened(const std::string& name) = 0;
    virtual void OnSalePopupClosed(const std::string& name) = 0;

protected:
    ~KSPurchaseCartLoader() = default;
};

}  // namespace kestova
