/*
 * Reaches the splash controller by its registry name rather than a stored pointer, and builds a
 * frame delay on the tweener.
 */
#include "framework/ui/screens/KSSplashScreenWidgetView.h"

#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/ui/screens/KSSplashWidgetController.h"
#include "framework/ui/widgets/KSWidgetsManager.h"

namespace zobrin {

void KSSplashScreenWidgetView::SplashAnimCompleted() {
    auto* controller =
        KSWidgetsManager::GetController<KSSplashWidgetController>(KSSplashWidgetController::kControllerName);
    // This call destroys the view, so it has to stay the last thing done here.
    if (controller) controller->SplashWidgetFinishPlaying(this);
}

void KSSplashScreenWidgetView::DelayCallNextFunction(int frames, engine::SEL_CallFunc callback) {
    Tweener::AddTween(zobrin::kTweenEaseNone, 0, 10, frames, this, callback, nullptr, 0);
}

}  // namespace zobrin
