/*
 * Compares the whole name, case included; StartSplash takes a null result as the cue to skip that
 * name.
 */
#include "framework/ui/screens/SplashScreenFactory.h"

#include "framework/ui/screens/AnimatedSplashScreen.h"

namespace zobrin {

KSSplashScreenWidgetView* SplashScreenFactory::CreateNewSplashView(const std::string& name) {
    if (name == AnimatedSplashScreen::kSplashName) return new AnimatedSplashScreen(name);
    return nullptr;
}

}  // namespace zobrin
