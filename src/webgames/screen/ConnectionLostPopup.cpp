/*
 * Hides the web-game view on load and brings it back on unload, with an observer for the regained
 * connection registered in between. That notification and an online tap on a button both end in
 * ClosePopup, where one flag lets a single close through. An offline tap instead starts a
 * countdown that Update runs down frame by frame.
 */
#include "webgames/screen/ConnectionLostPopup.h"

#include "engine/Dictionary.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/ui/KSMessageTextVO.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "net/http/KSNetworkManager.h"
#include "platform/KSGenericUtils.h"
#include "webgames/service/FennicManager.h"

namespace zobrin {

namespace {

ZBRNotificationCenter* Center() {
    return ZBRNotificationCenter::sharedNotificationCenter();
}

}  // namespace

ConnectionLostPopup::ConnectionLostPopup() : KSPopupScreen(true, true) {}

ConnectionLostPopup::~ConnectionLostPopup() {
    // A popup dropped without unloading must not stay registered.
    if (observing) Center()->removeObserver(this, KSNetworkEvents::NetworkConnectionGain());
}

void ConnectionLostPopup::LoadContent() {
    KSPopupScreen::LoadContent();
    LoadLayout(kLayoutName, 1);
    fennics::FennicManager::HideGame(true);
    Center()->addObserver(this, engine::callfuncO_selector(&ConnectionLostPopup::ClosePopup),
                          KSNetworkEvents::NetworkConnectionGain(), nullptr);
    // Set together with the registration and cleared in UnloadContent, so the destructor removes
    // the observer just when no unload has done it.
    observing = true;
}

void ConnectionLostPopup::UnloadContent() {
    KSPopupScreen::UnloadContent();
    fennics::FennicManager::ShowGame(true);
    Center()->removeObserver(this, KSNetworkEvents::NetworkConnectionGain());
    observing = false;
}

void ConnectionLostPopup::Update(int64_t now) {
    KSPopupScreen::Update(now);
    if (!retryCoolingDown) return;
    // Counts calls of Update, not time; the clock value goes to the base class alone. From 200,
    // the 200th call reaches 0, ends the cool-down and rewinds the counter for the next one.
    --retryFramesLeft;
    if (retryFramesLeft <= 0) {
        retryCoolingDown = false;
        retryFramesLeft = kRetryCoolDownFrames;
    }
}

ZBRDrawable* ConnectionLostPopup::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                     bool animated) {
    if (entry.type == "Button") {
        auto* button = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
        button->SetCallback(this, engine::callfuncO_selector(&ConnectionLostPopup::NotifyReconnectTapped));
        addDisplayChild(button);
        AddToInteractiveList(button);
        return button;
    }
    if (entry.type == "Label" && entry.name == "ConnectionLostText") {
        auto* label = CreateObjectFromLayout<KSBMFontLabel>(frameName, entry, animated);
        label->InitWithString(GetNetworkDisconnectText(), "IBMPlexSansSemiBold_70", 1);
        label->SetScalingFactor(0.4f);
        addDisplayChild(label);
        return label;
    }
    return nullptr;
}

std::string ConnectionLostPopup::GetNetworkDisconnectText() const {
    engine::Dictionary* texts =
        kestova::KSGameDataManager::GetVODictionary<KSMessageTextVO>("platformMessageTexts", "messageKey");
    // A missing table, a missing record and a record of another type all give null here, and so
    // the built-in text.
    auto* record =
        texts ? dynamic_cast<KSMessageTextVO*>(texts->objectForKey("NetworkDisconnectText")) : nullptr;
    return record ? record->messageBody : kDefaultText;
}

void ConnectionLostPopup::NotifyReconnectTapped(engine::Object*) {
    // A tap reaching the popup while it closes would tell the web games twice.
    if (closing || getExitingPopUp() || getExited()) return;
    if (!kestova::KSGenericUtils::IsConnectedToNetwork()) {
        // The counter is left alone, so another offline tap with 50 frames left goes on from 50
        // and does not restart at 200.
        retryCoolingDown = true;
        return;
    }
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    fennics::FennicManager::PostMessageToKSMachines(
        "KS_CONNECTION_RETRY", "NetworkRetry", users ? users->GetUserIdWithPrefix() : std::string(), "BINGO");
    ClosePopup();
}

void ConnectionLostPopup::ClosePopup(engine::Object*) {
    if (closing || getExitingPopUp() || getExited()) return;
    // Set before the base class's ClosePopUp, whose name differs just in the capital U, so a call
    // coming back in during the close stops at the guard above.
    closing = true;
    ClosePopUp();
}

}  // namespace zobrin
