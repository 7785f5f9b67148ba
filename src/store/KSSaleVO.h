// The sale behind a purchase in progress, as the store keeps it by product
// id: so far its analytics name. Owned by the in-app manager's dictionary.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class KSSaleVO : public KSBasicVO {
public:
    void SetVOVariables() override { SetVOVariable(&analyticsName, "analyticsName"); }
    void SetVODictionary() override {}

    std::string analyticsName;
};

}  // namespace kestova
