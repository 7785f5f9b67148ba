// The loading flow's Facebook entry points: the login outcome during loading,
// the loading that follows a Facebook login without reload, the Facebook
// user-data steps of that loading and the user data fetched at the end of a
// loading with a logged-in player.
#include "account/FacebookLoginFlowPopup.h"
#include "account/KSFacebookAdapter.h"
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSPopupManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/hub/KSGameLoaderScreen.h"
#include "game/hub/KSPlayerLoginLoadingFlow.h"
#include "game/hub/KSSequenceController.h"
#include "game/user/KSUserDataManager.h"
#include "platform/sdk/KSFacebookEvents.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kestova {

namespace {

constexpr const char* kUserIdKey = "USER_ID_KEY";
// FBUserDataFetchSucess compares exactly three characters against this prefix, so a prefix of
// another length needs that number changed too.
constexpr const char* kGuestIdPrefix = "KS_";

zobrin::ZBRNotificationCenter* Center() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

void PostProgress(const char* text) {
    Center()->postNotification(KSGameEvents::KSLoadingCompletedProcess,
                               zobrin::ZBRString::createWithString(text));
}

void ReportError(const std::string& title, const std::string& message) {
    KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(title, message,
                                                            KSInhouseErrorTracker::GetFrameworkOwner());
}

}  // namespace

// ---- Login outcome ------------------------------------------------------------------------------

void KSPlayerLoginLoadingFlow::HandleFBLogin(bool loggedIn) {
    engine::log("[KSPlayerLoginLoadingFlow] Facebook login outcome (%s)", loggedIn ? "logged in" : "none");
    if (m_fbLoad) {
        KSGame* hub = KSGame::GetInstance();
        // The event belongs to a sync session, and clearing the session flag after it keeps a
        // second login outcome from sending it again.
        if (hub->getFbSyncingSession()) {
            KSCasinoManager* casino = KSCasinoManager::GetInstance();
            KestovaAnalyticsManager::GetInstance()->TrackFbSyncEvent(
                hub->getFbSyncMachineName(), hub->getFbSyncPopupName(),
                std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()),
                std::to_string(casino->GetCurrentLevel()), 3);
            hub->setFbSyncingSession(false);
        }
    } else if (KSGameLoaderScreen* screen = GetLoaderScreen()) {
        screen->HandleFBLogin(false);
    }
    // Reported completed for either outcome, so a player who does not log in still gets past the
    // login step.
    KSSequenceController::ProcessCompleted(LoadingFBUserLogin);
}

// ---- The loading without reload --------------------------------------------------------------------

void KSPlayerLoginLoadingFlow::OnStartFBLoadingWithoutReloadFlow() {
    ++m_facebookLoadingsStarted;
    SuspendLoadingGroups();
    StopFBFetch();
    m_fbFetchWaits = 0;
    // Must be set before the groups are built, since the builders choose their variant by this
    // flag and not by the argument of LoadInitFlow.
    m_reload = true;
    m_fbLoad = false;
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    if (facebook->IsLoggedIn()) {
        // Set only with a logged-in session; without one the loading still runs, and HandleFBLogin
        // then treats it like an ordinary loading.
        m_fbLoad = true;
        if (KSUserDataManager* users = KSGame::GetUserDataManager())
            users->SetFacebookID(facebook->GetSessionUserId());
    }
    engine::log("[KSPlayerLoginLoadingFlow] loading without reload started (%s)",
                m_fbLoad ? "Facebook user" : "no Facebook user");
    LoadCCPAFlow();
    LoadInitFlow(true);
    LoadSyncingFlow();
    LoadDataFlow();
    LoadWaitingFlow();
    KSGame::GetInstance()->setGameLoadingCompleted(false);
    EnableAcqusitionTracking();

    auto* popup = new FacebookLoginFlowPopup(false);
    SetLoaderScreen(popup);
    // The queue takes over the creator's reference.
    zobrin::KSPopupManager::GetInstance()->AddPopup(popup, true);
}

// ---- Facebook user data of the syncing group -------------------------------------------------------

double KSPlayerLoginLoadingFlow::FBFetchWaitSeconds(int waits) {
    // Counts 0, 1, 2 and 3 give 2, 4, 8 and 16 seconds; 4 would give 32 and is cut to 30. Limiting
    // the exponent to 16 keeps the power small after a long run of failures, and a negative count
    // is taken as 0.
    const int doublings = std::max(0, std::min(waits, 16));
    return std::min(kFBFetchMaxWaitSeconds, kFBFetchFirstWaitSeconds * std::pow(2.0, doublings));
}

void KSPlayerLoginLoadingFlow::ObserveFacebookUserData(engine::SEL_CallFuncO received,
                                                       engine::SEL_CallFuncO failed) {
    // One registration per name: drop whatever an earlier phase left.
    StopObservingFacebookUserData();
    Center()->addObserver(this, received, KSFacebookEvents::FBUserDataRecievedNotification(), nullptr);
    Center()->addObserver(this, failed, KSFacebookEvents::FBUserDataFetchFailedNotification(), nullptr);
}

void KSPlayerLoginLoadingFlow::StopObservingFacebookUserData() {
    Center()->removeObserver(this, KSFacebookEvents::FBUserDataRecievedNotification());
    Center()->removeObserver(this, KSFacebookEvents::FBUserDataFetchFailedNotification());
}

// Cancels the waiting retry and starts the tries afresh. The observers stay registered, so a
// caller that is done with the fetch also calls StopObservingFacebookUserData, and m_fbFetchWaits
// is kept so that the waits go on growing across runs of the step.
void KSPlayerLoginLoadingFlow::StopFBFetch() {
    m_fbFetchRetry.invalidate();
    m_fbFetchRetry.reset();
    m_fbFetchTriesThisStep = 0;
}

void KSPlayerLoginLoadingFlow::FetchingFBUserData(engine::Object*) {
    LogStep("Facebook user data start,", LoadingSyncingFBData);
    // The sequencer may run this step again after a failure, so a retry left by the earlier run is
    // cancelled and the new run gets its full number of tries.
    StopFBFetch();
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    if (!facebook->IsLoggedIn()) {
        // Nobody to fetch: the loading goes on without the Facebook data.
        PostProgress("DoFBLogin Fail");
        StopObservingFacebookUserData();
        ReportError("FetchingFBUserData",
                    "No Facebook user is logged in; the loading goes on without its data");
        KSSequenceController::ProcessCompleted(LoadingSyncingFBData);
        return;
    }
    PostProgress("DoFBLogin Success");
    // Observers first, so an answer that arrives during the requests is not lost.
    ObserveFacebookUserData(engine::callfuncO_selector(&KSPlayerLoginLoadingFlow::FBUserDataFetchSucess),
                            engine::callfuncO_selector(&KSPlayerLoginLoadingFlow::FBUserDataFetchFailed));
    ++m_fbFetchTriesThisStep;
    facebook->PopulateUserDetails();
    // Asked for once per run of the step; RetryFBFetch repeats the user details alone.
    facebook->PopulateFriendsDetails(false);
}

void KSPlayerLoginLoadingFlow::FBUserDataFetchFailed(engine::Object*) {
    // The first request counts as a try, so a run has at most two waits. In the first run the
    // failures of tries 1 and 2 wait 2 and 4 seconds and the third reports the step failed; a
    // second run waits 8 and 16 seconds, a third 30 and 30.
    if (m_fbFetchTriesThisStep >= kFBFetchTriesPerStep) {
        engine::log(
            "[KSPlayerLoginLoadingFlow] Facebook user data failed %d times; the step is reported failed",
            m_fbFetchTriesThisStep);
        StopFBFetch();
        StopObservingFacebookUserData();
        KSSequenceController::ProcessFailed(LoadingSyncingFBData);
        return;
    }
    const double wait = FBFetchWaitSeconds(m_fbFetchWaits++);
    engine::log("[KSPlayerLoginLoadingFlow] Facebook user data failed; asking again in %.0f s", wait);
    // Should two failures arrive for one try, the earlier timer is cancelled, so at most one retry
    // is pending.
    m_fbFetchRetry.invalidate();
    m_fbFetchRetry = zobrin::ZBRTimerHandle(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        wait, this, engine::callfunc_selector(&KSPlayerLoginLoadingFlow::RetryFBFetch), false));
}

void KSPlayerLoginLoadingFlow::RetryFBFetch() {
    m_fbFetchRetry.reset();
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    if (!facebook->IsLoggedIn()) {
        // Logged out while waiting: end the step as a fetch without a user does.
        FetchingFBUserData(nullptr);
        return;
    }
    // The observers from FetchingFBUserData are still registered, so asking again is enough.
    ++m_fbFetchTriesThisStep;
    facebook->PopulateUserDetails();
}

void KSPlayerLoginLoadingFlow::FBUserDataFetchSucess(engine::Object*) {
    StopFBFetch();
    // Done before the step is reported, so a late second answer cannot complete it twice.
    StopObservingFacebookUserData();
    KSUserDataManager* users = KSGame::GetUserDataManager();
    const std::string userId = KSFacebookAdapter::GetInstance()->GetUserID();
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    if (userId.empty()) {
        // With no id from the adapter the stored one is tried. The default is the bare guest
        // prefix, so nothing stored and a guest id such as KS_123 are both passed over, and other
        // values are taken as the Facebook id. The step completes all the same.
        const std::string stored = settings->getString(kUserIdKey, kGuestIdPrefix);
        if (stored.compare(0, 3, kGuestIdPrefix) != 0 && users) users->SetFacebookID(stored);
        ReportError("FBUserDataLoaded", "User id fetch gave empty string");
    } else if (users) {
        // The id is set first, because the prefixed ids saved and sent to analytics below are read
        // back from the manager.
        users->SetFacebookID(userId);
        settings->setString(users->GetUserIdWithPrefix(), kUserIdKey);
        settings->synchronize();
        KestovaAnalyticsManager::GetInstance()->InitializeInHouseAnalyticsWithFBID(
            users->GetFacebookIDWithPrefix());
    }
    KSSequenceController::ProcessCompleted(LoadingSyncingFBData);
}

void KSPlayerLoginLoadingFlow::FetchingFBUserDataCompleted(engine::Object*) {
    LogStep("Facebook user data done,", LoadingSyncingFBData);
}

void KSPlayerLoginLoadingFlow::SyncWithFb(engine::Object*) {
    LogStep("Facebook sync start,", LoadingSyncingFBData);
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (users && KSFacebookAdapter::GetInstance()->IsLoggedIn()) {
        // Nothing is reported on this path: the step stays open until LoadingSyncingFBData is
        // reported from elsewhere.
        users->SyncWithFb();
        return;
    }
    // No Facebook profile to send.
    KSSequenceController::ProcessCompleted(LoadingSyncingFBData);
}

void KSPlayerLoginLoadingFlow::SyncWithFbCompleted(engine::Object*) {
    LogStep("Facebook sync done,", LoadingSyncingFBData);
}

// ---- Facebook user data at the end of loading ---------------------------------------------------------

void KSPlayerLoginLoadingFlow::FBLoggedIn(engine::Object*) {
    KSFacebookAdapter::GetInstance()->LogIntoFBWithPresetPermissions();
}

void KSPlayerLoginLoadingFlow::FBUserDataRecievedOnSkip(engine::Object*) {
    StopObservingFacebookUserData();
    if (KSUserDataManager* users = KSGame::GetUserDataManager())
        users->SaveFacebookDetails(users->GetBlobID());
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    // The player may have logged out between the request and its answer. The details above are
    // saved even then; this check guards the marketing data alone.
    if (!facebook->IsLoggedIn()) return;
    KSPlatformSDKManager* marketing = KSPlatformSDKManager::GetInstance();
    const std::string id = facebook->GetUserID();
    if (!id.empty()) marketing->SetFacebookId(id);
    const std::string email = facebook->GetEmail();
    // Empty fields are skipped, so a profile without an email sends no blank value.
    if (!email.empty()) marketing->SetUserEmail(email);
    const std::string firstName = facebook->GetFirstName();
    if (!firstName.empty()) marketing->SetUserFirstName(firstName);
}

// The loading has already gone on without this data, so a failure is neither retried nor reported
// to the sequencer.
void KSPlayerLoginLoadingFlow::FBUserDataFetchOnSkipFailed(engine::Object*) {
    StopObservingFacebookUserData();
}

}  // namespace kestova
