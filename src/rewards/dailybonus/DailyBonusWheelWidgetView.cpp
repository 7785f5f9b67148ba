/*
 * Builds the wheel stage from its layout entries, starts the child wheel's spin after a countdown
 * and hands the result to the bonus delegate. The wheel is created while the layout is read, so
 * the stage model must hold its records by then. After StartSpinIn, OnViewUpdate drives both the
 * countdown and the quick-stop animation. The wheel reports back through KSSpinWheelGameOver,
 * which a wheel that cannot spin reaches too. An object the layout lacks stays null, which is why
 * its later uses are guarded.
 */
#include "rewards/dailybonus/DailyBonusWheelWidgetView.h"

#include "engine/Log.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "rewards/dailybonus/DailyBonusWheelWidgetModel.h"
#include "rewards/dailybonus/DailyBonusWidgetDelegate.h"
#include "rewards/dailybonus/KSSpinWheelModel.h"
#include "rewards/dailybonus/KSSpinWheelView.h"

#include <algorithm>
#include <limits>

namespace zobrin {

namespace {

constexpr const char kWheelLayout[] = "SpinWheel_layout_widget";
constexpr const char kWheelName[] = "SpinWheel";
constexpr const char kTitleSequences[] = "DailyBonusTitleAnimV2Config.json";
constexpr const char kTitleSequence[] = "TitleAnimationSequence";

// Matches a part of the name, so layout entries may carry a prefix or suffix around it.
bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

DailyBonusWheelWidgetView::DailyBonusWheelWidgetView(DailyBonusWidgetDelegate* delegate,
                                                     const std::string& name)
    : KSWidgetView(name), bonusDelegate(delegate) {}

DailyBonusWheelWidgetView::~DailyBonusWheelWidgetView() {
    // Its running holders point at the layout's objects, which go after it.
    engine::safeRelease(titleSequence);
}

// Holds the object on its first frame whatever the layout's animated flag says, and adds it to the
// display list itself, so callers must not add it again.
ZBRBasicObject* DailyBonusWheelWidgetView::AddStill(engine::String* frameName, const layoutData& entry,
                                                    bool animated) {
    auto* object = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
    object->SetFrame(0);
    object->SetAnimated(false);
    addDisplayChild(object);
    return object;
}

// Builds and adds the stage's own entries and returns null for all of them but the title. A null
// result therefore does not mean that the entry was left unbuilt.
ZBRDrawable* DailyBonusWheelWidgetView::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                           bool animated) {
    if (entry.type == "SpinWheel") {
        if (entry.name == "WheelBg" || entry.name == "Spin") {
            addDisplayChild(CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated));
        } else if (entry.name == "WheelFrame") {
            wheelFrame = AddStill(frameName, entry, animated);
        } else if (entry.name == "SpinWheel") {
            BuildWheel(entry);
        } else if (entry.name == "Ring") {
            ring = AddStill(frameName, entry, animated);
        } else if (entry.name == "Point") {
            pointer = AddStill(frameName, entry, animated);
        } else if (entry.name == "Title") {
            // The title sequence finds it by name.
            title = AddStill(frameName, entry, animated);
            return title;
        }
        return nullptr;
    }
    if (entry.type == "Animation" && Contains(entry.name, "QuickStopAnim")) {
        quickStopAnim = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        // Visibility doubles as the running flag: UpdateQuickStopAnim does nothing until
        // StopSpinAbruptly shows the object.
        quickStopAnim->SetVisible(false);
        addDisplayChild(quickStopAnim);
        return nullptr;
    }
    if (entry.type == "Button" && Contains(entry.name, "QuickStopBtn")) {
        quickStopButton = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
        quickStopButton->SetCallback(
            this, engine::callfuncO_selector(&DailyBonusWheelWidgetView::StopSpinAbruptly));
        AddToInteractiveList(quickStopButton);
        addDisplayChild(quickStopButton);
        // There is nothing to stop yet; StartCountedSpin enables the button once the wheel is
        // turning.
        quickStopButton->DisableButton();
        return nullptr;
    }
    return nullptr;
}

// Completes the wheel's model (records, multiplier, layout) before initWithModel, since the wedges
// are built from it and copy the multiplier into their records. Without a stage model the wheel
// gets no records and a multiplier of 1; it then has no wedges, and StartCountedSpin ends the
// bonus with 0.
void DailyBonusWheelWidgetView::BuildWheel(const layoutData& entry) {
    auto* stage = GetModel<DailyBonusWheelWidgetModel>();
    auto* wheelModel = new KSSpinWheelModel(stage ? stage->getWheelDataDict() : nullptr);
    wheelModel->setBonusMultiplier(stage ? stage->getBonusMultplier() : 1);
    wheelModel->AddLayout(kWheelLayout, 1);
    auto* wheel = new KSSpinWheelView(this, kWheelName, SpinDirectionClockwise, 0);
    wheel->LoadFontConfig(GetFontConfigFileName(), GetFontConfigFileCustomPath());
    // The casts drop fractions. An entry with x 400 and w 600 gives an origin x of 400 - 150 = 250
    // and, on the next line, a rotation point x of 800.
    wheel->SetOrigin(static_cast<int>(entry.x - entry.w / 4), static_cast<int>(entry.y - entry.h / 4));
    wheel->SetRotationPoint(static_cast<int>(2 * entry.x), static_cast<int>(2 * entry.y));
    wheel->initWithModel(wheelModel);
    AddWidget(wheel);
    spinWheelView = wheel;
}

// Creates the title sequencer; until this has run, SetTitleAnimation does nothing.
void DailyBonusWheelWidgetView::OnInitcompleted() {
    titleSequence = new kestova::KSAnimationSequenceV2(this);
    titleSequence->PreLoadAnimations(kTitleSequences);
    titleSequence->InitObjectStates();
}

void DailyBonusWheelWidgetView::StartSpinIn(uint32_t delayFrames, int32_t frames) {
    const uint32_t longest = static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
    // A countdown of 0 means that none is running, so a delay of 0 is stored as 1 and fires on the
    // next update. The upper limit keeps the cast from going negative, which would never fire:
    // 4,000,000,000 becomes 2,147,483,647.
    spinCountdown = delayFrames == 0 ? 1 : static_cast<int32_t>(std::min(delayFrames, longest));
    spinFrames = frames;
}

void DailyBonusWheelWidgetView::OnViewUpdate() {
    // The first test keeps the counter at 0 once it has fired, so one StartSpinIn gives one start.
    // A delay of 3 counts 2, 1, 0 and starts on the third update.
    if (spinCountdown > 0 && --spinCountdown == 0) StartCountedSpin();
    UpdateQuickStopAnim();
}

void DailyBonusWheelWidgetView::StartCountedSpin() {
    if (!spinWheelView || !spinWheelView->CanSpin()) {
        // Nothing to land on: the bonus ends now with nothing won, rather
        // than leave the screen waiting for a spin that never comes.
        engine::log("[DailyBonusWheelWidgetView] the wheel has no wedges: the bonus ends with 0");
        // Takes the same way out as a real result, so the delegate needs no special case for an
        // empty wheel.
        KSSpinWheelGameOver(0, KSCurrencyTypePrimary, false);
        return;
    }
    spinWheelView->StartSpinWithWinGeneration(spinFrames);
    if (quickStopButton) quickStopButton->EnableButton();
}

// Works from the animation's current frame. With 20 frames, the wheel is told to stop and the
// button is disabled from frame 10 on, and at frame 19, the last one, the object is hidden and
// rewound for its next use. The comparisons use >= because the frame is a float and need not land
// on a whole number.
void DailyBonusWheelWidgetView::UpdateQuickStopAnim() {
    if (!quickStopAnim || !quickStopAnim->IsVisible()) return;
    const int frames = quickStopAnim->GetMaxFrames();
    const float frame = quickStopAnim->getCurrentFrame();
    if (frame >= static_cast<float>(frames / 2)) {
        // Repeats on each update of the second half; the wheel ignores the call while it is idle.
        if (spinWheelView) spinWheelView->TriggerSpinWheelQuickStop();
        if (quickStopButton) quickStopButton->DisableButton();
    }
    if (frame >= static_cast<float>(frames - 1)) {
        quickStopAnim->SetVisible(false);
        quickStopAnim->SetFrame(0);
    }
}

// Stops the wheel at once, without waiting for the animation. The result follows on the wheel's
// next update, not inside this call.
void DailyBonusWheelWidgetView::StopSpinAbruptly(engine::Object*) {
    if (quickStopAnim) quickStopAnim->SetVisible(true);
    if (spinWheelView) spinWheelView->TriggerSpinWheelQuickStop();
}

void DailyBonusWheelWidgetView::TriggerMultiplierTransition(int32_t m) {
    if (spinWheelView) spinWheelView->SetBonusExtraMultiplier(m);
}

void DailyBonusWheelWidgetView::SetTitleAnimation() {
    if (!titleSequence) return;
    // The callback is set before playback starts, so that the end of the sequence cannot be
    // missed.
    titleSequence->SetAnimationEndCallback(
        this, engine::callfuncO_selector(&DailyBonusWheelWidgetView::TitleAnimationCompleted));
    titleSequence->PlayAnimationWithoutInit(kTitleSequence, 0);
}

void DailyBonusWheelWidgetView::TitleAnimationCompleted(engine::Object*) {
    if (spinWheelView) spinWheelView->TitleAnimationStatus();
}

// The wheel clears its status when this starts and sets it when the label sequence ends, so a
// caller can poll for the end instead of receiving a callback.
void DailyBonusWheelWidgetView::SetLabelAnimation() {
    if (spinWheelView) spinWheelView->SetWedgeLabelAnimation();
}

void DailyBonusWheelWidgetView::ResetLabelAnimation() {
    if (spinWheelView) spinWheelView->ResetWedgeLabelAnimation();
}

int32_t DailyBonusWheelWidgetView::GetStatus() const {
    return spinWheelView ? spinWheelView->GetStatus() : KSSpinWheelView::kStatusNone;
}

void DailyBonusWheelWidgetView::SetStatus() {
    if (spinWheelView) spinWheelView->SetStatus();
}

// Reached from the wheel when a spin completes and from StartCountedSpin when none is possible.
// The button is disabled first, as no spin is left to stop.
void DailyBonusWheelWidgetView::KSSpinWheelGameOver(int64_t payout, KSCurrencyType currency,
                                                    bool quickStopped) {
    if (quickStopButton) quickStopButton->DisableButton();
    // The cast matches %ld; where long has 32 bits it can shorten the logged number, while the
    // delegate still gets the full payout.
    engine::log("DailyBonusWheelWidget ---- GameOver :  Payout : %ld", static_cast<long>(payout));
    if (bonusDelegate) bonusDelegate->BonusGameOver(payout, currency, quickStopped);
}

}  // namespace zobrin
