// Binds a widget's model and view under the name it is registered by in the
// widget registry (KSWidgetsManager). The controller owns neither model nor
// view; the registry deletes a controller when it is removed from it.
#pragma once

#include <string>

namespace zobrin {

class KSWidgetModel;
class KSWidgetView;

class KSWidgetController {
public:
    KSWidgetController(KSWidgetModel* model, KSWidgetView* view, std::string controllerName);
    virtual ~KSWidgetController() = default;
    KSWidgetController(const KSWidgetController&) = delete;
    KSWidgetController& operator=(const KSWidgetController&) = delete;

    // Called by the registry when the controller is added, and when it is removed.
    virtual void OnControllerAdded() = 0;
    virtual void OnControllerRemoved() = 0;

    std::string GetControllerName() const { return m_controllerName; }
    void ControllerRemoved() { OnControllerRemoved(); }

protected:
    std::string m_controllerName;
    KSWidgetModel* m_model;
    KSWidgetView* m_view;
};

}  // namespace zobrin
