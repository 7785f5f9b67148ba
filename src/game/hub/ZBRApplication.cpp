/*
 * Wires launch, background and foreground events to the hub, the game layer, the director, the
 * settings and the timers. Launch builds the layer around the hub, registers the hub's
 * initialisation as the launch hook and then enters the layer, which runs that hook. Going to the
 * background and coming back mirror each other for the animation and the timers.
 */
#include "game/hub/ZBRApplication.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/Director.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/hub/ZBRGameLayer.h"

#include <cstdlib>
#include <ctime>

namespace zobrin {

ZBRApplication::ZBRApplication() = default;

ZBRApplication::~ZBRApplication() {
    // The frame callback holds a bare pointer to the layer, so it is cleared before the layer is
    // released.
    engine::Director::getInstance().setFrameCallback(nullptr);
    engine::safeRelease(m_gameLayer);
}

bool ZBRApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::getInstance();
    director.setAnimationInterval(1.0 / 60.0);

    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    engine::safeRelease(m_gameLayer);
    m_gameLayer = new ZBRGameLayer(hub);
    EngineUtils::GetInstance()->gameLayer = m_gameLayer;

    srand(static_cast<unsigned int>(time(nullptr)));
    // Must be registered before onEnter below, which calls Launch.
    EngineUtils::GetInstance()->SetLaunchFunc(hub, engine::callfunc_selector(&kestova::KSGame::Initialize));

    // Running the scene: the layer enters it (sizing and launch hook) and
    // draws once per frame from then on.
    ZBRGameLayer* layer = m_gameLayer;
    director.setFrameCallback([layer]() { layer->draw(); });
    m_gameLayer->onEnter();

    kestova::KSInhouseErrorTracker::GetInstance();
    hub->HandleEvent("APP_LAUNCHED");
    return true;
}

void ZBRApplication::applicationDidEnterBackground() {
    kestova::KSGame::GetInstance()->HandleEvent("APP_ENTER_BACKGROUND");
    engine::Director::getInstance().stopAnimation();
    // Comes after the hub's event, so settings written during that call are included.
    ZBRUserDefaults::standardUserDefaults()->synchronize();
    ZBRTimer::PauseTimer();
}

void ZBRApplication::applicationWillEnterForeground() {
    kestova::KSGame::GetInstance()->HandleEvent("APP_ENTER_FOREGROUND");
    engine::Director::getInstance().startAnimation();
    ZBRTimer::ResumeTimer();
}

}  // namespace zobrin
