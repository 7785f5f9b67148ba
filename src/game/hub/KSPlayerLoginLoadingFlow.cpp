// The loading flow's life: construction, the start of a loading, its progress,
// the end of loading and the user-acquisition report. The groups and their
// steps are in KSPlayerLoginLoadingFlowGroups.cpp, the Facebook entry points
// in KSPlayerLoginLoadingFlowFacebook.cpp.
#include "game/hub/KSPlayerLoginLoadingFlow.h"

#include "account/KSFacebookAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Log.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/hub/KSSequenceController.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "platform/KSGenericUtils.h"

#include <string>

namespace kestova {

namespace {

zobrin::ZBRNotificationCenter* Center() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

}  // namespace

KSPlayerLoginLoadingFlow::KSPlayerLoginLoadingFlow() {
    KSGame::GetInstance()->setAndroidAdvertiserIDGenerated(false);
    Center()->addObserver(this,
                          engine::callfuncO_selector(&KSPlayerLoginLoadingFlow::TriggerCustomAssetsFetch),
                          kTriggerCustomAssetsFetch, nullptr);
}

// Each registration names this object as its target, so all of them, and a waiting Facebook retry,
// must end here; one left over would call into a destroyed object.
KSPlayerLoginLoadingFlow::~KSPlayerLoginLoadingFlow() {
    StopFBFetch();
    StopObservingFacebookUserData();
    Center()->removeObserver(this, kTriggerCustomAssetsFetch);
    Center()->removeObserver(this, "kKSWebviewDismissedNotification");
}

// ---- Helpers -----------------------------------------------------------------------------

void KSPlayerLoginLoadingFlow::AddStep(engine::SEL_CallFuncO start, engine::SEL_CallFuncO completion,
                                       const char* sequence, const char* group) {
    KSSequenceController::GetInstance()->AddToSequencer(this, start, this, completion, sequence, group,
                                                        false);
}

void KSPlayerLoginLoadingFlow::StartGroup(const char* group, engine::SEL_CallFuncO completion) {
    LogStep("starting group", group);
    KSSequenceController::GetInstance()->StartKSSequencedParallelProcess(group, this, completion);
}

void KSPlayerLoginLoadingFlow::SuspendLoadingGroups() {
    KSSequenceController* sequencer = KSSequenceController::GetInstance();
    // Lists the groups that both start methods register again. A new group needs its name here
    // too, or a restarted loading would meet the copy an unfinished one left. UATracking is absent
    // because EnableAcqusitionTracking registers it only once, so suspending it would lose it.
    for (const char* group : {LoadingCCPA, LoadingGetInitFlow, LoadingInitFlow, LoadingSyncingFlow,
                              LoadingDataFlow, WaitDataFlowToComplete})
        sequencer->SuspendParallelSequencer(group);
}

void KSPlayerLoginLoadingFlow::LogStep(const char* what, const char* key) const {
    engine::log("[KSPlayerLoginLoadingFlow] %s %s", what, key);
}

// ---- Starting a loading ---------------------------------------------------------------------

void KSPlayerLoginLoadingFlow::OnStartLoading() {
    ++m_loadingsStarted;
    engine::log("[KSPlayerLoginLoadingFlow] loading %d started%s", m_loadingsStarted,
                m_reload ? " (reload after a Facebook login)" : "");
    // What an unfinished earlier loading left belongs to it.
    SuspendLoadingGroups();
    StopFBFetch();
    // StopFBFetch clears the tries but not this count, so it is zeroed here to let the first retry
    // of the new loading wait 2 seconds again.
    m_fbFetchWaits = 0;
    KSGenericUtils::GetInstance()->SetAutomaticSleepModeDisable(true);
    // Stays false here even with a logged-in Facebook user: the start without reload is what sets
    // it, and HandleFBLogin uses it to choose between tracking a sync and telling the loader
    // screen.
    m_fbLoad = false;
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    if (facebook->IsLoggedIn()) {
        if (KSUserDataManager* users = KSGame::GetUserDataManager())
            users->SetFacebookID(facebook->GetSessionUserId());
    }
    LoadCCPAFlow();
    LoadInitFlow(false);
    LoadSyncingFlow();
    LoadDataFlow();
    LoadWaitingFlow();
    EnableAcqusitionTracking();
}

float KSPlayerLoginLoadingFlow::GetProgression() {
    KSSequenceController* sequencer = KSSequenceController::GetInstance();
    // Each group weighs a quarter however many steps it has: consent and init done, syncing half
    // way and data not begun give (1 + 1 + 0.5 + 0) / 4 = 0.625. LoadingGetInitFlow and the
    // waiting group are not counted, so the value can reach 1 before AllLoadingFlowCompleted runs.
    const float sum = sequencer->GetProgressForParallelProcess(LoadingInitFlow) +
                      sequencer->GetProgressForParallelProcess(LoadingSyncingFlow) +
                      sequencer->GetProgressForParallelProcess(LoadingDataFlow) +
                      sequencer->GetProgressForParallelProcess(LoadingCCPA);
    return sum / 4.0f;
}

// ---- User acquisition ----------------------------------------------------------------------------

void KSPlayerLoginLoadingFlow::EnableAcqusitionTracking() {
    if (m_acquisitionTracking) return;
    m_acquisitionTracking = true;
    // Both steps only log, as start and as completion. The group ends when KSIDInitCompleted and
    // UAInitCompleted have both been reported to the sequencer.
    const auto wait = engine::callfuncO_selector(&KSPlayerLoginLoadingFlow::UserAcquisitionInProgress);
    AddStep(wait, wait, KSIDInitCompleted, UATracking);
    AddStep(wait, wait, UAInitCompleted, UATracking);
    StartGroup(UATracking,
               engine::callfuncO_selector(&KSPlayerLoginLoadingFlow::InitiateUserAcquisitionService));
}

void KSPlayerLoginLoadingFlow::UserAcquisitionInProgress(engine::Object*) {
    LogStep("waiting for", "the user-acquisition data");
}

void KSPlayerLoginLoadingFlow::InitiateUserAcquisitionService(engine::Object*) {
    LogStep("group completed", UATracking);
    KSUserDataManager* users = KSGame::GetUserDataManager();
    // Without a user data manager nothing is sent, and the group is not registered again to make
    // up for it.
    if (!users) return;
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    const char* key = KSUserDataManager::kUserAcquisitionUpdatedAppVersion;
    // A missing stored version leads to the first report, a different one to an update: stored 1.4
    // with 1.5 running updates, 1.5 with 1.5 does nothing. The version is not stored here.
    if (!settings->haveString(key)) {
        users->SetSourceAndCampaign();
    } else if (settings->getString(key) != KSGenericUtils::GetInstance()->GetVersionName()) {
        users->UpdateSourceAndCampaign();
    }
}

// ---- Custom assets ---------------------------------------------------------------------------------

void KSPlayerLoginLoadingFlow::InitCustomAssets() {
    Center()->postNotification(kTriggerCustomAssetsFetch, false);
}

void KSPlayerLoginLoadingFlow::TriggerCustomAssetsFetch(engine::Object*) {
    LogStep("fetching", "the custom assets");
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->StartCustomAssetFetch();
}

// ---- End of loading -------------------------------------------------------------------------------

void KSPlayerLoginLoadingFlow::AllLoadingFlowCompleted(engine::Object*) {
    LogStep("group completed", WaitDataFlowToComplete);
    engine::log("[KSPlayerLoginLoadingFlow] all loading groups completed");
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    if (facebook->IsLoggedIn()) {
        FBLoggedIn(nullptr);
        // Observers go in before the requests, so an answer that comes at once is not missed. They
        // replace any pair the syncing group left for the same notifications, and the code below
        // goes on without waiting for the answer.
        ObserveFacebookUserData(
            engine::callfuncO_selector(&KSPlayerLoginLoadingFlow::FBUserDataRecievedOnSkip),
            engine::callfuncO_selector(&KSPlayerLoginLoadingFlow::FBUserDataFetchOnSkipFailed));
        facebook->PopulateUserDetails();
        facebook->PopulateFriendsDetails(false);
    }
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (users) users->UpdateKSIDDetails();
    KSUserData* user = KSGame::GetUserData();
    if (user) user->InitUserData();
    KSGame* hub = KSGame::GetInstance();
    // Undoes the setGameLoadingCompleted(false) of the start without reload, and does so before
    // InitiliazeGame. An ordinary loading leaves the flag alone here.
    if (m_reload) {
        if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate())
            delegate->FacebookLoginWithoutReloadSuccess();
        hub->setGameLoadingCompleted(true);
    }
    hub->InitiliazeGame();
    // Looked up again instead of reusing the pointer from before InitiliazeGame, and checked,
    // since there may be no user data to report.
    if (KSUserData* current = KSGame::GetUserData()) {
        KestovaAnalyticsManager::GetInstance()->TrackFinishGameLoading(
            std::to_string(current->GetPrimaryCurrency()), std::to_string(current->GetXp()),
            std::to_string(current->GetSecondaryCurrency()));
    }
    // Gives back the automatic sleep that OnStartLoading switched off; a loading that does not get
    // here leaves it off.
    KSGenericUtils::GetInstance()->SetAutomaticSleepModeDisable(false);
}

}  // namespace kestova
