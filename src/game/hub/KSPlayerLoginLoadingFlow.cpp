#include "game/hub/KSPlayerLoginLoadingFlow.h"

#include "engine/Log.h"

namespace kestova {

void KSPlayerLoginLoadingFlow::OnStartLoading() {
    ++m_loadingsStarted;
    engine::log("[KSPlayerLoginLoadingFlow] loading %d started", m_loadingsStarted);
}

void KSPlayerLoginLoadingFlow::OnStartFBLoadingWithoutReloadFlow() {
    ++m_facebookLoadingsStarted;
    engine::log("[KSPlayerLoginLoadingFlow] Facebook loading without reload started");
}

}  // namespace kestova
