// The power-ups tab of the inventory popup: the player's power-up inventory
// (the product's "UserPowerups" widget, a child of this view) and a button
// that opens the power-up purchase cart, or closes the popup when another
// power-ups view is already open under it. While the tab is up, the product
// delegate knows the embedded inventory view; unloading the tab makes it
// forget it and counts its open power-ups views down.
#pragma once

#include "engine/Object.h"
#include "framework/display/layoutData.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "store/InventoryKSWidgetView.h"

#include <string>

namespace whitelabel {

class PowerupsView : public InventoryKSWidgetView {
public:
    using InventoryKSWidgetView::InventoryKSWidgetView;

    void OnViewUnload() override;
    // A "Holder" entry places the power-up inventory, a "Button" entry is the
    // cart button; other entries create nothing.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    void OnButtonClick(engine::Object* sender = nullptr);

private:
    void CloseOwningPopup();
};

class PowerupsModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

}  // namespace whitelabel
