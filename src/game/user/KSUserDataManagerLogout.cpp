// Undoing logins and deleting the account on the server: the e-mail log-out,
// the removal of every login or of the one the player continues without,
// and the account's clearing.
#include "account/KSFacebookAdapter.h"
#include "account/KSSocialLoginAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "framework/core/ZBRDebugLog.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSSequenceController.h"
#include "game/user/KSRecordRead.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/KSGenericUtils.h"

namespace kestova {

namespace {

// Ends the player's logins and clears the account on the server. Logout and DeleteAccount work
// alike: they register the delegate under a key, send the call and can show a spinner under that
// key, and the success or failure handler hides the spinner and answers the delegate by the same
// key. The removal methods check the state of a login before they end it. The e-mail login is a
// text in the user defaults, where empty means none; it is blanked only once the server has
// confirmed the log-out.
constexpr const char* kEmailLoggedInKey = "EMAIL_LOGGED_IN";

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

// Does nothing while the game has no delegate. The tag that showed a spinner must also hide it, so
// each pair of calls shares one key.
void Spinner(const char* tag, bool show) {
    KSGameDelegate* delegate = KSGame::GetKSGameDelegate();
    if (!delegate) return;
    if (show)
        delegate->ShowLoadSpinner(tag);
    else
        delegate->HideLoadSpinner(tag);
}

// Callers send this event before they check the login's state, so it also goes out when the player
// turns out not to be signed in.
void TrackDroppedLogin(const std::string& action, const char* label) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager::GetInstance()->TrackAnalyticsEvent(
        "player_action", action, label, "fail", "", "", std::to_string(casino->GetPrimaryCurrency()),
        std::to_string(casino->GetXP()), std::to_string(casino->GetSecondaryCurrency()), 3);
}

}  // namespace

void KSUserDataManager::Logout(KSUserDataUIRefreshDelegate* delegate, bool showSpinner) {
    // Registered before the call goes out, so that either handler finds the delegate under
    // kLogoutKey.
    AddUIRefreshDelegate(kLogoutKey, delegate);
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::LogoutSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::LogoutFailure), "Web.logout",
        Settings()->getString(kEmailLoggedInKey, ""), m_blobID, m_ksid, utils->GetPlatform(),
        utils->GetGameVersion(), zobrin::JSONRPCClient::kParamsEnd);
    if (showSpinner) Spinner(kLogoutKey, true);
}

void KSUserDataManager::LogoutSuccess(engine::Object* reply) {
    // The reply speaks of the player's account: release builds leave it out.
    zobrin::ZBRDebugLog("status = %s", zobrin::ZBRJSONParser::GetJsonString(reply).c_str());
    Spinner(kLogoutKey, false);
    // Blanked only on success: until then the removal methods still see an e-mail login and would
    // send the log-out again.
    Settings()->setString("", kEmailLoggedInKey);
    Settings()->synchronize();
    TriggerUIRefreshDelegate(kLogoutKey, true, reply);
}

// The stored e-mail login stays, so the log-out can be tried again. The delegate gets null, not
// the failure object.
void KSUserDataManager::LogoutFailure(engine::Object*) {
    Spinner(kLogoutKey, false);
    TriggerUIRefreshDelegate(kLogoutKey, false, nullptr);
}

void KSUserDataManager::FacebookSignOut() {
    KSSocialLoginAdapter::GetInstance()->ShowFBLogout();
    SetFacebookID("");
    KestovaAnalyticsManager::GetInstance()->InitializeInHouseAnalyticsWithFBID("");
    KSGame* hub = KSGame::GetInstance();
    // After loading, the sign-out ends here. During loading, the steps may already have used the
    // old login, so loading starts over.
    if (hub->getGameLoadingCompleted()) return;
    if (KSSequenceController* sequencer = KSSequenceController::GetInstance())
        sequencer->SuspendAllParallelSequencer();
    KSGameLoader* loader = KSGame::GetGameLoader();
    // Without a loader the reload flag is false.
    hub->InitiateLoading(true, loader && loader->GetFlagsForReload());
}

// The delegate travels only with the e-mail log-out: if no e-mail login is stored, nothing here
// calls it. A Facebook sign-out during loading restarts the loading before that log-out is sent.
void KSUserDataManager::RemoveAllLogins(KSUserDataUIRefreshDelegate* delegate) {
    KSSocialLoginAdapter* social = KSSocialLoginAdapter::GetInstance();
    if (social->GetAppleSignInStatus()) social->ShowAppleLogout();
    if (social->GetGoogleSignInStatus()) social->ShowGoogleLogout();
    if (KSFacebookAdapter::GetInstance()->IsLoggedIn()) FacebookSignOut();
    if (!Settings()->getString(kEmailLoggedInKey, "").empty()) Logout(delegate, false);
}

// At most one login is dropped, chosen by exact name; an unknown name does nothing. Only "email"
// passes the delegate on.
void KSUserDataManager::RemoveLoginOnContinue(const std::string& login,
                                              KSUserDataUIRefreshDelegate* delegate) {
    KSSocialLoginAdapter* social = KSSocialLoginAdapter::GetInstance();
    if (login == "apple") {
        TrackDroppedLogin("manage_account", "link_apple");
        if (social->GetAppleSignInStatus()) social->ShowAppleLogout();
    } else if (login == "google") {
        TrackDroppedLogin("manage_account", "link_google");
        if (social->GetGoogleSignInStatus()) social->ShowGoogleLogout();
    } else if (login == "facebook") {
        KSGame* hub = KSGame::GetInstance();
        // The popup that led here picks the action: "giftcenter" is reported as itself, any other
        // name, or no hub, as "manage_account".
        TrackDroppedLogin(hub && hub->getFbSyncPopupName() == "giftcenter" ? "giftcenter" : "manage_account",
                          "link_fb");
        if (KSFacebookAdapter::GetInstance()->IsLoggedIn()) FacebookSignOut();
    } else if (login == "email") {
        if (!Settings()->getString(kEmailLoggedInKey, "").empty()) Logout(delegate, true);
    }
}

void KSUserDataManager::DeleteAccount(KSUserDataUIRefreshDelegate* delegate) {
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    // User and platform are held in locals because the digest is made from the same values the
    // call sends. A change to one of them, or to their order in the joined text, must match what
    // the server computes.
    const std::string user = GetUserIdWithPrefix();
    const std::string platform = utils->GetPlatform();
    // The key is the deployment's request key; neither it nor the digest is logged.
    const std::string digest = zobrin::ZBRUtils::digestString(user + "|" + platform + "|" + getFBSecretKey());
    AddUIRefreshDelegate(kDeleteMyAccountKey, delegate);
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::DeleteAccountSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::DeleteAccountFailed), "User.clearData", user, platform,
        utils->GetGameVersion(), digest, zobrin::JSONRPCClient::kParamsEnd);
    Spinner(kDeleteMyAccountKey, true);
}

void KSUserDataManager::DeleteAccountSuccess(engine::Object* reply) {
    Spinner(kDeleteMyAccountKey, false);
    auto* answer = dynamic_cast<engine::Dictionary*>(reply);
    auto* status = answer ? dynamic_cast<engine::String*>(answer->objectForKey("status")) : nullptr;
    // "404" ("No such account") for the device's own blob id: the account is
    // gone on the server, as after a deletion whose reply was lost, and the
    // local account is to be wiped all the same.
    const std::string code = status ? status->getString() : std::string();
    // A reply in this handler can still mean failure. "200" clears; "404" clears only with a blob
    // id set; "500" or a missing status gives false, and the note of the seen record stays.
    const bool cleared = code == "200" || (code == "404" && !m_blobID.empty());
    if (cleared) {
        // The player's record is gone: a later empty read of the blob is a new player's.
        Settings()->RemoveObjectForKey(SeenBlobVersionKey(m_blobID));
        Settings()->synchronize();
    }
    TriggerUIRefreshDelegate(kDeleteMyAccountKey, cleared, nullptr);
}

// The seen-record note is kept, since no reply said that the account is gone.
void KSUserDataManager::DeleteAccountFailed(engine::Object*) {
    Spinner(kDeleteMyAccountKey, false);
    TriggerUIRefreshDelegate(kDeleteMyAccountKey, false, nullptr);
}

}  // namespace kestova
