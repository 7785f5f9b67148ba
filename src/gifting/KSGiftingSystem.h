// The gifting system between friends. The hub creates the one system, empty,
// and owns it; gifts and their user interface arrive with the gifting.
#pragma once

namespace kestova {

class KSGiftingSystem {
public:
    KSGiftingSystem() = default;

    // Tells the registered gift user interface to refresh after a survey.
    void RefreshAfterSurvey() { ++m_surveyRefreshes; }
    int GetSurveyRefreshCount() const { return m_surveyRefreshes; }
    // Loads the gift data of the hub's user object and starts the system
    // (the gift data arrives with the gifting; so far the starts are counted).
    void InitManagerFromKSGame() { ++m_starts; }
    int GetStartCount() const { return m_starts; }

private:
    int m_surveyRefreshes = 0;
    int m_starts = 0;
};

}  // namespace kestova
