// Test and desktop-host hook of the particle-system stand-in: the living
// particles of a system, in quad-slot order. Never used from the library's
// own code.
#pragma once

#include "engine/ParticleSystemQuad.h"

#include <vector>

namespace engine {
namespace hosttest {

const std::vector<QuadParticle>& livingParticles(const ParticleSystemQuad& system);

}  // namespace hosttest
}  // namespace engine
