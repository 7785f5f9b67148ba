// One reusable action of an animation-sequence file: relative moves, scale,
// colour and rotation amounts, frame, visibility, frame-animation and flip
// settings, plus the curve and frame count a sequence group gives it. A value
// object over the action's dictionary (retained); it is only read.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class ActionVO : public KSBasicVO {
public:
    ActionVO() = default;

    void SetVOVariables() override;
    // Actions are never written back.
    void SetVODictionary() override {}

    float x = 0;
    float y = 0;
    float s = 0;
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
    float rt = 0;
    int f = 0;
    bool v = false;
    int an = 0;
    int aniLoop = 0;
    float aniSpeed = 0;
    int t = 0;
    int fl = 0;

    // The curve of "t" and the group's frame count for this action.
    std::string easeName;
    int frames = 0;
};

}  // namespace kestova
