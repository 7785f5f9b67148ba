// The gifting system between friends. The hub creates the one system, empty,
// and owns it; gifts and their user interface arrive with the gifting.
#pragma once

#include "engine/Object.h"

#include <map>
#include <string>
#include <vector>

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
    // The loaded Facebook app requests of a kind ("send"); until the requests
    // arrive with the gifting they are set directly.
    int GetAppRequestCountFor(const std::string& kind) const {
        auto it = m_appRequests.find(kind);
        return it == m_appRequests.end() ? 0 : it->second;
    }
    void SetAppRequestCount(const std::string& kind, int count) { m_appRequests[kind] = count; }
    // Fetches the Facebook app requests, with the friends when asked; until
    // the requests arrive with the gifting each fetch is noted with its flag.
    void UpdateAppRequests(bool alsoFriends) { m_appRequestFetches.push_back(alsoFriends); }
    const std::vector<bool>& GetAppRequestFetches() const { return m_appRequestFetches; }
    // Reloads the open gift screen's current tab (an observer form too); the
    // gift screens arrive with the gifting, so far the reloads are counted.
    void FBRefreshUI(engine::Object* = nullptr) { ++m_uiRefreshes; }
    int GetUIRefreshCount() const { return m_uiRefreshes; }

private:
    std::vector<bool> m_appRequestFetches;
    int m_uiRefreshes = 0;
    int m_surveyRefreshes = 0;
    int m_starts = 0;
    std::map<std::string, int> m_appRequests;
};

}  // namespace kestova
