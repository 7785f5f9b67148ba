// The configured tutorials. The hub creates the one manager, empty, and owns
// it; the tutorial sheets and widgets arrive with the tutorials.
#pragma once

#include "framework/ui/KSGenericPopup.h"
#include "support/KSTutorialConfigVO.h"

#include <string>

namespace kestova {

class KSTutorialManager {
public:
    KSTutorialManager() = default;
    ~KSTutorialManager() {
        setConfigVO(nullptr);
        engine::safeRelease(m_startConfiguration);
    }
    KSTutorialManager(const KSTutorialManager&) = delete;
    KSTutorialManager& operator=(const KSTutorialManager&) = delete;

    // Loads the tutorial configuration (the sheets arrive with the tutorials).
    void InitializeTutorial() { ++m_initializations; }
    int GetInitializationCount() const { return m_initializations; }
    bool getTutorialInProgress() const { return m_inProgress; }
    void setTutorialInProgress(bool inProgress) { m_inProgress = inProgress; }
    // Creates the tutorial widget for the named screen and remembers the screen.
    void CreateTutorialWidgetForScreen(const std::string& screenName) { m_screenName = screenName; }
    std::string GetTutorialScreenName() const { return m_screenName; }
    // Moves the running tutorial to its next page.
    void ProceedToNextPage() { ++m_page; }
    int GetPage() const { return m_page; }
    // Starts a tutorial of the given kind at its first page; with a start
    // popup, the popup the configuration describes comes first (the popup
    // arrives with the tutorials, so far the configuration is kept, one
    // reference, may be null).
    void StartTutorial(bool fromLobby, bool pausesGame, int kind, KSTutorialConfigVO* configuration) {
        engine::assignRetained(m_startConfiguration, configuration);
        m_inProgress = true;
        m_startedFromLobby = fromLobby;
        m_pausesGame = pausesGame;
        m_kind = kind;
        m_page = 0;
    }
    // The same, opened by a start popup of that configuration (kept without
    // its dictionaries and views, which stay the caller's).
    void StartTutorial(bool fromLobby, bool pausesGame, int kind,
                       const zobrin::KSGenericPopupConfiguration& startPopup) {
        m_startPopup = startPopup;
        m_startPopup.buttons = nullptr;
        m_startPopup.genericButtons = nullptr;
        m_startPopup.labelTexts = nullptr;
        m_startPopup.customWidgetView = nullptr;
        m_startPopup.customWidgetModel = nullptr;
        StartTutorial(fromLobby, pausesGame, kind, static_cast<KSTutorialConfigVO*>(nullptr));
    }
    const zobrin::KSGenericPopupConfiguration& GetStartPopup() const { return m_startPopup; }
    int GetTutorialKind() const { return m_kind; }
    bool GetStartedFromLobby() const { return m_startedFromLobby; }
    bool GetPausesGame() const { return m_pausesGame; }
    // The tutorial's pointer pulses to draw the eye while it is on.
    void setPulsateAnimation(bool on) { m_pulsate = on; }
    bool getPulsateAnimation() const { return m_pulsate; }
    // The tutorial configuration; null until one is set. Retained.
    KSTutorialConfigVO* getConfigVO() const { return m_config; }
    // The configuration the running tutorial was started with, or null.
    KSTutorialConfigVO* GetStartConfiguration() const { return m_startConfiguration; }
    void setConfigVO(KSTutorialConfigVO* config) {
        if (config) config->retain();
        if (m_config) m_config->release();
        m_config = config;
    }

    // The tutorial's reward popup is due; showing it is the tutorials' own,
    // so far the shows are counted and the due flag clears.
    bool getShowRewardPopup() const { return m_showRewardPopup; }
    void setShowRewardPopup(bool due) { m_showRewardPopup = due; }
    void ShowRewardPopup() {
        m_showRewardPopup = false;
        ++m_rewardPopupShows;
    }
    int GetRewardPopupShowCount() const { return m_rewardPopupShows; }

private:
    bool m_showRewardPopup = false;
    int m_rewardPopupShows = 0;
    int m_initializations = 0;
    bool m_inProgress = false;
    std::string m_screenName;
    int m_page = 0;
    int m_kind = 0;
    bool m_startedFromLobby = false;
    bool m_pausesGame = false;
    bool m_pulsate = false;
    KSTutorialConfigVO* m_config = nullptr;
    zobrin::KSGenericPopupConfiguration m_startPopup;
    KSTutorialConfigVO* m_startConfiguration = nullptr;
};

}  // namespace kestova
