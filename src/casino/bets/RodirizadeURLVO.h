// A row of the partner slot machines' launch addresses: the addresses and the
// level and coin range they are for. No sheet of this game is bound to it
// yet; it writes nothing back.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace whitelabel {

class RodirizadeURLVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    int ID = 0;
    std::string machineURLs;
    int levelCap = 0;
    long long mincoinCap = 0;
    long long maxcoinCap = 0;
};

}  // namespace whitelabel
