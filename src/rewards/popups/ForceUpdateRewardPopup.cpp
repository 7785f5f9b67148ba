/*
 * Shows a one-time coin reward and makes sure it is paid before the popup goes away. The collect
 * and close buttons both end in CollectButtonPressed while rewardCollected is false; that method
 * sets the flag, credits the coins and schedules ClosePopUp, which then finds the flag set and
 * really closes. Loading the layout creates the labels and buttons, and LoadContent resets the
 * flag, so the payment is counted per load.
 */
#include "rewards/popups/ForceUpdateRewardPopup.h"

#include "casino/KSCasinoManager.h"
#include "casino/delegate/WLGameDelegate.h"
#include "engine/String.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "rewards/popups/RewardSaveSequence.h"

#include <cstdlib>
#include <string>

namespace kestova {

namespace {

constexpr const char* kCloseButtonName = "CloseBtn";

}  // namespace

ForceUpdateRewardPopup::ForceUpdateRewardPopup() : KSPopupScreen(true, true) {}

ForceUpdateRewardPopup::~ForceUpdateRewardPopup() = default;

// A missing manager, configuration or key, a value that is not a String, or an empty text gives
// the default. Any other text is parsed as decimal, so "2500" gives 2500, while "0" or text
// without leading digits gives 0 rather than the default.
int64_t ForceUpdateRewardPopup::RewardAmount() {
    KSGameDataManager* data = KSGameDataManager::GetInstance();
    engine::Dictionary* config = data ? data->getGameConfig() : nullptr;
    auto* text = config ? dynamic_cast<engine::String*>(config->objectForKey("forceUpdateReward")) : nullptr;
    if (!text || text->getString().empty()) return kDefaultReward;
    return std::strtoll(text->getCString(), nullptr, 10);
}

void ForceUpdateRewardPopup::LoadContent() {
    rewardCollected = false;
    KSPopupScreen::LoadContent();
    // Must exist before the layout loads, because MakeLabel returns null without a font manager.
    fontManager = std::make_unique<zobrin::PlatformFontAssetManager>();
    fontManager->LoadFontConfigFile(kFontConfig, "");
    LoadLayout(kLayoutName, 2);
    if (auto* close = GetLayoutObjectByName<zobrin::KSButton>(kCloseButtonName)) {
        close->SetCallback(this, engine::callfuncO_selector(&ForceUpdateRewardPopup::CloseButtonTapped));
        // The extra touch offsets equal the button's own size, so a larger button gets a
        // proportionally larger margin.
        close->SetTouchExtraOffsetX(close->GetWidth());
        close->SetTouchExtraOffsetY(close->GetHeight());
        close->ReturnSelf();
        AddToInteractiveList(close);
    }
}

// The display list receives the label here, so callers keep only a plain pointer to it.
zobrin::KSBMFontLabel* ForceUpdateRewardPopup::MakeLabel(const std::string& text, engine::String* frameName,
                                                         const zobrin::layoutData& entry) {
    zobrin::KSBMFontLabel* label =
        fontManager ? fontManager->CreateCustomLabel<zobrin::KSBMFontLabel>(text, frameName, entry) : nullptr;
    if (!label) return nullptr;  // no font for it: nothing to show
    label->SetOrigin(engine::Point{entry.x, entry.y});
    addDisplayChild(label);
    return label;
}

zobrin::ZBRDrawable* ForceUpdateRewardPopup::CreateCustomObject(engine::String* frameName,
                                                                const zobrin::layoutData& entry,
                                                                bool animated) {
    // Entries are matched by the last component of the frame name; the entry's own name serves
    // only when there is none.
    engine::String* last = frameName ? zobrin::ZBRString::GetLastPathComponent(frameName) : nullptr;
    const std::string name = last ? last->getString() : entry.name;
    if (name == "Message1") return messageLabel = MakeLabel("Here is your coin boost", frameName, entry);
    if (name == "Value")
        return valueLabel =
                   MakeLabel(zobrin::ZBRUtils::FormatNumberWithSigns(RewardAmount(), 3), frameName, entry);
    if (name == "Title") return titleLabel = MakeLabel("THANKS FOR THE UPDATE", frameName, entry);
    if (name == "CollectNow") {
        collectButton = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        collectButton->SetCallback(this,
                                   engine::callfuncO_selector(&ForceUpdateRewardPopup::CollectButtonTapped));
        addDisplayChild(collectButton);
        AddToInteractiveList(collectButton);
        return collectButton;
    }
    // Other buttons get no callback here; LoadContent looks up the close button by name and
    // connects it.
    if (entry.type == "Button") {
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        addDisplayChild(button);
        return button;
    }
    return nullptr;
}

void ForceUpdateRewardPopup::CollectButtonTapped(engine::Object*) {
    // A second tap before the buttons are off pays nothing more.
    if (rewardCollected) return;
    CollectButtonPressed();
}

void ForceUpdateRewardPopup::CloseButtonTapped(engine::Object*) {
    ClosePopUp();
}

// Runs up to twice per payout: the first call pays and returns with the popup still open, the
// second, from the tween, closes it.
void ForceUpdateRewardPopup::ClosePopUp() {
    if (rewardCollected)
        KSPopupScreen::ClosePopUp();
    else
        CollectButtonPressed();
}

// Does not test rewardCollected itself, so a caller must do that first or the coins are credited
// again.
void ForceUpdateRewardPopup::CollectButtonPressed() {
    if (auto* close = GetLayoutObjectByName<zobrin::KSButton>(kCloseButtonName)) close->DisableTouch();
    // Set before the closing tween is added; otherwise the tween's ClosePopUp would pay again
    // instead of closing.
    rewardCollected = true;
    // Read once, so the credited amount and the reported event agree.
    const int64_t amount = RewardAmount();
    if (collectButton) collectButton->DisableButton();
    // Has to precede AddTween below, or it would remove the closing tween too and the popup would
    // stay open.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    if (auto* casinoDelegate = KSGame::GetCustomeGameDelegate<whitelabel::WLGameDelegate>()) {
        const engine::Point centre =
            collectButton ? engine::Point{collectButton->GetCenterX(), collectButton->GetCenterY()}
                          : engine::Point{0, 0};
        casinoDelegate->OnForceReloadRewardCollect(centre);
    }
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    casino->AddPrimaryCurrency(amount);
    casino->TriggerMachineEventCoinSource(kSourceFree, "force_update_reward", amount, "onetime_bonus", "");
    // Comes after the credit so that the save can include the new balance.
    RewardSaveSequence::SaveOffsetsThenModified();
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, kCloseFrames, kCloseFrames, this,
                              engine::callfunc_selector(&ForceUpdateRewardPopup::ClosePopUp), nullptr, 0);
}

}  // namespace kestova
