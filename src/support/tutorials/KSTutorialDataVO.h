// One page of a tutorial: a row of the sheet its tutorial names. The page's
// layout decides what its widget shows; `shown` is the manager's own mark,
// so a page is put up at most once per start.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class KSTutorialDataVO : public KSBasicVO {
public:
    // A missing column keeps the default set just before it is read.
    void SetVOVariables() override;
    // Read-only configuration: nothing is written back.
    void SetVODictionary() override {}

    std::string screenName;
    int bubbleTweenTimer = 0;
    std::string layout;
    std::string message;
    std::string tutorialProceedingPoint;
    bool shown = false;
};

}  // namespace kestova
