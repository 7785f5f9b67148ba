/*
 * Plays the studio splash as a chain in which one stage starts the next. OnViewLoad sets the
 * volumes, builds the layout and starts the glare's motion tween; after that Draw widens the
 * title's mask and watches for the glare to finish. That leads through FadeInCoral to
 * FadeOutCoral, whose second pass reports the loading step. The later stages are tweens that call
 * back into this view, so OnViewUnload removes them.
 */
#include "framework/ui/screens/AnimatedSplashScreen.h"

#include "audio/AudioEngine.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRMotionTweenCache.h"
#include "framework/ui/ZBRGameServices.h"

namespace zobrin {

void AnimatedSplashScreen::OnViewLoad() {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // Both volumes drop to 0 and return to 1 only where the setting is on, so with music switched
    // off the intro track still starts, but silently.
    audio.setEffectsVolume(0);
    audio.setBackgroundMusicVolume(0);
    ZBRUserDefaults* settings = ZBRUserDefaults::standardUserDefaults();
    if (settings->getBool("AudioEffects", true)) audio.setEffectsVolume(1);
    if (settings->getBool("AudioMusic", true)) audio.setBackgroundMusicVolume(1);
    ZBRMotionTweenCache::LoadMotionTween(kFlareTween);
    LoadLayout(kLayoutName, 1);
    m_glare = GetLayoutObjectByName("Glare");
    m_studiosTitle = GetLayoutObjectByName("StudiosTitle");
    if (m_glare) m_glare->SetVisible(false);
    if (m_studiosTitle) m_studiosTitle->SetVisible(false);
    StartTitleAnimation();
}

void AnimatedSplashScreen::OnViewUnload() {
    Tweener::RemoveTweensInAScreen(this);
}

void AnimatedSplashScreen::StartTitleAnimation() {
    engine::AudioEngine::getInstance().playBackgroundMusic(kIntroMusic, false);
    if (!m_glare) return;
    m_glare->PlayMotionTweenWithName(kFlareTween, 0, true);
    m_glare->SetVisible(true);
}

void AnimatedSplashScreen::Draw() {
    KSSplashScreenWidgetView::Draw();
    if (!m_glare || !m_studiosTitle) return;
    float titleX = m_studiosTitle->GetX();
    // The strip runs from the title's left edge to the glare's centre: a title at x 100 with the
    // glare at 180 shows 80 units, and with the glare at 60 the -40 becomes 0.
    float visible = m_glare->GetCenterX() - titleX;
    if (visible < 0) visible = 0;
    m_studiosTitle->SetMaskRect(static_cast<int>(titleX), static_cast<int>(m_studiosTitle->GetY()),
                                static_cast<int>(visible), static_cast<int>(m_studiosTitle->GetHeight()));
    m_studiosTitle->Clip();
    if (m_glare->IsMotionTweening() && !m_studiosTitle->IsVisible()) m_studiosTitle->SetVisible(true);
    // Draw meets this condition again on later frames, so m_titleDone keeps the chain from being
    // started twice.
    if (!m_glare->IsMotionTweening() && !m_titleDone &&
        m_glare->GetCenterX() >= titleX + m_studiosTitle->GetWidth()) {
        m_titleDone = true;
        Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, 30, this,
                          engine::callfunc_selector(&AnimatedSplashScreen::FadeInCoral), nullptr, 0);
    }
}

void AnimatedSplashScreen::FadeInCoral() {
    Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, 30, this,
                      engine::callfunc_selector(&AnimatedSplashScreen::FadeOutCoral),
                      engine::callfuncO_selector(&AnimatedSplashScreen::CoralAnimFadeEffectCallback), 0);
}

void AnimatedSplashScreen::FadeOutCoral() {
    if (!m_coralStage) {
        m_coralStage = true;
        DelayCallNextFunction(60, engine::callfunc_selector(&AnimatedSplashScreen::FadeOutCoral));
        return;
    }
    ZBRGameServices::Get()->ProcessCompleted(kSplashStep);
}

}  // namespace zobrin
