// The gift center's inbox tab: a vertical scroller of the still valid app
// requests friends sent the player, in request-id order, or a message when
// there are none. The requests and every action on them are the gifting
// manager's. The popup's panel owns the widget; the widget owns its
// scroller as a child widget.
#pragma once

#include "framework/display/layoutData.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <memory>
#include <string>

namespace zobrin {
class KSBMFontLabel;
class KSTileScroller;
}  // namespace zobrin

namespace lvb {

class GiftCollectWidget : public zobrin::KSWidgetView {
public:
    static constexpr const char* kWidgetId = "collect";
    static constexpr const char* kEmptyText = "Connect with Friends to Send & Receive Gifts Daily!";

    explicit GiftCollectWidget(const std::string& widgetId = kWidgetId);

    void OnInitcompleted() override {}
    void OnViewLoad() override;
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // Replaces the scroller with one of the unexpired requests; nothing
    // without the layout's place for it.
    void LoadAllAppRequests();
    zobrin::KSTileScroller* GetScroller() const { return tileScroller; }
    zobrin::KSBMFontLabel* GetMessageLabel() const { return messageLabel; }

private:
    zobrin::KSTileScroller* tileScroller = nullptr;  // a child widget
    std::unique_ptr<zobrin::layoutData> scrollerEntry;
    zobrin::KSBMFontLabel* messageLabel = nullptr;
    bool loaded = false;
};

}  // namespace lvb
