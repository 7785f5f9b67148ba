// The bingo inventory's pages: the profile statistics, the power-ups and the
// collectibles pages, and the custom dauber page at its least with its model
// (which adds no state yet), built from the plain sprites of its layouts. A
// page owns its model; the inventory popup owns its pages.
#pragma once

#include "bingo/inventory/CollectiblePanel.h"
#include "bingo/inventory/InventoryKSWidgetView.h"
#include "bingo/inventory/PowerupsView.h"
#include "bingo/inventory/StatsWidgetView.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <string>

namespace whitelabel {

class DauberPopupWidgetView : public InventoryKSWidgetView {
public:
    using InventoryKSWidgetView::InventoryKSWidgetView;
};

// A page model with no state of its own.
class InventoryPageModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

class DauberPopupWidgetModel : public InventoryPageModel {};

}  // namespace whitelabel
