// The controller of the tabbed sub-lobby widget; the widget registry owns it
// and it goes with its view.
#pragma once

#include "framework/ui/widgets/KSWidgetController.h"

#include <string>

namespace kestova {

class KSSubLobbyTabbedWidgetController : public zobrin::KSWidgetController {
public:
    KSSubLobbyTabbedWidgetController(zobrin::KSWidgetModel* model, zobrin::KSWidgetView* view,
                                     const std::string& name)
        : KSWidgetController(model, view, name) {}
    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}
    ~KSSubLobbyTabbedWidgetController() override = default;
};

}  // namespace kestova
