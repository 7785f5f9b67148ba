/*
 * Fades one image in, holds it and fades it out through chained tweens. Loading the layout hands
 * the image to CreateCustomObject, and FadeUpdateValue then applies the tween's value to it as
 * alpha. FadeInSplash runs at the end of the fade-in and again at the end of the hold, with m_held
 * telling the two calls apart.
 */
#include "framework/ui/screens/QuillarySplashWidgetView.h"

#include "framework/core/BoxedNumber.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRLayouter.h"

namespace zobrin {

namespace {

constexpr int kFadeFrames = 30;
constexpr int kHoldFrames = 60;

}  // namespace

ZBRDrawable* QuillarySplashWidgetView::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                          bool animated) {
    // The match is case-sensitive and may fall anywhere in the type, so "IntroSplash" passes and
    // "splash" does not.
    if (entry.type.find("Splash") == std::string::npos) return nullptr;
    ZBRBasicObject* image = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
    // The display list takes the reference.
    addDisplayChild(image);
    // If several entries match, all are displayed but only the last one is faded.
    m_splashImage = image;
    return image;
}

void QuillarySplashWidgetView::OnViewLoad() {
    LoadLayout(GetWidgetId(), 1);
    Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, kFadeFrames, this,
                      engine::callfunc_selector(&QuillarySplashWidgetView::FadeInSplash),
                      engine::callfuncO_selector(&QuillarySplashWidgetView::FadeUpdateValue), 0);
}

void QuillarySplashWidgetView::FadeUpdateValue(engine::Object* value) {
    // The cast gives null for a null object or another boxed type, and the alpha then stays as it
    // was.
    auto* number = dynamic_cast<BoxedNumber<double>*>(value);
    if (number && m_splashImage) m_splashImage->SetAlpha(static_cast<float>(number->getValue()));
}

void QuillarySplashWidgetView::FadeInSplash() {
    if (!m_held) {
        m_held = true;
        DelayCallNextFunction(kHoldFrames,
                              engine::callfunc_selector(&QuillarySplashWidgetView::FadeInSplash));
        return;
    }
    // SplashAnimCompleted ends in the destruction of this view, so it comes as the last callback
    // of the chain.
    Tweener::AddTween(zobrin::kTweenEaseNone, 1, 0, kFadeFrames, this,
                      engine::callfunc_selector(&QuillarySplashWidgetView::SplashAnimCompleted),
                      engine::callfuncO_selector(&QuillarySplashWidgetView::FadeUpdateValue), 0);
}

}  // namespace zobrin
