// One wedge on its own: the icon of its own currency only, the payout shown
// and multiplied with a count that starts only when the wedge is animated,
// the label's opacity, tweened counts, the win highlight, the vertical text,
// and a wedge whose layout gives it no label or glow.
#include "rewards/dailybonus/KSWheelWedgeView.h"

#include "audio/AudioRecorder.h"
#include "engine/LogCapture.h"
#include "framework/core/BoxedNumber.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSIncrementerLabel.h"
#include "rewards/dailybonus/KSSpinWheelPayoutVO.h"
#include "rewards/dailybonus/KSWheelWedgeModel.h"
#include "support/DailyBonusWheelKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zobrin;

constexpr const char* kFonts = "DailyBonusWheelFontConfig.json";

class KSWheelWedgeViewTest : public zbrtest::DailyBonusWheelScene {
protected:
    // The wedge goes before the scene's own teardown. Build destroys the previous wedge, so one at
    // most is left here.
    void TearDown() override {
        if (wedge) wedge->Destroy();
        DailyBonusWheelScene::TearDown();
    }
    // A record as the sheet gives it; `withLayout` false builds nothing from a layout.
    KSWheelWedgeView* Build(int64_t payout, int32_t type, int32_t multiplier = 1, bool withFonts = true,
                            bool withLayout = true) {
        if (wedge) wedge->Destroy();
        auto* record = new KSSpinWheelPayoutVO();
        record->payout = payout;
        record->type = type;
        record->multiplier = multiplier;
        auto* model = new KSWheelWedgeModel(record);
        if (withLayout) model->AddLayout("SpinWheelWedge_layout_widget", 1);
        wedge = new KSWheelWedgeView("Segment_04");
        // Loaded before initWithModel; with the fonts left out the wedge ends up without a payout
        // label.
        if (withFonts) wedge->LoadFontConfig(kFonts, "");
        wedge->initWithModel(model);
        return wedge;
    }
    std::string Shown() const {
        return wedge->GetPayoutLabel() ? wedge->GetPayoutLabel()->GetText() : "<none>";
    }

    KSWheelWedgeView* wedge = nullptr;
};

TEST_F(KSWheelWedgeViewTest, ShowsOnlyTheIconOfItsOwnCurrency) {
    struct Case {
        // Types 5 and -1 match no icon in the layout and leave the wedge without one. The model
        // still hands the number back unchanged, as the cast at the end of the loop expects.
        int32_t type;
        const char* icon;
    } cases[] = {{0, "Cur_0"}, {1, "Cur_1"}, {2, "Cur_2"}, {5, nullptr}, {-1, nullptr}};
    for (const Case& c : cases) {
        Build(100, c.type);
        if (c.icon) {
            ASSERT_NE(wedge->GetCurrencyIcon(), nullptr) << c.type;
            EXPECT_EQ(wedge->GetCurrencyIcon()->getName(), c.icon);
        } else {
            EXPECT_EQ(wedge->GetCurrencyIcon(), nullptr) << c.type;
        }
        EXPECT_EQ(wedge->GetModel<KSWheelWedgeModel>()->GetCurrencyType(),
                  static_cast<KSCurrencyType>(c.type));
    }
}

TEST_F(KSWheelWedgeViewTest, TheMultipliedPayoutCountsUpOnlyOnceTheWedgeIsAnimated) {
    Build(2500, 0, 3);
    EXPECT_EQ(wedge->getPayout(), 7500);
    EXPECT_EQ(Shown(), "7,500");
    // Raises the payout to 7,500 * 2 at once but leaves the count waiting.
    wedge->SetBonusExtraMultiplier(2);
    EXPECT_EQ(wedge->getPayout(), 15000);
    wedge->SetAnimated(false);
    // 40 updates are more than the 30 the count takes, so a count started by SetAnimated(false)
    // would show.
    for (int i = 0; i < 40; ++i) wedge->UpdateWidgets();
    EXPECT_EQ(Shown(), "7,500");
    wedge->SetAnimated(true);
    wedge->UpdateWidgets();
    // One frame's share of the count: (15,000 - 7,500) / 30 = 250.
    EXPECT_EQ(Shown(), "7,750");
    for (int i = 0; i < 40; ++i) wedge->UpdateWidgets();
    EXPECT_EQ(Shown(), "15,000") << "the count ends on the new payout";
    // Replaces the payout as it is; the multipliers are not applied to 42.
    wedge->setPayout(42);
    EXPECT_EQ(wedge->getPayout(), 42);
}

TEST_F(KSWheelWedgeViewTest, OpacityAndTweenedCountsReachOnlyTheLabel) {
    Build(1000, 1);
    struct Case {
        float alpha;
        // The label's opacity on a scale of 0 to 255, cut down to a whole number: 0.5 * 255 =
        // 127.5 gives 127. Values outside 0 to 1 are clamped first, so 1.3 gives 255 and -0.2
        // gives 0.
        int opacity;
    } cases[] = {{1.0f, 255}, {0.5f, 127}, {0.0f, 0}, {1.3f, 255}, {-0.2f, 0}};
    for (const Case& c : cases) {
        wedge->SetAlpha(c.alpha);
        EXPECT_EQ(wedge->GetPayoutLabel()->GetAlpha(), c.opacity) << c.alpha;
    }
    EXPECT_FLOAT_EQ(wedge->GetWinGlow()->GetAlpha(), 1.0f) << "the glow keeps its own opacity";
    // The fraction is dropped, not rounded, so 123456.9 shows as 123,456. Completing the tween
    // leaves that text as it is.
    wedge->TweenUpdate(BoxedNumber<double>::numberWithValue(123456.9));
    EXPECT_EQ(Shown(), "123,456");
    wedge->TweenCompleted();
    EXPECT_EQ(Shown(), "123,456");
}

TEST_F(KSWheelWedgeViewTest, AWinLightsTheGlowWithItsSoundUntilTheWedgeIsReset) {
    Build(1000, 1);
    ASSERT_NE(wedge->GetWinGlow(), nullptr);
    EXPECT_FALSE(wedge->GetWinGlow()->IsVisible());
    wedge->HighlightWin();
    EXPECT_TRUE(wedge->GetWinGlow()->IsVisible());
    const auto calls = engine::hosttest::audioCalls();
    // A single call in the whole log shows that building the wedge is silent and that the
    // highlight plays its sound once.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].path, "KSDailyBonusWinAnim.mp3");
    EXPECT_FALSE(calls[0].loop);
    wedge->ResetWedge();
    EXPECT_FALSE(wedge->GetWinGlow()->IsVisible());
}

TEST_F(KSWheelWedgeViewTest, WritesATextDownwardsOneCharacterALine) {
    Build(1000, 1);
    engine::hosttest::LogCapture log;
    // Each character is followed by a line break, the last one included, so an empty text stays
    // empty.
    EXPECT_EQ(wedge->FormatLabelChars("abc"), "a\nb\nc\n");
    EXPECT_EQ(wedge->FormatLabelChars(""), "");
    EXPECT_TRUE(log.contains("finalStr: \na\nb\nc\n"));
    wedge->setWedgeAngle(45);
    EXPECT_FLOAT_EQ(wedge->getWedgeAngle(), 45);
}

TEST_F(KSWheelWedgeViewTest, WithoutALabelOrAGlowItsOperationsDoNothing) {
    // No font configuration: no label, so no payout either.
    Build(2500, 0, 2, false);
    EXPECT_EQ(wedge->GetPayoutLabel(), nullptr);
    EXPECT_EQ(wedge->getPayout(), 0);
    wedge->SetBonusExtraMultiplier(3);
    wedge->SetAnimated(true);
    wedge->SetAlpha(0.5f);
    wedge->TweenUpdate(BoxedNumber<double>::numberWithValue(10));
    wedge->UpdateWidgets();
    EXPECT_EQ(wedge->getPayout(), 0);
    // The model still has the record's 2,500 * 2. The extra multiplier of 3 given to the view does
    // not reach it.
    EXPECT_EQ(wedge->GetModel<KSWheelWedgeModel>()->GetPayout(), 5000);

    // No layout: nothing at all.
    Build(2500, 0, 1, true, false);
    EXPECT_EQ(wedge->GetWinGlow(), nullptr);
    EXPECT_EQ(wedge->GetCurrencyIcon(), nullptr);
    wedge->HighlightWin();
    wedge->ResetWedge();
    // The win sound depends on the glow: a highlight without one is silent too.
    EXPECT_TRUE(engine::hosttest::audioCalls().empty());
}

TEST_F(KSWheelWedgeViewTest, AWedgeModelWithoutARecordPaysNothing) {
    KSWheelWedgeModel model(nullptr);
    EXPECT_EQ(model.GetPayout(), 0);
    EXPECT_EQ(model.GetCurrencyType(), KSCurrencyTypeNone);
    auto* record = new KSSpinWheelPayoutVO();
    // Already beyond 32 bits before it is multiplied. The record is given to the model after
    // construction, and the payout is worked out from whichever record it holds.
    record->payout = 9000000000LL;
    record->multiplier = 4;
    model.setWheelPayoutVO(record);
    EXPECT_EQ(model.GetPayout(), 36000000000LL) << "64-bit throughout";
}

}  // namespace
