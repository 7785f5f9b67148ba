/*
 * Runs the main lobby: a model that can swap in downloaded layout, music and animation files, a
 * view that plays the entry sequences and builds the widgets, and a screen that hosts the view and
 * passes touches and frames on to the HUD. On load the view either enters at once or plays a chain
 * of sequences, each started from the end callback of the one before; a welcome popup can hold the
 * chain until a notification arrives. When the reveal ends, the screen sets the delegate's
 * completion flag and enables the buttons.
 */
#include "lobby/MainLobby.h"

#include "analytics/KSPlatformMediator.h"
#include "analytics/KSPlatformSDKManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "casino/delegate/WLGameDelegate.h"
#include "engine/Log.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/LBAnimations.h"
#include "lobby/GenericSubLobby.h"
#include "lobby/KSGenericHud.h"
#include "lobby/KSIconContainerData.h"
#include "lobby/KSIconContainerVO.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"
#include "net/assets/CustomAssetsManager.h"
#include "platform/KSGenericUtils.h"
#include "rewards/system/KSRewardingSystem.h"
#include "store/KSInAppManager.h"

#include <algorithm>
#include <cctype>

namespace kestova {

namespace {

// Played in this order; only the last one repeats.
constexpr const char* kReadyToReveal = "readyToReveal";
constexpr const char* kEntryAnim = "entryAnim";
constexpr const char* kLoopAnim = "loopAnim";
constexpr int kRevealFadeFrames = 50;

whitelabel::WLGameDelegate* CasinoDelegate() {
    return KSGame::GetCustomeGameDelegate<whitelabel::WLGameDelegate>();
}

// Also false without a delegate, so such a lobby counts as not yet revealed.
bool AnimationComplete() {
    whitelabel::WLGameDelegate* delegate = CasinoDelegate();
    return delegate && delegate->getIsMainLobbyAnimationComplete();
}

// Null when there is no HUD or when it is not a KSGenericHud, so each caller tests it.
KSGenericHud* Hud() {
    return dynamic_cast<KSGenericHud*>(KSCasinoManager::GetInstance()->getHUD());
}

void DisableHudBackButton() {
    if (KSGenericHud* hud = Hud())
        if (auto* back = hud->GetLayoutObjectByName<zobrin::KSButton>("BackButton")) back->DisableButton();
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// ---- Model ------------------------------------------------------------------------

bool MainLobbyModel::LoadCustomAssets() {
    // The result speaks for the layout alone: custom music and animation may have been taken
    // although it is false. Each of the three is independent, and one that is absent leaves the
    // model's present value as it was.
    zobrin::CustomAssetsManager* assets = zobrin::CustomAssetsManager::GetInstance();
    if (!assets->IsAssetEnabled(kCustomAssetId)) return false;
    bool layoutAdded = false;
    const std::string layout = assets->CheckAndReturnAssetPath(kCustomAssetId, "CustomMainLobby");
    if (!layout.empty()) {
        AddLayout(layout, static_cast<int32_t>(
                              whitelabel::WLUtility::GetInstance()->GetTextureCountForLayout(layout)));
        layoutAdded = true;
    }
    const std::string music = assets->GetAssetFullPath("CustomLobby_BGM.mp3", kCustomAssetId);
    // A path can be returned for a file that is not on disk, so the file is looked for before the
    // default music is replaced.
    if (!music.empty() && zobrin::ZBRFileSaverAdapter::FileExistAtPath(music)) {
        m_bgMusic = music;
        m_customBGM = true;
    }
    const std::string animation = assets->GetAssetFullPath("CustomMainLobbyAnimV2.json", kCustomAssetId);
    if (!animation.empty() && zobrin::ZBRFileSaverAdapter::FileExistAtPath(animation)) m_animJSON = animation;
    return layoutAdded;
}

// ---- View -------------------------------------------------------------------------

MainLobbyView::MainLobbyView(bool launchSingleMachineDirectly)
    : KSWidgetView("MainLobbyView"), m_launchSingleMachineDirectly(launchSingleMachineDirectly) {
    KSCasinoManager::GetInstance()->EnableAllHUDButtons();
    // Stays registered for the view's whole life, not only while it is loaded; the destructor
    // removes it under the same name.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&MainLobbyView::StartRevealObserver), kStartRevealNotification,
        nullptr);
}

MainLobbyView::~MainLobbyView() {
    // The notification and the pending tweens (the music fade, the delayed launch popups) call
    // back into this view, so both must be gone before it is.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, kStartRevealNotification);
    zobrin::Tweener::RemoveTweensInAScreen(this);
    engine::safeRelease(m_sequencer);
}

void MainLobbyView::StartRevealObserver(engine::Object*) {
    PlayRevealAnimation();
}

void MainLobbyView::EnterAtOnce() {
    // Takes the same way out as a finished entry sequence, so the buttons are enabled and the
    // launch popups scheduled without kEntryAnim being played. It also works with no sequencer at
    // all.
    RevealAnimationComplete(nullptr);
    PlayBgMusic();
    m_lobbySetupDone = true;
}

void MainLobbyView::OnViewLoad() {
    KSPlatformEventManager::GetInstance()->TriggerEvent(
        KSPlatformEvents::EventType::ENTER_SCREEN, KSPlatformEvents::ScreenName::MAIN_LOBBY, false, false);
    auto* model = GetModel<MainLobbyModel>();
    const std::string animation = model ? model->getMainLobbyAnimJSON() : std::string();
    // Drops the sequencer of an earlier load before a new one may be made.
    engine::safeRelease(m_sequencer);
    if (!animation.empty()) {
        m_sequencer = new KSAnimationSequenceV2(this);
        // A missing or unreadable file: the lobby enters without animations.
        if (!m_sequencer->PreLoadAnimations(animation)) engine::safeRelease(m_sequencer);
    }
    // The order of the tests matters: CheckAndTriggerFeatureReveal can start something, so it is
    // asked only when there is a sequence to play and the lobby has not been revealed yet.
    if (!m_sequencer || AnimationComplete() || CheckAndTriggerFeatureReveal()) {
        EnterAtOnce();
    } else {
        m_sequencer->SetAnimationEndCallback(this,
                                             engine::callfuncO_selector(&MainLobbyView::LobbySetupComplete));
        m_sequencer->PlayAnimationAndInit(kReadyToReveal, 0);
    }
    whitelabel::WLGameDelegate* delegate = CasinoDelegate();
    if (KSGenericHud* hud = Hud())
        if (KSCartButtonController* cart = hud->getCartButtonController())
            cart->setInitiatingScreen(delegate ? delegate->getActiveScreenName() : std::string());
    // Kept for OnViewUpdate, where a name that is not empty allows one round of reward or rank-up
    // display. Without a delegate it is empty and that round is skipped.
    m_previousScreenName = delegate ? delegate->getPreviousScreenName() : std::string();
}

void MainLobbyView::LobbySetupComplete(engine::Object*) {
    // The welcome popup's close posts "StartRevealAnimation", which reveals then.
    if (TriggerWelcomePopup()) return;
    PlayRevealAnimation();
    m_lobbySetupDone = true;
}

void MainLobbyView::PlayRevealAnimation() {
    PlayBgMusic();
    const float volume = engine::AudioEngine::getInstance().getBackgroundMusicVolume();
    // Only a volume strictly between 0 and 1 is raised: 0.4 climbs to 1 over 50 frames, while 0
    // stays silent and 1 needs no fade.
    if (volume > 0 && volume < 1) FadeBGM(1.0f, kRevealFadeFrames);
    if (!m_sequencer) return;
    // Replaces LobbySetupComplete as the end callback; left in place, the end of kEntryAnim would
    // start the reveal again.
    m_sequencer->SetAnimationEndCallback(this,
                                         engine::callfuncO_selector(&MainLobbyView::RevealAnimationComplete));
    m_sequencer->PlayAnimationWithoutInit(kEntryAnim, 0);
}

void MainLobbyView::RevealAnimationComplete(engine::Object*) {
    // The screen goes first, so the completion flag is set and the buttons work before the loop
    // and the launch popups start. The argument is unused, which lets EnterAtOnce pass null.
    if (auto* lobby = GetController<MainLobby>()) lobby->MainLobbyRevealAnimationComplete();
    OnMainLobbyEntry();
}

void MainLobbyView::OnMainLobbyEntry() {
    PlayMainLobbyAnim();
    m_flowCompleted = true;
    KSPlatformEventManager::GetInstance()->MainLobbyRevealed();
    // A tween from 0 to 1 over one frame with no updater: it serves only as a short delay, so the
    // launch popups are not raised from inside the reveal callback.
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, 1, this,
                              engine::callfunc_selector(&MainLobbyView::HandleLaunchPopups), nullptr, 0);
}

void MainLobbyView::HandleLaunchPopups() {
    if (KSGame* hub = KSGame::GetInstance()) hub->HandleEvent(kLaunchPopupsEvent);
}

void MainLobbyView::PlayMainLobbyAnim() {
    // Also what ends the loop: PlayMainLobbyAnimEnded keeps calling back here until OnViewUnload
    // has released the sequencer.
    if (!m_sequencer) return;
    m_sequencer->SetAnimationEndCallback(this,
                                         engine::callfuncO_selector(&MainLobbyView::PlayMainLobbyAnimEnded));
    m_sequencer->PlayAnimationWithoutInit(kLoopAnim, 0);
}

void MainLobbyView::PlayMainLobbyAnimEnded(engine::Object*) {
    PlayMainLobbyAnim();
}

void MainLobbyView::PlayBgMusic() {
    auto* lobby = GetController<MainLobby>();
    // Music that is already playing is left alone, so a second call does not restart the track.
    if (!lobby || lobby->IsBackgroundMusicPlaying()) return;
    KSGame* hub = KSGame::GetInstance();
    auto* model = GetModel<MainLobbyModel>();
    // The track starts only when the player's music setting is on.
    if (hub && hub->getStatusMusic() && model) lobby->PlayBackgroundMusic(model->getMainLobbyBgMusic(), true);
}

void MainLobbyView::FadeBGM(float targetVolume, int frames) {
    // Remembered because FadingComplete is given no value.
    m_musicFadeTarget = targetVolume;
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone,
                              engine::AudioEngine::getInstance().getBackgroundMusicVolume(), targetVolume,
                              frames, this, engine::callfunc_selector(&MainLobbyView::FadingComplete),
                              engine::callfuncO_selector(&MainLobbyView::UpdateFading), 0);
}

void MainLobbyView::UpdateFading(engine::Object* value) {
    // A value of any other type is ignored and the volume stays as it is.
    if (auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value))
        engine::AudioEngine::getInstance().setBackgroundMusicVolume(static_cast<float>(number->getValue()));
}

void MainLobbyView::FadingComplete() {
    // Sets the exact target, whatever value the last update step left.
    engine::AudioEngine::getInstance().setBackgroundMusicVolume(m_musicFadeTarget);
}

void MainLobbyView::OnViewUpdate() {
    // Child widgets are refreshed only once the reveal is complete.
    if (AnimationComplete())
        for (zobrin::KSWidgetController* controller : m_childControllers) controller->RefreshUI();
    whitelabel::WLGameDelegate* delegate = CasinoDelegate();
    // While the delegate has not asked for surfacing, the name is kept and the test is repeated on
    // the next update.
    if (m_previousScreenName.empty() || !delegate || !delegate->getShowSurfacing()) return;
    // Clearing the name makes the rest run at most once per OnViewLoad.
    m_previousScreenName.clear();
    delegate->setShowSurfacing(false);
    KSRewardingSystem* rewards = KSGame::GetRewardingSystem();
    // A pending reward wins over the rank-up animation. The leaderboard's flag is not touched
    // here, so the rank-up remains due.
    if (rewards && rewards->TriggerRewardFor(KSRewardingSystem::kPendingRewardPlacement)) {
        whitelabel::WLUtility::GetInstance()->setMoveSurfacingToNextSession(true);
        return;
    }
    KSLeaderboardManager* boards = KSGame::GetLeaderboardManager();
    LBAnimations* animations = LBAnimations::GetInstance();
    if (!boards || !boards->getShowRankUpAnimation() || animations->getRankUpShownInSession()) return;
    zobrin::KSPopupManager::GetInstance()->AddPopup(animations->PlayAnimation(0), false);
    engine::AudioEngine::getInstance().playEffect("RankUp.mp3", false);
    // The first mark uses up this rank-up; the second holds back further ones for the rest of the
    // session.
    boards->setShowRankUpAnimation(false);
    animations->setRankUpShownInSession(true);
}

void MainLobbyView::OnViewUnload() {
    engine::safeRelease(m_sequencer);
    for (zobrin::KSWidgetController* controller : m_childControllers) {
        // Through the widget, so the widget's own unload later finds no
        // controller left to release a second time.
        zobrin::KSWidgetView* widget = controller->GetView<zobrin::KSWidgetView>();
        // The widget is used only if it still names this controller; otherwise the controller is
        // removed from the manager directly.
        if (widget && widget->GetController<zobrin::KSWidgetController>() == controller)
            zobrin::KSWidgetsManager::ReleaseControllerOf(widget);
        else
            zobrin::KSWidgetsManager::RemoveController(controller);
    }
    // The controllers were just given up, so the list is emptied to keep a later OnViewUpdate from
    // reaching them.
    m_childControllers.clear();
    if (KSRewardingSystem* rewards = KSGame::GetRewardingSystem()) rewards->ClearActivePlacement();
}

void MainLobbyView::Draw() {
    // LobbySetupComplete and EnterAtOnce set the flag, so nothing is drawn while the
    // kReadyToReveal sequence is still running.
    if (m_lobbySetupDone) KSWidgetView::Draw();
}

zobrin::ZBRDrawable* MainLobbyView::CreateCustomObject(engine::String* frameName,
                                                       const zobrin::layoutData& entry, bool animated) {
    if (entry.type == "Button") {
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        button->SetCallback(this, engine::callfuncO_selector(&MainLobbyView::ButtonCallbackAction));
        button->ReturnSelf();
        addDisplayChild(button);
        AddToInteractiveList(button);
        return button;
    }
    if (entry.type == "WidgetRect") {
        // Only stored for CreateCustomWidget, which sees the rectangles read so far: a rectangle
        // must stand before its widget in the layout. A repeated name replaces the earlier
        // rectangle.
        m_widgetRects[entry.name] = entry;
        return nullptr;
    }
    if (Contains(entry.type, "TileScroller")) {
        // The first letter decides: "HTileScroller" is horizontal, and any other start, even a
        // bare "TileScroller", is vertical. The match above proves the type is not empty, so index
        // 0 exists.
        const zobrin::TileScrollerType kind =
            entry.type[0] == 'H' ? zobrin::kTileScrollerHorizontal : zobrin::kTileScrollerVertical;
        auto* scroller = new zobrin::KSTileScroller(entry.name, kind);
        scroller->InitWithLayoutData(entry);
        scroller->LazyLoad();
        addDisplayChild(scroller);
        AddToInteractiveList(scroller);
        return scroller;
    }
    if (entry.type == "CustomWidget") return CreateCustomWidget(entry);
    return nullptr;
}

zobrin::ZBRDrawable* MainLobbyView::CreateCustomWidget(const zobrin::layoutData& entry) {
    whitelabel::WLGameDelegate* delegate = CasinoDelegate();
    // A name the delegate does not know may give null; the entry then produces nothing.
    zobrin::KSWidgetView* widget = delegate ? delegate->CreateWidgetView(entry.name) : nullptr;
    if (!widget) return nullptr;
    // The rectangles are kept in name order, so the first match sorts first.
    const zobrin::layoutData* rect = &entry;
    // A rectangle matches when its name contains the widget's name. For a widget "Shop", both
    // "BigShopRect" and "ShopRect" match, and "BigShopRect" is taken. With no match the widget's
    // own entry is used.
    for (const auto& named : m_widgetRects) {
        if (Contains(named.first, entry.name.c_str())) {
            rect = &named.second;
            break;
        }
    }
    widget->InitWithLayoutData(*rect);
    // The centre comes from the widget's own entry, so it is set after the rectangle has been
    // applied and overrides the rectangle's position.
    widget->SetCenterX(entry.x);
    widget->SetCenterY(entry.y);
    addDisplayChild(widget);
    AddToInteractiveList(widget);
    if (auto* controller = widget->GetController<zobrin::KSWidgetController>()) {
        // This list drives the refresh in OnViewUpdate and the release in OnViewUnload; a widget
        // without a controller takes part in neither.
        m_childControllers.push_back(controller);
        zobrin::KSWidgetsManager::AddController(controller, controller->GetControllerName());
    }
    widget->setName(entry.name);
    return widget;
}

int MainLobbyView::CategoryForMachineId(const std::string& machineId) {
    static const struct {
        const char* part;
        int category;
    } kinds[] = {{"BJ_", 3}, {"S_", 0}, {"K_", 4}, {"B_", 2}, {"R_", 6}, {"L_", 8}};
    // The part may stand anywhere in the id and the first hit in table order wins: "BJ_12" gives
    // 3, "K_S_1" gives 0 because "S_" is tried before "K_", and "X12" falls through to 1.
    for (const auto& kind : kinds)
        if (Contains(machineId, kind.part)) return kind.category;
    return 1;
}

bool MainLobbyView::LaunchSingleMachine(zobrin::KSWidgetModel* model) {
    auto* subLobby = dynamic_cast<GenericSubLobbyModel*>(model);
    // False means that nothing was launched and the caller must handle the button itself. A null
    // model ends here too.
    if (!subLobby || !m_launchSingleMachineDirectly) return false;
    KSIconContainerData* record = subLobby->GetWidgetData(GenericSubLobbyModel::kLobbyMachineWidget);
    const std::string sheet = record ? record->machineSheet : std::string();
    if (sheet.empty()) return false;
    std::vector<KSIconContainerVO*> rows = KSGameDataManager::GetVOVector<KSIconContainerVO>(sheet);
    // Only a sheet with exactly one row qualifies; none or several leave the id empty. The id is
    // copied, so it outlives the release of the rows below.
    const std::string machineId = rows.size() == 1 ? rows.front()->id : std::string();
    for (KSIconContainerVO* row : rows) row->release();  // the vector's references
    if (machineId.empty()) return false;
    KSMachineManager::GetInstance()->LoadMachineViaDummyScreen(
        machineId, static_cast<KSMachineCategory>(CategoryForMachineId(machineId)), true, false, "");
    return true;
}

void MainLobbyView::ButtonCallbackAction(engine::Object* sender) {
    // While locked, presses are dropped, not queued.
    if (m_buttonsLocked) return;
    auto* button = dynamic_cast<zobrin::KSButton*>(sender);
    if (!button) return;
    const std::string name = button->getName();
    std::string id = name;
    // Removes every "Button" (6 letters, case matters), searching from the start after each cut.
    // "ShopButton" becomes "Shop" here and "SHOP" after the next step.
    for (size_t at = id.find("Button"); at != std::string::npos; at = id.find("Button")) id.erase(at, 6);
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
    // plain char can hold.
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    whitelabel::WLGameDelegate* delegate = CasinoDelegate();
    if (!delegate) return;
    zobrin::KSWidgetModel* model = delegate->CreateModelForID(id);
    // The delegate gets the button's full name, not the shortened id used for the model.
    if (!LaunchSingleMachine(model)) delegate->HandleMainLobbyButton(name);
    // The model serves only this check and belongs to this method; deleting null is harmless.
    delete model;
}

// ---- Screen -----------------------------------------------------------------------

MainLobby::MainLobby(MainLobbyView* view, MainLobbyModel* model, const std::string& controllerName)
    : KSWidgetController(model, view, controllerName), m_lobbyView(view), m_lobbyModel(model) {}

MainLobby::~MainLobby() {
    // Destroys the view only if LoadContent never handed it over; after that the display list owns
    // it and a call here would give it up twice.
    if (m_lobbyView && !m_viewInDisplayList) m_lobbyView->Destroy();
}

void MainLobby::LoadContent() {
    KSInteractiveScreen::LoadContent();
    if (m_lobbyView) {
        addDisplayChild(m_lobbyView);
        AddToInteractiveList(m_lobbyView);
        m_viewInDisplayList = true;
    }
    RevealScreen();
    // The view may finish its entry inside this call and set the completion flag, which is why the
    // flag is tested only afterwards. Tested earlier, the buttons would be disabled with no reveal
    // left to enable them.
    if (m_lobbyView) m_lobbyView->OnViewLoad();
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    if (!AnimationComplete()) {
        DisableAllButtons();
        casino->DisableAllHUDButtons();
    }
    KSLevelManager* levels = KSLevelManager::GetInstance();
    if (KSCasinoHUD* hud = casino->getHUD()) {
        KSUserData* record = KSGame::GetUserData();
        // The user record's level comes first; the level manager's is used only when there is no
        // record.
        hud->SetLevelInHUD(record ? record->GetUserLevel() : levels->GetCurrentLevel());
        hud->SetXPInHUD(static_cast<int64_t>(levels->GetLevelBarProgress()));
    }
    DisableHudBackButton();
    for (KSMachineVO* machine : KSMachineManager::GetInstance()->GetMostPlayedMachineList(1))
        KSPlatformSDKManager::GetInstance()->SetUserAttributeMostPlayedGame(machine->machine_displayName);
    KSPlatformMediator::GetInstance()->setKSPlatformDelegate(whitelabel::WLUtility::GetInstance());
    KSInAppManager::GetInstance()->ValidatePendingTransaction();
}

void MainLobby::UnloadContent() {
    // Cut before the base class unloads, so a late view callback finds no controller;
    // RevealAnimationComplete and PlayBgMusic both test for that.
    if (m_lobbyView) m_lobbyView->SetController(nullptr);
    KSInteractiveScreen::UnloadContent();
}

void MainLobby::Update(int64_t now) {
    KSLevelManager* levels = KSLevelManager::GetInstance();
    // The bar is rewritten each frame only while the level meter is moving; otherwise it keeps the
    // value set in LoadContent.
    if (levels->IsLevelMeterInProgress())
        if (KSCasinoHUD* hud = KSCasinoManager::GetInstance()->getHUD())
            hud->SetXPInHUD(static_cast<int64_t>(levels->GetCurrentLevelBarProgress()));
    KSInteractiveScreen::Update(now);
    KSCasinoManager::GetInstance()->UpdateHUD(now);
    RefreshUI();
}

void MainLobby::Draw() {
    KSInteractiveScreen::Draw();
    // Drawn after the screen so that the HUD lies on top of it.
    KSCasinoManager::GetInstance()->DrawHUD();
}

bool MainLobby::HandleTouchAtX(int x, int y) {
    // The HUD sees the touch first, but its answer is not used: the screen gets the same touch as
    // well. Moves and ends follow the same rule.
    KSCasinoManager::GetInstance()->HandleHUDTouchStart(x, y);
    return KSInteractiveScreen::HandleTouchAtX(x, y);
}

bool MainLobby::HandleTouchMoveAtX(int x, int y) {
    KSCasinoManager::GetInstance()->HandleHUDTouchMove(x, y);
    return KSInteractiveScreen::HandleTouchMoveAtX(x, y);
}

bool MainLobby::HandleTouchEndAtX(int x, int y) {
    KSCasinoManager::GetInstance()->HandleHUDTouchEnd(x, y);
    return KSInteractiveScreen::HandleTouchEndAtX(x, y);
}

void MainLobby::HandleBackButton() {
    KSGenericUtils::GetInstance()->ShowQuitAlert();
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) {
        // Saving does not depend on the alert's answer, so progress is stored even if the player
        // then stays.
        users->SaveOffsetUserData();
        users->SaveModifiedUserData();
    }
    zobrin::ZBRUserDefaults::standardUserDefaults()->synchronize();
}

void MainLobby::OnControllerAdded() {
    engine::log("Main lobby controller added");
}

void MainLobby::OnControllerRemoved() {
    engine::log("Main lobby controller removed");
}

void MainLobby::MainLobbyRevealAnimationComplete() {
    whitelabel::WLGameDelegate* delegate = CasinoDelegate();
    // Makes the reveal count once: later calls return here until the flag is reset. Without a
    // delegate the buttons are not enabled either.
    if (!delegate || delegate->getIsMainLobbyAnimationComplete()) return;
    delegate->setIsMainLobbyAnimationComplete(true);
    EnableAllButtons();
    KSCasinoManager::GetInstance()->EnableAllHUDButtons();
    // Needed after EnableAllHUDButtons, which covers the back button too; the lobby keeps that one
    // disabled.
    DisableHudBackButton();
}

}  // namespace kestova
