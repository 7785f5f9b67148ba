// The bonus game's collectible scroller: item states read from the player's
// record, a tick written back into it, all placed, the states reset and read
// again, and touches on cells telling the delegate of a touch and of a tap.
#include "quests/CollectibleContainerView.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRString.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::CollectibleContainerView;

class CellLog : public kestova::CollectibleContainerViewDelegate {
public:
    void OnCollectibleTouched(std::string id) override { calls.push_back("touched " + id); }
    void OnCollectibleTap(std::string id) override { calls.push_back("tap " + id); }
    std::vector<std::string> calls;
};

class CollectibleContainerViewTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
        record = kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>();
        ASSERT_NE(record, nullptr);
    }
    void TearDown() override {
        if (view) view->Destroy();
        engine::AutoreleasePool::shared().drain();
        HubTest::TearDown();
    }
    void Build(const std::vector<std::string>& ids) {
        auto* list = engine::Array::create();
        for (const std::string& id : ids) list->addObject(zobrin::ZBRString::createWithString(id));
        view = new CollectibleContainerView("CollectiblesEngagement", "ha_set", list);
        zobrin::layoutData entry;
        entry.x = 100;
        entry.y = 50;
        entry.w = 200;  // 100 x 40 points at (50, 30): two cells of 50
        entry.h = 80;
        view->InitWithLayoutData(entry);
        view->SetDelegate(&log);
    }
    void State(const std::string& id, int state) {
        record->GetCollectibleStates()->setObject(zobrin::ZBRString::createWithInt(state), id);
    }

    lvb::LVBUserData* record = nullptr;
    CollectibleContainerView* view = nullptr;
    CellLog log;
};

TEST_F(CollectibleContainerViewTest, StatesComeFromTheRecordAndATickIsWrittenBack) {
    State("ha_lamp", 1);
    State("ha_key", 0);
    State("ha_coin", 2);
    Build({"ha_lamp", "ha_key", "ha_coin"});
    EXPECT_EQ(view->GetCollectibleState("ha_lamp"), 1);
    EXPECT_EQ(view->GetCollectibleState("ha_key"), 0);
    EXPECT_EQ(view->GetCollectibleState("ha_coin"), 2);
    EXPECT_EQ(view->GetCollectibleState("not_in_set"), 0);
    EXPECT_FALSE(view->CheckAllPlaced());

    view->SetTick("ha_lamp");
    view->SetTick("ha_key");
    view->SetTick("not_in_set");
    EXPECT_TRUE(view->CheckAllPlaced());
    EXPECT_EQ(record->GetCollectibleStates()->objectForKey("not_in_set"), nullptr);
    view->ResetCollectibleStates();
    EXPECT_EQ(view->GetCollectibleState("ha_lamp"), 0);
    view->SetCollectiblesState();
    EXPECT_EQ(view->GetCollectibleState("ha_lamp"), 2) << "the tick is in the record";
}

TEST_F(CollectibleContainerViewTest, AnEmptySetIsNeverAllPlaced) {
    Build({});
    EXPECT_FALSE(view->CheckAllPlaced());
}

TEST_F(CollectibleContainerViewTest, ATouchOnACellIsReportedAndALiftOnTheSameCellIsATap) {
    Build({"ha_lamp", "ha_key"});
    // Cells: ha_lamp from x 50 to 100, ha_key from 100 to 150; y from 30 to 70.
    EXPECT_TRUE(view->HandleTouchAtX(60, 40));
    EXPECT_TRUE(view->HandleTouchEndAtX(70, 45));
    EXPECT_TRUE(view->HandleTouchAtX(120, 60));
    view->HandleTouchMoveAtX(300, 60);  // the drag leaves the cell
    EXPECT_FALSE(view->HandleTouchEndAtX(120, 60));
    EXPECT_FALSE(view->HandleTouchAtX(20, 40)) << "outside every cell";
    EXPECT_EQ(log.calls, (std::vector<std::string>{"touched ha_lamp", "tap ha_lamp", "touched ha_key"}));
}

}  // namespace
