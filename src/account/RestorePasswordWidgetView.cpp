/*
 * Takes an e-mail address and asks the server to send a password reset message to it. The send
 * button stays disabled until the address field is active, OnSendBtnClicked checks the address
 * locally, and the server's answer reaches UpdateUIAfterFetchingData, which shows either the sent
 * or the invalid text. While the field is edited a tween shifts the camera, so touches are
 * adjusted before they are handled, and the shift is undone on detach or unload.
 */
#include "account/RestorePasswordWidgetView.h"

#include "account/AccountWidgetSupport.h"
#include "engine/Dictionary.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/Tweener.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"

namespace kestova {

namespace {

namespace aw = accountwidgets;

// Compared with the key of incoming answers and used to remove the registration, so it must stay
// equal to the key the user data manager uses for ForgotPassword.
constexpr const char* kForgotPassword = "ForgotPassword";
// The one reply status of a reset message the server has sent.
constexpr int kStatusOk = 200;

}  // namespace

RestorePasswordWidgetView::~RestorePasswordWidgetView() {
    // The camera tweens call back into this view, so they are dropped here even if OnViewUnload
    // never ran.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    if (KSUserDataManager* users = KSGame::GetUserDataManager())
        users->RemoveUIRefreshDelegate(kForgotPassword, this);
}

zobrin::ZBRDrawable* RestorePasswordWidgetView::CreateCustomObject(engine::String* frameName,
                                                                   const zobrin::layoutData& entry,
                                                                   bool animated) {
    if (entry.type == "Label") {
        if (entry.name == "RestorePasswordTitle")
            return LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(
                aw::PopupText("RestorePasswordPopupTitle"), frameName, entry);
        if (entry.name == "EnterEmailText")
            return LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(aw::PopupText("EnterEmailText"),
                                                                    frameName, entry);
        if (entry.name == "EmailAddress") {
            auto* style = GetModel<RestorePasswordWidgetModel>();
            // Without a model there is no font or colour to build with, so the field is left out.
            // emailTextField then stays null, and OnSendBtnClicked takes the address as empty.
            if (!style) return nullptr;
            emailTextField =
                aw::MakeEmailField(this, this, entry, style->fontName, style->fontSize, Colour(style->colour),
                                   Colour(style->secondColour), "Email Address", kEmailCharLimit);
            return emailTextField;
        }
        return nullptr;
    }
    if (entry.type == "Button" && entry.name == "SendBtn")
        return aw::MakeButton(this, frameName, entry, animated,
                              engine::callfuncO_selector(&RestorePasswordWidgetView::OnSendBtnClicked));
    return nullptr;
}

void RestorePasswordWidgetView::Track(const std::string& step) {
    aw::TrackAccountEvent("player_action", "manage_account", "forgot_password", step, "", "");
}

void RestorePasswordWidgetView::SetSendEnabled(bool enabled) {
    auto* send = GetLayoutObjectByName<zobrin::KSButton>("SendBtn");
    // A layout without this button is accepted, and the call does nothing.
    if (!send) return;
    if (enabled)
        send->EnableButton();
    else
        send->DisableButton();
}

void RestorePasswordWidgetView::OnInitcompleted() {
    aw::ShowHTMLViews(false);
    aw::SetShown(GetLayoutObjectByName("EmailInvalidText"), false);
    aw::SetShown(GetLayoutObjectByName("SentEmailText"), false);
    SetSendEnabled(false);
    Track("open");
}

void RestorePasswordWidgetView::OnViewUpdate() {
    if (activeTextField) activeTextField->UpdateCursor();
    // Being active is enough to enable the button, whatever has been typed; the address is checked
    // only on the click.
    if (activeTextField && activeTextField == emailTextField) SetSendEnabled(true);
}

void RestorePasswordWidgetView::OnSendBtnClicked(engine::Object*) {
    const std::string address = emailTextField ? emailTextField->getString() : std::string();
    // Only the invalid text is hidden here, as the sent text waits for the server's answer. An
    // address that fails the rule sends no request.
    if (CheckForValidEmailid(address)) {
        aw::SetShown(GetLayoutObjectByName("EmailInvalidText"), false);
        if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->ForgotPassword(address, this);
        return;
    }
    aw::SetShown(GetLayoutObjectByName("SentEmailText"), false);
    aw::SetShown(GetLayoutObjectByName("EmailInvalidText"), true);
}

bool RestorePasswordWidgetView::CheckForValidEmailid(const std::string& address) {
    return aw::PassesEmailRule(address);
}

void RestorePasswordWidgetView::UpdateUIAfterFetchingData(const std::string& key, bool success,
                                                          engine::Object* data) {
    // A failed request changes neither the texts nor the button.
    if (key != kForgotPassword || !success) return;
    // Only the server's success counts as sent: a refused address (400), a
    // server error or a reply without a status sent nothing.
    if (zobrin::IntMember(dynamic_cast<engine::Dictionary*>(data), "status") != kStatusOk) {
        aw::SetShown(GetLayoutObjectByName("SentEmailText"), false);
        aw::SetShown(GetLayoutObjectByName("EmailInvalidText"), true);
        return;
    }
    aw::SetShown(GetLayoutObjectByName("EmailInvalidText"), false);
    aw::SetShown(GetLayoutObjectByName("SentEmailText"), true);
    // The button is disabled again until an update finds the address field active.
    SetSendEnabled(false);
    Track("send");
}

bool RestorePasswordWidgetView::onTextFieldAttachWithIME(zobrin::ZBRTextFieldTTF* field) {
    if (field == emailTextField) {
        // The active field drives the cursor and the send button in OnViewUpdate, and tells
        // OnViewUnload that editing is still open.
        activeTextField = field;
        aw::TweenCameraY(this, aw::kEmailFieldCameraY,
                         engine::callfuncO_selector(&RestorePasswordWidgetView::UpdatePopAnim),
                         engine::callfunc_selector(&RestorePasswordWidgetView::PopUpAnimCompleted));
    }
    return false;
}

bool RestorePasswordWidgetView::onTextFieldDetachWithIME(zobrin::ZBRTextFieldTTF*) {
    aw::TweenCameraY(this, 0, engine::callfuncO_selector(&RestorePasswordWidgetView::UpdatePopAnim),
                     engine::callfunc_selector(&RestorePasswordWidgetView::PopUpAnimCompleted));
    if (activeTextField) activeTextField->RemoveCursor();
    activeTextField = nullptr;
    return false;
}

void RestorePasswordWidgetView::UpdatePopAnim(engine::Object* value) {
    aw::SetCameraY(value);
}

bool RestorePasswordWidgetView::HandleTouchAtX(int x, int y) {
    // The start, move and end of a touch all get the same adjustment, so that the base class
    // receives matching points while the camera is shifted.
    aw::MoveByCamera(this, x, y);
    return KSWidgetView::HandleTouchAtX(x, y);
}

bool RestorePasswordWidgetView::HandleTouchMoveAtX(int x, int y) {
    aw::MoveByCamera(this, x, y);
    return KSWidgetView::HandleTouchMoveAtX(x, y);
}

bool RestorePasswordWidgetView::HandleTouchEndAtX(int x, int y) {
    aw::MoveByCamera(this, x, y);
    return KSWidgetView::HandleTouchEndAtX(x, y);
}

// Closing leads back to the sign-on popup, whether or not a message was sent.
void RestorePasswordWidgetView::ClosingParent() {
    aw::ShowHTMLViews(true);
    Track("close");
    KSGame::GetInstance()->LoadPopup("SingleSignOnPopup", true, false, nullptr);
}

void RestorePasswordWidgetView::OnViewUnload() {
    if (activeTextField) {
        // Detaching can run onTextFieldDetachWithIME, which starts a tween back to 0 and clears
        // activeTextField. That tween must not outlive the view, so the camera is set to 0 at once
        // and the tweens are removed only after this block.
        activeTextField->detachWithIME();
        zobrin::EngineUtils::GetInstance()->setCameraY(0);
    }
    // The camera stays where it was set: no step may reach a view going away.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    if (KSUserDataManager* users = KSGame::GetUserDataManager())
        users->RemoveUIRefreshDelegate(kForgotPassword, this);
}

}  // namespace kestova
