// Conditions: every comparison code judged against a scripted action, which
// questions each code asks, and the prerequisite rule of "QIDS" conditions.
#include "quests/KSCondition.h"

#include "engine/AutoreleasePool.h"
#include "game/data/KSGameDataManager.h"
#include "support/QuestTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zbrtest::ScriptedQuestAction;

// Builds the condition through its JSON form, as quest data does. The values are pasted in without
// escaping, so they must not contain quotes or backslashes. The default type "T" has to match the
// keys that Script writes.
kestova::KSCondition* MakeCondition(const std::string& code, const std::vector<std::string>& values,
                                    const std::string& type = "T") {
    std::string list;
    // The comma goes in front of every value but the first: a and b become "a","b", and no values
    // leave an empty list.
    for (const std::string& value : values) list += (list.empty() ? "\"" : ",\"") + value + "\"";
    auto* condition = new kestova::KSCondition();
    condition->InitWithDictionary(zbrtest::QuestJson(R"({"id":"c","condition":")" + code + R"(","type":")" +
                                                     type + R"(","values":[)" + list + "]}"));
    return condition;
}

class KSConditionTest : public ::testing::Test {
protected:
    // The quest data and game data are shared by the whole process, so both are dropped after each
    // test, and the pool is drained last. Otherwise the quests of the prerequisite test would be
    // seen by later ones.
    void TearDown() override {
        kestova::KSQuestManager::DistroyDataAfterFBSync();
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        engine::AutoreleasePool::shared().drain();
    }
};

// One row of the table: a label for the trace, the comparison code, the condition's values, what
// the action will answer, and the expected verdict.
struct CodeCase {
    const char* name;
    const char* code;
    std::vector<std::string> values;
    // Scripted answers: "E:v", "L:v", "G:v" answer true; "I:v=n" and "C:v=n" set an index or a count.
    std::vector<std::string> answers;
    bool expected;
};

// Turns the short answers into the action's lookup tables. "I:B=3" splits into kind I, value B and
// number 3, and sets index["T:B"] to 3. An answer that is not listed stays unset, which the table
// uses for "not equal" and "not present".
void Script(ScriptedQuestAction& action, const std::vector<std::string>& answers) {
    for (const std::string& answer : answers) {
        const char kind = answer[0];
        std::string rest = answer.substr(2);
        const size_t eq = rest.find('=');
        // Without an "=" the position is npos, and substr then takes the whole rest, so "E:a"
        // gives the value a.
        const std::string value = rest.substr(0, eq);
        const int number = eq == std::string::npos ? 0 : std::stoi(rest.substr(eq + 1));
        const std::string key = "T:" + value;
        if (kind == 'E') action.equal[key] = true;
        if (kind == 'L') action.less[key] = true;
        if (kind == 'G') action.greater[key] = true;
        if (kind == 'I') action.index[key] = number;
        if (kind == 'C') action.count[key] = number;
    }
}

TEST_F(KSConditionTest, EveryCodeJudgesItsValuesAsTheTableHasIt) {
    // An empty value list fails every code here except S, which holds. N compares the positions of
    // the first and last value, one apart in either direction: 4 and 3 pass, 0 and 2 do not, and a
    // middle value must just be present, even at 9. S wants the values in order from position 0. C
    // needs as many of a value as the list repeats it, so A, A, B fails with a single A.
    const CodeCase cases[] = {
        {"E all equal", "E", {"a", "b"}, {"E:a", "E:b"}, true},
        {"E one differs", "E", {"a", "b"}, {"E:a"}, false},
        {"E no values", "E", {}, {}, false},
        {"NE none equal", "NE", {"a", "b"}, {}, true},
        {"NE one equal", "NE", {"a", "b"}, {"E:b"}, false},
        {"NE no values", "NE", {}, {}, false},
        {"LV below", "LV", {"a"}, {"L:a"}, true},
        {"LV not below", "LV", {"a"}, {"E:a"}, false},
        {"LE below", "LE", {"a"}, {"L:a"}, true},
        {"LE equal", "LE", {"a"}, {"E:a"}, true},
        {"LE above", "LE", {"a"}, {"G:a"}, false},
        {"GV above", "GV", {"a"}, {"G:a"}, true},
        {"GV equal", "GV", {"a"}, {"E:a"}, false},
        {"GE above", "GE", {"a"}, {"G:a"}, true},
        {"GE equal", "GE", {"a", "b"}, {"E:a", "G:b"}, true},
        {"GE below", "GE", {"a"}, {"L:a"}, false},
        {"GV no values", "GV", {}, {}, false},
        {"N neighbours, reversed", "N", {"A", "B"}, {"I:B=3", "I:A=4"}, true},
        {"N neighbours", "N", {"A", "B"}, {"I:A=6", "I:B=7"}, true},
        {"N apart", "N", {"A", "B"}, {"I:A=0", "I:B=2"}, false},
        {"N middle value only present", "N", {"A", "X", "B"}, {"I:A=1", "I:X=9", "I:B=2"}, true},
        {"N missing", "N", {"A", "B"}, {"I:A=0"}, false},
        {"N no values", "N", {}, {}, false},
        {"S opens the sequence", "S", {"A", "B"}, {"I:A=0", "I:B=1"}, true},
        {"S reversed", "S", {"A", "B"}, {"I:B=0", "I:A=1"}, false},
        {"S after another", "S", {"A", "B"}, {"I:A=1", "I:B=2"}, false},
        {"S no values", "S", {}, {}, true},
        {"C one A of two", "C", {"A", "A", "B"}, {"C:A=1", "C:B=1"}, false},
        {"C two A and a B", "C", {"A", "A", "B"}, {"C:A=2", "C:B=1"}, true},
        {"C missing", "C", {"A"}, {}, false},
        {"C no values", "C", {}, {}, false},
        {"NC absent", "NC", {"A"}, {}, true},
        {"NC present", "NC", {"A"}, {"C:A=1"}, false},
        {"NC no values", "NC", {}, {}, false},
        {"CNT present", "CNT", {"A"}, {"C:A=4"}, true},
        {"CNT absent", "CNT", {"A"}, {}, false},
        {"CNT no values", "CNT", {}, {}, false},
        {"unknown code", "EQ", {"a"}, {"E:a", "L:a", "G:a", "I:a=0", "C:a=1"}, false},
        {"code in lower case", "e", {"a"}, {"E:a"}, false},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        kestova::KSCondition* condition = MakeCondition(c.code, c.values);
        // A new action for every row, so answers scripted for one case cannot decide the next.
        ScriptedQuestAction action;
        Script(action, c.answers);
        EXPECT_EQ(condition->CheckAction(&action), c.expected);
    }
}

TEST_F(KSConditionTest, OrderTestsAskForEqualityOnlyWhereTheOrderFailedAndTheFirstFailureEndsTheVisit) {
    ScriptedQuestAction action;
    action.less["T:a"] = true;
    action.equal["T:b"] = true;
    EXPECT_TRUE(MakeCondition("LE", {"a", "b"})->CheckAction(&action));
    // Each entry reads question, type, value. For a the order test already holds, so equality is
    // not asked; for b it fails, so equality follows.
    EXPECT_EQ(action.asked, (std::vector<std::string>{"L:T:a", "L:T:b", "E:T:b"}));

    // The log grows with each question, so it is emptied before the second condition is judged.
    action.asked.clear();
    // The value x fails first and ends the visit: b is never asked about, although it would have
    // answered equal.
    EXPECT_FALSE(MakeCondition("E", {"x", "b", "a"})->CheckAction(&action));
    EXPECT_EQ(action.asked, (std::vector<std::string>{"E:T:x"}));
}

TEST_F(KSConditionTest, QuestIdAndGenreConditionsAreMarkedAndTheLastGenreWins) {
    kestova::KSCondition* quests = MakeCondition("E", {"qids1"}, "QIDS");
    EXPECT_TRUE(quests->IsQuestIdCondition());
    EXPECT_FALSE(quests->IsGenreCondition());
    kestova::KSCondition* genre = MakeCondition("E", {"SLOTS", "BINGO"}, "GENRE");
    EXPECT_TRUE(genre->IsGenreCondition());
    // A condition keeps a single genre, so with two values the later one replaces the earlier.
    EXPECT_EQ(genre->GetGenre(), "BINGO");
    // Only the code "E" marks them.
    EXPECT_FALSE(MakeCondition("NE", {"qids1"}, "QIDS")->IsQuestIdCondition());
    EXPECT_FALSE(MakeCondition("C", {"BINGO"}, "GENRE")->IsGenreCondition());
    // With a code other than "E" the genre is not even stored, so the text stays empty.
    EXPECT_EQ(MakeCondition("C", {"BINGO"}, "GENRE")->GetGenre(), "");
}

TEST_F(KSConditionTest, APrerequisiteHoldsWhileEveryNamedLoadedQuestIsComplete) {
    // q1 complete at load (its objective needs 0), q2 not; "qids" names "q".
    zbrtest::AddQuestSheets(R"({
        "Objectives":[{"id":"o1","count":"0"},{"id":"o2","count":"3"}],
        "ObjectiveLists":[{"id":"l1","objectives":["o1"]},{"id":"l2","objectives":["o2"]}],
        "Quests":[{"id":"q1","objectiveLists":["l1"]},{"id":"q2","objectiveLists":["l2"]}]})");
    // No saved progress is given, so completion follows from the counts alone: o1 needs 0 and is
    // done at once, o2 needs 3 and is not.
    zbrtest::LoadQuests(zbrtest::QuestJson(R"({"objectiveDetails":{}})"));
    // An unfinished quest among the names blocks the condition, as q2 does in the third row. A
    // name without a loaded quest, such as qids77, is passed over and does not block. In the last
    // two rows the same unfinished qids2 has no effect, because the type is not "QIDS".
    struct {
        std::vector<std::string> values;
        const char* type;
        bool active;
    } cases[] = {
        {{}, "QIDS", true},
        {{"qids1"}, "QIDS", true},
        {{"qids1", "qids2"}, "QIDS", false},
        {{"qids1", "qids77"}, "QIDS", true},
        {{"qids2"}, "GENRE", true},
        {{"qids2"}, "BR", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values.size());
        // No action is involved here: the status comes from the loaded quests, so LoadQuests has
        // to run before it is asked.
        EXPECT_EQ(MakeCondition("E", c.values, c.type)->GetActiveStatus(), c.active);
    }
}

}  // namespace
