// The fountain particle: flies along a parabola from its start point over an
// arc to its landing point and keeps falling past it, faster and faster, until
// its flight steps run out; then it tells its flight delegate.
#pragma once

#include "framework/display/KSEmitterParticle.h"

#include <cstdint>
#include <vector>

namespace kestova {

class KSFountainEmitterObject : public KSEmitterParticle {
public:
    KSFountainEmitterObject(int index, const KSEmitterParticleParams* params,
                            KSEmitterParticleCallbackDelegate* delegate);

    void StartActions() override;
    // Draw the values, then build the curve and the flight length.
    void SetProperties(const KSEmitterParticleParams* params) override;
    void ResetProperties(const KSEmitterParticleParams* params) override;
    // One flight step per drawing.
    void PreDraw() override;

    // Moves the particle to the curve point at the current t.
    void SetBezierCurvePoint();

    const std::vector<engine::Point>& getCurvePoints() const { return m_points; }
    bool isMoving() const { return m_moving; }
    int64_t getStepsMoved() const { return m_stepsMoved; }
    float getCurveParameter() const { return m_t; }

private:
    void BuildPath();

    // Start, control and end point.
    std::vector<engine::Point> m_points;
    bool m_moving = false;
    int64_t m_stepsMoved = 0;
    float m_t = 0;
};

}  // namespace kestova
