// The model of the VIP meter widget: the tier to show (0 to 5) and the fill
// of the meter (0 to 1). Whoever creates the widget gives both at
// construction; the model never changes them. Owned by its view.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"

#include <cstdint>

namespace kestova {

class KSVIPMeterWidgetModel : public zobrin::KSWidgetModel {
public:
    explicit KSVIPMeterWidgetModel(int32_t tier = 0, float progression = 0)
        : currentTier(tier), currentProgression(progression) {}

    int32_t GetCurrentTier() const { return currentTier; }
    float GetCurrentProgression() const { return currentProgression; }
    void CalculateProgress() {}

    void OnModelLoad() override {}
    void OnModelUnload() override {}

private:
    int32_t currentTier;
    float currentProgression;
};

}  // namespace kestova
