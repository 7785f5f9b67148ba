// The set overview of the collectibles tab: the room name and the set's
// collectible ids as given, the back-to-summary button built from its layout
// entry alone and telling the delegate, and taps on the set's collectibles
// recorded while other ids are not.
#include "quests/CollectibleSetView.h"

#include "engine/Array.h"
#include "engine/String.h"
#include "framework/ui/controls/KSButton.h"
#include "support/InventoryTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::CollectibleSetModel;
using kestova::CollectibleSetView;

class BackLog : public kestova::CollectibleSetViewDelegate {
public:
    void OnBackToSummaryClicked() override { ++backs; }
    int backs = 0;
};

class CollectibleSetViewTest : public zbrtest::InventoryTest {
protected:
    void TearDown() override {
        if (view) view->Destroy();
        InventoryTest::TearDown();
    }
    CollectibleSetView* Build(engine::Array* collectibles) {
        view = new CollectibleSetView("Old Forest", collectibles);
        auto* model = new CollectibleSetModel();
        model->AddLayout("CollectibleOverview_layout_widget", 1);
        view->initWithModel(model);
        return view;
    }
    static void Tap(CollectibleSetView* target, int x, int y) {
        target->HandleTouchAtX(x, y);
        target->HandleTouchEndAtX(x, y);
    }
    CollectibleSetView* view = nullptr;
};

TEST_F(CollectibleSetViewTest, TheBackButtonTellsTheDelegateAndTheOtherButtonIsNotBuilt) {
    auto* ids = engine::Array::create();
    for (const char* id : {"of1", "of2"}) ids->addObject(engine::String::create(id));
    Build(ids);
    EXPECT_EQ(view->GetRoomName(), "Old Forest");
    EXPECT_EQ(view->GetCollectibleIds(), (std::vector<std::string>{"of1", "of2"}));
    EXPECT_NE(ChildOf<zobrin::KSButton>(view, "BackToSummary"), nullptr);
    EXPECT_EQ(ChildOf<zobrin::KSButton>(view, "Close"), nullptr);

    BackLog log;
    Tap(view, 50, 40);  // no delegate yet: nothing to tell
    view->SetDelegate(&log);
    Tap(view, 150, 40);  // where the entry that builds nothing stands
    EXPECT_EQ(log.backs, 0);
    Tap(view, 50, 40);
    EXPECT_EQ(log.backs, 1);
}

TEST_F(CollectibleSetViewTest, TapsOnTheSetsCollectiblesAreRecorded) {
    auto* ids = engine::Array::create();
    for (const char* id : {"of1", "of2"}) ids->addObject(engine::String::create(id));
    Build(ids);
    for (const char* id : {"of2", "h1", "", "of1"}) view->CollectibleTapped(id);
    EXPECT_EQ(view->GetTaps(), (std::vector<std::string>{"of2", "of1"}));

    view->Destroy();
    Build(nullptr);
    EXPECT_TRUE(view->GetCollectibleIds().empty());
    view->CollectibleTapped("of1");
    EXPECT_TRUE(view->GetTaps().empty());
}

}  // namespace
