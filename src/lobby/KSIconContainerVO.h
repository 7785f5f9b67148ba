// One lobby icon slot read from a sheet row: its place, the machine it shows
// and the icon type. Owned by the collection that holds it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class KSIconContainerVO : public KSBasicVO {
public:
    void SetVOVariables() override;
    // Sheet rows are configuration: nothing is written back.
    void SetVODictionary() override {}
    // For lists made in code rather than read from a sheet.
    void Initialise(int newIndex, const std::string& newId, int newCategory, int newType);

    int index = 0;
    std::string id;
    int category = 0;
    int type = 0;
};

}  // namespace kestova
