// The casino framework's share of the hub's named game events: level-ups,
// the Facebook sync start, the app-update reward, the network going and
// coming back, background and foreground, and the bingo win share. Every
// event then goes, unchanged, to the product's hook.
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/delegate/WLGameDelegate.h"
#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSPopupManager.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "lobby/KSGenericHud.h"
#include "platform/KSGenericUtils.h"
#include "rewards/levelup/KSCasinoLevelUpPopup.h"
#include "rewards/popups/ForceUpdateRewardPopup.h"
#include "support/sharing/ActionSheetAutoShareScreen.h"
#include "webgames/service/FennicManager.h"

namespace whitelabel {

namespace {

// One key serves the read and the write in the launch-popup branch, so the two can't drift apart.
constexpr const char* kForceUpdateRewardKey = "FORCE_UPDATE_REWARD_AVAILABLE";
// Server seconds in the background after which the player's data is asked again.
constexpr int64_t kRefreshAfterSeconds = 400;

// Gives an empty string when the hub has no user data manager. The callers pass the result on
// without checking, so a message can carry an empty user id.
std::string PrefixedUserId() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

}  // namespace

// Runs one branch at most, because the names are tested in an else-if chain with exact comparison.
// The machine, the record and the user data manager are fetched up front and may be null, so a
// branch checks them before use. No branch returns early, and new ones must not either, or the
// hook call at the end is skipped.
void WLGameDelegate::HandleEvent(const std::string& name) {
    kestova::KSMachineVO* machine = getActiveMachine();
    // Stays empty when no machine is active. The branches that send it test the machine first.
    const std::string machineName = machine ? machine->machine_name : std::string();
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    kestova::KSGenericUtils* device = kestova::KSGenericUtils::GetInstance();

    if (zobrin::ZBRString::isEqualToString(name, "LEVEL_UP")) {
        kestova::KSLevelManager* levels = kestova::KSLevelManager::GetInstance();
        // The analytics event goes out before the popup is built, so it is sent even when no popup
        // can be shown. A missing user record is reported as "0" for both currency and XP.
        kestova::KestovaAnalyticsManager::GetInstance()->TrackLevelUp(
            static_cast<int>(levels->GetUpdatedLevel()), static_cast<int>(levels->GetPreviousLevel()),
            std::to_string(record ? record->GetPrimaryCurrency() : 0),
            std::to_string(record ? record->GetXp() : 0), "");
        // The factory asks the product's hook first, so the result may be null or some other popup
        // type. The cast below decides whether it can be queued here.
        zobrin::KSPopupScreen* popup = WLGameDelegate::CreatePopupObject("LevelUp", nullptr);
        if (dynamic_cast<kestova::KSCasinoLevelUpPopup*>(popup)) {
            zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
        } else if (popup) {
            engine::log("[WLGameDelegate] \"LevelUp\" is no casino level-up popup: not shown");
            // This popup was never handed to the popup manager, so it has to be released here or
            // it would leak. A null result passes both tests and nothing happens.
            popup->release();
        }
    } else if (zobrin::ZBRString::isEqualToString(name, kestova::KSGameEvents::UserLoggedInToFB)) {
        // Takes the name from getActiveScreenName() and not from machineName, which would be empty
        // when no machine is active.
        kestova::KSGame::GetInstance()->setFbSyncMachineName(getActiveScreenName());
    } else if (zobrin::ZBRString::isEqualToString(name, "GIFT_UPDATE")) {
    } else if (zobrin::ZBRString::isEqualToString(name, "GAME_LAUNCH_POPUPS")) {
        zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
        // A missing entry reads as false, so nothing is shown until something else has stored true
        // under this key.
        if (settings->getBool(kForceUpdateRewardKey, false)) {
            zobrin::KSPopupManager::GetInstance()->AddPopup(new kestova::ForceUpdateRewardPopup(), false);
            // Clears the flag so that the next launch event does not queue the same reward popup
            // again, and synchronize() then asks for the change to be stored at once. Note the
            // argument order: setBool takes the value before the key, getBool the key before the
            // default.
            settings->setBool(false, kForceUpdateRewardKey);
            settings->synchronize();
        }
    } else if (zobrin::ZBRString::isEqualToString(name, "POPUPS_FOR_FB_CONNECT_WITHOUT_RELOAD")) {
    } else if (zobrin::ZBRString::isEqualToString(name, kestova::KSGameEvents::NetworkEnabled)) {
        // Unlike the two messages below, this does not depend on an active machine: the reload is
        // forced in the lobby as well.
        fennics::FennicManager::ForceReload(true);
    } else if (zobrin::ZBRString::isEqualToString(name, kestova::KSGameEvents::NetworkRetry)) {
        if (machine)
            fennics::FennicManager::PostMessageToKSMachines("KS_CONNECTION_RETRY", "NetworkRetry",
                                                            PrefixedUserId(), machineName);
    } else if (zobrin::ZBRString::isEqualToString(name, kestova::KSGameEvents::NetworkDisabled)) {
        // Only the first argument sets this message apart from the retry message above; the other
        // three are formed the same way.
        if (machine)
            fennics::FennicManager::PostMessageToKSMachines("KS_CONNECTION_LOST", "NetworkRetry",
                                                            PrefixedUserId(), machineName);
    } else if (zobrin::ZBRString::isEqualToString(name, "APP_ENTER_BACKGROUND")) {
        if (users) {
            // Offsets first: sending them moves the record's baseline, so the
            // full save after them no longer carries their amounts in its
            // totals, which the server would store and then add them to.
            users->SaveOffsetUserData();
            users->SaveModifiedUserData();
        }
        // Runs after the two saves and does not depend on the user data manager. Without a record,
        // currency and XP are sent as 0, while the level still comes from the level manager.
        kestova::KSPlatformSDKManager::GetInstance()->SetUserAttributesCoinAndXP(
            record ? record->GetPrimaryCurrency() : 0, record ? record->GetXp() : 0,
            kestova::KSLevelManager::GetInstance()->GetCurrentLevel());
        if (machine)
            fennics::FennicManager::PostMessageToKSMachines("APP_ENTER_BACKGROUND", "SOUND_OFF",
                                                            PrefixedUserId(), machineName);
        // Gives automatic sleep back to the device whether or not a machine is active. The
        // foreground branch turns it off again only when there is a machine.
        device->SetAutomaticSleepModeDisable(false);
        // Kept in a member because the foreground event arrives in a later call, which measures
        // the time away from it.
        m_appPausedTime = users ? users->GetCurrentServerTime() : 0;
    } else if (zobrin::ZBRString::isEqualToString(name, "APP_ENTER_FOREGROUND")) {
        const int64_t now = users ? users->GetCurrentServerTime() : 0;
        // The limit is inclusive. With a pause noted at 1000, a return at 1399 asks for nothing,
        // and a return at 1400 asks the server for the data again.
        if (users && now - m_appPausedTime >= kRefreshAfterSeconds) users->UserDataRefreshServer("");
        kestova::KSGame* hub = kestova::KSGame::GetInstance();
        // The switches are held as 1 or 0 because they are used twice: as text in the dictionary,
        // and turned back into booleans for the volume update. Music on with effects off gives "1"
        // and "0".
        const int music = hub->getStatusMusic() ? 1 : 0;
        const int effects = hub->getStatusEffects() ? 1 : 0;
        const int callout = hub->getStatusVoiceCallout() ? 1 : 0;
        // Created with a reference that this branch owns and gives up after the machine block. An
        // early return between the two would leak the dictionary.
        engine::Dictionary* switches = new engine::Dictionary();
        switches->setObject(zobrin::ZBRString::createWithInt(music), "Music");
        switches->setObject(zobrin::ZBRString::createWithInt(effects), "Effect");
        switches->setObject(zobrin::ZBRString::createWithInt(callout), "CallOut");
        if (machine) {
            engine::log("[WLGameDelegate] sound switches to %s: %s", machineName.c_str(),
                        zobrin::ZBRJSONParser::GetJsonString(switches).c_str());
            // The machine gets the switches twice: here as a dictionary inside the foreground
            // message, and next as plain booleans in a volume update.
            fennics::FennicManager::PostMessageToKSMachines("APP_ENTER_FOREGROUND", switches,
                                                            PrefixedUserId(), machineName);
            fennics::FennicManager::PostVolumeUpdateToKSMachinesWithCallout(
                music != 0, effects != 0, callout != 0, PrefixedUserId(), machineName);
            // Keeps the screen awake for the machine again, undoing what the background branch
            // did. With no machine, automatic sleep stays as that branch left it.
            device->SetAutomaticSleepModeDisable(true);
        }
        switches->release();
        // The cast gives null for a HUD of another type, and also when there is no HUD, so the
        // refresh below is skipped in both cases.
        auto* hud = dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
        if (hud && hub->getLobbyIdleAfterLoading()) hud->RefreshHUD(true);
    } else if (zobrin::ZBRString::isEqualToString(name, "BingoShare")) {
        zobrin::KSPopupManager::GetInstance()->AddPopup(
            new kestova::ActionSheetAutoShareScreen(kestova::ActionSheetConfigManager::bingo_round_over,
                                                    getActiveScreenName(), "BingoWinPopup", 0.8f),
            false);
    } else if (zobrin::ZBRString::isEqualToString(name, "WATCHED_AD")) {
    }
    // Stands outside the chain so that handled names, names with an empty branch and unknown names
    // all reach it. It runs after the shared work, so the hook sees its results, such as an
    // already queued level-up popup.
    HandleWLGameEvent(name);
}

}  // namespace whitelabel
