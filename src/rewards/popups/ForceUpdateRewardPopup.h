// Thanks the player for installing a required update and pays the game
// configuration's "forceUpdateReward" coins (10000 without one), once per
// load: tapping "CollectNow" pays, and so does closing the popup any other
// way, after which it closes by itself two seconds later. The popup queue and
// then the screen stack own it; it owns its font manager, and its labels and
// buttons belong to its display list.
#pragma once

#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/text/PlatformFontAssetManager.h"

#include <cstdint>
#include <memory>

namespace zobrin {
class KSBMFontLabel;
class KSButton;
}  // namespace zobrin

namespace kestova {

class ForceUpdateRewardPopup : public zobrin::KSPopupScreen {
public:
    static constexpr const char* kLayoutName = "ForceUpdateRewardPopup";
    static constexpr const char* kFontConfig = "ForceUpdateRewardFontConfig.json";
    static constexpr int64_t kDefaultReward = 10000;
    static constexpr int kCloseFrames = 120;

    ForceUpdateRewardPopup();
    ~ForceUpdateRewardPopup() override;

    void LoadContent() override;
    using KSPopupScreen::CreateCustomObject;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // Pays first when the reward has not been paid yet.
    void ClosePopUp() override;

    void CollectButtonPressed();
    // The buttons' callbacks.
    void CollectButtonTapped(engine::Object* sender);
    void CloseButtonTapped(engine::Object* sender);

    // The configured reward, read afresh.
    static int64_t RewardAmount();

    bool GetRewardCollected() const { return rewardCollected; }
    zobrin::KSBMFontLabel* GetMessageLabel() const { return messageLabel; }
    zobrin::KSBMFontLabel* GetTitleLabel() const { return titleLabel; }
    zobrin::KSBMFontLabel* GetValueLabel() const { return valueLabel; }
    zobrin::KSButton* GetCollectButton() const { return collectButton; }

private:
    zobrin::KSBMFontLabel* MakeLabel(const std::string& text, engine::String* frameName,
                                     const zobrin::layoutData& entry);

    zobrin::KSBMFontLabel* messageLabel = nullptr;
    zobrin::KSBMFontLabel* titleLabel = nullptr;
    zobrin::KSBMFontLabel* valueLabel = nullptr;
    zobrin::KSButton* collectButton = nullptr;
    bool rewardCollected = false;
    std::unique_ptr<zobrin::PlatformFontAssetManager> fontManager;
};

}  // namespace kestova
