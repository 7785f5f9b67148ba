/*
 * Builds a free-coins offer widget and carries its offer from the tap to the collected reward.
 * Facebook and sign-on taps lead to a login, then to a claim whose outcome arrives by
 * notification; a collected video reward joins at the success step without a claim here. Success
 * shows a spinner for a short pause, after which the connect offers open a reward popup and the
 * video offer informs the platform delegate. Collecting starts a second pause, then closes the
 * popup and its host. Pauses are tweens on the controller, so removal and reload must clean up
 * what their completion would have done.
 */
#include "rewards/freecoins/GetFreeCoinsWidgetController.h"

#include "account/KSSocialLoginAdapter.h"
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KSPlatformMediator.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoInterface.h"
#include "casino/KSCasinoManager.h"
#include "casino/delegate/WLGameDelegate.h"
#include "engine/Log.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineVO.h"
#include "game/data/PlatformDataVO.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/KSUserData.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "rewards/freecoins/FreeCoinsConfigVO.h"
#include "rewards/freecoins/GetFreeCoinsWidgetModel.h"
#include "rewards/freecoins/GetFreeCoinsWidgetView.h"
#include "rewards/freecoins/ZBRRewardVideoAdsEvents.h"
#include "rewards/popups/KSGenericRewardDataDelegate.h"
#include "sales/KSSalesManager.h"

namespace zobrin {

namespace {

const char kTag[] = "[GetFreeCoinsWidgetController]";
// Both pauses are counted in frames: at 60 frames a second they last 1 and 1.25 seconds.
constexpr int kSuccessPauseFrames = 60;
constexpr int kCollectPauseFrames = 75;

ZBRNotificationCenter* Center() {
    return ZBRNotificationCenter::sharedNotificationCenter();
}

// Only the first row of the sheet counts. With no rows, or a first row of another type, Facebook
// login is not considered disabled.
bool FacebookDisabled() {
    engine::Array* rows =
        kestova::KSGameDataManager::GetVOArray<kestova::PlatformDataVO>("platformDataConfig");
    auto* first =
        rows && rows->count() > 0 ? dynamic_cast<kestova::PlatformDataVO*>(rows->objectAtIndex(0)) : nullptr;
    return first && first->disableFbLogin;
}

// The offer is open while no Facebook login exists, its reward has not been given and the
// configuration allows it. A missing user record counts as not yet rewarded.
bool FacebookOpen() {
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    const bool rewarded = record && record->GetFBRewardedStatus();
    return !kestova::KSSocialLoginAdapter::GetInstance()->getIsFBLoginExist() && !rewarded &&
           !FacebookDisabled();
}

// Without a user record the sign-on reward counts as not given, so the offer can still be chosen.
bool SignOnRewarded() {
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    return record && record->GetSSORewardedStatus();
}

// Does nothing when no game delegate is set.
void HideSpinner(const std::string& name) {
    if (kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate())
        delegate->HideLoadSpinner(name);
}

// May be null; the callers check it before use.
kestova::KSCustomPlatformDelegate* PlatformDelegate() {
    return kestova::KSPlatformMediator::GetInstance()->getKSPlatformDelegate();
}

}  // namespace

// The host of the latest creation call, shared by all controllers and not retained. The collect
// steps exit it, so it has to be cleared before that screen goes away.
KSPopupScreen* GetFreeCoinsWidgetController::ks_popupcontainer = nullptr;

namespace {

// The popup goes with the popup manager's reset; a pointer kept here would be
// told to exit after it was freed.
const ZBRResetEntry kReset(ZBRResetLayer::kFeature, "GetFreeCoinsWidgetController popup",
                           [] { GetFreeCoinsWidgetController::ks_popupcontainer = nullptr; });

}  // namespace

// ---- Selection ------------------------------------------------------------------------

FreeCoinsWidgetType GetFreeCoinsWidgetController::GetWidgetTypeToCarousel() {
    // Sign-on is the fallback even when its reward has already been given; that status is looked
    // at only for the second slot.
    return FacebookOpen() ? kFreeCoinsFacebookConnect : kFreeCoinsSignOnConnect;
}

// Picks an offer that differs from the first one. After Facebook comes sign-on, or the video once
// sign-on is rewarded. After sign-on comes Facebook while it is open, otherwise the video. After
// the video, with Facebook closed and sign-on rewarded, the last line still gives sign-on.
FreeCoinsWidgetType GetFreeCoinsWidgetController::GetWidgetTypeToCarousel2(FreeCoinsWidgetType first) {
    if (FacebookOpen() && first != kFreeCoinsFacebookConnect) return kFreeCoinsFacebookConnect;
    if (!SignOnRewarded() && first != kFreeCoinsSignOnConnect) return kFreeCoinsSignOnConnect;
    if (first != kFreeCoinsWatchAd) return kFreeCoinsWatchAd;
    return kFreeCoinsSignOnConnect;
}

// ---- Creation -------------------------------------------------------------------------

GetFreeCoinsWidgetController* GetFreeCoinsWidgetController::CreateAndAddFreeCoinsWidget(
    KSPopupScreen* host, int x, int y, const std::string& fontConfigName, engine::Array* offerRows,
    const std::string& sourceName, FreeCoinsWidgetType kind) {
    // Recorded before the checks below, so the host is the one to exit even when this call builds
    // no widget.
    ks_popupcontainer = host;
    const std::string folder =
        KSAssetDownloadManager::GetInstance()->GetAssetDestinationForId(FREE_COINS_ASSET_ID);
    const std::string fontFolder = ZBRFileSaverAdapter::GetFilePathInDocuments(folder + "/");
    const std::string layoutBase =
        ZBRFileSaverAdapter::GetFilePathInDocuments(folder + "/GetFreeCoinsWidget");
    const std::string phoneLayout = layoutBase + "_layout_iPhone5.json";
    const std::string tabletLayout = layoutBase + "_layout_iPad.json";
    const std::string fontFile = ZBRFileSaverAdapter::GetFilePathInDocuments(folder + "/" + fontConfigName);
    // Both layouts must be there: with just the phone or just the tablet file present, the plain
    // layout name is used instead of the downloaded path.
    const bool downloaded = ZBRFileSaverAdapter::FileExistAtPath(phoneLayout) &&
                            ZBRFileSaverAdapter::FileExistAtPath(tabletLayout);
    const std::string layoutName = downloaded ? layoutBase : std::string("GetFreeCoinsWidget");
    if (!host || !offerRows) return nullptr;

    // Keyed by the "type" column, so an offer is found when its type equals the reward key of the
    // kind.
    engine::Dictionary* offers = kestova::KSBasicVO::GetVODictionary<FreeCoinsConfigVO>(offerRows, "type");
    const std::string rewardKey = FreeCoinsRewardKey(kind);
    auto* row = dynamic_cast<FreeCoinsConfigVO*>(offers->objectForKey(rewardKey));
    if (!row) {
        engine::log("%s no \"%s\" offer for kind %d", kTag, rewardKey.c_str(), static_cast<int>(kind));
        return nullptr;
    }
    auto* model = new GetFreeCoinsWidgetModel();
    model->AddLayout(layoutName, 1);
    // The sheet holds a line break as a backslash followed by the letter n. It is turned into a
    // real one in the row itself, before the model receives the text.
    if (row->infoText.find("\\n") != std::string::npos)
        row->infoText = ZBRString::replaceString(row->infoText, "\\n", "\n");
    model->InitializeFreeCoinsWidget(kind, row->rewardType, row->rewardValue, row->infoText, row->offerId,
                                     row->inAppPack, row->dollarWorth);

    auto* view = new GetFreeCoinsWidgetView("GetFreeCoinsWidget");
    // The font configuration is checked apart from the layouts, so either can come from the
    // download folder without the other.
    if (ZBRFileSaverAdapter::FileExistAtPath(fontFile))
        view->LoadFontConfig(fontConfigName, fontFolder);
    else
        view->LoadFontConfig(fontConfigName, "");

    auto* controller = new GetFreeCoinsWidgetController(model, view, rewardKey);
    // The kind must be set before OnControllerAdded runs, because that method uses it to decide
    // whether to listen for collected video rewards.
    controller->m_widgetType = kind;
    controller->m_sourceName = sourceName;
    controller->m_host = host;
    // The reward key is both the registry name and the controller's own name; DoFBSignIn finds the
    // sign-on controller by it, and CompleteConnect claims with it.
    KSWidgetsManager::AddController(controller, rewardKey);
    view->initWithModel(model);
    view->SetOrigin(x, y);
    host->addDisplayChild(view);  // the host's display list takes the view's reference
    return controller;
}

GetFreeCoinsWidgetController::GetFreeCoinsWidgetController(KSWidgetModel* model, KSWidgetView* view,
                                                           const std::string& name)
    : KSWidgetController(model, view, name) {}

// Undoes each registration that could still call this object: the social login delegate, the
// Facebook link, the tweens and the notifications. The reference kept on the reward popup goes
// last.
GetFreeCoinsWidgetController::~GetFreeCoinsWidgetController() {
    engine::log("%s destroyed!!!", m_controllerName.c_str());
    if (kestova::KSUserDataManager* users = kestova::KSUserDataManager::GetInstance())
        users->RemoveUpdateSocialLoginCustomDelegate(this);
    // A Facebook link still under way must not call a deleted controller.
    kestova::KSSocialLoginAdapter::GetInstance()->ForgetLinkDelegate(this);
    // Neither tweens nor observers keep their target alive.
    Tweener::RemoveTweensInAScreen(this);
    // Repeating the removal is harmless for the spinner and the host: the first is guarded by its
    // flag, the second by the comparison with m_host.
    OnControllerRemoved();
    engine::safeRelease(m_rewardPopup);
}

void GetFreeCoinsWidgetController::OnControllerAdded() {
    // Heard by every kind of offer, as are the coin position and the reload. The claim outcomes
    // are not among them: they are observed only from NotifyServerOfReward on.
    Center()->addObserver(this, engine::callfuncO_selector(&GetFreeCoinsWidgetController::OnVideoAdRecieved),
                          kestova::ZBRRewardVideoAdsEvents::RewardBasedVideoAdReceived(), nullptr);
    Center()->addObserver(this,
                          engine::callfuncO_selector(&GetFreeCoinsWidgetController::SetCoinFlyPositions),
                          kCoinFlyCoordinates, nullptr);
    Center()->addObserver(this,
                          engine::callfuncO_selector(&GetFreeCoinsWidgetController::TweensRemovedForReload),
                          kestova::KSGameEvents::TweensRemovedForReload, nullptr);
    // Limited to the video offer; otherwise a collected video would also start the success step of
    // the Facebook and sign-on controllers.
    if (m_widgetType == kFreeCoinsWatchAd)
        Center()->addObserver(
            this, engine::callfuncO_selector(&GetFreeCoinsWidgetController::AdRequestCompleted),
            kestova::ZBRRewardVideoAdsEvents::RewardBasedVideoAdsRewardCollected(), nullptr);
}

// Covers everything OnControllerAdded and NotifyServerOfReward may have registered, whatever the
// kind and whether or not a claim is under way.
void GetFreeCoinsWidgetController::OnControllerRemoved() {
    Center()->removeObserver(this, kestova::ZBRRewardVideoAdsEvents::RewardBasedVideoAdReceived());
    Center()->removeObserver(this, kestova::ZBRRewardVideoAdsEvents::RewardBasedVideoAdsRewardCollected());
    Center()->removeObserver(this, kCoinFlyCoordinates);
    Center()->removeObserver(this, kestova::KSGameEvents::TweensRemovedForReload);
    StopObservingReward();
    // The success pause's tween goes with the controller: its spinner must
    // not stay and hold every touch.
    TakeSuccessSpinnerDown();
    // Hosts remove their controllers when they unload: a reward closing later
    // must not exit a host that is gone.
    if (m_host && ks_popupcontainer == m_host) ks_popupcontainer = nullptr;
}

// Finishes by hand what the two pauses had left to do. m_collectClose is set from the collect tap
// until its close method runs, so it tells whether a collect pause was cut off and which close
// belongs to it.
void GetFreeCoinsWidgetController::TweensRemovedForReload(engine::Object*) {
    // The reload without the loading screen keeps this popup, but the success
    // pause's completion will not come: its spinner must not hold every touch.
    TakeSuccessSpinnerDown();
    // Nor will the collect pause's: the reward popup, its buttons off, would
    // stay for good. It closes now as the pause would have.
    if (engine::SEL_CallFunc close = m_collectClose) (this->*close)();
}

// The kept reference makes it possible to ask the popup for its state even after the queue and the
// screen stack have dropped it. A popup that has exited or is exiting is left alone.
void GetFreeCoinsWidgetController::CloseRewardPopup() {
    // A reload may have taken the queue's popups away already.
    if (m_rewardPopup && !m_rewardPopup->getExited() && !m_rewardPopup->getExitingPopUp())
        m_rewardPopup->ClosePopUp();
}

// The flag makes this a single step: it is cleared before hiding, and further calls return at
// once. Removal, reload and destruction can therefore all call it.
void GetFreeCoinsWidgetController::TakeSuccessSpinnerDown() {
    if (!m_successSpinnerShown) return;
    m_successSpinnerShown = false;
    HideSpinner(kSuccessSpinner);
}

// Ends the wait for a claim. Success and failure both come here, while a waiting notice does not,
// since its outcome is still to come.
void GetFreeCoinsWidgetController::StopObservingReward() {
    Center()->removeObserver(this, kestova::KSPlatformMediator::IN_GAME_REWARD_SUCCESS);
    Center()->removeObserver(this, kestova::KSPlatformMediator::IN_GAME_REWARD_FAILED);
    Center()->removeObserver(this, kestova::KSPlatformMediator::IN_GAME_REWARD_WAITING);
}

// Gives 0 when there is no model or the model is of another type.
int64_t GetFreeCoinsWidgetController::RewardValue() const {
    auto* model = dynamic_cast<GetFreeCoinsWidgetModel*>(m_model);
    return model ? model->rewardValue : 0;
}

// ---- Analytics -----------------------------------------------------------------------

void GetFreeCoinsWidgetController::RefreshAnalyticsLabel() {
    // The later test wins: with both placements set the label is "ooe_carousel". With neither set
    // the previous label stays.
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    if (sales->getLocPlacement()) m_analyticsLabel = "loe_carousel";
    if (sales->getOocPlacement()) m_analyticsLabel = "ooe_carousel";
}

// Refreshes the label before sending, so the event carries the current placement. With no active
// machine the source is just "open_from_".
void GetFreeCoinsWidgetController::TrackGUI(const std::string& label, const std::string& value2) {
    RefreshAnalyticsLabel();
    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    kestova::KSMachineVO* machine = delegate ? delegate->getActiveMachine() : nullptr;
    const std::string from = "open_from_" + (machine ? machine->machine_identifier : std::string());
    const kestova::KSCasinoBalanceTexts balances = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackGUI(m_analyticsLabel, label, from, balances.coins,
                                                              balances.xp, balances.energy, 1, value2, "");
}

// Does not refresh m_analyticsLabel itself; callers that put the label into a value call TrackGUI
// first.
void GetFreeCoinsWidgetController::TrackPlayerAction(const std::string& action, const std::string& label,
                                                     const std::string& value1, const std::string& value2) {
    const kestova::KSCasinoBalanceTexts balances = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(
        action, label, value1, value2, balances.coins, balances.xp, "", 3, "");
}

// ---- Facebook ----------------------------------------------------------------------------

void GetFreeCoinsWidgetController::DoFBSignIn() {
    // The sign-on controller, if registered, stops listening for login updates, so that this
    // Facebook login is not also taken for a completed sign-on and claimed there.
    if (auto* signOn = KSWidgetsManager::GetController<GetFreeCoinsWidgetController>(
            kestova::KSPlatformMediator::IN_GAME_REWARD_EMAIL_SHARED)) {
        if (kestova::KSUserDataManager* users = kestova::KSUserDataManager::GetInstance())
            users->RemoveUpdateSocialLoginCustomDelegate(signOn);
    }
    if (m_interactionDelegate) m_interactionDelegate->FreeCoinsActionTriggered();
    // Comes before the player action because it refreshes the label used there, giving for example
    // "open_from_loe_carousel".
    TrackGUI("fb_connect", "click");
    TrackPlayerAction("fb_connect", "click", "open_from_" + m_analyticsLabel, "");
    // The controller is handed over as the delegate and gets its answer in LoggedIn; the
    // destructor withdraws it.
    kestova::KSSocialLoginAdapter::GetInstance()->ShowFacebookLogin("", "", this);
    kestova::KSGame::GetInstance()->setIsReadyToReload(false);
}

// Other login types and failed logins are ignored without a message; the offer stays as it was and
// can be tapped again.
void GetFreeCoinsWidgetController::LoggedIn(const std::string& loginType, bool success) {
    if (!success || loginType != "facebook") return;
    CompleteConnect("fb_connect", "FB Sign-in Successful!!");
}

// The common end of both connect offers: reports the completion and starts the claim for the
// reward.
void GetFreeCoinsWidgetController::CompleteConnect(const std::string& action, const char* logLine) {
    // Marked as given only when the server confirms it (the mediator that
    // settles the claim marks it): a mark saved before would hide an offer
    // whose reward the server never credited.
    TrackGUI(action, "completed");
    engine::log("%s", logLine);
    // The name given at creation is the reward key, so it names the claim as well.
    NotifyServerOfReward(m_controllerName);
}

// ---- Sign-on ---------------------------------------------------------------------------

void GetFreeCoinsWidgetController::ShareEmail() {
    // Opens the sign-on popup and returns; the result comes later through
    // UpdateUIAfterFetchingData, for which the controller registers at the end.
    if (m_interactionDelegate) m_interactionDelegate->FreeCoinsActionTriggered();
    TrackGUI("manage_account", "click");
    TrackPlayerAction("manage_account", "open", "", "open_from_" + m_analyticsLabel);
    engine::Dictionary* parameters = engine::Dictionary::create();
    parameters->setObject(ZBRString::createWithBool(true), "ImmediateVerification");
    kestova::KSGame::GetInstance()->LoadPopup("SingleSignOnPopup", true, false, parameters);
    if (kestova::KSUserDataManager* users = kestova::KSUserDataManager::GetInstance())
        users->AddUpdateSocialLoginCustomDelegate(this);
}

// Completes the sign-on when the reply has the form "data" holding "status" with the value 1. A
// missing level, another type or another status ends it without a claim.
void GetFreeCoinsWidgetController::UpdateUIAfterFetchingData(const std::string&, bool success,
                                                             engine::Object* reply) {
    if (!success) return;
    auto* answer = dynamic_cast<engine::Dictionary*>(reply);
    auto* data = answer ? dynamic_cast<engine::Dictionary*>(answer->objectForKey("data")) : nullptr;
    auto* status = data ? dynamic_cast<ZBRString*>(data->objectForKey("status")) : nullptr;
    if (!status || status->longValue() != 1) return;
    CompleteConnect("manage_account", "Email Connect Successful!!");
}

// ---- Rewarded video ----------------------------------------------------------------------

void GetFreeCoinsWidgetController::RequestAd() {
    // The interaction delegate hears of the tap even when there is no platform delegate, in which
    // case no click is tracked and no video is requested.
    if (m_interactionDelegate) m_interactionDelegate->FreeCoinsActionTriggered();
    kestova::KSCustomPlatformDelegate* platform = PlatformDelegate();
    if (!platform) return;
    TrackGUI("watch_ad", "click");
    // Only starts the request. The reward is reported by the notification that leads to
    // AdRequestCompleted.
    platform->AdRequested(m_sourceName);
}

void GetFreeCoinsWidgetController::AdRequestCompleted(engine::Object*) {
    TrackGUI("watch_ad", "completed");
    engine::log("Ad shown from client!");
    // Enters the success step directly, as no claim is made here for a video. The empty dictionary
    // just fills the parameter, which the method does not read.
    ServerNotificationSuccessful(engine::Dictionary::create());
}

void GetFreeCoinsWidgetController::ClubQConnect() {
    TrackGUI("property_linking", "click");
}

// Connected means that the user's parameters hold a non-empty "emailConnect" dictionary; no record
// or no parameters gives false.
bool GetFreeCoinsWidgetController::IsUserEmailConnected() {
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    engine::Dictionary* parameters = record ? record->getParameters() : nullptr;
    auto* connect =
        parameters ? dynamic_cast<engine::Dictionary*>(parameters->objectForKey("emailConnect")) : nullptr;
    return connect && connect->count() > 0;
}

// Stores where the energy should fly from. A missing coordinate becomes 0, which FlyEnergyToHud
// takes as no position; an object that is not a dictionary leaves the stored position unchanged.
void GetFreeCoinsWidgetController::SetCoinFlyPositions(engine::Object* object) {
    auto* dictionary = dynamic_cast<engine::Dictionary*>(object);
    if (!dictionary) return;
    auto* x = dynamic_cast<ZBRString*>(dictionary->objectForKey("XValue"));
    auto* y = dynamic_cast<ZBRString*>(dictionary->objectForKey("YValue"));
    m_coinFlyX = x ? static_cast<float>(x->longValue()) : 0.0f;
    m_coinFlyY = y ? static_cast<float>(y->longValue()) : 0.0f;
}

// ---- The server notification ----------------------------------------------------------------

void GetFreeCoinsWidgetController::NotifyServerOfReward(const std::string& rewardKey) {
    // Remembers which claim is open; the success step clears it.
    m_pendingReward = rewardKey;
    // Listening before the claim is made: its outcome may come at any later
    // frame, after a resend too, and is heard once.
    Center()->addObserver(
        this, engine::callfuncO_selector(&GetFreeCoinsWidgetController::ServerNotificationSuccessful),
        kestova::KSPlatformMediator::IN_GAME_REWARD_SUCCESS, nullptr);
    Center()->addObserver(this,
                          engine::callfuncO_selector(&GetFreeCoinsWidgetController::ServerNotificationFailed),
                          kestova::KSPlatformMediator::IN_GAME_REWARD_FAILED, nullptr);
    Center()->addObserver(
        this, engine::callfuncO_selector(&GetFreeCoinsWidgetController::ServerNotificationWaiting),
        kestova::KSPlatformMediator::IN_GAME_REWARD_WAITING, nullptr);
    // A claim of the kind already waiting is not made again: its outcome comes here.
    kestova::KSPlatformMediator::GetInstance()->RewardInGameCurrecny(rewardKey);
}

// Shared by settled claims and collected videos. It blocks the screen with a spinner and leaves
// the actual reward step to NotifyDelegateClass after the pause.
void GetFreeCoinsWidgetController::ServerNotificationSuccessful(engine::Object*) {
    if (kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate())
        delegate->ShowLoadSpinner(kSuccessSpinner);
    // Lets a removal or reload during the pause know that there is a spinner to take down.
    m_successSpinnerShown = true;
    engine::log("Widget Type : %d, %d", static_cast<int>(m_widgetType), 5);
    m_pendingReward.clear();
    // Stops listening before the pause begins, so another success notice cannot start a second
    // pause and a second reward popup.
    StopObservingReward();
    // The tween moves nothing of its own; it serves as a timer of kSuccessPauseFrames that calls
    // NotifyDelegateClass at its end.
    Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, kSuccessPauseFrames, this,
                      engine::callfunc_selector(&GetFreeCoinsWidgetController::NotifyDelegateClass), nullptr,
                      0);
}

// Drops the listeners so that a new attempt, which registers them again, hears its outcome once.
void GetFreeCoinsWidgetController::ServerNotificationFailed(engine::Object*) {
    StopObservingReward();
    // The server refused the claim: nothing is marked, and the player may claim once more.
    kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
        "OOCError", "InGamePurchase.updateReward call failed",
        kestova::KSInhouseErrorTracker::GetFrameworkOwner());
}

// Keeps the listeners: the success or failure of the same claim is still expected.
void GetFreeCoinsWidgetController::ServerNotificationWaiting(engine::Object*) {
    engine::log("%s the reward claim waits to be settled by the server", kTag);
}

// Runs when the success pause ends and branches by kind. Facebook and sign-on report the energy to
// the casino and open the reward popup with their own collect callback; the video offer passes the
// completion on. Other kinds do no more than lose the spinner.
void GetFreeCoinsWidgetController::NotifyDelegateClass() {
    engine::log("Widget Type : %d, %d", static_cast<int>(m_widgetType), 5);
    HideSpinner(kSuccessSpinner);
    m_successSpinnerShown = false;
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    if (m_widgetType == kFreeCoinsFacebookConnect) {
        casino->TriggerMachineEventCurrencySource(kestova::kSourceFree, "energy", "fb_login", RewardValue(),
                                                  "onetime_bonus", "");
        ThrowRewardPopup(engine::callfuncO_selector(&GetFreeCoinsWidgetController::FBRewardCollected));
        TrackGUI("close", "");
    } else if (m_widgetType == kFreeCoinsSignOnConnect) {
        // The source of the event follows the saved login type: "apple" becomes "apple_login" and
        // "email" becomes "email_bonus". An unknown type sends no event, but the popup below is
        // still shown.
        const std::string login = ZBRUserDefaults::standardUserDefaults()->getString("LOGIN_TYPE", "");
        const std::string source = login == "facebook" ? "fb_login"
                                   : login == "apple"  ? "apple_login"
                                   : login == "google" ? "google_login"
                                   : login == "email"  ? "email_bonus"
                                                       : "";
        if (!source.empty())
            casino->TriggerMachineEventCurrencySource(kestova::kSourceFree, "energy", source, RewardValue(),
                                                      "onetime_bonus", "");
        ThrowRewardPopup(engine::callfuncO_selector(&GetFreeCoinsWidgetController::EmailRewardCollected));
    } else if (m_widgetType == kFreeCoinsWatchAd) {
        // No reward popup is opened here for a video; what follows is up to the platform delegate.
        if (kestova::KSCustomPlatformDelegate* platform = PlatformDelegate()) platform->AdRewardCompleted();
    }
}

// ---- The reward popup ------------------------------------------------------------------------

void GetFreeCoinsWidgetController::ThrowRewardPopup(engine::SEL_CallFuncO collectedCallback) {
    // Fills the generic popup with the title, the amount with commas and the buttons, then queues
    // it. The callback decides which of the two collect methods a tap runs.
    KSGenericPopupConfiguration configuration;
    configuration.fontConfigFileName = "RewardPopupFontConfig.json";
    configuration.widgetLayoutName = "CarouselRewardPopup_layout_widget";
    configuration.popupLayoutName = "KSCustomizedPopup_Reward";
    kestova::KSCustomPlatformDelegate* platform = PlatformDelegate();
    // Size 2 needs a platform delegate that answers "BIG"; any other answer, or no delegate, gives
    // 1.
    configuration.size = platform && platform->RewardPopupSize() == "BIG" ? 2 : 1;
    engine::Dictionary* texts = engine::Dictionary::create();
    texts->setObject(ZBRString::createWithString("AWESOME!"), "Title");
    texts->setObject(ZBRString::createWithString(ZBRUtils::FormatNumberWithComma(RewardValue())),
                     "CoinAmount");
    texts->setObject(ZBRString::createWithString("Here's your reward"), "RewardText");
    configuration.labelTexts = texts;
    engine::Dictionary* buttons = engine::Dictionary::create();
    // Both buttons get the same callback, so closing the popup collects the reward just as the
    // collect button does.
    for (const char* name : {"CollectCoinFly", "CloseBtn"}) {
        auto* data = new KSGenericPopupButtonData(this, collectedCallback);
        buttons->setObject(data, name);
        // The dictionary holds its own reference, so the one from creation is given back.
        data->release();
    }
    configuration.buttons = buttons;
    // Gives back the popup of an earlier reward before the pointer is overwritten.
    engine::safeRelease(m_rewardPopup);
    m_rewardPopup = new KSGenericPopup(&configuration);
    // Kept while shown: the queue and the screen stack may let it go first.
    m_rewardPopup->retain();
    KSPopupManager::GetInstance()->AddPopup(m_rewardPopup, true);
}

// Sends the energy to the display once per stored position. A 0 in either coordinate means that
// none has arrived, and then the sound is skipped as well.
void GetFreeCoinsWidgetController::FlyEnergyToHud() {
    if (m_coinFlyX == 0 || m_coinFlyY == 0) return;
    engine::Dictionary* amounts = engine::Dictionary::create();
    amounts->setObject(ZBRString::createWithString("energy"), "energy");
    if (auto* hud = kestova::KSGame::GetCustomeGameDelegate<kestova::KSGenericRewardDataDelegate>())
        hud->UpdateCurrencyInHudWith(amounts, static_cast<int>(m_coinFlyX), static_cast<int>(m_coinFlyY));
    engine::AudioEngine::getInstance().playEffect("coinFly.mp3", false);
    // Used up, so a later collect without a new position does not fly from the old place.
    m_coinFlyX = 0;
    m_coinFlyY = 0;
}

void GetFreeCoinsWidgetController::FBRewardCollected(engine::Object*) {
    // Buttons go off at once, so a second tap during the pause cannot collect again.
    if (m_rewardPopup) m_rewardPopup->DisableAllInteractions();
    FlyEnergyToHud();
    // Remembered beside the tween, so that TweensRemovedForReload can run the same close if the
    // tween is taken away.
    m_collectClose = engine::callfunc_selector(&GetFreeCoinsWidgetController::CloseFBReward);
    Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, kCollectPauseFrames, this, m_collectClose, nullptr, 0);
}

// Same course as the Facebook collect, with two additions: the platform delegate is told first
// that the email was shared, and the casino delegate sends its data once the pause has started.
void GetFreeCoinsWidgetController::EmailRewardCollected(engine::Object*) {
    if (kestova::KSCustomPlatformDelegate* platform = PlatformDelegate()) platform->OnEmailShared();
    if (m_rewardPopup) m_rewardPopup->DisableAllInteractions();
    FlyEnergyToHud();
    m_collectClose = engine::callfunc_selector(&GetFreeCoinsWidgetController::CloseEmailReward);
    Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, kCollectPauseFrames, this, m_collectClose, nullptr, 0);
    // The qualified name calls the WLGameDelegate version itself, even if the game's delegate
    // class overrides it.
    if (auto* casino = kestova::KSGame::GetCustomeGameDelegate<whitelabel::WLGameDelegate>())
        casino->WLGameDelegate::SendBingoDataToMachine();
}

// Ends the Facebook reward, called by the collect pause or by a reload that cut the pause off.
void GetFreeCoinsWidgetController::CloseFBReward() {
    // Cleared first, so a reload from here on finds no close left to run.
    m_collectClose = nullptr;
    if (kestova::KSCustomPlatformDelegate* platform = PlatformDelegate())
        platform->OnFBSignedIn(m_sourceName);
    // Null when the host's controllers were removed in the meantime; then there is no screen left
    // to exit.
    if (ks_popupcontainer) ks_popupcontainer->ExitScreen();
    CloseRewardPopup();
}

// Ends the sign-on reward. The platform delegate was already told at the collect tap, so just the
// popup, the tracking and the host remain.
void GetFreeCoinsWidgetController::CloseEmailReward() {
    m_collectClose = nullptr;
    CloseRewardPopup();
    // The reference kept since ThrowRewardPopup is no longer needed once the popup has been told
    // to close.
    engine::safeRelease(m_rewardPopup);
    TrackGUI("close", "");
    if (ks_popupcontainer) ks_popupcontainer->ExitScreen();
}

}  // namespace zobrin
