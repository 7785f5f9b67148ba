#include "account/FacebookLoginFlowPopup.h"

#include "game/hub/KSGame.h"
#include "game/hub/KSGameLoader.h"

namespace kestova {

namespace {

// The progress at which the loading counts as shown to its end.
constexpr float kClosingProgress = 0.99f;

}  // namespace

FacebookLoginFlowPopup::FacebookLoginFlowPopup(bool tween) : KSPopupScreen(tween, true) {}

void FacebookLoginFlowPopup::Update(int64_t now) {
    KSPopupScreen::Update(now);
    if (m_closing || getExitingPopUp()) return;
    KSGameLoader* loader = KSGame::GetGameLoader();
    if (!KSGame::GetInstance()->getGameLoadingCompleted() || !loader) return;
    if (loader->GetProgression() < kClosingProgress) return;
    m_closing = true;
    ClosePopUp();
}

}  // namespace kestova
