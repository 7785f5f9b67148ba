// Test support for the quest engine: quest sheets merged into the hub's game
// data, the quest manager loaded the way the product loads it, and a quest
// action whose answers a test scripts and whose questions it records.
#pragma once

#include "engine/Dictionary.h"
#include "quests/KSQuestAction.h"
#include "quests/KSQuestManager.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zbrtest {

// Parses the JSON object (sheet name to rows) and stores each sheet in the
// hub's game data, creating the game data when there is none.
void AddQuestSheets(const std::string& json);
// Parses a JSON object (autoreleased).
engine::Dictionary* QuestJson(const std::string& json);
// A fresh manager given the entry and the five sheets "QuestSets", "Quests",
// "ObjectiveLists", "Objectives" and "Conditions".
kestova::KSQuestManager* LoadQuests(engine::Dictionary* questData);

class ScriptedQuestAction : public kestova::KSQuestAction {
public:
    ~ScriptedQuestAction() = default;

    bool EqualValidation(std::string type, std::string value) override;
    bool LessThanValidation(std::string type, std::string value) override;
    bool GreaterThanValidation(std::string type, std::string value) override;
    int32_t FindValueIndex(std::string type, std::string value) override;
    int32_t FindValueCount(std::string type, std::string value) override;
    int64_t UpdateCount(std::string updateType) override;
    bool CheckGenre(std::string genre) override;

    // Answers keyed by type + ":" + value; anything unscripted is false,
    // -1, 0 or (for update counts) 1.
    std::map<std::string, bool> equal, less, greater;
    std::map<std::string, int32_t> index, count;
    std::map<std::string, int64_t> updates;
    std::string genre = "BINGO";
    // Every question as "E", "L", "G", "I", "C", "U" or "genre", ":" and its arguments.
    std::vector<std::string> asked;
};

}  // namespace zbrtest
