#include "framework/app/ZBRApplication.h"

#include "audio/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EGLView.h"
#include "engine/Log.h"
#include "framework/app/ZBRApplicationHub.h"
#include "framework/app/ZBRGameLayer.h"
#include "framework/app/ZBRGameScene.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRUserDefaults.h"

#include <cstdlib>
#include <ctime>

namespace zobrin {

int64_t ZBRApplication::Now() {
    return ZBRClock::Now();
}

ZBRApplication::ZBRApplication(ZBRApplicationHub* hub) : m_hub(hub), m_backgroundTime(Now()) {
    // The game is wired up before launching finishes.
    m_hub->OnApplicationCreated();
}

ZBRApplication::~ZBRApplication() {
    engine::Director& director = engine::Director::getInstance();
    if (m_scene && director.getRunningScene() == m_scene) director.runWithScene(nullptr);
    engine::safeRelease(m_scene);
}

bool ZBRApplication::applicationDidFinishLaunching() {
    if (m_scene) {
        engine::log("[ZBRApplication] launch reported again; ignored");
        return true;
    }
    engine::Director& director = engine::Director::getInstance();
    if (!director.getOpenGLView()) director.setOpenGLView(engine::EGLView::sharedOpenGLView());
    director.setAnimationInterval(0.016666666666666666);

    ZBRGameLayer* layer = new ZBRGameLayer(m_hub->GetLayerDelegate());
    m_scene = new ZBRGameScene(layer);
    m_scene->init();
    layer->release();  // the scene holds it

    srand(static_cast<unsigned int>(time(nullptr)));
    m_hub->OnSceneWillRun();
    // The layer enters the scene here: it sizes the engine and runs the
    // launch hook, so loading starts before the first frame.
    director.runWithScene(m_scene);
    m_hub->OnSceneRunning();
    return true;
}

void ZBRApplication::applicationDidEnterBackground() {
    m_hub->OnEnterBackground();
    engine::Director::getInstance().stopAnimation();
    m_backgroundTime = Now();
    if (!m_isResigned) handlePausedState();
    m_hub->OnBackgroundPaused();
    ZBRUserDefaults::standardUserDefaults()->synchronize();
    ZBRTimer::PauseTimer();
    m_hub->OnBackgroundSaved();
}

void ZBRApplication::applicationWillEnterForeground() {
    m_hub->OnEnterForeground();
    engine::Director::getInstance().startAnimation();
    if (!m_isResigned) handleActiveState();
    m_hub->OnForegroundResumed();
    ZBRTimer::ResumeTimer();
    m_hub->OnForegroundTimersResumed(m_backgroundTime);
}

void ZBRApplication::applicationWillResignActive() {
    m_isResigned = true;
    handlePausedState();
}

void ZBRApplication::applicationDidBecomeActive() {
    handleActiveState();
}

void ZBRApplication::handlePausedState() {
    // A second pause before the music is resumed (losing the focus after
    // going to the background) finds the music it paused itself: the first
    // one's finding stands, or the music would never be resumed.
    if (m_musicPausedHere) return;
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    m_wasMusicPlaying = audio.isBackgroundMusicPlaying();
    if (m_wasMusicPlaying) {
        audio.pauseBackgroundMusic();
        m_musicPausedHere = true;
    }
}

void ZBRApplication::handleActiveState() {
    if (m_wasMusicPlaying) engine::AudioEngine::getInstance().resumeBackgroundMusic();
    m_musicPausedHere = false;
}

}  // namespace zobrin
