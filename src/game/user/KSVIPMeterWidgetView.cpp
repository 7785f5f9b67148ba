/*
 * Builds the VIP meter from its layout entries and animates the fill. CreateCustomObject reads the
 * tier and progression from the model and keeps pointers to the fill meter and the label; the
 * drawing and fill methods work on those two and skip whichever is null. The model has to be in
 * place before the entries are built, because the tier is fixed into frames and visibility at that
 * point, while the progression is read again when a fill starts.
 */
#include "game/user/KSVIPMeterWidgetView.h"

#include "framework/core/BoxedNumber.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSMeterObject.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/user/KSVIPMeterWidgetModel.h"

namespace kestova {

using zobrin::CreateObjectFromLayout;
using zobrin::KSBMFontLabel;
using zobrin::KSMeterObject;
using zobrin::ZBRBasicObject;

KSVIPMeterWidgetView::KSVIPMeterWidgetView(const std::string& fontConfig, const std::string& widgetId)
    : KSWidgetView(widgetId) {
    LoadFontConfig(fontConfig, "");
}

int32_t KSVIPMeterWidgetView::Tier() const {
    // The cast gives null for a missing model and for one of another type, so both read as tier 0.
    auto* vipModel = dynamic_cast<KSVIPMeterWidgetModel*>(model);
    return vipModel ? vipModel->GetCurrentTier() : 0;
}

float KSVIPMeterWidgetView::Progression() const {
    auto* vipModel = dynamic_cast<KSVIPMeterWidgetModel*>(model);
    return vipModel ? vipModel->GetCurrentProgression() : 0;
}

namespace {

ZBRBasicObject* TierPicture(engine::String* frameName, const zobrin::layoutData& entry, bool animated) {
    ZBRBasicObject* picture = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
    picture->SetAnimated(false);
    return picture;
}

}  // namespace

zobrin::ZBRDrawable* KSVIPMeterWidgetView::CreateCustomObject(engine::String* frameName,
                                                              const zobrin::layoutData& entry,
                                                              bool animated) {
    const int32_t tier = Tier();
    if (entry.type == "VIP") {
        if (entry.name == "MeterBase") {
            addDisplayChild(CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated));
        } else if (entry.name == "MeterFill") {
            auto* meter = CreateObjectFromLayout<KSMeterObject>(frameName, entry, animated);
            meter->setMeterType(zobrin::kMeterFillLeftToRight);
            meter->SetMeterTo(Progression());
            addDisplayChild(meter);
            fillMeter = meter;
        } else if (entry.name == "CurrentTierHolder") {
            // The tier pictures are the frames of one animation, held still.
            ZBRBasicObject* picture = TierPicture(frameName, entry, animated);
            // The tier number is the frame index: at tier 3 this holder shows frame 3 and the
            // next-tier holder frame 4.
            picture->SetFrame(tier);
            addDisplayChild(picture);
        } else if (entry.name == "NextTierHolder") {
            ZBRBasicObject* picture = TierPicture(frameName, entry, animated);
            // Tier 5 has no successor, so the picture is hidden rather than set to frame 6, but it
            // still joins the display list.
            if (tier == kTopTier)
                picture->SetVisible(false);
            else
                picture->SetFrame(tier + 1);
            addDisplayChild(picture);
        }
    } else if (entry.type == "Label" && entry.name == "UltimateVIP") {
        topTierLabel = LoadAndAddLabelFromConfig<KSBMFontLabel>(kTopTierText, frameName, entry);
        // The label is created at every tier and only its visibility depends on the tier, so the
        // fill methods can write its text without checking the tier.
        if (topTierLabel) topTierLabel->SetVisible(tier == kTopTier);
    }
    // Everything built is already in the display list.
    return nullptr;
}

void KSVIPMeterWidgetView::Draw() {
    if (fillMeter) fillMeter->SetMeterTo(fillMeter->getMeterLength());
    KSWidgetView::Draw();
}

void KSVIPMeterWidgetView::ShowMeterFill() {
    if (fillInProgress) return;
    // Set before the tween starts and cleared in MeterFillUpComplete, so two tweens never drive
    // the meter at once.
    fillInProgress = true;
    if (topTierLabel) topTierLabel->SetText("");
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0.0f, Progression(), kFillFrames, this,
                              engine::callfunc_selector(&KSVIPMeterWidgetView::MeterFillUpComplete),
                              engine::callfuncO_selector(&KSVIPMeterWidgetView::MeterFillUpUpdate), 0.0f);
}

void KSVIPMeterWidgetView::MeterFillUpUpdate(engine::Object* value) {
    // The cast matches only a boxed double; a number boxed as another type gives null and leaves
    // the meter as it was.
    auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value);
    if (number && fillMeter) fillMeter->SetMeterTo(static_cast<float>(number->getValue()));
}

void KSVIPMeterWidgetView::MeterFillUpComplete() {
    fillInProgress = false;
    // Written even below the top tier, where the label stays hidden.
    if (topTierLabel) topTierLabel->SetText(kTopTierText);
}

// The label's text comes back when a later fill completes.
void KSVIPMeterWidgetView::ResetMeter() {
    if (fillMeter) fillMeter->SetMeterTo(0);
    if (topTierLabel) topTierLabel->SetText("");
}

}  // namespace kestova
