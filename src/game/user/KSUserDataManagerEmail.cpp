// The e-mail account calls of the user-data manager: sign-up, sign-in, the
// verification check and resend, unlinking an expired address, the password
// reset and the e-mail connect reward. Passwords are arguments of their one
// call and are neither kept nor logged.
#include "engine/Dictionary.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/KSGenericUtils.h"
#include "rewards/system/KSRewardingSystem.h"

namespace kestova {

namespace {

// Each account call follows one path: the caller's delegate is registered under a key, the request
// goes to the server, and a spinner goes up under the same key. The answer comes back through a
// pair of handlers bound to that key, which take the spinner down and then tell the delegate
// whether the call succeeded. The key therefore has to be identical in all three places, or a
// spinner stays up or a delegate is never told. The e-mail connect reward keeps this pattern but
// travels through the rewarding system instead of a direct server call.
constexpr const char* kSignUp = "EmailSignUp";
constexpr const char* kSignIn = "EmailSignIn";
constexpr const char* kVerified = "IsEmailVerified";
constexpr const char* kUnlink = "UnLinkExpiredEmail";
constexpr const char* kSendEmail = "SendEmail";
constexpr const char* kForgotPassword = "ForgotPassword";
constexpr const char* kEmailConnect = "EmailConnect";

// With no game delegate there is nothing to draw on, so the request is dropped silently and
// callers need no check of their own.
void Spinner(const char* tag, bool show) {
    KSGameDelegate* delegate = KSGame::GetKSGameDelegate();
    if (!delegate) return;
    if (show)
        delegate->ShowLoadSpinner(tag);
    else
        delegate->HideLoadSpinner(tag);
}

std::string Platform() {
    return KSGenericUtils::GetInstance()->GetPlatform();
}

std::string Version() {
    return KSGenericUtils::GetInstance()->GetGameVersion();
}

}  // namespace

// Ends a call that got an answer. The reply is handed on unread, so the delegate has to look
// inside it for what the server decided. The spinner goes down first, so whatever the delegate
// opens is not covered by it.
void KSUserDataManager::EmailCallAnswered(const char* key, engine::Object* reply) {
    Spinner(key, false);
    TriggerUIRefreshDelegate(key, true, reply);
}

// The delegate gets false and a null reply: the error object the server layer passed in stops at
// the handler, so a screen can't show its text.
void KSUserDataManager::EmailCallFailed(const char* key) {
    Spinner(key, false);
    TriggerUIRefreshDelegate(key, false, nullptr);
}

// A selector carries only the reply object and not which call it belongs to, so each call needs
// its own pair of handlers with the key fixed in them. For example, SignUp with kSignUp yields
// SignUpSuccess and SignUpFailure, both ending the "EmailSignUp" entry.
#define ZBR_EMAIL_CALLBACKS(Name, key)                             \
    void KSUserDataManager::Name##Success(engine::Object* reply) { \
        EmailCallAnswered(key, reply);                             \
    }                                                              \
    void KSUserDataManager::Name##Failure(engine::Object*) {       \
        EmailCallFailed(key);                                      \
    }

// The first argument has to match the handler names in the selectors below, which is not always
// the name of the calling method: EmailSignUp uses SignUp. The second has to be the key that
// method registers its delegate under.
ZBR_EMAIL_CALLBACKS(SignUp, kSignUp)
ZBR_EMAIL_CALLBACKS(SignIn, kSignIn)
ZBR_EMAIL_CALLBACKS(IsEmailVerified, kVerified)
ZBR_EMAIL_CALLBACKS(UnlinkExpiredEmail, kUnlink)
ZBR_EMAIL_CALLBACKS(SendEmail, kSendEmail)
ZBR_EMAIL_CALLBACKS(ForgotPassword, kForgotPassword)
#undef ZBR_EMAIL_CALLBACKS

void KSUserDataManager::EmailSignUp(const std::string& email, const std::string& password,
                                    const std::string& previousEmail, KSUserDataUIRefreshDelegate* delegate) {
    // Registered before the request leaves, so that the answer finds a delegate to tell.
    AddUIRefreshDelegate(kSignUp, delegate);
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::SignUpSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::SignUpFailure), "Web.signup", email, password,
        previousEmail, m_blobID, m_ksid, Platform(), Version(), zobrin::JSONRPCClient::kParamsEnd);
    Spinner(kSignUp, true);
}

void KSUserDataManager::EmailSignIn(const std::string& email, const std::string& password,
                                    KSUserDataUIRefreshDelegate* delegate) {
    // Unlike sign-up, no previous address is sent; the player's own ids go along with the
    // credentials.
    AddUIRefreshDelegate(kSignIn, delegate);
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::SignInSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::SignInFailure), "Web.signin", email, password,
        m_blobID, m_ksid, Platform(), Version(), zobrin::JSONRPCClient::kParamsEnd);
    Spinner(kSignIn, true);
}

void KSUserDataManager::IsEmailVerified(const std::string& email, KSUserDataUIRefreshDelegate* delegate) {
    AddUIRefreshDelegate(kVerified, delegate);
    // Here m_ksid comes before the address, and neither platform nor version is sent. The
    // arguments go out in the order given, so keep each call's own order.
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::IsEmailVerifiedSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::IsEmailVerifiedFailure), "Web.checkIsEmailVerified",
        m_ksid, email, zobrin::JSONRPCClient::kParamsEnd);
    Spinner(kVerified, true);
}

void KSUserDataManager::UnlinkExpiredEmail(const std::string& email, KSUserDataUIRefreshDelegate* delegate) {
    AddUIRefreshDelegate(kUnlink, delegate);
    // The empty string holds a place between the address and m_ksid; dropping it would shift every
    // argument after it.
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::UnlinkExpiredEmailSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::UnlinkExpiredEmailFailure), "Web.unlinkEmail", email,
        std::string(), m_ksid, Platform(), Version(), zobrin::JSONRPCClient::kParamsEnd);
    Spinner(kUnlink, true);
}

void KSUserDataManager::SendEmail(KSUserDataUIRefreshDelegate* delegate) {
    AddUIRefreshDelegate(kSendEmail, delegate);
    // The address is the one kept in the settings and not a parameter. When none is stored, the
    // text is empty and the call still goes out.
    const std::string address =
        zobrin::ZBRUserDefaults::standardUserDefaults()->getString("EMAIL_LOGGED_IN", "");
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::SendEmailSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::SendEmailFailure), "Game.sendEmail", m_blobID, address,
        Platform(), Version(), zobrin::JSONRPCClient::kParamsEnd);
    Spinner(kSendEmail, true);
}

void KSUserDataManager::ForgotPassword(const std::string& email, KSUserDataUIRefreshDelegate* delegate) {
    AddUIRefreshDelegate(kForgotPassword, delegate);
    // Neither m_blobID nor m_ksid is sent, so the address alone tells the server which account is
    // meant.
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::ForgotPasswordSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::ForgotPasswordFailure), "Web.forgotPassword", email,
        Platform(), Version(), zobrin::JSONRPCClient::kParamsEnd);
    Spinner(kForgotPassword, true);
}

// Claims the connect reward by building a nested request, for example {"type": "EmailConnect",
// "blobData": {"email": ..., "firstName": ..., "lastName": ...}}. The two ValidateEmailConnect
// handlers finish the spinner and the delegate registered here.
void KSUserDataManager::SaveEmail(const std::string& email, const std::string& firstName,
                                  const std::string& lastName, bool withoutReward,
                                  KSUserDataUIRefreshDelegate* delegate) {
    AddUIRefreshDelegate(kEmailConnect, delegate);
    Spinner(kEmailConnect, true);
    engine::Dictionary* details = engine::Dictionary::create();
    details->setObject(zobrin::ZBRString::createWithString(email), "email");
    details->setObject(zobrin::ZBRString::createWithString(firstName), "firstName");
    details->setObject(zobrin::ZBRString::createWithString(lastName), "lastName");
    engine::Dictionary* reward = engine::Dictionary::create();
    // Only the type tells the two cases apart: withoutReward set to true sends
    // "EmailConnectWithoutReward", and the details are the same either way.
    reward->setObject(
        zobrin::ZBRString::createWithString(withoutReward ? "EmailConnectWithoutReward" : "EmailConnect"),
        "type");
    reward->setObject(details, "blobData");
    KSRewardingSystem* rewards = KSGame::GetRewardingSystem();
    // Without a rewarding system no callback would ever come, so the failure handler is called
    // directly. The spinner and delegate are already in place by now, and it clears both.
    if (!rewards) {
        ValidateEmailConnectFailed(nullptr);
        return;
    }
    // The callbacks go to a member object of this manager, so the manager has to outlive the
    // pending reward.
    rewards->UpdateReward(reward, &m_emailConnectCaller, delegate_selector(&EmailConnectCaller::Succeeded),
                          delegate_selector(&EmailConnectCaller::Failed), false);
}

void KSUserDataManager::ValidateEmailConnectSuccess(engine::Dictionary*) {
    Spinner(kEmailConnect, false);
    // Set before the delegate is told, so a screen that reads the flag while refreshing already
    // sees the address as connected.
    m_emailConnected = true;
    TriggerUIRefreshDelegate(kEmailConnect, true, nullptr);
}

// Also called by SaveEmail with a null argument, so the dictionary must not be read without a
// check. The connected flag keeps its earlier value.
void KSUserDataManager::ValidateEmailConnectFailed(engine::Dictionary*) {
    Spinner(kEmailConnect, false);
    TriggerUIRefreshDelegate(kEmailConnect, false, nullptr);
}

}  // namespace kestova
