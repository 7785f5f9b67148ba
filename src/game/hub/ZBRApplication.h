// The framework's application class: connects the engine's application life
// cycle (launch, background, foreground) to the hub, the game layer, the
// settings store and the timers. The engine owns the application object; the
// application owns the game layer.
#pragma once

#include "engine/Application.h"

namespace zobrin {

class ZBRGameLayer;

class ZBRApplication : public engine::Application {
public:
    ZBRApplication();
    ~ZBRApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    ZBRGameLayer* getGameLayer() const { return m_gameLayer; }

private:
    ZBRGameLayer* m_gameLayer = nullptr;
};

}  // namespace zobrin
