/*
 * Builds a wedge's glow, label and icon from its layout entries and then drives the number shown
 * through the label's incrementer. SetBonusVal loads the model's payout as both start and end,
 * SetBonusExtraMultiplier loads a count to a new amount, and SetAnimated(true) starts it.
 * OnViewUpdate then steps the label and rewrites its text. The payout field holds the final
 * amount, which the text reaches only when the count ends.
 */
#include "rewards/dailybonus/KSWheelWedgeView.h"

#include "audio/AudioEngine.h"
#include "engine/Log.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSIncrementerLabel.h"
#include "rewards/dailybonus/KSCurrencyType.h"
#include "rewards/dailybonus/KSWheelWedgeModel.h"

#include <algorithm>

namespace zobrin {

namespace {

constexpr const char kWinSound[] = "KSDailyBonusWinAnim.mp3";
constexpr int kAmountLetters = 3;
constexpr float kMultiplierCountFrames = 30.0f;

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

KSWheelWedgeView::KSWheelWedgeView(const std::string& name) : KSWidgetView(name) {}

ZBRDrawable* KSWheelWedgeView::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                  bool animated) {
    if (entry.type == "Glow" && Contains(entry.name, "WinGlow")) {
        winGlow = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        winGlow->SetVisible(false);
        addDisplayChild(winGlow);
        return nullptr;
    }
    if (entry.type == "Label" && Contains(entry.name, "Segment_Label")) {
        KSNumberIncrementerLabel* label =
            LoadAndAddLabelFromConfig<KSNumberIncrementerLabel>("0000", frameName, entry);
        if (!label) return nullptr;
        label->SetAlignment(0);
        label->SetOrigin(engine::Point{entry.x, entry.y + entry.h / 5});
        label->SetRotation(-90);
        payoutLabel = label;
        return nullptr;
    }
    if (entry.type == "Currency") {
        auto* wedge = GetModel<KSWheelWedgeModel>();
        // Only the entry named after the wedge's own currency becomes an icon, so the model has to
        // be set before the layout is read.
        if (entry.name != CurrencyIconName(wedge ? wedge->GetCurrencyType() : KSCurrencyTypeNone))
            return nullptr;
        currencyIcon = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(currencyIcon);
        return nullptr;
    }
    return nullptr;
}

void KSWheelWedgeView::OnInitcompleted() {
    SetBonusVal();
}

void KSWheelWedgeView::ShowAmount(int64_t amount) {
    // Callers check payoutLabel first; there is no check here.
    payoutLabel->SetText(ZBRUtils::FormatNumberWithSigns(amount, kAmountLetters));
}

void KSWheelWedgeView::SetBonusVal() {
    if (!payoutLabel) return;
    auto* wedge = GetModel<KSWheelWedgeModel>();
    payout = wedge ? wedge->GetPayout() : 0;
    // With start equal to end the incrementer holds a steady value, so the next OnViewUpdate
    // writes the same amount again.
    payoutLabel->incrementer->InitValues(payout, payout, 1.0f);
    ShowAmount(payout);
}

void KSWheelWedgeView::OnViewUpdate() {
    if (!payoutLabel) return;
    payoutLabel->Update();
    // The text is rewritten from the incrementer at each update, so an amount shown any other way
    // lasts only until then.
    ShowAmount(payoutLabel->incrementer->Value());
}

void KSWheelWedgeView::SetBonusExtraMultiplier(int32_t m) {
    if (!payoutLabel) return;
    const int64_t multiplied = payout * static_cast<int64_t>(m);
    payoutLabel->incrementer->InitValues(payout, multiplied, kMultiplierCountFrames);
    // Stored before the count has run, so calls compound: 200 times 3 counts from 200 to 600, and
    // a following call with 2 counts from 600 to 1200.
    payout = multiplied;
}

void KSWheelWedgeView::SetAnimated(bool animated) {
    if (animated) StartRollUpAnim();
}

void KSWheelWedgeView::StartRollUpAnim() {
    if (payoutLabel) payoutLabel->StartUpdate();
}

void KSWheelWedgeView::SetAlpha(float a) {
    if (!payoutLabel) return;
    // A curve that overshoots may hand over values outside 0 to 1.
    const float opacity = std::clamp(a * 255.0f, 0.0f, 255.0f);
    // The clamp must come first, because converting a float outside the range of uint8_t is
    // undefined. An alpha of 1.2 gives 306 and is held at 255; 0.5 gives 127.
    payoutLabel->SetAlpha(static_cast<uint8_t>(opacity));
}

void KSWheelWedgeView::HighlightWin() {
    // A wedge without a glow plays no sound either.
    if (!winGlow) return;
    winGlow->SetVisible(true);
    engine::AudioEngine::getInstance().playEffect(kWinSound, false);
}

void KSWheelWedgeView::ResetWedge() {
    if (winGlow) winGlow->SetVisible(false);
}

std::string KSWheelWedgeView::FormatLabelChars(const std::string& text) {
    std::string vertical;
    // Two characters are written for each one read, so "25" becomes four.
    vertical.reserve(text.size() * 2);
    for (char c : text) {
        vertical += c;
        vertical += '\n';
    }
    engine::log("finalStr: \n%s", vertical.c_str());
    return vertical;
}

void KSWheelWedgeView::TweenUpdate(engine::Object* value) {
    if (!payoutLabel) return;
    // Null or an object of another type shows 0. Fractions are cut off, not rounded: 99.9 shows as
    // 99.
    auto* number = dynamic_cast<BoxedNumber<double>*>(value);
    ShowAmount(static_cast<int64_t>(number ? number->getValue() : 0.0));
}

}  // namespace zobrin
