#include "framework/app/ZBRApplication.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EGLView.h"
#include "engine/Log.h"
#include "framework/app/ZBRGameLayer.h"
#include "framework/app/ZBRGameScene.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "marketing/ZBRAdsManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/KSGenericUtils.h"

#include <cstdlib>
#include <ctime>

namespace zobrin {

namespace {

std::function<int64_t()> g_clock;

}  // namespace

void ZBRApplication::SetClock(std::function<int64_t()> clock) {
    g_clock = std::move(clock);
}

int64_t ZBRApplication::Now() {
    return g_clock ? g_clock() : static_cast<int64_t>(time(nullptr));
}

ZBRApplication::ZBRApplication(kestova::KSGameDelegate* delegate) : m_backgroundTime(Now()) {
    // Installing the delegate wires the hub up before launching finishes.
    kestova::KSGame::SetDelegate(delegate);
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

    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    ZBRGameLayer* layer = new ZBRGameLayer(hub);
    m_scene = new ZBRGameScene(layer);
    m_scene->init();
    layer->release();  // the scene holds it

    srand(static_cast<unsigned int>(time(nullptr)));
    kestova::ZBRAdsManager::GetInstance()->InitializeMediationSDKs();
    EngineUtils::GetInstance()->SetLaunchFunc(hub, engine::callfunc_selector(&kestova::KSGame::Initialize));
    // The layer enters the scene here: it sizes the engine and runs the
    // launch hook, so loading starts before the first frame.
    director.runWithScene(m_scene);
    kestova::KSInhouseErrorTracker::GetInstance();
    hub->HandleEvent("APP_LAUNCHED");
    return true;
}

void ZBRApplication::applicationDidEnterBackground() {
    kestova::KSGame::GetInstance()->HandleEvent("APP_ENTER_BACKGROUND");
    engine::Director::getInstance().stopAnimation();
    m_backgroundTime = Now();
    if (!m_isResigned) handlePausedState();
    kestova::KestovaAnalyticsManager::GetInstance()->StopSession();
    ZBRUserDefaults::standardUserDefaults()->synchronize();
    ZBRTimer::PauseTimer();
    JSONRPCClient::NetworkCleanup();
}

void ZBRApplication::applicationWillEnterForeground() {
    kestova::KSGame::GetInstance()->HandleEvent("APP_ENTER_FOREGROUND");
    engine::Director::getInstance().startAnimation();
    if (!m_isResigned) handleActiveState();
    JSONRPCClient::NetworkInit();
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager()) {
        users->GetServerTime();
        users->ResumeSourceAndCampaign();
    }
    kestova::KestovaAnalyticsManager::GetInstance()->StartSession();
    ZBRTimer::ResumeTimer();
    DecideOnReload();
}

void ZBRApplication::DecideOnReload() {
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    kestova::KSGameDataManager* data = kestova::KSGame::GetGameDataManager();
    if (!data) return;
    if (data->getIsMaintenance()) {
        // Cleared first, so the next return does not reload for it again.
        data->setIsMaintenance(false);
        kestova::KSGenericUtils::GetInstance()->HideAlert();
        hub->InitiateReLoading();
        return;
    }
    if (data->getIsInitConfigReceived()) {
        if (Now() - m_backgroundTime >= kReloadAfterSeconds && hub->getGameLoadingCompleted())
            hub->InitiateReLoading();
        return;
    }
    // The initial configuration has not arrived yet.
    const int platform = kestova::KSGenericUtils::GetInstance()->GetApplicationPlatform();
    if (platform == kestova::KSGenericUtils::kPlatformIOS || hub->getAndroidAdvertiserIDGenerated())
        hub->InitiateReLoading();
}

void ZBRApplication::applicationWillResignActive() {
    m_isResigned = true;
    handlePausedState();
}

void ZBRApplication::applicationDidBecomeActive() {
    handleActiveState();
}

void ZBRApplication::handlePausedState() {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    m_wasMusicPlaying = audio.isBackgroundMusicPlaying();
    if (m_wasMusicPlaying) audio.pauseBackgroundMusic();
}

void ZBRApplication::handleActiveState() {
    if (m_wasMusicPlaying) engine::AudioEngine::getInstance().resumeBackgroundMusic();
}

}  // namespace zobrin
