// One row of the conditions sheet: a comparison code, the type key it asks
// the action about and its values. A condition of code "E" on "QIDS" names
// prerequisite quests, one on "GENRE" the objective's genre; neither reaches
// the action's validations. Owned by the quest manager's conditions dictionary.
#pragma once

#include "framework/core/KSBasicVO.h"
#include "quests/KSQuestAction.h"

#include <map>
#include <string>
#include <vector>

namespace kestova {

class KSCondition : public KSBasicVO {
public:
    void SetVOVariables() override;
    // Configuration rows are read-only: nothing is written back.
    void SetVODictionary() override {}

    // Whether the action passes the condition; any code outside the known set fails.
    bool CheckAction(KSQuestAction* action);
    // As a prerequisite: true without values; for "QIDS" the AND of the named
    // quests' completion (values naming no loaded quest are ignored).
    bool GetActiveStatus();

    std::string GetGenre() const { return m_genre; }
    std::string GetType() const { return m_type; }
    std::string GetCondition() const { return m_condition; }
    engine::Array* GetValues() const { return m_values; }
    bool IsCountCondition() const { return m_code == Code::kCount; }
    bool IsQuestIdCondition() const { return m_questIdFlag; }
    bool IsGenreCondition() const { return m_genreFlag; }

private:
    // The comparison codes, read once from the row: every round asks every condition.
    enum class Code {
        kOther,
        kSequence,
        kNeighbours,
        kEqual,
        kNotEqual,
        kLess,
        kLessOrEqual,
        kGreater,
        kGreaterOrEqual,
        kContains,
        kNotContains,
        kCount
    };

    std::string ValueAt(unsigned int index) const;

    Code m_code = Code::kOther;
    // The values' texts in order, as the row holds them.
    std::vector<std::string> m_valueTexts;
    std::map<std::string, int32_t> m_valueCounts;
    std::string m_id;
    std::string m_condition;
    std::string m_type;
    engine::Array* m_values = nullptr;  // inside the row's parameters
    std::string m_genre;
    bool m_questIdFlag = false;
    bool m_genreFlag = false;
};

}  // namespace kestova
