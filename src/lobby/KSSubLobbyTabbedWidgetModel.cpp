/*
 * Holds one counted reference to the records from construction to destruction, and turns a
 * scroller name into its record, giving null when there is no dictionary or the entry is of
 * another type.
 */
#include "lobby/KSSubLobbyTabbedWidgetModel.h"

#include "lobby/KSIconContainerData.h"

namespace kestova {

KSSubLobbyTabbedWidgetModel::KSSubLobbyTabbedWidgetModel(engine::Dictionary* widgetDataSource, int32_t tabId)
    : m_tabId(tabId) {
    engine::assignRetained(m_widgetDataSource, widgetDataSource);
}

KSSubLobbyTabbedWidgetModel::~KSSubLobbyTabbedWidgetModel() {
    engine::safeRelease(m_widgetDataSource);
}

KSIconContainerData* KSSubLobbyTabbedWidgetModel::GetRecord(const std::string& scrollerName) const {
    return m_widgetDataSource
               ? dynamic_cast<KSIconContainerData*>(m_widgetDataSource->objectForKey(scrollerName))
               : nullptr;
}

}  // namespace kestova
