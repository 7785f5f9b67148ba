// The framework's application class: connects the engine's application life
// cycle to the game's hub (ZBRApplicationHub). Its constructor lets the hub
// wire the game up; launch finished builds and runs the one scene with the
// game layer; background and foreground pause and resume the engine, music,
// timers and the settings store around the hub's own steps (analytics, the
// network layer), and the return to the foreground lets the hub decide
// whether the game reloads. The engine owns the application object; the
// application owns its hub and holds one reference to its scene.
#pragma once

#include "engine/Application.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace zobrin {

class ZBRApplicationHub;
class ZBRGameScene;

class ZBRApplication : private engine::Application {
public:
    // Seconds the app must have been away before a return reloads the game.
    static constexpr int64_t kReloadAfterSeconds = 3600;

    // Takes the hub.
    explicit ZBRApplication(ZBRApplicationHub* hub);
    ~ZBRApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillResignActive() override;
    void applicationDidBecomeActive() override;

    void handlePausedState();
    void handleActiveState();

    bool getWasMusicPlaying() const { return m_wasMusicPlaying; }
    int64_t getBackgroundTime() const { return m_backgroundTime; }
    bool getIsResigned() const { return m_isResigned; }
    ZBRGameScene* getGameScene() const { return m_scene; }

    // The library's clock (ZBRClock) in whole seconds since the epoch.
    static int64_t Now();

private:
    std::unique_ptr<ZBRApplicationHub> m_hub;
    bool m_wasMusicPlaying = false;
    bool m_musicPausedHere = false;  // paused by handlePausedState, not resumed since
    int64_t m_backgroundTime;
    bool m_isResigned = false;
    ZBRGameScene* m_scene = nullptr;
};

}  // namespace zobrin
