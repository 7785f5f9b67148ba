// One particle of a custom-animation emitter: a sprite drawable playing a
// sprite animation, whose values are drawn at random around the emitter's
// parameters, that waits out its delay and then flies, one step each time it
// is drawn. Its flight delegate (the emitter) is not owned; the emitter's
// display list owns the particle.
#pragma once

#include "framework/display/KSEmitterParticleParams.h"
#include "framework/display/ZBRBasicObject.h"

#include <string>

namespace kestova {

class KSEmitterParticleCallbackDelegate {
public:
    virtual void OnParticleEmissionCompleted(int index) = 0;

protected:
    ~KSEmitterParticleCallbackDelegate() = default;
};

class KSEmitterParticle : public zobrin::ZBRBasicObject {
public:
    // Copies the animation name; every drawn value is 0.
    KSEmitterParticle(int index, const KSEmitterParticleParams* params,
                      KSEmitterParticleCallbackDelegate* delegate);

    // Animation on, centre at the start point, start scale, alpha 1, visible.
    virtual void StartActions();
    // Draws every value, the delay included.
    virtual void SetProperties(const KSEmitterParticleParams* params);
    // Draws every value but the delay, which becomes 0.
    virtual void ResetProperties(const KSEmitterParticleParams* params);
    // Counts down the delay, starts the flight and grows the particle.
    void PreDraw() override;

    // Plays the animation without end at the drawn speed with its sheet's
    // texture, and hides the particle.
    void LoadAnimation();
    // Waits for a delay above 0, else starts at once.
    void StartEmitting();
    // True (and hidden) when the particle was still waiting for its delay.
    bool StopQueuedEmission();
    // Animation off, hidden.
    void StopEmitting();
    // s × f: s +1 or -1, f in [0, 1), in that order from the shared generator.
    float GetVariance();

    int getIndex() const { return m_index; }
    bool isWaiting() const { return m_waiting; }
    bool isGrowing() const { return m_growing; }
    float getDelay() const { return m_delay; }
    float getSpeed() const { return m_speed; }
    float getFlightSteps() const { return m_flightSteps; }

protected:
    void DrawValues(const KSEmitterParticleParams* params, bool withDelay);

    int m_index;
    KSEmitterParticleCallbackDelegate* m_delegate;
    std::string m_animationName;
    float m_animationSpeed = 0;
    engine::Point m_startPoint;
    engine::Point m_endOffset;
    float m_arcHeight = 0;
    float m_startScale = 0;
    float m_endScale = 0;
    float m_further1 = 0;
    float m_speed = 0;
    float m_delay = 0;
    // Drawn and never read.
    float m_angle = 0;
    float m_further4 = 0;
    float m_further2 = 0;
    float m_further3 = 0;
    // Steps left in the flight.
    float m_flightSteps = 0;
    bool m_growing = false;
    bool m_waiting = false;
};

}  // namespace kestova
