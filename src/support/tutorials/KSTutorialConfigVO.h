// One tutorial: a row of the "tutorialConfig" sheet. It names the sheet of
// its pages and the sprite sheet of its page widgets, and carries the texts of
// its start and end popups and its coin reward. The slot tutorial's launch
// reads its "machineData" object ("spins", "texts").
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSTutorialConfigVO : public KSBasicVO {
public:
    // A missing column keeps the default set just before it is read.
    void SetVOVariables() override;
    // Read-only configuration: nothing is written back.
    void SetVODictionary() override {}

    std::string startTitleText;
    std::string startMsgText;
    engine::Dictionary* machineData = nullptr;  // held by the row dictionary
    std::string endTitleText;
    std::string endMsgText;
    std::string sheetName = "tutorialTexts";
    std::string layoutName = "TutorialScreen_00";
    float alpha = 0.8f;
    std::string tutorialInitatedFrom;
    int64_t tutorialReward = 0;
};

}  // namespace kestova
