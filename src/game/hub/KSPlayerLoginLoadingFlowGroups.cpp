// The loading flow's groups and the operations of their steps. Operations
// that only wait for a report from elsewhere log the step and do nothing else.
#include "analytics/KestovaAnalyticsManager.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameLoaderScreen.h"
#include "game/hub/KSPlayerLoginLoadingFlow.h"
#include "game/hub/KSSequenceController.h"
#include "game/user/KSUserDataManager.h"
#include "marketing/MEConfigManager.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "platform/KSGenericUtils.h"
#include "sales/KSSalesManager.h"
#include "store/KSInAppManager.h"

namespace kestova {

namespace {

constexpr const char* kWebviewDismissed = "kKSWebviewDismissedNotification";

using Flow = KSPlayerLoginLoadingFlow;

// The conversion drops the class of the method, so the resulting operation may be called on a flow
// object and on nothing else.
engine::SEL_CallFuncO Op(void (Flow::*operation)(engine::Object*)) {
    return engine::callfuncO_selector(operation);
}

KSGameDataManager* GameData() {
    return KSGameDataManager::GetInstance();
}

// A report names a sequence, not a step: the controller finishes whichever step heads that key and
// then starts the one behind it. Steps that share a key therefore need exactly one report each; a
// second one would finish the following step before its work is done.
void Completed(const char* key) {
    KSSequenceController::ProcessCompleted(key);
}

// The time stamp the initial configuration gave equals the one the cache was
// written under (an absent stored stamp reads as empty).
bool CacheIsCurrent(const std::string& configured, const char* storedKey) {
    return configured == zobrin::ZBRUserDefaults::standardUserDefaults()->getString(storedKey, "");
}

}  // namespace

// ---- Consent ---------------------------------------------------------------------------------

void KSPlayerLoginLoadingFlow::LoadCCPAFlow() {
    // The four steps share one key, so they run in this order, each after the report that ends the
    // one before. LoadingCCPA is both sequence key and group key, which is no clash because the
    // controller keeps the two kinds in separate dictionaries. The steps come before StartGroup
    // because starting a group runs just the sequences it already holds.
    AddStep(Op(&Flow::WaitForSocialUpdate), Op(&Flow::WaitForSocialUpdateCompleted), LoadingCCPA,
            LoadingCCPA);
    AddStep(Op(&Flow::ShowCCPAFlow), Op(&Flow::UserOptedCCPAP), LoadingCCPA, LoadingCCPA);
    AddStep(Op(&Flow::ShowEmailVerificationFlow), Op(&Flow::ShowEmailVerificationFlowCompleted), LoadingCCPA,
            LoadingCCPA);
    AddStep(Op(&Flow::ShowIDFAPopup), Op(&Flow::UserOptedIDFAPopup), LoadingCCPA, LoadingCCPA);
    StartGroup(LoadingCCPA, Op(&Flow::ShowCCPAFlowCompleted));
}

void KSPlayerLoginLoadingFlow::WaitForSocialUpdate(engine::Object*) {
    LogStep("waiting for the social-login check,", LoadingCCPA);
}

void KSPlayerLoginLoadingFlow::WaitForSocialUpdateCompleted(engine::Object*) {
    LogStep("social-login check done,", LoadingCCPA);
}

void KSPlayerLoginLoadingFlow::ShowCCPAFlow(engine::Object*) {
    LogStep("CCPA notice,", LoadingCCPA);
    // With the popup loaded nothing is reported here, and the sequence stays on this step until
    // LoadingCCPA is reported from elsewhere. Without the popup the step must report for itself,
    // or the e-mail and tracking steps behind it would not start.
    if (GameData()->getIsCCPA()) {
        KSGame::GetInstance()->LoadPopup("CCPAPopup", true, false, nullptr);
        return;
    }
    Completed(LoadingCCPA);
}

void KSPlayerLoginLoadingFlow::UserOptedCCPAP(engine::Object*) {
    LogStep("CCPA notice done,", LoadingCCPA);
}

void KSPlayerLoginLoadingFlow::ShowEmailVerificationFlow(engine::Object*) {
    LogStep("e-mail verification,", LoadingCCPA);
    KSUserDataManager* users = KSGame::GetUserDataManager();
    // The popup is for a user who has to verify at once and has not done so; a missing user
    // manager counts as nothing to verify. The timer is set first so that the value is in place
    // when the popup loads.
    if (users && users->getIsImmediateVerification() && !users->getIsVerified()) {
        users->setVerifyEmailTimer(300);
        KSGame::GetInstance()->LoadPopup("VerifyEmailPopup", true, true, nullptr);
        return;
    }
    Completed(LoadingCCPA);
}

void KSPlayerLoginLoadingFlow::ShowEmailVerificationFlowCompleted(engine::Object*) {
    LogStep("e-mail verification done,", LoadingCCPA);
}

void KSPlayerLoginLoadingFlow::ShowIDFAPopup(engine::Object*) {
    LogStep("tracking permission,", LoadingCCPA);
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    // Of the three branches, just the first ends the step here. In the other two the answer is
    // still open, in the game's own popup or in the request made by AskPermissionForIDFA, and the
    // report has to follow from there.
    if (!utils->IsPermissionForIDFARequired()) {
        utils->CheckAndSetFBAudienceTracking();
        Completed(LoadingCCPA);
    } else if (GameData()->getShowPreconsentIDFA()) {
        KSGame::GetInstance()->LoadPopup("IDFAPopup", false, false, nullptr);
    } else {
        utils->AskPermissionForIDFA();
    }
}

void KSPlayerLoginLoadingFlow::UserOptedIDFAPopup(engine::Object*) {
    LogStep("tracking permission done,", LoadingCCPA);
}

void KSPlayerLoginLoadingFlow::ShowCCPAFlowCompleted(engine::Object*) {
    LogStep("group completed", LoadingCCPA);
    // Closes the WaitCCPAFlow sequence that LoadWaitingFlow adds. The controller drops a report
    // for a sequence that is unknown or not started, so the waiting group must be running before
    // this group finishes. The same holds for the other Wait keys. Unlike the init and syncing
    // groups, this one starts no successor.
    Completed(WaitCCPAFlow);
}

// ---- Init -----------------------------------------------------------------------------------

void KSPlayerLoginLoadingFlow::LoadInitFlow(bool) {
    // On a first load this group is started ahead of the main init group, because
    // GetInitConfigCompleted reports LoadingGetInitResponse and that sequence must be started by
    // then. On a reload this method adds no such sequence, so the report has nothing to finish.
    if (!m_reload) {
        AddStep(Op(&Flow::StartKestovaSplashes), Op(&Flow::KestovaSplashesCompleted), LoadingKestovaSplash,
                LoadingGetInitFlow);
        AddStep(Op(&Flow::GetInitWaitStarted), Op(&Flow::GetInitWaitCompleted), LoadingGetInitResponse,
                LoadingGetInitFlow);
        StartGroup(LoadingGetInitFlow, Op(&Flow::GetFlowInitCompleted));
    }
    AddStep(Op(&Flow::GetInitConfig), Op(&Flow::GetInitConfigCompleted), LoadingInitConfig, LoadingInitFlow);
    AddStep(Op(&Flow::LoadBundledGameData), Op(&Flow::BundleGameDataLoaded), LoadingBundleGameData,
            LoadingInitFlow);
    if (!m_reload) {
        AddStep(Op(&Flow::StartSplashes), Op(&Flow::SplashesCompleted), LoadingSplashes, LoadingInitFlow);
        if (!KSGenericUtils::GetInstance()->GetAdvertisingIdentifier().empty())
            KSGame::GetInstance()->setAndroidAdvertiserIDGenerated(true);
    }
    StartGroup(LoadingInitFlow, Op(&Flow::LoadingFlowInitCompleted));
}

void KSPlayerLoginLoadingFlow::StartKestovaSplashes(engine::Object*) {
    LogStep("start", LoadingKestovaSplash);
    Completed(LoadingKestovaSplash);
}

void KSPlayerLoginLoadingFlow::KestovaSplashesCompleted(engine::Object*) {
    LogStep("done", LoadingKestovaSplash);
    if (KSGameLoaderScreen* screen = GetLoaderScreen()) screen->InitFlowLoader();
}

void KSPlayerLoginLoadingFlow::GetInitWaitStarted(engine::Object*) {
    LogStep("start", LoadingGetInitResponse);
}

void KSPlayerLoginLoadingFlow::GetInitWaitCompleted(engine::Object*) {
    LogStep("done", LoadingGetInitResponse);
}

void KSPlayerLoginLoadingFlow::GetFlowInitCompleted(engine::Object*) {
    LogStep("group completed", LoadingGetInitFlow);
    if (KSGameLoaderScreen* screen = GetLoaderScreen()) screen->InitFlowCompleted();
}

void KSPlayerLoginLoadingFlow::GetInitConfig(engine::Object*) {
    LogStep("start", LoadingInitConfig);
    GameData()->GetInitConfig();
}

void KSPlayerLoginLoadingFlow::GetInitConfigCompleted(engine::Object*) {
    LogStep("done", LoadingInitConfig);
    // The step of GetInitWaitStarted does nothing but wait for this report. Once the splash
    // sequence is done as well, GetFlowInitCompleted tells the loader screen.
    Completed(LoadingGetInitResponse);
}

void KSPlayerLoginLoadingFlow::LoadBundledGameData(engine::Object*) {
    LogStep("start", LoadingBundleGameData);
    GameData()->LoadBundledGameData();
}

void KSPlayerLoginLoadingFlow::BundleGameDataLoaded(engine::Object*) {
    LogStep("done", LoadingBundleGameData);
}

void KSPlayerLoginLoadingFlow::StartSplashes(engine::Object*) {
    LogStep("start", LoadingSplashes);
}

void KSPlayerLoginLoadingFlow::SplashesCompleted(engine::Object*) {
    LogStep("done", LoadingSplashes);
}

void KSPlayerLoginLoadingFlow::LoadingFlowInitCompleted(engine::Object*) {
    LogStep("group completed", LoadingInitFlow);
    Completed(WaitInitFlow);
    // The groups form a chain: init starts syncing here, and syncing starts data. LoadSyncingFlow
    // and LoadDataFlow only add steps and must have run before their group is started, since the
    // controller ignores a start for a group it does not know. HandleFBLogin comes last so that
    // the LoadingFBUserLogin sequence is already waiting for its report.
    StartGroup(LoadingSyncingFlow, Op(&Flow::LoadingSyncingFlowCompleted));
    if (!m_fbLoad) HandleFBLogin(false);
}

// ---- Syncing -------------------------------------------------------------------------------

void KSPlayerLoginLoadingFlow::LoadSyncingFlow() {
    AddStep(Op(&Flow::ShowGDPR), Op(&Flow::ShowGDPRCompleted), LoadingGDPR, LoadingSyncingFlow);
    // Without m_fbLoad this group holds just the GDPR and login sequences, and LoadDataFlow loads
    // the game data, machine configuration and custom assets. With it they are loaded here and
    // LoadDataFlow leaves them out. Change both methods together, or a load is missed or done
    // twice.
    if (!m_fbLoad) {
        AddStep(Op(&Flow::ShowLoginPopup), Op(&Flow::LoginActionCompleted), LoadingFBUserLogin,
                LoadingSyncingFlow);
        return;
    }
    AddStep(Op(&Flow::GetGameDataWithTimeStamp), Op(&Flow::GetGameDataWithTimeStampCompleted),
            LoadingGameData, LoadingSyncingFlow);
    AddStep(Op(&Flow::GetMachineConfigWithTimeStamp), Op(&Flow::GetMachineConfigWithTimeStampCompleted),
            LoadingMachineData, LoadingSyncingFlow);
    // The profile is fetched from Facebook, then sent to the game server.
    AddStep(Op(&Flow::FetchingFBUserData), Op(&Flow::FetchingFBUserDataCompleted), LoadingSyncingFBData,
            LoadingSyncingFlow);
    AddStep(Op(&Flow::SyncWithFb), Op(&Flow::SyncWithFbCompleted), LoadingSyncingFBData, LoadingSyncingFlow);
    AddStep(Op(&Flow::FetchingCustomAsset), Op(&Flow::CustomAssetFetchingCompleted), LoadWaitForCustomAssets,
            LoadingSyncingFlow);
}

void KSPlayerLoginLoadingFlow::ShowGDPR(engine::Object*) {
    LogStep("start", LoadingGDPR);
    KSGameDataManager* data = GameData();
    if (!data->getIsGDPR()) {
        GDPRDismissed();
        return;
    }
    data->ShowGDPR();
    // On iOS the step stays open until the dismissal of the web view is posted, and GDPRDismissed
    // then reports it. On other platforms the step is reported as soon as ShowGDPR returns,
    // without waiting for the player.
    if (KSGenericUtils::GetInstance()->GetApplicationPlatform() == KSGenericUtils::kPlatformIOS) {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(this, Op(&Flow::GDPRDismissed),
                                                                               kWebviewDismissed, nullptr);
        return;
    }
    GDPRDismissed();
}

void KSPlayerLoginLoadingFlow::GDPRDismissed(engine::Object*) {
    Completed(LoadingGDPR);
    // Without the removal, a web view closed later would report LoadingGDPR again. The direct
    // calls from ShowGDPR also pass through here, although they add no observer.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, kWebviewDismissed);
}

void KSPlayerLoginLoadingFlow::ShowGDPRCompleted(engine::Object*) {
    LogStep("done", LoadingGDPR);
}

void KSPlayerLoginLoadingFlow::ShowLoginPopup(engine::Object*) {
    LogStep("start", LoadingFBUserLogin);
}

void KSPlayerLoginLoadingFlow::LoginActionCompleted(engine::Object*) {
    LogStep("done", LoadingFBUserLogin);
    KestovaAnalyticsManager::GetInstance()->TrackLoginScreenExit();
}

void KSPlayerLoginLoadingFlow::FetchingCustomAsset(engine::Object*) {
    LogStep("start", LoadWaitForCustomAssets);
}

void KSPlayerLoginLoadingFlow::CustomAssetFetchingCompleted(engine::Object*) {
    LogStep("done", LoadWaitForCustomAssets);
}

void KSPlayerLoginLoadingFlow::LoadingSyncingFlowCompleted(engine::Object*) {
    LogStep("group completed", LoadingSyncingFlow);
    Completed(WaitSyncingFlow);
    StartGroup(LoadingDataFlow, Op(&Flow::LoadingDataFlowCompleted));
}

// ---- Data ------------------------------------------------------------------------------------

void KSPlayerLoginLoadingFlow::LoadDataFlow() {
    // With m_fbLoad the syncing group has already finished the game data, so the event data can
    // have a key of its own. Otherwise both go under LoadingGameData, game data first, because
    // GetEventGameDataCompleted merges the event data into it. A first load without m_fbLoad gives
    // ten steps in eight sequences: game and event data form one pair, user data and the support
    // link the other.
    if (m_fbLoad) {
        AddStep(Op(&Flow::GetEventGameData), Op(&Flow::GetEventGameDataCompleted), LoadingLTEMGameData,
                LoadingDataFlow);
    } else {
        AddStep(Op(&Flow::GetGameDataWithTimeStamp), Op(&Flow::GetGameDataWithTimeStampCompleted),
                LoadingGameData, LoadingDataFlow);
        AddStep(Op(&Flow::GetEventGameData), Op(&Flow::GetEventGameDataCompleted), LoadingGameData,
                LoadingDataFlow);
        AddStep(Op(&Flow::GetMachineConfigWithTimeStamp), Op(&Flow::GetMachineConfigWithTimeStampCompleted),
                LoadingMachineData, LoadingDataFlow);
        AddStep(Op(&Flow::FetchingCustomAsset), Op(&Flow::CustomAssetFetchingCompleted),
                LoadWaitForCustomAssets, LoadingDataFlow);
    }
    AddStep(Op(&Flow::GetUserDataFromServerInLoading), Op(&Flow::UserDataLoadingCompleted), LoadingUserData,
            LoadingDataFlow);
    if (!m_reload)
        AddStep(Op(&Flow::ShowSupportLinkWidget), Op(&Flow::ShowSupportLinkWidgetCompleted), LoadingUserData,
                LoadingDataFlow);
    AddStep(Op(&Flow::GetDailyBonusStatus), Op(&Flow::DailyBonusStatusCompleted), LoadingDailyChallenge,
            LoadingDataFlow);
    // The key is qualified because this class has a method named LoadingHourlyBonus, which hides
    // the constant.
    AddStep(Op(&Flow::LoadingHourlyBonus), Op(&Flow::HourlyBonusStatusCompleted),
            KSGameLoader::LoadingHourlyBonus, LoadingDataFlow);
    AddStep(Op(&Flow::LoadingSaleData), Op(&Flow::SaleDataLoadingCompleted), LoadingSalesData,
            LoadingDataFlow);
    AddStep(Op(&Flow::InitMarketingEvents), Op(&Flow::MEConfigManagerInitCompleted),
            LoadingAllMarketingEvents, LoadingDataFlow);
}

void KSPlayerLoginLoadingFlow::GetGameDataWithTimeStamp(engine::Object*) {
    LogStep("start", LoadingGameData);
    KSGameDataManager* data = GameData();
    // The stamp is compared first, so an outdated cache is not even read: a configured "8" against
    // a stored "7" goes straight to GetGameData. A matching stamp is not enough either, as a
    // failed local load also ends there. Neither path reports here; the step ends when
    // LoadingGameData is reported from elsewhere.
    if (CacheIsCurrent(data->getGameDataTimeStamp(), KSGameDataManager::kGameDataTimeStampKey) &&
        data->LoadLocalGameData()) {
        LogStep("game data from the cache,", LoadingGameData);
        return;
    }
    KSGameDataManager::GetGameData();
}

void KSPlayerLoginLoadingFlow::GetGameDataWithTimeStampCompleted(engine::Object*) {
    LogStep("game data done,", LoadingGameData);
}

void KSPlayerLoginLoadingFlow::GetEventGameData(engine::Object*) {
    LogStep("event data start,", m_fbLoad ? LoadingLTEMGameData : LoadingGameData);
    GameData()->GetEventGameData();
}

void KSPlayerLoginLoadingFlow::GetEventGameDataCompleted(engine::Object*) {
    LogStep("event data done,", m_fbLoad ? LoadingLTEMGameData : LoadingGameData);
    // The merge comes first so that the product load and the handling of the event work on game
    // data that already includes the event data.
    GameData()->UpdateGameDataWithEventData();
    KSInAppManager::GetInstance()->LoadProducts();
    KSGame::GetInstance()->HandleEvent("GAME DATA UPDATED");
}

void KSPlayerLoginLoadingFlow::GetMachineConfigWithTimeStamp(engine::Object*) {
    LogStep("start", LoadingMachineData);
    KSGameDataManager* data = GameData();
    if (CacheIsCurrent(data->getMachineConfigTimeStamp(), KSGameDataManager::kMachineDataTimeStampKey) &&
        data->LoadLocalMachineData()) {
        LogStep("machine configuration from the cache,", LoadingMachineData);
        return;
    }
    KSGameDataManager::GetMachineData();
}

void KSPlayerLoginLoadingFlow::GetMachineConfigWithTimeStampCompleted(engine::Object*) {
    LogStep("done", LoadingMachineData);
    zobrin::KSAssetDownloadManager* assets = zobrin::KSAssetDownloadManager::GetInstance();
    engine::Dictionary* known = assets->getCasinoAssetData();
    // The download manager is set up only while it knows of no casino assets, so a later pass that
    // finds some does not start the automatic download again. InitCustomAssets runs in both cases.
    if (!known || known->count() == 0) {
        assets->InitAssetDownloadManager();
        assets->StartAutoDownload();
    }
    InitCustomAssets();
}

void KSPlayerLoginLoadingFlow::GetUserDataFromServerInLoading(engine::Object*) {
    LogStep("start", LoadingUserData);
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->GetUserDataFromServerInLoading();
}

void KSPlayerLoginLoadingFlow::UserDataLoadingCompleted(engine::Object*) {
    LogStep("done", LoadingUserData);
}

void KSPlayerLoginLoadingFlow::ShowSupportLinkWidget(engine::Object*) {
    LogStep("support link,", LoadingUserData);
    if (KSGameLoaderScreen* screen = GetLoaderScreen()) screen->ShowSupportLink();
    // The link needs no answer, so the step ends at once, with or without a loader screen. It
    // follows the user data step under the same key and so appears after that data has been
    // reported.
    Completed(LoadingUserData);
}

void KSPlayerLoginLoadingFlow::ShowSupportLinkWidgetCompleted(engine::Object*) {
    LogStep("support link done,", LoadingUserData);
}

void KSPlayerLoginLoadingFlow::GetDailyBonusStatus(engine::Object*) {
    LogStep("start", LoadingDailyChallenge);
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->GetDailyBonusStatus();
}

void KSPlayerLoginLoadingFlow::DailyBonusStatusCompleted(engine::Object*) {
    LogStep("done", LoadingDailyChallenge);
}

void KSPlayerLoginLoadingFlow::LoadingHourlyBonus(engine::Object*) {
    LogStep("start", KSGameLoader::LoadingHourlyBonus);
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->SetHourlyBonus(false, 0, 0, nullptr);
}

void KSPlayerLoginLoadingFlow::HourlyBonusStatusCompleted(engine::Object*) {
    LogStep("done", KSGameLoader::LoadingHourlyBonus);
}

void KSPlayerLoginLoadingFlow::LoadingSaleData(engine::Object*) {
    LogStep("start", LoadingSalesData);
    KSSalesManager::GetInstance()->InitManager();
}

void KSPlayerLoginLoadingFlow::SaleDataLoadingCompleted(engine::Object*) {
    LogStep("done", LoadingSalesData);
}

void KSPlayerLoginLoadingFlow::InitMarketingEvents(engine::Object*) {
    LogStep("start", LoadingAllMarketingEvents);
    MEConfigManager::GetInstance()->InitManager();
}

void KSPlayerLoginLoadingFlow::MEConfigManagerInitCompleted(engine::Object*) {
    LogStep("done", LoadingAllMarketingEvents);
}

void KSPlayerLoginLoadingFlow::LoadingDataFlowCompleted(engine::Object*) {
    LogStep("group completed", LoadingDataFlow);
    Completed(WaitDataFlow);
}

// ---- Waiting ----------------------------------------------------------------------------------

void KSPlayerLoginLoadingFlow::LoadWaitingFlow() {
    const auto wait = Op(&Flow::WaitingForAllLoadingFlowToComplete);
    // Each key becomes a sequence with one empty step, which stays at the head until the
    // completion of the matching group reports it. The reports may come in any order. Progress is
    // the mean of the four: with init and consent done it is (1 + 1 + 0 + 0) / 4 = 0.5, and after
    // the last report AllLoadingFlowCompleted runs.
    for (const char* sequence : {WaitInitFlow, WaitCCPAFlow, WaitSyncingFlow, WaitDataFlow})
        AddStep(wait, wait, sequence, WaitDataFlowToComplete);
    StartGroup(WaitDataFlowToComplete, Op(&Flow::AllLoadingFlowCompleted));
}

void KSPlayerLoginLoadingFlow::WaitingForAllLoadingFlowToComplete(engine::Object*) {}

}  // namespace kestova
