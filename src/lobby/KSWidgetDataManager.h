// The lobby widgets' machine lists: most played, slots preview and featured,
// machines featured by a marketing event, two sheets merged by a count
// field, and the player's favourites. At its least it records every query
// and answers what it was given for that query's name (nothing by default),
// until the lobby's own lists arrive. A singleton created on first use; it
// holds one reference to each answer.
#pragma once

#include "engine/Dictionary.h"

#include <map>
#include <string>
#include <vector>

namespace kestova {

class KSWidgetDataManager {
public:
    static KSWidgetDataManager* GetInstance();

    // Each answer null or a dictionary of machines (not retained for the caller).
    engine::Dictionary* GetMachinesForMostPlayedWidget(int count, int iconType, int category);
    engine::Dictionary* GetMachinesForSlotsPreviewWidget(int iconType);
    engine::Dictionary* GetMachinesForSlotsFeaturedWidget(int iconType);
    engine::Dictionary* GetMachinesForFeaturing(int iconType, const std::string& eventName, int category);
    engine::Dictionary* CombineMachinesByCount(const std::string& firstSheet, const std::string& countField,
                                               const std::string& secondSheet);
    engine::Dictionary* GetMachinesForFavoritesWidget(int count, const std::vector<int>& iconTypes,
                                                      int category);

    // The queries so far, as "name(arguments)" texts, oldest first.
    const std::vector<std::string>& GetQueries() const { return m_queries; }
    // The answer for a query name (null: nothing); clearing drops every answer and query.
    void SetAnswer(const std::string& query, engine::Dictionary* machines);
    void Clear();

private:
    KSWidgetDataManager() = default;
    engine::Dictionary* Answer(const std::string& query, const std::string& arguments);

    std::vector<std::string> m_queries;
    std::map<std::string, engine::Dictionary*> m_answers;
};

}  // namespace kestova
