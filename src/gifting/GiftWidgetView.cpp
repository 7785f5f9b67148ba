/*
 * Creates the gift scroller when the layout reaches its entry and fills it at once with one tile
 * per gift type. Each tile gets its own model, made from the texts the product returns for that
 * type.
 */
#include "gifting/GiftWidgetView.h"

#include "engine/Log.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "game/hub/KSGame.h"
#include "gifting/GiftTileWidget.h"
#include "product/LVBGameDelegate.h"

namespace lvb {

GiftWidgetView::GiftWidgetView(const std::string& widgetId) : KSWidgetView(widgetId) {
    LoadFontConfig(GiftTileWidget::kFontConfig, "");
}

zobrin::ZBRDrawable* GiftWidgetView::CreateCustomObject(engine::String*, const zobrin::layoutData& entry,
                                                        bool) {
    // Only the first matching entry makes a scroller; a repeated one is ignored.
    if (entry.name != "VTileScroller" || scroller) return nullptr;
    scroller = new zobrin::KSTileScroller("GiftScroller", zobrin::kTileScrollerVertical);
    scroller->InitWithLayoutData(entry);
    scroller->LoadLayout("GiftsScroller_layout_widget", 1);
    AddWidget(scroller);
    AddToInteractiveList(scroller);
    // Comes last because AddItemToTile needs the scroller set and its layout loaded to place
    // tiles.
    AddItemsToScroller();
    return nullptr;
}

void GiftWidgetView::AddItemsToScroller() {
    AddItemToTile("giftBox");
    AddItemToTile("randomCollectibles");
}

void GiftWidgetView::AddItemToTile(const std::string& giftType) {
    auto* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
    if (!product || !scroller) return;
    std::vector<std::string> item = product->GetGiftVectorForType(giftType);
    // The tile uses indexes 0 to 4 and item[3] is read below, so a list of three texts gains two
    // empty ones.
    item.resize(5);
    auto* model = new zobrin::KSGenericWidgetModel<std::vector<std::string>>(item);
    model->AddLayout("GiftsTile_layout_widget", 1);
    auto* tile = new GiftTileWidget("GiftWidget:" + item[3]);
    tile->initWithModel(model);
    if (!scroller->AddTileToscroller(tile, false, nullptr)) {
        // A tile type the scroller's layout does not place: the tile is dropped.
        engine::log("[GiftWidgetView] the scroller takes no tile for %s", giftType.c_str());
        tile->Destroy();
    }
}

}  // namespace lvb
