// Binds a spin wheel's model and view under a registry name; it adds nothing
// to the base controller. The registry owns it; it owns neither model nor view.
#pragma once

#include "framework/ui/widgets/KSWidgetController.h"

#include <string>

namespace zobrin {

class KSSpinWheelModel;
class KSSpinWheelView;

class KSSpinWheelController : public KSWidgetController {
public:
    KSSpinWheelController(KSSpinWheelModel* model, KSSpinWheelView* view, const std::string& name);

    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}
};

}  // namespace zobrin
