// The room area of the room info popup: the room's picture with its card cost
// and payout in coins and energy. A tap on the picture starts the room when
// the player may play it (featured, or open in the player's room list) and
// tells the delegate. Everything is built in the layout pass from the model's
// texts: card cost, payout coins, payout energy, picture path, room id. The
// picture is a child widget; the delegate (the popup) is not owned.
#pragma once

#include "bingo/roominfo/RoomInfoViewDelegate.h"
#include "framework/display/layoutData.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "net/assets/RemoteImageWidget.h"

#include <string>

namespace whitelabel {

class RoomInfoView : public zobrin::KSWidgetView, public zobrin::RemoteImageWidgetDelegate {
public:
    static constexpr const char* kNamePrefix = "RoomInfoView";

    RoomInfoView(std::string name, RoomInfoViewDelegate* delegate);

    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    void OnImageTapped(std::string name) override;

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    // The picture, once its file has arrived.
    void OnViewUpdate() override;

    bool GetPictureCreated() const { return m_pictureCreated; }

private:
    std::string Text(size_t index) const;

    zobrin::layoutData m_holder;
    bool m_pictureCreated = false;
    RoomInfoViewDelegate* m_delegate;
};

}  // namespace whitelabel
