// A quest as the room views read it, at its least: its id, the id of its
// reward row in "QuestRewards" and its objective lists, each a list of
// objectives with an id and a required count. A quest is an engine object so
// that it can travel as the object of the quest notifications; copying one
// copies its values into a new object with a reference count of its own. The
// quest manager keeps a copy of each quest it is given.
#pragma once

#include "engine/Object.h"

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

class KSQuest : public engine::Object {
public:
    KSQuest(std::string id, std::vector<KSObjectiveList> lists, std::string rewardId = std::string())
        : m_id(std::move(id)), m_lists(std::move(lists)), m_rewardId(std::move(rewardId)) {}
    KSQuest(const KSQuest& other)
        : engine::Object(), m_id(other.m_id), m_lists(other.m_lists), m_rewardId(other.m_rewardId) {}
    KSQuest& operator=(const KSQuest&) = delete;

    const std::string& GetID() const { return m_id; }
    const std::vector<KSObjectiveList>& GetObjectiveLists() const { return m_lists; }
    // The "id" of the quest's row in "QuestRewards"; empty when it has none.
    const std::string& GetRewardId() const { return m_rewardId; }

private:
    std::string m_id;
    std::vector<KSObjectiveList> m_lists;
    std::string m_rewardId;
};

}  // namespace kestova
