/*
 * Shows an address field and a next button inside a popup and passes an address that meets the
 * e-mail rule to the delegate. CreateCustomObject builds the label, field and button from layout
 * entries, and OnNextBtnClicked later reads the field stored there. Focus on the field tweens the
 * camera, and losing focus tweens it back to 0. The touch handlers account for that shift before
 * the base class handles the touch.
 */
#include "account/EditEmailWidgetView.h"

#include "account/AccountWidgetSupport.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"

namespace kestova {

namespace {

namespace aw = accountwidgets;

}  // namespace

EditEmailWidgetView::~EditEmailWidgetView() {
    zobrin::Tweener::RemoveTweensInAScreen(this);
}

zobrin::ZBRDrawable* EditEmailWidgetView::CreateCustomObject(engine::String* frameName,
                                                             const zobrin::layoutData& entry, bool animated) {
    if (entry.type == "Label" && entry.name == "EmailEditText")
        return LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(
            "Enter the new email address you want to use your account", frameName, entry);
    // Without a model there is no style to build from, so no field is made and emailTextField
    // stays null; OnNextBtnClicked then works with an empty address.
    if (entry.type == "Label" && entry.name == "EmailAddress") {
        auto* style = GetModel<EditEmailWidgetMdel>();
        if (!style) return nullptr;
        emailTextField =
            aw::MakeEmailField(this, this, entry, style->fontName, style->fontSize, Colour(style->colour),
                               Colour(style->secondColour), "Email Address*", -1);
        return emailTextField;
    }
    if (entry.type == "Button" && entry.name == "NextBtn")
        return aw::MakeButton(this, frameName, entry, animated,
                              engine::callfuncO_selector(&EditEmailWidgetView::OnNextBtnClicked));
    return nullptr;
}

void EditEmailWidgetView::OnInitcompleted() {
    aw::SetShown(GetLayoutObjectByName("EmailInvalidText"), false);
}

// The camera tween calls back into this view, so it must be gone once the view is unloaded. The
// destructor removes it as well, which covers a view destroyed without an unload.
void EditEmailWidgetView::OnViewUnload() {
    zobrin::Tweener::RemoveTweensInAScreen(this);
}

bool EditEmailWidgetView::CheckForValidEmailid(const std::string& address) {
    return aw::PassesEmailRuleIgnoringSpaces(address);
}

// A refused address shows the warning and leaves the popup open for another try. An accepted one
// is handed over while the popup is still open, and the popup is closed last. A null delegate, or
// a parent that is not a KSPopupScreen, is skipped.
void EditEmailWidgetView::OnNextBtnClicked(engine::Object*) {
    const std::string address = emailTextField ? emailTextField->getString() : std::string();
    if (!CheckForValidEmailid(address)) {
        aw::SetShown(GetLayoutObjectByName("EmailInvalidText"), true);
        return;
    }
    if (editEmailDelegate) editEmailDelegate->OnNewEmailEntered(address);
    if (auto* popup = dynamic_cast<zobrin::KSPopupScreen*>(parent)) popup->ClosePopUp();
}

bool EditEmailWidgetView::onTextFieldAttachWithIME(zobrin::ZBRTextFieldTTF* field) {
    if (field == emailTextField) {
        activeTextField = field;
        aw::TweenCameraY(this, aw::kEmailFieldCameraY,
                         engine::callfuncO_selector(&EditEmailWidgetView::UpdatePopAnim),
                         engine::callfunc_selector(&EditEmailWidgetView::PopUpAnimCompleted));
    }
    return false;
}

bool EditEmailWidgetView::onTextFieldDetachWithIME(zobrin::ZBRTextFieldTTF*) {
    aw::TweenCameraY(this, 0, engine::callfuncO_selector(&EditEmailWidgetView::UpdatePopAnim),
                     engine::callfunc_selector(&EditEmailWidgetView::PopUpAnimCompleted));
    // The cursor is removed through activeTextField, so this has to happen before the pointer is
    // cleared.
    if (activeTextField) activeTextField->RemoveCursor();
    activeTextField = nullptr;
    return false;
}

void EditEmailWidgetView::UpdatePopAnim(engine::Object* value) {
    aw::SetCameraY(value);
}

bool EditEmailWidgetView::HandleTouchAtX(int x, int y) {
    aw::MoveByCamera(this, x, y);
    return KSWidgetView::HandleTouchAtX(x, y);
}

bool EditEmailWidgetView::HandleTouchMoveAtX(int x, int y) {
    aw::MoveByCamera(this, x, y);
    return KSWidgetView::HandleTouchMoveAtX(x, y);
}

bool EditEmailWidgetView::HandleTouchEndAtX(int x, int y) {
    aw::MoveByCamera(this, x, y);
    return KSWidgetView::HandleTouchEndAtX(x, y);
}

}  // namespace kestova
