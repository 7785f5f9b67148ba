// The engine's application base: the engine creates one application object and
// reports launch, background and foreground to it. The desktop host and tests
// play the engine's part through engine/ApplicationControl.h.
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
};

}  // namespace engine
