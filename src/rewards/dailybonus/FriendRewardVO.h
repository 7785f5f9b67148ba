// The first row of the "FriendsRewardData" sheet: the daily bonus's reward per
// Facebook friend and the most friends counted. Owned by its collection.
#pragma once

#include "framework/core/KSBasicVO.h"

namespace zobrin {

class FriendRewardVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "FriendsRewardData";

    // A missing key leaves its field zero.
    void SetVOVariables() override;
    // Configuration rows are read-only: the row stays as delivered.
    void SetVODictionary() override {}

    int friendsCap = 0;
    long long perFriendRwrd = 0;
};

}  // namespace zobrin
