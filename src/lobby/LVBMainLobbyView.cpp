/*
 * Runs the bingo main lobby: it builds the lobby's special layout objects, decides which surfacing
 * comes up on entry, and keeps badges, hint hands and the hourly bonus current. CreateCustomObject
 * fills the pointer fields, and a field stays null when the layout lacks its object, so later code
 * tests before use. The delegate's flags tell a first visit from a return and carry surfacing
 * state between OnInitcompleted, OnViewLoad and OnViewUnload. Notifications drive the hands and
 * the gift count, and observers and tweens naming this view must be gone before it is destroyed.
 */
#include "lobby/LVBMainLobbyView.h"

#include "account/KSFacebookAdapter.h"
#include "audio/AudioEngine.h"
#include "bingo/data/MachineInfoVO.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "gifting/KSGiftingSystem.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/LBAnimations.h"
#include "lobby/FeaturedRoomBubbleWidgetView.h"
#include "lobby/KSGenericHud.h"
#include "lobby/KSIconsContainer.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"
#include "marketing/ZBRAdsManager.h"
#include "product/LVBGameDelegate.h"
#include "rewards/hourly/HourlyBonusController.h"
#include "rewards/hourly/HourlyBonusModel.h"
#include "rewards/hourly/HourlyBonusVO.h"
#include "rewards/hourly/HourlyBonusView.h"
#include "rewards/system/KSRewardingSystem.h"

#include <string>

namespace lvb {

namespace {

constexpr const char* kGiftingSurfacingSwitch = "GiftingSurfacing";
constexpr const char* kMusicSwitch = "AudioMusic";
constexpr const char* kDailyBonusScreen = "DailyBonus";
constexpr const char* kLobbyPlacement = "MainLobby";
constexpr const char* kGiftingCenterPlacement = "GiftingCenter";
constexpr const char* kRoomScroller = "MainLobbyMachineScroller";
constexpr const char* kMachineController = "MachineIconController";
constexpr const char* kIconFontConfig = "MainLobbyIconWidgetFontConfig.json";
constexpr const char* kFeaturedBubblePrefix = "FeaturedBubble_";
constexpr float kButtonAnimationSpeed = 0.25f;
constexpr int kMusicFadeFrames = 30;

LVBGameDelegate* Delegate() {
    return kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
}

LVBUserData* Record() {
    return kestova::KSGame::GetCustomeUserData<LVBUserData>();
}

bool Switch(const char* key) {
    return zobrin::ZBRUserDefaults::standardUserDefaults()->getBool(key, true);
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// A rank-up animation waits for the leaderboard and has not been shown in this run.
bool RankUpPending() {
    kestova::KSLeaderboardManager* boards = kestova::KSGame::GetLeaderboardManager();
    return boards && boards->getShowRankUpAnimation() &&
           !kestova::LBAnimations::GetInstance()->getRankUpShownInSession();
}

void TriggerLobbyPlacement() {
    if (kestova::KSRewardingSystem* rewards = kestova::KSGame::GetRewardingSystem())
        rewards->TriggerRewardFor(kLobbyPlacement);
}

void LoadDailyBonusOnTop() {
    if (kestova::KSGame* hub = kestova::KSGame::GetInstance()) hub->LoadScreen(kDailyBonusScreen, false);
}

// Accepts null, so callers can pass fields whose object the layout never made.
void Show(zobrin::ZBRDrawable* object, bool shown) {
    if (object) object->SetVisible(shown);
}

// A null widget and a widget of another class both give null, so callers need a single test.
zobrin::HourlyBonusView* HourlyBonus(zobrin::KSWidgetView* widget) {
    return dynamic_cast<zobrin::HourlyBonusView*>(widget);
}

}  // namespace

// ---- Model ------------------------------------------------------------------------

LVBMainLobbyModel::LVBMainLobbyModel() {
    setMainLobbyBgMusic("");
    setMainLobbyAnimJSON("MainLobbyAnimV2.json");
}

LVBMainLobbyModel::~LVBMainLobbyModel() = default;

// ---- View -------------------------------------------------------------------------

LVBMainLobbyView::LVBMainLobbyView() : MainLobbyView(true) {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    const std::string playerId = users ? users->GetUserId() : std::string();
    // Either sign is enough: a login now, or a player id without "KS_" in it. A logged-out player
    // "KS_12" is not connected, while a logged-out player "98765" is. With no user manager the id
    // is empty, which also counts as connected.
    m_fbConnected = kestova::KSFacebookAdapter::GetInstance()->IsLoggedIn() || !Contains(playerId, "KS_");
}

LVBMainLobbyView::~LVBMainLobbyView() {
    StopObserving();
    // The rank-up observer is added on its own in OnInitcompleted and is not among the names
    // StopObserving removes, so it needs its own removal here.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, kRankUpCompleted);
    // A running music fade calls back into this view and must not outlive it.
    zobrin::Tweener::RemoveTweensInAScreen(this);
}

// Chooses what greets the player once the layout is ready. A first visit may only start the asset
// download. On a return, a due daily bonus opens for players who joined today or were migrated,
// but a pending rank-up animation goes first and the bonus then waits for its completion notice.
void LVBMainLobbyView::OnInitcompleted() {
    LoadLayout("GiftTutorial", 1);
    LoadLayout("LBTutorial", 1);
    LVBGameDelegate* delegate = Delegate();
    LVBUserData* record = Record();
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    const bool migrated = record && record->GetIsMigrated() != 0;
    if (delegate && !delegate->getIsRevisitingMainLobby()) {
        if ((record && record->IsFirstLaunch()) || migrated) delegate->DownloadCasinoAssets();
    } else if (delegate) {
        const bool bonusDue = users && users->getDailyBonusDue();
        // Zero days means the day of joining; without a user manager both this and the bonus test
        // are false.
        const bool joinedToday = users && users->getDaysFromJoining() == 0;
        if (bonusDue && (joinedToday || migrated)) {
            if (RankUpPending()) {
                // The delegate's flag outlives this view, so the wait is set up once. If surfacing
                // was already marked as shown, neither the wait nor the bonus starts here.
                if (!delegate->getShowSurfacing()) {
                    delegate->setCheckLBOnLobbyReEnter(false);
                    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
                        this, engine::callfuncO_selector(&LVBMainLobbyView::OnLeaderboardClose),
                        kRankUpCompleted, nullptr);
                    m_awaitingRankUp = true;
                    delegate->setShowSurfacing(true);
                }
            } else {
                LoadDailyBonusOnTop();
                TriggerLobbyPlacement();
            }
        } else if (RankUpPending() && !delegate->getShowSurfacing()) {
            // No bonus is due for this player, so the surfacing is marked and nothing waits for
            // the rank-up to end.
            delegate->setShowSurfacing(true);
        }
    }
    UpdateGiftCenterNotification();
}

void LVBMainLobbyView::OnLeaderboardClose(engine::Object*) {
    LoadDailyBonusOnTop();
    // One notice opens one bonus; if the observer stayed, a later rank-up would open the screen
    // again.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, kRankUpCompleted);
    m_awaitingRankUp = false;
    TriggerLobbyPlacement();
}

// Starts music, quests and observers on top of the base load, then settles whether the leaderboard
// introduction is done or still pending.
void LVBMainLobbyView::OnViewLoad() {
    MainLobbyView::OnViewLoad();
    LVBGameDelegate* delegate = Delegate();
    LVBUserData* record = Record();
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    if (record && record->IsFirstLaunch()) {
        PlayBgMusic();
        kestova::KSGame* hub = kestova::KSGame::GetInstance();
        // The start volume has to be set before FadeBGM, which reads the current volume as its
        // starting point. With the music status on the fade runs from 1 to 1, otherwise from 0.
        audio.setBackgroundMusicVolume(hub && hub->getStatusMusic() ? 1.0f : 0.0f);
        FadeBGM(1.0f, kMusicFadeFrames);
    } else {
        // Players past their first launch get any running music stopped, and this method starts
        // none for them.
        audio.stopBackgroundMusic(true);
    }
    if (delegate) delegate->InitAndUpdateQuests();
    StartObserving();
    UpdateGiftCenterNotification();
    // Considered only on a return to the lobby and while the record does not yet say it was shown.
    if (delegate && delegate->getIsRevisitingMainLobby() && record &&
        !record->GetLeaderBoardSurfacingShown()) {
        if (RankUpPending()) {
            // Marked and saved at once, so that the saved record already carries it if the session
            // ends early. A pending rank-up takes the place of the introduction.
            record->SetLeaderBoardSurfacingShown(true);
            if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
                users->SaveModifiedUserData();
            delegate->setLeaderboardIntroPending(false);
        } else {
            // No rank-up is waiting, so the delegate is left to know that the introduction is
            // still owed.
            delegate->setLeaderboardIntroPending(true);
        }
    }
    if (zobrin::HourlyBonusView* bonus = HourlyBonus(m_hourlyBonusWidget)) bonus->UpdateViewState();
}

// Undoes the load in steps: delegate flags, the hourly bonus widget, the base view, then the room
// scroller's controller and the observers.
void LVBMainLobbyView::OnViewUnload() {
    LVBGameDelegate* delegate = Delegate();
    if (delegate) {
        // Cleared only while it still names this view, so a newer lobby view that has registered
        // itself is left alone.
        if (delegate->getMainLobbyView() == this) delegate->setMainLobbyView(nullptr);
        delegate->setIsRevisitingMainLobby(false);
        delegate->setCheckLBOnLobbyReEnter(false);
    }
    if (m_hourlyBonusWidget) {
        // Through the view, so the widget's own unload finds no controller left.
        zobrin::KSWidgetsManager::ReleaseControllerOf(m_hourlyBonusWidget);
        RemoveFromInteractiveList(m_hourlyBonusWidget);
        RemoveWidget(m_hourlyBonusWidget);
        // With the field null, later calls to UpdateHBView, HandleWatchAdButton and
        // HandleRewardPopupClose do nothing.
        m_hourlyBonusWidget = nullptr;
    }
    MainLobbyView::OnViewUnload();
    if (delegate) delegate->setBingoWinInSession(false);
    if (m_machineIconsView) zobrin::KSWidgetsManager::ReleaseControllerOf(m_machineIconsView);
    // OnViewUpdate tests this pointer, so it must not keep naming a controller that was just
    // released.
    m_machineIconController = nullptr;
    StopObserving();
}

void LVBMainLobbyView::OnViewUpdate() {
    MainLobbyView::OnViewUpdate();
    if (m_machineIconController) m_machineIconController->RefreshUI();
}

void LVBMainLobbyView::PlayBgMusic() {
    // Needs both the lobby controller and its model; if either is missing or of another class, no
    // music starts.
    auto* lobby = dynamic_cast<kestova::MainLobby*>(GetController<zobrin::KSWidgetController>());
    auto* model = GetModel<kestova::MainLobbyModel>();
    if (lobby && model) lobby->PlayBackgroundMusic(model->getMainLobbyBgMusic(), true);
}

void LVBMainLobbyView::FadeBGM(float targetVolume, int frames) {
    // Kept in a field because the completion callback gets no argument and has to know where the
    // fade should end.
    m_fadeTarget = targetVolume;
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone,
                              engine::AudioEngine::getInstance().getBackgroundMusicVolume(), targetVolume,
                              frames, this, engine::callfunc_selector(&LVBMainLobbyView::FadeDone),
                              engine::callfuncO_selector(&LVBMainLobbyView::FadeStep), 0);
}

void LVBMainLobbyView::FadeStep(engine::Object* value) {
    // The switch is read on every step, so turning music off during a fade stops the volume
    // changes from then on, though the tween itself runs to its end.
    if (!Switch(kMusicSwitch)) return;
    if (auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value))
        engine::AudioEngine::getInstance().setBackgroundMusicVolume(static_cast<float>(number->getValue()));
}

void LVBMainLobbyView::FadeDone() {
    // Sets the exact target at the end, whatever value the last step delivered.
    if (Switch(kMusicSwitch)) engine::AudioEngine::getInstance().setBackgroundMusicVolume(m_fadeTarget);
}

// ---- Layout objects ---------------------------------------------------------------

zobrin::ZBRDrawable* LVBMainLobbyView::CreateCustomObject(engine::String* frameName,
                                                          const zobrin::layoutData& entry, bool animated) {
    const std::string& type = entry.type;
    const std::string& name = entry.name;
    // Made only for players not connected when the layout loads, so m_fbButton stays null for the
    // others.
    if (type == "FBButton" && !m_fbConnected)
        return CreateLobbyButton(frameName, entry, animated, m_fbButton, true);
    // The invite button is made in either case and merely hidden, because SwitchFbButtonView may
    // have to show it later without reloading the layout.
    if (type == "InviteButton")
        return CreateLobbyButton(frameName, entry, animated, m_inviteButton, m_fbConnected);
    // Created hidden and shown by OnHandAnimationStart through their layout names. With the switch
    // off the entry passes on to the tests below.
    if ((name == "HandAnim" || name == "SpeechBubble") && Switch(kGiftingSurfacingSwitch))
        return CreateHiddenSprite(frameName, entry, animated);
    if (name == "LBHandAnim" || name == "LBSpeechBubble") {
        LVBUserData* record = Record();
        // A missing record counts as not yet shown. Once shown, the two fields stay null and the
        // leaderboard hand handlers have nothing to change.
        if (!record || !record->GetLeaderBoardSurfacingShown()) {
            zobrin::ZBRBasicObject* sprite = CreateHiddenSprite(frameName, entry, animated);
            (name == "LBHandAnim" ? m_lbHand : m_lbSpeechBubble) = sprite;
            return sprite;
        }
    }
    if (type == "FBBtnAnim" && !m_fbConnected)
        return m_fbButtonAnim = CreateButtonAnimation(frameName, entry, animated, true);
    if (type == "InviteBtnAnim")
        return m_inviteButtonAnim = CreateButtonAnimation(frameName, entry, animated, m_fbConnected);
    // This asks the adapter directly, while visibility below uses m_fbConnected. A logged-out
    // player whose id lacks "KS_" therefore gets a label that is made but hidden.
    if (type == "Label" && name == "FBLoginRewards" &&
        !kestova::KSFacebookAdapter::GetInstance()->IsLoggedIn()) {
        LVBGameDelegate* delegate = Delegate();
        const int energy = delegate ? delegate->GetRewardEnergy("FBSync") : 0;
        m_fbRewardLabel = LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(
            zobrin::ZBRUtils::FormatNumberWithComma(energy), frameName, entry);
        Show(m_fbRewardLabel, !m_fbConnected);
        return nullptr;
    }
    if (type == "Label" && name == "GiftNotificationTxt") {
        // Starts without text; UpdateGiftCenterNotification writes the count and decides whether
        // it shows.
        m_giftCountLabel = LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>("", frameName, entry);
        return nullptr;
    }
    if (type == "BtnAnim") return CreateButtonAnimation(frameName, entry, animated, true);
    if (name == kRoomScroller) return CreateRoomScroller(entry);
    if (type == "CustomWidget" && name == "HourlyBonusWidget") return CreateHourlyBonusWidget(entry);
    // The name is worked out only for bubbles, and just the one for the featured room's map
    // matches. Other bubbles go to the base class.
    if (type == "Bubble" && FeaturedBubbleName() == name) {
        CreateFeaturedRoomBubble(entry);
        return nullptr;
    }
    return MainLobbyView::CreateCustomObject(frameName, entry, animated);
}

// Makes a button that reports to the base class's ButtonCallbackAction. The pointer field is
// passed by reference, so one body serves both the login and the invite button.
zobrin::ZBRDrawable* LVBMainLobbyView::CreateLobbyButton(engine::String* frameName,
                                                         const zobrin::layoutData& entry, bool animated,
                                                         zobrin::KSButton*& field, bool visible) {
    auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
    button->SetCallback(this, engine::callfuncO_selector(&MainLobbyView::ButtonCallbackAction));
    // The callback's object argument is a plain engine object, so this call settles what the
    // button hands over before it can be tapped.
    button->ReturnSelf();
    addDisplayChild(button);
    AddToInteractiveList(button);
    button->SetVisible(visible);
    field = button;
    return button;
}

zobrin::ZBRBasicObject* LVBMainLobbyView::CreateButtonAnimation(engine::String* frameName,
                                                                const zobrin::layoutData& entry,
                                                                bool animated, bool visible) {
    auto* sprite = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
    // The frame name doubles as the animation name, with the entry's name in its place when there
    // is none.
    sprite->PlayAnimationWithName(frameName ? frameName->getString() : entry.name, kButtonAnimationSpeed, -1);
    addDisplayChild(sprite);
    sprite->SetVisible(visible);
    return sprite;
}

zobrin::ZBRBasicObject* LVBMainLobbyView::CreateHiddenSprite(engine::String* frameName,
                                                             const zobrin::layoutData& entry, bool animated) {
    auto* sprite = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
    addDisplayChild(sprite);
    sprite->SetVisible(false);
    return sprite;
}

// Builds the room list from its own model, view and controller and registers the controller under
// a fixed name.
zobrin::ZBRDrawable* LVBMainLobbyView::CreateRoomScroller(const zobrin::layoutData& entry) {
    auto* model = new kestova::KSIconsContainerModel();
    model->AddLayout("MainLobbyMachineIconTile", 1);
    model->ConfigureModelWithMachineSheet("BingoMachineIcons");
    auto* view = new kestova::KSIconsContainerView("IconContainer", 0, 0, false, false);
    view->SetCustomFontForIcon(kIconFontConfig, "");
    view->InitWithLayoutData(entry);
    auto* controller = new kestova::KSGenericIconsController(model, view, kMachineController);
    zobrin::KSWidgetsManager::GetInstance();
    zobrin::KSWidgetsManager::AddController(controller, kMachineController);
    view->initWithModel(model);
    AddWidget(view);
    AddToInteractiveList(view);
    // Both are kept: the controller for the refresh in OnViewUpdate, the view for giving that
    // controller back in OnViewUnload.
    m_machineIconController = controller;
    m_machineIconsView = view;
    return view;
}

zobrin::ZBRDrawable* LVBMainLobbyView::CreateHourlyBonusWidget(const zobrin::layoutData& entry) {
    LVBGameDelegate* delegate = Delegate();
    // The delegate decides which view class this is, so the widget is kept as a plain widget view
    // and cast by HourlyBonus when needed. No delegate or no widget leaves the spot empty.
    zobrin::KSWidgetView* widget = delegate ? delegate->CreateWidgetView(entry.name) : nullptr;
    if (!widget) return nullptr;
    widget->InitWithLayoutData(entry);
    AddWidget(widget);
    AddToInteractiveList(widget);
    if (auto* controller = widget->GetController<zobrin::KSWidgetController>()) {
        zobrin::KSWidgetsManager::GetInstance();
        // The widget arrives with its controller already attached, so it is registered under the
        // name it carries.
        zobrin::KSWidgetsManager::AddController(controller, controller->GetControllerName());
    }
    widget->setName(entry.name);
    m_hourlyBonusWidget = widget;
    return widget;
}

// Gives the layout name of the featured room's bubble, or an empty text when there is no delegate,
// room, machine info or map name. A room on a map called "Paris" gives "FeaturedBubble_Paris".
std::string LVBMainLobbyView::FeaturedBubbleName() const {
    LVBGameDelegate* delegate = Delegate();
    const std::string room = delegate ? delegate->GetFeaturedRoomMachineId() : std::string();
    if (room.empty()) return std::string();
    // A non-empty room can only have come from the delegate, so it is not null here.
    whitelabel::MachineInfoVO* info = delegate->GetMachineInfo(room);
    const std::string map = info ? info->mapName : std::string();
    return map.empty() ? std::string() : kFeaturedBubblePrefix + map;
}

void LVBMainLobbyView::CreateFeaturedRoomBubble(const zobrin::layoutData& entry) {
    LVBGameDelegate* delegate = Delegate();
    auto* bubble = new FeaturedRoomBubbleWidgetView("FeaturedRoomBubbleWidget",
                                                    delegate->GetFeaturedRoomMachineId(), "mainLobby");
    bubble->LoadLayout("QuestBubble_Lumbra_layout_widget", 1);
    bubble->InitWithLayoutData(entry);
    // Stays hidden until AddRoomAvailablBubbleWidget; that method and its counterpart only switch
    // visibility, and the widget itself remains.
    bubble->SetVisibility(false);
    AddWidget(bubble);
    m_featuredRoomBubble = bubble;
}

// ---- Badge, hands and buttons -----------------------------------------------------

void LVBMainLobbyView::UpdateGiftCenterNotification(engine::Object*) {
    kestova::KSGiftingSystem* gifts = kestova::KSGame::GetGiftingSystem();
    kestova::KSRewardingSystem* rewards = kestova::KSGame::GetRewardingSystem();
    const int count = (gifts ? gifts->GetAppRequestCountFor("send") : 0) +
                      (rewards ? static_cast<int>(rewards->GetRewads(kGiftingCenterPlacement).size()) : 0);
    if (m_giftCountLabel) m_giftCountLabel->SetText(std::to_string(count));
    Show(m_giftCountLabel, count >= 1);
    ShowLayoutObject("GiftNotification", count >= 1);
}

void LVBMainLobbyView::ShowLayoutObject(const char* name, bool shown) {
    Show(GetLayoutObjectByName(name), shown);
}

void LVBMainLobbyView::OnHandAnimationStart(engine::Object*) {
    ShowLayoutObject("SpeechBubble", true);
    ShowLayoutObject("HandAnim", true);
}

void LVBMainLobbyView::OnGiftBtnTapped(engine::Object*) {
    ShowLayoutObject("SpeechBubble", false);
    ShowLayoutObject("HandAnim", false);
}

void LVBMainLobbyView::LbHandAnimationStart(engine::Object*) {
    // These use the stored pointers, unlike the gift hand, which is looked up by layout name each
    // time.
    Show(m_lbHand, true);
    Show(m_lbSpeechBubble, true);
}

void LVBMainLobbyView::LbBtnTapped(engine::Object*) {
    Show(m_lbHand, false);
    Show(m_lbSpeechBubble, false);
}

void LVBMainLobbyView::OnGiftCenterClosed(engine::Object*) {
    if (LVBGameDelegate* delegate = Delegate()) delegate->ShowSubscription();
}

void LVBMainLobbyView::AddRoomAvailablBubbleWidget() {
    if (m_featuredRoomBubble) m_featuredRoomBubble->SetVisibility(true);
}

void LVBMainLobbyView::RemoveRoomAvailablBubbleWidget() {
    if (m_featuredRoomBubble) m_featuredRoomBubble->SetVisibility(false);
}

// The login state is renewed before the hourly bonus is refreshed from the delegate's current row.
void LVBMainLobbyView::HandleFBSyncInMainLobbyView() {
    SwitchFbButtonView();
    UpdateHBView();
}

void LVBMainLobbyView::SwitchFbButtonView() {
    // Only the adapter counts from here on, not the player id test of the constructor.
    m_fbConnected = kestova::KSFacebookAdapter::GetInstance()->IsLoggedIn();
    // The change goes one way: without a login the buttons keep their present state, and nothing
    // brings the login button back.
    if (!m_fbConnected) return;
    Show(m_fbRewardLabel, false);
    Show(m_fbButton, false);
    Show(m_fbButtonAnim, false);
    Show(m_inviteButton, true);
    Show(m_inviteButtonAnim, true);
}

// True only when the platform event allows the hourly bonus advert and a rewarded video is ready.
// The advert manager is not asked while the event is off.
bool LVBMainLobbyView::WatchAdOffered() const {
    const bool enabled = kestova::KSPlatformEventManager::GetInstance()->GetEventStatus(
        kestova::KSPlatformEvents::EventType::EARN_COINS_AD,
        kestova::KSPlatformEvents::PopupName::HOURLY_BONUS);
    return enabled && kestova::ZBRAdsManager::GetInstance()->IsRewardedVideoAdsReadyToPlay();
}

void LVBMainLobbyView::UpdateHBView() {
    zobrin::HourlyBonusView* bonus = HourlyBonus(m_hourlyBonusWidget);
    if (!bonus) return;
    LVBGameDelegate* delegate = Delegate();
    lvb::HourlyBonusVO* row = delegate ? delegate->GetHourlyBonusVO() : nullptr;
    // Without a delegate or a bonus row the view is refreshed with 0 energy rather than left at
    // its old amount.
    bonus->RefreshHourlyBonus(row ? row->energy : 0, WatchAdOffered());
}

void LVBMainLobbyView::HandleWatchAdButton() {
    if (zobrin::HourlyBonusView* bonus = HourlyBonus(m_hourlyBonusWidget)) bonus->HandleWatchAdButton();
}

void LVBMainLobbyView::HandleRewardPopupClose() {
    // The advert offer is worked out afresh, since a video that was ready before the popup may
    // have been used up by now.
    if (zobrin::HourlyBonusView* bonus = HourlyBonus(m_hourlyBonusWidget))
        bonus->SwitchTimerView(WatchAdOffered());
}

void LVBMainLobbyView::DisableBackbutton() {
    // With no HUD, or one of another class, the cast gives null and nothing is disabled.
    auto* hud = dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
    if (!hud) return;
    if (auto* back = hud->GetLayoutObjectByName<zobrin::KSButton>("BackButton")) back->DisableButton();
}

// ---- Observations -----------------------------------------------------------------

void LVBMainLobbyView::StartObserving() {
    // The flag makes repeated calls harmless: a second start would otherwise register every
    // handler twice.
    if (m_observing) return;
    m_observing = true;
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    // Each row pairs a notification with its handler. A name added here must be added to the list
    // in StopObserving as well, or its observer stays behind after the view has gone.
    const struct {
        const char* name;
        void (LVBMainLobbyView::*handler)(engine::Object*);
    } rows[] = {
        {kGiftBtnTapped, &LVBMainLobbyView::OnGiftBtnTapped},
        {kHandAnimationStart, &LVBMainLobbyView::OnHandAnimationStart},
        {kUpdateGiftCenterNotification, &LVBMainLobbyView::UpdateGiftCenterNotification},
        {kGiftCenterClosed, &LVBMainLobbyView::OnGiftCenterClosed},
        {kLBBtnTapped, &LVBMainLobbyView::LbBtnTapped},
        {kLBAnimationStart, &LVBMainLobbyView::LbHandAnimationStart},
    };
    // The centre takes handlers as members of the engine's base object, hence the cast from this
    // class's member pointer.
    for (const auto& row : rows)
        center->addObserver(this, static_cast<engine::SEL_CallFuncO>(row.handler), row.name, nullptr);
}

void LVBMainLobbyView::StopObserving() {
    // Called from both OnViewUnload and the destructor; whichever comes second finds the flag down
    // and returns.
    if (!m_observing) return;
    m_observing = false;
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    for (const char* name : {kGiftBtnTapped, kHandAnimationStart, kUpdateGiftCenterNotification,
                             kGiftCenterClosed, kLBBtnTapped, kLBAnimationStart})
        center->removeObserver(this, name);
}

}  // namespace lvb
