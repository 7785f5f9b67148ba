// The loader screen the loading flow drives: the loading screen and the
// Facebook login-flow popup implement it. The loader does not own it.
#pragma once

#include <string>

namespace kestova {

class KSGameLoaderScreen {
public:
    virtual ~KSGameLoaderScreen() = default;

    virtual void InitFlowLoader() = 0;
    virtual void InitFlowCompleted() = 0;
    virtual void ShowLoginFlow() = 0;
    virtual void ShowLoadingFlow() = 0;
    virtual void LoadSplashes() = 0;
    virtual void ShowSupportLink() = 0;
    virtual void HandleFBLogin(bool loggedIn) = 0;
    // Nothing by default.
    virtual void LoadBackGroundSound(const std::string& name, bool loop) { (void)name, (void)loop; }
};

}  // namespace kestova
