// One row of the "screenNavigation" sheet: where the back button leads from
// a screen (or kind of machine screen). A value object over its row; it
// writes nothing back. The casino delegate keeps them in its navigation
// dictionary, keyed by their screen.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>
#include <vector>

namespace whitelabel {

class NavigationNode : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "screenNavigation";

    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string currentScreen;
    std::string returnScreen;
    std::vector<std::string> previousScreenCandidates;
    // Go back to the previous screen when it is one of the candidates.
    bool returnToScreenIfMatch = false;
};

}  // namespace whitelabel
