// The cover of the transition into the themed room maps: two clouds close
// over the old screen and open on the new one, in place of the loading
// screen's fade. It is never stacked: the loading screen holds it as its
// delegate (through the delegate's reference count; the screen side's own
// count is never used) and draws it every frame of the transition. The
// clouds belong to its display list. Each cloud screen plays each phase once.
#pragma once

#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSInteractiveScreen.h"
#include "framework/ui/ZBRLoadingScreenDelegate.h"

#include <string>

namespace zobrin {

class LobbyCloudAnimationScreen : public KSInteractiveScreen, public ZBRLoadingScreenDelegate {
public:
    static constexpr int kWaitTime = 40;
    static constexpr const char* kLayoutName = "Lumbra_TransitionScreen";

    // Lays the clouds out at once, so they exist before the transition starts.
    LobbyCloudAnimationScreen();

    void LoadContent() override;
    // Only "Tween" entries named "Cloud1" and "Cloud2" are built (kept and
    // drawn here, not handed back to the layouter).
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    // Per frame of the covering: the closing tweens start on the first call; then the screen is drawn.
    void ScreenAnimatingIn() override;
    // Per frame of the uncovering: the opening tweens start on the first call; then the screen is drawn.
    void ScreenAnimatingOut() override;

    // "_iPad" on an iPad, otherwise "_iPhoneX" on an iPhone X, otherwise none.
    static std::string DeviceSuffix();

    ZBRBasicObject* GetCloud1() const { return cloud1; }
    ZBRBasicObject* GetCloud2() const { return cloud2; }
    bool GetCloudsInStarted() const { return cloudsInStarted; }
    bool GetCloudsOutStarted() const { return cloudsOutStarted; }

private:
    void PlayTweens(const std::string& cloud1Tween, const std::string& cloud2Tween);

    bool cloudsInStarted = false;
    bool cloudsOutStarted = false;
    ZBRBasicObject* cloud1 = nullptr;
    ZBRBasicObject* cloud2 = nullptr;
};

}  // namespace zobrin
