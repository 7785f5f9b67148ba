// The product's start-up loading flow, created once by the delegate and
// reused for every loading. So far a loading only starts: its consent, init,
// syncing, data and waiting groups arrive with the loading flow, and until
// then the loading never completes.
#pragma once

#include "engine/Object.h"
#include "game/hub/KSGameLoader.h"

namespace kestova {

class KSPlayerLoginLoadingFlow : public engine::Object, public KSGameLoader {
public:
    KSPlayerLoginLoadingFlow() = default;

    void OnStartLoading() override;
    void OnStartFBLoadingWithoutReloadFlow() override;
    // The share of the loading done, 0 to 1.
    float GetProgression() override { return 0.0f; }
    bool GetFlagsForReload() override { return m_reload; }
    void UpdateFlagsForReload(bool reload) override { m_reload = reload; }

    int GetLoadingsStarted() const { return m_loadingsStarted; }
    int GetFacebookLoadingsStarted() const { return m_facebookLoadingsStarted; }

private:
    bool m_reload = false;
    int m_loadingsStarted = 0;
    int m_facebookLoadingsStarted = 0;
};

}  // namespace kestova
