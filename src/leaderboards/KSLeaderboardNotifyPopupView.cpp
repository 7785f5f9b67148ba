/*
 * Wires the tournament-end popup once its layout is up, reports its opening to analytics, and runs
 * the hand-over when it closes. The button tap and the popup's own close action both end in
 * ClosePopUp, where m_closed lets the first call through and turns later ones away.
 */
#include "leaderboards/KSLeaderboardNotifyPopupView.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "leaderboards/DummyLeaderboardScreen.h"
#include "leaderboards/KSLeaderboardManager.h"

namespace kestova {

void KSLeaderboardNotifyPopupView::OnInitcompleted() {
    ArrangeLayoutObjects();
    KSGenericPopupContainerView::OnInitcompleted();
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KSGameDelegate* game = KSGame::GetKSGameDelegate();
    // Without a game delegate the label is just "open_from_", with no lobby name after it.
    KestovaAnalyticsManager::GetInstance()->TrackGUI(
        "leaderboard", "tournament_end_popup",
        "open_from_" + (game ? game->getActiveLobbyNameForAnalytics() : std::string()),
        std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()),
        std::to_string(casino->GetSecondaryCurrency()), 1, "", "");
    auto* model = dynamic_cast<zobrin::KSGenericPopupContainerModel*>(GetModel<zobrin::KSWidgetModel>());
    // If the model is of another type or holds no popup, no close action is set and the button
    // alone leads to ClosePopUp.
    if (zobrin::KSGenericPopup* popup = model ? model->getPopup() : nullptr)
        popup->SetCloseAction(this, engine::callfunc_selector(&KSLeaderboardNotifyPopupView::ClosePopUp));
}

void KSLeaderboardNotifyPopupView::ArrangeLayoutObjects() {
    if (auto* ok = GetLayoutObjectByName<zobrin::KSButton>("OkBtn"))
        ok->SetCallback(this, engine::callfuncO_selector(&KSLeaderboardNotifyPopupView::OkButtonTapped));
}

void KSLeaderboardNotifyPopupView::OkButtonTapped(engine::Object*) {
    ClosePopUp();
}

void KSLeaderboardNotifyPopupView::ClosePopUp() {
    if (m_closed) return;
    // Set before the notification goes out, so a call that comes back here while it is being
    // posted returns at once instead of adding a second placeholder and asking for the board
    // twice.
    m_closed = true;
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        KSLeaderboardManager::kNotifyCloseNotification);
    zobrin::EngineUtils::GetInstance()->screenManager->AddScreen(new DummyLeaderboardScreen());
    // False marks a board that does not follow a rank-up.
    if (KSLeaderboardManager* boards = KSGame::GetLeaderboardManager()) boards->ShowLeaderboard(false);
}

}  // namespace kestova
