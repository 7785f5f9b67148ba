// The view of the tabbed sub-lobby widget: its layout's "Tab" buttons, "Title"
// markers and "NewBadge" sprites, and one icons container per
// "...WidgetScroller" object that its model has machines for. One tab is open
// at a time; opening a tab whose "new" badge shows hides the badge for good.
// The widget registry owns the scroller controllers this view registers; the
// view gives them back when it unloads. Buttons, markers and badges belong
// to its display list.
#pragma once

#include "engine/Object.h"
#include "framework/display/layoutData.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <map>
#include <string>
#include <vector>

namespace zobrin {
class KSButton;
class ZBRBasicObject;
}  // namespace zobrin

namespace kestova {

class KSSubLobbyTabbedWidgetView : public zobrin::KSWidgetView {
public:
    KSSubLobbyTabbedWidgetView(const std::string& widgetName, bool panOnStart);
    ~KSSubLobbyTabbedWidgetView() override;

    // Opens the model's tab, or the first tab with machines.
    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override;
    void OnViewUpdate() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // The tab index as an engine object holding a decimal number (a text or
    // a boxed number, as the tab buttons hand it).
    void TabButtonClicked(engine::Object* tabIndex);
    void OpenTab(int index);

    // The badge of a scroller: its name with the first "WidgetScroller"
    // taken out and "NewBadge" added ("FavoritesWidgetScroller" gives
    // "FavoritesNewBadge"), which is also the settings flag of the badge.
    static std::string BadgeNameFor(const std::string& scrollerName);

    bool GetPanOnStart() const { return m_panOnStart; }
    const std::vector<zobrin::KSButton*>& GetTabButtons() const { return m_tabButtons; }
    const std::vector<zobrin::ZBRBasicObject*>& GetTabMarkers() const { return m_tabMarkers; }
    const std::vector<zobrin::KSWidgetController*>& GetScrollerControllers() const { return m_scrollers; }
    zobrin::ZBRBasicObject* GetNewBadge(const std::string& name) const;

private:
    zobrin::ZBRDrawable* CreateScroller(const zobrin::layoutData& entry);

    std::vector<zobrin::KSButton*> m_tabButtons;
    std::vector<zobrin::ZBRBasicObject*> m_tabMarkers;
    // Aligned with the tabs; null where a tab's scroller had no machines.
    std::vector<zobrin::KSWidgetController*> m_scrollers;
    std::map<std::string, zobrin::ZBRBasicObject*> m_newBadges;
    bool m_panOnStart;
    bool m_subTypePublished = false;
};

}  // namespace kestova
