// The bingo inventory's pages at their least: the profile statistics, the
// power-ups, the custom dauber and the collectibles pages, with the models of
// the first three (which add no state yet). Each page is built from the plain
// sprites of its layouts; the collectibles page is given its layout directly,
// without a model. A page owns its model; the inventory popup owns its pages.
#pragma once

#include "bingo/inventory/InventoryKSWidgetView.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <string>

namespace whitelabel {

class StatsWidgetView : public InventoryKSWidgetView {
public:
    using InventoryKSWidgetView::InventoryKSWidgetView;
};

class PowerupsView : public InventoryKSWidgetView {
public:
    using InventoryKSWidgetView::InventoryKSWidgetView;
};

class CollectiblePanel : public InventoryKSWidgetView {
public:
    using InventoryKSWidgetView::InventoryKSWidgetView;
};

// A page model with no state of its own.
class InventoryPageModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

class StatsWidgetModel : public InventoryPageModel {};
class PowerupsModel : public InventoryPageModel {};

}  // namespace whitelabel
