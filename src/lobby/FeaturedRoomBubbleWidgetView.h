// The speech bubble that names a featured room, on the main lobby ("mainLobby"
// texts) and on a map tile ("subLobby" texts). Its owner loads its layout and
// places it; the bubble hides itself after 500 view updates. The owner's
// display list owns it.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace lvb {

class FeaturedRoomBubbleWidgetView : public zobrin::KSWidgetView {
public:
    static constexpr int kHideAfterUpdates = 500;
    // Origins with a larger x are on the right-hand side.
    static constexpr float kRightHandSideX = 100;

    FeaturedRoomBubbleWidgetView(const std::string& widgetId, const std::string& roomId,
                                 const std::string& textPrefix);

    void OnInitcompleted() override {}
    // On the right-hand side (an origin x above 100) the bubble's "BubbleInfo"
    // is flipped to point the other way; then the bubble's pop-in tween runs.
    void OnViewLoad() override;
    void OnViewUnload() override {}
    // Counts the updates; hides the bubble on the 500th.
    void OnViewUpdate() override;
    // A "label" entry shows the bubble text.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // The popup text of the prefix + "PrevFeaturedBubbleText" with the room's
    // "{name}" filled in.
    std::string GenerateBubbleText() const;
    void ShowBubble() { SetVisibility(true); }

    const std::string& GetRoomId() const { return m_roomId; }
    const std::string& GetTextPrefix() const { return m_textPrefix; }
    const std::string& GetMachineName() const { return m_machineName; }
    int GetUpdateCount() const { return m_updateCount; }

private:
    std::string m_roomId;
    std::string m_textPrefix;
    std::string m_machineName;
    int m_updateCount = 0;
};

}  // namespace lvb
