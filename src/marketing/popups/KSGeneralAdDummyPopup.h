// An empty popup that dims the whole screen with a light black veil and keeps
// the web game and its views hidden while it is open; the back button does
// nothing. It owns its screen rectangle (retained).
#pragma once

#include "framework/display/ZBRRectangle.h"
#include "framework/ui/KSPopupScreen.h"

namespace kestova {

class KSGeneralAdDummyPopup : public zobrin::KSPopupScreen {
public:
    static constexpr float kVeilAlpha = 0.15f;

    KSGeneralAdDummyPopup();
    ~KSGeneralAdDummyPopup() override;

    void LoadContent() override;
    void UnloadContent() override;
    void Draw() override;
    void HandleBackButton() override {}

    zobrin::ZBRRectangle* GetScreenRectangle() const { return m_screenRect; }

private:
    zobrin::ZBRRectangle* m_screenRect = nullptr;
};

}  // namespace kestova
