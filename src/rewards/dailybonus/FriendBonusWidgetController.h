// Binds the friend stage panel's model and view under the name
// "FriendBonusWidgetController" in the widget registry, which owns it.
#pragma once

#include "framework/ui/widgets/KSWidgetController.h"

#include <string>

namespace zobrin {

class FriendBonusWidgetController : public KSWidgetController {
public:
    static constexpr const char* kControllerName = "FriendBonusWidgetController";

    FriendBonusWidgetController(KSWidgetModel* model, KSWidgetView* view, const std::string& name)
        : KSWidgetController(model, view, name) {}

    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}
};

}  // namespace zobrin
