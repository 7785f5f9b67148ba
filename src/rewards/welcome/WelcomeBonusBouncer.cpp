/*
 * Turns a linear tween into a bounce: StartAnimation runs from 0 to 1 over kBounceFrames, each
 * step arrives boxed in BounceUpdate, and BounceUpdateValue matches it against fixed keys to set
 * scale, alpha and frame. The style decides which keys act. The object is borrowed and must stay
 * valid while the tween runs.
 */
#include "rewards/welcome/WelcomeBonusBouncer.h"

#include "framework/core/BoxedNumber.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"

namespace whitelabel {

WelcomeBonus::Bouncer::~Bouncer() {
    // The tween holds a plain pointer to this bouncer, so it has to go first or its next step
    // would call a destroyed object.
    zobrin::Tweener::RemoveTweensInAScreen(this);
}

void WelcomeBonus::Bouncer::SetVisible(bool visible) {
    if (m_object) m_object->SetVisible(visible);
}

void WelcomeBonus::Bouncer::SetAlpha(float alpha) {
    if (m_object) m_object->SetAlpha(alpha);
}

void WelcomeBonus::Bouncer::StartAnimation() {
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, kBounceFrames, this, nullptr,
                              engine::callfuncO_selector(&WelcomeBonus::Bouncer::BounceUpdate), 0);
}

void WelcomeBonus::Bouncer::AddEffect() {
    if (!m_object) return;
    m_object->SetFrame(m_object->GetFrame() == 0 ? 1 : 0);
}

void WelcomeBonus::Bouncer::Scale(float scale) {
    if (m_object) m_object->SetScaleFromCenter(scale);
}

void WelcomeBonus::Bouncer::BounceUpdate(engine::Object* value) {
    auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value);
    if (number) BounceUpdateValue(static_cast<float>(number->getValue()));
}

// A letter scales 4, 3, 2, 0.8, 1.2, 0.9, 1.1, 1.0; the caption 4, 3, 2, 0.8, 1.1, 0.9, 1.1, 1.0,
// done at 0.8 instead of 0.9.
void WelcomeBonus::Bouncer::BounceUpdateValue(float value) {
    // Exact comparisons on purpose: the tween passes through these values.
    const bool caption = m_bounceStyle == kCaptionStyle;
    if (value == 0.05f) {
        Scale(4);
        if (caption) SetAlpha(0.5f);
        SetVisible(true);
    } else if (value == 0.15f) {
        Scale(3);
    } else if (value == 0.2f) {
        Scale(2);
        if (caption) SetAlpha(0.8f);
    } else if (value == 0.4f) {
        Scale(0.8f);
        if (caption) SetAlpha(1.0f);
    } else if (value == 0.5f) {
        Scale(caption ? 1.1f : 1.2f);
        if (!caption) AddEffect();
    } else if (value == 0.6f) {
        if (caption) Scale(0.9f);
    } else if (value == 0.65f) {
        if (!caption) {
            Scale(0.9f);
            // A letter that started on frame 0 went to 1 at the 0.5 key and returns to 0 here.
            AddEffect();
        }
    } else if (value == 0.7f) {
        if (caption) Scale(1.1f);
    } else if (value == 0.8f) {
        Scale(caption ? 1.0f : 1.1f);
    } else if (value == 0.9f) {
        if (!caption) Scale(1.0f);
    }
}

}  // namespace whitelabel
