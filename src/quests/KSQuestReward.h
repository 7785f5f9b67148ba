// One row of "QuestRewards": what finishing a quest gives. In the bingo
// product the "coins" text of a row names the room the quest unlocks. Owned
// by the collection that holds it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSQuestReward : public KSBasicVO {
public:
    static constexpr const char* kSheetName = "QuestRewards";
    static constexpr const char* kKeyColumn = "id";

    // A missing column leaves its text empty (0 for the points).
    void SetVOVariables() override;
    void SetVODictionary() override;

    std::string id;
    std::string coins;
    long long points = 0;
};

}  // namespace kestova
