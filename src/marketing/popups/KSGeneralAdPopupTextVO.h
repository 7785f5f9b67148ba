// The texts of one general ad popup: a row of the "KSRewardedAdPopupConfig"
// sheet ("popupType", "title", "subTitle", "preTimerText").
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class KSGeneralAdPopupTextVO : public KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string popupType;
    std::string title;
    std::string subTitle;
    std::string preTimerText;
};

}  // namespace kestova
