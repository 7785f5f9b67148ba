/*
 * Lays the payout records out as wedges around a wheel, turns the whole widget to a chosen wedge
 * and reports what was won. The winner is fixed when the spin starts: winIndex holds it during the
 * turn and afterwards serves as the resting position from which the next spin is measured.
 * OnViewUpdate notices that the rotation has ended and calls OnSpinCompleted, which adds up the
 * winning wedges and tells the delegate. A quick stop jumps to the same final angle and ends
 * through the same path.
 */
#include "rewards/dailybonus/KSSpinWheelView.h"

#include "audio/AudioEngine.h"
#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "rewards/dailybonus/KSSpinWheelModel.h"
#include "rewards/dailybonus/KSSpinWheelPayoutVO.h"
#include "rewards/dailybonus/KSSpinWheelWidgetDelegate.h"
#include "rewards/dailybonus/KSWheelWedgeModel.h"
#include "rewards/dailybonus/KSWheelWedgeView.h"

namespace zobrin {

namespace {

constexpr const char kWedgeLayout[] = "SpinWheelWedge_layout_widget";
constexpr const char kWedgeSequences[] = "WheelWedgeAnimV2Config.json";
constexpr const char kLabelSequence[] = "LabelAnimationSequence";
constexpr const char kResetSequence[] = "ResetWedgeSequence";
constexpr const char kSpinSound[] = "KSDailyBonusWheelSpin.mp3";
constexpr const char kQuickStopSound[] = "KSDailyBonusQuickStop.mp3";
constexpr const char* kSpinCurve = zobrin::kTweenEaseInOutBack;
// The overshoot of the spin's curve: the wheel swings a little past its
// wedge and settles back.
constexpr float kSpinCurveParameter = 0.48f;
// Two whole turns on top of the distance to the wedge. They leave the landing place unchanged and
// make the wheel turn even when the same wedge wins again.
constexpr float kExtraTurns = 720.0f;

}  // namespace

KSSpinWheelView::KSSpinWheelView(KSSpinWheelWidgetDelegate* wheelDelegate, const std::string& name,
                                 SpinDirection direction, float offset)
    : KSWidgetView(name), delegate(wheelDelegate), spinDirection(direction), angleOffset(offset) {}

KSSpinWheelView::~KSSpinWheelView() {
    // The sequencer goes first: its running holders still point at the wedges.
    engine::safeRelease(labelSequence);
    wedgeViews.clear();
}

// Null without a model or with one of another type; callers have to check.
KSSpinWheelModel* KSSpinWheelView::WheelModel() const {
    return dynamic_cast<KSSpinWheelModel*>(model);
}

// The Wheel entry has to come before the segment entry in the layout, because BuildWedges takes
// the wedges' pivot from the wheel object's size and falls back to 0, 0 without it.
ZBRDrawable* KSSpinWheelView::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                 bool animated) {
    if (entry.type == "SpinWheel") {
        if (entry.name != "Wheel") return nullptr;
        wheelObject = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(wheelObject);
        return nullptr;
    }
    if (entry.type == "Segment" && entry.name.find("SegmentWedge") != std::string::npos) BuildWedges(entry);
    return nullptr;
}

// Makes one wedge for each position from 0 to the model's wedge count. Records are looked up by a
// key made from the position, while the weighted pick returns a record's index, so a row's id and
// index must name the same position or the wheel lands on a different wedge from the one drawn.
void KSSpinWheelView::BuildWedges(const layoutData& entry) {
    KSSpinWheelModel* wheel = WheelModel();
    if (!wheel) return;
    const int32_t count = wheel->getWedgeCount();
    engine::Dictionary* records = wheel->getWheelData();
    const float s = EngineUtils::GetInstance()->getIsHDDisplay() ? 2.0f : 1.0f;
    // On an HD display the entry's size is halved before centring: x 300 with w 400 gives 300 -
    // 100 = 200, against 300 - 200 = 100 otherwise.
    const int originX = static_cast<int>(entry.x - (entry.w / s) / 2);
    const int originY = static_cast<int>(entry.y - (entry.h / s) / 2);
    const int pivotX = wheelObject ? static_cast<int>(wheelObject->GetWidth()) : 0;
    const int pivotY = wheelObject ? static_cast<int>(wheelObject->GetHeight()) : 0;
    // Every slot starts as null, so a wedge's slot number is its position and a skipped row leaves
    // a gap that the other methods test for.
    wedgeViews.assign(static_cast<size_t>(count), nullptr);
    for (int32_t i = 0; i < count; ++i) {
        const std::string key = "Segment_" + NumberToString(i, 2);
        auto* record = records ? dynamic_cast<KSSpinWheelPayoutVO*>(records->objectForKey(key)) : nullptr;
        if (!record) {
            // A sheet whose keys skip a position: the wheel goes on without
            // that wedge, and a win there pays nothing.
            engine::log("[KSSpinWheelView] no row for the wedge %s: it is left out", key.c_str());
            continue;
        }
        // Written into the shared record before the wedge's model is made from it.
        record->multiplier = wheel->getBonusMultiplier();
        auto* wedgeModel = new KSWheelWedgeModel(record);
        wedgeModel->AddLayout(kWedgeLayout, 1);
        auto* wedge = new KSWheelWedgeView(key);
        wedge->LoadFontConfig(GetFontConfigFileName(), GetFontConfigFileCustomPath());
        wedge->initWithModel(wedgeModel);
        wedge->SetOrigin(originX, originY);
        // Wedges are laid out against the spin direction, so that turning by i steps brings wedge
        // i to where wedge 0 began. With 8 wedges and no offset, wedge 2 lies 90 degrees back, and
        // a turn of 90 degrees brings it there.
        const float angle = static_cast<float>(i) * (360.0f / static_cast<float>(count)) *
                                static_cast<float>(-spinDirection) -
                            angleOffset;
        wedge->SetRotation(angle, pivotX, pivotY);
        AddWidget(wedge);
        wedgeViews[static_cast<size_t>(i)] = wedge;
        AddLayoutObject(wedge);
    }
}

void KSSpinWheelView::OnInitcompleted() {
    KSSpinWheelModel* wheel = WheelModel();
    const int32_t count = wheel ? wheel->getWedgeCount() : 0;
    // A wheel without wedges has no step; it is never spun either.
    angleStep = count > 0 ? 360.0f / static_cast<float>(count) : 0.0f;
    labelSequence = new kestova::KSAnimationSequenceV2(this);
    labelSequence->PreLoadAnimations(kWedgeSequences);
}

// One wedge is enough: a wheel with gaps can still spin, and landing on a gap pays nothing for
// that position.
bool KSSpinWheelView::CanSpin() const {
    for (KSWheelWedgeView* wedge : wedgeViews)
        if (wedge) return true;
    return false;
}

// Returns null both for a position off the wheel and for a gap, so callers need just one test.
KSWheelWedgeView* KSSpinWheelView::GetWedgeView(int32_t position) const {
    if (position < 0 || static_cast<size_t>(position) >= wedgeViews.size()) return nullptr;
    return wedgeViews[static_cast<size_t>(position)];
}

// A single correction is enough because win offsets reach at most half the wedge count. With 8
// wedges, winner 7 and offset 2 give 9, which becomes 1; winner 0 and offset -1 become 7. If
// winIndex itself is off the wheel the result may be too, and GetWedgeView then returns null.
int32_t KSSpinWheelView::WrappedPosition(int32_t offset) const {
    const int32_t count = static_cast<int32_t>(wedgeViews.size());
    int32_t position = winIndex + offset;
    if (position < 0)
        position += count;
    else if (position >= count)
        position -= count;
    return position;
}

void KSSpinWheelView::StartSpinWithWinGeneration(int32_t frames) {
    // Checked here as well as in StartSpinWithCustomWin, so that an ignored call does not use up a
    // random draw.
    if (!isIdle) return;
    KSSpinWheelModel* wheel = WheelModel();
    StartSpinWithCustomWin(frames, wheel ? wheel->GetRandomWinIndex() : 0);
}

void KSSpinWheelView::StartSpinWithCustomWin(int32_t frames, int32_t wedge) {
    if (!isIdle) return;
    if (!CanSpin()) {
        engine::log("[KSSpinWheelView] the wheel has no wedges: it is not spun");
        return;
    }
    isIdle = false;
    // Must come before winIndex changes, since the previously highlighted wedges are found through
    // the old value. The angle on the next line is measured from the old value too.
    if (hasSpun) ResetWheel();
    float angle = GetRotationForWedgeIndex(wedge);
    engine::log("spinTotatAngle : %f", angle);
    angle += kExtraTurns;
    winIndex = wedge;
    // The turn is relative to the current rotation. With 12 wedges, going from wedge 9 to wedge 2
    // takes 5 steps, 150 degrees, plus 720: 870 degrees in the spin direction.
    TweenRotateBy(GetRotationCenterX(), GetRotationCenterY(), kSpinCurve, frames,
                  static_cast<float>(spinDirection) * angle, 0, kSpinCurveParameter);
    spinSoundId = engine::AudioEngine::getInstance().playEffect(kSpinSound, false);
    hasSpun = true;
}

// Gives the forward distance from the resting wedge to the new one, so the wheel never turns
// backwards to reach a lower position. With 12 wedges, from 9 to 2 the difference is -7, and 12 -
// 7 = 5 steps make 150 degrees.
float KSSpinWheelView::GetRotationForWedgeIndex(int32_t wedge) {
    const int32_t d = wedge - winIndex;
    if (d >= 0) return static_cast<float>(d) * angleStep;
    const int32_t count = WheelModel() ? WheelModel()->getWedgeCount() : 0;
    return static_cast<float>(count - (-d)) * angleStep;
}

// Does nothing on an idle wheel. Otherwise the tween is removed before the angle is set, as it
// would go on moving the wheel. The wheel stays busy until its next update, where OnSpinCompleted
// runs.
void KSSpinWheelView::TriggerSpinWheelQuickStop() {
    if (isIdle) return;
    quickStopped = true;
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    if (spinSoundId != 0) audio.stopEffect(spinSoundId);
    audio.playEffect(kQuickStopSound, false);
    Tweener::RemoveTweensInAScreen(this);
    // An absolute angle, unlike the spin's relative one: wedge 5 of 12 rests at 150 degrees in the
    // spin direction.
    SetRotation(static_cast<float>(winIndex) * angleStep * static_cast<float>(spinDirection),
                GetRotationCenterX(), GetRotationCenterY());
    // OnViewUpdate takes the cleared flag as the end of the spin.
    setTweeningWidgetRotation(false);
}

void KSSpinWheelView::OnViewUpdate() {
    if (!isIdle && !getTweeningWidgetRotation()) OnSpinCompleted();
}

// Highlights and adds up the winning wedge and those at the model's other win offsets: payouts of
// 100 and 50 report 150. The currency is that of the last wedge counted, or the primary one if no
// wedge was won, so wedges that win together should share a currency.
void KSSpinWheelView::OnSpinCompleted() {
    int64_t total = 0;
    KSCurrencyType currency = KSCurrencyTypePrimary;
    KSSpinWheelModel* wheel = WheelModel();
    if (wheel) {
        for (int32_t offset : wheel->getWinPositions()) {
            KSWheelWedgeView* wedge = GetWedgeView(WrappedPosition(offset));
            // A position the sheet gave no row, or a pick off the wheel, wins nothing.
            if (!wedge) continue;
            wedge->HighlightWin();
            // Stops at the limit of the type instead of overflowing.
            total = zobrin::SaturatingAdd(total, wedge->getPayout());
            if (auto* wedgeModel = wedge->GetModel<KSWheelWedgeModel>())
                currency = wedgeModel->GetCurrencyType();
        }
    }
    // Set before the delegate is called, so the delegate can start another spin from inside its
    // callback.
    isIdle = true;
    engine::log("Spin Complete notified! Win : %ld", static_cast<long>(total));
    if (delegate) delegate->KSSpinWheelGameOver(total, currency, quickStopped);
}

// Undoes the highlights of the last spin, and is only right while winIndex still names that spin's
// winner.
void KSSpinWheelView::ResetWheel() {
    KSSpinWheelModel* wheel = WheelModel();
    if (!wheel) return;
    for (int32_t offset : wheel->getWinPositions())
        if (KSWheelWedgeView* wedge = GetWedgeView(WrappedPosition(offset))) wedge->ResetWedge();
}

void KSSpinWheelView::SetBonusExtraMultiplier(int32_t m) {
    for (KSWheelWedgeView* wedge : wedgeViews)
        if (wedge) wedge->SetBonusExtraMultiplier(m);
}

void KSSpinWheelView::SetWedgeLabelAnimation() {
    // Cleared first, so that anyone polling the status does not take an earlier finish for this
    // one.
    status = kStatusNone;
    if (!labelSequence) return;
    labelSequence->SetAnimationEndCallback(
        this, engine::callfuncO_selector(&KSSpinWheelView::SetWedgeLabelAnimationCompleted));
    labelSequence->PlayAnimationWithoutInit(kLabelSequence, 0);
}

void KSSpinWheelView::SetWedgeLabelAnimationCompleted(engine::Object*) {
    status = kStatusWedgeLabelAnimationFinished;
}

void KSSpinWheelView::ResetWedgeLabelAnimation() {
    if (!labelSequence) return;
    // Both label sequences share one sequencer, so the end callback is set anew before each is
    // played.
    labelSequence->SetAnimationEndCallback(
        this, engine::callfuncO_selector(&KSSpinWheelView::ResetWedgeLabelAnimationCompleted));
    labelSequence->PlayAnimationWithoutInit(kResetSequence, 0);
}

}  // namespace zobrin
