// The collectible set overview: its container of the old collectibles, the
// first card under its fixed id, a tapped collectible's card replacing it
// (again for the same id), the labels' texts and the back button reaching
// the delegate.
#include "quests/CollectibleSetView.h"

#include "bingo/bonusgame/CollectibleDescriptionView.h"
#include "quests/CollectibleVO.h"
#include "support/CollectibleTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lvb::CollectibleSetView;

class Back : public lvb::CollectibleSetViewDelegate {
public:
    void OnBackToSummaryClicked() override { ++count; }
    int count = 0;
};

class CollectibleSetViewTest : public zbrtest::CollectibleTest {
protected:
    void SetUp() override {
        CollectibleTest::SetUp();
        Sheets(R"({"collectibles":[{"id":"o1","name":"Old One","feedImageUrl":"o1.png"},
                                   {"id":"o2","name":"Old Two","feedImageUrl":"o2.png"}]})");
        Packs({{"LVB_C_OLD", "Collectibles/Old"}});
        view = new CollectibleSetView("Harbour Lights", Ids({"o2", "o1"}));
        auto* model = new lvb::CollectibleSetModel();
        model->AddLayout("CollectibleOverview_layout_widget", 1);
        view->initWithModel(model);
        view->SetDelegate(&back);
    }
    void TearDown() override {
        view->Destroy();
        CollectibleTest::TearDown();
    }
    CollectibleSetView* view = nullptr;
    Back back;
};

TEST_F(CollectibleSetViewTest, TheFirstCardHasItsFixedIdAndATapReplacesIt) {
    ASSERT_NE(view->GetContainer(), nullptr);
    EXPECT_EQ(view->GetContainer()->GetWidgetId(), "Harbour Lights:CollectibleScroller");
    EXPECT_EQ(view->GetContainer()->GetOrigin().x, 50);
    EXPECT_EQ(view->GetContainer()->GetOrigin().y, 100);
    EXPECT_NE(view->GetContainer()->GetCollectibleView("o2"), nullptr);
    ASSERT_NE(view->GetDescription(), nullptr);
    EXPECT_EQ(view->GetDescription()->GetWidgetId(), "CollectibleDescription:First Element");
    EXPECT_EQ(view->GetDescription()->GetOrigin().x, 240);
    EXPECT_EQ(view->GetDescription()->GetOrigin().y, 120);
    EXPECT_EQ(view->GetDescription()->GetModel<lvb::CollectibleDescriptionModel>()->GetVO()->id, "o2");

    view->OnCollectibleTap("o1");
    ASSERT_NE(view->GetDescription(), nullptr);
    EXPECT_EQ(view->GetDescription()->GetWidgetId(), "CollectibleDescription:o1");
    EXPECT_EQ(view->GetWidget("CollectibleDescription:First Element"), nullptr);
    // The same one again: a new card for it, the old one gone from the children.
    const size_t children = view->getChildren().size();
    view->OnCollectibleTap("o1");
    EXPECT_EQ(view->getChildren().size(), children);
    EXPECT_EQ(view->GetWidget("CollectibleDescription:o1"), view->GetDescription());
    EXPECT_EQ(view->GetDescription()->GetWidgetId(), "CollectibleDescription:o1");
    EXPECT_EQ(view->GetDescription()->GetOrigin().x, 240);
}

TEST_F(CollectibleSetViewTest, TheLabelsShowTheRoomAndFixedTextsAndBackReachesTheDelegate) {
    EXPECT_EQ(LabelText(view, "RoomName"), "Harbour Lights");
    EXPECT_EQ(LabelText(view, "powerupText"), "5");
    EXPECT_EQ(LabelText(view, "energyText"), "50");
    // The back button at (50, 40), 40 by 20 points.
    view->HandleTouchAtX(50, 40);
    view->HandleTouchEndAtX(50, 40);
    EXPECT_EQ(back.count, 1);
}

}  // namespace
