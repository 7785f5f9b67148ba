/*
 * Dims the screen behind a popup layout and keeps one box of it swinging for as long as the popup
 * lives. Loading the layout runs CreateCustomObject, which keeps pointers to the objects the
 * animation needs, and LoadContent then starts the first tween. From there the motion feeds
 * itself: each tween step passes its value through LoadingObjectTweenUpdate to ApplySwing, and
 * each completion queues the opposite swing.
 */
#include "gifting/framework/KSGiftingLoadingScreen.h"

#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/GLUtils.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "gifting/framework/KSGiftingManager.h"

#include <cmath>
#include <utility>

namespace zobrin {

KSGiftingLoadingScreen::KSGiftingLoadingScreen(bool applyTween) : KSPopupScreen(applyTween, true) {
    setShowBlackBG(false);
    EngineUtils* utils = EngineUtils::GetInstance();
    const float w = static_cast<float>(utils->getscreenWidthOffset());
    const float h = static_cast<float>(utils->getscreenHeightOffset());
    // Starts at minus the offsets and adds them twice to the size, so both margins are covered: an
    // offset of 20 on a width of 320 gives -20 to 340.
    dimRect.origin = {-w, -h};
    dimRect.size = {static_cast<float>(utils->screenWidth) + 2 * w,
                    static_cast<float>(utils->screenHeight) + 2 * h};
}

void KSGiftingLoadingScreen::LoadContent() {
    KSPopupScreen::LoadContent();
    LoadLayout(KSGiftingManager::GetInstance()->getLoadingName(), 1);
    LoadingObjectTweenComplete();
}

void KSGiftingLoadingScreen::UnloadContent() {
    KSPopupScreen::UnloadContent();
}

void KSGiftingLoadingScreen::Draw() {
    // Drawn before the base class so that the layout lies over the dimming.
    GLUtils::DrawRect(dimRect, engine::Color4F{0, 0, 0, kDimAlpha});
    KSPopupScreen::Draw();
}

ZBRDrawable* KSGiftingLoadingScreen::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                        bool animated) {
    if (entry.name == "Shade" || entry.name == "Box") {
        auto* object = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        (entry.name == "Shade" ? shade : loadingBox) = object;
        addDisplayChild(object);
        return object;
    }
    if (entry.name == "LoadingText") {
        auto* label = CreateObjectFromLayout<ZBRBMFontLabel>(frameName, entry, animated);
        label->InitWithString("", KSGiftingManager::GetInstance()->getGiftLabelFont(), 1);
        loadingText = label;
        addDisplayChild(label);
        return label;
    }
    return ZBRGameScreen::CreateCustomObject(frameName, entry, animated);
}

void KSGiftingLoadingScreen::LoadingObjectTweenComplete() {
    Tweener::AddTween(zobrin::kTweenEaseInOutBack, static_cast<float>(tweenFrom), static_cast<float>(tweenTo),
                      kSwingFrames, this,
                      engine::callfunc_selector(&KSGiftingLoadingScreen::LoadingObjectTweenComplete),
                      engine::callfuncO_selector(&KSGiftingLoadingScreen::LoadingObjectTweenUpdate), 0);
    // The tween above already has its own copies of the ends, so swapping now only prepares the
    // next leg: 0 to 90, then 90 to 0.
    std::swap(tweenFrom, tweenTo);
}

void KSGiftingLoadingScreen::LoadingObjectTweenUpdate(engine::Object* value) {
    if (auto* number = dynamic_cast<BoxedNumber<double>*>(value))
        ApplySwing(static_cast<float>(number->getValue()));
}

void KSGiftingLoadingScreen::ApplySwing(float value) {
    // A layout without a "Box" entry leaves nothing to animate.
    if (!loadingBox) return;
    float t = std::fabs(value / 45.0f);
    // Folds the second half back: 45 gives 1, 67.5 gives 1.5 and so 0.5, 90 gives 0.
    if (t > 1) t = 2 - t;
    loadingBox->SetRotation(value - 45.0f);
    loadingBox->SetAlpha(1 + 0.5f * t);
    loadingBox->SetScaleFromCenter(1 + 0.2f * t);
}

}  // namespace zobrin
