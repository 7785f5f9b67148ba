// The product's invitation to connect Facebook: it shows the coins and energy
// of the Facebook sync reward, its Connect button starts a Facebook login,
// and its close button closes it (leading on to the rate-us popup when asked
// for). The popup owns its font manager and its sequencer; the buttons and
// labels belong to its display list.
#pragma once

#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/text/PlatformFontAssetManager.h"

#include <string>

namespace kestova {
class KSAnimationSequenceV2;
}
namespace zobrin {
class KSBMFontLabel;
}

namespace lvb {

class FBConnectPopup : public zobrin::KSPopupScreen {
public:
    // `showRateUs`: closing the popup leads on to the rate-us popup.
    explicit FBConnectPopup(bool showRateUs);
    ~FBConnectPopup() override;

    void LoadContent() override;
    void UnloadContent() override;
    void Update(int64_t) override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // The sequencer's end callback: plays the animation again, so it loops.
    void AnimationOver(engine::Object* name);
    void ConnectButtonClicked(engine::Object* sender = nullptr);
    void CloseButtonClicked(engine::Object* sender = nullptr);

    bool GetShowRateUs() const { return showRateUs; }
    kestova::KSAnimationSequenceV2* GetSequencer() const { return sequencer; }
    zobrin::KSBMFontLabel* GetCoinLabel() const { return coinLabel; }
    zobrin::KSBMFontLabel* GetEnergyLabel() const { return energyLabel; }

private:
    zobrin::PlatformFontAssetManager fonts;
    kestova::KSAnimationSequenceV2* sequencer = nullptr;
    zobrin::KSBMFontLabel* coinLabel = nullptr;
    zobrin::KSBMFontLabel* energyLabel = nullptr;
    bool showRateUs;
};

}  // namespace lvb
