/*
 * Passes a periodic refresh on to the widget's view by counting calls down to zero.
 */
#include "framework/ui/widgets/KSWidgetController.h"

#include <utility>

namespace zobrin {

KSWidgetController::KSWidgetController(KSWidgetModel* model, KSWidgetView* view, std::string controllerName)
    : m_controllerName(std::move(controllerName)), m_model(model), m_view(view) {
    if (m_view) m_view->SetController(this);
}

void KSWidgetController::RefreshUIOnUpdate(int64_t) {
    // The count stays at 0 while RefreshUI works, so a nested call returns here instead of
    // counting below zero.
    if (m_refreshCountdown == 0) return;
    if (--m_refreshCountdown == 0) RefreshUI();
}

void KSWidgetController::RefreshUI() {
    if (m_view) {
        m_view->LazyLoadInUpdate();
        m_view->UpdateWidgets();
    }
    m_refreshCountdown = kRefreshInterval;
}

}  // namespace zobrin
