#include "framework/ui/ZBRLoadingScreen.h"

#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/display/GLUtils.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/ZBRLoadingScreenDelegate.h"
#include "framework/ui/ZBRScreenManager.h"

namespace zobrin {

namespace {

void Post(const char* name) {
    ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name, false);
}

// The whole window, margins included.
engine::Rect WindowRect() {
    EngineUtils* utils = EngineUtils::GetInstance();
    engine::Rect rect;
    rect.origin = {static_cast<float>(-utils->getscreenWidthOffset()),
                   static_cast<float>(-utils->getscreenHeightOffset())};
    rect.size = {static_cast<float>(utils->screenWidth), static_cast<float>(utils->screenHeight)};
    return rect;
}

}  // namespace

namespace {

ZBRLoadingScreen* g_instance = nullptr;

// A transition left running gives up its screen.
const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkUI, "ZBRLoadingScreen", [] {
    if (g_instance) g_instance->ResetForTesting();
});

}  // namespace

ZBRLoadingScreen* ZBRLoadingScreen::GetInstance() {
    if (!g_instance) {
        g_instance = new ZBRLoadingScreen();  // lives for the process
        g_instance->SetTransitionTime(25);
        g_instance->LoadContent();
    }
    return g_instance;
}

ZBRLoadingScreen::ZBRLoadingScreen() : m_textures(new engine::Array()), m_coverRect(WindowRect()) {}

ZBRLoadingScreen::~ZBRLoadingScreen() {
    engine::safeRelease(m_textures);
    engine::safeRelease(m_nextScreen);
    engine::safeRelease(m_delegate);
    engine::safeRelease(m_keepList);
}

void ZBRLoadingScreen::LoadContent() {
    m_frameCount = 0;
    m_nextTexture = 0;
    m_waitTime = m_delegate ? m_delegate->getWaitTime() : 0;
    m_fadeStep = m_transitionTime != 0 ? 1.0f / m_transitionTime : 1.0f;
}

void ZBRLoadingScreen::UnloadContent() {
    RemoveTextureArray();
    engine::safeRelease(m_textures);
    ZBRGameScreen::UnloadContent();
}

void ZBRLoadingScreen::LoadScreen(ZBRGameScreen* screen, bool dropTextures, engine::Array* keepList) {
    if (!screen) {
        engine::log("[ZBRLoadingScreen] LoadScreen without a screen: nothing to show");
        return;
    }
    const bool running = IsLoadingSomething();
    // Ours until it is revealed. A screen not yet pushed that is replaced here
    // goes with this release; one already pushed is still the stack's, which
    // releases it when the cover is complete again.
    ZBRGameScreen* previous = m_nextScreen;
    m_nextScreen = screen;
    m_nextScreenPushed = false;
    if (previous) previous->release();

    if (engine::Array* names = screen->GetTextureNames()) AddTexturesForNextScreen(names);
    // A transition already under way goes on covering from where it is,
    // rather than showing the screens below again.
    if (!running)
        m_coverAlpha = 0;
    else if (m_coverAlpha > 1)
        m_coverAlpha = 1;
    else if (m_coverAlpha < 0)
        m_coverAlpha = 0;
    m_phase = 0;
    setIsTop(true);
    m_revealing = false;
    m_preloading = false;
    m_dropTextures = dropTextures;
    engine::assignRetained(m_keepList, keepList);
    LoadContent();
    Post(kScreenRemovedNotification);
}

void ZBRLoadingScreen::RevealScreen() {
    // Before the push (or from a screen of an earlier transition) a reveal
    // would end the transition with a next screen that never went up.
    if (!IsLoadingSomething() || !m_nextScreenPushed) return;
    m_revealing = true;
    m_coverAlpha = 1;
    m_phase = 1;
    LoadContent();
}

void ZBRLoadingScreen::PushNextScreen() {
    m_preloading = false;
    // Emptied before the push: the pushed screen's LoadContent may already
    // start the next transition with textures of its own.
    RemoveTextureArray();
    ZBRGameScreen* screen = m_nextScreen;
    if (screen) {
        m_nextScreenPushed = true;
        screen->retain();  // the stack's reference; ours stays until the reveal
        EngineUtils::GetInstance()->screenManager->AddScreen(screen);
    }
    Post(kScreenRevealingNotification);
}

void ZBRLoadingScreen::Update(int64_t) {
    ++m_frameCount;
    if (m_preloading) {
        if (m_textures && m_nextTexture < static_cast<int>(m_textures->count())) {
            auto* name = dynamic_cast<engine::String*>(m_textures->objectAtIndex(m_nextTexture));
            ++m_nextTexture;
            if (name) ZBRTextureCache::LoadTexture(name->getString(), false, "png", false);
            return;
        }
        if (m_frameCount >= m_waitTime) PushNextScreen();
        return;
    }
    if (!IsLoadingSomething()) return;
    if (m_revealing && m_phase == 1 && m_coverAlpha <= 0) {
        setIsTop(false);
        m_revealing = false;
        ZBRGameScreen* revealed = m_nextScreen;
        m_nextScreen = nullptr;
        m_nextScreenPushed = false;
        if (revealed) revealed->ScreenRevealed();
        Post(kScreenRevealedNotification);
        if (revealed) revealed->release();
    } else if (!m_revealing && m_phase == 0 && m_coverAlpha >= 1) {
        m_preloading = true;
        m_phase = 2;
        // The next screen, if an earlier round pushed it, leaves with the rest.
        m_nextScreenPushed = false;
        EngineUtils::GetInstance()->screenManager->RemoveAllScreens();
        if (m_dropTextures) {
            m_dropTextures = false;
            if (m_keepList) ZBRTextureCache::RemoveAllTextureExcept(m_keepList, true);
        }
    }
}

void ZBRLoadingScreen::Draw() {
    if (!IsLoadingSomething()) return;
    if (!m_revealing) {
        if (m_phase == 0) m_coverAlpha += m_fadeStep;
        ScreenAnimatingIn();
    } else if (m_phase == 1) {
        m_coverAlpha -= m_fadeStep;
        ScreenAnimatingOut();
    }
}

void ZBRLoadingScreen::ScreenAnimatingIn() {
    if (m_delegate)
        m_delegate->ScreenAnimatingIn();
    else
        ScreenFade();
}

void ZBRLoadingScreen::ScreenAnimatingOut() {
    if (m_delegate)
        m_delegate->ScreenAnimatingOut();
    else
        ScreenFade();
}

void ZBRLoadingScreen::ScreenFade() {
    // The alpha itself runs past 0 and 1 by a step; the colour cannot.
    float alpha = m_coverAlpha < 0 ? 0 : (m_coverAlpha > 1 ? 1 : m_coverAlpha);
    GLUtils::DrawRect(m_coverRect, engine::Color4F{0, 0, 0, alpha});
}

void ZBRLoadingScreen::AddTextureForNextScreen(const std::string& name) {
    if (!m_textures) m_textures = new engine::Array();
    for (engine::Object* object : *m_textures) {
        auto* listed = dynamic_cast<engine::String*>(object);
        if (listed && listed->getString() == name) return;
    }
    m_textures->addObject(engine::String::create(name));
}

void ZBRLoadingScreen::AddTexturesForNextScreen(engine::Array* names) {
    if (!names) return;
    if (!m_textures) m_textures = new engine::Array();
    for (engine::Object* object : *names) m_textures->addObject(object);
}

void ZBRLoadingScreen::RemoveTextureArray() {
    if (m_textures) m_textures->removeAllObjects();
}

void ZBRLoadingScreen::SetDelegate(ZBRLoadingScreenDelegate* delegate) {
    // The same delegate again: the caller's extra reference goes here.
    ZBRLoadingScreenDelegate* previous = m_delegate;
    m_delegate = delegate;
    if (previous) previous->release();
}

void ZBRLoadingScreen::ResetForTesting() {
    engine::safeRelease(m_nextScreen);
    m_nextScreenPushed = false;
    engine::safeRelease(m_keepList);
    engine::safeRelease(m_delegate);
    RemoveTextureArray();
    if (!m_textures) m_textures = new engine::Array();
    setIsTop(false);
    m_dropTextures = false;
    m_preloading = false;
    m_revealing = false;
    m_phase = 2;
    m_coverAlpha = 0;
    m_transitionTime = 25;
    m_coverRect = WindowRect();
    LoadContent();
}

}  // namespace zobrin
