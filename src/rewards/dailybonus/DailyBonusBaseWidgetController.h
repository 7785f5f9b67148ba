// Binds the collect panel's model and view under the name
// "DailyBonusBaseWidgetController" in the widget registry, which owns it.
#pragma once

#include "framework/ui/widgets/KSWidgetController.h"

#include <string>

namespace zobrin {

class DailyBonusBaseWidgetController : public KSWidgetController {
public:
    static constexpr const char* kControllerName = "DailyBonusBaseWidgetController";

    DailyBonusBaseWidgetController(KSWidgetModel* model, KSWidgetView* view, const std::string& name);

    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}

    // Both collect buttons off (a re-run's panel before its spin).
    void DisableBuyAndCollectBtn();
};

}  // namespace zobrin
