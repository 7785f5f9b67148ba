#include "account/KSEmailConnectWidget.h"

#include "account/AccountWidgetSupport.h"
#include "account/KSFacebookAdapter.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "game/hub/KSGame.h"

namespace kestova {

namespace {

constexpr const char* kEmailConnectKey = "EmailConnect";
// How far the screen is lifted for the address fields and for the name fields.
constexpr float kAddressLift = -80;
constexpr float kNameLift = -150;
constexpr int kCameraFrames = 10;

zobrin::EngineUtils* Camera() {
    return zobrin::EngineUtils::GetInstance();
}

}  // namespace

KSEmailConnectWidget::KSEmailConnectWidget() : KSWidgetView("KSEmailConnectWidget") {
    isFacebookLoggedIn = KSFacebookAdapter::GetInstance()->IsLoggedIn();
}

KSEmailConnectWidget::~KSEmailConnectWidget() {
    // A late connect answer or camera step must not reach a widget that has gone.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    if (KSUserDataManager* users = KSGame::GetUserDataManager())
        users->RemoveUIRefreshDelegate(kEmailConnectKey, this);
}

// ---- Building ----

zobrin::ZBRDrawable* KSEmailConnectWidget::CreateCustomObject(engine::String* frameName,
                                                              const zobrin::layoutData& entry,
                                                              bool animated) {
    if (entry.type == "Button" && entry.name == "ConnectBtn") {
        AddButtonFromLayout(frameName, entry, animated,
                            engine::callfuncO_selector(&KSEmailConnectWidget::OnBtnSavePresssed));
    } else if (entry.type == "Validation" &&
               (entry.name == "ValidationText1" || entry.name == "ValidationText2")) {
        auto* message = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        message->SetVisible(false);
        addDisplayChild(message);
        (entry.name == "ValidationText1" ? invalidAddressMessage : mismatchMessage) = message;
    } else if (entry.type == "Label") {
        if (entry.name == "EmailText")
            emailField = MakeField(entry, "Email Address*");
        else if (entry.name == "EmailConfirmText")
            confirmEmailField = MakeField(entry, "Confirm Email Address*");
        else if (entry.name == "FirstNameText")
            firstNameField = MakeField(entry, "First Name");
        else if (entry.name == "LastNameText")
            lastNameField = MakeField(entry, "Last Name");
    }
    return nullptr;
}

zobrin::ZBRTextFieldTTF* KSEmailConnectWidget::MakeField(const zobrin::layoutData& entry,
                                                         const char* placeholder) {
    auto* style = GetModel<KSEmailConnectConfig>();
    return accountwidgets::MakeEmailField(
        this, this, entry, style ? style->fontName : std::string(), style ? style->fontSize : 0,
        style ? Colour(style->textColor) : accountwidgets::kFieldInk,
        style ? Colour(style->placeholderColor) : accountwidgets::kFieldHint, placeholder, -1);
}

// ---- Checking and saving ----

bool KSEmailConnectWidget::CheckForValidEmailid(const std::string& text) {
    const std::string address = text;
    const size_t at = address.find('@');
    if (at == std::string::npos || at == 0) return false;
    const std::string domain = address.substr(at + 1);
    if (domain.size() <= 3) return false;
    const size_t dot = domain.find('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < domain.size();
}

void KSEmailConnectWidget::ShowMessage(zobrin::ZBRBasicObject* message, bool shown) {
    if (message) message->SetVisible(shown);
}

bool KSEmailConnectWidget::CheckInputDetails() {
    const std::string address = emailField ? emailField->getString() : std::string();
    const std::string confirmation = confirmEmailField ? confirmEmailField->getString() : std::string();
    if (!CheckForValidEmailid(address)) {
        ShowMessage(invalidAddressMessage, true);
        return false;
    }
    ShowMessage(invalidAddressMessage, false);
    const bool same = confirmation == address;
    ShowMessage(mismatchMessage, !same);
    return same;
}

void KSEmailConnectWidget::OnBtnSavePresssed(engine::Object*) {
    if (!CheckInputDetails()) return;
    email = emailField ? emailField->getString() : std::string();
    firstName = firstNameField ? firstNameField->getString() : std::string();
    lastName = lastNameField ? lastNameField->getString() : std::string();
    if (!isFacebookLoggedIn) {
        KSPlatformSDKManager* attributes = KSPlatformSDKManager::GetInstance();
        if (!email.empty()) attributes->SetUserEmail(email);
        if (!firstName.empty()) attributes->SetUserFirstName(firstName);
    }
    auto* config = GetModel<KSEmailConnectConfig>();
    if (KSUserDataManager* users = KSGame::GetUserDataManager())
        users->SaveEmail(email, firstName, lastName, config && config->isFromCarousel, this);
}

void KSEmailConnectWidget::Report(const char* action) {
    auto* config = GetModel<KSEmailConnectConfig>();
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(
        "email_connect", action, "open_from_" + (config ? config->openedFrom : std::string()), "",
        std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()), "", 3, "");
}

void KSEmailConnectWidget::UpdateUIAfterFetchingData(const std::string&, bool success, engine::Object*) {
    // A failure leaves the form open for another try.
    if (!success) return;
    if (parent) parent->TriggerClose();
    Report("collect");
    auto* config = GetModel<KSEmailConnectConfig>();
    if (config && config->isFromCarousel)
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification("ooc_emailpopup");
}

void KSEmailConnectWidget::ClosingParent() {
    Report("close");
}

// ---- Keyboard and camera ----

void KSEmailConnectWidget::TweenCameraTo(float y) {
    zobrin::Tweener::AddTween(zobrin::kTweenEaseOutBack, Camera()->getCameraY(), y, kCameraFrames, this,
                              engine::callfunc_selector(&KSEmailConnectWidget::PopUpAnimCompleted),
                              engine::callfuncO_selector(&KSEmailConnectWidget::UpdatePopAnim), 0);
}

void KSEmailConnectWidget::UpdatePopAnim(engine::Object* value) {
    if (auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value))
        Camera()->setCameraY(static_cast<float>(number->getValue()));
}

void KSEmailConnectWidget::PopUpAnimCompleted() {}

bool KSEmailConnectWidget::onTextFieldAttachWithIME(zobrin::ZBRTextFieldTTF* field) {
    currentField = field;
    TweenCameraTo(field == emailField || field == confirmEmailField ? kAddressLift : kNameLift);
    return false;
}

bool KSEmailConnectWidget::onTextFieldDetachWithIME(zobrin::ZBRTextFieldTTF*) {
    const std::string address = emailField ? emailField->getString() : std::string();
    const std::string confirmation = confirmEmailField ? confirmEmailField->getString() : std::string();
    if (currentField && currentField == emailField) {
        ShowMessage(invalidAddressMessage, !CheckForValidEmailid(address));
        ShowMessage(mismatchMessage, !(address == confirmation || confirmation.empty()));
    } else if (currentField && currentField == confirmEmailField) {
        ShowMessage(mismatchMessage, !(address == confirmation || address.empty()));
    }
    TweenCameraTo(0);
    if (currentField) currentField->RemoveCursor();
    currentField = nullptr;
    return false;
}

void KSEmailConnectWidget::OnViewUpdate() {
    if (currentField) currentField->UpdateCursor();
}

void KSEmailConnectWidget::OnViewUnload() {
    if (currentField) {
        currentField->detachWithIME();
        // The detach has started a tween back; the camera goes to rest now instead.
        zobrin::Tweener::RemoveTweensInAScreen(this);
        Camera()->setCameraY(0);
    }
    auto* config = GetModel<KSEmailConnectConfig>();
    if (config && !config->popupAfterClose.empty())
        if (KSGame* hub = KSGame::GetInstance())
            hub->LoadPopup(config->popupAfterClose, false, false, nullptr);
}

// ---- Touches ----

namespace {

// The point moved by the camera offset, when the drawable has a zoom factor.
int Corrected(int value, float camera, float zoom) {
    if (zoom == 0) return value;
    return value + static_cast<int>(static_cast<int>(camera) / zoom);
}

}  // namespace

bool KSEmailConnectWidget::HandleTouchAtX(int x, int y) {
    const float zoom = getObjectLayer();
    return KSWidgetView::HandleTouchAtX(Corrected(x, Camera()->getCameraX(), zoom),
                                        Corrected(y, Camera()->getCameraY(), zoom));
}

bool KSEmailConnectWidget::HandleTouchMoveAtX(int x, int y) {
    const float zoom = getObjectLayer();
    return KSWidgetView::HandleTouchMoveAtX(Corrected(x, Camera()->getCameraX(), zoom),
                                            Corrected(y, Camera()->getCameraY(), zoom));
}

bool KSEmailConnectWidget::HandleTouchEndAtX(int x, int y) {
    const float zoom = getObjectLayer();
    return KSWidgetView::HandleTouchEndAtX(Corrected(x, Camera()->getCameraX(), zoom),
                                           Corrected(y, Camera()->getCameraY(), zoom));
}

}  // namespace kestova
