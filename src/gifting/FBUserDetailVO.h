// One Facebook friend of the player, for the product gifting: the friend's
// Facebook id and name.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace lvb {

class FBUserDetailVO : public kestova::KSBasicVO {
public:
    FBUserDetailVO() { setParameters(engine::Dictionary::create()); }

    void SetVOVariables() override {
        SetVOVariable(&id, "id");
        SetVOVariable(&name, "name");
    }
    void SetVODictionary() override {
        SetVODict(&id, "id");
        SetVODict(&name, "name");
    }

    std::string id;
    std::string name;
};

}  // namespace lvb
