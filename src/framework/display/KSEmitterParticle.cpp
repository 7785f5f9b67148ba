/*
 * Handles the part of a particle's life that does not depend on its path: drawing its values,
 * waiting out the delay, showing, scaling and hiding it. SetProperties has to run before
 * LoadAnimation and StartEmitting, which use the drawn speed and delay. StartEmitting either
 * launches at once or sets m_waiting, and PreDraw then counts the delay down and launches.
 * m_flightSteps is only read here; the subclass that moves the particle sets it and counts it
 * down.
 */
#include "framework/display/KSEmitterParticle.h"

#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRTextureCache.h"

namespace kestova {

KSEmitterParticle::KSEmitterParticle(int index, const KSEmitterParticleParams* params,
                                     KSEmitterParticleCallbackDelegate* delegate)
    : m_index(index), m_delegate(delegate), m_animationName(params ? params->animationName : std::string()) {}

float KSEmitterParticle::GetVariance() {
    float sign = zobrin::ZBRUtils::GetRandomInt(0, 1) == 1 ? 1.0f : -1.0f;
    // The sign is drawn in a statement of its own, which fixes the order of the two generator
    // calls.
    return sign * static_cast<float>(zobrin::ZBRUtils::GetRandomFloat());
}

// A null record leaves the earlier values in place. Each GetVariance call takes two random
// numbers, so reordering these lines, or dropping one whose value goes unread, changes the values
// drawn after it.
void KSEmitterParticle::DrawValues(const KSEmitterParticleParams* p, bool withDelay) {
    if (!p) return;
    m_animationSpeed = p->animationSpeed + GetVariance() * p->animationSpeedVariance;
    m_startPoint.x = p->startPoint.x + GetVariance() * p->startPointVariance.x;
    m_startPoint.y = p->startPoint.y + GetVariance() * p->startPointVariance.y;
    m_endOffset.x = p->endOffset.x + GetVariance() * p->endOffsetVariance.x;
    m_endOffset.y = p->endOffset.y + GetVariance() * p->endOffsetVariance.y;
    m_arcHeight = p->arcHeight + GetVariance() * p->arcHeightVariance;
    m_startScale = p->startScale + GetVariance() * p->startScaleVariance;
    m_endScale = p->endScale + GetVariance() * p->endScaleVariance;
    m_further1 = p->further1 + GetVariance() * p->further1Variance;
    m_speed = (p->speed + GetVariance() * p->speedVariance) *
              zobrin::EngineUtils::GetInstance()->getResolutionHandler();
    if (withDelay) {
        // This can fall below 0: delay 2 and variance 10 with a draw of -0.5 give -3, which
        // StartEmitting treats as no delay.
        m_delay = static_cast<float>(p->delay) + GetVariance() * static_cast<float>(p->delayVariance);
    } else {
        m_delay = 0;
    }
    m_angle = GetVariance() * 360;
    m_further4 = p->further4 + GetVariance() * p->further4Variance;
    m_further2 = p->further2 + GetVariance() * p->further2Variance;
    m_further3 = p->further3 + GetVariance() * p->further3Variance;
}

void KSEmitterParticle::SetProperties(const KSEmitterParticleParams* params) {
    DrawValues(params, true);
}

void KSEmitterParticle::ResetProperties(const KSEmitterParticleParams* params) {
    DrawValues(params, false);
}

void KSEmitterParticle::LoadAnimation() {
    PlayAnimationWithName(m_animationName, m_animationSpeed, -1);
    engine::String* sheet = GetTextureName();
    SetTexture(sheet ? zobrin::ZBRTextureCache::GetTextureWithName(sheet) : nullptr);
    SetVisible(false);
}

void KSEmitterParticle::StartEmitting() {
    if (m_delay > 0) {
        m_waiting = true;
        return;
    }
    StartActions();
}

void KSEmitterParticle::StartActions() {
    SetAnimated(true);
    SetCenter(m_startPoint.x, m_startPoint.y);
    SetScaleFromCenter(m_startScale);
    SetAlpha(1);
    SetVisible(true);
    m_growing = m_startScale != m_endScale;
}

// Returns false for a flying particle and leaves it alone, so the emitter counts here only those
// that will not report a landing.
bool KSEmitterParticle::StopQueuedEmission() {
    if (!m_waiting) return false;
    m_waiting = false;
    SetVisible(false);
    return true;
}

void KSEmitterParticle::StopEmitting() {
    SetAnimated(false);
    SetVisible(false);
    // A hidden, ended particle has nothing to grow towards.
    m_growing = false;
}

void KSEmitterParticle::PreDraw() {
    ZBRBasicObject::PreDraw();
    if (m_waiting) {
        // A delay of 2 drops to 1 and then 0 on the first two draws, and the third launches. That
        // same draw goes on to the growth step below.
        if (m_delay > 0) {
            m_delay -= 1;
        } else {
            StartActions();
            m_waiting = false;
        }
    }
    // No steps left (a whole-number flight on its last step): the growth
    // would divide by zero, and the flight ends before the particle shows again.
    if (m_growing && m_flightSteps != 0)
        SetScaleFromCenter(GetScaleFromCenter() + (m_endScale - m_startScale) / m_flightSteps);
}

}  // namespace kestova
