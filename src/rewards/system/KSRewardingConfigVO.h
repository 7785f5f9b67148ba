// One row of the "KSRewardingConfig" sheet, keyed by its "id". The gift
// center reads the row's other columns ("message", "coins", ...) straight
// from the parameters. Held by the rewarding system's configuration map.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class KSRewardingConfigVO : public KSBasicVO {
public:
    static constexpr const char* kSheetName = "KSRewardingConfig";

    void SetVOVariables() override;
    // Configuration rows are read-only: nothing is written back.
    void SetVODictionary() override {}

    std::string id;
};

}  // namespace kestova
