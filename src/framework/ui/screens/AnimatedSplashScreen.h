// The studio splash: a lens-flare glare sweeps over the studio title,
// uncovering it, to the intro music; then two timed stages follow and the
// splash step of the loading sequence is reported to the process sequencer
// (this splash does not hand over through SplashAnimCompleted). The glare and
// the title belong to the view's layout.
#pragma once

#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/screens/KSSplashScreenWidgetView.h"

#include <string>

namespace zobrin {

class AnimatedSplashScreen : public KSSplashScreenWidgetView {
public:
    static constexpr const char* kSplashName = "KestovaSplash";
    static constexpr const char* kLayoutName = "KestovaAnimatedSplash";
    static constexpr const char* kFlareTween = "LensFlareTween";
    static constexpr const char* kIntroMusic = "IntroMusic.mp3";
    // The loading sequence's step that this splash ends.
    static constexpr const char* kSplashStep = "KSGameLoader::LoadingKestovaSplash";

    explicit AnimatedSplashScreen(const std::string& widgetId) : KSSplashScreenWidgetView(widgetId) {}

    // Sound volumes from the settings, the flare tween, the layout, then the title animation.
    void OnViewLoad() override;
    // Removes the view's tweens.
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    void OnInitcompleted() override {}
    // The view, then the title uncovered up to the glare.
    void Draw() override;
    ZBRDrawable* CreateCustomObject(engine::String*, const layoutData&, bool) override { return nullptr; }

    void StartTitleAnimation();
    void FadeInCoral();
    void CoralAnimFadeEffectCallback(engine::Object*) {}
    // The first call waits 60 frames and calls again; the second ends the step.
    void FadeOutCoral();
    void ContinueLoadSequence() {}

    bool IsCoralStage() const { return m_coralStage; }
    bool IsTitleDone() const { return m_titleDone; }
    ZBRBasicObject* GetGlare() const { return m_glare; }
    ZBRBasicObject* GetStudiosTitle() const { return m_studiosTitle; }

private:
    bool m_coralStage = false;
    bool m_titleDone = false;
    ZBRBasicObject* m_glare = nullptr;
    ZBRBasicObject* m_studiosTitle = nullptr;
};

}  // namespace zobrin
