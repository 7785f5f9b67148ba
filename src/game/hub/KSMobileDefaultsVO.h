// The hub's mobile-defaults record: a row of the game data's "mobileDefaults"
// sheet (made with the game-data manager's templates) that the product
// installs in the hub with KSGame::SetMobileDefaults, for the readers that ask
// the hub (KSGame::GetMobileDefaults) rather than the sheet. Its values are
// the row itself, read through the parameters; it writes nothing back. The
// hub does not own it. Not the product's MobileDefaultsVO.
#pragma once

#include "framework/core/KSBasicVO.h"

namespace kestova {

class KSMobileDefaultsVO : public KSBasicVO {
public:
    static constexpr const char* kSheet = "mobileDefaults";

    // The row is the record: nothing is copied out of it, nothing written back.
    void SetVOVariables() override {}
    void SetVODictionary() override {}
};

}  // namespace kestova
