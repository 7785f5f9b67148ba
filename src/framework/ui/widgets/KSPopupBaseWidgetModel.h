// The model of the popup base widget: the alpha of its dimming fader and the
// name of the panel picture it shows. Built from a name such as
// "Shop_ShopPanel": the part before the first "_" names the widget layout
// ("Shop_layout_widget"), the part after it the panel. The view that is
// initialised with it owns it.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"

#include <cstdint>
#include <string>

namespace wistera {

class KSPopupBaseWidgetModel : public zobrin::KSWidgetModel {
public:
    // Components after the second are ignored; a name without "_" gives an
    // empty panel name.
    KSPopupBaseWidgetModel(float faderAlpha, const std::string& name, int32_t sheetCount);

    void OnModelLoad() override {}
    void OnModelUnload() override {}

    const std::string& GetPanelName() const { return panelName; }
    float GetFaderAlpha() const { return faderAlpha; }

private:
    float faderAlpha;
    std::string panelName;
};

}  // namespace wistera
