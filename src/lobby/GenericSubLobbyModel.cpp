/*
 * Holds the icon-container records in one retained dictionary: derived models fill it through
 * AddWidgetData, and GetWidgetData hands out borrowed pointers that the dictionary keeps alive.
 */
#include "lobby/GenericSubLobbyModel.h"

#include "lobby/KSIconContainerData.h"

namespace kestova {

GenericSubLobbyModel::GenericSubLobbyModel() {
    engine::assignRetained(m_widgetData, engine::Dictionary::create());
}

GenericSubLobbyModel::~GenericSubLobbyModel() {
    engine::safeRelease(m_widgetData);
}

KSIconContainerData* GenericSubLobbyModel::GetWidgetData(const std::string& name) const {
    // Null comes back for an unknown name, for an object of another type and for a missing
    // dictionary.
    return m_widgetData ? dynamic_cast<KSIconContainerData*>(m_widgetData->objectForKey(name)) : nullptr;
}

KSIconContainerData* GenericSubLobbyModel::AddWidgetData(const std::string& name,
                                                         const std::string& containerId,
                                                         const std::string& controllerId,
                                                         const std::string& layout) {
    auto* record = new KSIconContainerData();
    record->containerId = containerId;
    record->controllerId = controllerId;
    record->layoutName = layout;
    record->iconFontConfig = kIconFontConfig;
    // setWidgetDataDict can leave the pointer null, so the dictionary is made again on demand.
    if (!m_widgetData) engine::assignRetained(m_widgetData, engine::Dictionary::create());
    m_widgetData->setObject(record, name);
    record->release();  // the dictionary's now
    return record;
}

}  // namespace kestova
