/*
 * Runs the e-mail form in two modes: single sign-on, with a password and a choice between signing
 * in and registering, and an edit mode that takes just a new address. CreateCustomObject builds
 * fields and hidden buttons, and ArrangeLayoutObjects then shows those that fit the mode and the
 * stored login. The button handlers check the input and send requests with this view as delegate,
 * so the answers return through UpdateUIAfterFetchingData. OnViewUpdate drives the cursor and the
 * delayed retry of a failed link. OnViewUnload has to withdraw the delegates, because requests may
 * still be running when the view goes.
 */
#include "account/EmailLoginWidgetView.h"

#include "account/AccountWidgetSupport.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSPopupTextsManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/hub/KSGame.h"

namespace kestova {

namespace {

namespace aw = accountwidgets;

// The reply handlers spell out both of these keys as literals, so a change here must be made there
// too.
constexpr const char* kEmailKey = "EMAIL_LOGGED_IN";
constexpr const char* kSwitchKey = "INCOMPLETE_SWITCHACCOUNT";
// The address field's display limit.
constexpr int kEmailCharLimit = 25;
// Camera shifts that keep the focused field above the keyboard.
constexpr float kEmailFieldCameraY = -80;
// The password field needs a larger shift than the address field, 100 against 80.
constexpr float kPasswordFieldCameraY = -100;
constexpr int kCameraTweenFrames = 10;
constexpr int kAccountTrackingTarget = 3;

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

void Show(zobrin::ZBRBasicObject* object, bool visible) {
    if (object) object->SetVisible(visible);
}

// Whole seconds, rounded down: 1999 milliseconds give 1.
int64_t NowSeconds() {
    return KSUserDataManager::DeviceMilliseconds() / 1000;
}

}  // namespace

EmailLoginWidgetView::EmailLoginWidgetView() : KSWidgetView(kWidgetName), retryStartTime(NowSeconds()) {}

EmailLoginWidgetView::~EmailLoginWidgetView() {
    // The camera tween targets this view; the registry must not reach it either.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    zobrin::KSWidgetsManager::ReleaseControllerOf(this);
}

// Without a model the view behaves as in edit mode, so code that runs after a true result may use
// Model() without a null test.
bool EmailLoginWidgetView::IsSingleSignOn() const {
    return Model() && Model()->isSingleSignOn;
}

// A missing model still yields a field, made with an empty font name, size 0 and the default ink
// and hint colours.
zobrin::ZBRTextFieldTTF* EmailLoginWidgetView::CreateTextField(const zobrin::layoutData& entry,
                                                               const char* placeHolder) {
    EmailLoginWidgetModel* model = Model();
    return aw::MakeEmailField(this, this, entry, model ? model->fontName : std::string(),
                              model ? model->fontSize : 0, model ? Colour(model->fontColor) : aw::kFieldInk,
                              model ? Colour(model->placeHolderColor) : aw::kFieldHint, placeHolder, -1);
}

// Buttons start hidden, and ArrangeLayoutObjects and the two option handlers decide which are
// shown. The caller keeps the returned pointer for that purpose.
zobrin::KSButton* EmailLoginWidgetView::CreateButton(engine::String* frameName,
                                                     const zobrin::layoutData& entry, bool animated,
                                                     engine::SEL_CallFuncO callback) {
    zobrin::KSButton* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
    button->SetCallback(this, callback);
    button->SetVisible(false);
    AddToInteractiveList(button);
    addDisplayChild(button);
    return button;
}

// The fallback is used both when there is no text manager and when the manager returns an empty
// text for the key.
void EmailLoginWidgetView::CreateTextLabel(engine::String* frameName, const zobrin::layoutData& entry,
                                           const char* key, const char* fallback) {
    if (!GetPlatformFontAssetManager()) return;
    zobrin::KSPopupTextsManager* texts = KSGame::GetPopupTextsManager();
    std::string text = texts ? texts->GetPopupText(key) : std::string();
    if (text.empty()) text = fallback;
    // Placed on the entry's position by the layout entry itself.
    LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(text, frameName, entry);
}

// Returns nullptr on every path: CreateButton has already put its button on the display list, and
// the fields and buttons are reached later through members. The password field belongs to single
// sign-on, and code shared with the edit mode tests it for null.
zobrin::ZBRDrawable* EmailLoginWidgetView::CreateCustomObject(engine::String* frameName,
                                                              const zobrin::layoutData& entry,
                                                              bool animated) {
    if (entry.type == "Label") {
        if (entry.name == "Title") {
            CreateTextLabel(frameName, entry, "EnterEmailTitle", "ENTER EMAIL");
        } else if (entry.name == "EmailEditText") {
            CreateTextLabel(frameName, entry, "EnterNewEmailText",
                            "Enter the new email address you\n want to use for your account");
        } else if (entry.name == "Email") {
            emailTextField = CreateTextField(entry, "Email Address");
            emailTextField->setCharLimit(kEmailCharLimit);
        } else if (entry.name == "Password") {
            passwordTextField = CreateTextField(entry, "Password");
            passwordTextField->setIsPassword(true);
        }
        return nullptr;
    }
    if (entry.type != "Button") return nullptr;
    using View = EmailLoginWidgetView;
    if (entry.name == "SignInBtn")
        signInBtn =
            CreateButton(frameName, entry, animated, engine::callfuncO_selector(&View::OnSignInBtnClicked));
    else if (entry.name == "SignUpAndPlayBtn")
        signUpAndPlayBtn = CreateButton(frameName, entry, animated,
                                        engine::callfuncO_selector(&View::OnSignUpAndPlayBtnClicked));
    else if (entry.name == "SignInOption")
        signInOptionBtn = CreateButton(frameName, entry, animated,
                                       engine::callfuncO_selector(&View::OnSignInOptionClicked));
    else if (entry.name == "ForgotPassword")
        forgotPasswordBtn = CreateButton(frameName, entry, animated,
                                         engine::callfuncO_selector(&View::OnForgotPasswordClicked));
    else if (entry.name == "RegisterNowOption")
        registerNowOptionBtn = CreateButton(frameName, entry, animated,
                                            engine::callfuncO_selector(&View::OnRegisterNowOptionClicked));
    return nullptr;
}

void EmailLoginWidgetView::ShowObject(const char* name, bool visible) {
    Show(GetLayoutObjectByName(name), visible);
}

// The edit mode hides the HTML views while it is open. ClosingParent and the edit mode's sign-up
// reply show them again, so a new way out of this mode has to do the same.
void EmailLoginWidgetView::OnInitcompleted() {
    if (!IsSingleSignOn()) KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
    ArrangeLayoutObjects();
}

// Brings the form into one of three states: edit mode, single sign-on with nobody logged in, or
// single sign-on with an address stored. It runs again after sign-in and link replies, so each
// state must set what an earlier one may have changed, touch included.
void EmailLoginWidgetView::ArrangeLayoutObjects() {
    ShowObject("EmailInvalidText", false);
    ShowObject("EmailExistText", false);
    // The button is visible but disabled at first; OnViewUpdate enables it once the address field
    // has focus.
    if (!IsSingleSignOn()) {
        Show(signUpAndPlayBtn, true);
        if (signUpAndPlayBtn) signUpAndPlayBtn->DisableButton();
        Show(emailTextField, true);
        EnableTouch();
        return;
    }
    for (const char* name :
         {"LoginFailedText", "EmailInvalidText", "PasswordInvalidText", "PasswordMustBeAtLeast5Characters"})
        ShowObject(name, false);
    // Resetting drops whatever was typed. SendEmailLink reads the address from the field, so a
    // link must be sent before this runs.
    for (zobrin::ZBRTextFieldTTF* field : {emailTextField, passwordTextField}) {
        Show(field, true);
        if (field) field->ResetTextField();
    }
    ShowObject("EmailBox", true);
    ShowObject("PasswordBox", true);
    // With no address stored, a user whose e-mail is already linked starts on the sign-in side and
    // anyone else on the registration side, as they do when no user data manager exists.
    if (Settings()->getString(kEmailKey, "").empty()) {
        EnableTouch();
        KSUserDataManager* users = KSGame::GetUserDataManager();
        if (users && users->getIsEmailLinked())
            OnSignInOptionClicked();
        else
            OnRegisterNowOptionClicked();
        return;
    }
    // An e-mail is logged in: nothing left to type here.
    Show(emailTextField, false);
    Show(passwordTextField, false);
    // With isTouchEnabled false the three touch handlers turn every touch away, so the hidden
    // fields and buttons cannot be hit.
    DisableTouch();
    for (const char* name : {"EmailBox", "PasswordBox", "Newplayer", "Alreadyregistered"})
        ShowObject(name, false);
    for (zobrin::KSButton* button :
         {signInBtn, signUpAndPlayBtn, signInOptionBtn, forgotPasswordBtn, registerNowOptionBtn})
        Show(button, false);
}

// Switches to the sign-in side. This handler and OnRegisterNowOptionClicked mirror each other:
// what one shows the other hides, so a new button or label for one side belongs in both.
void EmailLoginWidgetView::OnSignInOptionClicked(engine::Object*) {
    Show(signUpAndPlayBtn, false);
    Show(signInOptionBtn, false);
    for (const char* name : {"Alreadyregistered", "EmailInvalidText", "PasswordInvalidText",
                             "PasswordMustBeAtLeast5Characters", "EmailExistText"})
        ShowObject(name, false);
    Show(signInBtn, true);
    Show(forgotPasswordBtn, true);
    Show(registerNowOptionBtn, true);
    ShowObject("Newplayer", true);
}

void EmailLoginWidgetView::OnRegisterNowOptionClicked(engine::Object*) {
    Show(signInBtn, false);
    Show(forgotPasswordBtn, false);
    Show(registerNowOptionBtn, false);
    for (const char* name : {"EmailInvalidText", "PasswordInvalidText", "PasswordMustBeAtLeast5Characters",
                             "EmailExistText", "LoginFailedText", "Newplayer"})
        ShowObject(name, false);
    Show(signUpAndPlayBtn, true);
    Show(signInOptionBtn, true);
    ShowObject("Alreadyregistered", true);
}

bool EmailLoginWidgetView::CheckForValidEmailid(const std::string& text) {
    if (text.find(' ') != std::string::npos) return false;
    const size_t at = text.find('@');
    if (at == std::string::npos || at == 0) return false;
    const std::string rest = text.substr(at + 1);
    if (rest.size() <= 3) return false;
    const size_t dot = rest.find('.');
    if (dot == std::string::npos || dot == 0) return false;
    return dot + 1 < rest.size();
}

void EmailLoginWidgetView::CloseKeyboard() {
    if (activeTextField) activeTextField->detachWithIME();
}

// Closes the keyboard and clears old warnings first, then checks the address before the password,
// so one warning shows at a time. No minimum length is checked here, unlike in registration; the
// server judges the password.
void EmailLoginWidgetView::OnSignInBtnClicked(engine::Object*) {
    TrackAccountEvent("link_email", "initiate", "", "");
    CloseKeyboard();
    for (const char* name : {"EmailInvalidText", "PasswordInvalidText", "PasswordMustBeAtLeast5Characters"})
        ShowObject(name, false);
    const std::string email = emailTextField ? emailTextField->getContentText() : "";
    const std::string password = passwordTextField ? passwordTextField->getContentText() : "";
    if (!CheckForValidEmailid(email)) {
        TrackAccountEvent("link_email", "fail", "", "The email ID is not valid");
        ShowObject("EmailInvalidText", true);
        return;
    }
    // A missing field also gives an empty password, so past this test passwordTextField is known
    // to exist and is used without a null check.
    if (password.empty()) {
        TrackAccountEvent("link_email", "fail", "", "The password is required");
        ShowObject("PasswordInvalidText", true);
        return;
    }
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (!users) return;
    users->EmailSignIn(email, password, this);
    // Sent: the password stays nowhere on the device.
    passwordTextField->ResetTextField();
}

// Serves both modes. The edit mode sends the address with an empty password; single sign-on
// demands a password of the minimum length as well.
void EmailLoginWidgetView::OnSignUpAndPlayBtnClicked(engine::Object*) {
    CloseKeyboard();
    ShowObject("EmailInvalidText", false);
    const bool singleSignOn = IsSingleSignOn();
    const std::string email = emailTextField ? emailTextField->getContentText() : "";
    // The address stored so far goes along with the request. It is read now because a successful
    // reply overwrites it.
    const std::string previous = Settings()->getString(kEmailKey, "");
    std::string password;
    if (singleSignOn) {
        for (const char* name : {"PasswordInvalidText", "PasswordMustBeAtLeast5Characters", "EmailExistText"})
            ShowObject(name, false);
        if (passwordTextField) password = passwordTextField->getContentText();
    }
    if (!CheckForValidEmailid(email)) {
        if (singleSignOn) TrackAccountEvent("register_now", "fail", "", "");
        ShowObject("EmailInvalidText", true);
        return;
    }
    if (singleSignOn && password.empty()) {
        TrackAccountEvent("register_now", "fail", "", "");
        ShowObject("PasswordInvalidText", true);
        return;
    }
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (!singleSignOn) {
        if (users) users->EmailSignUp(email, "", previous, this);
        return;
    }
    // Counts bytes, so a character outside ASCII adds more than one in UTF-8.
    if (password.size() < kMinPasswordLength) {
        ShowObject("PasswordMustBeAtLeast5Characters", true);
        return;
    }
    if (!users) return;
    // Keeps the password just for a repeat of an address whose earlier sign-up got no answer;
    // RecoverUnansweredSignUp takes it when the reply comes. An empty unansweredSignUpEmail cannot
    // match, as the address has passed the check above. It must be set before the request is sent.
    if (email == unansweredSignUpEmail) signUpRetryPassword = password;
    users->EmailSignUp(email, password, previous, this);
    passwordTextField->ResetTextField();
}

// The current popup is told to close before the next one is loaded.
void EmailLoginWidgetView::OnForgotPasswordClicked(engine::Object*) {
    TriggerParentClose();
    if (KSGame* game = KSGame::GetInstance()) game->LoadPopup("RestorePasswordPopup", true, true, nullptr);
}

void EmailLoginWidgetView::TriggerParentClose() {
    if (parent) parent->TriggerClose();
}

// Moving from one field to the other retargets the camera: the password field gets -100, any other
// field -80.
bool EmailLoginWidgetView::onTextFieldAttachWithIME(zobrin::ZBRTextFieldTTF* field) {
    activeTextField = field;
    TweenCameraTo(field == passwordTextField ? kPasswordFieldCameraY : kEmailFieldCameraY);
    return false;
}

// The cursor has to be removed while activeTextField still points to the field; OnViewUpdate stops
// updating it once the pointer is null.
bool EmailLoginWidgetView::onTextFieldDetachWithIME(zobrin::ZBRTextFieldTTF*) {
    TweenCameraTo(0);
    if (activeTextField) activeTextField->RemoveCursor();
    activeTextField = nullptr;
    return false;
}

// Starts from the camera's present position rather than a fixed one, so a change of focus in the
// middle of a tween goes on without a jump.
void EmailLoginWidgetView::TweenCameraTo(float y) {
    zobrin::Tweener::AddTween(zobrin::kTweenEaseOutBack, zobrin::EngineUtils::GetInstance()->getCameraY(), y,
                              kCameraTweenFrames, this,
                              engine::callfunc_selector(&EmailLoginWidgetView::PopUpAnimCompleted),
                              engine::callfuncO_selector(&EmailLoginWidgetView::UpdatePopAnim), 0);
}

// The tween hands over its current value as a boxed double; an object of another type is ignored
// and leaves the camera where it is.
void EmailLoginWidgetView::UpdatePopAnim(engine::Object* value) {
    auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value);
    if (number) zobrin::EngineUtils::GetInstance()->setCameraY(static_cast<float>(number->getValue()));
}

namespace {

// The point in the camera's frame for a parallax layer.
void ToCameraFrame(float layer, int& x, int& y) {
    // Layer 0 does not move with the camera, and leaving here also avoids a division by zero. With
    // camera y at -100, a touch at y 300 becomes 200 on layer 1 and 250 on layer 2.
    if (layer == 0) return;
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    x += static_cast<int>(static_cast<int>(utils->getCameraX()) / layer);
    y += static_cast<int>(static_cast<int>(utils->getCameraY()) / layer);
}

}  // namespace

// x and y are copies, so the shift stays within this call. Press, move and end are shifted in the
// same way, which keeps one gesture in one frame of reference.
bool EmailLoginWidgetView::HandleTouchAtX(int x, int y) {
    if (!isTouchEnabled) return false;
    ToCameraFrame(getObjectLayer(), x, y);
    return KSWidgetView::HandleTouchAtX(x, y);
}

bool EmailLoginWidgetView::HandleTouchMoveAtX(int x, int y) {
    if (!isTouchEnabled) return false;
    ToCameraFrame(getObjectLayer(), x, y);
    return KSWidgetView::HandleTouchMoveAtX(x, y);
}

bool EmailLoginWidgetView::HandleTouchEndAtX(int x, int y) {
    if (!isTouchEnabled) return false;
    ToCameraFrame(getObjectLayer(), x, y);
    return KSWidgetView::HandleTouchEndAtX(x, y);
}

// The balances and experience are read when the event is sent. The callers use value2 for the
// user's blob ID on a successful registration and value3 for the reason of a failure.
void EmailLoginWidgetView::TrackAccountEvent(const std::string& action, const std::string& step,
                                             const std::string& value2, const std::string& value3) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager::GetInstance()->TrackAnalyticsEvent(
        "player_action", "manage_account", action, step, value2, value3,
        std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()),
        std::to_string(casino->GetSecondaryCurrency()), kAccountTrackingTarget);
}

// In seconds, and negative once overdue: start 1000 and delay 30 give 18 at 1012 and -5 at 1035.
// It has a meaning only while retryDelay is not negative.
int64_t EmailLoginWidgetView::GetRemainingTime() const {
    return retryStartTime + retryDelay - NowSeconds();
}

void EmailLoginWidgetView::OnViewUpdate() {
    if (activeTextField) activeTextField->UpdateCursor();
    // In edit mode, focus on the address field is enough to enable the button; the address itself
    // is checked when the button is pressed.
    if (!IsSingleSignOn() && activeTextField && activeTextField == emailTextField && signUpAndPlayBtn)
        signUpAndPlayBtn->EnableButton();
    // Armed by a failed link answer; due once the delay has run out, whether or
    // not an update falls within the second that reads 0 (a slow frame or a
    // pause may step over it).
    if (retryDelay < 0 || GetRemainingTime() > 0) return;
    // Disarmed first: several updates may fall after the delay has run out.
    retryDelay = -1;
    // The switch is marked as incomplete again before the link is repeated. The view is passed as
    // delegate, so another failure arms the next retry.
    Settings()->setString("email", kSwitchKey);
    Settings()->synchronize();
    SendEmailLink(true);
}

// The address comes from the field at the moment of sending, not from the settings. Without the
// delegate, the answer is not reported to this view.
void EmailLoginWidgetView::SendEmailLink(bool withDelegate) {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (!users) return;
    const std::string loginId = emailTextField ? emailTextField->getContentText() : "";
    users->UpdateSocialLogin("email", "", loginId, withDelegate ? this : nullptr);
}

// Closing the edit mode brings the HTML views back and opens the verification popup without
// parameters. Single sign-on opens its popups from the reply handlers instead.
void EmailLoginWidgetView::ClosingParent() {
    if (IsSingleSignOn()) return;
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
    if (KSGame* game = KSGame::GetInstance()) game->LoadPopup("VerifyEmailPopup", true, false, nullptr);
}

// The order matters: losing focus starts a camera tween that targets this view, so the field is
// detached first, the tweens are removed next, and the camera is then put straight to 0.
void EmailLoginWidgetView::OnViewUnload() {
    if (activeTextField) {
        activeTextField->detachWithIME();
        activeTextField = nullptr;
    }
    zobrin::Tweener::RemoveTweensInAScreen(this);
    zobrin::EngineUtils::GetInstance()->setCameraY(0);
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) {
        // Sign-up and sign-in replies are registered by tag and withdrawn one by one. The kept
        // password and the recovery flag go too, since the replies they were waiting for will no
        // longer arrive here.
        users->RemoveUIRefreshDelegate(kSignUpTag, this);
        users->RemoveUIRefreshDelegate(kSignInTag, this);
        signUpRetryPassword.clear();
        isRecoveringSignUp = false;
        // A link still in flight would otherwise report to a view that went.
        users->ForgetSocialLoginDelegate(this);
    }
}

}  // namespace kestova
