// One wedge of a spin wheel, named after its key ("Segment_00" ...): its
// counting payout label (laid upright along the wedge), its win highlight and
// the icon of its currency, from the layout "SpinWheelWedge_layout_widget".
// Its payout can be multiplied with a count-up that the wheel's wedge
// sequences start. A child widget of the wheel, which destroys it.
#pragma once

#include "engine/Object.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <cstdint>
#include <string>

namespace zobrin {

class KSNumberIncrementerLabel;
class ZBRBasicObject;

class KSWheelWedgeView : public KSWidgetView {
public:
    explicit KSWheelWedgeView(const std::string& name);

    virtual float getWedgeAngle() { return wedgeAngle; }
    virtual void setWedgeAngle(float angle) { wedgeAngle = angle; }
    virtual int64_t getPayout() { return payout; }
    virtual void setPayout(int64_t value) { payout = value; }
    // Glow, payout label and the one currency icon of the wedge's currency.
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;
    // Animated: the count-up set by SetBonusExtraMultiplier starts. Not
    // animated: nothing.
    void SetAnimated(bool animated) override;

    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    // The label counts one step and shows its value.
    void OnViewUpdate() override;
    // Only the label's opacity.
    void SetAlpha(float a) override;

    // Shows the glow and plays the win sound.
    void HighlightWin();
    void ResetWedge();
    // The payout from the model, shown without counting.
    void SetBonusVal();
    // The payout times m, counted up over 30 frames once animated.
    void SetBonusExtraMultiplier(int32_t m);
    void StartRollUpAnim();
    // Each character followed by a line break, for a label written downwards.
    std::string FormatLabelChars(const std::string& text);
    // Steps and end of a tweened count (the value arrives as a BoxedNumber<double>).
    void TweenUpdate(engine::Object* value);
    void TweenCompleted() {}

    KSNumberIncrementerLabel* GetPayoutLabel() const { return payoutLabel; }
    ZBRBasicObject* GetWinGlow() const { return winGlow; }
    // The currency icon built, if the layout has one for the wedge's currency.
    ZBRBasicObject* GetCurrencyIcon() const { return currencyIcon; }

private:
    void ShowAmount(int64_t amount);

    KSNumberIncrementerLabel* payoutLabel = nullptr;
    ZBRBasicObject* winGlow = nullptr;
    ZBRBasicObject* currencyIcon = nullptr;
    int64_t payout = 0;
    float wedgeAngle = 0;
};

}  // namespace zobrin
