// What the framework's application class asks of the game's hub through the
// engine's application life cycle: wiring the game up, the game layer's
// per-frame hook, the launch, and the game's steps of going to the background
// and coming back, each at its place among the application's own steps. The
// game implements it and hands one to the application, which owns it.
#pragma once

#include <cstdint>

namespace zobrin {

class ZBRGameLayerUpdateDelagate;

class ZBRApplicationHub {
public:
    virtual ~ZBRApplicationHub() = default;

    // The application is being made: the game wires itself up.
    virtual void OnApplicationCreated() = 0;
    // The game layer's per-frame hook (not owned).
    virtual ZBRGameLayerUpdateDelagate* GetLayerDelegate() = 0;

    // Launch finished: before the scene runs (its layer runs the launch hook
    // set here) and once it runs.
    virtual void OnSceneWillRun() = 0;
    virtual void OnSceneRunning() = 0;

    // To the background: first; once the engine is stopped and the music
    // paused; last, after the settings store is written and the timers paused.
    virtual void OnEnterBackground() = 0;
    virtual void OnBackgroundPaused() = 0;
    virtual void OnBackgroundSaved() = 0;

    // Back to the foreground: first; once the engine runs and the music
    // plays again; last, after the timers resume, with the time (the
    // application's clock) at which the app went to the background: the
    // game decides whether to reload.
    virtual void OnEnterForeground() = 0;
    virtual void OnForegroundResumed() = 0;
    virtual void OnForegroundTimersResumed(int64_t backgroundTime) = 0;
};

}  // namespace zobrin
