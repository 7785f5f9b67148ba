// The unlock achievement view built from its layout: which mark is shown
// (featured rooms and rooms open in the player's list count as unlocked, an
// empty criteria text means no achievement), the progress of the unlocking
// quest summed over its objectives and kept in the settings store, the
// criteria or "Unlocked", and the lock's pulse: its rhythm frame by frame and
// its end with the view.
#include "bingo/roominfo/AchievementInfoView.h"

#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "quests/KSQuestManager.h"
#include "support/QuestTestKit.h"
#include "support/RoomInfoTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using whitelabel::AchievementInfoView;

class AchievementInfoViewTest : public zbrtest::RoomInfoTest {
protected:
    // Built the way the room info popup builds it (texts it does not read).
    static AchievementInfoView* Build(const std::string& roomId) {
        auto* view = new AchievementInfoView("AchievmentInfo" + roomId);
        auto* model = new zobrin::KSGenericWidgetModel<std::vector<std::string>>(
            std::vector<std::string>{"25", "100", "5"});
        model->AddLayout("AchievmentView_layout_widget", 1);
        view->initWithModel(model);
        return view;
    }
};

TEST_F(AchievementInfoViewTest, TheMarksTextsAndStoredProgressFollowTheRoomsUnlockState) {
    const struct {
        const char* name;
        const char* machine;  // extra members of the catalogue row; null: no machine
        const char* enabled;  // the player's room entry; null: none
        const char* criteria;
        const char* quest;
        const char* stored;  // progress stored before; null: none
        bool lock;
        const char* progress;
        const char* text;
    } cases[] = {
        {"locked with a known quest", "", "false", "Win 3 bingos", "q2", "1/4", true, "2/8", "Win 3 bingos"},
        {"locked, unknown quest", "", "false", "Win 3 bingos", "q_gone", "1/4", true, "1/4", "Win 3 bingos"},
        {"locked, unknown quest, nothing stored", "", nullptr, "Win", "q_gone", nullptr, true, "", "Win"},
        {"locked without an achievement", "", "false", "", "q2", nullptr, false, "2/8", ""},
        {"open in the player's list", R"("machine_featured":false)", "true", "Win", "q2", "1/4", false, "",
         "Unlocked"},
        {"featured though not enabled", R"("machine_featured":true)", "false", "Win", "q2", "1/4", false, "",
         "Unlocked"},
        {"no machine, not enabled", nullptr, "false", "Win", "q2", nullptr, true, "2/8", "Win"},
        {"no machine, enabled", nullptr, "true", "Win", "q2", nullptr, false, "", "Unlocked"},
    };
    std::string rooms, infoRows, list;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string id = "Room" + std::to_string(i);
        if (cases[i].machine)
            rooms += std::string(rooms.empty() ? "" : ",") + R"({"machine_identifier":")" + id + "\"" +
                     (*cases[i].machine ? std::string(",") + cases[i].machine : "") + "}";
        infoRows += std::string(i == 0 ? "" : ",") + R"({"machineID":")" + id + R"(","unlockCriteria":")" +
                    cases[i].criteria + R"(","unlockQuest":")" + cases[i].quest + R"("})";
        if (cases[i].enabled)
            list += std::string(list.empty() ? "" : ",") + "\"" + id + R"(":{"enabled":)" + cases[i].enabled +
                    "}";
        if (cases[i].stored)
            zobrin::ZBRUserDefaults::standardUserDefaults()->setString(cases[i].stored,
                                                                       "ProgressString" + id);
    }
    Rooms("[" + rooms + "]", {});
    Sheets(R"({"machineInfo":[)" + infoRows + "]}");
    // The first objective done twice; the second unknown to the record; a
    // third whose entry is not a dictionary.
    Record(R"({"bingo":{"machineList":{)" + list + R"(}},"objectiveDetails":{"o1":{"ct":"2"},"o3":"7"}})");
    zbrtest::AddQuestSheets(
        R"({"Objectives":[{"id":"o1","count":"3"},{"id":"o2","count":"5"},{"id":"o3","count":"0"}],
        "ObjectiveLists":[{"id":"l1","objectives":["o1","o2"]},{"id":"l2","objectives":["o3"]}],
        "Quests":[{"id":"q2","objectiveLists":["l1","l2"]}]})");
    zbrtest::LoadQuests(zbrtest::QuestJson("{}"));

    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string id = "Room" + std::to_string(i);
        AchievementInfoView* view = Build(id);
        EXPECT_EQ(view->GetRoomId(), id);
        EXPECT_EQ(HasChild(view, "Lock"), c.lock);
        EXPECT_EQ(HasChild(view, "Unlock"), !c.lock);
        EXPECT_EQ(view->GetLockImage() != nullptr, c.lock);
        EXPECT_EQ(zobrin::Tweener::IsTweenerActive(), c.lock) << "the lock pulses, nothing else does";
        EXPECT_FALSE(HasChild(view, "Badge"));
        EXPECT_EQ(LabelText(view, "ProgressTxt"), c.progress);
        EXPECT_EQ(LabelText(view, "AchievmentTxt"), c.text);
        EXPECT_EQ(zobrin::ZBRUserDefaults::standardUserDefaults()->getString("ProgressString" + id),
                  c.progress);
        view->Destroy();
        EXPECT_FALSE(zobrin::Tweener::IsTweenerActive());
    }
    // Written to the store, not only kept in memory.
    zobrin::ZBRUserDefaults::Purge();
    EXPECT_EQ(zobrin::ZBRUserDefaults::standardUserDefaults()->getString("ProgressStringRoom0"), "2/8");
}

TEST_F(AchievementInfoViewTest, TheLockPulsesOnceWaitsAndThenPulsesTwiceAndWaitsTwiceInTurn) {
    Rooms(R"([{"machine_identifier":"Room7"}])", {});
    Sheets(R"({"machineInfo":[{"machineID":"Room7","unlockCriteria":"Win"}]})");
    AchievementInfoView* view = Build("Room7");
    zobrin::ZBRBasicObject* lock = view->GetLockImage();
    ASSERT_NE(lock, nullptr);

    // Each finished cycle is a pulse (the lock grew) or a wait (it did not).
    std::string cycles;
    float largest = 1.0f;
    float peak = 1.0f;
    int cycleStart = 0;
    std::vector<int> lengths;
    for (int frame = 1; frame <= 400 && cycles.size() < 10; ++frame) {
        const int before = view->GetPulseCount();
        zobrin::Tweener::UpdateTweens();
        largest = std::max(largest, lock->GetScaleFromCenter());
        peak = std::max(peak, largest);
        if (view->GetPulseCount() != before) {
            cycles += largest > 1.1f ? 'P' : 'W';
            lengths.push_back(frame - cycleStart);
            cycleStart = frame;
            largest = lock->GetScaleFromCenter();
        }
    }
    EXPECT_EQ(cycles, "PWPPWWPPWW");
    // Up and down over 12 frames each, waits of 20.
    for (size_t i = 0; i < lengths.size(); ++i) EXPECT_NEAR(lengths[i], cycles[i] == 'P' ? 24 : 20, 1) << i;
    EXPECT_NEAR(peak, 1.2f, 1e-4);

    view->Destroy();
    EXPECT_FALSE(zobrin::Tweener::IsTweenerActive());
}

}  // namespace
