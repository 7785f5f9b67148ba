// The placeholder that covers the game while the board is fetched: pushed on
// the screen stack by whatever opens the board, it exits at once on the first
// "CLOSE_DUMMYLEADERBOARD_POPUP" while it is loaded. Its buttons do nothing.
#pragma once

#include "framework/ui/KSPopupScreen.h"

namespace kestova {

class DummyLeaderboardScreen : public zobrin::KSPopupScreen {
public:
    static constexpr const char* kCloseNotification = "CLOSE_DUMMYLEADERBOARD_POPUP";
    static constexpr const char* kLayoutName = "DummyLeaderboardScreen";

    DummyLeaderboardScreen() : KSPopupScreen(false, true) {}

    void LoadContent() override;
    void UnloadContent() override;
    void ClosePopUp(engine::Object* unused);
    using zobrin::KSPopupScreen::ClosePopUp;
    void ArrangeLayoutObjects() {}
    void Update(int64_t) override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

private:
    bool m_observing = false;
};

}  // namespace kestova
