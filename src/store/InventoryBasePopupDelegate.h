// What the tabbed inventory popup asks of its delegate: the page of a tab,
// built the first time the tab is shown.
#pragma once

#include <string>

namespace whitelabel {
class InventoryKSWidgetView;
}  // namespace whitelabel

namespace kestova {

class InventoryBasePopupDelegate {
public:
    // A new page, one reference for the caller.
    virtual whitelabel::InventoryKSWidgetView* CreateTabView(const std::string& name) = 0;

protected:
    ~InventoryBasePopupDelegate() = default;
};

}  // namespace kestova
