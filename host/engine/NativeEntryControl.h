// Test and desktop-host hook of the engine's entry points: puts the engine
// back to "renderer never started" (no view, no running scene, no finger
// down, touch dispatch on, no accelerometer delegate, counters 0). The
// application object is the caller's to delete. Never used from the
// library's own code.
#pragma once

namespace engine {
namespace hosttest {

void resetEngine();

}  // namespace hosttest
}  // namespace engine
