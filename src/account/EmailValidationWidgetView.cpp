/*
 * Drives the popup that waits for a player to confirm an e-mail address: a countdown runs while
 * the server is asked at growing intervals whether the address is verified. OnViewUpdate is the
 * engine of it, using two separate clocks, the model's countdown and the view's poll wait.
 * Requests go out through the user-data manager with the view as delegate, and
 * UpdateUIAfterFetchingData takes the replies by tag and starts the next step. A verified address
 * leads to the e-mail link and then to the sign-on popup or the game's loading; an expired
 * countdown leads to a log-out, then an unlink of the address, then the same way on. The stored
 * address is read from the settings whenever it is needed, so the log-out chain takes its own copy
 * first.
 */
#include "account/EmailValidationWidgetView.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Dictionary.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/KSTimeUtils.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSPopupTextsManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/hub/KSSequenceController.h"
#include "game/user/KSUserData.h"

#include <algorithm>

namespace kestova {

namespace {

// Settings key of the address waiting for verification; an empty string is read when none is
// stored.
constexpr const char* kEmailLoggedIn = "EMAIL_LOGGED_IN";
// Each tag names the reply of one request. They are matched in UpdateUIAfterFetchingData and
// listed for removal in both the destructor and OnViewUnload, so a new request needs its tag in
// all three places.
constexpr const char* kVerifiedTag = "IsEmailVerified";
constexpr const char* kSendEmailTag = "SendEmail";
constexpr const char* kLinkTag = "UpdateSocialLogin";
constexpr const char* kLogoutTag = "Logout";
constexpr const char* kUnlinkTag = "UnLinkExpiredEmail";
// The countdown a resent link, and a popup opened without a countdown, run for.
constexpr int64_t kFullCountdown = 300;

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

std::string AddressBeingVerified() {
    return Settings()->getString(kEmailLoggedIn, "");
}

std::string PopupText(const char* key, const char* fallback) {
    // The fallback is used both when there is no texts manager and when the key yields an empty
    // text, so a label is not left blank.
    zobrin::KSPopupTextsManager* texts = KSGame::GetPopupTextsManager();
    const std::string text = texts ? texts->GetPopupText(key) : std::string();
    return text.empty() ? fallback : text;
}

void ShowWebViews(bool shown) {
    // OnInitcompleted hides the web views, and each path that leaves the popup has to show them
    // again itself, because OnViewUnload does not.
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(shown);
}

bool GameLoaded() {
    // Without a hub the game counts as not loaded, which sends the callers down the loading path
    // instead of opening a popup.
    KSGame* hub = KSGame::GetInstance();
    return hub && hub->getGameLoadingCompleted();
}

void HideSpinner(const char* tag) {
    if (KSGameDelegate* game = KSGame::GetKSGameDelegate()) game->HideLoadSpinner(tag);
}

void Show(zobrin::ZBRDrawable* object, bool shown) {
    if (object) object->SetVisible(shown);
}

}  // namespace

// ---- Model ----

EmailValidationModel::EmailValidationModel() : m_countdownStart(EmailValidationWidgetView::Now()) {}

int64_t EmailValidationModel::GetRemainingTime() const {
    // In seconds, and it goes negative once the time is over: a start of 1000 with a length of 300
    // gives 180 at 1120 and -5 at 1305.
    return m_countdownStart + m_countdownLength - EmailValidationWidgetView::Now();
}

void EmailValidationModel::RestartCountdown(int64_t length) {
    m_countdownStart = EmailValidationWidgetView::Now();
    m_countdownLength = length;
}

// ---- View ----

int64_t EmailValidationWidgetView::Now() {
    // Whole seconds, the fraction dropped. The countdown and the poll wait both use this clock, so
    // their differences are in seconds too.
    return KSUserDataManager::DeviceMilliseconds() / 1000;
}

EmailValidationWidgetView::EmailValidationWidgetView()
    : KSWidgetView("EmailValidationWidget"), pollStart(Now()) {}

EmailValidationWidgetView::~EmailValidationWidgetView() {
    // A widget destroyed without unloading must not be told of a late answer.
    if (KSUserDataManager* users = KSGame::GetUserDataManager())
        for (const char* tag : {kVerifiedTag, kUnlinkTag, kSendEmailTag, kLinkTag, kLogoutTag})
            users->RemoveUIRefreshDelegate(tag, this);
}

int64_t EmailValidationWidgetView::GetRemainingTime() const {
    // The poll wait, not the countdown, which is the model's method of the same name.
    return pollStart + pollInterval - Now();
}

zobrin::ZBRDrawable* EmailValidationWidgetView::CreateCustomObject(engine::String* frameName,
                                                                   const zobrin::layoutData& entry,
                                                                   bool animated) {
    if (entry.type == "Label") {
        // The slot is the address of the member, so the assignment below fills the member itself.
        // A label the layout lacks leaves its member unset, which is why later uses test for null.
        zobrin::KSBMFontLabel** slot = entry.name == "Title"          ? &titleLabel
                                       : entry.name == "EmailAddress" ? &addressLabel
                                       : entry.name == "Timer"        ? &timerLabel
                                                                      : nullptr;
        if (!slot) return nullptr;
        *slot = LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>("", frameName, entry);
        return *slot;
    }
    if (entry.type != "Button") return nullptr;
    // Both resend buttons share one callback and start hidden: ArrangeLayoutObjects shows the
    // first, and a confirmed resend swaps it for the second.
    const auto resend = engine::callfuncO_selector(&EmailValidationWidgetView::SendLinkAgainBtnClicked);
    zobrin::KSButton* button = nullptr;
    if (entry.name == "EditHereBtn") {
        button = editButton =
            AddButtonFromLayout(frameName, entry, animated,
                                engine::callfuncO_selector(&EmailValidationWidgetView::EditHereBtnClicked));
    } else if (entry.name == "SendLinkAgain1Btn") {
        button = firstResendButton = AddButtonFromLayout(frameName, entry, animated, resend);
        button->SetVisible(false);
    } else if (entry.name == "SendLinkAgain2Btn") {
        button = secondResendButton = AddButtonFromLayout(frameName, entry, animated, resend);
        button->SetVisible(false);
    }
    return button;
}

void EmailValidationWidgetView::OnInitcompleted() {
    // Opened without a countdown (a sign-up reply without its time left), the
    // address still gets the loading flow's full time rather than expiring
    // on the first frame and taking the new login with it.
    auto* model = GetModel<EmailValidationModel>();
    if (model && model->getTimer() <= 0) model->RestartCountdown(kFullCountdown);
    ShowWebViews(false);
    ArrangeLayoutObjects();
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KSGameDelegate* game = KSGame::GetKSGameDelegate();
    const std::string openedFrom = GameLoaded() && game ? "open_from_" + game->getActiveScreenName()
                                                        : std::string("open_from_main_lobby");
    KestovaAnalyticsManager::GetInstance()->TrackGUI("verification", "trigger", "",
                                                     std::to_string(casino->GetPrimaryCurrency()),
                                                     std::to_string(casino->GetXP()), "", 3, openedFrom, "");
}

void EmailValidationWidgetView::ArrangeLayoutObjects() {
    if (titleLabel) titleLabel->SetText(PopupText("VerifyAccountPopupTitle", "VERIFY YOUR EMAIL"));
    if (addressLabel) {
        // Without a user record the reward wording is chosen, as for a player whose record does
        // not say the reward was given.
        KSUserData* record = KSGame::GetUserData();
        const std::string message =
            record && record->GetSSORewardedStatus()
                ? PopupText("VerifyAccountEmailSentText",
                            "Please click the link on the verification email we sent to\n")
                : PopupText(
                      "VerifyAccountToRewardText",
                      "In order to collect your reward, please click the link\n on the verification email "
                      "we sent to\n");
        const std::string text = message + AddressBeingVerified();
        addressLabel->SetText(text);
        // A text of three lines or more is moved by 10 to fit. The first fallback has one line
        // break and stays; the second has two and moves. The shift adds to the present position,
        // so running this method again on the same label would move it further.
        if (std::count(text.begin(), text.end(), '\n') >= 2)
            addressLabel->SetCenterY(addressLabel->GetCenterY() + 10);
    }
    Show(firstResendButton, true);
    Show(GetLayoutObjectByName("BottomLine2"), false);
}

void EmailValidationWidgetView::OnViewUpdate() {
    // The label doubles as the running flag: while it is null there is no countdown, no polling
    // and no expiry.
    if (!timerLabel) return;
    auto* model = GetModel<EmailValidationModel>();
    // A missing model counts as run out and starts the log-out chain on this frame.
    const int64_t remaining = model ? model->GetRemainingTime() : 0;
    KSUserDataManager* users = KSGame::GetUserDataManager();
    // Published before the expiry test, so the manager also receives the final value of zero or
    // less.
    if (users) users->setVerifyEmailTimer(static_cast<int32_t>(remaining));
    if (remaining > 0) {
        CheckIsEmailVerified();
        timerLabel->SetText(KSTimeUtils::FormatTimeToHMS(remaining));
        return;
    }
    // Run out: the label keeps its last text and this never runs again.
    timerLabel = nullptr;
    // Expiry runs the chain whether or not verification is immediate; that setting only decides
    // what a close does.
    StartLogoutChain();
}

void EmailValidationWidgetView::StartLogoutChain() {
    // The log-out clears the stored address; the unlink after it needs it
    // still, and so does a close that runs the chain again after an unlink
    // without answer.
    const std::string stored = AddressBeingVerified();
    if (!stored.empty()) expiredAddress = stored;
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->Logout(this, true);
}

void EmailValidationWidgetView::CheckIsEmailVerified() {
    // Due once the wait has reached zero: with a start of 100 and an interval of 5, second 104
    // still waits and second 105 asks. An interval of -1, set once the address is verified, turns
    // polling off. The wait is restarted by the reply, not here.
    if (GetRemainingTime() >= 1 || pollInterval <= 0) return;
    if (KSUserDataManager* users = KSGame::GetUserDataManager())
        users->IsEmailVerified(AddressBeingVerified(), this);
}

void EmailValidationWidgetView::PlayerAction(const char* label) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager::GetInstance()->TrackAnalyticsEvent(
        "player_action", "verification", label, "", "", "", std::to_string(casino->GetPrimaryCurrency()),
        std::to_string(casino->GetXP()), std::to_string(casino->GetSecondaryCurrency()), 3);
}

void EmailValidationWidgetView::SendLinkAgainBtnClicked(engine::Object*) {
    PlayerAction("resend_email");
    // Only the request goes out here; the buttons and the countdown change when the server
    // confirms it in UpdateUIAfterFetchingData.
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->SendEmail(this);
}

void EmailValidationWidgetView::EditHereBtnClicked(engine::Object*) {
    PlayerAction("edit_email");
    // This popup is told to close before the edit popup is loaded, the same order as in
    // CloseAndGoOn.
    if (parent) parent->TriggerClose();
    ShowWebViews(true);
    if (KSGame* hub = KSGame::GetInstance()) hub->LoadPopup("EditEmailPopup", true, false, nullptr);
}

bool EmailValidationWidgetView::ShouldInitiateCloseAction() {
    // Once the log-out chain has failed the close lets the player go, as it
    // does after an expired countdown's chain failed: waiting for a server
    // that does not answer would keep them here for good. What the server did
    // not confirm stays as it was: a log-out without answer keeps the stored
    // address, an unlink without answer leaves the account on the server.
    if (chainFailed) return true;
    KSUserDataManager* users = KSGame::GetUserDataManager();
    // An account that must verify at once may not simply close; without a manager the close is
    // allowed.
    return !(users && users->getIsImmediateVerification());
}

void EmailValidationWidgetView::ClosingParent() {
    // A refused close becomes a log-out: the popup stays until the unlink reply calls
    // CloseAndGoOn. If the chain fails instead, chainFailed lets the next close through.
    if (!ShouldInitiateCloseAction()) {
        StartLogoutChain();
        return;
    }
    ShowWebViews(true);
    if (GameLoaded()) {
        // Opened without parameters, so unlike CloseAndGoOn this does not pass the
        // immediate-verification flag on.
        KSGame::GetInstance()->LoadPopup("SingleSignOnPopup", true, false, nullptr);
    } else {
        KSSequenceController::GetInstance()->SuspendAllParallelSequencer();
        KSGame::GetInstance()->InitiateLoading(true, false);
    }
}

void EmailValidationWidgetView::CloseAndGoOn(bool withParameters) {
    if (parent) parent->TriggerClose();
    ShowWebViews(true);
    // Before the game has loaded, the popup stands in the way of the start-up, so going on means
    // resuming the loading rather than opening the sign-on popup.
    if (!GameLoaded()) {
        KSSequenceController::GetInstance()->SuspendAllParallelSequencer();
        KSGame::GetInstance()->InitiateLoading(true, false);
        return;
    }
    auto* model = GetModel<EmailValidationModel>();
    engine::Dictionary* parameters = nullptr;
    // The parameters stay null unless the model asks for immediate verification. This reads the
    // model's flag, while the close rule reads the manager's.
    if (withParameters && model && model->getImmediateVerification()) {
        parameters = engine::Dictionary::create();
        parameters->setObject(zobrin::ZBRString::createWithBool(true), "ImmediateVerification");
    }
    KSGame::GetInstance()->LoadPopup("SingleSignOnPopup", true, false, parameters);
}

void EmailValidationWidgetView::OnViewUnload() {
    // The registrations go first, so a reply that comes after the unload no longer reaches this
    // view.
    if (KSUserDataManager* users = KSGame::GetUserDataManager())
        for (const char* tag : {kVerifiedTag, kUnlinkTag, kSendEmailTag, kLinkTag, kLogoutTag})
            users->RemoveUIRefreshDelegate(tag, this);
    PlayerAction("close");
}

void EmailValidationWidgetView::UpdateUIAfterFetchingData(const std::string& tag, bool success,
                                                          engine::Object* reply) {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    // Null when the reply is missing or is not a dictionary.
    auto* answer = dynamic_cast<engine::Dictionary*>(reply);
    auto* model = GetModel<EmailValidationModel>();
    if (tag == kVerifiedTag && success) {
        HideSpinner(kVerifiedTag);
        const int verified = zobrin::IntMember(answer, "verified");
        if (verified == 1 || verified == 2) {
            // The mark of a link under way is written and saved before the request, so it is
            // already on record if the game ends before the link's reply.
            Settings()->setString("email", "INCOMPLETE_SWITCHACCOUNT");
            Settings()->synchronize();
            // Stops the polling while the link request runs; a failed link sets the interval back
            // to 5.
            pollInterval = -1;
            if (users) {
                users->setIsVerified(true);
                users->UpdateSocialLogin("email", "", AddressBeingVerified(), this);
            }
            return;
        }
        // Not verified yet: the next wait runs from this reply, and it lengthens from 5 to 10 and
        // then to 30 seconds as the count of replies climbs.
        pollStart = Now();
        ++unverifiedReplies;
        if (unverifiedReplies >= 31) {
            pollInterval = 30;
        } else {
            ++unverifiedReplies;
            pollInterval = unverifiedReplies >= 16 ? 10 : 5;
        }
    } else if (tag == kVerifiedTag) {
        // A check without an answer waits its interval like an unverified
        // one: due again on the next frame, each try's load spinner would
        // block touches through a failing server's every frame.
        pollStart = Now();
    } else if (tag == kSendEmailTag && success) {
        HideSpinner(kSendEmailTag);
        // Only the server's success sent a link: a refusal leaves the first
        // resend button and the countdown the player had.
        if (zobrin::IntMember(answer, "status") != 200) return;
        Show(firstResendButton, false);
        Show(GetLayoutObjectByName("BottomLine1"), false);
        Show(secondResendButton, true);
        Show(GetLayoutObjectByName("BottomLine2"), true);
        const bool immediate = users && users->getIsImmediateVerification();
        // Immediate verification always gets a fresh 300 seconds. Otherwise only a shorter timer
        // is replaced: 120 becomes 300, while 3600 keeps running, so a resend does not cut the
        // player's time.
        if (model && (immediate || model->getTimer() < kFullCountdown))
            model->RestartCountdown(kFullCountdown);
    } else if (tag == kLinkTag) {
        if (!success) {
            // Polling is switched on again, so the next check, 5 seconds on, finds the address
            // verified and sends the link once more. Without the new interval the link would not
            // be retried.
            if (users) users->RemoveLoginOnContinue("email", nullptr);
            pollStart = Now();
            pollInterval = 5;
            return;
        }
        // Two statuses are read: the outer one must be 200 for the request itself, and the one
        // inside "data" tells how the link turned out.
        auto* data = answer ? dynamic_cast<engine::Dictionary*>(answer->objectForKey("data")) : nullptr;
        if (zobrin::IntMember(answer, "status") != 200 || !data) return;
        if (zobrin::IntMember(data, "status") == 2) {
            // The address belongs to another account: the switch popup comes from the manager.
            if (parent) parent->TriggerClose();
            ShowWebViews(true);
            return;
        }
        CloseAndGoOn(true);
    } else if (tag == kLogoutTag && success) {
        if (users) users->UnlinkExpiredEmail(expiredAddress, this);
    } else if (tag == kUnlinkTag && success) {
        CloseAndGoOn(true);
    } else if (tag == kLogoutTag || tag == kUnlinkTag) {
        // The popup stays open and nothing is retried here; the flag only makes
        // ShouldInitiateCloseAction allow the next close.
        chainFailed = true;
    }
}

}  // namespace kestova
