// Test support for the loading screen and its widgets: a loading flow whose
// progress the test sets and that starts no step, a recording delegate that
// makes it and builds plain background views by name, and a hub fixture with
// the display and UI fixtures packaged. Through the engine, the fixture can
// launch the application with that delegate and draw frames the way the
// platform does (renderer start, then one render call a frame).
#pragma once

#include "engine/Object.h"
#include "game/hub/KSGameLoader.h"
#include "support/HubTestKit.h"

#include <set>
#include <string>
#include <vector>

namespace kestova {
class KSLoadingScreen;
}

namespace zbrtest {

class ProgressLoader : public engine::Object, public kestova::KSGameLoader {
public:
    void ReleaseLoader() override { release(); }
    void OnStartLoading() override { ++loadingsStarted; }
    void OnStartFBLoadingWithoutReloadFlow() override {}
    float GetProgression() override { return progression; }
    bool GetFlagsForReload() override { return reload; }
    void UpdateFlagsForReload(bool flag) override { reload = flag; }
    void HandleFBLogin(bool loggedIn) override { fbLogins.push_back(loggedIn); }

    float progression = 0;
    bool reload = false;
    int loadingsStarted = 0;
    std::vector<bool> fbLogins;
};

class ProgressDelegate : public RecordingDelegate {
public:
    kestova::KSGameLoader* CreateLoadingFlow() override { return new ProgressLoader(); }
    // A plain holder for the names in `backgrounds`; every name is recorded.
    zobrin::KSWidgetView* CreateWidgetView(const std::string& name) override;
    // The framework's progress bar, or the product's with `productWidget`.
    zobrin::KSWidgetView* CreateLoadingWidget() override;
    // Queues `splashes`.
    void AddCustomSplashes(zobrin::KSSplashScreenWidgetModel* model) override;

    std::set<std::string> backgrounds;
    std::vector<std::string> viewsAsked;
    std::vector<std::string> splashes;
    bool productWidget = false;
};

class LoadingScreenTest : public HubTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Installs a new delegate (the hub owns it).
    ProgressDelegate* Install();
    static ProgressLoader* Flow();
    // The loading screen on top of the stack, or null.
    static kestova::KSLoadingScreen* TopLoadingScreen();
    // Starts the renderer (960 × 640 window) with an application holding a
    // new delegate that queues the splashes; the launch pushes the loading screen.
    ProgressDelegate* LaunchThroughEngine(const std::vector<std::string>& splashes = {});
    // One engine frame.
    static void Render(int count = 1);
    // The login choice's profile picture ("profilePic") in the documents
    // folder, so that showing it starts no download.
    void ProfilePictureDownloaded();
    // The bytes of a file of tests/fixtures/ui.
    static std::string UIFixture(const std::string& name);
    // Loading-completed events the delegate has seen.
    int LoadingsCompletedSeen() const;
    std::vector<std::string> TrackedEvents() const;

    ProgressDelegate* delegate = nullptr;

private:
    bool m_launched = false;
};

}  // namespace zbrtest
