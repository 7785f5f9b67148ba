// The spin wheel built from fixture sheets: one wedge per position with its
// payout, currency icon, place and angle; spins over tables of targets and
// draws (forward angle and two turns, the eased curve, sounds, the report once
// at the end), the quick stop, several win positions, highlights cleared by
// the next spin, multiplied payouts counted up by the wedge sequences, and
// sheets with missing wedges or none at all.
#include "rewards/dailybonus/KSSpinWheelView.h"

#include "audio/AudioRecorder.h"
#include "engine/LogCapture.h"
#include "framework/core/KSBasicVO.h"
#include "framework/display/EasingCurves.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSIncrementerLabel.h"
#include "rewards/dailybonus/DailyBonusRandom.h"
#include "rewards/dailybonus/KSSpinWheelController.h"
#include "rewards/dailybonus/KSSpinWheelModel.h"
#include "rewards/dailybonus/KSSpinWheelPayoutVO.h"
#include "rewards/dailybonus/KSWheelWedgeModel.h"
#include "rewards/dailybonus/KSWheelWedgeView.h"
#include "support/DailyBonusWheelKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zobrin;
using zbrtest::BonusReport;

constexpr const char* kFonts = "DailyBonusWheelFontConfig.json";
constexpr const char* kSpinSound = "KSDailyBonusWheelSpin.mp3";
constexpr const char* kWinSound = "KSDailyBonusWinAnim.mp3";
constexpr const char* kQuickStopSound = "KSDailyBonusQuickStop.mp3";

// The full sheet's wedges.
const int64_t kPayouts[12] = {2500, 5000, 1000, 250, 7500, 1500, 400, 10000, 750, 3000, 600, 50000};
// Shares its index with kPayouts, and Full() reads both tables at one position. The enum's numeric
// value matters too: the icon test expects the name "Cur_" plus that number.
const KSCurrencyType kCurrencies[12] = {
    KSCurrencyTypePrimary, KSCurrencyTypePrimary,   KSCurrencyTypeSecondary, KSCurrencyTypePrimary,
    KSCurrencyTypePrimary, KSCurrencyTypeTertiary,  KSCurrencyTypeSecondary, KSCurrencyTypePrimary,
    KSCurrencyTypePrimary, KSCurrencyTypeSecondary, KSCurrencyTypeTertiary,  KSCurrencyTypePrimary};

// Counts logged calls whose action and path both match. The log is cumulative, so the absolute
// counts expected in the tests hold only while nothing earlier in the same test has played that
// sound.
size_t AudioCount(const std::string& action, const std::string& path) {
    const auto calls = engine::hosttest::audioCalls();
    return static_cast<size_t>(std::count_if(
        calls.begin(), calls.end(),
        [&](const engine::hosttest::AudioCall& c) { return c.action == action && c.path == path; }));
}

// Runs through the whole log without stopping at a match, so the latest play wins. 0 means the
// effect was not played; a caller comparing ids has to rule that out first.
unsigned int LastEffectId(const std::string& path) {
    unsigned int id = 0;
    for (const auto& call : engine::hosttest::audioCalls())
        if (call.action == "playEffect" && call.path == path) id = call.effectId;
    return id;
}

// Keys each payout record by its "id" column, the text that has to match a wedge key such as
// "Segment_03". The rows may be null, as in the "no sheet" case below.
engine::Dictionary* Records(engine::Array* rows) {
    return kestova::KSBasicVO::GetVODictionary<KSSpinWheelPayoutVO>(rows, "id");
}

class KSSpinWheelViewTest : public zbrtest::DailyBonusWheelScene {
protected:
    void TearDown() override {
        DestroyWheel();
        DailyBonusWheelScene::TearDown();
    }
    // Drops the controller before the view it was given. The pointer is nulled so that a second
    // call, from Build or from TearDown after a test has already destroyed its wheel, does
    // nothing.
    void DestroyWheel() {
        controller.reset();
        if (wheel) wheel->Destroy();
        wheel = nullptr;
    }
    // Replaces the current wheel, so a test can build in a loop. Multiplier, layout, fonts and
    // rotation point are all set before initWithModel; a wedge without a font configuration gets
    // no label and then reports a payout of 0.
    KSSpinWheelView* Build(engine::Dictionary* records, int32_t multiplier = 1,
                           SpinDirection direction = SpinDirectionClockwise, float offset = 0) {
        DestroyWheel();
        auto* model = new KSSpinWheelModel(records);
        model->setBonusMultiplier(multiplier);
        model->AddLayout("SpinWheel_layout_widget", 1);
        wheel = new KSSpinWheelView(&recorder, "SpinWheel", direction, offset);
        wheel->LoadFontConfig(kFonts, "");
        wheel->SetRotationPoint(480, 320);
        wheel->initWithModel(model);
        controller = std::make_unique<KSSpinWheelController>(model, wheel, "SpinWheelController");
        return wheel;
    }
    KSSpinWheelView* BuildFull(int32_t multiplier = 1) {
        return Build(Records(zbrtest::WheelSheet("dailyBonusSpinWheel_full")), multiplier);
    }
    KSSpinWheelModel* Model() const { return wheel->GetModel<KSSpinWheelModel>(); }
    // Frames as the screen runs them: the tweens, then the widget tree.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // A tween moved in this update is seen by the refresh of the same frame. Swapping the
            // two calls would shift the frame numbers that the spin and count tests rely on.
            Tweener::UpdateTweens();
            controller->RefreshUI();
        }
    }
    // A spin to the wedge run until its report.
    void SpinTo(int32_t wedge, int frames = 30) {
        // Needs one update more than the spin has frames: the last frame puts the wheel on its end
        // angle, and the next one completes the tween and sends the report. A 30-frame spin
        // therefore takes 31 updates.
        wheel->StartSpinWithCustomWin(frames, wedge);
        Frames(frames + 1);
    }
    std::string Shown(int32_t position) const {
        KSWheelWedgeView* wedge = wheel->GetWedgeView(position);
        return wedge && wedge->GetPayoutLabel() ? wedge->GetPayoutLabel()->GetText() : "<no label>";
    }
    // Collects positions in ascending order, whatever order the wins were lit in. Offsets 0, 1 and
    // -1 around wedge 0 are thus expected as {0, 1, 11}.
    std::vector<int32_t> Glowing() const {
        std::vector<int32_t> lit;
        for (int32_t i = 0; i < 12; ++i) {
            KSWheelWedgeView* wedge = wheel->GetWedgeView(i);
            if (wedge && wedge->GetWinGlow() && wedge->GetWinGlow()->IsVisible()) lit.push_back(i);
        }
        return lit;
    }
    // The report for a single winning wedge with a multiplier of 1. Multiplied or combined wins
    // have to be spelled out by the test.
    BonusReport Full(int32_t position, bool quickStopped = false) const {
        return BonusReport{kPayouts[position], kCurrencies[position], quickStopped};
    }

    // The view is given this object's address, so it has to stay alive until the wheel is
    // destroyed, which TearDown sees to.
    zbrtest::BonusRecorder recorder;
    KSSpinWheelView* wheel = nullptr;
    std::unique_ptr<KSSpinWheelController> controller;
};

TEST_F(KSSpinWheelViewTest, BuildsAWedgeForEachPositionWithItsPayoutAndCurrency) {
    BuildFull();
    // Written out by hand instead of formatted from kPayouts, so that the thousands separators are
    // checked as well.
    const char* shown[12] = {"2,500", "5,000",  "1,000", "250",   "7,500", "1,500",
                             "400",   "10,000", "750",   "3,000", "600",   "50,000"};
    ASSERT_NE(wheel->GetWheelObject(), nullptr);
    EXPECT_EQ(wheel->GetWheelObject()->getName(), "Wheel");
    // 360 degrees over 12 records.
    EXPECT_FLOAT_EQ(wheel->getAngleStep(), 30);
    EXPECT_TRUE(wheel->getIsIdle());
    EXPECT_TRUE(wheel->CanSpin());
    // The wedges are expected to turn about the wheel object's full width and height, not half of
    // them.
    const int pivotX = static_cast<int>(wheel->GetWheelObject()->GetWidth());
    const int pivotY = static_cast<int>(wheel->GetWheelObject()->GetHeight());
    // With a width of zero the centre check below could pass without proving anything.
    EXPECT_GT(pivotX, 0);
    for (int32_t i = 0; i < 12; ++i) {
        char key[32];
        // Two digits with a leading zero, so position 3 looks for "Segment_03".
        snprintf(key, sizeof key, "Segment_%02d", i);
        KSWheelWedgeView* wedge = wheel->GetWedgeView(i);
        ASSERT_NE(wedge, nullptr) << key;
        EXPECT_EQ(wedge->GetWidgetId(), key);
        EXPECT_EQ(wheel->GetLayoutObjectByName<KSWheelWedgeView>(key), wedge)
            << "the wedge sequences find it";
        EXPECT_EQ(wedge->GetOrigin().x, 60);
        EXPECT_EQ(wedge->GetOrigin().y, 70);
        EXPECT_FLOAT_EQ(wedge->GetRotation(), 30.0f * static_cast<float>(i));
        EXPECT_EQ(wedge->GetRotationCenterX(), pivotX);
        EXPECT_EQ(wedge->GetRotationCenterY(), pivotY);
        EXPECT_EQ(wedge->getPayout(), kPayouts[i]);
        EXPECT_EQ(Shown(i), shown[i]);
        ASSERT_NE(wedge->GetCurrencyIcon(), nullptr);
        EXPECT_EQ(wedge->GetCurrencyIcon()->getName(),
                  "Cur_" + std::to_string(static_cast<int>(kCurrencies[i])));
        ASSERT_NE(wedge->GetWinGlow(), nullptr);
        EXPECT_FALSE(wedge->GetWinGlow()->IsVisible());
    }
    // Positions past either end give null and do not wrap round, unlike win offsets, where -1 from
    // wedge 0 means wedge 11.
    EXPECT_EQ(wheel->GetWedgeView(12), nullptr);
    EXPECT_EQ(wheel->GetWedgeView(-1), nullptr);
    // The label stands upright along the wedge, a fifth of its height up.
    KSNumberIncrementerLabel* label = wheel->GetWedgeView(0)->GetPayoutLabel();
    EXPECT_FLOAT_EQ(label->GetOrigin().x, 30);
    EXPECT_FLOAT_EQ(label->GetOrigin().y, 100);
    EXPECT_FLOAT_EQ(label->GetRotation(), -90);
}

TEST_F(KSSpinWheelViewTest, WedgePlacesFollowTheDisplayTheDirectionAndTheOffset) {
    struct Case {
        bool hd;
        SpinDirection direction;
        float offset;
        const char* sheet;
        int32_t position;
        int x, y;
        // The step times the position, positive for clockwise and negative for anticlockwise, less
        // the offset in both directions. Anticlockwise with offset 15 gives -(3 * 30) - 15 = -105;
        // the four-record sheet has a step of 90, so position 2 with offset 10 gives 180 - 10 =
        // 170.
        float rotation;
    } cases[] = {
        {false, SpinDirectionClockwise, 0, "dailyBonusSpinWheel_full", 3, 60, 70, 90},
        {true, SpinDirectionClockwise, 0, "dailyBonusSpinWheel_full", 3, 75, 100, 90},
        {false, SpinDirectionAntiClockwise, 15, "dailyBonusSpinWheel_full", 3, 60, 70, -105},
        {false, SpinDirectionClockwise, 10, "dailyBonusSpinWheel_gaps", 2, 60, 70, 170},
    };
    for (const Case& c : cases) {
        // Set before Build so that the wedges are placed for this display. HD moves the origin
        // from 60, 70 to 75, 100 and leaves the angle alone.
        SetHD(c.hd);
        Build(Records(zbrtest::WheelSheet(c.sheet)), 1, c.direction, c.offset);
        KSWheelWedgeView* wedge = wheel->GetWedgeView(c.position);
        ASSERT_NE(wedge, nullptr);
        EXPECT_EQ(wedge->GetOrigin().x, c.x) << c.sheet << " " << c.position;
        EXPECT_EQ(wedge->GetOrigin().y, c.y);
        EXPECT_FLOAT_EQ(wedge->GetRotation(), c.rotation);
        EXPECT_EQ(wheel->getSpinDirection(), c.direction);
    }
}

TEST_F(KSSpinWheelViewTest, SpinsTheForwardAngleAndTwoMoreTurnsToItsTarget) {
    struct Case {
        int32_t from, to;
        // Steps from one wedge forward to the other, wrapped at 12, times 30 degrees. From 5 to 2
        // is (2 - 5 + 12) * 30 = 270, and from 11 to 0 is a single step of 30. The direction does
        // not change this number, only the sign of the turn.
        float forward;
        SpinDirection direction;
    } cases[] = {
        {5, 2, 270, SpinDirectionClockwise}, {5, 5, 0, SpinDirectionClockwise},
        {2, 5, 90, SpinDirectionClockwise},  {0, 11, 330, SpinDirectionClockwise},
        {11, 0, 30, SpinDirectionClockwise}, {5, 2, 270, SpinDirectionAntiClockwise},
    };
    for (const Case& c : cases) {
        Build(Records(zbrtest::WheelSheet("dailyBonusSpinWheel_full")), 1, c.direction);
        // A new wheel already rests on wedge 0, so that start needs no spin of its own.
        if (c.from != 0) SpinTo(c.from);
        const float start = wheel->GetRotation();
        EXPECT_FLOAT_EQ(wheel->GetRotationForWedgeIndex(c.to), c.forward) << c.from << " to " << c.to;
        SpinTo(c.to);
        // The direction's enum value serves as the sign, -1 for clockwise. The rotation
        // accumulates and is not brought back into one turn: going to wedge 5 ends at -(150 + 720)
        // = -870, and from there to wedge 2 at -870 - (270 + 720) = -1860.
        EXPECT_FLOAT_EQ(wheel->GetRotation(), start + static_cast<float>(c.direction) * (c.forward + 720))
            << c.from << " to " << c.to;
        EXPECT_EQ(wheel->getWinIndex(), c.to);
        EXPECT_EQ(recorder.reports.back(), Full(c.to));
    }
}

TEST_F(KSSpinWheelViewTest, TheSpinEasesInAndOutWithASmallOvershootAndReportsOnceAtItsEnd) {
    BuildFull();
    engine::hosttest::LogCapture log;
    wheel->StartSpinWithCustomWin(100, 3);
    EXPECT_FALSE(wheel->getIsIdle());
    EXPECT_TRUE(wheel->getTweeningWidgetRotation());
    EXPECT_EQ(AudioCount("playEffect", kSpinSound), 1u);
    // The log gives the forward angle alone, 3 * 30, without the two extra turns. The text is
    // matched letter for letter.
    EXPECT_TRUE(log.contains("spinTotatAngle : 90.000000"));

    const float turn = -810;  // 3 wedges and two turns, clockwise
    Frames(1);
    // Frame 1 of 100, from 0, over a change of -810, with an overshoot of 0.48. The wheel has to
    // follow this same curve for the comparison to hold.
    const double curved = easeInOutBack(1, 0, turn, 100, 0.48f);
    ASSERT_NE(curved, easeInOutBack(1, 0, turn, 100, 0)) << "the overshoot must tell the curves apart";
    EXPECT_FLOAT_EQ(wheel->GetRotation(), static_cast<float>(curved));
    Frames(49);
    // Halfway through its duration the curve stands at half the change, here -405, whatever the
    // overshoot is. This checks the timing and not the shape.
    EXPECT_FLOAT_EQ(wheel->GetRotation(), turn / 2);
    float furthest = 0;
    // Steps one frame at a time so the extreme is not skipped. Clockwise rotation is negative, so
    // the furthest point is the minimum.
    for (int frame = 51; frame <= 100; ++frame) {
        Frames(1);
        furthest = std::min(furthest, wheel->GetRotation());
    }
    EXPECT_LT(furthest, turn) << "it swings past its wedge";
    // The limit is -810 * 1.02 = -826.2, so the wheel may pass its wedge by at most about 16
    // degrees.
    EXPECT_GT(furthest, turn * 1.02f) << "by less than 2 percent of the turn";
    EXPECT_FLOAT_EQ(wheel->GetRotation(), turn);
    EXPECT_TRUE(recorder.reports.empty()) << "the rotation tween completes one update later";

    // Update 101 completes the tween, and the report, the idle state, the glow and the win sound
    // all come with it.
    Frames(1);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0], Full(3));
    EXPECT_TRUE(wheel->getIsIdle());
    EXPECT_TRUE(wheel->getHasSpun());
    EXPECT_EQ(Glowing(), std::vector<int32_t>{3});
    EXPECT_EQ(AudioCount("playEffect", kWinSound), 1u);
    EXPECT_TRUE(log.contains("Spin Complete notified! Win : 250"));
    // Further frames must not complete the same spin again.
    Frames(10);
    EXPECT_EQ(recorder.reports.size(), 1u);
}

TEST_F(KSSpinWheelViewTest, TheWeightedPickDecidesTheWedgeAndOnlyItsGlowStaysLit) {
    BuildFull();
    int draws = 0;
    // Counts its calls, and would choose wedge 5 if asked (7000 lies between the totals 6500 and
    // 7300). A pick made during the spin would therefore show both in the count and in a win index
    // other than 4.
    DailyBonusRandom::SetGenerator([&draws] {
        ++draws;
        return 7000;
    });
    wheel->StartSpinWithCustomWin(30, 4);
    wheel->StartSpinWithWinGeneration(30);
    EXPECT_EQ(draws, 0) << "no pick while the wheel turns";
    EXPECT_EQ(wheel->getWinIndex(), 4);
    Frames(31);
    // Running totals of the full sheet: 2000, 3500, 4500, 5500, 6500, 7300, 8000 ...
    struct Case {
        // The wedge won is the first whose running total is not below the draw: 2000 still falls
        // to wedge 0 and 2001 goes to wedge 1. Draws wrap at 10000, so 10000 acts as 0 and 19999
        // as 9999.
        int draw;
        int32_t wedge;
    } cases[] = {{0, 0},     {2000, 0},  {2001, 1},  {3501, 2},   {7300, 5}, {7301, 6},
                 {9800, 10}, {9801, 11}, {9999, 11}, {19999, 11}, {10000, 0}};
    for (const Case& c : cases) {
        // One draw per spin, scripted before the start because the pick is made there.
        zbrtest::ScriptDraws({c.draw});
        wheel->StartSpinWithWinGeneration(30);
        Frames(31);
        EXPECT_EQ(wheel->getWinIndex(), c.wedge) << "draw " << c.draw;
        EXPECT_EQ(recorder.reports.back(), Full(c.wedge)) << "draw " << c.draw;
        // An exact match, so it also fails if the glow of the previous case was left on.
        EXPECT_EQ(Glowing(), std::vector<int32_t>{c.wedge}) << "draw " << c.draw;
    }
}

TEST_F(KSSpinWheelViewTest, AQuickStopEndsTheSpinOnItsTargetAndReportsOnTheNextUpdate) {
    BuildFull();
    // 400 frames leave the spin far from its end when it is stopped after 10.
    wheel->StartSpinWithCustomWin(400, 7);
    const unsigned int spinSound = LastEffectId(kSpinSound);
    ASSERT_NE(spinSound, 0u);
    Frames(10);
    wheel->TriggerSpinWheelQuickStop();
    const auto calls = engine::hosttest::audioCalls();
    // The lines below index the last two calls, so there have to be at least two.
    ASSERT_GE(calls.size(), 2u);
    // The running spin sound is stopped, by the id it was started with, before the quick-stop
    // sound is played.
    EXPECT_EQ(calls[calls.size() - 2].action, "stopEffect");
    EXPECT_EQ(calls[calls.size() - 2].effectId, spinSound);
    EXPECT_EQ(calls.back().path, kQuickStopSound);
    // The jump goes straight to 7 * 30 = 210 degrees clockwise and leaves out the two extra turns.
    EXPECT_FLOAT_EQ(wheel->GetRotation(), -210) << "wedge 7's resting angle";
    EXPECT_FALSE(wheel->getTweeningWidgetRotation());
    EXPECT_TRUE(wheel->getQuickStopped());
    // The stop itself sends nothing. The report and the glow wait for the next update, so a caller
    // cannot expect the result as soon as the call returns.
    EXPECT_TRUE(recorder.reports.empty());

    Frames(1);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0], Full(7, true));
    EXPECT_EQ(Glowing(), std::vector<int32_t>{7});
    // Had the 400-frame tween survived, it would move the wheel off its resting angle here or
    // complete a second time.
    Frames(20);
    EXPECT_FLOAT_EQ(wheel->GetRotation(), -210) << "the spin's tween is gone";
    EXPECT_EQ(recorder.reports.size(), 1u);

    // While idle it does nothing.
    const size_t before = engine::hosttest::audioCalls().size();
    wheel->TriggerSpinWheelQuickStop();
    Frames(2);
    EXPECT_EQ(engine::hosttest::audioCalls().size(), before);
    EXPECT_EQ(recorder.reports.size(), 1u);

    // The flag stays set for the spins that follow.
    SpinTo(9);
    // Wedge 9 lies two steps ahead of wedge 7, hence 60 degrees plus two turns from where the
    // quick stop left the wheel, ending at -990.
    EXPECT_FLOAT_EQ(wheel->GetRotation(), -210 - (60 + 720));
    EXPECT_EQ(recorder.reports.back(), Full(9, true));
}

TEST_F(KSSpinWheelViewTest, SeveralWinPositionsPayEveryWedgeAndReportTheLastOnesCurrency) {
    BuildFull();
    // These are offsets from the wedge the spin lands on, not wheel positions. Offset 0 is in the
    // list from the start, and 7 is refused.
    Model()->AddWinPositions(1);
    Model()->AddWinPositions(-1);
    Model()->AddWinPositions(7);
    EXPECT_EQ(Model()->getWinPositions(), (std::vector<int32_t>{0, 1, -1}));

    SpinTo(0);
    // Offset -1 from wedge 0 wraps round to wedge 11.
    EXPECT_EQ(Glowing(), (std::vector<int32_t>{0, 1, 11}));
    // The payouts of the three wedges add up to 57,500. The currency is that of wedge 11, reached
    // by the last offset in the list.
    EXPECT_EQ(recorder.reports.back(), (BonusReport{2500 + 5000 + 50000, KSCurrencyTypePrimary, false}));
    // One win sound for each wedge that was lit.
    EXPECT_EQ(AudioCount("playEffect", kWinSound), 3u);

    SpinTo(3);
    EXPECT_EQ(Glowing(), (std::vector<int32_t>{2, 3, 4})) << "the previous wins are cleared first";
    // Wedges 3 and 4 pay in the primary currency, so a secondary one can only have come from wedge
    // 2.
    EXPECT_EQ(recorder.reports.back(), (BonusReport{250 + 7500 + 1000, KSCurrencyTypeSecondary, false}))
        << "wedge 2, at the last offset, gives the currency";
}

TEST_F(KSSpinWheelViewTest, MultipliedPayoutsAreShownCountedUpAndPaid) {
    BuildFull(3);
    KSWheelWedgeView* first = wheel->GetWedgeView(0);
    // 2,500 times the model's multiplier of 3. The label shows the multiplied amount from the
    // start, without a count.
    EXPECT_EQ(first->getPayout(), 7500);
    EXPECT_EQ(Shown(0), "7,500");
    EXPECT_EQ(first->GetModel<KSWheelWedgeModel>()->getWheelPayoutVO()->multiplier, 3);

    // Multiplies what the wedge already pays, 7,500 * 2, and takes effect at once for the payout.
    // The text on the label lags behind until the sequence animates the wedge.
    wheel->SetBonusExtraMultiplier(2);
    EXPECT_EQ(first->getPayout(), 15000);
    Frames(5);
    EXPECT_EQ(Shown(0), "7,500") << "the count waits for the wedge sequence";

    wheel->SetWedgeLabelAnimation();
    EXPECT_EQ(wheel->GetStatus(), KSSpinWheelView::kStatusNone);
    Frames(1);
    // The difference of 7,500 is spread over 30 frames, so each adds 250.
    EXPECT_EQ(Shown(0), "7,750") << "7,500 more over 30 frames";
    Frames(11);
    // The sequence is finished after 12 frames in all, while the labels are still counting. This
    // status does not mean that the final amounts are on show.
    EXPECT_EQ(wheel->GetStatus(), KSSpinWheelView::kStatusWedgeLabelAnimationFinished);
    Frames(30);
    EXPECT_EQ(Shown(0), "15,000");
    // 50,000 * 3 * 2, which shows that the sequence reaches the last wedge as well.
    EXPECT_EQ(Shown(11), "300,000");
    // Called without an argument it goes back to kStatusNone, so a finished status is not read
    // twice.
    wheel->SetStatus();
    EXPECT_EQ(wheel->GetStatus(), KSSpinWheelView::kStatusNone);
    wheel->ResetWedgeLabelAnimation();
    Frames(10);
    EXPECT_EQ(wheel->GetStatus(), KSSpinWheelView::kStatusNone);
    wheel->TitleAnimationStatus();
    EXPECT_EQ(wheel->GetStatus(), KSSpinWheelView::kStatusTitleAnimationFinished);

    SpinTo(0);
    // The win pays the multiplied amount as it stands; neither multiplier is applied a second
    // time.
    EXPECT_EQ(recorder.reports.back(), (BonusReport{15000, KSCurrencyTypePrimary, false}));
}

TEST_F(KSSpinWheelViewTest, WedgesWithoutARowAreLeftOutAndAWinThereAddsNothing) {
    // Opened before Build, since the missing row is logged while the wheel is being built.
    engine::hosttest::LogCapture log;
    Build(Records(zbrtest::WheelSheet("dailyBonusSpinWheel_gaps")));
    EXPECT_TRUE(log.contains("no row for the wedge Segment_01"));
    EXPECT_NE(wheel->GetWedgeView(0), nullptr);
    EXPECT_EQ(wheel->GetWedgeView(1), nullptr);
    EXPECT_NE(wheel->GetWedgeView(2), nullptr);
    EXPECT_EQ(wheel->GetWedgeView(3), nullptr);
    EXPECT_EQ(wheel->GetLayoutObjectByName<KSWheelWedgeView>("Segment_01"), nullptr);
    // The step comes from the four records, not from the two wedges that could be built: 360 / 4 =
    // 90.
    EXPECT_FLOAT_EQ(wheel->getAngleStep(), 90);
    ASSERT_TRUE(wheel->CanSpin());
    // Running totals 4000 (Segment_00), 7000 (Segment_02), 9000 (index 3), 10000 (index 1).
    struct Case {
        // Picked by the same rule as on the full sheet, so 4001 is the first draw past Segment_00.
        // The last two cases land on indices that have a weight but no wedge: the spin still ends
        // and reports, with 0 in the primary currency and no glow.
        int draw;
        int32_t index;
        BonusReport report;
        std::vector<int32_t> lit;
    } cases[] = {
        {0, 0, {100, KSCurrencyTypePrimary, false}, {0}},
        {4001, 2, {300, KSCurrencyTypeSecondary, false}, {2}},
        {7001, 3, {0, KSCurrencyTypePrimary, false}, {}},
        {9001, 1, {0, KSCurrencyTypePrimary, false}, {}},
    };
    for (const Case& c : cases) {
        zbrtest::ScriptDraws({c.draw});
        wheel->StartSpinWithWinGeneration(20);
        Frames(21);
        EXPECT_EQ(wheel->getWinIndex(), c.index);
        ASSERT_FALSE(recorder.reports.empty());
        EXPECT_EQ(recorder.reports.back(), c.report) << "draw " << c.draw;
        EXPECT_EQ(Glowing(), c.lit) << "draw " << c.draw;
    }
    // A position off the wheel altogether.
    SpinTo(40);
    EXPECT_EQ(recorder.reports.back(), (BonusReport{0, KSCurrencyTypePrimary, false}));
    EXPECT_TRUE(wheel->getIsIdle());
    // Four drawn spins and the one to position 40, each reported exactly once.
    EXPECT_EQ(recorder.reports.size(), 5u);
}

TEST_F(KSSpinWheelViewTest, AWheelWithoutWedgesIsNeverSpun) {
    struct Case {
        const char* what;
        engine::Dictionary* records;
        // 0 when there are no records to divide the circle by. The last case has one record, hence
        // 360 / 1, but its key names no wedge, so its weight alone does not make the wheel
        // spinnable.
        float angleStep;
    } cases[] = {
        {"no records", nullptr, 0},
        {"an empty sheet", Records(zbrtest::WheelRows("[]")), 0},
        {"no sheet", Records(nullptr), 0},
        {"no wedge key", Records(zbrtest::WheelRows(R"([{"id":"Bonus","payout":"5","weight":"100"}])")), 360},
    };
    for (const Case& c : cases) {
        Build(c.records);
        EXPECT_FALSE(wheel->CanSpin()) << c.what;
        EXPECT_FLOAT_EQ(wheel->getAngleStep(), c.angleStep) << c.what;
        // Clears the log for each case, so the check for silence below covers just the calls made
        // in this pass.
        engine::hosttest::resetAudio();
        wheel->StartSpinWithWinGeneration(30);
        wheel->StartSpinWithCustomWin(30, 0);
        wheel->TriggerSpinWheelQuickStop();
        // More than the 31 updates a 30-frame spin would need, so a spin started by mistake would
        // have reported by now.
        Frames(40);
        EXPECT_TRUE(wheel->getIsIdle()) << c.what;
        EXPECT_FALSE(wheel->getHasSpun()) << c.what;
        EXPECT_FLOAT_EQ(wheel->GetRotation(), 0) << c.what;
        EXPECT_TRUE(engine::hosttest::audioCalls().empty()) << c.what;
        EXPECT_TRUE(recorder.reports.empty()) << c.what;
    }
}

TEST_F(KSSpinWheelViewTest, AWheelDestroyedMidSpinLeavesNoCallbackBehind) {
    BuildFull(2);
    // Puts a label count, the wedge sequence and a rotation tween in progress together, so that
    // destroying the wheel has all three to end.
    wheel->SetBonusExtraMultiplier(2);
    wheel->SetWedgeLabelAnimation();
    wheel->StartSpinWithCustomWin(100, 4);
    Frames(3);
    DestroyWheel();
    // Calls the tweener directly because Frames() needs the controller, which is gone. 120 updates
    // outlast the rest of the 100-frame spin, so a tween left behind would reach its completion
    // here.
    for (int i = 0; i < 120; ++i) Tweener::UpdateTweens();
    EXPECT_TRUE(recorder.reports.empty());
}

}  // namespace
