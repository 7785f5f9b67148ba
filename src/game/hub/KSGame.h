// The game hub: a static object that exists before the engine starts. It is
// the layer's per-frame delegate, the launch hook and the entry point for
// named events. Only the start-up services the framework relies on so far are
// here; the managers it will own arrive with their subsystems.
#pragma once

#include "engine/Object.h"
#include "game/hub/ZBRGameLayerUpdateDelagate.h"

#include <string>

namespace kestova {

class KSGame : public engine::Object, public zobrin::ZBRGameLayerUpdateDelagate {
public:
    static KSGame* GetInstance();

    // The launch hook: installs the certificate bundle for the TLS clients.
    void Initialize();
    // Named events ("APP_LAUNCHED", "APP_ENTER_BACKGROUND", ...).
    void HandleEvent(const std::string& eventName);
    // Empties the settings store and the documents folder.
    void DeleteAccount();

    bool getGameLoadingCompleted() const { return m_gameLoadingCompleted; }

    void OnUpdate() override;

private:
    KSGame() = default;
    bool m_gameLoadingCompleted = false;
};

}  // namespace kestova
