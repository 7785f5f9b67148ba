// What the tabbed inventory popup asks of its delegate: the page of a tab,
// built the first time the tab is shown.
#pragma once

#include <string>

namespace zobrin {
class KSWidgetView;
}  // namespace zobrin

namespace kestova {

class InventoryBasePopupDelegate {
public:
    // One reference for the caller, or null.
    virtual zobrin::KSWidgetView* CreateTabView(const std::string& name) = 0;

protected:
    ~InventoryBasePopupDelegate() = default;
};

}  // namespace kestova
