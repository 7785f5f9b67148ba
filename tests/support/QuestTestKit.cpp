/*
 * Merges parsed quest sheets into the shared game data, builds a quest manager on them, and
 * answers quest conditions from maps that a test fills. Sheets belong in the game data before the
 * manager is loaded, because the manager is given sheet names and not the rows. Each scripted
 * question is appended to `asked` before its answer is looked up, so the log also holds questions
 * that nobody scripted.
 */
#include "support/QuestTestKit.h"

#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"

namespace zbrtest {

namespace {

// Looks up with find and not operator[], so an unscripted question leaves the test's map
// unchanged.
template <class T>
T Answer(const std::map<std::string, T>& answers, const std::string& key, T otherwise) {
    auto found = answers.find(key);
    return found == answers.end() ? otherwise : found->second;
}

}  // namespace

engine::Dictionary* QuestJson(const std::string& json) {
    // The cast gives null for a root that is not an object, such as an array, so callers get an
    // empty dictionary they can iterate without a check.
    auto* parsed = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
    return parsed ? parsed : engine::Dictionary::create();
}

void AddQuestSheets(const std::string& json) {
    kestova::KSGameDataManager* data = kestova::KSGameDataManager::GetInstance();
    engine::Dictionary* sheets = data->getGameData();
    if (!sheets) {
        data->setGameData(engine::Dictionary::create());
        sheets = data->getGameData();
    }
    engine::Dictionary* added = QuestJson(json);
    for (const auto& entry : *added) sheets->setObject(entry.object, entry.key);
}

kestova::KSQuestManager* LoadQuests(engine::Dictionary* questData) {
    kestova::KSQuestManager::DistroyDataAfterFBSync();
    kestova::KSQuestManager* quests = kestova::KSQuestManager::GetInstance();
    quests->SetUserQuestData(questData);
    quests->InitWithSheetNames("QuestSets", "Quests", "ObjectiveLists", "Objectives", "Conditions");
    return quests;
}

bool ScriptedQuestAction::EqualValidation(std::string type, std::string value) {
    // The tag goes to the log only: ("level", "5") is logged as "E:level:5" but looked up as
    // "level:5".
    asked.push_back("E:" + type + ":" + value);
    return Answer(equal, type + ":" + value, false);
}

bool ScriptedQuestAction::LessThanValidation(std::string type, std::string value) {
    asked.push_back("L:" + type + ":" + value);
    return Answer(less, type + ":" + value, false);
}

bool ScriptedQuestAction::GreaterThanValidation(std::string type, std::string value) {
    asked.push_back("G:" + type + ":" + value);
    return Answer(greater, type + ":" + value, false);
}

int32_t ScriptedQuestAction::FindValueIndex(std::string type, std::string value) {
    asked.push_back("I:" + type + ":" + value);
    return Answer(index, type + ":" + value, -1);
}

int32_t ScriptedQuestAction::FindValueCount(std::string type, std::string value) {
    asked.push_back("C:" + type + ":" + value);
    return Answer(count, type + ":" + value, 0);
}

int64_t ScriptedQuestAction::UpdateCount(std::string updateType) {
    asked.push_back("U:" + updateType);
    // The explicit type is needed: deduction would find int64_t from the map and int from the
    // literal 1, and fail to compile.
    return Answer<int64_t>(updates, updateType, 1);
}

bool ScriptedQuestAction::CheckGenre(std::string asked_genre) {
    asked.push_back("genre:" + asked_genre);
    return asked_genre == genre;
}

}  // namespace zbrtest
