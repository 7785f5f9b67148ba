// The daily bonus screen's wheel stage: the wheel's frame, background, ring,
// pointer and title from "DailyBonusWheelWidget_layout_widget", the spin
// wheel as a child widget (its host, as its delegate), a countdown to the
// spin, a quick-stop button with its animation, the title animation of
// "DailyBonusTitleAnimV2Config.json", and the result handed to the screen.
// The screen owns the view (through its controller's registry); the view owns
// the wheel (a child widget) and its title sequencer; the screen, as bonus
// delegate, is not owned.
#pragma once

#include "engine/Object.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "rewards/dailybonus/KSCurrencyType.h"
#include "rewards/dailybonus/KSSpinWheelWidgetDelegate.h"

#include <cstdint>
#include <string>

namespace kestova {
class KSAnimationSequenceV2;
}

namespace zobrin {

class DailyBonusWidgetDelegate;
class KSButton;
class KSSpinWheelView;
class ZBRBasicObject;

class DailyBonusWheelWidgetView : public KSWidgetView, public KSSpinWheelWidgetDelegate {
public:
    DailyBonusWheelWidgetView(DailyBonusWidgetDelegate* bonusDelegate, const std::string& name);
    ~DailyBonusWheelWidgetView() override;

    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    // The countdown to the spin and the quick-stop animation, once per update.
    void OnViewUpdate() override;
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    // The spin starts `delayFrames` updates from now (the next one for 0) and
    // lasts `spinFrames` frames.
    void StartSpinIn(uint32_t delayFrames, int32_t spinFrames);
    // The quick stop; also the quick-stop button's callback.
    void StopSpinAbruptly(engine::Object* sender = nullptr);
    void TriggerMultiplierTransition(int32_t m);
    void SetTitleAnimation();
    void TitleAnimationCompleted(engine::Object* name);
    void SetLabelAnimation();
    void ResetLabelAnimation();
    // The wheel's status (0 without a wheel) and its reset.
    int32_t GetStatus() const;
    void SetStatus();

    void KSSpinWheelGameOver(int64_t payout, KSCurrencyType currency, bool quickStopped) override;

    KSSpinWheelView* GetSpinWheelView() const { return spinWheelView; }
    KSButton* GetQuickStopButton() const { return quickStopButton; }
    ZBRBasicObject* GetQuickStopAnim() const { return quickStopAnim; }
    ZBRBasicObject* GetWheelFrame() const { return wheelFrame; }
    ZBRBasicObject* GetRing() const { return ring; }
    ZBRBasicObject* GetPointer() const { return pointer; }
    ZBRBasicObject* GetTitle() const { return title; }
    int32_t GetSpinCountdown() const { return spinCountdown; }
    int32_t GetSpinFrames() const { return spinFrames; }

private:
    void BuildWheel(const layoutData& entry);
    void StartCountedSpin();
    void UpdateQuickStopAnim();
    ZBRBasicObject* AddStill(engine::String* frameName, const layoutData& entry, bool animated);

    DailyBonusWidgetDelegate* bonusDelegate;
    int32_t spinFrames = 100;
    int32_t spinCountdown = 0;
    KSSpinWheelView* spinWheelView = nullptr;
    ZBRBasicObject* quickStopAnim = nullptr;
    KSButton* quickStopButton = nullptr;
    ZBRBasicObject* wheelFrame = nullptr;
    ZBRBasicObject* ring = nullptr;
    ZBRBasicObject* pointer = nullptr;
    ZBRBasicObject* title = nullptr;
    kestova::KSAnimationSequenceV2* titleSequence = nullptr;
};

}  // namespace zobrin
