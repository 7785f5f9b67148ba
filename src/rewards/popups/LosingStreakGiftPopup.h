// The losing-streak gift: three closed gift boxes, of which the player picks
// one; it opens, a glow and the amount rise out of it, the energy flies to the
// HUD and the popup closes by itself 400 frames after the pick. Every box gives
// the same energy, credited once, at the pick. It cannot be dismissed before a
// pick. On leaving it raises the held-back game result for the marketing
// placements, or offers the daub-alert sale. The popup queue and then the
// screen stack own it; it holds one reference to its box and label arrays and
// to its configuration row; the layout objects belong to its display list.
#pragma once

#include "engine/Array.h"
#include "engine/Types.h"
#include "framework/ui/KSPopupScreen.h"

#include <cstdint>
#include <string>

namespace zobrin {
class KSBMFontLabel;
class LosingStreakBonusVO;
class ZBRBasicObject;
}  // namespace zobrin

namespace lvb {

class LosingStreakGiftPopup : public zobrin::KSPopupScreen {
public:
    static constexpr const char* kLayoutName = "LoosingStreakBonus";
    static constexpr const char* kSound = "LosingStreakBonus.mp3";
    static constexpr int kCloseFrames = 400;
    static constexpr float kHudFlyDelay = 50;

    // The energy the gift gives; with useLocalizedTexts the configuration's
    // non-empty localised texts are shown.
    LosingStreakGiftPopup(int64_t amount, bool useLocalizedTexts);
    ~LosingStreakGiftPopup() override;
    LosingStreakGiftPopup(const LosingStreakGiftPopup&) = delete;
    LosingStreakGiftPopup& operator=(const LosingStreakGiftPopup&) = delete;

    void LoadContent() override;
    void UnloadContent() override;
    void Update(int64_t now) override;
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    // The back button cannot dismiss the gift.
    void HandleBackButton() override {}
    using KSPopupScreen::CreateCustomObject;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    void ClosePopUp() override;

    void ArrangeLayoutObjects();
    void GiftBoxClicked(int index);
    void StartParticleAnim();
    void ParticleAnimUpdate(engine::Object* value);
    void ParticleAnimComplete();

    int64_t GetAmount() const { return giftAmount; }
    bool GetUseLocalizedTexts() const { return useLocalizedTexts; }
    const std::string& GetPreText() const { return preText; }
    const std::string& GetPostText() const { return postText; }
    const std::string& GetTitleText() const { return titleText; }
    bool GetBoxChosen() const { return boxChosen; }
    bool GetBoxPressed() const { return boxPressed; }
    bool GetRevealStarted() const { return revealStarted; }
    int GetChosenIndex() const { return chosenIndex; }
    int GetCloseCountdown() const { return closeCountdown; }
    float GetHudFlyFrame() const { return hudFlyFrame; }
    engine::Point GetHudFlyPoint() const { return hudFlyPoint; }
    zobrin::ZBRBasicObject* GetGiftBox(int index) const;
    zobrin::KSBMFontLabel* GetRewardLabel(int index) const;
    zobrin::KSBMFontLabel* GetHeadline() const { return headlineLabel; }

private:
    void TrackGUI(const char* label);
    int BoxAt(int x, int y) const;

    int64_t giftAmount;
    bool useLocalizedTexts;
    zobrin::LosingStreakBonusVO* bonusVO = nullptr;  // one reference, or null without a row
    std::string preText, postText, titleText;
    bool boxChosen = false;
    bool boxPressed = false;
    zobrin::ZBRBasicObject* pressedBox = nullptr;
    int chosenIndex = 0;
    bool revealStarted = false;
    int closeCountdown = kCloseFrames;
    float hudFlyDelay = kHudFlyDelay;
    float hudFlyFrame = kHudFlyDelay + 1;
    engine::Point hudFlyPoint{0, 0};
    engine::Array* giftBoxes = nullptr;     // one reference
    engine::Array* rewardLabels = nullptr;  // one reference
    float boxSpacing = 0;
    float rewardLabelScale = 0.6f;
    zobrin::ZBRBasicObject* glow = nullptr;
    zobrin::KSBMFontLabel* chosenLabel = nullptr;
    zobrin::KSBMFontLabel* headlineLabel = nullptr;
    zobrin::KSBMFontLabel* titleLabel = nullptr;
    float revealOriginX = 0;
    float revealOriginY = 0;
    bool postTextShown = false;
};

}  // namespace lvb
