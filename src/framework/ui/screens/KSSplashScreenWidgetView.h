// The base of splash views: a widget view that, when its animation has
// ended, hands over to the next splash through the registered splash
// controller. Owned by the splash panel it is shown in.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace zobrin {

class KSSplashScreenWidgetView : public KSWidgetView {
public:
    explicit KSSplashScreenWidgetView(const std::string& widgetId) : KSWidgetView(widgetId) {}

    void OnInitcompleted() override {}
    // Tells the controller "KSSplashWidgetController" that this view is done;
    // the controller destroys the view, so nothing may use it afterwards.
    void SplashAnimCompleted();

protected:
    // Runs `callback` after `frames` frames (a tween whose value is unused).
    void DelayCallNextFunction(int frames, engine::SEL_CallFunc callback);
};

}  // namespace zobrin
