// The gift center's Gifts tab: a vertical scroller of the giftable items the
// product describes, the gift box first, then a random collectible. The
// popup's panel owns the view; the view owns its scroller as a child widget.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace zobrin {
class KSTileScroller;
}  // namespace zobrin

namespace lvb {

class GiftWidgetView : public zobrin::KSWidgetView {
public:
    static constexpr const char* kWidgetId = "GiftsView";
    static constexpr const char* kLayout = "GiftViewWidget_layout_widget";

    explicit GiftWidgetView(const std::string& widgetId = kWidgetId);

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    void AddItemsToScroller();
    void AddItemToTile(const std::string& giftType);
    zobrin::KSTileScroller* GetScroller() const { return scroller; }

private:
    zobrin::KSTileScroller* scroller = nullptr;  // a child widget
};

}  // namespace lvb
