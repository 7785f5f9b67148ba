// The popup that presents the featured bingo room: a play button that closes
// it and launches the room behind the machine-open reveal, and a close button.
// A downloaded custom layout takes the place of the app's own when it is
// ready. Opening it remembers the room in the player's record as the featured
// room last shown. The popup queue and then the screen stack own it; its
// display list owns the buttons. Main thread only.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <string>

namespace lvb {

class FeaturedRoomPopup : public zobrin::KSPopupScreen {
public:
    static constexpr const char* kCustomAssetId = "featuredAsset";
    static constexpr const char* kCustomLayout = "CustomFeaturedPopup";
    static constexpr const char* kDefaultLayout = "FeaturedPopup";

    // Saves the room's analytics name as the player's "prevFeaturedRoom" at once.
    explicit FeaturedRoomPopup(const std::string& roomId);
    ~FeaturedRoomPopup() override = default;

    void OnPlayButton(engine::Object* sender = nullptr);
    void OnCloseButton(engine::Object* sender = nullptr);

    // ---- Screen overrides ----
    void LoadContent() override;
    void UnloadContent() override { KSPopupScreen::UnloadContent(); }
    // "PlayBtn" and "CloseBtn" of type "Button"; nothing else.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    const std::string& GetRoomId() const { return m_roomId; }
    const std::string& GetLayoutName() const { return m_layoutName; }
    const std::string& GetAnalyticsId() const { return m_analyticsId; }

private:
    void TrackGui(const std::string& action) const;

    std::string m_roomId;
    std::string m_layoutName;
    std::string m_analyticsId;
};

}  // namespace lvb
