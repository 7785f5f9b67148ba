// Binds the VIP stage panel's model and view under the name
// "VipBonusWidgetController" in the widget registry, which owns it.
#pragma once

#include "framework/ui/widgets/KSWidgetController.h"

#include <string>

namespace zobrin {

class VipBonusWidgetController : public KSWidgetController {
public:
    static constexpr const char* kControllerName = "VipBonusWidgetController";

    VipBonusWidgetController(KSWidgetModel* model, KSWidgetView* view, const std::string& name)
        : KSWidgetController(model, view, name) {}

    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}
};

}  // namespace zobrin
