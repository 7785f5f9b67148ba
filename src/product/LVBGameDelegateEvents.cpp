// The product's share of the named game events: the network-lost popup, the
// level-up quest action, the lobby start-up sequence, the tutorial steps,
// the HUD refresh, the bonus-game asset of a room being loaded, background
// and foreground, the quest reload and the room unlock from a popup.
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/Array.h"
#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/BingoMachineVO.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "lobby/KSGenericHud.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "net/http/KSNetworkDisconnectPopup.h"
#include "product/LVBGameDelegate.h"
#include "quests/CollectibleSetVO.h"
#include "quests/KSGenericAction.h"
#include "quests/KSQuestManager.h"
#include "rewards/system/KSRewardingSystem.h"
#include "support/tutorials/KSTutorialManager.h"
#include "webgames/screen/FennicBaseScreen.h"
#include "webgames/service/FennicManager.h"

namespace lvb {

namespace {

constexpr const char* kWebGameMachine = "BINGO";
// Includes the colon and the space, so that removing it leaves the bare machine id.
constexpr const char* kLoadBingoMachinePrefix = "LOAD_BINGO_MACHINE: ";
// Delay before the popup chain after a return to a lobby, in frames: 480 are 8 seconds at 60
// frames per second.
constexpr int kForegroundChainDelayFrames = 480;

bool Contains(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}

// Empty when there is no user data manager, so messages to the web game are still sent, just
// without an id.
std::string PrefixedUserId() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

// Synchronizes at once instead of leaving the flag to a later write, since a finished tutorial
// step should outlast the app being closed right afterwards.
void StoreSettingsFlag(const char* key) {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->setBool(true, key);
    settings->synchronize();
}

// Null without a record. HoldsActiveQuests accepts that null, so the two can be chained without a
// check in between.
engine::Dictionary* PlayerQuestData() {
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    return record ? record->GetDailyChallengeDetails() : nullptr;
}

// Tests only that the "activeQuests" entry exists; an empty list under that key still counts as
// true.
bool HoldsActiveQuests(engine::Dictionary* questData) {
    return questData && questData->objectForKey("activeQuests");
}

}  // namespace

// The first matching branch wins. The upper branches compare whole names, the lower ones look for
// a part, because some events carry data after their name. The tutorial steps need the exact
// comparison: a search for "TutorialCompleted" would also catch "TutorialCompleted01" and
// "TutorialCompleted02".
void LVBGameDelegate::HandleWLGameEvent(const std::string& event) {
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    kestova::KSLevelManager* levels = kestova::KSLevelManager::GetInstance();

    if (event == kestova::KSGameEvents::NetworkDisabled) {
        hub->LoadPopup(zobrin::KSNetworkDisconnectPopup::kPopupId, true, false, nullptr);
        fennics::FennicManager::PostMessageToKSMachines("KS_CONNECTION_LOST", "ConnectionLost",
                                                        PrefixedUserId(), kWebGameMachine);
    } else if (event == "LEVEL_UP") {
        setIsLevelUp(1);
        kestova::KSGenericAction* action =
            kestova::KSGenericAction::NewLevelAction(levels->GetTriggeredLevelId());
        // Gives up the reference to an action still waiting from an earlier level-up. If levels 7
        // and 8 are reached before BINGO_GAMEPLAY_END, only the action for level 8 is left to be
        // triggered.
        engine::safeRelease(m_pendingLevelUpAction);
        m_pendingLevelUpAction = action;  // the new action's reference
        if (auto* hud =
                dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD()))
            hud->ShowLevelUpAnim();
        // Only checked for now; the action is kept and triggered when BINGO_GAMEPLAY_END arrives.
        kestova::KSQuestManager::GetInstance()->CheckAction(m_pendingLevelUpAction);
    } else if (event == "GAME_LAUNCH_POPUPS") {
        RunLobbyStartUp();
    } else if (event == "TutorialCompleted") {
        setGamePlayTutorialInProgress(true);
        StoreSettingsFlag("TutorialCompleted");
    } else if (event == "TutorialCompleted01") {
        // Has to come before the current screen is overwritten. ShowLobby later loads this
        // previous screen, and in the other order both would read "Machine".
        setPreviousScreen(getCurrentScreen());
        setCurrentScreen("Machine");
        kestova::KSMachineManager::GetInstance()->LoadMachineViaDummyScreen(
            "LVB_HA", kestova::KSMachineCategoryBingo, true, false, std::string());
        StoreSettingsFlag("TutorialCompleted01");
    } else if (event == "ShowLobby") {
        if (m_tutorialBonusGamePopup) {
            zobrin::KSPopupScreen* popup = m_tutorialBonusGamePopup;
            // The member is emptied before the popup closes, so code that runs during the closing
            // no longer finds it.
            m_tutorialBonusGamePopup = nullptr;
            popup->ClosePopUp();
        }
        zobrin::ZBRGameScreen* top = zobrin::EngineUtils::GetInstance()->screenManager->GetTopScreen();
        // The web view is unloaded while its screen is still on top; after LoadScreen the cast
        // would be looking at another screen.
        if (auto* web = dynamic_cast<fennics::FennicBaseScreen*>(top)) web->ForceUnloadWebView();
        whitelabel::MachineLoader::getInstance()->ResetMachine();
        hub->LoadScreen(getPreviousScreen(), true);
    } else if (event == "TutorialCompleted02") {
        kestova::KestovaAnalyticsManager::GetInstance()->TrackGUI(
            "tutorial_collectible", "close", "", std::to_string(record ? record->GetPrimaryCurrency() : 0),
            std::to_string(record ? record->GetXp() : 0),
            std::to_string(record ? record->GetSecondaryCurrency() : 0), 1, "", "");
        setLoadRoomAfterTutorial(true);
        StoreSettingsFlag("TutorialCompleted02");
        TriggerGamePriorityPopups();
    } else if (event == "REFRESH_HUD") {
        RefreshGenericHUD();
    } else if (Contains(event, "LOAD_BINGO_MACHINE")) {
        // "LOAD_BINGO_MACHINE: LVB_PU" becomes "LVB_PU". An id that belongs to no bingo machine is
        // dropped inside the method.
        ExtractBonusGameAssetOf(zobrin::ZBRString::replaceString(event, kLoadBingoMachinePrefix, ""));
    } else if (Contains(event, "APP_ENTER_BACKGROUND")) {
        kestova::KSPlatformSDKManager* sdk = kestova::KSPlatformSDKManager::GetInstance();
        // Without a record the currency and XP attributes are sent as 0, while the level still
        // comes from the level manager.
        sdk->SetUserAttributesCoinAndXP(record ? record->GetPrimaryCurrency() : 0,
                                        record ? record->GetXp() : 0, levels->GetCurrentLevel());
        sdk->SetUserAttributeEnergy(record ? record->GetSecondaryCurrency() : 0);
    } else if (Contains(event, "APP_ENTER_FOREGROUND")) {
        const std::string screen = getActiveScreenName();
        // The popup chain restarts only in one of the three lobbies; a return into a room or
        // another screen leaves the player alone. The screen is checked now, not again when the
        // delay ends.
        if (screen == "lum_lobby" || screen == "wis_lobby" || screen == "main_lobby")
            zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, kForegroundChainDelayFrames, this,
                                      engine::callfunc_selector(&LVBGameDelegate::TriggerGamePriorityPopups),
                                      nullptr, 0);
    } else if (Contains(event, "PURCHASE_INITIATED")) {
    } else if (Contains(event, "GAME DATA UPDATED")) {
        whitelabel::MachineLoader::getInstance()->PreLoadMachine(kestova::KSMachineCategoryBingo, "LVB_PU");
    } else if (Contains(event, "USERDATA_REFRESH_UPDATE")) {
        // A refreshed record loads quests only if it lists some and the manager runs none, so
        // quests in progress are not rebuilt on every refresh.
        if (HoldsActiveQuests(PlayerQuestData()) &&
            !kestova::KSQuestManager::GetInstance()->IsActiveQuestAvailable())
            LoadQuests();
    } else if (Contains(event, "NetworkRetry")) {
        fennics::FennicManager::PostMessageToKSMachines("KS_CONNECTION_RETRY", "NetworkRetry",
                                                        PrefixedUserId(), kWebGameMachine);
    } else if (Contains(event, "NetworkEnabled")) {
    } else if (Contains(event, "BINGO_GAMEPLAY_END")) {
        if (m_pendingLevelUpAction) {
            // The second half of LEVEL_UP: the kept action reaches the quests only after the round
            // has ended, and its reference is then given back.
            kestova::KSQuestManager::GetInstance()->TriggerAction(m_pendingLevelUpAction);
            engine::safeRelease(m_pendingLevelUpAction);
        }
    } else if (Contains(event, "UNLOADING_UNLOCK_ROOM_POPUP")) {
        if (getIsRoomUnlockingInProgress()) {
            // Cleared before the popup loads, so another unloading event in the meantime does not
            // open it again. The stored name, by contrast, is emptied only after LoadPopup has
            // used it.
            setIsRoomUnlockingInProgress(false);
            hub->LoadPopup(getNextUnlockRoomData(), false, false, nullptr);
            setNextUnlockRoomData("");
        }
    } else if (Contains(event, "LOADING_UNLOCK_ROOM_FROM_POPUP")) {
        // The player went to a room from the popup, so the queued one is cancelled and the
        // unloading event that follows finds nothing to open.
        setNextUnlockRoomData("");
        setIsRoomUnlockingInProgress(false);
    } else if (Contains(event, "LOADING COMPLETED")) {
        auto* player = dynamic_cast<whitelabel::WLUserData*>(record);
        // The cast also covers a missing record, since a null pointer stays null.
        if (player && player->IsFirstLaunch() && !getShowSurfacing()) setShowSurfacing(true);
    }
}

// Start-up of the lobby in a fixed order: a reward or the surfacing flag, the lobby status, the
// popup chain, and last the tutorial reward with its sound.
void LVBGameDelegate::RunLobbyStartUp() {
    if (getCheckLBOnLobbyReEnter()) {
        setCheckLBOnLobbyReEnter(false);
        setShowSurfacing(true);
    } else {
        kestova::KSRewardingSystem* rewards = kestova::KSGame::GetRewardingSystem();
        // The leaderboard check is the fallback: it runs when there is no rewarding system or when
        // that system had nothing to trigger for the lobby.
        if (!rewards || !rewards->TriggerRewardFor("MainLobby")) CheckForLBReward();
    }
    setLobbyStatus(kLobbyReached);
    TriggerGamePriorityPopups();
    kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
    if (tutorials && tutorials->getShowRewardPopup()) {
        tutorials->ShowRewardPopup();
        engine::AudioEngine::getInstance().playEffect("TutorialComplete.mp3", false);
    }
}

// Goes from machine id to machine, to its collectible set, to the set's asset id, and stops
// quietly at the first link that is missing. The extraction takes a list, so the single id is
// wrapped in an array.
void LVBGameDelegate::ExtractBonusGameAssetOf(const std::string& machineId) {
    auto* machine = dynamic_cast<kestova::BingoMachineVO*>(
        kestova::KSMachineManager::GetInstance()->GetMachineData(machineId, kestova::KSMachineCategoryBingo));
    if (!machine) return;
    lvb::CollectibleSetVO* set = GetCollectibleSetVO(machine->collectibleID);
    if (!set) return;
    engine::Array* ids = engine::Array::create();
    ids->addObject(engine::String::create(set->setAssetId));
    zobrin::KSAssetDownloadManager::GetInstance()->Extract("BonusGame", ids);
}

// Rebuilds the quests from the current record. Order matters: the new manager gets its delegate
// and the player's data before it reads the sheets, and rooms are unlocked only once the quests
// are set up.
void LVBGameDelegate::LoadQuests() {
    // Only the manager goes: the objective details it holds may be the
    // current record's, which the new manager takes again.
    kestova::KSQuestManager::Purge();
    kestova::KSQuestManager* quests = kestova::KSQuestManager::GetInstance();
    quests->setNotificationDelegate(this);
    quests->SetUserQuestData(PlayerQuestData());
    quests->InitWithSheetNames("QuestSets", "Quests", "ObjectiveLists", "Objectives", "Conditions");
    UnlockRoomsOfCompletedQuests();
}

// Weaker than InitAndUpdateQuests: it never touches a manager that already holds quest sets, and
// does nothing while the record lists no active quests.
void LVBGameDelegate::LoadQuestsWhenNoneLoaded() {
    // Loaded quests hold their sets even when none of them runs any more.
    if (kestova::KSQuestManager::GetInstance()->getQuestSets()) return;
    if (HoldsActiveQuests(PlayerQuestData())) LoadQuests();
}

void LVBGameDelegate::InitAndUpdateQuests() {
    // Counts calls, including those that return early, so it is not the number of times quests
    // were loaded.
    ++m_questRefreshes;
    if (!HoldsActiveQuests(PlayerQuestData())) return;
    kestova::KSQuestManager* quests = kestova::KSQuestManager::GetInstance();
    // Running quests are kept and only told the current level, so that level goals can catch up; a
    // full reload is left for when none is running.
    if (quests->IsActiveQuestAvailable()) {
        kestova::KSGenericAction* action = kestova::KSGenericAction::NewLevelAction(
            kestova::KSLevelManager::GetInstance()->GetCurrentLevel());
        quests->TriggerAction(action);
        // NewLevelAction hands over a reference. LEVEL_UP keeps its action in a member, but this
        // one is finished after the trigger and would leak without the release.
        action->release();
        return;
    }
    LoadQuests();
}

void LVBGameDelegate::RefreshGenericHUD() {
    auto* hud = dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    // getDisableUpdate lets another part of the game hold the displayed numbers still; a refresh
    // during that time is skipped, not postponed.
    if (!hud || !record || hud->getDisableUpdate()) return;
    hud->SetPrimaryCurrencyInHUD(record->GetPrimaryCurrency());
    hud->SetSecondaryCurrencyInHUD(record->GetSecondaryCurrency());
    // As a number: a fixed text would keep every later count-up off the label.
    hud->UpdateHudLabel("PowerupsCount", record->GetUserPowerUpCount(), true);
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    auto* player = dynamic_cast<whitelabel::WLUserData*>(record);
    // Compared with server time, so the device clock has no influence. At server time 1000 an
    // alert lasting until 1600 is active; at exactly 1600 it is over and the label offers "BUY",
    // as it also does when the manager or the record is missing.
    const bool alertActive = users && player && users->GetCurrentServerTime() < player->GetDaubAlertTime();
    hud->UpdateHudLabel("DaubAlertLabel", alertActive ? "ACTIVE" : "BUY");
    hud->SetXPInHUD(static_cast<int64_t>(kestova::KSLevelManager::GetInstance()->GetLevelBarProgress()));
}

}  // namespace lvb
