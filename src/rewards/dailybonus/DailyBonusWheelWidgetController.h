// Binds the wheel stage's model and view under the name the screen registers
// it by ("DailyBonusWheelWidgetController"); it adds nothing to the base
// controller. The registry owns it; it owns neither model nor view.
#pragma once

#include "framework/ui/widgets/KSWidgetController.h"

#include <string>

namespace zobrin {

class DailyBonusWheelWidgetModel;
class DailyBonusWheelWidgetView;

class DailyBonusWheelWidgetController : public KSWidgetController {
public:
    DailyBonusWheelWidgetController(DailyBonusWheelWidgetModel* model, DailyBonusWheelWidgetView* view,
                                    const std::string& name);

    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}
};

}  // namespace zobrin
