/*
 * Links Facebook, Apple and Google logins to the account and switches each login between its link
 * and unlink button. A click starts the platform login, LoggedIn receives the outcome, and
 * StartLink stores the credentials and sends them to the server. UpdateUIAfterFetchingData then
 * refreshes the buttons, closes the popup or arms a retry, which OnViewUpdate sends from the
 * stored credentials. Unlinking goes through the confirmation popup, which reports back through
 * LogOut.
 */
#include "account/OtherLoginWidgetView.h"

#include "account/AccountWidgetSupport.h"
#include "account/KSFacebookAdapter.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRDebugLog.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/controls/KSButton.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "platform/KSGenericUtils.h"

namespace kestova {

namespace {

namespace aw = accountwidgets;

KSUserDataManager* Users() {
    return KSGame::GetUserDataManager();
}

KSSocialLoginAdapter* Social() {
    return KSSocialLoginAdapter::GetInstance();
}

void Pair(zobrin::KSButton* link, zobrin::KSButton* unlink, bool linked) {
    aw::SetShown(link, !linked);
    aw::SetShown(unlink, linked);
}

}  // namespace

OtherLoginWidgetView::OtherLoginWidgetView()
    : KSWidgetView("OtherLoginWidget"), retryStartTime(aw::NowSeconds()) {}

OtherLoginWidgetView::~OtherLoginWidgetView() {
    // A view given up without unloading must not be called back either.
    Social()->ForgetLinkDelegate(this);
    ForgetRegistrations();
}

void OtherLoginWidgetView::ForgetRegistrations() {
    if (KSUserDataManager* users = Users())
        users->RemoveUIRefreshDelegate(KSUserDataManager::kUpdateSocialLoginKey, this);
}

bool OtherLoginWidgetView::IsAmazonStore() {
    return KSGenericUtils::GetInstance()->GetApplicationPlatform() == KSGenericUtils::kPlatformAmazon;
}

zobrin::ZBRDrawable* OtherLoginWidgetView::CreateCustomObject(engine::String* frameName,
                                                              const zobrin::layoutData& entry,
                                                              bool animated) {
    if (entry.type != "Button") return nullptr;
    const bool amazon = IsAmazonStore();
    const auto make = [&](engine::SEL_CallFuncO callback) {
        return aw::MakeButton(this, frameName, entry, animated, callback);
    };
    // On the Amazon store, Apple's and Google's buttons are shown but never answer.
    const auto makeAppleOrGoogle = [&](engine::SEL_CallFuncO callback) {
        return amazon ? aw::MakeDisplayOnlyButton(this, frameName, entry, animated, callback)
                      : aw::MakeButton(this, frameName, entry, animated, callback);
    };
    zobrin::KSButton* button = nullptr;
    if (entry.name == "DeleteAccount") {
        return make(engine::callfuncO_selector(&OtherLoginWidgetView::OnDeleteAccountBtnClicked));
    } else if (entry.name == "FBUnlinkBtn") {
        button = fbUnlinkButton =
            make(engine::callfuncO_selector(&OtherLoginWidgetView::OnFBUnlinkBtnClicked));
    } else if (entry.name == "AppleUnlinkBtn") {
        button = appleUnlinkButton =
            makeAppleOrGoogle(engine::callfuncO_selector(&OtherLoginWidgetView::OnAppleUnlinkBtnClicked));
    } else if (entry.name == "GoogleUnlinkBtn") {
        button = googleUnlinkButton =
            makeAppleOrGoogle(engine::callfuncO_selector(&OtherLoginWidgetView::OnGoogleUnlinkBtnClicked));
    } else if (entry.name == "FaceBookLoginBtn") {
        button = fbLoginButton =
            make(engine::callfuncO_selector(&OtherLoginWidgetView::OnFaceBookLoginBtnClcik));
    } else if (entry.name == "AppleLoginBtn" || entry.name == "GoogleLoginBtn") {
        const bool apple = entry.name == "AppleLoginBtn";
        button = makeAppleOrGoogle(
            apple ? engine::callfuncO_selector(&OtherLoginWidgetView::OnAppleLoginBtnClicked)
                  : engine::callfuncO_selector(&OtherLoginWidgetView::OnGoogleLoginBtnClicked));
        (apple ? appleLoginButton : googleLoginButton) = button;
        if (amazon) {
            // Shown as laid out, greyed, never answering.
            button->DisableButton();
            // Returning here skips the hiding below, which ArrangeLayoutObjects would not undo
            // because it leaves Apple and Google alone on Amazon.
            return button;
        }
    } else {
        return nullptr;
    }
    // Both buttons of a pair start hidden until ArrangeLayoutObjects picks one by the login state.
    // On Amazon the Apple and Google unlink buttons are not arranged there, so they stay hidden.
    button->SetVisible(false);
    return button;
}

void OtherLoginWidgetView::OnInitcompleted() {
    ArrangeLayoutObjects();
    // The flag is a one-time request: it is cleared once the login has been started, so that
    // opening the popup again does not start another.
    if (Social()->getAutoConnectFB()) {
        OnFaceBookLoginBtnClcik();
        Social()->setAutoConnectFB(false);
    }
}

void OtherLoginWidgetView::OnViewUnload() {
    Social()->RemoveDelegate();
    ForgetRegistrations();
}

void OtherLoginWidgetView::ArrangeLayoutObjects() {
    if (!IsAmazonStore()) {
        Pair(appleLoginButton, appleUnlinkButton, Social()->GetAppleSignInStatus());
        Pair(googleLoginButton, googleUnlinkButton, Social()->GetGoogleSignInStatus());
    }
    Pair(fbLoginButton, fbUnlinkButton, KSFacebookAdapter::GetInstance()->IsLoggedIn());
}

int64_t OtherLoginWidgetView::GetRemainingTime() const {
    // With a delay of 5 armed at second 100 this gives 2 at second 103, 0 at 105 and -2 at 107.
    // The idle delay of -1 gives a negative result as well, which is why OnViewUpdate tests
    // retryDelay first.
    return static_cast<int64_t>(retryDelay) - (aw::NowSeconds() - retryStartTime);
}

void OtherLoginWidgetView::OnViewUpdate() {
    // Due once the armed delay has run out, whether or not an update falls
    // within the second that reads 0 (a slow frame or a pause may step over it).
    if (retryDelay < 0 || GetRemainingTime() > 0) return;
    // One retry per failed answer: a second one while the first is out
    // fails at once, which signs the player out of the login being linked.
    retryDelay = -1;
    // Repeats the last link from the fields, without a new platform login. Another failed answer
    // arms the delay again.
    if (KSUserDataManager* users = Users()) users->UpdateSocialLogin(linkType, linkEmail, linkId, this);
}

// Only the platform login starts here; the server request follows in LoggedIn. OnInitcompleted
// calls this too, so an automatic connect is tracked like a click.
void OtherLoginWidgetView::OnFaceBookLoginBtnClcik(engine::Object*) {
    Social()->ShowFacebookLogin(this, "");
    aw::TrackManageAccount("link_fb", "initiate");
}

void OtherLoginWidgetView::OnAppleLoginBtnClicked(engine::Object*) {
    Social()->ShowAppleLogin(this);
    aw::TrackManageAccount("link_apple", "initiate");
}

void OtherLoginWidgetView::OnGoogleLoginBtnClicked(engine::Object*) {
    Social()->ShowGoogleLogin(this);
    aw::TrackManageAccount("link_google", "initiate");
}

// Keeps the credentials because the retry in OnViewUpdate sends them again. linkType also tells
// UpdateUIAfterFetchingData which login to take back, since the answer's key is the same for all
// three logins.
void OtherLoginWidgetView::StartLink(const std::string& type, const std::string& email,
                                     const std::string& id) {
    linkEmail = email;
    linkId = id;
    // Stored before the request goes out, so the type of a link in progress is already recorded
    // while its answer is pending.
    aw::StoreNow("INCOMPLETE_SWITCHACCOUNT", type);
    linkType = type;
    if (KSUserDataManager* users = Users()) users->UpdateSocialLogin(type, linkEmail, linkId, this);
}

// The success flag alone is not enough: each branch also asks whether the login is really there
// before it sends anything. A success without an Apple login, for example, is tracked as
// "link_apple" with "fail" and starts no link. An unknown type is ignored.
void OtherLoginWidgetView::LoggedIn(const std::string& loginType, bool success) {
    KSSocialLoginAdapter* social = Social();
    if (loginType == "apple") {
        if (success && social->GetAppleSignInStatus())
            StartLink("apple", social->GetAppleLoginEmail(), social->GetAppleId());
        else
            aw::TrackManageAccount("link_apple", "fail");
    } else if (loginType == "google") {
        if (success && social->GetGoogleSignInStatus()) {
            const std::string picture = social->GetGoogleLoginProfilePicUrl();
            // The address may name the player: release builds leave it out.
            zobrin::ZBRDebugLog("GOOGLE_PROFILEPIC_URL %s", picture.c_str());
            aw::Settings()->setString(picture, "GOOGLE_PROFILEPIC_URL");
            StartLink("google", social->GetGoogleLoginEmail(), social->GetGoogleId());
        } else {
            aw::TrackManageAccount("link_google", "fail");
        }
    } else if (loginType == "facebook") {
        if (success && KSFacebookAdapter::GetInstance()->IsLoggedIn()) {
            StartLink("facebook", social->GetFacebookLoginEmail(), social->GetFacebookId());
            return;
        }
        // The declined event is raised only for a login reported as failed. A reported success
        // without an actual Facebook login is just tracked as a failure.
        if (!success) KSGame::GetInstance()->HandleEvent(KSGameEvents::UserDeclinedFBLogin);
        aw::TrackManageAccount("link_fb", "fail");
    }
}

void OtherLoginWidgetView::UpdateUIAfterFetchingData(const std::string& key, bool success,
                                                     engine::Object* data) {
    if (key != KSUserDataManager::kUpdateSocialLoginKey) return;
    if (!success) {
        // The login is taken back first, then the 5 seconds count from now. The link fields are
        // kept, because the retry needs them.
        if (KSUserDataManager* users = Users()) users->RemoveLoginOnContinue(linkType, nullptr);
        retryStartTime = aw::NowSeconds();
        retryDelay = kRetryDelaySeconds;
        return;
    }
    auto* reply = dynamic_cast<engine::Dictionary*>(data);
    // The outer status belongs to the reply, the one inside "data" to the link. An outer 200 with
    // an inner 1 refreshes the buttons here and in the sign-in widget, an outer 200 with another
    // inner value closes the popup, and any other outer status leaves everything as it is.
    if (zobrin::IntMember(reply, "status") != 200) return;
    if (zobrin::IntMember(zobrin::DictionaryMember(reply, "data"), "status") == 1) {
        ArrangeLayoutObjects();
        aw::ArrangeRegisteredWidget(aw::kBaseSignInController);
        return;
    }
    aw::CloseHost(parent);
}

// The keys match the LogoutConfirmationModel fields loginType and delegate. This view goes in as
// the delegate, so that a confirmed unlink comes back to LogOut.
void OtherLoginWidgetView::AskUnlink(const char* type, const char* label) {
    engine::Dictionary* parameters = engine::Dictionary::create();
    parameters->setObject(engine::String::create(type), "loginType");
    parameters->setObject(this, "delegate");
    KSGame::GetInstance()->LoadPopup("LogoutConfirmationPopup", true, false, parameters);
    aw::TrackManageAccount(label, "initiate");
}

void OtherLoginWidgetView::OnFBUnlinkBtnClicked(engine::Object*) {
    AskUnlink("facebook", "unlink_fb");
}

void OtherLoginWidgetView::OnAppleUnlinkBtnClicked(engine::Object*) {
    AskUnlink("apple", "unlink_apple");
}

void OtherLoginWidgetView::OnGoogleUnlinkBtnClicked(engine::Object*) {
    AskUnlink("google", "unlink_google");
}

// Picks the buttons again from the current login states, here and in the sign-in widget, once the
// confirmation has asked the platform to log out.
void OtherLoginWidgetView::LogOut() {
    ArrangeLayoutObjects();
    aw::ArrangeRegisteredWidget(aw::kBaseSignInController);
}

void OtherLoginWidgetView::OnDeleteAccountBtnClicked(engine::Object*) {
    KSGame::GetInstance()->LoadPopup("GenericDeleteAccountPopup", true, false, nullptr);
    aw::TrackAccountEvent("player_action", "delete_account", "click", "open_from_manage_account", "", "");
    aw::CloseHost(parent);
}

}  // namespace kestova
