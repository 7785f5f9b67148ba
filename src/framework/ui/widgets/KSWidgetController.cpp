#include "framework/ui/widgets/KSWidgetController.h"

#include <utility>

namespace zobrin {

KSWidgetController::KSWidgetController(KSWidgetModel* model, KSWidgetView* view, std::string controllerName)
    : m_controllerName(std::move(controllerName)), m_model(model), m_view(view) {}

}  // namespace zobrin
