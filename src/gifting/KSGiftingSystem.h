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

private:
    int m_surveyRefreshes = 0;
};

}  // namespace kestova
