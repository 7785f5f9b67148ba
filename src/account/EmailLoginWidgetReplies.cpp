// The e-mail login widget's replies: sign-up, sign-in and the e-mail link.
#include "account/BaseSignInWidgetView.h"
#include "account/EmailLoginWidgetView.h"
#include "account/SignInWidgets.h"
#include "casino/KSCasinoManager.h"
#include "engine/Dictionary.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/hub/KSGame.h"

namespace kestova {

namespace {

constexpr int kStatusOk = 200;
// The verification window of an account that must verify at once.
constexpr int32_t kImmediateVerificationSeconds = 300;
// "data"."status" of a link: the login now belongs to this account.
constexpr int kLinkedToThisAccount = 1;

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

// Both 1 and 2 count as verified and 0 means verification is pending. The callers treat any other
// value as a case of its own, so !IsVerified(v) is not the same as v == 0.
bool IsVerified(int verified) {
    return verified == 1 || verified == 2;
}

}  // namespace

// setString takes the value first and the key second: this stores "email" under
// INCOMPLETE_SWITCHACCOUNT. In this file the mark is written before the link request that
// completes the switch is sent with a delegate.
void EmailLoginWidgetView::MarkSwitch() {
    Settings()->setString("email", "INCOMPLETE_SWITCHACCOUNT");
    Settings()->synchronize();
}

// An immediate verification ignores the server's remaining time: with remaining 120 the timer is
// set to 300 if immediate and to 120 if not. Timer and flag are set on the user data manager
// before the popup is loaded, so they are already in place when it opens.
void EmailLoginWidgetView::StartVerification(bool immediate, int32_t remaining) {
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) {
        users->setVerifyEmailTimer(immediate ? kImmediateVerificationSeconds : remaining);
        users->setIsImmediateVerification(immediate);
    }
    OpenVerifyEmailPopup(immediate);
}

void EmailLoginWidgetView::AcceptVerifiedEmail() {
    MarkSwitch();
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->setIsVerified(true);
    SendEmailLink(true);
}

// The popup gets its parameter only if the model itself asks for immediate verification in single
// sign-on mode. When the reply alone asked for it, the popup is loaded with null parameters.
// Reading Model() here needs no null test, because IsSingleSignOn() is false without a model.
void EmailLoginWidgetView::OpenVerifyEmailPopup(bool immediate) {
    KSGame* game = KSGame::GetInstance();
    if (!game) return;
    engine::Dictionary* parameters = nullptr;
    if (immediate && IsSingleSignOn() && Model()->isImmediateVerification) {
        parameters = engine::Dictionary::create();
        parameters->setObject(zobrin::ZBRString::createWithBool(true), "ImmediateVerification");
    }
    game->LoadPopup("VerifyEmailPopup", true, false, parameters);
}

// Lays out this view again and then the logout view and the surrounding sign-in view, so that all
// three follow the stored login. A controller or view that does not exist at the moment is
// skipped.
void EmailLoginWidgetView::ArrangeSiblings() {
    ArrangeLayoutObjects();
    if (auto* logout = zobrin::KSWidgetsManager::GetController("LogoutWidgetController"))
        if (auto* view = logout->GetView<LogOutWidgetView>()) view->ArrangeLayoutObjects();
    if (auto* frame = zobrin::KSWidgetsManager::GetController(BaseSignInWidgetView::kControllerName))
        if (auto* view = frame->GetView<BaseSignInWidgetView>()) view->ArrangeLayoutObjects();
}

// The order of the tests matters. Link answers come first because their failure has to arm a
// retry, and the recovery cases come before the general failure exit because they must see
// failures too. A failed recovery sign-in still clears its flag, otherwise the next ordinary
// sign-in would be taken for a recovery.
void EmailLoginWidgetView::UpdateUIAfterFetchingData(const std::string& tag, bool success,
                                                     engine::Object* reply) {
    auto* answer = dynamic_cast<engine::Dictionary*>(reply);
    if (tag == kUpdateSocialLoginTag) {
        HandleSocialLoginReply(success, answer);
        return;
    }
    if (tag == kSignInTag && isRecoveringSignUp) {
        isRecoveringSignUp = false;
        if (success) HandleRecoveringSignInReply(answer);
        return;
    }
    if (tag == kSignUpTag && RecoverUnansweredSignUp(success, answer)) return;
    if (!success) return;
    if (tag == kSignUpTag)
        HandleSignUpReply(answer);
    else if (tag == kSignInTag)
        HandleSignInReply(answer);
}

void EmailLoginWidgetView::HandleSignUpReply(engine::Dictionary* reply) {
    const bool singleSignOn = IsSingleSignOn();
    if (zobrin::IntMember(reply, "status") != kStatusOk) {
        ShowObject("EmailExistText", true);
        if (singleSignOn) TrackAccountEvent("register_now", "fail", "", "");
        return;
    }
    // Either the reply or the model can demand immediate verification; neither can overrule the
    // other's demand.
    const bool immediate = zobrin::FlagMember(reply, "immediateVerificationRequired") ||
                           (Model() && Model()->isImmediateVerification);
    const int verified = zobrin::IntMember(reply, "verified");
    const int32_t remaining = zobrin::IntMember(reply, "remainingTime");
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (singleSignOn) TrackAccountEvent("register_now", "success", users ? users->GetBlobID() : "", "");
    const std::string email = emailTextField ? emailTextField->getContentText() : "";
    // Stored even while verification is pending. ArrangeLayoutObjects reads this key to decide
    // whether the entry fields are still needed.
    Settings()->setString(email, "EMAIL_LOGGED_IN");
    Settings()->synchronize();
    if (!singleSignOn) {
        TriggerParentClose();
        KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
        if (verified != 0) return;
        StartVerification(immediate, remaining);
        return;
    }
    // Single sign-on splits three ways: 0 closes the popup and starts verification, 1 or 2 links
    // the address at once, and any other value, such as 3, opens SingleSignOnPopup.
    if (verified == 0) {
        TriggerParentClose();
        StartVerification(immediate, remaining);
    } else if (IsVerified(verified)) {
        AcceptVerifiedEmail();
    } else if (KSGame* game = KSGame::GetInstance()) {
        game->LoadPopup("SingleSignOnPopup", true, false, nullptr);
    }
}

bool EmailLoginWidgetView::RecoverUnansweredSignUp(bool success, engine::Dictionary* reply) {
    // The edit mode sends no password, so it has nothing to sign in with.
    if (!IsSingleSignOn()) return false;
    // Swapping empties the member, so the kept password serves one reply at most, whatever that
    // reply turns out to be.
    std::string password;
    password.swap(signUpRetryPassword);
    const std::string email = emailTextField ? emailTextField->getContentText() : "";
    if (!success) {
        unansweredSignUpEmail = email;
        return true;
    }
    if (zobrin::IntMember(reply, "status") == kStatusOk) {
        unansweredSignUpEmail.clear();
        return false;
    }
    // Refused as taken, perhaps by the account the unanswered sign-up made:
    // the account is the player's if the password they typed signs in to it.
    KSUserDataManager* users = KSGame::GetUserDataManager();
    // The password is empty unless the retry was for the remembered address, and the address is
    // compared again because the field may have been edited since the request was sent.
    if (password.empty() || email != unansweredSignUpEmail || !users) return false;
    // Set before the request, so that the sign-in's answer is routed to
    // HandleRecoveringSignInReply however soon it comes.
    isRecoveringSignUp = true;
    users->EmailSignIn(email, password, this);
    return true;
}

void EmailLoginWidgetView::HandleRecoveringSignInReply(engine::Dictionary* reply) {
    if (zobrin::IntMember(reply, "status") != kStatusOk) {
        // Someone else's address, or another password: the sign-up's refusal stands.
        ShowObject("EmailExistText", true);
        TrackAccountEvent("register_now", "fail", "", "");
        return;
    }
    unansweredSignUpEmail.clear();
    // No game account has the e-mail login yet, as after the lost sign-up: it
    // goes on as that sign-up would have (its verification, or the link).
    // Otherwise the address was an account of the player's before, and the
    // sign-in goes on as one pressed on Sign in.
    if (zobrin::FlagMember(reply, "isNew"))
        HandleSignUpReply(reply);
    else
        HandleSignInReply(reply);
}

// Serves a pressed sign-in and a recovered one. A refusal clears the password field but keeps the
// address for another try, and nothing is stored.
void EmailLoginWidgetView::HandleSignInReply(engine::Dictionary* reply) {
    if (zobrin::IntMember(reply, "status") != kStatusOk) {
        ShowObject("LoginFailedText", true);
        if (passwordTextField) passwordTextField->ResetTextField();
        TrackAccountEvent("link_email", "fail", "", zobrin::TextMember(reply, "message"));
        return;
    }
    const bool immediate = zobrin::FlagMember(reply, "immediateVerificationRequired") ||
                           (Model() && Model()->isImmediateVerification);
    const int verified = zobrin::IntMember(reply, "verified");
    const int32_t remaining = zobrin::IntMember(reply, "remainingTime");
    const std::string email = emailTextField ? emailTextField->getContentText() : "";
    Settings()->setString(email, "EMAIL_LOGGED_IN");
    Settings()->synchronize();
    // A new login is linked at once if verified and sent to verification if that is immediate and
    // pending. Otherwise the popup stays open and the views are laid out again, now with the
    // address stored.
    if (zobrin::FlagMember(reply, "isNew")) {
        if (IsVerified(verified)) {
            AcceptVerifiedEmail();
        } else if (immediate && verified == 0) {
            TriggerParentClose();
            StartVerification(immediate, remaining);
        } else {
            if (verified == 0) TrackAccountEvent("link_email", "fail", "", "Email verification pending");
            ArrangeSiblings();
        }
        return;
    }
    // Pending verification of an existing account opens the popup if it is immediate or time is
    // left: verified 0 with remaining 120 does, verified 0 with remaining 0 and no immediate
    // demand goes on to the plain link below. The link here carries no delegate, since this view's
    // popup has just been told to close.
    if (verified == 0 && (immediate || remaining != 0)) {
        TriggerParentClose();
        StartVerification(immediate, remaining);
        MarkSwitch();
        SendEmailLink(false);
        return;
    }
    MarkSwitch();
    SendEmailLink(true);
}

// Only a failed request is retried; an answer with a status other than 200 ends here without a
// retry. A link to this account keeps the popup open and refreshes the views, while any other link
// status, or a missing "data", closes it.
void EmailLoginWidgetView::HandleSocialLoginReply(bool success, engine::Dictionary* reply) {
    if (!success) {
        if (KSUserDataManager* users = KSGame::GetUserDataManager())
            users->RemoveLoginOnContinue("email", nullptr);
        // Start time and delay together arm the retry, which OnViewUpdate sends once
        // GetRemainingTime reaches 0. Both are in seconds, hence the division.
        retryStartTime = KSUserDataManager::DeviceMilliseconds() / 1000;
        retryDelay = kRetryDelay;
        return;
    }
    if (zobrin::IntMember(reply, "status") != kStatusOk) return;
    engine::Dictionary* data = zobrin::DictionaryMember(reply, "data");
    if (data && zobrin::IntMember(data, "status") == kLinkedToThisAccount)
        ArrangeSiblings();
    else
        TriggerParentClose();
}

}  // namespace kestova
