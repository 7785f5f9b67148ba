// The engine's application base: the engine creates one application object
// (through the game's application init, engine/NativeEntry.h) and reports
// launch, background and foreground, and the loss and return of the active
// state, to it. The object registers itself as the instance on construction.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();

    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The window loses and regains the input focus (a system dialog, the
    // notification shade). Nothing by default.
    virtual void applicationWillResignActive() {}
    virtual void applicationDidBecomeActive() {}
};

}  // namespace engine
