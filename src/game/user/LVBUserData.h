// The product layer of the player record: the record the game creates. Its
// bingo counters, collectibles and migrations arrive with the user-data
// subsystem.
#pragma once

#include "game/user/WLUserData.h"

namespace lvb {

class LVBUserData : public whitelabel::WLUserData {
public:
    LVBUserData() = default;
};

}  // namespace lvb
