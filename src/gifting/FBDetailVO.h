// One row of the product gifting's "giftingConfig" sheet: a gift type's
// titles and messages, limits, value and the cool-down that bounds both its
// send and request counts and the life of its pending requests. Read-only.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace lvb {

class FBDetailVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "giftingConfig";
    static constexpr long long kDefaultCoolDown = 86400;

    // A row marked "isDefault" makes its type the manager's default gift
    // type; of several, the last one read.
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string type;
    std::string name = "coins";
    std::string rTitle;
    std::string rMessage;
    std::string sTitle;
    std::string sMessage;
    long long rLimit = 0;
    long long sLimit = 0;
    bool isDefault = false;
    std::string value;
    std::string collectAction;
    long long coolDownTime = kDefaultCoolDown;  // seconds
    std::string iconAsset;
};

}  // namespace lvb
