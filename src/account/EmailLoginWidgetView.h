// The e-mail login widget: an address and a password field, sign in or
// register, forgot password, in the manage-account popup ("EmailLoginWidget",
// the single-sign-on mode); and an address field with a next button in the
// popup that edits an address waiting for verification ("EditEmailWidget",
// the edit mode). Requests go through the user-data manager with the view as
// the reply delegate; the replies record the address, start the
// verification, link the e-mail login or show the failure texts. The view
// owns its model; its text fields, buttons and labels are held by its display
// list; the hosting popup is its parent (not owned). Passwords live only in
// the password field and are cleared once sent, but for the retry of a
// sign-up that got no answer: its password waits for the retry's reply, for
// the sign-in that takes back an account the lost reply made. Main thread only.
#pragma once

#include "account/KSEmailConnectWidget.h"
#include "framework/ui/text/ZBRTextFieldTTF.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"
#include "game/user/KSUserDataManager.h"

#include <cstdint>
#include <string>

namespace zobrin {
class KSButton;
}

namespace kestova {

class EmailLoginWidgetModel : public zobrin::KSWidgetModel {
public:
    EmailLoginWidgetModel(const std::string& fontName, int32_t fontSize, KSRGBColour fontColor,
                          KSRGBColour placeHolderColor)
        : fontName(fontName), fontSize(fontSize), fontColor(fontColor), placeHolderColor(placeHolderColor) {}
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    // The manage-account popup's mode; off for the address edit.
    bool isSingleSignOn = false;
    // The account must verify its address at once.
    bool isImmediateVerification = false;
    std::string fontName;
    int32_t fontSize;
    KSRGBColour fontColor;
    KSRGBColour placeHolderColor;
};

class EmailLoginWidgetView : public zobrin::KSWidgetView,
                             public zobrin::ZBRTextFieldDelegate,
                             public zobrin::KSWidgetViewParentWrapper,
                             public KSUserDataManager::KSUserDataUIRefreshDelegate {
public:
    static constexpr const char* kWidgetName = "EmailLoginWidget";
    static constexpr const char* kControllerName = "EmailLoginWidgetController";
    static constexpr const char* kSignInTag = "EmailSignIn";
    static constexpr const char* kSignUpTag = "EmailSignUp";
    static constexpr const char* kUpdateSocialLoginTag = "UpdateSocialLogin";
    // Seconds before a failed e-mail link is sent again.
    static constexpr int32_t kRetryDelay = 5;
    // A new password's least length.
    static constexpr size_t kMinPasswordLength = 5;

    EmailLoginWidgetView();
    ~EmailLoginWidgetView() override;

    // The edit mode first hides the web views; then the initial state.
    void OnInitcompleted() override;
    void OnViewLoad() override {}
    // Closes the keyboard, puts the camera back and drops the reply registrations.
    void OnViewUnload() override;
    // Cursor blink, the edit mode's next button, the link retry.
    void OnViewUpdate() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // Both only move the camera: the field may always take or give up the keyboard.
    bool onTextFieldAttachWithIME(zobrin::ZBRTextFieldTTF* field) override;
    bool onTextFieldDetachWithIME(zobrin::ZBRTextFieldTTF* field) override;

    // Nothing while touch is off; otherwise the point moved by the camera
    // for a parallax layer, then the view's own handling.
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    void EnableTouch() override { isTouchEnabled = true; }
    void DisableTouch() override { isTouchEnabled = false; }

    // The replies of the sign-in, sign-up and e-mail link requests.
    void UpdateUIAfterFetchingData(const std::string& tag, bool success, engine::Object* reply) override;
    // The edit mode's close button returns to the verification popup.
    void ClosingParent() override;

    // The initial state of the mode (collapsed once an e-mail is logged in).
    void ArrangeLayoutObjects();
    void OnSignInBtnClicked(engine::Object* sender = nullptr);
    void OnSignUpAndPlayBtnClicked(engine::Object* sender = nullptr);
    void OnSignInOptionClicked(engine::Object* sender = nullptr);
    void OnForgotPasswordClicked(engine::Object* sender = nullptr);
    void OnRegisterNowOptionClicked(engine::Object* sender = nullptr);
    // The address rule: no space, something before the first "@", and after
    // it at least four characters with something on both sides of its first ".".
    static bool CheckForValidEmailid(const std::string& text);
    // Seconds left of the link retry; negative while none is pending.
    int64_t GetRemainingTime() const;

    // Tween step and end of the camera shift.
    void UpdatePopAnim(engine::Object* value);
    void PopUpAnimCompleted() {}

    zobrin::ZBRTextFieldTTF* GetEmailTextField() const { return emailTextField; }
    zobrin::ZBRTextFieldTTF* GetPasswordTextField() const { return passwordTextField; }
    zobrin::ZBRTextFieldTTF* GetActiveTextField() const { return activeTextField; }
    zobrin::KSButton* GetSignInBtn() const { return signInBtn; }
    zobrin::KSButton* GetSignUpAndPlayBtn() const { return signUpAndPlayBtn; }
    zobrin::KSButton* GetSignInOptionBtn() const { return signInOptionBtn; }
    zobrin::KSButton* GetForgotPasswordBtn() const { return forgotPasswordBtn; }
    zobrin::KSButton* GetRegisterNowOptionBtn() const { return registerNowOptionBtn; }
    bool GetIsTouchEnabled() const { return isTouchEnabled; }

private:
    EmailLoginWidgetModel* Model() const { return GetModel<EmailLoginWidgetModel>(); }
    bool IsSingleSignOn() const;
    // An input field placed by the entry in the model's text style.
    zobrin::ZBRTextFieldTTF* CreateTextField(const zobrin::layoutData& entry, const char* placeHolder);
    zobrin::KSButton* CreateButton(engine::String* frameName, const zobrin::layoutData& entry, bool animated,
                                   engine::SEL_CallFuncO callback);
    void CreateTextLabel(engine::String* frameName, const zobrin::layoutData& entry, const char* key,
                         const char* fallback);
    void ShowObject(const char* name, bool visible);
    void CloseKeyboard();
    void TweenCameraTo(float y);
    // Sends the e-mail link of the e-mail field's address, reporting to this
    // view or to nobody.
    void SendEmailLink(bool withDelegate);
    void TriggerParentClose();
    // Each sibling of the manage-account popup arranged again after a login change.
    void ArrangeSiblings();
    void HandleSignUpReply(engine::Dictionary* reply);
    void HandleSignInReply(engine::Dictionary* reply);
    void HandleSocialLoginReply(bool success, engine::Dictionary* reply);
    // A sign-up without answer, or the refusal of its retry, which signs in
    // with the retry's password; false when the reply is the sign-up's own.
    bool RecoverUnansweredSignUp(bool success, engine::Dictionary* reply);
    // That sign-in's reply: the sign-up goes on with the account, or its
    // refusal stands.
    void HandleRecoveringSignInReply(engine::Dictionary* reply);
    // "player_action", "manage_account", the texts, then the coin balance,
    // the XP and the energy balance.
    static void TrackAccountEvent(const std::string& action, const std::string& step,
                                  const std::string& value2, const std::string& value3);
    // The setting that marks an e-mail link under way, saved at once.
    static void MarkSwitch();
    // An address still to verify: the verification window (300 s when
    // immediate, else the server's remaining time) and the verify-email popup.
    void StartVerification(bool immediate, int32_t remaining);
    void OpenVerifyEmailPopup(bool immediate);
    // A verified address: the link under way is marked and the player's
    // account linked.
    void AcceptVerifiedEmail();

    zobrin::ZBRTextFieldTTF* activeTextField = nullptr;
    zobrin::ZBRTextFieldTTF* emailTextField = nullptr;
    zobrin::ZBRTextFieldTTF* passwordTextField = nullptr;
    zobrin::KSButton* signInBtn = nullptr;
    zobrin::KSButton* signUpAndPlayBtn = nullptr;
    zobrin::KSButton* signInOptionBtn = nullptr;
    zobrin::KSButton* forgotPasswordBtn = nullptr;
    zobrin::KSButton* registerNowOptionBtn = nullptr;
    bool isTouchEnabled = false;
    int32_t retryDelay = -1;
    int64_t retryStartTime;
    // The address of the last sign-up that got no answer: the server may have
    // made its account, and then refuses a retry as taken.
    std::string unansweredSignUpEmail;
    // The password of a retry of that sign-up, until its reply.
    std::string signUpRetryPassword;
    // The sign-in in flight takes back the account of that sign-up.
    bool isRecoveringSignUp = false;
};

class EmailLoginWidgetController : public zobrin::KSWidgetController {
public:
    using KSWidgetController::KSWidgetController;
    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}
};

}  // namespace kestova
