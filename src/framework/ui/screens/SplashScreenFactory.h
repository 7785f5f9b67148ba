// Turns a queued splash name into a new splash view (the caller owns it), or
// null for a name that has no view.
#pragma once

#include <string>

namespace zobrin {

class KSSplashScreenWidgetView;

class SplashScreenFactory {
public:
    SplashScreenFactory() = delete;
    // "KestovaSplash": the studio splash, with the name as its widget id.
    // "NoSplash" and every other name: null.
    static KSSplashScreenWidgetView* CreateNewSplashView(const std::string& name);
};

}  // namespace zobrin
