// The product's utility singleton: the casino framework's utility with the
// help desk added, so framework code that only knows WLUtility (the loading
// screen's support link, the account-deletion contact button) opens the
// product's help desk. Installed once, never destroyed.
#pragma once

#include "casino/bets/WLUtility.h"

#include <string>

namespace lvb {

class GlobalUtils : public whitelabel::WLUtility {
public:
    // The installed utility; a GlobalUtils is installed only when none was
    // installed before, so an earlier utility stays and is returned.
    static whitelabel::WLUtility* getInstance();
    // Whether the installed utility is the product's.
    static bool HasInstance();

    // The player's purchases, level, XP, coins, last login and joining date,
    // with the product's tag flags, to the help desk's FAQ; contact is always
    // offered to a player who has bought something.
    void OpenHelpShift(const std::string& entryPoint) override;

protected:
    GlobalUtils() = default;
    ~GlobalUtils() override = default;
};

}  // namespace lvb
