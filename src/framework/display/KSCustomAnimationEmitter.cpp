/*
 * Builds the particles in the constructor, then takes them through launch, landing and relaunch
 * until the last has finished. Drawing is what steps the particles, so a landing calls
 * OnParticleEmissionCompleted from inside Draw, which either relaunches the particle or adds it to
 * m_finished. When that count reaches the size of m_particles, Completed tells the delegate, or
 * leaves it to Draw if the pass over the particles is still running.
 */
#include "framework/display/KSCustomAnimationEmitter.h"

#include "framework/display/KSFountainEmitterObject.h"

namespace kestova {

KSCustomAnimationEmitter::KSCustomAnimationEmitter(const KSEmitterParticleParams* params, bool looping,
                                                   KSCustomEmitterType type, int particleCount,
                                                   KSCustomEmitterCallbackDelegate* delegate)
    : m_params(params),
      m_looping(looping),
      m_type(type),
      m_particleCount(particleCount),
      m_delegate(delegate) {
    LoadEmitter();
}

void KSCustomAnimationEmitter::LoadEmitter() {
    for (int i = 0; i < m_particleCount; ++i) {
        KSEmitterParticle* particle = CreateEmitterObject(i);
        if (!particle) continue;
        // The values come first: LoadAnimation plays at the speed drawn here.
        particle->SetProperties(m_params);
        particle->LoadAnimation();
        addDisplayChild(particle);  // the list's reference
        m_particles.push_back(particle);
    }
}

KSEmitterParticle* KSCustomAnimationEmitter::CreateEmitterObject(int index) {
    if (m_type == kCustomEmitterFountain) return new KSFountainEmitterObject(index, m_params, this);
    return CreateCustomEmitterObject(index);
}

KSEmitterParticle* KSCustomAnimationEmitter::CreateCustomEmitterObject(int) {
    return nullptr;
}

void KSCustomAnimationEmitter::StartEmitter() {
    m_emitting = true;
    m_finished = 0;
    m_completionDue = false;
    for (KSEmitterParticle* particle : m_particles) particle->StartEmitting();
}

void KSCustomAnimationEmitter::StopEmitter() {
    m_emitting = false;
    int stopped = 0;
    for (KSEmitterParticle* particle : m_particles)
        if (particle->StopQueuedEmission()) ++stopped;
    // Without this return, a stop after the last particle had finished would find the count still
    // full and tell the delegate again.
    if (stopped == 0) return;
    // With 5 particles, 2 landed and 3 waiting, this gives 5 and completes. Were one of the 3
    // still flying it would give 4, and its landing would add the fifth.
    m_finished += stopped;
    // Told once, after the loop: the delegate may destroy this emitter.
    if (m_finished == static_cast<int>(m_particles.size())) Completed();
}

void KSCustomAnimationEmitter::OnParticleEmissionCompleted(int index) {
    if (index < 0 || index >= static_cast<int>(m_particles.size())) return;
    KSEmitterParticle* particle = m_particles[static_cast<size_t>(index)];
    particle->StopEmitting();
    if (m_looping && m_emitting) {
        // Drawn anew before the start, which reads the start point, scale and delay; the delay is
        // now 0, so the particle flies again at once.
        particle->ResetProperties(m_params);
        particle->StartEmitting();
        return;
    }
    OnParticleStopped();
}

void KSCustomAnimationEmitter::OnParticleStopped() {
    ++m_finished;
    if (m_finished == static_cast<int>(m_particles.size())) Completed();
}

void KSCustomAnimationEmitter::Completed() {
    if (m_drawing) {
        m_completionDue = true;
        return;
    }
    if (m_delegate) m_delegate->EmitterCompletedCallback();
}

void KSCustomAnimationEmitter::Draw() {
    m_drawing = true;
    DisplayContainer::Draw();
    m_drawing = false;
    if (!m_completionDue) return;
    m_completionDue = false;
    // Last: the delegate may destroy this emitter.
    if (m_delegate) m_delegate->EmitterCompletedCallback();
}

}  // namespace kestova
