/*
 * Runs the gifting introduction as a chain of tweens. LoadContent builds both layouts and starts
 * the box floating; each finished leg starts the next until Accept sets the accepted flag. Accept
 * then starts a short tween that serves as a timer, and its completion closes the popup and opens
 * the gift center. Layout objects may be absent, so the pointers to them are checked before use.
 */
#include "gifting/GiftingSurfacingPopup.h"

#include "audio/AudioEngine.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"

#include <string>

namespace lvb {

namespace {

void PlayEffect(const char* sound) {
    engine::AudioEngine::getInstance().playEffect(sound, false);
}

// Tween callbacks receive their value boxed as an object; anything other than a boxed double
// counts as 0.
double ValueOf(engine::Object* value) {
    auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value);
    return number ? number->getValue() : 0;
}

}  // namespace

GiftingSurfacingPopup::GiftingSurfacingPopup() : KSPopupScreen(true, true) {}

GiftingSurfacingPopup::~GiftingSurfacingPopup() {
    // The tweens call back into this object, so none may outlive it.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    // Once shown, the confetti belongs to the display list; before that this popup holds the only
    // claim and must release it.
    if (confetti && !confettiShown) confetti->release();
}

void GiftingSurfacingPopup::LoadContent() {
    KSPopupScreen::LoadContent();
    // The main layout goes first, because the confetti is centered on the box that it creates.
    LoadLayout(kLayout, 1);
    LoadLayout(kConfettiLayout, 1);
    PlayEffect("BG_SFX.mp3");
    glow = GetLayoutObjectByName<zobrin::ZBRBasicObject>("Glow");
    rays = GetLayoutObjectByName<zobrin::ZBRBasicObject>("Rays");
    if (glow) glow->SetScaleFromCenter(2);
    if (rays) rays->SetScaleFromCenter(2);
    for (int i = 0; i < kStarCount; ++i)
        stars[i] = GetLayoutObjectByName<zobrin::ZBRBasicObject>("BgStarBack" + std::to_string(i + 1));
    if (box) FloatTo(boxRestY + kFloatRange);
}

void GiftingSurfacingPopup::UnloadContent() {
    // Only this popup's tweens: a screen underneath keeps its own.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    KSPopupScreen::UnloadContent();
}

zobrin::ZBRDrawable* GiftingSurfacingPopup::CreateCustomObject(engine::String* frameName,
                                                               const zobrin::layoutData& entry,
                                                               bool animated) {
    const std::string& type = entry.type;
    if (type == "Button") {
        zobrin::KSButton* button = nullptr;
        if (entry.name == "CloseBtn") {
            button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
            button->SetCenter(entry.x, entry.y);
            button->SetCallback(this, engine::callfuncO_selector(&GiftingSurfacingPopup::CloseButtonCLicked));
            setCloseButton(button);
        } else if (entry.name == "Accept") {
            button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
            button->SetCallback(this,
                                engine::callfuncO_selector(&GiftingSurfacingPopup::AcceptButtonCLicked));
        }
        // A button with any other name is not created.
        if (!button) return nullptr;
        addDisplayChild(button);
        AddToInteractiveList(button);
        return button;
    }
    if (type == "Confetti") {
        if (confetti) return nullptr;  // one confetti
        confetti = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        if (box) confetti->SetCenter(box->GetCenterX(), box->GetCenterY());
        confetti->SetAnimationLoopCount(0);
        // Returned without being added to the display list, unlike the box below;
        // AcceptButtonCLicked adds it.
        return confetti;
    }
    if (type == "Animation") {
        if (box) return nullptr;  // one box
        box = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        // The box's own animation is held until Accept switches it on.
        box->SetAnimated(false);
        // Read before any tween moves the box, since the float swings around this height.
        boxRestY = box->GetCenterY();
        PlayEffect("Box_appear.mp3");
        addDisplayChild(box);
        return box;
    }
    return KSPopupScreen::CreateCustomObject(frameName, entry, animated);
}

// Starts one leg from wherever the box is now, so consecutive legs join without a jump. The box
// must exist.
void GiftingSurfacingPopup::FloatTo(float to) {
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, box->GetCenterY(), to, kFloatFrames, this,
                              engine::callfunc_selector(&GiftingSurfacingPopup::OnBoxUpdateComplete),
                              engine::callfuncO_selector(&GiftingSurfacingPopup::OnBoxUpdate), 0);
}

void GiftingSurfacingPopup::OnBoxUpdate(engine::Object* value) {
    if (box) box->SetCenterY(static_cast<float>(ValueOf(value)));
}

void GiftingSurfacingPopup::OnBoxUpdateComplete() {
    if (accepted || !box) return;
    // With a rest height of 100, the first leg ends at 105, the next goes to 95 and the one after
    // back to 105. The first leg covers 5 units and later ones 10 in the same number of frames.
    FloatTo(box->GetCenterY() > boxRestY ? boxRestY - kFloatRange : boxRestY + kFloatRange);
}

void GiftingSurfacingPopup::Update(int64_t ms) {
    KSPopupScreen::Update(ms);
    if (glow) glow->SetRotation(glow->GetRotation() + 1);
    if (rays) rays->SetRotation(rays->GetRotation() + 1);
    // Stars follow the glow with a lead of 10: a glow turned from 30 to 31 in this update puts
    // them at 41. Without a glow they stay at 10.
    const float starRotation = (glow ? glow->GetRotation() : 0) + 10;
    for (zobrin::ZBRBasicObject* star : stars)
        if (star) star->SetRotation(starRotation);
}

void GiftingSurfacingPopup::CloseButtonCLicked(engine::Object*) {
    ClosePopUp();
}

void GiftingSurfacingPopup::AcceptButtonCLicked(engine::Object*) {
    // The popup stays open while the closing tween runs, so a second press must not save again or
    // start another tween.
    if (accepted) return;
    accepted = true;
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->SaveModifiedUserData();
    PlayEffect("Accept.mp3");
    if (box) {
        box->SetAnimated(true);
        box->SetAnimationLoopCount(0);
    }
    if (confetti && !confettiShown) {
        addDisplayChild(confetti);
        confettiShown = true;
    }
    // The 30 frames are what matters here: they give the box and confetti time to play before
    // OnTweenComplete.
    zobrin::Tweener::AddTween(zobrin::kTweenEaseOutSine, 100, 110, 30, this,
                              engine::callfunc_selector(&GiftingSurfacingPopup::OnTweenComplete),
                              engine::callfuncO_selector(&GiftingSurfacingPopup::OnTweenUpdate), 0);
}

void GiftingSurfacingPopup::OnTweenUpdate(engine::Object* value) {
    // The opening runs from 100 to 110, so this never plays; kept as the
    // opening was designed.
    if (ValueOf(value) == 95) PlayEffect("Box_Open.mp3");
}

void GiftingSurfacingPopup::OnTweenComplete() {
    // The steps after closing use only the hub and the notification center, no member of this
    // popup.
    ClosePopUp();
    if (kestova::KSGame* hub = kestova::KSGame::GetInstance())
        hub->LoadPopup("GiftCenterPopup", false, false, nullptr);
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kHandAnimationNotification,
                                                                                false);
}

}  // namespace lvb
