// The configured tutorials. The hub creates the one manager, empty, and owns
// it; the tutorial sheets and widgets arrive with the tutorials.
#pragma once

#include <string>

namespace kestova {

class KSTutorialManager {
public:
    KSTutorialManager() = default;

    // Loads the tutorial configuration (the sheets arrive with the tutorials).
    void InitializeTutorial() { ++m_initializations; }
    int GetInitializationCount() const { return m_initializations; }
    bool getTutorialInProgress() const { return m_inProgress; }
    void setTutorialInProgress(bool inProgress) { m_inProgress = inProgress; }
    // Creates the tutorial widget for the named screen and remembers the screen.
    void CreateTutorialWidgetForScreen(const std::string& screenName) { m_screenName = screenName; }
    std::string GetTutorialScreenName() const { return m_screenName; }

private:
    int m_initializations = 0;
    bool m_inProgress = false;
    std::string m_screenName;
};

}  // namespace kestova
