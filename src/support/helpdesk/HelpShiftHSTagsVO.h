// The player's help-desk tag flags: spender, big spender and VIP tier, which
// the help-desk front end turns into the request's tags.
#pragma once

#include "framework/core/KSBasicVO.h"

namespace kestova {

class HelpShiftHSTagsVO : public KSBasicVO {
public:
    HelpShiftHSTagsVO();

    void SetVOVariables() override;
    void SetVODictionary() override;

    bool isMonetizer = false;
    bool isWhale = false;
    int vipTier = 0;
};

}  // namespace kestova
