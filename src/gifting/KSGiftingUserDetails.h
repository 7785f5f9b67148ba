// One Facebook friend of the player: the friend's Facebook user id and name.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class KSGiftingUserDetails : public KSBasicVO {
public:
    KSGiftingUserDetails();

    void SetVOVariables() override;
    void SetVODictionary() override;

    std::string id;
    std::string name;
};

}  // namespace kestova
