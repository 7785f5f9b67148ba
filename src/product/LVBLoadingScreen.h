// The product's loading widget: the framework's progress bar with the
// product's font configuration, the "LoadingAnim" intro over its layout and
// the looping intro music; on its first loading it deletes the folders of
// older versions' downloads. The loading ends only once, beside the bar and
// the hub, the automatic asset downloads started during loading are over:
// while the product delegate waits for them, the custom-asset step stays open.
// The view holds one reference to its animation sequence; the hub is not owned.
#pragma once

#include "framework/ui/widgets/LoadingProgressionWidgetView.h"

namespace kestova {
class KSAnimationSequenceV2;
class KSGame;
}  // namespace kestova

namespace lvb {

class LVBLoadingScreen : public zobrin::LoadingProgressionWidgetView {
public:
    static constexpr const char* kFontConfig = "LoadingScreenFontConfig.json";
    static constexpr const char* kAnimationFile = "LoadingScreenAnimConfigV2.json";
    static constexpr const char* kIntroAnimation = "LoadingAnim";
    static constexpr const char* kIntroMusic = "LVB_IntroLoop.mp3";
    // Settings-store flag: true (or missing) until the old folders are gone.
    static constexpr const char* kDeleteOldFoldersKey = "shouldDeleteOldFolders";

    // Ends the loading itself; names the product's font configuration for
    // every progress bar loaded afterwards.
    LVBLoadingScreen();
    ~LVBLoadingScreen() override;

    // The bar's layout, the intro and its music, then the one-time clean-up.
    void OnViewLoad() override;
    // The bar's easing, then either the end of the loading or the check on
    // the automatic asset downloads.
    void OnViewUpdate() override;
    // Gives up the animation sequence.
    void OnViewUnload() override;
    // End of the intro: nothing to do.
    void AnimationOver(engine::Object* animationName) { (void)animationName; }

    kestova::KSAnimationSequenceV2* GetIntroAnimation() const { return animation; }

private:
    void DeleteOldFolders();

    kestova::KSAnimationSequenceV2* animation = nullptr;
    kestova::KSGame* hub = nullptr;
};

}  // namespace lvb
