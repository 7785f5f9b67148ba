// One machine's configuration row. The catalogue and the hub pass it by
// pointer; the typed fields arrive with the machine configuration.
#pragma once

#include "framework/core/KSBasicVO.h"

namespace kestova {

class KSMachineVO : public KSBasicVO {
public:
    void SetVOVariables() override {}
    void SetVODictionary() override {}
};

}  // namespace kestova
