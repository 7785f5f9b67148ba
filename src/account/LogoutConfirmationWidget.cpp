/*
 * Builds the two answers of the confirmation popup and carries out a confirmed unlink. Both
 * answers read the login type from the model. A social login is ended within the click and goes
 * straight to Finish, while the e-mail login waits for the server, whose answer arrives in
 * UpdateUIAfterFetchingData and reaches Finish only on success. Finish tells the asking widget,
 * closes the popup and brings back the HTML views hidden in OnInitcompleted.
 */
#include "account/LogoutConfirmationWidget.h"

#include "account/AccountWidgetSupport.h"
#include "account/KSFacebookAdapter.h"
#include "account/KSSocialLoginAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"

namespace kestova {

namespace {

namespace aw = accountwidgets;

// The analytics label of a login type; empty for a type that is none.
std::string UnlinkLabel(const std::string& loginType) {
    if (loginType == "apple") return "unlink_apple";
    if (loginType == "facebook") return "unlink_fb";
    if (loginType == "google") return "unlink_google";
    if (loginType == "email") return "unlink_email";
    // OnStayBtnClicked relies on this empty label to send no event for an unset or unknown type.
    return std::string();
}

}  // namespace

LogoutConfirmationWidget::~LogoutConfirmationWidget() {
    // Repeats the removal of OnViewUnload for a view destroyed without being unloaded, so that the
    // user data manager does not call a dead view.
    if (KSUserDataManager* users = KSGame::GetUserDataManager())
        users->RemoveUIRefreshDelegate(KSUserDataManager::kLogoutKey, this);
}

zobrin::ZBRDrawable* LogoutConfirmationWidget::CreateCustomObject(engine::String* frameName,
                                                                  const zobrin::layoutData& entry,
                                                                  bool animated) {
    if (entry.type == "Label" && entry.name == "Message")
        return LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(aw::PopupText("LogoutConfirmationText"),
                                                                frameName, entry);
    if (entry.type != "Button") return nullptr;
    if (entry.name == "StayBtn")
        return aw::MakeButton(this, frameName, entry, animated,
                              engine::callfuncO_selector(&LogoutConfirmationWidget::OnStayBtnClicked));
    if (entry.name == "LogOutBtn")
        return aw::MakeButton(this, frameName, entry, animated,
                              engine::callfuncO_selector(&LogoutConfirmationWidget::OnLogoutBtnClicked));
    return nullptr;
}

void LogoutConfirmationWidget::OnInitcompleted() {
    aw::ShowHTMLViews(false);
}

void LogoutConfirmationWidget::OnViewUnload() {
    if (KSUserDataManager* users = KSGame::GetUserDataManager())
        users->RemoveUIRefreshDelegate(KSUserDataManager::kLogoutKey, this);
}

void LogoutConfirmationWidget::OnStayBtnClicked(engine::Object*) {
    // Staying is tracked as a failed unlink: for the type "google" the event is "unlink_google"
    // with "fail".
    const std::string label = UnlinkLabel(Model() ? Model()->loginType : std::string());
    if (!label.empty()) aw::TrackManageAccount(label, "fail");
    aw::CloseHost(parent);
    aw::ShowHTMLViews(true);
}

void LogoutConfirmationWidget::OnLogoutBtnClicked(engine::Object*) {
    const std::string type = Model() ? Model()->loginType : std::string();
    KSSocialLoginAdapter* social = KSSocialLoginAdapter::GetInstance();
    if (type == "apple") {
        if (social->GetAppleSignInStatus()) social->ShowAppleLogout();
    } else if (type == "google") {
        if (social->GetGoogleSignInStatus()) social->ShowGoogleLogout();
    } else if (type == "facebook") {
        if (KSFacebookAdapter::GetInstance()->IsLoggedIn()) {
            social->ShowFBLogout();
            // The Facebook ID is cleared in the user data and in the analytics too, but only when
            // there was a login to end.
            if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->SetFacebookID("");
            KestovaAnalyticsManager::GetInstance()->InitializeInHouseAnalyticsWithFBID("");
            if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate())
                delegate->SSOSyncingWithoutReloadSuccess();
        }
    } else if (type == "email") {
        // The popup stays open here. Passing this view brings the answer to
        // UpdateUIAfterFetchingData, which does the tracking and finishing for e-mail.
        if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->Logout(this, true);
        return;
    } else {
        // An empty or unknown type does nothing and leaves the popup open.
        return;
    }
    // A social unlink is the platform's log-out only, reported as done
    // whether or not the platform had a login to end.
    aw::TrackManageAccount(UnlinkLabel(type), "success");
    Finish();
}

void LogoutConfirmationWidget::UpdateUIAfterFetchingData(const std::string& key, bool success,
                                                         engine::Object*) {
    if (key != KSUserDataManager::kLogoutKey || !success) return;
    aw::TrackManageAccount("unlink_email", "success");
    aw::StoreNow("EMAIL_LOGGED_IN", "");
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate())
        delegate->HideLoadSpinner(KSUserDataManager::kLogoutKey);
    // The stored login and the verified flag are reset before Finish, so that the asking widget's
    // LogOut runs with both already cleared.
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->setIsVerified(false);
    Finish();
}

void LogoutConfirmationWidget::Finish() {
    // The delegate is read and told before the popup closes, because it sits in the model that
    // this view owns. Without a delegate the popup just closes.
    if (Model() && Model()->delegate) Model()->delegate->LogOut();
    aw::CloseHost(parent);
    aw::ShowHTMLViews(true);
}

}  // namespace kestova
