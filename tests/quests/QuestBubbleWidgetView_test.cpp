// The quest bubble of the room maps: the unlocking quest's progress summed
// over its objectives from the player's quest record and stored per room, the
// stored text when the quest is unknown, the unlock condition, and the flip
// and pop when it loads.
#include "quests/QuestBubbleWidgetView.h"

#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "support/QuestTestKit.h"
#include "support/RoomInfoTestKit.h"

#include <gtest/gtest.h>

namespace {

using kestova::QuestBubbleWidgetView;

class QuestBubbleWidgetViewTest : public zbrtest::RoomInfoTest {
protected:
    // The base fixture is set up first, and the quests load last, once the rooms, sheets and
    // player record they are tested with are in place.
    void SetUp() override {
        RoomInfoTest::SetUp();
        Rooms(
            R"([{"machine_identifier":"Room1"},{"machine_identifier":"Room2"},{"machine_identifier":"Room3"}])",
            {});
        Sheets(R"({"machineInfo":[{"machineID":"Room1","unlockQuest":"q1","unlockCriteria":"Win 15 rounds"},
                                  {"machineID":"Room2","unlockQuest":"q_over","unlockCriteria":"Win"},
                                  {"machineID":"Room3","unlockQuest":"q_gone","unlockCriteria":"Later"}]})");
        // q1 needs 10 + 5 = 15 over its two lists and q_over needs 10. Room3's q_gone is in none
        // of these sheets.
        zbrtest::AddQuestSheets(R"({
            "Objectives":[{"id":"o1","count":"10"},{"id":"o2","count":"5"},{"id":"o3","count":"10"}],
            "ObjectiveLists":[{"id":"l1","objectives":["o1"]},{"id":"l2","objectives":["o2"]},
                              {"id":"l3","objectives":["o3"]}],
            "Quests":[{"id":"q1","objectiveLists":["l1","l2"]},{"id":"q_over","objectiveLists":["l3"]}]})");
        // o2 has a sink but no ct, so it adds nothing and q1 stands at 4 + 0 of 15.
        Record(R"({"dailyChallengeDetails":{"objectiveDetails":{"o1":{"ct":"4"},"o2":{"sink":"9"},
                                                                 "o3":{"ct":"12"}}}})");
        zbrtest::LoadQuests(zbrtest::QuestJson("{}"));
    }
    // The origin is set before the caller runs OnViewLoad, because the flip depends on it. The
    // default of 20 is on the side that does not flip. The caller has to Destroy the bubble.
    static QuestBubbleWidgetView* Build(const std::string& roomId, int originX = 20) {
        auto* bubble = new QuestBubbleWidgetView("QuestBubbleWidget", roomId);
        bubble->LoadLayout("QuestBubble_Lumbra_layout_widget", 0);  // no sprite sheet here
        bubble->SetOrigin(originX, 40);
        return bubble;
    }
};

TEST_F(QuestBubbleWidgetViewTest, TheProgressOfTheUnlockingQuestIsShownAndStoredPerRoom) {
    zobrin::ZBRUserDefaults* store = zobrin::ZBRUserDefaults::standardUserDefaults();
    // Seeded before any bubble is built, so Room3 has a text to fall back on.
    store->setString("1/3", "ProgressStringRoom3");
    struct {
        const char* room;
        const char* progress;
        const char* condition;
    } cases[] = {
        {"Room1", "4/15", "Win 15 rounds"},
        {"Room2", "12/10", "Win"},  // not capped
        {"Room3", "1/3", "Later"},  // its quest is not loaded: the stored text stays
        {"Room9", "", ""},          // no machine info: no condition label
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        QuestBubbleWidgetView* bubble = Build(c.room);
        EXPECT_EQ(LabelText(bubble, "Unlockprogresstext"), c.progress);
        EXPECT_EQ(LabelText(bubble, "Unlockconditiontext"), c.condition);
        // An empty text could also come from a blank label, so the label's absence is checked
        // separately.
        EXPECT_EQ(HasChild(bubble, "Unlockconditiontext"), *c.condition != '\0');
        EXPECT_EQ(store->getString(std::string("ProgressString") + c.room), c.progress);
        bubble->Destroy();
    }
    // Saved at once, not only kept in memory.
    zobrin::ZBRUserDefaults::Purge();
    // The defaults are fetched again here, since `store` was taken before the purge.
    EXPECT_EQ(zobrin::ZBRUserDefaults::standardUserDefaults()->getString("ProgressStringRoom1"), "4/15");
}

// The limit is exclusive: an origin of 100 stays unflipped and 101 flips.
TEST_F(QuestBubbleWidgetViewTest, ABubbleRightOfOneHundredFlipsAndPopsFromFullSize) {
    struct {
        int originX;
        bool flipped;
    } cases[] = {{100, false}, {101, true}, {-5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.originX);
        QuestBubbleWidgetView* bubble = Build("Room1", c.originX);
        bubble->OnViewLoad();
        zobrin::ZBRBasicObject* info = bubble->GetLayoutObjectByName("BubbleInfo");
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->IsFlipHorizontal(), c.flipped);
        // This has to be checked before the frames run. The vertical scale stays at 1.0
        // throughout, so the scale alone would not show that a tween had started.
        EXPECT_TRUE(zobrin::Tweener::IsTweenerActive());
        for (int frame = 0; frame < 31; ++frame) {
            zobrin::Tweener::UpdateTweens();
            EXPECT_FLOAT_EQ(bubble->GetScaleY(), 1.0f) << "from 1.0 to 1.0";
        }
        bubble->Destroy();
        // A tween left over from this case would let the next case's active check pass without a
        // pop of its own.
        zobrin::Tweener::RemoveAllTweens();
    }
}

}  // namespace
