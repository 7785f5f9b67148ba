// What a page of the tabbed inventory popup may ask of the popup that hosts it.
#pragma once

namespace whitelabel {

class InventoryPopupBase {
public:
    // Closes the whole tabbed popup, not only the page.
    virtual void CloseBasePopup() = 0;

protected:
    ~InventoryPopupBase() = default;
};

}  // namespace whitelabel
