// A quest as the room views read it, at its least: its id and its objective
// lists, each a list of objectives with an id and a required count. Plain
// values; the quest manager keeps the quests it is given.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kestova {

class KSObjective {
public:
    KSObjective(std::string id, int32_t count) : m_id(std::move(id)), m_count(count) {}
    const std::string& GetID() const { return m_id; }
    // The count the player must reach.
    int32_t GetCount() const { return m_count; }

private:
    std::string m_id;
    int32_t m_count;
};

class KSObjectiveList {
public:
    explicit KSObjectiveList(std::vector<KSObjective> objectives) : m_objectives(std::move(objectives)) {}
    const std::vector<KSObjective>& GetObjectives() const { return m_objectives; }

private:
    std::vector<KSObjective> m_objectives;
};

class KSQuest {
public:
    KSQuest(std::string id, std::vector<KSObjectiveList> lists)
        : m_id(std::move(id)), m_lists(std::move(lists)) {}
    const std::string& GetID() const { return m_id; }
    const std::vector<KSObjectiveList>& GetObjectiveLists() const { return m_lists; }

private:
    std::string m_id;
    std::vector<KSObjectiveList> m_lists;
};

}  // namespace kestova
