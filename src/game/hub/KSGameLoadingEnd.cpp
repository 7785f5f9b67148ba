// The hub's end of a loading: the game systems that need the player's record
// start, a launch link or push is decoded and handled (or kept until loading
// completes), and the first screen after the loading is chosen.
#include "game/hub/KSGame.h"

#include "engine/Log.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "support/KSTutorialManager.h"

namespace kestova {

void KSGame::InitiliazeGame() {
    setGameLoadingCompleted(true);
    if (m_userDataManager && m_userDataManager->HaveNewLinkEventInQueue()) {
        m_userDataManager->SetNewLinkEventInQueue(false);
        PerformAppLaunchTasks();
    }
    if (m_delegate) m_delegate->InitiliazeGame();
}

void KSGame::PerformAppLaunchTasks() {
    engine::log("[KSGame] app launch tasks (launch state %d)", static_cast<int>(m_appLaunchState));
}

bool KSGame::DailyBonusIsFirstScreen() {
    if (!m_userDataManager || !m_userDataManager->getDailyBonusDue()) return false;
    // On the joining day the daily bonus waits until the welcome bonus is in.
    if (m_userDataManager->getDaysFromJoining() != 0) return true;
    return m_delegate && m_delegate->IsWelcomeBonusAwarded();
}

void KSGame::LoadingAnimationCompleted() {
    HandleEvent("LOADING COMPLETED");
    m_fbSyncingSession = false;
    if (m_tutorialManager) m_tutorialManager->InitializeTutorial();
    if (m_initialLobbyShown) return;
    m_initialLobbyShown = true;
    if (DailyBonusIsFirstScreen() && LoadScreen("DailyBonus", !m_loadLobbyDirectly)) return;
    LoadScreen("main_lobby", !m_loadLobbyDirectly);
    HandleEvent("INITIAL_LOBBY_LAUNCH");
}

}  // namespace kestova
