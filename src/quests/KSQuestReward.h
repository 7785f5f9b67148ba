// One row of "QuestRewards": what finishing a quest gives. In the bingo
// product the "coins" text of a row names the room the quest unlocks. Owned
// by the collection that holds it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class KSQuestReward : public KSBasicVO {
public:
    static constexpr const char* kSheetName = "QuestRewards";
    static constexpr const char* kKeyColumn = "id";

    // A missing column leaves its text empty.
    void SetVOVariables() override;
    // Configuration rows are read-only: nothing is written back.
    void SetVODictionary() override {}

    std::string id;
    std::string coins;
    std::string points;
};

}  // namespace kestova
