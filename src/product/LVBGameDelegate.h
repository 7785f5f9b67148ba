// The product game delegate: the bingo product's side of the casino delegate.
// So far it names the product's user-id prefix and creates the product's
// player record; its screens, popups and widgets arrive with the product.
#pragma once

#include "casino/WLGameDelegate.h"

namespace lvb {

class LVBGameDelegate : public whitelabel::WLGameDelegate {
public:
    LVBGameDelegate() = default;

    std::string UserIDPrefix() override { return "Lorvane_"; }
    // A new LVBUserData, one reference for the caller.
    kestova::KSUserData* CreateUserObject() override;
};

}  // namespace lvb
