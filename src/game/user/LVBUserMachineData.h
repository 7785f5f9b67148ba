// The product record's view of one bingo room in the blob's machine list
// ("bingo" > "machineList" > room id): whether the room may be played. A value
// object over the room's dictionary; the product record keeps the ones of its
// last lookup.
#pragma once

#include "framework/core/KSBasicVO.h"

namespace lvb {

class LVBUserMachineData : public kestova::KSBasicVO {
public:
    // "enabled"; a missing key (or one that is not a text) reads as false.
    void SetVOVariables() override;
    // "enabled", as a typed bool.
    void SetVODictionary() override;

    bool enabled = false;
};

}  // namespace lvb
