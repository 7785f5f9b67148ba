/*
 * Confirms the purchase and counts down the remaining daub-alert time. The constructor loads the
 * fonts, LoadContent runs the layout pass that creates the OK button and the time label, and
 * Update then rewrites the label from the difference between the stored end time and the server
 * clock. Web-game views are hidden on load and shown again on unload, so the two calls must stay
 * paired.
 */
#include "bingo/widgets/DaubAlertSuccessPopup.h"

#include "casino/KSCasinoManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "product/LVBGameDelegate.h"

namespace whitelabel {

namespace {

// Without a user record the end is 0, which Update treats as already over.
int64_t DaubAlertEnd() {
    auto* record = kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>();
    return record ? record->GetDaubAlertTime() : 0;
}

int64_t ServerNow() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    return users ? users->GetCurrentServerTime() : 0;
}

std::string RemainingText(int64_t remaining) {
    auto* delegate = kestova::KSGame::GetCustomeGameDelegate<lvb::LVBGameDelegate>();
    return delegate ? delegate->FormatTimeForDisplay(remaining, "") : "";
}

}  // namespace

DaubAlertSuccessPopup::DaubAlertSuccessPopup()
    : KSPopupScreen(true, true), fontManager(std::make_unique<zobrin::PlatformFontAssetManager>()) {
    // Has to be done before the layout pass, where CreateCustomObject makes the label through this
    // manager.
    fontManager->LoadFontConfigFile(kFontConfig, "");
}

DaubAlertSuccessPopup::~DaubAlertSuccessPopup() = default;

void DaubAlertSuccessPopup::LoadContent() {
    KSPopupScreen::LoadContent();
    LoadLayout(kLayoutName, 1);
    kestova::KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
}

void DaubAlertSuccessPopup::UnloadContent() {
    KSPopupScreen::UnloadContent();
    kestova::KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
}

void DaubAlertSuccessPopup::Update(int64_t) {
    // The parameter is ignored in favour of the server's clock. With an end of 1000 and a clock of
    // 940, 60 is formatted; at 1000 the method returns early.
    const int64_t now = ServerNow();
    const int64_t end = DaubAlertEnd();
    // The label is null until the layout pass has met the "Hours" entry.
    if (now >= end || !timeLabel) return;
    timeLabel->SetText(RemainingText(end - now));
    timeLabel->SetVisible(true);
}

zobrin::ZBRDrawable* DaubAlertSuccessPopup::CreateCustomObject(engine::String* frameName,
                                                               const zobrin::layoutData& entry,
                                                               bool animated) {
    if (entry.type == "Button" && entry.name == "btnOk") {
        auto* ok = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        ok->SetCallback(this, engine::callfuncO_selector(&DaubAlertSuccessPopup::onOKBtnClick));
        addDisplayChild(ok);
        AddToInteractiveList(ok);
    } else if (entry.type == "Label" && entry.name == "Hours") {
        // The label starts with a text of its own, so it is not blank before the first Update, and
        // the pointer is kept for rewriting it.
        timeLabel = fontManager->CreateCustomLabel<zobrin::KSBMFontLabel>(
            RemainingText(DaubAlertEnd() - ServerNow()), frameName, entry);
        addDisplayChild(timeLabel);
    }
    return nullptr;
}

void DaubAlertSuccessPopup::onOKBtnClick(engine::Object*) {
    ClosePopUp();
}

}  // namespace whitelabel
