/*
 * Keeps the widget's scroller records alive for as long as the model lives, finds one by scroller
 * name with a checked cast, and has the view give its controller back to the registry on unload.
 */
#include "lobby/KSSubLobbyTabbedWidget.h"

#include "framework/ui/widgets/KSWidgetsManager.h"
#include "lobby/KSIconContainerData.h"

namespace kestova {

KSSubLobbyTabbedWidgetModel::KSSubLobbyTabbedWidgetModel(engine::Dictionary* records, int tabIndex)
    : m_tabIndex(tabIndex) {
    engine::assignRetained(m_records, records);
}

KSSubLobbyTabbedWidgetModel::~KSSubLobbyTabbedWidgetModel() {
    engine::safeRelease(m_records);
}

KSIconContainerData* KSSubLobbyTabbedWidgetModel::GetRecord(const std::string& scrollerName) const {
    return m_records ? dynamic_cast<KSIconContainerData*>(m_records->objectForKey(scrollerName)) : nullptr;
}

void KSSubLobbyTabbedWidgetView::OnViewUnload() {
    zobrin::KSWidgetsManager::ReleaseControllerOf(this);
}

}  // namespace kestova
