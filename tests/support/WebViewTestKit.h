// Test support for the web view bridge: a casino fixture with the web view's
// Java class and page installed, the engine sized to a 1920x1080 window over a
// 320-point design height, the bridge's process-wide state put back to its
// start, a player with a prefixed user id, and a load helper whose twenty
// arguments have defaults a test overrides by name.
#pragma once

#include "support/CasinoTestKit.h"
#include "support/WebGamePageKit.h"

#include <string>

namespace zbrtest {

struct WebViewLoad {
    std::string gameFolder = "games/slot";
    std::string sessionToken = "TOK";
    std::string playerId = "ZB_7";
    std::string casino = "Zobrin";
    std::string loadingImage = "loading.png";
    int environment = 2;
    bool soundOn = true;
    int jsGameType = 2;
    std::string launchURL = "https://games.example/slot/index.html?machineName=Lucky";
    bool orientationAware = false;
    bool needsNativeHUD = true;
    bool wideScreenLayout = false;
    bool useNativeAndroidWebView = false;
    int viewOption = 0;
    std::string imageURL;
    std::string displayName;
    bool sfxOn = true;
    bool musicOn = true;
    bool autoRotate = false;
    bool isRodirizade = false;

    void Run() const;
};

class WebViewTest : public CasinoTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static constexpr const char* kUserId = "ZB_7";
};

}  // namespace zbrtest
