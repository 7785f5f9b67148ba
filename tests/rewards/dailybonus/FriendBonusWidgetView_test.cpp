// The friend stage panel over a table of bonuses per friend and friend
// counts: its labels at creation and at each refresh, the grey zeroes of a
// stage that gives nothing, enabling, the currency icon, and what it builds
// from its layout.
#include "rewards/dailybonus/FriendBonusWidgetView.h"

#include "framework/display/ZBRBasicObject.h"
#include "rewards/dailybonus/FriendBonusWidgetController.h"
#include "rewards/dailybonus/FriendBonusWidgetModel.h"
#include "support/DailyBonusTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zobrin::FriendBonusWidgetModel;
using zobrin::FriendBonusWidgetView;

// The order sets the order of the joined text: bonus, friends and total, as in "1,000|3|3,000".
constexpr const char* kLabels[] = {"FriendBonusAmount", "FriendsNumber", "FriendBonusTotalAmount"};

class FriendBonusWidgetViewTest
    : public zbrtest::BonusStagePanelTest<FriendBonusWidgetView, FriendBonusWidgetModel> {
protected:
    // The model is configured inside the callback, so the panel already has its numbers when it
    // writes its labels for the first time.
    void Build(int64_t perFriend, int friends) {
        BuildPanel([&](FriendBonusWidgetModel* m) { m->ConfigureFriendBonus(perFriend, friends); });
    }
    std::string Labels() const { return LabelTexts(kLabels); }
};

TEST_F(FriendBonusWidgetViewTest, ItShowsTheBonusPerFriendTheFriendsAndTheirTotalOrGreyZeroes) {
    struct Case {
        int64_t perFriend;
        int friends;
        int64_t total;
        const char* labels;
        bool disabled;
    };
    // The total is the product, 1,234,567 x 12 = 14,814,804, and the fourth row takes both bonus
    // and total past 32 bits. If either factor is 0, all three labels read 0, even the one whose
    // own number is not.
    const Case cases[] = {
        {1000, 1, 1000, "1,000|1|1,000", false},
        {1000, 3, 3000, "1,000|3|3,000", false},
        {1234567, 12, 14814804, "1,234,567|12|14,814,804", false},
        {5000000000LL, 2, 10000000000LL, "5,000,000,000|2|10,000,000,000", false},
        {1000, 0, 0, "0|0|0", true},
        {0, 5, 0, "0|0|0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.perFriend) + " x " + std::to_string(c.friends));
        Build(c.perFriend, c.friends);
        // The model keeps the configured numbers for a disabled stage too: with 1000 and 0 friends
        // it still returns 1000 while the label shows 0.
        EXPECT_EQ(model->GetFriendBonus(), c.perFriend);
        EXPECT_EQ(model->GetFriendsCount(), c.friends);
        EXPECT_EQ(model->GetFriendTotalBonus(), c.total);
        EXPECT_EQ(Labels(), c.labels) << "at creation";
        EXPECT_EQ(view->GetLiveLabels(), !c.disabled);
        // One shade applies to the background and the labels alike: half for a disabled panel,
        // full for a live one.
        const float shade = c.disabled ? 0.5f : 1.0f;
        ASSERT_NE(view->GetBackground(), nullptr);
        EXPECT_FLOAT_EQ(view->GetBackground()->GetColor().r, shade);
        for (const char* name : kLabels) EXPECT_NEAR(LabelShade(view, name), shade, 0.01f) << name;
        // A refresh rewrites a live panel's labels from the model and must leave a disabled
        // panel's zeroes in place.
        Frames(view, 1);
        EXPECT_EQ(Labels(), c.labels) << "after a refresh";
    }
}

TEST_F(FriendBonusWidgetViewTest, ALivePanelFollowsItsModelAndADisabledOneKeepsItsZeroes) {
    Build(100, 2);
    // Only the model changes here; the next refresh has to pick up 2,500 x 4 = 10,000.
    model->ConfigureFriendBonus(2500, 4);
    Frames(view, 1);
    EXPECT_EQ(Labels(), "2,500|4|10,000");
    view->DisableWidget();
    // The zeroes are written by DisableWidget itself, with no frame in between.
    EXPECT_EQ(Labels(), "0|0|0");
    // A panel still following its model would show "7|7|49" after this.
    model->ConfigureFriendBonus(7, 7);
    Frames(view, 1);
    EXPECT_EQ(Labels(), "0|0|0");
    // Enabling restores the colours but neither the texts nor the rewriting.
    view->EnableWidget();
    Frames(view, 1);
    EXPECT_EQ(Labels(), "0|0|0");
    EXPECT_FALSE(view->GetLiveLabels());
    EXPECT_FLOAT_EQ(view->GetBackground()->GetColor().r, 1.0f);
    for (const char* name : kLabels) EXPECT_NEAR(LabelShade(view, name), 1.0f, 0.01f) << name;
}

TEST_F(FriendBonusWidgetViewTest, TheCurrencyIconIsShownOnceAndTakesTheGreyOnlyOnceFound) {
    Build(100, 2);
    // All three icons start hidden, and the refresh after a currency is set reveals one of them.
    for (const char* icon : {"Cur_0", "Cur_1", "Cur_2"})
        EXPECT_FALSE(view->GetLayoutObjectByName(icon)->IsVisible());
    view->DisableWidget();  // before the icon is known: the icon is left alone
    model->SetBonusPayoutCurrency(zobrin::KSCurrencyTypeSecondary);
    // The icon is looked up on a refresh even though the panel is disabled. It appears in full
    // colour, because the grey was applied before there was an icon to take it.
    Frames(view, 1);
    ASSERT_EQ(view->GetCurrencyIcon(), view->GetLayoutObjectByName("Cur_1"));
    EXPECT_TRUE(view->GetCurrencyIcon()->IsVisible());
    EXPECT_FLOAT_EQ(view->GetCurrencyIcon()->GetColor().r, 1.0f);
    // A later currency change must neither swap the icon nor reveal a second one.
    model->SetBonusPayoutCurrency(zobrin::KSCurrencyTypePrimary);
    Frames(view, 1);
    EXPECT_EQ(view->GetCurrencyIcon(), view->GetLayoutObjectByName("Cur_1")) << "chosen once";
    EXPECT_FALSE(view->GetLayoutObjectByName("Cur_0")->IsVisible());
    // Disabling again, now that the icon is known, greys it along with the rest.
    view->DisableWidget();
    EXPECT_FLOAT_EQ(view->GetCurrencyIcon()->GetColor().r, 0.5f);
}

TEST_F(FriendBonusWidgetViewTest, ItBuildsOnlyTheEntriesItKnows) {
    Build(100, 2);
    // Three labels and three icons; the background is drawn, not handed back.
    EXPECT_EQ(view->GetLayoutObjectCount(), 6);
    // Neither of these names gives an object, so a new kind of layout entry needs its own handling
    // in the view before it appears.
    EXPECT_EQ(view->GetLayoutObjectByName("FriendTitle"), nullptr);
    EXPECT_EQ(view->GetLayoutObjectByName("InfoBtn"), nullptr);
    EXPECT_EQ(view->GetBackground()->getName(), "FriendBonusWidgetBG");
    // The background is found among the children by type, which is why the count of six above
    // leaves it out.
    EXPECT_EQ(view->getChildrenByType("BG").size(), 1u);
    // Built by hand just to read its name, and deleted here while the fixture's model and view are
    // still alive.
    auto* controller = new zobrin::FriendBonusWidgetController(
        model, view, zobrin::FriendBonusWidgetController::kControllerName);
    EXPECT_EQ(controller->GetControllerName(), "FriendBonusWidgetController");
    delete controller;
}

}  // namespace
