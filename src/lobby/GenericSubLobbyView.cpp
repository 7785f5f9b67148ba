/*
 * Builds a sub-lobby from its layout and runs its arrival sequence. CreateCustomObject turns
 * layout entries into buttons, sprites and widgets; the controllers of those widgets are
 * registered and remembered in m_childControllers until OnViewUnload gives them back. OnViewLoad
 * tells an entry from a return by the HUD's exiting flag. A return also starts a delayed call to
 * HandlePopupsOnReturn, which shows either the rank-up popup or, through HandleSurfacings, the
 * lobby popups. m_rankUpShown links those two, so that one visit does not get both.
 */
#include "lobby/GenericSubLobbyView.h"

#include "analytics/KSPlatformSDKManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "casino/delegate/WLGameDelegate.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/hub/KSGame.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/LBAnimations.h"
#include "lobby/GenericSubLobbyModel.h"
#include "lobby/KSGenericHud.h"
#include "lobby/KSIconContainerData.h"
#include "lobby/KSIconsContainer.h"
#include "marketing/KSPlacementManager.h"
#include "marketing/KSPlacementObject.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"
#include "net/assets/CustomAssetsManager.h"

namespace kestova {

namespace {

whitelabel::WLGameDelegate* CasinoDelegate() {
    return KSGame::GetCustomeGameDelegate<whitelabel::WLGameDelegate>();
}

// Null when there is no HUD or it is of another class, so callers check before use.
KSGenericHud* Hud() {
    return dynamic_cast<KSGenericHud*>(KSCasinoManager::GetInstance()->getHUD());
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// A controller goes back to the registry through its widget when it still is
// the widget's, so the widget's own unload later finds nothing to give back twice.
void GiveBack(zobrin::KSWidgetController* controller) {
    zobrin::KSWidgetView* widget = controller->GetView<zobrin::KSWidgetView>();
    if (widget && widget->GetController<zobrin::KSWidgetController>() == controller)
        zobrin::KSWidgetsManager::ReleaseControllerOf(widget);
    else
        zobrin::KSWidgetsManager::RemoveController(controller);
}

}  // namespace

GenericSubLobbyView::GenericSubLobbyView(const std::string& widgetId) : KSWidgetView(widgetId) {}

// The return tween and the notification center both hold this view as their target. Both must let
// go here, also when the view dies without an unload, or they would call a destroyed object.
GenericSubLobbyView::~GenericSubLobbyView() {
    StopObserving();
    zobrin::Tweener::RemoveTweensInAScreen(this);
}

std::string GenericSubLobbyView::PlatformScreenNameFor(const std::string& widgetId) {
    static const struct {
        const char* view;
        const char* screen;
    } names[] = {
        {"SlotSublobbyView", KSPlatformEvents::ScreenName::SLOTS_LOBBY},
        {"PokerSublobbyView", KSPlatformEvents::ScreenName::POKER_LOBBY},
        {"BlackjackSublobbyView", KSPlatformEvents::ScreenName::BLACKJACK_LOBBY},
        {"KenoSublobbyView", KSPlatformEvents::ScreenName::KENO_LOBBY},
        {"BingoSubLobbyView", KSPlatformEvents::ScreenName::BINGO_LOBBY},
        {"KenoBingoSublobbyView", KSPlatformEvents::ScreenName::KENOBINGO_LOBBY},
        {"TableGamesSublobbyView", KSPlatformEvents::ScreenName::TABLEGAMES_LOBBY},
        {"ScratchersSublobbyView", KSPlatformEvents::ScreenName::SCRATCHER_LOBBY},
    };
    // The comparison is exact and case counts: "BingoSubLobbyView" is spelled with a capital L,
    // its neighbours with "Sublobby". A widget id that differs in one letter gets the empty name
    // and so sends no screen event.
    for (const auto& name : names)
        if (widgetId == name.view) return name.screen;
    return "";
}

void GenericSubLobbyView::OnViewLoad() {
    // The flag keeps a second load from registering the view twice.
    if (!m_observing) {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
            this, engine::callfuncO_selector(&GenericSubLobbyView::HandleSurfacings),
            kRankUpCompletedNotification, nullptr);
        m_observing = true;
    }

    std::string eventType = KSPlatformEvents::EventType::ENTER_SCREEN;
    KSGenericHud* hud = Hud();
    // The exiting flag is used up here: the first load after a machine counts as a return, and the
    // next one is a plain entry again unless the flag is set anew.
    if (hud && hud->getIsExitingMachine()) {
        eventType = KSPlatformEvents::EventType::RETURN_TO_SCREEN;
        hud->setIsExitingMachine(false);
    }
    const std::string screen = PlatformScreenNameFor(GetWidgetId());
    if (!screen.empty()) KSPlatformEventManager::GetInstance()->TriggerEvent(eventType, screen, false, false);

    // This has to come before the model's music name is read, since it may replace that name with
    // the path of the custom track.
    LoadCustomSubLobbyMusic();
    auto* model = GetModel<GenericSubLobbyModel>();
    const std::string music = model ? model->getSublobbyMusic() : std::string();
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // Music that is already playing is left alone, whatever track it is, so the sub-lobby track
    // starts only out of silence.
    if (!music.empty() && !audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic(music, true);

    if (eventType == KSPlatformEvents::EventType::RETURN_TO_SCREEN) {
        whitelabel::WLGameDelegate* delegate = CasinoDelegate();
        if (delegate) delegate->setHasEnteredMachine(true);
        // The tween is used as a timer: it calls HandlePopupsOnReturn once kReturnPopupDelay (25
        // frames) has passed.
        zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, kReturnPopupDelay, this,
                                  engine::callfunc_selector(&GenericSubLobbyView::HandlePopupsOnReturn),
                                  nullptr, 0);
        whitelabel::WLUtility* utility = whitelabel::WLUtility::GetInstance();
        KSCasinoManager* casino = KSCasinoManager::GetInstance();
        // The low-on-coins mark is taken back once the balance covers the last bet again. With a
        // last bet of 500, a balance of 500 clears it and 499 leaves it set. Clearing the local
        // flag as well keeps later returns from sending the attribute again.
        if (utility->getIsOOCAttributeSet() && casino->GetPrimaryCurrency() >= utility->getLastBet()) {
            KSPlatformSDKManager::GetInstance()->SetUserAttributeLowOnCoins(false);
            utility->setIsOOCAttributeSet(false);
        }
        if (delegate) {
            // Null and -1 stand for no machine; the player has left the one that was active.
            delegate->setActiveMachine(nullptr);
            delegate->setCurrentMachineType(-1);
        }
    }
    // Runs for entries and returns alike, so buttons disabled before the load work again in the
    // lobby.
    KSCasinoManager::GetInstance()->EnableAllHUDButtons();
}

void GenericSubLobbyView::LoadCustomSubLobbyMusic() {
    zobrin::CustomAssetsManager* assets = zobrin::CustomAssetsManager::GetInstance();
    // The custom track replaces the model's music only when the asset is enabled, its path is
    // known and the file is on disk. In every other case the name set by the model stays.
    if (!assets->IsAssetEnabled(kCustomAssetId)) return;
    const std::string music = assets->GetAssetFullPath(kCustomMusicFile, kCustomAssetId);
    auto* model = GetModel<GenericSubLobbyModel>();
    if (model && !music.empty() && zobrin::ZBRFileSaverAdapter::FileExistAtPath(music))
        model->setSublobbyMusic(music);
}

void GenericSubLobbyView::HandlePopupsOnReturn() {
    KSLeaderboardManager* boards = KSGame::GetLeaderboardManager();
    LBAnimations* animations = LBAnimations::GetInstance();
    // Three conditions must hold: a leaderboard manager exists, it asks for the animation, and the
    // animation has not been shown in this session. Otherwise the visit goes straight to the
    // surfacing popups.
    if (boards && boards->getShowRankUpAnimation() && !animations->getRankUpShownInSession()) {
        if (zobrin::KSPopupScreen* popup = animations->PlayAnimation(0))
            zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
        engine::AudioEngine::getInstance().playEffect("RankUp.mp3", false);
        // Both marks are set even when PlayAnimation gave no popup, so the request is used up and
        // is not tried again on the next return.
        boards->setShowRankUpAnimation(false);
        animations->setRankUpShownInSession(true);
        // From here on HandleSurfacings returns at once for this view, which includes its call by
        // the rank-up notification.
        m_rankUpShown = true;
        return;
    }
    HandleSurfacings();
}

void GenericSubLobbyView::HandleSurfacings(engine::Object*) {
    // The rank-up animation's visit shows no surfacing popups, not even once
    // the leaderboard it leads to has closed.
    if (m_rankUpShown) return;
    if (KSGame* hub = KSGame::GetInstance()) hub->HandleEvent(kExitToLobbyPopupsEvent);
    auto* placement = new KSPlacementObject(kReturnLobbyPlacement);
    KSPlacementManager::GetInstance()->NotifyEventTriggerToPlacementManager(placement);
    // Drops the reference that came with new; this view keeps no hold on the placement.
    placement->release();
}

void GenericSubLobbyView::OnButtonHit(engine::Object* sender) {
    auto* button = dynamic_cast<zobrin::KSButton*>(sender);
    whitelabel::WLGameDelegate* delegate = CasinoDelegate();
    // Only the button's name travels on, so the names in the layout are what the delegate tells
    // the buttons apart by. Other senders, and taps without a delegate, are dropped.
    if (button && delegate) delegate->HandleSubLobbyButton(button->getName());
}

void GenericSubLobbyView::StopObserving() {
    // May be called repeatedly: unload and destructor both use it, and the second call finds
    // nothing to remove.
    if (!m_observing) return;
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this,
                                                                              kRankUpCompletedNotification);
    m_observing = false;
}

void GenericSubLobbyView::OnViewUnload() {
    StopObserving();
    for (zobrin::KSWidgetController* controller : m_childControllers) GiveBack(controller);
    // The pointers may be stale once given back, so the list is emptied and a second unload does
    // nothing.
    m_childControllers.clear();
}

zobrin::ZBRDrawable* GenericSubLobbyView::CreateCustomObject(engine::String* frameName,
                                                             const zobrin::layoutData& entry, bool animated) {
    if (entry.type == "Button") {
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        // All buttons share one callback, which finds out from the sender which of them was hit.
        button->SetCallback(this, engine::callfuncO_selector(&GenericSubLobbyView::OnButtonHit));
        button->ReturnSelf();
        AddToInteractiveList(button);
        addDisplayChild(button);
        return button;
    }
    if (entry.type == "CustomWidget") return CreateCustomWidget(entry);
    // A "Widget" entry is built only if its name contains "MachineWidget": "LobbyMachineWidget"
    // passes, while any other name falls through to the null at the end.
    if (entry.type == "Widget" && Contains(entry.name, "MachineWidget")) return CreateMachineWidget(entry);
    if (entry.type == "Animation") {
        auto* sprite = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(sprite);
        return sprite;
    }
    return nullptr;
}

zobrin::ZBRDrawable* GenericSubLobbyView::CreateCustomWidget(const zobrin::layoutData& entry) {
    KSGameDelegate* delegate = KSGame::GetKSGameDelegate();
    // Without a delegate, or for a name it makes no view for, the entry yields nothing.
    zobrin::KSWidgetView* widget = delegate ? delegate->CreateWidgetView(entry.name) : nullptr;
    if (!widget) return nullptr;
    widget->InitWithLayoutData(entry);
    widget->SetCenterX(entry.x);
    widget->SetCenterY(entry.y);
    widget->LazyLoad();
    AddWidget(widget);
    AddToInteractiveList(widget);
    if (auto* controller = widget->GetController<zobrin::KSWidgetController>()) {
        // The list only remembers the controller for the give-back; the registry entry is made
        // under the controller's own name. A widget without a controller is still shown, but
        // leaves nothing to give back.
        m_childControllers.push_back(controller);
        zobrin::KSWidgetsManager::GetInstance();
        zobrin::KSWidgetsManager::AddController(controller, controller->GetControllerName());
    }
    widget->setName(entry.name);
    return widget;
}

zobrin::ZBRDrawable* GenericSubLobbyView::CreateMachineWidget(const zobrin::layoutData& entry) {
    auto* lobbyModel = GetModel<GenericSubLobbyModel>();
    // The layout name is the key into the model's records, so a machine widget appears only when
    // the model has added a record under exactly that name.
    KSIconContainerData* record = lobbyModel ? lobbyModel->GetWidgetData(entry.name) : nullptr;
    if (!record) return nullptr;
    auto [model, view] = KSGenericIconsController::CreateIconContainers(record);
    // The keno-bingo strip sweeps back to its first machines as the lobby opens.
    if (GetWidgetId() == "KenoBingoSublobbyView") view->PanMaxToMin(zobrin::kTweenEaseInOutSine, 80, 0);
    AddToInteractiveList(view);
    // The controller is registered under the record's controllerId, not under the layout name.
    // Code that looks it up in the registry has to use that id.
    auto* controller = new KSGenericIconsController(model, view, record->controllerId);
    zobrin::KSWidgetsManager::GetInstance();
    zobrin::KSWidgetsManager::AddController(controller, record->controllerId);
    view->InitWithLayoutData(entry);
    view->initWithModel(model);
    AddWidget(view);
    m_childControllers.push_back(controller);
    return view;
}

}  // namespace kestova
