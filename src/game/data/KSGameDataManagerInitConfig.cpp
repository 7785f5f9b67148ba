// The initial configuration: the first server call of every loading, and what
// its answer sets up (session, time stamps, service addresses, privacy rules,
// server ids and time, linked logins) before the game configuration checks.
#include "account/KSSocialLoginAdapter.h"
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSSequenceController.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/KSGenericUtils.h"
#include "store/KSInAppManager.h"

#include <cmath>
#include <ctime>
#include <limits>

namespace kestova {

namespace {

using zobrin::DictionaryMember;
using zobrin::FlagMember;
using zobrin::HasMember;
using zobrin::IntMember;
using zobrin::SecondsMember;
using zobrin::TextMember;

constexpr const char* kProgressNotice = "KSGameEvents::KSLoadingCompletedProcess";
// Serves both as the server method's name and as the text sent with the progress notice, so
// changing it changes both.
constexpr const char* kInitConfigMethod = "Game.getInitConfig";
// Set when the link call is sent, not when it succeeds, and cleared again if the call fails. While
// it is true no further link is started.
constexpr const char* kAppleLinkedKey = "APPLE_LINKED";
constexpr const char* kEmailLoggedInKey = "EMAIL_LOGGED_IN";
constexpr const char* kIncompleteSwitchKey = "INCOMPLETE_SWITCHACCOUNT";

// Posted once when the call has been sent and once when its answer arrives, before the answer is
// examined; a failed call gets only the first.
void PostProgress() {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        kProgressNotice, zobrin::ZBRString::createWithString(kInitConfigMethod));
}

void ReportError(const std::string& title, const std::string& message) {
    KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
        title, message, KSInhouseErrorTracker::GetFrameworkOwner());
}

}  // namespace

// ---- The call ----------------------------------------------------------------------------

void KSGameDataManager::GetInitConfig() {
    KestovaAnalyticsManager::GetInstance()->TrackStartGameLoading();
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    KSUserDataManager* users = KSGame::GetUserDataManager();
    // The details first: with a KS id stored by this version they complete the
    // id set-up, so the id sent beside them is the stored one.
    const std::string details = users ? users->GetKSUserDetails() : std::string();
    const std::string ksId = users ? users->GetKSID() : std::string();
    // The current Unix second is appended after a bar, as in "Game.getInitConfig|1700000000", so
    // calls made in different seconds carry different method texts.
    const std::string method = std::string(kInitConfigMethod) + "|" + std::to_string(std::time(nullptr));
    // The same object is the target of both callbacks, and exactly one parameter list follows the
    // method. The order of the parameters is what the server sees, and kParamsEnd must stay last
    // because it closes the list.
    zobrin::JSONRPCClient::CallServerMethodWithParamsDisableHashing(
        this, engine::callfuncO_selector(&KSGameDataManager::GetInitConfigSuccess), this,
        engine::callfuncO_selector(&KSGameDataManager::GetInitConfigFailed), method, utils->GetGameVersion(),
        utils->GetPlatform(), ksId, details, ksId, zobrin::JSONRPCClient::kParamsEnd);
    PostProgress();
}

// The answer is not looked at; the step is simply reported as failed to the sequence controller,
// as the success handler does for answers it cannot use.
void KSGameDataManager::GetInitConfigFailed(engine::Object*) {
    KSSequenceController::ProcessFailed(KSGameLoader::LoadingInitConfig);
}

void KSGameDataManager::ShowGDPR() {
    if (getIsGDPR())
        KSGenericUtils::GetInstance()->ShowWebView(
            getGDPRUrl(), getDismissibleGDPR() ? KSGenericUtils::WebViewClose::kDismissible
                                               : KSGenericUtils::WebViewClose::kNotDismissible);
}

// ---- Loading reports -----------------------------------------------------------------------

void KSGameDataManager::ResetInitConfigLoadingState() {
    m_socialUpdateStepReported = false;
    // Clearing the state makes pending false, so a link answer that arrives before another link is
    // started can still correct the stored flag but no longer reports loading steps.
    m_appleLink = AppleLinkState();
}

void KSGameDataManager::ReportSocialUpdateStep() {
    // The consent sequence's later steps share the key: a second report in the
    // same loading would answer the privacy notice for the player.
    if (m_socialUpdateStepReported) return;
    // Set before the report, so a call made from within ProcessCompleted would already be turned
    // away.
    m_socialUpdateStepReported = true;
    KSSequenceController::ProcessCompleted(KSGameLoader::LoadingCCPA);
}

// Needs the stored game configuration, so it is called only after CanLoadAfterSettingConfig has
// returned true, either by the answer's handler or by FinishAppleLink.
void KSGameDataManager::ReadCCPATexts() {
    engine::Dictionary* config = getGameConfig();
    setDismissableCCPA(FlagMember(config, "dismissibleCCPA"));
    setCCPATOSURL(TextMember(config, "CCPATOSUrl"));
    setCCPAPPURL(TextMember(config, "CCPAPPUrl"));
    setCCPAMessage(TextMember(config, "CCPAMessage"));
}

// Only the outcome matters here; the key and the data are ignored, and the owner decides what the
// result means for the loading.
void KSGameDataManager::AppleLinkDelegate::UpdateUIAfterFetchingData(const std::string&, bool success,
                                                                     engine::Object*) {
    m_owner->AppleLinkAnswered(success);
}

// The link's answer and the end of GetInitConfigSuccess can come in either order. Each marks its
// own part done, and whichever comes second calls FinishAppleLink, so the waiting steps are
// reported once.
void KSGameDataManager::AppleLinkAnswered(bool success) {
    if (!success) {
        // Not linked after all: the next loading links again.
        zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
        // Done before the pending test below, so a failure that belongs to an earlier loading
        // still allows a new link.
        settings->setBool(false, kAppleLinkedKey);
        settings->synchronize();
    }
    if (!m_appleLink.pending) return;  // a loading since, or the answer was given up on
    m_appleLink.answered = true;
    if (m_appleLink.handlerDone) FinishAppleLink();
}

// What the answer's handler left for the link's outcome, so the loading goes on.
void KSGameDataManager::FinishAppleLink() {
    // Copied first because the reset on the next line clears it. The reset in turn comes before
    // the reports, so a repeated answer finds nothing pending and anything the reports set in
    // motion starts from a clean state.
    const bool allowsLoading = m_appleLink.allowsLoading;
    m_appleLink = AppleLinkState();
    ReportSocialUpdateStep();
    // The same reports the handler makes itself when no link is pending: the configuration step
    // only if the checks allowed loading, the KS id step in either case.
    if (allowsLoading) {
        if (getIsCCPA()) ReadCCPATexts();
        KSSequenceController::ProcessCompleted(KSGameLoader::LoadingInitConfig);
    }
    KSSequenceController::ProcessCompleted(KSGameLoader::KSIDInitCompleted);
}

// ---- The answer ----------------------------------------------------------------------------

void KSGameDataManager::GetInitConfigSuccess(engine::Object* answer) {
    // Runs for every answer, including one that is rejected below.
    KSInAppManager::GetInstance()->ReconnectInappBilling();
    PostProgress();
    engine::Dictionary* config = dynamic_cast<engine::Dictionary*>(answer);
    if (!config) {
        // Leaving sandbox mode deletes its file, so an unreadable answer must not
        // count as "sandboxMode" false; the step is run again instead.
        engine::log("[KSGameDataManager] initial configuration answer is not a dictionary; ignored");
        KSSequenceController::ProcessFailed(KSGameLoader::LoadingInitConfig);
        return;
    }

    // Settled before this handler reads or writes any setting, since the Apple flag and the
    // unfinished account switch further down are kept there.
    if (FlagMember(config, "sandboxMode"))
        zobrin::ZBRUserDefaults::EnableSandbox();
    else
        zobrin::ZBRUserDefaults::DisableSandbox();

    // Leaves before any value is applied, so the session, ids and addresses of a deleted player's
    // answer are not taken over.
    if (FlagMember(config, "isDeletedUser")) {
        if (KSGame* hub = KSGame::GetInstance()) hub->DeleteAccount();
        KSSequenceController::ProcessFailed(KSGameLoader::LoadingInitConfig);
        return;
    }

    // Must precede the rest: it hands the user manager the KS id that GetKSID returns below and
    // the server time that GetCurrentServerTime is based on.
    ApplyInitConfigValues(config);

    KSUserDataManager* users = KSGame::GetUserDataManager();
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    KestovaAnalyticsManager* analytics = KestovaAnalyticsManager::GetInstance();
    KSGenericUtils* utils = KSGenericUtils::GetInstance();

    // Apple sign-in: the consent sequence waits for the link to be settled.
    m_appleLink = AppleLinkState();
    KSSocialLoginAdapter* social = KSSocialLoginAdapter::GetInstance();
    // Three outcomes: no Apple sign-in or already linked reports the consent step at once; a
    // sign-in without an id or user manager does the same and leaves the flag unset, so a later
    // loading tries again; otherwise the link is sent and the step waits for its answer.
    if (social->GetAppleSignInStatus() && !settings->getBool(kAppleLinkedKey, false)) {
        const std::string appleId = social->GetAppleId();
        if (appleId.empty() || !users) {
            ReportSocialUpdateStep();
        } else {
            // Set before the call, so that a failure answered during the call clears the flag
            // last. Setting it afterwards would overwrite that and block the next attempt.
            settings->setBool(true, kAppleLinkedKey);
            settings->synchronize();
            // Must be set before the call too: AppleLinkAnswered drops an answer that finds
            // nothing pending, and the consent step would then never be reported.
            m_appleLink.pending = true;
            users->UpdateSocialLogin("apple", social->GetAppleLoginEmail(), appleId, &m_appleLinkDelegate);
        }
    } else {
        ReportSocialUpdateStep();
    }
    // Fixed here for the rest of the handler, so every later test agrees on who reports the steps.
    // An answer already received leaves it true, because FinishAppleLink does not run until the
    // handler is done.
    const bool applePending = m_appleLink.pending;

    analytics->TrackInitConfigLoading();
    const std::string ksId = users ? users->GetKSID() : std::string();
    // An empty id is only reported here. Whether the loading goes on depends on the analytics
    // restart below, which is given the same id. The message tells whether the answer carried ids
    // at all.
    if (ksId.empty()) {
        ReportError("KS_ID is Empty", HasMember(config, "gameIdObject")
                                          ? "In GetInitConfigSuccess KS_ID is comming as empty from server"
                                          : "In GetInitConfigSuccess KS_ID is empty in client");
    }

    // Without a user manager the device clock stands in for the server's time.
    const int64_t serverNow =
        users ? users->GetCurrentServerTime() : static_cast<int64_t>(std::time(nullptr));
    if (!analytics->ReinitializeInHouseAnalyticsWithUser(ksId, "", serverNow)) {
        ReportError("Inhouse Analytics re-init failed",
                    "Here UserID : " + ksId + "\tInvocking Game.getInitConfig service call again");
        // The retry settles the Apple link on its own (the flag is set now).
        m_appleLink = AppleLinkState();
        // This exit comes before the game configuration is checked and before the configuration
        // counts as received, so the retry goes through those steps itself.
        KSSequenceController::ProcessFailed(KSGameLoader::LoadingInitConfig);
        return;
    }

    // Comes after the analytics restart because the call parameters include the session id that
    // analytics now holds.
    zobrin::JSONRPCClient::UpdateURLParams(users ? users->GetUserIdWithPrefix() : std::string(),
                                           analytics->GetInhouseSessionId());
    setCustomConfig(DictionaryMember(config, "custom"));
    setAPIConfig(DictionaryMember(config, "api"));

    // False does not end the handler. It skips the linked logins, the account clean-up and the
    // completed report, while the launch, id and attribution work below still runs.
    const bool allowsLoading = CanLoadAfterSettingConfig(DictionaryMember(config, "gameConfig"));
    if (allowsLoading) {
        // With a link pending, both these texts and the completed report are left to
        // FinishAppleLink, which makes them once the link has answered.
        if (getIsCCPA() && !applePending) ReadCCPATexts();
        if (engine::Dictionary* logins = DictionaryMember(config, "blobIdData")) ApplyLinkedLogins(logins);
        const std::string incomplete = settings->getString(kIncompleteSwitchKey, "");
        // Names a login left over from an unfinished account switch. It is removed and the setting
        // emptied, so the next loading does not repeat the removal.
        if (!incomplete.empty()) {
            if (users) users->RemoveLoginOnContinue(incomplete, nullptr);
            settings->setString("", kIncompleteSwitchKey);
            settings->synchronize();
        }
        if (!applePending) KSSequenceController::ProcessCompleted(KSGameLoader::LoadingInitConfig);
    }

    if (KSGame* hub = KSGame::GetInstance()) {
        // State 1 is reported as a push notification and 2 as an opened address. The state is then
        // set back to 0, so a later loading in the same run does not count the same launch again.
        const int launchState = static_cast<int>(hub->getAppLaunchState());
        if (launchState == 1) analytics->TrackGameAction("push_notification", "game_launch");
        if (launchState == 2) analytics->TrackGameAction("open_url", "game_launch");
        hub->setAppLaunchState(static_cast<APP_LAUNCH_STATES>(0));
    }

    // Set even when the checks stopped the loading behind an alert, so it tells that the answer
    // arrived and was applied, not that the game may start.
    setIsInitConfigReceived(true);
    utils->LogUserIDtoFireBase(ksId);
    // Not tied to allowsLoading, since the ids are settled even when the game may not be entered.
    if (!applePending) KSSequenceController::ProcessCompleted(KSGameLoader::KSIDInitCompleted);

    if (HasMember(config, "propertyIsNear"))
        analytics->setPropertyIsNear(TextMember(config, "propertyIsNear"));
    if (HasMember(config, "joiningDate"))
        analytics->setJoiningDateForSKAAN(SecondsMember(config, "joiningDate"));

    KSGame* hub = KSGame::GetInstance();
    // Here the mode is 1 or 2, whereas the marketing service in the configuration checks takes 1
    // or 0; the two values are not interchangeable.
    const int mode = hub && hub->GetDeploymentMode() == 1 ? 1 : 2;
    // The session below is started only after this set-up, which passes the mode, the prefixed
    // user id and the install switch.
    analytics->InitialiseAppsFlyerSDK(mode, users ? users->GetUserIdWithPrefix() : std::string(),
                                      FlagMember(config, "afInstallTriggerEnabled"));
    analytics->StartAppsFlyerSession();

    // Kept at the very end, so that FinishAppleLink cannot report steps while the handler still
    // has work to do. The check result is stored before handlerDone, since FinishAppleLink reads
    // it; if the link has already answered, the steps are reported here.
    if (applePending) {
        m_appleLink.allowsLoading = allowsLoading;
        m_appleLink.handlerDone = true;
        if (m_appleLink.answered) FinishAppleLink();
    }
}

// Most members overwrite the stored value on every answer; those behind a presence test keep the
// earlier value when the server leaves them out. The user manager may be null, so each use of it
// is guarded.
void KSGameDataManager::ApplyInitConfigValues(engine::Dictionary* config) {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    KestovaAnalyticsManager* analytics = KestovaAnalyticsManager::GetInstance();

    // Given to both the user manager and the call client, which must hold the same session.
    const std::string sessionId = TextMember(config, "sessionId");
    if (users) users->setCurrentSessionID(sessionId);
    zobrin::JSONRPCClient::SetGameSessionId(sessionId);
    // These two replace the start-up defaults and are what the stamps saved with the cache files
    // can match.
    setGameDataTimeStamp(TextMember(config, "gameDataTimeStamp"));
    setMachineConfigTimeStamp(TextMember(config, "machineConfigTimeStamp"));
    setGatewayURL(TextMember(config, "gatewayUrl"));
    setCdnURL(TextMember(config, "cdnURL"));
    setSfsURL(TextMember(config, "sfsUrl"));
    setSupportUrlMobile(TextMember(config, "supportUrlMobile"));
    setAccountDeleteURL(TextMember(config, "googleAccountDeleteUrl"));
    setUserGroup(TextMember(config, "user_group"));
    setSubjectedToGDPR(FlagMember(config, "subjectedToGDPR"));
    setLastFbUser(TextMember(config, "lastFbUser"));
    if (HasMember(config, "loyaltyUrl")) setLoyaltyMallURL(TextMember(config, "loyaltyUrl"));
    setIsGDPR(FlagMember(config, "isGDPR"));
    // The details are refreshed only while the rule applies. Older ones may remain otherwise, but
    // ShowGDPR does not use them unless isGDPR is set.
    if (getIsGDPR()) {
        setDismissibleGDPR(FlagMember(config, "dismissibleGDPR"));
        setGDPRUrl(TextMember(config, "GDPRUrl"));
    }
    setIsCCPA(FlagMember(config, "isCCPA"));
    // Tests for text rather than presence, so that an empty value also keeps the earlier setting,
    // which starts as true. Reading it as a plain flag could turn purchases off without the server
    // having said so.
    if (!TextMember(config, "isPurchaseEnabled").empty())
        setPurchaseEnabled(FlagMember(config, "isPurchaseEnabled"));
    if (HasMember(config, "cataboomStatus")) setCataboomStatus(FlagMember(config, "cataboomStatus"));
    if (engine::Dictionary* fbData = DictionaryMember(config, "FBData"))
        zobrin::ZBRUtils::SetFBData(TextMember(fbData, "profilePicURl"), TextMember(fbData, "clientToken"));

    // Taken from the answer itself, because getGameConfig still returns the configuration of an
    // earlier loading, or null, until the checks have run. Either level may be missing, which
    // leaves this null.
    engine::Dictionary* gameConfig = DictionaryMember(DictionaryMember(config, "gameConfig"), "config");
    if (HasMember(gameConfig, "KSPlatformServiceURL")) {
        // The address is stored before the token request goes out, and every answer that names the
        // service asks for a token again.
        setPlatformAPIURL(TextMember(gameConfig, "KSPlatformServiceURL"));
        FetchKSPlatformAPITokenFromServer();
    }
    if (gameConfig) {
        setShowPreconsentIDFA(FlagMember(gameConfig, "showPreconsentIDFA"));
        // Read as a string object so it can be turned into a number: "14.5" gives 14.5. A missing
        // or differently typed value gives 0, which also replaces an earlier version.
        engine::String* version =
            dynamic_cast<engine::String*>(gameConfig->objectForKey("IDFAMinimumOSVersion"));
        setIDFAMinimumOSVersion(version ? version->floatValue() : 0.0f);
    }
    // Has to happen before GetInitConfigSuccess asks for the current server time to restart
    // analytics.
    if (users) users->SetServerTime(SecondsMember(config, "serverTime"));
    analytics->SetUserAttribute(getUserGroup(), "user_group");

    // Without "gameIdObject" or its "data" the ids known so far stay in use.
    if (engine::Dictionary* ids = DictionaryMember(DictionaryMember(config, "gameIdObject"), "data")) {
        const std::string blobId = TextMember(ids, "blob_id");
        // The same id goes to the call client, the user manager and analytics, so that all three
        // speak of one player.
        zobrin::JSONRPCClient::SetUserBlobID(blobId);
        // The signed-in player: the outbox sends that player's waiting calls
        // from now on, and holds them all while the id is empty.
        if (users) users->SetBlobID(blobId);
        analytics->InitializeInHouseAnalyticsWithBlobId(blobId);
        // An empty id would overwrite the stored one; the empty-id report and
        // the retry below deal with it.
        const std::string ksId = TextMember(ids, "ks_id");
        if (users && !ksId.empty()) users->KSIDAdvancedFetchCompleted(ksId);
    }
}

// Reached only when the checks allowed loading. Without a user manager nothing is applied, not
// even the Facebook flag.
void KSGameDataManager::ApplyLinkedLogins(engine::Dictionary* logins) {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (!users) return;
    // One linked login is enough: only "email" set gives 1, none of the four gives 0.
    const bool anyLogin = FlagMember(logins, "apple") || FlagMember(logins, "google") ||
                          FlagMember(logins, "facebook") || FlagMember(logins, "email");
    users->setIsAnyLoginExist(anyLogin ? 1 : 0);
    KSSocialLoginAdapter::GetInstance()->setIsFBLoginExist(FlagMember(logins, "facebook"));
    users->setIsEmailLinked(FlagMember(logins, "email"));
    // Cleared first, so that an answer without verification details, which returns just below,
    // does not leave an earlier demand standing.
    users->setIsImmediateVerification(false);
    engine::Dictionary* verification = DictionaryMember(logins, "emailVerificationDetails");
    if (!verification) return;
    const std::string emailId = TextMember(verification, "emailId");
    zobrin::ZBRUserDefaults::standardUserDefaults()->setString(emailId, kEmailLoggedInKey);
    // Three cases: 0 is unverified, 1 marks the player verified and also links the address, and
    // any other value only marks the player verified. That link call has no delegate, so its
    // outcome does not affect the loading.
    const int verified = IntMember(verification, "verified");
    if (verified != 0) users->setIsVerified(true);
    if (verified == 1) users->UpdateSocialLogin("email", "", emailId, nullptr);
    // Demanded only of an unverified address: required 1 with verified 0 sets it, while required 1
    // with verified 1 leaves it false.
    if (IntMember(verification, "immediateVerificationRequired") != 0 && verified == 0)
        users->setIsImmediateVerification(true);
}

}  // namespace kestova
