// A display container of particles that are full sprite drawables: creates a
// fixed number of them from one parameter record, starts them, relaunches
// each as it lands while looping, and tells its delegate when every particle
// has finished. Its display list owns the particles; the parameters and the
// delegate are not owned and must outlive it. Particles step as they are
// drawn, so the emitter is drawn once per frame. Main thread only.
#pragma once

#include "framework/display/DisplayContainer.h"
#include "framework/display/KSEmitterParticle.h"
#include "framework/display/KSEmitterParticleParams.h"

#include <vector>

namespace kestova {

enum KSCustomEmitterType : int { kCustomEmitterFountain = 1 };

class KSCustomEmitterCallbackDelegate {
public:
    virtual void EmitterCompletedCallback() = 0;

protected:
    ~KSCustomEmitterCallbackDelegate() = default;
};

class KSCustomAnimationEmitter : public zobrin::DisplayContainer, private KSEmitterParticleCallbackDelegate {
public:
    // Creates the particles at once (LoadEmitter): the animation's texture
    // and sprite sheet must be in their caches already.
    KSCustomAnimationEmitter(const KSEmitterParticleParams* params, bool looping, KSCustomEmitterType type,
                             int particleCount, KSCustomEmitterCallbackDelegate* delegate);

    void LoadEmitter();
    // A fountain particle for type 1, else CreateCustomEmitterObject.
    KSEmitterParticle* CreateEmitterObject(int index);
    // Builds nothing here, so other types make no particles.
    virtual KSEmitterParticle* CreateCustomEmitterObject(int index);

    // Starts every particle; the finished count starts again from 0.
    void StartEmitter();
    // Particles still waiting are hidden and finished at once; flying ones
    // finish when they land.
    void StopEmitter();
    // A completion reached while the particles are being drawn is told after
    // the last of them has drawn, so the delegate may destroy the emitter.
    void Draw() override;
    // Counts one finished particle; the last one tells the delegate.
    void OnParticleStopped();

    bool isEmitting() const { return m_emitting; }
    int getFinishedCount() const { return m_finished; }
    const std::vector<KSEmitterParticle*>& getParticles() const { return m_particles; }

private:
    void OnParticleEmissionCompleted(int index) override;
    // Tells the delegate, or, while the particles draw, once they are done.
    void Completed();

    const KSEmitterParticleParams* m_params;
    bool m_looping;
    KSCustomEmitterType m_type;
    int m_particleCount;
    KSCustomEmitterCallbackDelegate* m_delegate;
    int m_finished = 0;
    std::vector<KSEmitterParticle*> m_particles;
    bool m_emitting = false;
    bool m_drawing = false;
    bool m_completionDue = false;
};

}  // namespace kestova
