#include "framework/display/KSFountainEmitterObject.h"

#include <cmath>

namespace kestova {

KSFountainEmitterObject::KSFountainEmitterObject(int index, const KSEmitterParticleParams* params,
                                                 KSEmitterParticleCallbackDelegate* delegate)
    : KSEmitterParticle(index, params, delegate) {}

void KSFountainEmitterObject::BuildPath() {
    const engine::Point p0 = m_startPoint;
    const engine::Point p1{m_startPoint.x + m_endOffset.x / 2, m_startPoint.y + m_arcHeight};
    const engine::Point p2{m_startPoint.x + m_endOffset.x, m_startPoint.y + m_endOffset.y};
    m_points = {p0, p1, p2};
    const float rise = std::trunc(std::fabs(p1.y - p0.y) + std::fabs(p1.y - p2.y));
    m_flightSteps = rise / m_speed;
    // A speed of 0 would make a flight without end (or of no length at all).
    if (!std::isfinite(m_flightSteps)) m_flightSteps = 0;
}

void KSFountainEmitterObject::SetProperties(const KSEmitterParticleParams* params) {
    KSEmitterParticle::SetProperties(params);
    BuildPath();
}

void KSFountainEmitterObject::ResetProperties(const KSEmitterParticleParams* params) {
    KSEmitterParticle::ResetProperties(params);
    m_stepsMoved = 0;
    m_points.clear();
    m_t = 0;
    BuildPath();
}

void KSFountainEmitterObject::StartActions() {
    KSEmitterParticle::StartActions();
    m_moving = true;
}

void KSFountainEmitterObject::SetBezierCurvePoint() {
    if (m_points.size() < 3) return;
    const float u = 1 - m_t;
    const float x = u * u * m_points[0].x + 2 * u * m_t * m_points[1].x + m_t * m_t * m_points[2].x;
    const float y = u * u * m_points[0].y + 2 * u * m_t * m_points[1].y + m_t * m_t * m_points[2].y;
    SetCenter(x, y);
}

void KSFountainEmitterObject::PreDraw() {
    KSEmitterParticle::PreDraw();
    if (!m_moving) return;
    SetBezierCurvePoint();
    ++m_stepsMoved;
    m_flightSteps -= 1;
    // t = k / (steps left): the landing point halfway through the flight, then
    // on along the parabola. With no steps left t stays where it is, finite;
    // the flight ends on the next step.
    if (m_flightSteps != 0) m_t = static_cast<float>(m_stepsMoved) / m_flightSteps;
    if (m_flightSteps < 0) {
        m_moving = false;
        if (m_delegate) m_delegate->OnParticleEmissionCompleted(m_index);
    }
}

}  // namespace kestova
