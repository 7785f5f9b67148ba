// One friend's row in the gift center's Sent and Request tabs: picture,
// name and a tick (frame 0 ticked, frame 1 not). The friend's record is the
// gifting manager's; the row only reaches it. The scroller holds the row
// while it is listed; the list keeps it between searches.
#pragma once

#include "framework/ui/controls/KSTile.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "gifting/FBUserDetailVO.h"

#include <cstdint>
#include <string>

namespace zobrin {
class KSButton;
}  // namespace zobrin

namespace lvb {

// What a row asks of its list.
class GiftFriendListItemDelegate {
public:
    virtual void OnFriendSelect(bool selected, FBUserDetailVO* user) = 0;
    virtual int32_t GetSelectLimit() = 0;

protected:
    ~GiftFriendListItemDelegate() = default;
};

class GiftFriendListItem : public zobrin::KSWidgetView, public zobrin::KSTile {
public:
    // The tile type of every row, as the list's layout names it.
    static constexpr const char* kTileType = "A";

    GiftFriendListItem(const std::string& friendId, GiftFriendListItemDelegate* delegate);

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    int32_t GetWidth() override { return rowWidth; }
    int32_t GetHeight() override { return rowHeight; }

    // Ticks or clears the row within the list's limit and tells the list.
    void ToggleTick(engine::Object* = nullptr);
    // Shows the frame without telling the list; a row not built yet shows
    // it once built.
    void SetTick(int32_t frame);
    zobrin::KSButton* GetTick() const { return tick; }

private:
    FBUserDetailVO* Friend() const;

    GiftFriendListItemDelegate* delegate;  // not owned
    zobrin::KSButton* tick = nullptr;      // in the display list
    int32_t tickFrame = 1;                 // the frame the tick shows when built
    int32_t rowWidth = 0;
    int32_t rowHeight = 0;
};

}  // namespace lvb
