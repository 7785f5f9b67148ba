// The model of the tabbed sub-lobby widget: the icon-container records of its
// scrollers by scroller name, and the tab that opens first. The model holds
// one reference to the records, so a dictionary its factory made for the
// moment outlives the frame that made it.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSIconContainerData;

class KSSubLobbyTabbedWidgetModel : public zobrin::KSWidgetModel {
public:
    // Scroller name to KSIconContainerData.
    KSSubLobbyTabbedWidgetModel(engine::Dictionary* widgetDataSource, int32_t tabId);
    ~KSSubLobbyTabbedWidgetModel() override;
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    engine::Dictionary* GetWidgetDataSource() const { return m_widgetDataSource; }
    void SetTabID(int32_t tabId) { m_tabId = tabId; }
    int32_t GetTabID() const { return m_tabId; }
    // The record of a scroller, or null.
    KSIconContainerData* GetRecord(const std::string& scrollerName) const;

private:
    engine::Dictionary* m_widgetDataSource = nullptr;  // one reference
    int32_t m_tabId;
};

}  // namespace kestova
