// A wheel of fortune: its wedges built from the model's payout records
// ("Segment_00", "Segment_01", ... in the layout's "SegmentWedge" entry), a
// weighted pick, an eased spin of at least two full turns to the winning
// wedge, a quick stop that ends the spin on its target, the win highlighted
// and the amount reported once to the delegate. The wedge sequences of
// "WheelWedgeAnimV2Config.json" count up a multiplied payout. The host owns
// the view (or adds it as a child widget); the view owns its wedges (child
// widgets) and its wedge sequencer; the delegate is not owned.
#pragma once

#include "engine/Object.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "rewards/dailybonus/KSCurrencyType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestova {
class KSAnimationSequenceV2;
}

namespace zobrin {

class KSSpinWheelModel;
class KSSpinWheelWidgetDelegate;
class KSWheelWedgeView;
class ZBRBasicObject;

// The factor applied to every spin angle (a positive angle turns anticlockwise).
enum SpinDirection : int32_t { SpinDirectionClockwise = -1, SpinDirectionAntiClockwise = 1 };

class KSSpinWheelView : public KSWidgetView {
public:
    // What GetStatus reports to a host that polls it.
    enum Status : int32_t {
        kStatusNone = 0,
        kStatusTitleAnimationFinished = 1,
        kStatusWedgeLabelAnimationFinished = 4,
    };

    KSSpinWheelView(KSSpinWheelWidgetDelegate* delegate, const std::string& name, SpinDirection spinDirection,
                    float angleOffset);
    ~KSSpinWheelView() override;

    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    // Ends a spin whose rotation has finished.
    void OnViewUpdate() override;
    // The wheel object ("Wheel") and the wedges ("SegmentWedge").
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    // When idle, spins for `frames` frames to the wedge of the weighted pick.
    void StartSpinWithWinGeneration(int32_t frames);
    // When idle, spins for `frames` frames to the wedge position.
    void StartSpinWithCustomWin(int32_t frames, int32_t wedge);
    // The forward angle from the wedge last won to the wedge.
    float GetRotationForWedgeIndex(int32_t wedge);
    // Ends a running spin at once on its target; the next update reports it.
    void TriggerSpinWheelQuickStop();
    // Hides the glow of the wedges won last.
    void ResetWheel();
    // Every wedge's payout times m, counted up once the wedges are animated.
    void SetBonusExtraMultiplier(int32_t m);
    void SetWedgeLabelAnimation();
    void ResetWedgeLabelAnimation();
    void TitleAnimationStatus() { status = kStatusTitleAnimationFinished; }
    int32_t GetStatus() const { return status; }
    void SetStatus() { status = kStatusNone; }

    // End callbacks of the wedge sequences.
    void SetWedgeLabelAnimationCompleted(engine::Object* name);
    void ResetWedgeLabelAnimationCompleted(engine::Object*) {}

    // False for a wheel that has no wedge to land on: such a wheel is never spun.
    bool CanSpin() const;
    bool getIsIdle() const { return isIdle; }
    bool getHasSpun() const { return hasSpun; }
    bool getQuickStopped() const { return quickStopped; }
    int32_t getWinIndex() const { return winIndex; }
    float getAngleStep() const { return angleStep; }
    SpinDirection getSpinDirection() const { return spinDirection; }
    ZBRBasicObject* GetWheelObject() const { return wheelObject; }
    // The wedge at a position; null off the wheel or where the sheet had no row.
    KSWheelWedgeView* GetWedgeView(int32_t position) const;

private:
    void BuildWedges(const layoutData& entry);
    void OnSpinCompleted();
    // The position winIndex + offset brought back onto the wheel by one turn.
    int32_t WrappedPosition(int32_t offset) const;
    KSSpinWheelModel* WheelModel() const;

    KSSpinWheelWidgetDelegate* delegate;
    SpinDirection spinDirection;
    float angleOffset;
    float angleStep = 0;
    int32_t winIndex = 0;
    bool isIdle = true;
    bool hasSpun = false;
    bool quickStopped = false;
    unsigned int spinSoundId = 0;
    int32_t status = kStatusNone;
    ZBRBasicObject* wheelObject = nullptr;
    std::vector<KSWheelWedgeView*> wedgeViews;
    kestova::KSAnimationSequenceV2* labelSequence = nullptr;
};

}  // namespace zobrin
