// A fixed notice that a feature or room is not available yet: the layout
// "ComingSoon" with one close button. While it is open the web-game views are
// hidden. The popup queue and then the screen stack own it; the close button
// belongs to its display list.
#pragma once

#include "framework/ui/KSPopupScreen.h"

namespace zobrin {

class ComingSoonPopup : public KSPopupScreen {
public:
    static constexpr const char* kLayoutName = "ComingSoon";

    ComingSoonPopup();
    ~ComingSoonPopup() override = default;

    void LoadContent() override;
    void UnloadContent() override;
    using KSPopupScreen::CreateCustomObject;
    // "CloseBtn", of any type, becomes the close button; nothing is handed
    // back to the layout, for it or for any other entry.
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    // The close button's tap: the popup screen's closing.
    void CloseButtonTapped(engine::Object* sender);
};

}  // namespace zobrin
