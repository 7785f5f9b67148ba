/*
 * Runs one card from the tap to the finished scratch. Loading the layout builds the animation, the
 * trigger button and the amount label. A tap asks the delegate for the amount, writes it and
 * starts the animation; the update then watches for the last frame and reports back. The scratched
 * flag blocks further taps until ResetObject clears it. An amount of 0 ends the run early, without
 * a completion report.
 */
#include "rewards/dailybonus/ScratchCardObject.h"

#include "audio/AudioEngine.h"
#include "engine/Log.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "rewards/dailybonus/ScratchCardObjectDelegate.h"

#include <cstdint>

namespace zobrin {

namespace {

constexpr const char kLayout[] = "ScratchObjectWidget";
constexpr const char kScratchSound[] = "KSDailyBonusScratch.mp3";

}  // namespace

ScratchCardObject::ScratchCardObject(const std::string& name, ScratchCardObjectDelegate* cardDelegate)
    : KSWidgetView(name), delegate(cardDelegate) {}

bool ScratchCardObject::HandleTouchAtX(int x, int y) {
    return KSWidgetView::HandleTouchAtX(x, y);
}

void ScratchCardObject::OnViewLoad() {
    LoadLayout(kLayout, 1);
}

ZBRDrawable* ScratchCardObject::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                   bool animated) {
    if (entry.type == "Animation" && entry.name == "ScratchAnim") {
        scratchAnim = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        // Held still on loading; OnStartScratch switches it on once there is an amount to reveal.
        scratchAnim->SetAnimated(false);
        // One pass, then it rests on its last frame: the scratched look.
        scratchAnim->SetAnimationLoopCount(0);
        addDisplayChild(scratchAnim);
        return nullptr;
    }
    if (entry.type == "Button" && entry.name == "ScratchTriggerBtn") {
        auto* button = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
        button->SetCallback(this, engine::callfuncO_selector(&ScratchCardObject::OnStartScratch));
        button->setButtonSound("");
        addDisplayChild(button);
        AddToInteractiveList(button);
        return nullptr;
    }
    if (entry.type == "Label" && entry.name == "RewardLbl") {
        rewardLabel = LoadAndAddLabelFromConfig<ZBRBMFontLabel>("", frameName, entry);
        if (rewardLabel) rewardLabel->SetOrigin(engine::Point{entry.x, entry.y});
        return rewardLabel;
    }
    return nullptr;
}

void ScratchCardObject::OnStartScratch(engine::Object*) {
    if (scratched) return;
    // Set before the delegate is asked, so a second tap cannot ask for a second amount. It stays
    // set after an amount of 0 too.
    scratched = true;
    const int64_t amount = delegate ? delegate->OnScratchInitiate() : 0;
    // Nothing won (or no scratch left): the card stays open and blank.
    if (amount == 0) return;
    if (rewardLabel) rewardLabel->SetText(ZBRUtils::FormatNumberWithComma(amount));
    engine::AudioEngine::getInstance().playEffect(kScratchSound, false);
    if (!scratchAnim) {
        // Without an animation there is nothing to wait for; the game must
        // still hear of the scratch, or it never ends.
        engine::log("[ScratchCardObject] %s has no ScratchAnim: its scratch completes at once",
                    GetWidgetId().c_str());
        ReportComplete();
        return;
    }
    scratchAnim->SetAnimated(true);
}

void ScratchCardObject::OnViewUpdate() {
    if (!scratchAnim || !scratchAnim->IsAnimated()) return;
    // Frames count from 0: an animation of 10 frames has ended when frame 9 is shown.
    if (scratchAnim->GetFrame() + 1 != scratchAnim->GetMaxFrames()) return;
    // Switched off before the report, so the next update stops at the first check and one scratch
    // gives one report.
    scratchAnim->SetAnimated(false);
    ReportComplete();
}

void ScratchCardObject::ReportComplete() {
    if (delegate) delegate->OnScratchComplete();
}

void ScratchCardObject::ResetObject() {
    if (scratchAnim) scratchAnim->SetFrame(0);
    if (rewardLabel) rewardLabel->SetText("");
    scratched = false;
}

}  // namespace zobrin
