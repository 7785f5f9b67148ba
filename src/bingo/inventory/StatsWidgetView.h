// The profile tab of the inventory popup: the player's name and picture, coin,
// energy and power-up balances, level and level progress, and the bingo
// statistics of the player record. Everything is read once, while the layout
// is built; the tab shows that snapshot until it is built again. What it
// creates belongs to its display list (the profile object also to the
// layout's object list).
#pragma once

#include "framework/display/layoutData.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "store/InventoryKSWidgetView.h"

#include <string>

namespace whitelabel {

class StatsWidgetView : public InventoryKSWidgetView {
public:
    static constexpr const char* kLabelFont = "IBMPlexSansBold_70";

    using InventoryKSWidgetView::InventoryKSWidgetView;

    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // No Facebook session open and a user id containing "KS_".
    static bool IsGuest();

private:
    void AddLabel(engine::String* frameName, const zobrin::layoutData& entry, bool animated);
};

class StatsWidgetModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

}  // namespace whitelabel
