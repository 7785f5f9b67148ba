/*
 * Shows a turning wheel over a dimmed screen, on a panel of its own that scales in and out.
 * Loading the layout makes CreateCustomObject build the fader, the panel and the wheel; OnViewLoad
 * then tweens the panel's scale from 0 to 1, and OnViewUpdate turns the wheel. UnLoad tweens the
 * scale back to 0 and has TweenComplete called at the end.
 */
#include "framework/ui/LoadingSpinner.h"

#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSScreenFader.h"

namespace zobrin {

LoadingSpinner::LoadingSpinner(const std::string& widgetId)
    : KSWidgetPanel(widgetId), spinnerPanel(new KSWidgetPanel("SpinnerObject")) {
    EngineUtils* utils = EngineUtils::GetInstance();
    const int w = utils->screenWidth;
    const int h = utils->screenHeight;
    const bool splash = widgetId.find("SplashLoadingSpinner") != std::string::npos;
    // On a 1000 by 600 screen the centre is (500, 300), or (500, 120) when the widget id contains
    // the splash name.
    centre = engine::Point{static_cast<float>(w / 2), static_cast<float>(splash ? h / 5 : h / 2)};
}

LoadingSpinner::~LoadingSpinner() {
    // A layout without a "BaseRect" never attached the wheel's panel.
    if (!spinnerPanelAttached) spinnerPanel->Destroy();
}

void LoadingSpinner::OnViewLoad() {
    LoadLayout(kLayoutName, 1);
    // Scale 0 is set before the tween's first update, so the wheel does not flash up at full size.
    spinnerPanel->SetWidgetScale(static_cast<int>(2 * centre.x), static_cast<int>(2 * centre.y), 0, 0);
    Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, 12, this, nullptr,
                      engine::callfuncO_selector(&LoadingSpinner::TweenUpdate), 0);
}

void LoadingSpinner::OnViewUpdate() {
    // The wheel is null until the layout has supplied a "ProgressAnim" entry.
    if (progressAnimation) progressAnimation->SetRotation(progressAnimation->GetRotation() - 5.5f);
}

void LoadingSpinner::UnLoad() {
    Tweener::AddTween(zobrin::kTweenEaseNone, 1, 0, 10, this,
                      engine::callfunc_selector(&LoadingSpinner::TweenComplete),
                      engine::callfuncO_selector(&LoadingSpinner::TweenUpdate), 0);
}

void LoadingSpinner::TweenUpdate(engine::Object* value) {
    auto* number = dynamic_cast<BoxedNumber<double>*>(value);
    if (!number) return;
    const float scale = static_cast<float>(number->getValue());
    spinnerPanel->SetWidgetScale(static_cast<int>(2 * centre.x), static_cast<int>(2 * centre.y), scale,
                                 scale);
}

ZBRDrawable* LoadingSpinner::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                bool animated) {
    if (entry.type == "BaseRect") {
        // The fader goes on this widget and not on the panel, so it stays full size while the
        // wheel scales.
        addDisplayChild(new KSScreenFader(0.4f));
        EngineUtils* utils = EngineUtils::GetInstance();
        spinnerPanel->InitWithLayoutData(entry);
        spinnerPanel->SetClipRect(engine::Rect{
            {0, 0}, {static_cast<float>(utils->screenWidth), static_cast<float>(utils->screenHeight)}});
        // With a centre x of 500 and an entry width of 200, the panel's origin is at 500 - 50 =
        // 450.
        spinnerPanel->SetOrigin(static_cast<int>(centre.x - entry.w / 4),
                                static_cast<int>(centre.y - entry.h / 4));
        // A further "BaseRect" entry sets the panel up again but must not add it twice. The flag
        // also tells the destructor that the panel is no longer its to destroy.
        if (!spinnerPanelAttached) {
            AddWidget(spinnerPanel);
            spinnerPanelAttached = true;
        }
    } else if (entry.type == "ProgressObj") {
        auto* object = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        spinnerPanel->addDisplayChild(object);
        if (entry.name == "ProgressAnim") {
            progressAnimation = object;
            object->SetFlipHorizontal(true);
        }
    }
    // Null for every entry type, since the objects made above have already been placed by hand.
    return nullptr;
}

}  // namespace zobrin
