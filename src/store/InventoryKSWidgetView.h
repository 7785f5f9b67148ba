// The base of the pages shown under the tabs of the bingo inventory popup and
// of the tabbed store popups: a widget view that knows the popup hosting it
// (not owned; the popup hands itself over when it adds the page). Until the
// pages arrive with the inventory, it is built from its layouts' plain
// sprites alone.
#pragma once

#include "framework/ui/widgets/KSLayoutOnlyWidgetView.h"
#include "store/InventoryPopupBase.h"

#include <string>

namespace whitelabel {

class InventoryKSWidgetView : public zobrin::KSLayoutOnlyWidgetView {
public:
    explicit InventoryKSWidgetView(const std::string& name) : KSLayoutOnlyWidgetView(name) {}
    void SetBasePopup(InventoryPopupBase* popup) { m_basePopup = popup; }
    InventoryPopupBase* GetBasePopup() const { return m_basePopup; }

private:
    InventoryPopupBase* m_basePopup = nullptr;
};

}  // namespace whitelabel
