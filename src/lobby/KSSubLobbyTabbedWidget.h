// The tabbed sub-lobby widget (the poker and slots lobbies): its model holds
// the icon-container records by scroller name and the tab that opens first,
// its view names its layout and flag, and its controller binds them, at
// their least. The view owns its model and the model one reference to its
// records; the controller belongs to the widget registry and goes with the
// view. The tabs arrive with the lobby.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace kestova {

class KSIconContainerData;

class KSSubLobbyTabbedWidgetModel : public zobrin::KSWidgetModel {
public:
    // Scroller name to KSIconContainerData; retained.
    KSSubLobbyTabbedWidgetModel(engine::Dictionary* records, int tabIndex);
    ~KSSubLobbyTabbedWidgetModel() override;
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    engine::Dictionary* GetRecords() const { return m_records; }
    KSIconContainerData* GetRecord(const std::string& scrollerName) const;
    int GetTabIndex() const { return m_tabIndex; }

private:
    engine::Dictionary* m_records = nullptr;
    int m_tabIndex;
};

class KSSubLobbyTabbedWidgetView : public zobrin::KSWidgetView {
public:
    KSSubLobbyTabbedWidgetView(const std::string& layoutName, bool flag)
        : KSWidgetView(layoutName), m_flag(flag) {}
    bool GetFlag() const { return m_flag; }
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    // Its controller goes with it.
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    // The layout's custom entries arrive with the widget.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }

private:
    bool m_flag;
};

class KSSubLobbyTabbedWidgetController : public zobrin::KSWidgetController {
public:
    KSSubLobbyTabbedWidgetController(zobrin::KSWidgetModel* model, zobrin::KSWidgetView* view,
                                     const std::string& name)
        : KSWidgetController(model, view, name) {}
    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}
};

}  // namespace kestova
