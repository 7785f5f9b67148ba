// The VIP meter widget: the tier pictures and the top-tier label from its
// layout, the 15-frame fill to the model's progression that a second request
// cannot restart, the reset, and a layout without a fill meter or a label.
#include "game/user/KSVIPMeterWidgetView.h"

#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSMeterObject.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/user/KSVIPMeterWidgetModel.h"
#include "support/UITestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::KSVIPMeterWidgetModel;
using kestova::KSVIPMeterWidgetView;
using zobrin::KSBMFontLabel;
using zobrin::KSMeterObject;
using zobrin::Tweener;
using zobrin::ZBRBasicObject;

constexpr const char* kLayout = "vip/VIPMeter_layout_widget";
// The stripped layout: the last test expects three children from it and neither the fill meter nor
// the label.
constexpr const char* kBareLayout = "vip/VIPMeterBare_layout_widget";
constexpr const char* kFontConfig = "vip/VIPMeterFontConfig.json";

// Owns the views its tests make. A test never destroys a view itself, so one that stops early at a
// failed ASSERT leaves nothing behind.
class VIPMeterWidgetTest : public zbrtest::UITestScene {
protected:
    // The views are destroyed before the base fixture is torn down, and the list is emptied so
    // that no destroyed pointer stays in it.
    void TearDown() override {
        for (KSVIPMeterWidgetView* view : views) view->Destroy();
        views.clear();
        UITestScene::TearDown();
    }

    // The view is listed before it is initialised, so TearDown reaches it whatever happens next.
    // The layout has to be in the model before initWithModel, as the tests find the children in
    // place as soon as this returns.
    KSVIPMeterWidgetView* Make(int tier, float progression, const char* layout = kLayout) {
        auto* view = new KSVIPMeterWidgetView(kFontConfig, "VIPMeter");
        views.push_back(view);
        auto* model = new KSVIPMeterWidgetModel(tier, progression);
        model->AddLayout(layout, 1);
        view->initWithModel(model);
        return view;
    }

    // Null has two meanings here: no child has the name, or the child that has it is not a
    // ZBRBasicObject. Callers assert the result before they use it.
    static ZBRBasicObject* Child(KSVIPMeterWidgetView* view, const std::string& name) {
        for (zobrin::ZBRDrawable* child : view->getChildren())
            if (child->getName() == name) return dynamic_cast<ZBRBasicObject*>(child);
        return nullptr;
    }

    // Keeps the order of the child list, so comparing the result checks the build order as well as
    // the names.
    static std::vector<std::string> ChildNames(KSVIPMeterWidgetView* view) {
        std::vector<std::string> names;
        for (zobrin::ZBRDrawable* child : view->getChildren()) names.push_back(child->getName());
        return names;
    }

    std::vector<KSVIPMeterWidgetView*> views;
};

TEST_F(VIPMeterWidgetTest, ModelStartsEmpty) {
    KSVIPMeterWidgetModel model;
    EXPECT_EQ(model.GetCurrentTier(), 0);
    EXPECT_EQ(model.GetCurrentProgression(), 0);
}

TEST_F(VIPMeterWidgetTest, TierPicturesAndTopTierLabelFollowTheTier) {
    // Covers the whole range from 0 to the top tier 5. The upper end is the special case: no next
    // tier to show, and the label becomes visible.
    for (int tier = 0; tier <= 5; ++tier) {
        SCOPED_TRACE(tier);
        KSVIPMeterWidgetView* view = Make(tier, 0.4f);
        // Only the five known entries are built, in layout order; the other
        // "VIP" and "Label" names and the other type build nothing.
        EXPECT_EQ(ChildNames(view), (std::vector<std::string>{"MeterBase", "MeterFill", "CurrentTierHolder",
                                                              "NextTierHolder", "UltimateVIP"}));

        ZBRBasicObject* current = Child(view, "CurrentTierHolder");
        ZBRBasicObject* next = Child(view, "NextTierHolder");
        ASSERT_TRUE(current && next);
        EXPECT_FALSE(current->IsAnimated());
        EXPECT_FALSE(next->IsAnimated());
        EXPECT_EQ(current->GetFrame(), tier);
        // The frame number is the tier itself: tier 2 shows frame 2 here and frame 3 in the next
        // holder. At tier 5 the next holder is hidden, so its frame is not checked.
        EXPECT_EQ(next->IsVisible(), tier != 5);
        if (tier != 5) {
            EXPECT_EQ(next->GetFrame(), tier + 1);
        }

        KSBMFontLabel* label = view->GetTopTierLabel();
        ASSERT_NE(label, nullptr);
        // The text is set at each tier; the tier decides visibility alone.
        EXPECT_EQ(label->GetText(), "ULTIMATE VIP");
        EXPECT_EQ(label->IsVisible(), tier == 5);

        KSMeterObject* fill = view->GetFillMeter();
        ASSERT_NE(fill, nullptr);
        // The getter must hand out the very child that the layout built, not a second meter beside
        // it.
        EXPECT_EQ(static_cast<ZBRBasicObject*>(fill), Child(view, "MeterFill"));
        EXPECT_EQ(fill->getMeterType(), zobrin::kMeterFillLeftToRight);
        // The meter already stands at the model's progression before a fill has been asked for.
        EXPECT_FLOAT_EQ(fill->getMeterLength(), 0.4f);
    }
}

TEST_F(VIPMeterWidgetTest, FillRunsFifteenFramesFromEmptyAndIgnoresASecondRequest) {
    KSVIPMeterWidgetView* view = Make(2, 0.6f);
    KSMeterObject* fill = view->GetFillMeter();
    KSBMFontLabel* label = view->GetTopTierLabel();
    ASSERT_TRUE(fill && label);

    view->ShowMeterFill();
    EXPECT_TRUE(view->IsFillInProgress());
    EXPECT_EQ(label->GetText(), "");
    // Starts below any valid length, so the first step passes the growth check; after that each
    // step has to exceed the one before it.
    float last = -1;
    for (int frame = 1; frame <= 14; ++frame) {
        Tweener::UpdateTweens();
        // Asked in the middle of the run. A restart from empty would drop the length below its
        // last value and fail the growth check on frame 8.
        if (frame == 7) view->ShowMeterFill();  // ignored: no restart, no second tween
        EXPECT_GT(fill->getMeterLength(), last) << frame;
        EXPECT_LT(fill->getMeterLength(), 0.6f) << frame;
        last = fill->getMeterLength();
        EXPECT_TRUE(view->IsFillInProgress()) << frame;
    }
    Tweener::UpdateTweens();
    EXPECT_FLOAT_EQ(fill->getMeterLength(), 0.6f);
    // The tween engine completes a tween on the step after its last value.
    EXPECT_TRUE(view->IsFillInProgress());
    EXPECT_EQ(label->GetText(), "");
    // The sixteenth step: fifteen move the length to 0.6, this one ends the fill and writes the
    // label.
    Tweener::UpdateTweens();
    EXPECT_FALSE(view->IsFillInProgress());
    // Written below the top tier too, where the label stays hidden.
    EXPECT_EQ(label->GetText(), "ULTIMATE VIP");
    EXPECT_FALSE(label->IsVisible());

    Tweener::UpdateTweens();  // nothing left running
    EXPECT_FLOAT_EQ(fill->getMeterLength(), 0.6f);

    // Idle again: a new request fills once more from empty.
    view->ShowMeterFill();
    Tweener::UpdateTweens();
    // The meter stood at 0.6 before the request, so a length under 0.1 after one step shows that
    // the new fill began from empty.
    EXPECT_LT(fill->getMeterLength(), 0.1f);
}

TEST_F(VIPMeterWidgetTest, ResetEmptiesTheMeterAndTheLabelAtAnyTime) {
    KSVIPMeterWidgetView* view = Make(5, 1.0f);
    view->ResetMeter();
    EXPECT_EQ(view->GetFillMeter()->getMeterLength(), 0);
    EXPECT_EQ(view->GetTopTierLabel()->GetText(), "");
    // The reset clears the text and leaves visibility alone: at tier 5 the label stays visible
    // with nothing in it.
    EXPECT_TRUE(view->GetTopTierLabel()->IsVisible());

    view->ShowMeterFill();
    // Five of the fifteen steps, so the reset below meets a fill that is still running.
    for (int frame = 0; frame < 5; ++frame) Tweener::UpdateTweens();
    view->ResetMeter();
    EXPECT_EQ(view->GetFillMeter()->getMeterLength(), 0);
    view->Draw();  // drawing keeps the length it has
    EXPECT_EQ(view->GetFillMeter()->getMeterLength(), 0);
}

TEST_F(VIPMeterWidgetTest, WithoutFillMeterOrLabelEverythingSkipsThem) {
    // Tier 5 is the case in which the label would be shown, so the code for the top tier has to
    // cope without one.
    KSVIPMeterWidgetView* view = Make(5, 0.5f, kBareLayout);
    EXPECT_EQ(view->GetFillMeter(), nullptr);
    EXPECT_EQ(view->GetTopTierLabel(), nullptr);
    EXPECT_EQ(ChildNames(view),
              (std::vector<std::string>{"MeterBase", "CurrentTierHolder", "NextTierHolder"}));

    view->Draw();
    view->ResetMeter();
    view->ShowMeterFill();
    EXPECT_TRUE(view->IsFillInProgress());
    // Counts from 0 to 15, which makes sixteen steps: fifteen for the fill and one for its
    // completion. The progress flag follows this timing even with no meter to move.
    for (int frame = 0; frame <= 15; ++frame) Tweener::UpdateTweens();
    EXPECT_FALSE(view->IsFillInProgress());
    // Called directly, with no fill running and no label to write to. There is nothing to compare;
    // the call just has to return.
    view->MeterFillUpComplete();
}

}  // namespace
