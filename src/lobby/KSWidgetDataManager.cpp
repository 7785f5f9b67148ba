/*
 * Logs each machine query and answers it from a table keyed by the query's name alone. The public
 * getters only turn their arguments into text and pass them to Answer, so the arguments show up in
 * the log but do not affect which dictionary comes back. SetAnswer fills the table and Clear
 * empties both table and log.
 */
#include "lobby/KSWidgetDataManager.h"

namespace kestova {

KSWidgetDataManager* KSWidgetDataManager::GetInstance() {
    // Created on first use and never deleted, so its references are dropped only through SetAnswer
    // or Clear.
    static KSWidgetDataManager* instance = new KSWidgetDataManager();
    return instance;
}

engine::Dictionary* KSWidgetDataManager::Answer(const std::string& query, const std::string& arguments) {
    // Logged before the lookup, so unanswered queries are recorded too: a count of 5, icon type 2
    // and category 1 end in "(5,2,1)".
    m_queries.push_back(query + "(" + arguments + ")");
    auto it = m_answers.find(query);
    return it == m_answers.end() ? nullptr : it->second;
}

engine::Dictionary* KSWidgetDataManager::GetMachinesForMostPlayedWidget(int count, int iconType,
                                                                        int category) {
    return Answer("GetMachinesForMostPlayedWidget",
                  std::to_string(count) + "," + std::to_string(iconType) + "," + std::to_string(category));
}

engine::Dictionary* KSWidgetDataManager::GetMachinesForSlotsPreviewWidget(int iconType) {
    return Answer("GetMachinesForSlotsPreviewWidget", std::to_string(iconType));
}

engine::Dictionary* KSWidgetDataManager::GetMachinesForSlotsFeaturedWidget(int iconType) {
    return Answer("GetMachinesForSlotsFeaturedWidget", std::to_string(iconType));
}

engine::Dictionary* KSWidgetDataManager::GetMachinesForFeaturing(int iconType, const std::string& eventName,
                                                                 int category) {
    return Answer("GetMachinesForFeaturing",
                  std::to_string(iconType) + "," + eventName + "," + std::to_string(category));
}

engine::Dictionary* KSWidgetDataManager::CombineMachinesByCount(const std::string& firstSheet,
                                                                const std::string& countField,
                                                                const std::string& secondSheet) {
    return Answer("CombineMachinesByCount", firstSheet + "," + countField + "," + secondSheet);
}

engine::Dictionary* KSWidgetDataManager::GetMachinesForFavoritesWidget(int count,
                                                                       const std::vector<int>& iconTypes,
                                                                       int category) {
    std::string types;
    // The separator is a space, which keeps the list apart from the commas between arguments:
    // count 4, types 1 and 3, category 2 give "4,[1 3],2".
    for (int type : iconTypes) types += (types.empty() ? "" : " ") + std::to_string(type);
    return Answer("GetMachinesForFavoritesWidget",
                  std::to_string(count) + ",[" + types + "]," + std::to_string(category));
}

void KSWidgetDataManager::SetAnswer(const std::string& query, engine::Dictionary* machines) {
    // Indexing creates a null slot for a new name, so setting and replacing take the same path.
    engine::Dictionary*& slot = m_answers[query];
    engine::assignRetained(slot, machines);
    // A null answer leaves no entry behind, so the table holds no null dictionaries.
    if (!slot) m_answers.erase(query);
}

void KSWidgetDataManager::Clear() {
    // The references go first, because clearing a map of raw pointers releases nothing.
    for (auto& entry : m_answers) engine::safeRelease(entry.second);
    m_answers.clear();
    m_queries.clear();
}

}  // namespace kestova
