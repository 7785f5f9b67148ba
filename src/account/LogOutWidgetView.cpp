/*
 * Shows the logged-in e-mail address with a log-out button and, while the address is unverified, a
 * button to send the verification link again. A successful send arms a countdown that OnViewUpdate
 * watches; when it runs out, one check goes to the user-data manager, whose answer returns through
 * UpdateUIAfterFetchingData. A positive answer links the address, and a negative one re-arms the
 * countdown until a limit is passed. The label and buttons are created hidden, and
 * ArrangeLayoutObjects shows those that the current state calls for.
 */
#include "account/LogOutWidgetView.h"

#include "account/AccountWidgetSupport.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"

namespace kestova {

namespace {

namespace aw = accountwidgets;

// These names serve as reply keys, spinner tags and registration keys alike, so they must match
// the keys with which the user-data manager answers.
constexpr const char* kSendEmail = "SendEmail";
constexpr const char* kIsEmailVerified = "IsEmailVerified";
constexpr int kStatusOk = 200;

KSUserDataManager* Users() {
    return KSGame::GetUserDataManager();
}

void HideSpinner(const char* tag) {
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->HideLoadSpinner(tag);
}

}  // namespace

LogOutWidgetView::LogOutWidgetView() : KSWidgetView("LogOutWidget"), checkStartTime(aw::NowSeconds()) {}

LogOutWidgetView::~LogOutWidgetView() {
    // Repeats what OnViewUnload does, which covers a view destroyed without being unloaded.
    ForgetRegistrations();
    // The registry must not hand a sibling the controller of a view that went.
    zobrin::KSWidgetsManager::ReleaseControllerOf(this);
}

// Drops this view under each key that UpdateUIAfterFetchingData handles, so a late reply does not
// call an object that is gone. A new request whose answer comes here needs its key added to this
// list.
void LogOutWidgetView::ForgetRegistrations() {
    KSUserDataManager* users = Users();
    if (!users) return;
    for (const char* key : {kIsEmailVerified, KSUserDataManager::kUpdateSocialLoginKey, kSendEmail})
        users->RemoveUIRefreshDelegate(key, this);
}

// Entries are matched by type first and then by name; anything but the one label and the two
// buttons returns null.
zobrin::ZBRDrawable* LogOutWidgetView::CreateCustomObject(engine::String* frameName,
                                                          const zobrin::layoutData& entry, bool animated) {
    if (entry.type == "Label" && entry.name == "LoggedEmailId") {
        loggedEmailLabel = LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>("", frameName, entry);
        // Kept hidden until ArrangeLayoutObjects finds an address to show.
        aw::SetShown(loggedEmailLabel, false);
        return loggedEmailLabel;
    }
    if (entry.type != "Button") return nullptr;
    if (entry.name == "LogOutBtn") {
        logOutButton = aw::MakeButton(this, frameName, entry, animated,
                                      engine::callfuncO_selector(&LogOutWidgetView::OnLogOutBtnClicked));
        logOutButton->SetVisible(false);
        return logOutButton;
    }
    if (entry.name == "SendLinkAgainBtn") {
        sendLinkAgainButton =
            aw::MakeButton(this, frameName, entry, animated,
                           engine::callfuncO_selector(&LogOutWidgetView::OnSendLinkAgainButtonClicked));
        sendLinkAgainButton->SetVisible(false);
        return sendLinkAgainButton;
    }
    return nullptr;
}

void LogOutWidgetView::OnInitcompleted() {
    ArrangeLayoutObjects();
}

void LogOutWidgetView::OnViewUnload() {
    ForgetRegistrations();
}

// Hides the verification parts first and then shows what applies, so it can run again after a
// state change. The log-out button and the label are not hidden here: with no address they stay as
// they were, and LogOut is what hides them.
void LogOutWidgetView::ArrangeLayoutObjects() {
    aw::SetShown(GetLayoutObjectByName("VerificationPendingText"), false);
    aw::SetShown(GetLayoutObjectByName("EmailSentText"), false);
    aw::SetShown(sendLinkAgainButton, false);
    std::string address = aw::LoggedInEmail();
    if (address.empty()) return;
    aw::SetShown(logOutButton, true);
    aw::SetShown(loggedEmailLabel, true);
    KSUserDataManager* users = Users();
    // Without a user-data manager the state is unknown, and the address is not marked as pending.
    if (users && !users->getIsVerified()) {
        aw::SetShown(GetLayoutObjectByName("VerificationPendingText"), true);
        aw::SetShown(sendLinkAgainButton, true);
    }
    // The limit counts bytes and leaves out the dots. With a limit of 20, an address of 25 bytes
    // would show its first 20 and then "...", while one of exactly 20 would be shown whole.
    if (address.size() > kShownEmailBytes) address = address.substr(0, kShownEmailBytes) + "...";
    if (loggedEmailLabel) loggedEmailLabel->SetText(aw::PopupText("LogoutText") + address);
}

// With a delay of 30 armed at second 1000, the result at second 1012 is 30 - 12 = 18. It goes
// below zero once the delay is overdue, so callers must not test for exactly 0.
int64_t LogOutWidgetView::GetRemainingTime() const {
    return static_cast<int64_t>(checkDelay) - (aw::NowSeconds() - checkStartTime);
}

void LogOutWidgetView::OnViewUpdate() {
    const std::string address = aw::LoggedInEmail();
    // Due once the armed delay has run out, whether or not an update falls
    // within the second that reads 0 (a slow frame or a pause may step over it).
    if (checkDelay < 0 || GetRemainingTime() > 0) return;
    // One check per arming: the many updates of that second would otherwise
    // check again after a fast answer and link a verified address twice,
    // and a link already out fails at once, which logs the e-mail out.
    checkDelay = -1;
    if (KSUserDataManager* users = Users()) users->IsEmailVerified(address, this);
}

// The start time and the delay only make sense as a pair, so they are set together. checkCount is
// left alone, which means negative answers add up across repeated sends.
void LogOutWidgetView::ArmCheck() {
    checkStartTime = aw::NowSeconds();
    checkDelay = kCheckDelaySeconds;
}

void LogOutWidgetView::OnSendLinkAgainButtonClicked(engine::Object*) {
    aw::TrackAccountEvent("player_action", "verification", "resend_email", "", "", "");
    // The button stays visible for now; it is hidden only when the server confirms the send.
    if (KSUserDataManager* users = Users()) users->SendEmail(this);
}

void LogOutWidgetView::UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object* data) {
    if (key == kSendEmail) {
        if (!success) return;
        HideSpinner(kSendEmail);
        // Only the server's success sent a link: after a refusal (an address
        // it does not know for this player) the player may send again, and
        // there is no link to check for.
        if (zobrin::IntMember(dynamic_cast<engine::Dictionary*>(data), "status") != kStatusOk) return;
        ArmCheck();
        aw::SetShown(sendLinkAgainButton, false);
        aw::SetShown(GetLayoutObjectByName("EmailSentText"), true);
    } else if (key == kIsEmailVerified) {
        if (!success) return;
        HideSpinner(kIsEmailVerified);
        const int verified = zobrin::IntMember(dynamic_cast<engine::Dictionary*>(data), "verified");
        if (verified == 1 || verified == 2) {
            aw::StoreNow("INCOMPLETE_SWITCHACCOUNT", "email");
            if (KSUserDataManager* users = Users()) {
                // Set before the link is requested, because ArrangeLayoutObjects runs when the
                // link succeeds and would otherwise show the pending text and the send button
                // again.
                users->setIsVerified(true);
                users->UpdateSocialLogin("email", "", aw::LoggedInEmail(), this);
            }
            return;
        }
        // The next delay runs from this answer, not from the request.
        checkStartTime = aw::NowSeconds();
        ++checkCount;
        // The count is raised before the comparison, so with a limit of 3 the first three negative
        // answers re-arm the check and the fourth sets -1, which OnViewUpdate reads as nothing
        // armed.
        checkDelay = checkCount > kMaxNegativeChecks ? -1 : kCheckDelaySeconds;
    } else if (key == KSUserDataManager::kUpdateSocialLoginKey) {
        if (success) {
            ArrangeLayoutObjects();
            aw::ArrangeRegisteredWidget(aw::kEmailLoginController);
            aw::ArrangeRegisteredWidget(aw::kBaseSignInController);
            return;
        }
        // After a failed link the e-mail login is removed and the check armed again, so a later
        // positive answer tries the link once more.
        if (KSUserDataManager* users = Users()) users->RemoveLoginOnContinue("email", nullptr);
        ArmCheck();
    }
}

// Nothing on the view changes yet. The popup receives the login type and this view as its
// delegate, and the hiding is left to LogOut.
void LogOutWidgetView::OnLogOutBtnClicked(engine::Object*) {
    aw::TrackManageAccount("unlink_email", "initiate");
    engine::Dictionary* parameters = engine::Dictionary::create();
    parameters->setObject(engine::String::create("email"), "loginType");
    parameters->setObject(this, "delegate");
    KSGame::GetInstance()->LoadPopup("LogoutConfirmationPopup", true, false, parameters);
}

// Changes only what is on screen and makes no call to the user-data manager. It hides every part
// itself, since ArrangeLayoutObjects would leave the button and the label showing, and then has
// the sibling widgets lay themselves out again.
void LogOutWidgetView::LogOut() {
    aw::SetShown(logOutButton, false);
    aw::SetShown(loggedEmailLabel, false);
    aw::SetShown(GetLayoutObjectByName("VerificationPendingText"), false);
    aw::SetShown(sendLinkAgainButton, false);
    aw::SetShown(GetLayoutObjectByName("EmailSentText"), false);
    aw::ArrangeRegisteredWidget(aw::kEmailLoginController);
    aw::ArrangeRegisteredWidget(aw::kBaseSignInController);
}

}  // namespace kestova
