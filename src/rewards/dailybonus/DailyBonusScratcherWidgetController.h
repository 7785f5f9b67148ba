// Binds the scratcher's model and view under the name its host registers it
// by; it adds nothing to the base controller. The host refreshes it every
// frame, so that the cards notice the end of their scratch animations. The
// registry (or the host) owns it; it owns neither model nor view.
#pragma once

#include "framework/ui/widgets/KSWidgetController.h"

#include <string>

namespace zobrin {

class DailyBonusScratcherWidgetModel;
class DailyBonusScratcherWidgetView;

class DailyBonusScratcherWidgetController : public KSWidgetController {
public:
    DailyBonusScratcherWidgetController(DailyBonusScratcherWidgetModel* model,
                                        DailyBonusScratcherWidgetView* view, const std::string& name);

    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}
};

}  // namespace zobrin
