// The collectible reward area of the room info popup: the picture of the
// room's collectible with the coins, energy and power-ups its collectible
// reward pays. A tap on the picture opens the room's bonus game (hidden
// object or puzzle, by the room's "bonusGameType"). Built in the layout pass
// from the model's texts: coins, energy, power-up total, picture path, room
// id. The picture is a child widget.
#pragma once

#include "framework/display/layoutData.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "net/assets/RemoteImageWidget.h"

#include <string>

namespace whitelabel {

class CollectibleRewardView : public zobrin::KSWidgetView, public zobrin::RemoteImageWidgetDelegate {
public:
    explicit CollectibleRewardView(std::string name);

    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // The name is not read: the room id comes from the model.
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
};

}  // namespace whitelabel
