// One row of the "achievementConfig" sheet: an achievement's id, the event
// count it needs and the platform's achievement id. Read-only; owned by the
// achievement configuration's dictionary.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class AchievementConfigVO : public KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string id;
    long long eventCount = 0;
    std::string achievementID;
};

}  // namespace kestova
