// The level badge on its own: its layout moved by the origin, the order in
// which it tells its delegate of the flight with every step's value, the
// ribbon's pulse, the star burst advancing as it is drawn, and a layout
// without the optional highlights.
#include "rewards/levelup/KSLevelAnimation.h"
#include "rewards/levelup/RewardDrawableSet.h"

#include "framework/core/EngineUtils.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRParticleEmitter.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "support/LevelUpTestKit.h"
#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kestova::KSLevelAnimation;
using zbrtest::LayoutEntry;

// calls keeps the order across all three notifications and values keeps the numbers of the
// updates. Neither is ever cleared, so the checks cover the whole life of the badge.
class FlightRecorder : public kestova::KSLevelAnimationDelegate {
public:
    void BadgeTranslationStarting() override { calls.push_back("starting"); }
    void BadgeTranslatingUpdate(double value) override {
        calls.push_back("update");
        values.push_back(value);
    }
    void BadgeTranslationComplete() override { calls.push_back("complete"); }
    std::vector<std::string> calls;
    std::vector<double> values;
};

class LevelAnimationTest : public zbrtest::HubTest {
protected:
    void Package(const std::vector<LayoutEntry>& layout) {
        zbrtest::Assets assets = zbrtest::ScreenLayout("TestBadge", layout);
        // The font size 0.8 becomes the label's base scale. The test expects the label to grow to
        // twice that, 1.6, and to come back to 0.8.
        assets.emplace_back("LevelUpFontConfig.json",
                            R"({"labels": {"LevelNumber": "f"},
                                "fonts": [{"id": "f", "fontName": "fonts/TestFont", "isLocal": true,
                                           "fontSize": 0.8}]})");
        assets.emplace_back("KSStarBurst.plist", zbrtest::ParticleEffect(1.0));
        std::vector<std::string> frames;
        // Each entry gets a frame, even the one called Ignored, so its absence from the badge
        // comes from its layout entry and not from a missing image.
        for (const LayoutEntry& entry : layout) frames.push_back(entry.name);
        zbrtest::PackageSysPopupFixtures(folders, frames, assets);
    }
    void TearDown() override {
        // Tweens are kept globally, so any left running would go on into the next test with a
        // badge that has been released.
        zobrin::Tweener::RemoveAllTweens();
        HubTest::TearDown();
    }
    // Steps the tweens (and draws the badge) until the badge state is reached.
    static int RunTo(KSLevelAnimation* badge, int state) {
        int steps = 0;
        // The limit of 500 steps ends a sequence that is stuck, and the checks on the count or
        // state then fail.
        while (badge->GetBadgeState() < state && steps < 500) {
            zobrin::Tweener::UpdateTweens();
            // The glow turns and the star burst advances only as the badge is drawn, so each tween
            // step is paired with one draw.
            badge->Draw();
            ++steps;
        }
        return steps;
    }
    FlightRecorder recorder;
};

TEST_F(LevelAnimationTest, TheFlightIsReportedInOrderWithEveryStepAndTheRibbonPulses) {
    Package({{"Shield", "Bg", 20, 20},
             {"LevelNumber", "ShieldHighlight", 20, 20},
             {"Glow", "ShieldHighlight", 20, 20},
             {"Ribbon", "ShieldHighlight", 20, 40},
             {"Wing", "ShieldBO", 0, 20},
             {"Ignored", "Other", 0, 0}});
    auto* badge = new KSLevelAnimation(&recorder, "TestBadge", 1234, 100, 50);
    EXPECT_EQ(badge->GetLevelLabel()->GetText(), "1234");
    EXPECT_FLOAT_EQ(badge->GetLabelBaseScale(), 0.8f);
    // The origin (100, 50) is added to the layout position (20, 20). Wing, at x 0 in the layout,
    // lands at 100 in the same way.
    EXPECT_FLOAT_EQ(badge->GetCenterX(), 120);
    EXPECT_FLOAT_EQ(badge->GetCenterY(), 70);
    EXPECT_FLOAT_EQ(badge->GetLayoutObjectByName("Wing")->GetCenterX(), 100);
    EXPECT_EQ(badge->GetLayoutObjectByName("Ignored"), nullptr);
    EXPECT_EQ(badge->GetBadgeState(), 0);
    // The star burst sits below the glow in the draw order.
    const std::vector<zobrin::ZBRDrawable*> children = badge->getChildren();
    ASSERT_EQ(children.size(), 5u);
    // Children are drawn in list order, so index 1 lies beneath the glow at index 2.
    EXPECT_EQ(children[1], static_cast<zobrin::ZBRDrawable*>(badge->GetStarBurst()));
    EXPECT_EQ(children[2], static_cast<zobrin::ZBRDrawable*>(badge->GetGlow()));

    badge->StartAnimations();
    EXPECT_EQ(badge->GetBadgeState(), 2);
    EXPECT_NEAR(RunTo(badge, 3), 30, 1);
    // Twice the base scale: 2 × 0.8.
    EXPECT_NEAR(badge->GetLevelLabel()->GetScaleFromCenter(), 1.6f, 1e-4);
    EXPECT_NEAR(RunTo(badge, 4), 90, 1);
    ASSERT_FALSE(recorder.calls.empty());
    EXPECT_EQ(recorder.calls.front(), "starting") << "told before the first step of the flight";
    // The glow turns a degree a frame while drawn.
    const float turned = badge->GetGlow()->GetRotation();
    // RunTo drew once per step, 30 times to state 3 and 90 more to state 4, which makes 120
    // degrees.
    EXPECT_NEAR(turned, 120, 2);

    float widest = 0;
    // This loop updates the tweens without drawing, which is enough because the flight and the
    // ribbon's pulse are driven by tweens.
    while (badge->GetBadgeState() < 6) {
        zobrin::Tweener::UpdateTweens();
        // Only state 5 is sampled, so the largest value kept is the peak of the pulse and not a
        // scale from another phase.
        if (badge->GetBadgeState() == 5) widest = std::max(widest, badge->GetRibbon()->GetScaleFromCenter());
    }
    // The flight reports one value per step for 30 steps. The last is exactly 1, so a delegate
    // that follows the value ends on its target.
    ASSERT_EQ(recorder.values.size(), 30u);
    EXPECT_DOUBLE_EQ(recorder.values.back(), 1.0);
    EXPECT_EQ(recorder.calls.front(), "starting");
    EXPECT_EQ(recorder.calls.back(), "complete");
    EXPECT_NEAR(widest, 1.125f, 0.01f);
    EXPECT_NEAR(badge->GetRibbon()->GetScaleFromCenter(), 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(badge->GetGlow()->GetAlpha(), 0);
    EXPECT_NEAR(badge->GetLevelLabel()->GetScaleFromCenter(), 0.8f, 1e-4);

    // Later calls do nothing.
    badge->AdvanceSequenceState();
    // State 6 is the end. A further advance changes nothing and sends no second notification.
    EXPECT_EQ(badge->GetBadgeState(), 6);
    EXPECT_EQ(recorder.calls.back(), "complete");
    badge->release();
}

TEST_F(LevelAnimationTest, WithoutGlowRibbonOrShieldTheSequenceStillRunsToItsEnd) {
    Package({{"LevelNumber", "ShieldHighlight", 20, 20}});
    auto* badge = new KSLevelAnimation(&recorder, "TestBadge", 3, 0, 0);
    // The effect file is still packaged, so the star burst is absent because of what the layout
    // lacks.
    EXPECT_EQ(badge->GetStarBurst(), nullptr);
    badge->StartAnimations();
    RunTo(badge, 6);
    EXPECT_EQ(badge->GetBadgeState(), 6);
    // The delegate gets the same 30 updates and the completion even when there is no highlight to
    // animate.
    EXPECT_EQ(recorder.values.size(), 30u);
    EXPECT_EQ(recorder.calls.back(), "complete");
    badge->release();
}

TEST(RewardDrawableSet, TheLabelFollowsTheScaleOnlyUpToItsStyledSize) {
    auto* symbol = new zobrin::ZBRBasicObject();
    auto* label = new zobrin::KSBMFontLabel();
    kestova::RewardDrawableSet set;
    // Both pointers are still null here, and the call has to get through without touching them.
    set.SetScale(0.5f);  // nothing set: nothing to scale
    set.currencySymbol = symbol;
    set.rewardLabel = label;
    set.labelBaseScale = 0.6f;
    // The symbol takes the scale as given while the label takes the smaller of the scale and 0.6.
    // At 0.4 both are 0.4, at 0.6 they still agree, and at 0.93 the label stays at 0.6.
    const struct {
        float scale, symbolScale, labelScale;
    } steps[] = {{0, 0, 0}, {0.4f, 0.4f, 0.4f}, {0.6f, 0.6f, 0.6f}, {0.93f, 0.93f, 0.6f}, {1, 1, 0.6f}};
    for (const auto& step : steps) {
        set.SetScale(step.scale);
        EXPECT_FLOAT_EQ(symbol->GetScaleFromCenter(), step.symbolScale) << step.scale;
        EXPECT_FLOAT_EQ(label->GetScaleFromCenter(), step.labelScale) << step.scale;
    }
    symbol->release();
    label->release();
}

}  // namespace
