/*
 * Builds the Facebook invitation from its layout and font configuration and turns a tap into
 * either a login or a plain close. The layout's entries arrive one by one in CreateCustomObject,
 * which wires the two buttons and fills the reward labels from the product's reward sheet. The
 * sequencer lives from LoadContent to UnloadContent and restarts its animation through
 * AnimationOver. LoadContent hides the web game and UnloadContent shows it again, so the two must
 * stay paired.
 */
#include "account/FBConnectPopup.h"

#include "account/KSFacebookAdapter.h"
#include "analytics/KSPlatformSDKManager.h"
#include "bingo/data/RewardVO.h"
#include "engine/String.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"
#include "product/LVBGameDelegate.h"
#include "webgames/service/FennicManager.h"

#include <map>

namespace lvb {

namespace {

constexpr const char* kPopupName = "FBConnect";

LVBGameDelegate* Product() {
    return kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
}

// The Facebook sync reward's row; null when the sheet has none.
whitelabel::RewardVO* SyncReward() {
    LVBGameDelegate* product = Product();
    if (!product) return nullptr;
    // The map is a local, but its values are raw pointers: destroying it deletes no row, so the
    // pointer handed back does not depend on it.
    const std::map<std::string, whitelabel::RewardVO*> sheet = product->GetRewardSheetWithName();
    const auto row = sheet.find("FBSync");
    return row == sheet.end() ? nullptr : row->second;
}

}  // namespace

// The fonts are loaded here, ahead of LoadContent, because the reward labels are created from this
// configuration.
FBConnectPopup::FBConnectPopup(bool showRateUs) : KSPopupScreen(true, true), showRateUs(showRateUs) {
    fonts.LoadFontConfigFile("FBConnectFontConfig.json", "");
}

FBConnectPopup::~FBConnectPopup() {
    engine::safeRelease(sequencer);
}

void FBConnectPopup::LoadContent() {
    KSPopupScreen::LoadContent();
    fennics::FennicManager::HideGame(true);
    LoadLayout(kPopupName, 1);
    kestova::KSPlatformEventManager::GetInstance()->TriggerEvent(
        kestova::KSPlatformEvents::EventType::POPUP_OPEN, kestova::KSPlatformEvents::PopupName::FB_CONNECT,
        false, false);
    // A second load without an unload in between would otherwise leak the earlier sequencer.
    engine::safeRelease(sequencer);
    sequencer = new kestova::KSAnimationSequenceV2(this);
    sequencer->PreLoadAnimations("FBConnectAnimConfig.json");
    sequencer->SetAnimationEndCallback(this, engine::callfuncO_selector(&FBConnectPopup::AnimationOver));
    sequencer->PlayAnimationAndInit("S1", 0);
}

void FBConnectPopup::UnloadContent() {
    fennics::FennicManager::ShowGame(true);
    KSPopupScreen::UnloadContent();
    engine::safeRelease(sequencer);
    // Comes last, once this popup has let go of its content and its sequencer, so the product's
    // next popups start from a finished unload.
    if (LVBGameDelegate* product = Product()) product->TriggerGamePriorityPopups();
}

zobrin::ZBRDrawable* FBConnectPopup::CreateCustomObject(engine::String* frameName,
                                                        const zobrin::layoutData& entry, bool animated) {
    if (entry.type == "Button" && (entry.name == "Connect" || entry.name == "CloseBtn")) {
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        button->SetCallback(this, entry.name == "Connect"
                                      ? engine::callfuncO_selector(&FBConnectPopup::ConnectButtonClicked)
                                      : engine::callfuncO_selector(&FBConnectPopup::CloseButtonClicked));
        addDisplayChild(button);
        AddToInteractiveList(button);
    } else if (entry.type == "Label" && (entry.name == "CoinLabel" || entry.name == "EnergyLabel")) {
        whitelabel::RewardVO* reward = SyncReward();
        // Without a reward row both labels show zero instead of being left out. With a row of 500
        // coins and 20 energy, "CoinLabel" formats 500 and "EnergyLabel" 20.
        const long long amount = !reward ? 0 : entry.name == "CoinLabel" ? reward->coins : reward->energy;
        auto* label = fonts.CreateCustomLabel<zobrin::KSBMFontLabel>(
            zobrin::ZBRUtils::FormatNumberWithComma(amount), frameName, entry);
        if (label) addDisplayChild(label);
        (entry.name == "CoinLabel" ? coinLabel : energyLabel) = label;
    }
    // Null for handled entries too: they have already been added to the display list above.
    return nullptr;
}

void FBConnectPopup::AnimationOver(engine::Object* name) {
    auto* text = dynamic_cast<engine::String*>(name);
    // The name that just ended is the one played again. The sequencer is checked because
    // UnloadContent releases it.
    if (sequencer && text) sequencer->PlayAnimationWithoutInit(text->getString(), 0);
}

void FBConnectPopup::ConnectButtonClicked(engine::Object*) {
    // This path logs no close event and skips the rate-us popup; those belong to the close button
    // alone.
    kestova::KSFacebookAdapter::GetInstance()->LogIntoFBWithPresetPermissions();
    ExitScreen();
}

void FBConnectPopup::CloseButtonClicked(engine::Object*) {
    kestova::KSPlatformEventManager::GetInstance()->TriggerEvent(
        kestova::KSPlatformEvents::EventType::POPUP_CLOSE, kestova::KSPlatformEvents::PopupName::FB_CONNECT,
        false, false);
    kestova::KSPlatformSDKManager::GetInstance()->LogCustomEvent("fbconnect_popup_close");
    if (showRateUs)
        if (LVBGameDelegate* product = Product()) product->ShowRateUs();
    ClosePopUp();
}

}  // namespace lvb
