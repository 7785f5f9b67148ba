/*
 * Builds the two-account comparison from layout entries and carries out the player's choice.
 * CreateCustomObject makes the pieces one entry at a time: values of the current account come from
 * the game's managers, those of the other account from the model, with zeros when there is no
 * model. Each button passes this view as delegate to the user-data manager, and
 * UpdateUIAfterFetchingData finishes the job when the answer arrives. The stored
 * INCOMPLETE_SWITCHACCOUNT entry marks an open choice: it is blanked when the move has been
 * answered or the player has settled on the current account.
 */
#include "account/SwitchAccountsWidget.h"

#include "account/AccountWidgetSupport.h"
#include "account/KSFacebookAdapter.h"
#include "account/KSSocialLoginAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Dictionary.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRDebugLog.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSMeterObject.h"
#include "framework/ui/text/CustomFontVO.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSLevelManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/hub/KSSequenceController.h"
#include "net/assets/RemoteImageWidget.h"

namespace kestova {

namespace {

namespace aw = accountwidgets;

// The model's constructor makes folders of this name under "Download" and "Assets", so the two
// places must change together.
constexpr const char* kPictureFolder = "SingleSignOn";
constexpr const char* kManageAccountPopup = "SingleSignOnPopup";

KSUserDataManager* Users() {
    return KSGame::GetUserDataManager();
}

// Empty when there is no user-data manager, so callers can join or compare the result without a
// check of their own.
std::string BlobId() {
    KSUserDataManager* users = Users();
    return users ? users->GetBlobID() : std::string();
}

std::string GooglePictureURL() {
    const std::string url = aw::Settings()->getString("GOOGLE_PROFILEPIC_URL", "");
    // The address may name the player: release builds leave it out.
    zobrin::ZBRDebugLog("GOOGLE_PROFILEPIC_URL %s", url.c_str());
    return url;
}

std::string FacebookPictureURL(const std::string& userId) {
    std::string noToken;
    return zobrin::ZBRUtils::GetFacebookProfilePicURL(userId, "square", 150, 150, noToken);
}

// Starts the loading again. With the loading screen, the parallel sequencers are suspended first,
// so that their steps do not run on beside the new loading.
void RestartLoading(bool withoutLoadingScreen) {
    KSGame* hub = KSGame::GetInstance();
    if (!withoutLoadingScreen) {
        if (KSSequenceController* sequencer = KSSequenceController::GetInstance())
            sequencer->SuspendAllParallelSequencer();
    }
    hub->InitiateLoading(true, withoutLoadingScreen);
}

}  // namespace

SwitchAccountsWidgetModel::SwitchAccountsWidgetModel() {
    zobrin::ZBRFileSaverAdapter::CreateFolderInPath(
        zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments("Download/SingleSignOn"));
    zobrin::ZBRFileSaverAdapter::CreateFolderInPath(
        zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments("Assets/SingleSignOn"));
}

void SwitchAccountsWidgetModel::OnModelUnload() {
    zobrin::ZBRFileSaverAdapter::RemoveFileInDocuments("Assets/SingleSignOn");
}

// Repeats the removal done in OnViewUnload, for a view destroyed without being unloaded: an answer
// arriving later would otherwise be delivered to a dead object.
SwitchAccountsWidgetView::~SwitchAccountsWidgetView() {
    ForgetRegistrations();
}

// Takes the view off both keys, whichever button was tapped, so the callers need not know which
// request is still pending.
void SwitchAccountsWidgetView::ForgetRegistrations() {
    if (KSUserDataManager* users = Users()) {
        users->RemoveUIRefreshDelegate(KSUserDataManager::kSyncBlobIDKey, this);
        users->RemoveUIRefreshDelegate(KSUserDataManager::kLogoutKey, this);
    }
}

std::string SwitchAccountsWidgetView::LoginType() const {
    return Model() ? Model()->loginType : std::string();
}

// Scales the model's level factor to a fraction of the bar: 499999997952 gives 0.5, and a missing
// model gives an empty bar. The result is not clamped here.
float SwitchAccountsWidgetView::SetProgression() const {
    const double factor = Model() ? Model()->levelFactor : 0;
    return static_cast<float>(factor / kLevelFactorScale);
}

zobrin::KSBMFontLabel* SwitchAccountsWidgetView::BalanceLabel(int64_t amount, engine::String* frameName,
                                                              const zobrin::layoutData& entry) {
    // FormatCurrency sets digitClass along with the text. Only 0 selects the small scale; the
    // starting value 1 stands for the normal one.
    int digitClass = 1;
    const std::string text = zobrin::ZBRUtils::FormatCurrency(amount, &digitClass);
    auto* label = LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(text, frameName, entry);
    // Long full-length amounts take the small scale, for both balances alike.
    zobrin::CustomFontVO* scale =
        GetCustomFontVOFromConfig(digitClass == 0 ? "NewCoinValue:Small" : "NewCoinValue");
    // The font size of the config entry serves as a scale factor here. Without that entry the
    // label keeps the scale it was made with.
    if (label && scale) label->SetScaleFromCenter(scale->getFontSize());
    return label;
}

// The old side looks for a login other than the added one, Facebook before Google; the new side
// shows the added login itself. With Google just added and Facebook signed in, the old picture is
// Facebook's and the new one Google's. An added Apple or e-mail login requests no new picture.
zobrin::ZBRDrawable* SwitchAccountsWidgetView::ProfilePicture(engine::String* frameName,
                                                              const zobrin::layoutData& entry,
                                                              bool animated) {
    const bool old = entry.name == "OldProfilePic";
    auto* picture = new zobrin::RemoteImageWidget(entry.name, true);
    picture->setResourceExtention("jpeg");
    picture->InitWithLayoutData(entry);
    const std::string type = LoginType();
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    const float width = entry.w / 2;
    const float height = entry.h / 2;
    if (old) {
        if (facebook->IsLoggedIn() && type != "facebook") {
            const std::string id = facebook->GetUserID();
            // The name prefixes differ between the old and the new side and between the two
            // services, so that all pictures can lie in one folder without replacing each other.
            picture->InitializeInFolder(kPictureFolder, "SSO_OLD" + id, FacebookPictureURL(id), width,
                                        height);
        } else if (KSSocialLoginAdapter::GetInstance()->GetGoogleSignInStatus() && type != "google") {
            picture->InitializeInFolder(kPictureFolder, "SSO_OLDGP_" + BlobId(), GooglePictureURL(), width,
                                        height);
        }
    } else if (type == "facebook") {
        const std::string id = facebook->GetUserID();
        picture->InitializeInFolder(kPictureFolder, "SSO_NEW" + id, FacebookPictureURL(id), width, height);
    } else if (type == "google") {
        picture->InitializeInFolder(kPictureFolder, "SSO_NEWGP_" + BlobId(), GooglePictureURL(), width,
                                    height);
    }
    // A picture that is not shown yet, or was not requested at all, leaves the layout's own object
    // in its place.
    if (picture->GetImageStatus() != zobrin::RemoteImageWidget::kImageShown)
        addDisplayChild(zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated));
    AddWidget(picture);
    return picture;
}

// Chooses by the entry's type first and its name second; a pair that is not known here gives null.
// The labels and meters made on the way are also kept in fields for the getters.
zobrin::ZBRDrawable* SwitchAccountsWidgetView::CreateCustomObject(engine::String* frameName,
                                                                  const zobrin::layoutData& entry,
                                                                  bool animated) {
    const std::string& name = entry.name;
    if (entry.type == "Label") {
        if (name == "Title")
            return LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(aw::PopupText("SwitchAccountPopupTitle"),
                                                                    frameName, entry);
        if (name == "SwitchConfirmationText")
            return LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(aw::PopupText("SwitchConfirmationText"),
                                                                    frameName, entry);
        if (name == "NewLevel" || name == "OldLevel") {
            // The new side reads the model, the old side the running game. Balances and meters
            // below follow the same split.
            const int64_t level = name == "NewLevel" ? (Model() ? Model()->level : 0)
                                                     : KSLevelManager::GetInstance()->GetCurrentLevel();
            auto* label =
                LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(std::to_string(level), frameName, entry);
            if (label) label->SetAlignment(0);
            (name == "NewLevel" ? newLevelLabel : oldLevelLabel) = label;
            return label;
        }
        // The entries named after coins show the energy balance: the model's energy on the new
        // side, the casino manager's secondary currency on the old one.
        if (name == "NewCoinValue")
            return newBalanceLabel = BalanceLabel(Model() ? Model()->energy : 0, frameName, entry);
        if (name == "OldCoinValue")
            return oldBalanceLabel =
                       BalanceLabel(KSCasinoManager::GetInstance()->GetSecondaryCurrency(), frameName, entry);
        return nullptr;
    }
    if (entry.type == "Rect") {
        if (name == "NewCoinIcon" || name == "OldCoinIcon") {
            // The icon is loaded from the app bundle, so it needs neither an address nor the
            // picture folder.
            auto* icon = new zobrin::RemoteImageWidget(name, false);
            icon->InitWithLayoutData(entry);
            icon->InitializeWithLocalImage(
                "CoinIconInRewarding",
                zobrin::ZBRFileSaverAdapter::GetFilePathInBundle("CoinIconInRewarding", "png"), entry.w / 2,
                entry.h / 2);
            icon->SetVisibility(true);
            AddWidget(icon);
            return icon;
        }
        if (name == "OldProfilePic" || name == "NewProfilePic")
            return ProfilePicture(frameName, entry, animated);
        return nullptr;
    }
    if (entry.type == "Button") {
        if (name == "SwitchAccountBtn")
            return aw::MakeButton(
                this, frameName, entry, animated,
                engine::callfuncO_selector(&SwitchAccountsWidgetView::OnSwitchAccountBtnClicked));
        if (name == "ContinuePlayingBtn")
            return aw::MakeButton(
                this, frameName, entry, animated,
                engine::callfuncO_selector(&SwitchAccountsWidgetView::OnContinuePlayingBtnClicked));
        return nullptr;
    }
    if (entry.type == "Meter" && (name == "NewLevelMeter" || name == "OldLevelMeter")) {
        auto* meter = zobrin::CreateObjectFromLayout<zobrin::KSMeterObject>(frameName, entry, animated);
        addDisplayChild(meter);
        if (name == "NewLevelMeter") {
            meter->SetMeterTo(SetProgression());
            newLevelMeter = meter;
        } else {
            meter->SetMeterTo(KSLevelManager::GetInstance()->GetLevelBarProgress());
            oldLevelMeter = meter;
        }
        return meter;
    }
    return nullptr;
}

void SwitchAccountsWidgetView::OnInitcompleted() {
    aw::ShowHTMLViews(false);
}

void SwitchAccountsWidgetView::OnViewUnload() {
    ForgetRegistrations();
}

// Fills the two fields that the switch passes to SyncBlobID. An e-mail login has its address as
// the id and no separate e-mail; a type outside these four leaves both fields as they were.
void SwitchAccountsWidgetView::GetEmailAndId() {
    const std::string type = LoginType();
    KSSocialLoginAdapter* social = KSSocialLoginAdapter::GetInstance();
    if (type == "apple") {
        loginEmail = social->GetAppleLoginEmail();
        loginId = social->GetAppleId();
    } else if (type == "google") {
        loginEmail = social->GetGoogleLoginEmail();
        loginId = social->GetGoogleId();
    } else if (type == "facebook") {
        loginEmail = social->GetFacebookLoginEmail();
        loginId = social->GetFacebookId();
    } else if (type == "email") {
        loginEmail.clear();
        loginId = aw::LoggedInEmail();
    }
}

// Checks each login by itself, because several can be signed in at once: with "google" just added,
// an Apple and a Facebook login are both ended.
void SwitchAccountsWidgetView::RemoveLogins() {
    const std::string type = LoginType();
    KSSocialLoginAdapter* social = KSSocialLoginAdapter::GetInstance();
    if (type != "apple" && social->GetAppleSignInStatus()) social->ShowAppleLogout();
    if (type != "google" && social->GetGoogleSignInStatus()) social->ShowGoogleLogout();
    if (type != "facebook" && KSFacebookAdapter::GetInstance()->IsLoggedIn()) {
        social->ShowFBLogout();
        // The Facebook id is also held by the user data and the analytics, so it is blanked there
        // along with the log-out.
        if (KSUserDataManager* users = Users()) users->SetFacebookID("");
        KestovaAnalyticsManager::GetInstance()->InitializeInHouseAnalyticsWithFBID("");
    }
    // The log-out below would end the very e-mail login that the player is switching to.
    if (type == "email") return;
    if (!aw::LoggedInEmail().empty()) {
        // No delegate is passed: an answer delivered to this view under the log-out key would be
        // taken as "Continue playing" having succeeded.
        if (KSUserDataManager* users = Users()) users->Logout(nullptr, true);
    }
}

// A name that the layout does not hold is passed over.
void SwitchAccountsWidgetView::DisableLayoutButton(const std::string& name) {
    if (auto* button = GetLayoutObjectByName<zobrin::KSButton>(name)) button->DisableButton();
}

void SwitchAccountsWidgetView::EnableLayoutButton(const std::string& name) {
    if (auto* button = GetLayoutObjectByName<zobrin::KSButton>(name)) button->EnableButton();
}

void SwitchAccountsWidgetView::OnSwitchAccountBtnClicked(engine::Object*) {
    // The other choice is blocked while this one runs. A failed or refused move enables it again
    // in UpdateUIAfterFetchingData.
    DisableLayoutButton("ContinuePlayingBtn");
    GetEmailAndId();
    RemoveLogins();
    const std::string oldBlobId = BlobId();
    const std::string newBlobId = Model() ? Model()->newBlobId : std::string();
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager::GetInstance()->TrackAnalyticsEvent(
        "player_action", "manage_account", "switch_account", "switch", newBlobId, BlobId(),
        std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()),
        std::to_string(casino->GetSecondaryCurrency()), 3);
    // The current record stays until the server has moved the device: the
    // reload that follows makes the new one, and a refused or failed move
    // leaves the player's progress as it was.
    if (KSUserDataManager* users = Users())
        users->SyncBlobID(newBlobId, oldBlobId, loginId, loginEmail, LoginType(), this);
}

// The first tap asks the user data to drop the added login. For an e-mail login the method then
// waits for the server's answer; the other types settle on the current account at once.
void SwitchAccountsWidgetView::OnContinuePlayingBtnClicked(engine::Object*) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager::GetInstance()->TrackAnalyticsEvent(
        "player_action", "manage_account", "switch_account", "continue", "", BlobId(),
        std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()),
        std::to_string(casino->GetSecondaryCurrency()), 3);
    DisableLayoutButton("SwitchAccountBtn");
    const std::string type = LoginType();
    if (type == "email" && emailLogoutFailed) {
        // Waiting again for a server that did not answer would keep the
        // player on a popup with no other way out. The log-out goes once more
        // without holding them, and the choice stays unsettled until it is
        // confirmed: the next start logs the e-mail login out again.
        KSUserDataManager* users = Users();
        if (users && !aw::LoggedInEmail().empty()) users->Logout(nullptr, false);
        GoOnWithCurrentAccount();
        return;
    }
    if (KSUserDataManager* users = Users()) users->RemoveLoginOnContinue(type, this);
    // Going on here would close the popup before it is known whether the log-out worked.
    if (type == "email") return;
    SettleOnCurrentAccount();
}

// Blanking the stored entry closes the choice for good. A path that must leave it open, as after a
// failed log-out, calls GoOnWithCurrentAccount directly.
void SwitchAccountsWidgetView::SettleOnCurrentAccount() {
    aw::StoreNow("INCOMPLETE_SWITCHACCOUNT", "");
    GoOnWithCurrentAccount();
}

void SwitchAccountsWidgetView::GoOnWithCurrentAccount() {
    // Closing the host may end this view as well, so the rest of the method uses no member.
    aw::CloseHost(parent);
    aw::ShowHTMLViews(true);
    KSGame* hub = KSGame::GetInstance();
    if (hub->getGameLoadingCompleted()) {
        hub->LoadPopup(kManageAccountPopup, true, false, nullptr);
        if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate())
            delegate->SSOSyncingWithoutReloadSuccess();
    } else {
        // The choice came up during the loading, which now starts over with its loading screen.
        RestartLoading(false);
    }
}

void SwitchAccountsWidgetView::UpdateUIAfterFetchingData(const std::string& key, bool success,
                                                         engine::Object* data) {
    if (key == KSUserDataManager::kLogoutKey) {
        // A failed log-out only raises the flag. The popup stays, and the next tap on "Continue
        // playing" takes the path that does not wait.
        if (success)
            SettleOnCurrentAccount();
        else
            emailLogoutFailed = true;
        return;
    }
    if (key != KSUserDataManager::kSyncBlobIDKey) return;
    // The popup has no other way out: after a failed or refused move the
    // player may still leave it.
    if (!success) {
        EnableLayoutButton("ContinuePlayingBtn");
        return;
    }
    aw::StoreNow("INCOMPLETE_SWITCHACCOUNT", "");
    auto* reply = dynamic_cast<engine::Dictionary*>(data);
    // The success flag tells that an answer came; the status inside it tells whether the server
    // agreed to the move.
    if (zobrin::IntMember(reply, "status") != 200) {
        EnableLayoutButton("ContinuePlayingBtn");
        return;
    }
    engine::Dictionary* moved = zobrin::DictionaryMember(reply, "data");
    if (!moved) return;
    // The device already has the blob named in the answer, so there is nothing to reload and the
    // manage-account popup is enough.
    if (zobrin::TextMember(moved, "blobId") == BlobId()) {
        aw::CloseHost(parent);
        aw::ShowHTMLViews(true);
        KSGame::GetInstance()->LoadPopup(kManageAccountPopup, true, false, nullptr);
        return;
    }
    // The device is the other account's now: the calls of the one left wait for it.
    if (KSUserDataManager* users = Users()) users->LeavePlayer();
    // A game that had finished loading reloads without the loading screen; one still loading
    // suspends its sequencers and starts over with the screen.
    RestartLoading(KSGame::GetInstance()->getGameLoadingCompleted());
}

}  // namespace kestova
