/*
 * Fills the inbox tab from the gifting manager's app requests. Loading the layout hands entries to
 * CreateCustomObject, which either keeps the scroller's entry and builds the list, or adds a
 * message label when there are no requests. LoadAllAppRequests can then run again at any time to
 * rebuild the list from the kept entry. The scroller's rows are GiftInboxTile widgets, one for
 * each unexpired request.
 */
#include "gifting/GiftCollectWidget.h"

#include "framework/ui/controls/KSTileScroller.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/MobileDefaultsVO.h"
#include "gifting/GiftInboxTile.h"
#include "gifting/GiftTileWidget.h"
#include "gifting/NBGiftingManager.h"

namespace lvb {

namespace {

// Falls back to kEmptyText when the table is missing or empty, its first row has another type, or
// its text is blank.
std::string InboxText() {
    engine::Array* rows = kestova::KSGameDataManager::GetVOArray<kestova::MobileDefaultsVO>("mobileDefaults");
    auto* defaults = rows && rows->count() > 0
                         ? dynamic_cast<kestova::MobileDefaultsVO*>(rows->objectAtIndex(0))
                         : nullptr;
    return defaults && !defaults->giftInboxText.empty() ? defaults->giftInboxText
                                                        : GiftCollectWidget::kEmptyText;
}

}  // namespace

GiftCollectWidget::GiftCollectWidget(const std::string& widgetId) : KSWidgetView(widgetId) {
    LoadFontConfig(GiftTileWidget::kFontConfig, "");
}

void GiftCollectWidget::OnViewLoad() {
    if (loaded) return;
    loaded = true;
    LoadLayout("InboxCollectWidget_layout_widget", 1);
    if (!NBGiftingManager::GetInstance()->GetAppRequests().empty()) LoadAllAppRequests();
}

zobrin::ZBRDrawable* GiftCollectWidget::CreateCustomObject(engine::String* frameName,
                                                           const zobrin::layoutData& entry, bool) {
    // One answer decides both branches, so a single call never makes both list and message. Opened
    // empty, scrollerEntry stays null and later calls of LoadAllAppRequests return early.
    const bool anyRequest = !NBGiftingManager::GetInstance()->GetAppRequests().empty();
    if (anyRequest && entry.type == "VTileScroller" && entry.name == "GiftCollectScroller") {
        // Copied because the list can be rebuilt long after this call's entry is gone.
        scrollerEntry = std::make_unique<zobrin::layoutData>(entry);
        LoadAllAppRequests();
    } else if (!anyRequest && entry.type == "Label" && entry.name == "PopupMessage") {
        messageLabel = LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(InboxText(), frameName, entry);
    }
    return nullptr;
}

void GiftCollectWidget::LoadAllAppRequests() {
    // Without the layout's place for the list (the inbox opened empty) the
    // message stays.
    if (!scrollerEntry) return;
    if (tileScroller) {
        RemoveWidget(tileScroller);
        tileScroller = nullptr;
    }
    tileScroller = new zobrin::KSTileScroller("GiftCollectScroller", zobrin::kTileScrollerVertical);
    tileScroller->InitWithLayoutData(*scrollerEntry);
    tileScroller->LoadLayout("InboxCollectScroller_layout_widget", 1);
    AddWidget(tileScroller);
    AddToInteractiveList(tileScroller);
    for (const auto& entry : NBGiftingManager::GetInstance()->GetAppRequests()) {
        if (entry.second->GetExpireStatus()) continue;
        auto* tile = new GiftInboxTile(entry.second);
        // A tile the scroller refuses has no owner, so it is destroyed here.
        if (!tileScroller->AddTileToscroller(tile, false, nullptr)) tile->Destroy();
    }
}

}  // namespace lvb
