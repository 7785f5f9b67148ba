// The buttons every casino product shares: the main lobby's game-kind
// buttons, the HUD's settings, back, Facebook, inbox, leaderboard, profile and
// cart buttons, and the back flow that leaves a machine along the
// screen-navigation table. Other ids are the product's.
#include "account/KSFacebookAdapter.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "casino/delegate/NavigationNode.h"
#include "casino/delegate/WLGameDelegate.h"
#include "casino/loaders/MachineLoader.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "leaderboards/DummyLeaderboardScreen.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/LBAnimations.h"
#include "lobby/KSGenericHud.h"
#include "marketing/KSPlatformEventManager.h"
#include "platform/KSGenericUtils.h"
#include "rewards/system/KSRewardingSystem.h"
#include "webgames/bridge/WebviewBaseScreen.h"
#include "webgames/service/FennicManager.h"

#include <utility>

namespace whitelabel {

namespace {

// The leaderboard animation of a rank-up.
constexpr int kRankUpAnimation = 0;

// Case-sensitive, and a match anywhere in the text counts, so a caller's short part such as "Buy"
// or "B_" also catches longer names that merely contain it.
bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Null when there is no HUD or when it is of another class, so callers test the result before each
// use.
kestova::KSGenericHud* Hud() {
    return dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
}

// With no user data manager this gives an empty id, and the messages that carry it are still
// posted.
std::string PrefixedUserId() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

void OpenScreen(const std::string& name) {
    kestova::KSGame::GetInstance()->LoadScreen(name, true);
}

void OpenPopup(const std::string& name) {
    kestova::KSGame::GetInstance()->LoadPopup(name, false, false, nullptr);
}

// The game type the platform events know a left machine screen by; empty for other kinds.
std::string GameTypeOfKind(const std::string& kind) {
    static const std::pair<const char*, const char*> kinds[] = {
        {"SlotMachine", "Slots"},         {"KenoMachine", "Keno"},   {"BlackjackMachine", "Blackjack"},
        {"RouletteMachine", "Roulette"},  {"PokerMachine", "Poker"}, {"BingoMachine", "Bingo"},
        {"ScratcherMachine", "Scratcher"}};
    // The match is exact. "KenoMachine" gives "Keno", while a kind outside the table lets
    // RunBackFlow finish the exit without a platform event.
    for (const auto& entry : kinds)
        if (kind == entry.first) return entry.second;
    return "";
}

}  // namespace

void WLGameDelegate::HandleMainLobbyButton(const std::string& name) {
    // The gate comes before both the table and the product's own handler, so a disabled lobby's
    // button does nothing at all.
    if (!IsLobbyEnabled(name)) return;
    static const std::pair<const char*, const char*> lobbies[] = {
        {"SlotsButton", "slots_lobby"},         {"PokerButton", "poker_lobby"},
        {"BlackjackButton", "blackjack_lobby"}, {"KenoButton", "keno_lobby"},
        {"BingoButton", "bingo_lobby"},         {"TableGamesButton", "tablegames_lobby"},
        {"ScratchersButton", "scratcher_lobby"}};
    // A listed id opens its screen and returns, for instance "KenoButton" opens "keno_lobby".
    // HandleWLMainLobbyButton therefore sees only enabled ids that are not in the table, and a
    // product can't use it to redirect a listed one.
    for (const auto& entry : lobbies)
        if (name == entry.first) {
            OpenScreen(entry.second);
            return;
        }
    HandleWLMainLobbyButton(name);
}

// The order of the tests matters. Exact ids come first, then any id containing "Buy" or "Sale",
// and only the rest reach HandleWLHudButtons. A product button whose id contains either word goes
// to the cart view instead of the product's handler.
void WLGameDelegate::HandleHudButtons(const std::string& name) {
    if (name == "SettingsButton") {
        OpenPopup("Settings");
    } else if (name == "BackButton" || name == "BackBtn") {
        RunBackFlow();
    } else if (name == "FacebookLogin") {
        kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
        // The click is recorded before the login starts, so it counts whether or not the player
        // completes the login.
        kestova::KestovaAnalyticsManager::GetInstance()->TrackGUI(
            "hud", "fb_button", "click", std::to_string(casino->GetPrimaryCurrency()),
            std::to_string(casino->GetXP()), "", 3, "", "");
        kestova::KSGame::GetInstance()->setFbSyncPopupName("");
        kestova::KSFacebookAdapter::GetInstance()->LogIntoFBWithPresetPermissions();
    } else if (name == "FacebookInvite") {
        kestova::KSFacebookAdapter::GetInstance()->InviteFriends(getInviteTitleText());
    } else if (name == "AppInbox") {
        kestova::KSPlatformSDKManager::GetInstance()->ShowAppInbox();
    } else if (name == "Leaderboard") {
        HandleLeaderboardButton();
    } else if (name == "ProfileStats") {
        OpenPopup("ProfileStats");
    } else if (Contains(name, "Buy") || Contains(name, "Sale")) {
        // Each link of the chain may be missing, and then the tap is dropped. The whole id is
        // handed on, so the view is told which cart button was pressed.
        kestova::KSGenericHud* hud = Hud();
        kestova::KSCartButtonController* cart = hud ? hud->getCartButtonController() : nullptr;
        kestova::IKSCartButtonView* view = cart ? cart->getCartButtonView() : nullptr;
        if (view) view->TriggerCartView(name);
    } else {
        HandleWLHudButtons(name);
    }
}

// Runs in a fixed order: work out what is being left, shut down a machine, offer the tap to a web
// page that handles back itself, restore the orientation, clear the machine state, then pick the
// next screen. Besides the back button, ExitGameFromDoDMachine gets here through HandleHudButtons.
void WLGameDelegate::RunBackFlow() {
    // The kind starts as the active screen's name and is replaced when a known machine type is
    // running. It later serves as the key into m_navData, so the names set in the switch must
    // match that table's keys.
    std::string kind = getActiveScreenName();
    switch (m_currentMachineType) {
        case kMachineTypeSlots:
            kind = "SlotMachine";
            break;
        case kMachineTypeBlackjack:
            kind = "BlackjackMachine";
            break;
        case kMachineTypeKeno:
            kind = "KenoMachine";
            break;
        case kMachineTypeBingo:
            // A loaded bingo game keeps its screen name as the kind. If that name contains "B_"
            // but not "Machine", the shutdown below is skipped and the page receives the tap.
            // Before loading has finished the kind is "BingoMachine" and the exit is native.
            if (!m_machineLoaded) kind = "BingoMachine";
            break;
        // These five type values share one kind, so they use the same navigation entry and are all
        // reported as "Poker".
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
            kind = "PokerMachine";
            break;
        case kMachineTypeRoulette:
            kind = "RouletteMachine";
            break;
        case kMachineTypeScratcher:
            kind = "ScratcherMachine";
            break;
        default:
            break;
    }
    // Decided by name: "SlotMachine" counts as leaving a machine, "main_lobby" does not. A new
    // machine kind needs "Machine" in its name to get the shutdown and the game-stop tracking.
    const bool leaving = Contains(kind, "Machine");
    kestova::KSGenericHud* hud = Hud();
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    kestova::KSLevelManager* levels = kestova::KSLevelManager::GetInstance();
    if (hud) hud->setDisableUpdate(false);

    if (leaving) {
        if (hud) {
            // The buttons go off while the machine is being left. The early return for a game that
            // must confirm first turns them on again, because the player stays where they are.
            hud->DisableAllButtons();
            hud->setIsHudVisible(true);
        }
        // Read before the next line clears it, since the confirmation test below needs the old
        // value.
        const bool gameWasLoaded = fennics::WebviewBaseScreen::GetGameLoaded();
        fennics::WebviewBaseScreen::SetGameLoaded(false);
        kestova::KSMachineVO* machine = getActiveMachine();
        if (kind == "PokerMachine" && machine && machine->machine_jsGameType == 8) {
            // On the first back tap in a loaded game the flag is false, so the page is asked to
            // end the game and the method returns with the machine still active.
            // ExitGameFromDoDMachine then sets the flag and runs the flow again, which passes this
            // test. A game that had not loaded has nothing to confirm and leaves at once.
            if (!m_exitGameFromConfirmationPopup && gameWasLoaded) {
                // The DoD game ends itself and confirms through ExitGameFromDoDMachine.
                kestova::KSMachineManager::GetInstance()->setDoDGameplayExitted(true);
                fennics::FennicManager::PostGameExitMessageToDoDMachine();
                if (hud) hud->EnableAllButtons();
                return;
            }
            // Reset here so that the next game of this type asks for confirmation again.
            m_exitGameFromConfirmationPopup = false;
        }
        if (hud) {
            hud->UpdateHudLabel("Level", zobrin::ZBRUtils::FormatWithCommas(std::to_string(
                                             static_cast<long long>(levels->GetCurrentLevel()))));
            hud->SetMetreProgression("XPMeter", levels->GetLevelBarProgress());
        }
        MachineLoader::getInstance()->ResetMachine();
        WLUtility::GetInstance()->setCurrentMachineBetList(nullptr);
        if (machine)
            kestova::KSPlatformSDKManager::GetInstance()->SetUserAttributeLastGamePlayed(
                machine->machine_displayName);
        kestova::KSGenericUtils::GetInstance()->SetAutomaticSleepModeDisable(false);
    }

    // Read afresh because kind may have been replaced by the switch, and the page tests below need
    // the real screen name.
    const std::string screen = getActiveScreenName();
    // A loaded page handles back itself: it gets the tap, the HUD buttons come back on and no
    // screen is opened here. While the page is still loading, the flow falls through to the native
    // navigation.
    if (Contains(screen, "B_") && m_machineLoaded) {
        kestova::KSMachineVO* machine = getActiveMachine();
        fennics::FennicManager::PostMessageToKSMachines("KS_BACK_BUTTON_TAP", "", PrefixedUserId(),
                                                        machine ? machine->machine_name : std::string());
        casino->EnableAllHUDButtons();
        return;
    }
    if (Contains(screen, "trivia_lobby")) {
        fennics::FennicManager::PostMessageToKSMachines("KS_BACK_BUTTON_TAP", "", PrefixedUserId(), "Trivia");
        return;
    }

    // This must run while the active machine is still set, as its portrait flag decides whether
    // the device is reset. The machine is cleared further down.
    if (kestova::KSMachineVO* machine = getActiveMachine()) {
        zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
        kestova::KSGenericUtils* device = kestova::KSGenericUtils::GetInstance();
        if (utils->getAutoRotateMode()) {
            utils->setAutoRotateMode(false);
            // A screen 1920 high and 1080 wide is upright, so portrait mode is set around the
            // device reset. A wide screen skips the reset. In both cases the mode ends as false.
            if (utils->screenHeight > utils->screenWidth) {
                utils->setGameInPortraitMode(true);
                device->ResetDeviceAfterPotraitGame();
            }
            utils->setGameInPortraitMode(false);
        } else if (machine->machine_isPortraitGame) {
            device->ResetDeviceAfterPotraitGame();
        }
    }

    // Null when there is no table, no entry for this kind or an entry of another class. The flow
    // then falls back to the main lobby.
    NavigationNode* node = m_navData ? dynamic_cast<NavigationNode*>(m_navData->objectForKey(kind)) : nullptr;
    if (hud) hud->setIsExitingMachine(leaving);

    if (leaving) {
        kestova::KSMachineVO* machine = getActiveMachine();
        kestova::KSUserData* record = kestova::KSGame::GetUserData();
        // Tracked before the active machine is cleared, because the event carries its identifier.
        // A missing user record is reported as zero currency and XP.
        kestova::KestovaAnalyticsManager::GetInstance()->TrackGameStop(
            "", machine ? machine->machine_identifier : std::string(),
            std::to_string(record ? record->GetPrimaryCurrency() : 0),
            std::to_string(record ? record->GetXp() : 0), "", "", "");
        if (machine) setActiveMachine(nullptr);
        // From here on the switch above leaves kind as the plain screen name, and
        // CheckAndAddMachineUnlockPopup stops at its first test.
        m_currentMachineType = kMachineTypeNone;
        const std::string gameType = GameTypeOfKind(kind);
        if (!gameType.empty()) kestova::KSPlatformEventManager::GetInstance()->TriggerGameExit(gameType);
        if (kind == "BingoMachine")
            if (auto* installed = kestova::KSGame::GetCustomeGameDelegate<WLGameDelegate>())
                installed->setAutoSaveEnabled(true);
    }

    if (node) {
        const std::string previous = getPreviousScreenName();
        // The previous screen is used only if the node lists it and allows returning to a match.
        // If "slots_lobby" is listed and was the previous screen, it opens; with
        // returnToScreenIfMatch false, the node's fixed returnScreen opens instead.
        for (const std::string& candidate : node->previousScreenCandidates)
            if (candidate == previous && node->returnToScreenIfMatch) {
                OpenScreen(previous);
                return;
            }
        OpenScreen(node->returnScreen);
        return;
    }
    // Back on the main lobby with no table entry opens nothing, which avoids loading the lobby
    // over itself.
    if (kind != "main_lobby") OpenScreen("main_lobby");
}

void WLGameDelegate::HandleLeaderboardButton() {
    kestova::KSLeaderboardManager* boards = kestova::KSGame::GetLeaderboardManager();
    if (!boards) return;
    kestova::LBAnimations* animations = kestova::LBAnimations::GetInstance();
    // One tap shows one thing, in this order: a pending weekly win, a rank-up, then the
    // leaderboard. The first two clear their flag and return, so the next tap can move on.
    if (boards->getShowWeeklyWinner()) {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
            kestova::DummyLeaderboardScreen::kCloseNotification);
        boards->setShowWeeklyWinner(false);
        if (kestova::KSRewardingSystem* rewards = kestova::KSGame::GetRewardingSystem())
            rewards->TriggerRewardFor(kestova::KSRewardingSystem::kPendingRewardPlacement);
        return;
    }
    // The session mark limits this to one rank-up per session. A later rank-up in the same session
    // goes straight to the leaderboard.
    if (boards->getShowRankUpAnimation() && !animations->getRankUpShownInSession()) {
        // There may be no popup to show; the sound still plays and the flags still change, so the
        // rank-up is not tried again on the next tap.
        if (zobrin::KSPopupScreen* popup = animations->PlayAnimation(kRankUpAnimation))
            zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
        engine::AudioEngine::getInstance().playEffect("RankUp.mp3", false);
        boards->setShowRankUpAnimation(false);
        animations->setRankUpShownInSession(true);
        return;
    }
    // The screen goes in before the leaderboard is shown, and the click mark is set before
    // ShowLeaderboard runs.
    zobrin::EngineUtils::GetInstance()->screenManager->AddScreen(new kestova::DummyLeaderboardScreen());
    boards->setTriggeredWithClick(true);
    boards->ShowLeaderboard(false);
}

}  // namespace whitelabel
