// What a gift collect brought: after a gift-box animation, the reward the
// collect reply names (coins, energy or power-ups, with a stock picture and
// its amount) or the random collectible collected (its picture, downloaded
// with its set when needed, and its name). Closing tells the gifting manager
// the collect is complete. The popup queue and then the screen stack own it.
#pragma once

#include "framework/display/layoutData.h"
#include "framework/ui/KSPopupScreen.h"
#include "net/assets/KSAssetDownloadManager.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kestova {
class KSAnimationSequenceV2;
}  // namespace kestova

namespace zobrin {
class KSButton;
class PlatformFontAssetManager;
class ZBRBMFontLabel;
class ZBRBasicObject;
}  // namespace zobrin

namespace lvb {

class GiftCollectPopup : public zobrin::KSPopupScreen, public zobrin::KSAssetDownloadNotificationDelegate {
public:
    static constexpr const char* kDownloadQueue = "GiftCollectDownload";
    static constexpr const char* kDownloadSpinner = "GiftDownload";
    // How long the popup waits for a collectible's pictures before it shows
    // its button without one.
    static constexpr int64_t kDownloadTimeoutMs = 30000;

    explicit GiftCollectPopup(bool tween);
    ~GiftCollectPopup() override;
    GiftCollectPopup(const GiftCollectPopup&) = delete;
    GiftCollectPopup& operator=(const GiftCollectPopup&) = delete;

    void LoadContent() override;
    void UnloadContent() override;
    void Update(int64_t milliseconds) override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    void SetGiftReward();
    void GiftBoxAnimComplete(engine::Object* = nullptr);
    void GiftBoxUpdateHandler(engine::Object* value);
    void GiftBoxCompleteHandler();
    void CollectButtonClicked(engine::Object* = nullptr);
    void CloseButtonClicked(engine::Object* = nullptr);

    void Status(std::string queueName, int status) override;
    void UpdateProgression(std::string, float) override {}
    void DownloadCompleted(std::string) override {}

    zobrin::ZBRBasicObject* GetGiftImage() const { return giftImage; }
    zobrin::ZBRBMFontLabel* GetAmountLabel() const { return amountLabel; }
    zobrin::KSButton* GetCollectButton() const { return collectButton; }
    const std::string& GetRewardText() const { return rewardText; }
    const std::string& GetCollectibleId() const { return collectibleId; }
    bool IsGiftArtReady() const { return giftArtReady; }

private:
    // The picture at the path, half its size, scaled 0.8 and centred on the
    // entry; null when it does not load.
    zobrin::ZBRBasicObject* MakeGiftImage(const std::string& path, bool absolute,
                                          const zobrin::layoutData& entry, bool visible);
    void TrackReward(const char* kind, int64_t amount, const std::string& economyAmount,
                     const char* currency);
    // The download failed or took too long: the spinner goes and the button
    // shows without a picture.
    void GiveUpGiftArt();
    bool WaitingForGiftArt() const;

    zobrin::ZBRBasicObject* giftImage = nullptr;  // the display list's
    zobrin::ZBRBMFontLabel* amountLabel = nullptr;
    engine::Array* downloadList = nullptr;  // one reference
    bool giftBoxAnimationDone = false;
    zobrin::KSButton* collectButton = nullptr;
    kestova::KSAnimationSequenceV2* animationSequence = nullptr;  // one reference
    bool giftArtReady = false;
    int64_t rewardCoins = 0;
    int64_t rewardEnergy = 0;
    int64_t rewardPowerups = 0;
    std::string rewardText;
    std::string collectibleId;
    std::string collectibleImagePath;  // full path of the product's picture
    std::string collectibleAssetId;
    std::unique_ptr<zobrin::layoutData> pointEntry;
    std::unique_ptr<zobrin::PlatformFontAssetManager> fontManager;
    bool spinnerShown = false;
    int64_t downloadStartedAt = -1;
};

}  // namespace lvb
