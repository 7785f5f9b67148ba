// The casino delegate's callbacks: what the level-up and hourly-bonus popups,
// the sales manager, the machine loaders and event handlers, the daily bonus
// and the popups' buttons call.
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "casino/delegate/WLGameDelegate.h"
#include "casino/loaders/MachineLoader.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "lobby/KSGenericHud.h"
#include "lobby/KSMachineUnlockPopup.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"
#include "platform/KSGenericUtils.h"
#include "sales/KSSalesVO.h"
#include "store/KSCoinPackageVO.h"
#include "store/KSInAppManager.h"
#include "store/KSSaleVO.h"
#include "webgames/service/FennicManager.h"

#include <cstdlib>
#include <ctime>

namespace whitelabel {

namespace {

// Null when no HUD is up or when it is of another class. Callers either skip their HUD work or, as
// GetHudPositions does, use defaults.
kestova::KSGenericHud* Hud() {
    return dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
}

std::string PrefixedUserId() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

std::string Decimal(int64_t value) {
    return std::to_string(value);
}

// Null and objects that are not strings both give empty text, so callers can pass a dictionary
// lookup straight in without testing for the key.
std::string TextOf(engine::Object* object) {
    auto* text = dynamic_cast<engine::String*>(object);
    return text ? text->getString() : std::string();
}

std::string LevelText() {
    return zobrin::ZBRUtils::FormatWithCommas(
        Decimal(static_cast<int64_t>(kestova::KSLevelManager::GetInstance()->GetCurrentLevel())));
}

}  // namespace

// ---- Level-up bonus -----------------------------------------------------------------------

void WLGameDelegate::OnLevelUpBonusCollect(int64_t primary, int64_t secondary, int64_t, int64_t level,
                                           engine::Point primaryPosition, engine::Point, engine::Point) {
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    // The counters are first set from the user record, before this method adds the bonus to the
    // casino manager's balances. Without a HUD only the display steps are skipped; the credit
    // below still happens.
    if (kestova::KSGenericHud* hud = Hud()) {
        hud->SetPrimaryCurrencyInHUD("PrimaryCurrency", record ? record->GetPrimaryCurrency() : 0, true);
        hud->SetSecondaryCurrencyInHUD("SecondaryCurrency", record ? record->GetSecondaryCurrency() : 0,
                                       true);
        hud->UpdateHudLabel("Level", LevelText());
        hud->SetMetreProgression("XPMeter", kestova::KSLevelManager::GetInstance()->GetLevelBarProgress());
        hud->CollectCoinsFrom(primaryPosition);
    }
    // The record's next offset save carries the bonus; the player's note
    // keeps it until that save is in the outbox.
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->NoteCreditForNextSave(primary, secondary);
    casino->AddPrimaryCurrency(primary);
    casino->AddSecondaryCurrency(secondary);
    // The balances are read after the additions, so the event pairs the bonus amount with the
    // balances that follow it.
    kestova::KestovaAnalyticsManager::GetInstance()->TrackEconomySource(
        kestova::kSourceFree, "coins", "level_up", "", Decimal(level), Decimal(primary),
        Decimal(casino->GetPrimaryCurrency()), Decimal(casino->GetXP()),
        Decimal(casino->GetSecondaryCurrency()), 3);
    // An open machine's page keeps its own view of the coins and has to be told the new balance.
    // With no active machine there is no page to tell.
    if (kestova::KSMachineVO* machine = getActiveMachine())
        fennics::FennicManager::sharedManager()->PostCoinUpdateToKSMachines(
            casino->GetPrimaryCurrency(), machine->machine_name, PrefixedUserId());
}

// ---- Hourly bonus and sale carts -----------------------------------------------------------

void WLGameDelegate::HBWatchAD() {
    // This only raises the event; no coins are credited here.
    kestova::KSPlatformEventManager::GetInstance()->TriggerEvent(
        kestova::KSPlatformEvents::EventType::EARN_COINS_AD,
        kestova::KSPlatformEvents::PopupName::HOURLY_BONUS, true, false);
}

void WLGameDelegate::HBTakeSurvey() {
    kestova::KSPlatformEventManager::GetInstance()->TriggerEvent(
        kestova::KSPlatformEvents::EventType::CLICK_TO_WATCH_SURVEY,
        kestova::KSPlatformEvents::PopupName::HOURLY_BONUS, true, false);
}

bool WLGameDelegate::LoadSaleCart(kestova::KSSalesVO* sale, const std::string&, bool showNow) {
    // The popup's name is built from the sale's type, so a type of "Special" asks for
    // "PurchaseCartSpecial". A null sale asks for plain "PurchaseCart".
    const std::string name = "PurchaseCart" + (sale ? sale->type : std::string());
    ActiveSaleData cart;
    cart.queued = !showNow;
    cart.sale = sale;
    // Stored before either route starts, because both pass null parameters to the popup. Beyond
    // the type in the name, this member is where the sale's details are kept.
    m_activeCartToLoad = cart;
    if (!showNow) {
        kestova::KSGame::GetInstance()->LoadPopup(name, false, false, nullptr);
        return true;
    }
    // The immediate route skips LoadPopup and adds the popup as a screen. It is created through
    // the installed delegate, so a product's own CreatePopupObject decides what is shown. The
    // result is true on both routes, also when no popup object comes back.
    kestova::KSGameDelegate* installed = kestova::KSGame::GetKSGameDelegate();
    zobrin::KSPopupScreen* popup = installed ? installed->CreatePopupObject(name, nullptr) : nullptr;
    if (popup) zobrin::EngineUtils::GetInstance()->screenManager->AddScreen(popup);
    return true;
}

// ---- Machine loading -----------------------------------------------------------------------

std::string WLGameDelegate::GetStoreUrl() {
    // A missing manager, config or key each ends in an empty address, so callers should test for
    // that before opening the store.
    kestova::KSGameDataManager* data = kestova::KSGame::GetGameDataManager();
    engine::Dictionary* config = data ? data->getGameConfig() : nullptr;
    return config ? TextOf(config->objectForKey("updateToPlayURL")) : std::string();
}

void WLGameDelegate::LoadJackpotLoungePopup(const std::string& id, bool flag) {
    WLUtility::GetInstance()->LoadJackpotLoungePopup(id, flag);
}

void WLGameDelegate::UpdateFreeSpinCount(int count, const std::string& machineId) {
    engine::Dictionary* gifted = kestova::KSMachineManager::GetInstance()->getGiftedMachines();
    // Only machines that already have a gift entry are updated; an unknown id or an empty entry
    // changes nothing.
    auto* entry = gifted ? dynamic_cast<engine::Dictionary*>(gifted->objectForKey(machineId)) : nullptr;
    if (!entry || entry->count() == 0) return;
    // The count replaces an existing text value and is not added where the key is missing, so a
    // gift entry without free spins stays that way.
    if (dynamic_cast<engine::String*>(entry->objectForKey("free_spin")))
        entry->setObject(zobrin::ZBRString::createWithInt(count), "free_spin");
    // Zero means the gifted spins are used up. The entry stays in the dictionary with its count at
    // 0, and the machine's id is noted in WLUtility.
    if (count == 0) WLUtility::GetInstance()->setFreeSpinsEndedMachine(machineId);
}

void WLGameDelegate::UpdateSlotMachineSpinStats() {
    // Works directly on the user record's dictionaries, so there is nothing to write back at the
    // end apart from the recent list, which may be newly created.
    auto* record = kestova::KSGame::GetCustomeUserData<WLUserData>();
    engine::Dictionary* stats = record ? record->GetSlotsStats() : nullptr;
    if (!stats) return;
    // Stamped once, in seconds since the epoch. A missing value, "0" and text that is not a number
    // all read as 0 and are replaced; any other number is kept. This comes before the machine
    // checks, so it happens even with no active machine.
    auto* firstPlayed = dynamic_cast<engine::String*>(stats->objectForKey("first_played"));
    if (!firstPlayed || std::atoll(firstPlayed->getCString()) == 0)
        stats->setObject(zobrin::ZBRString::createWithLongLong(static_cast<long long>(std::time(nullptr))),
                         "first_played");

    kestova::KSMachineVO* machine = getActiveMachine();
    if (!machine) return;
    // The level test applies only to tier 0. With a required level of 20 and a player at 15, a
    // tier 0 machine is not recorded, while a machine of another tier is.
    if (machine->machine_VIPTier == 0 &&
        kestova::KSCasinoManager::GetInstance()->GetCurrentLevel() < machine->machine_levelRequired)
        return;
    const std::string& id = machine->machine_identifier;
    if (engine::Dictionary* last = record->GetLastPlayedMachineDetails()) {
        last->setObject(zobrin::ZBRString::createWithString(id), "slots");
        last->setObject(zobrin::ZBRString::createWithString(id), "lastPlayed");
    }

    auto* recent = dynamic_cast<engine::Array*>(stats->objectForKey("last_played"));
    if (recent) {
        // An earlier entry for this machine is taken out first, so replaying it moves it to the
        // end rather than listing it twice. The loop stops right after the removal, since the
        // indexes have shifted.
        for (size_t i = 0; i < recent->count(); ++i)
            if (TextOf(recent->objectAtIndex(i)) == id) {
                recent->removeObjectAtIndex(i);
                break;
            }
        recent->addObject(zobrin::ZBRString::createWithString(id));
        // The oldest entry is at the front. Starting from A, B, a play on C gives A, B, C, which
        // reaches three and drops A, leaving B, C. Replaying B then gives C, B and nothing is
        // dropped.
        if (recent->count() >= 3) recent->removeObjectAtIndex(0);
    } else {
        recent = engine::Array::create();
        recent->addObject(zobrin::ZBRString::createWithString(id));
    }
    stats->setObject(recent, "last_played");

    // Counts are kept only if the record already has this dictionary. A machine without an entry
    // reads as empty text, thus 0, and is stored as 1; "7" becomes 8.
    if (auto* spins = dynamic_cast<engine::Dictionary*>(stats->objectForKey("slotmachine_spins"))) {
        const long long count = std::atoll(TextOf(spins->objectForKey(id)).c_str());
        spins->setObject(zobrin::ZBRString::createWithLongLong(count + 1), id);
    }
}

void WLGameDelegate::LaunchMachine(const std::string&) {
    // The id argument is not used. The machine comes from the installed delegate, so it must have
    // been made active before this call.
    kestova::KSGameDelegate* installed = kestova::KSGame::GetKSGameDelegate();
    kestova::KSMachineVO* machine = installed ? installed->getActiveMachine() : nullptr;
    if (machine && machine->machine_isPortraitGame)
        kestova::KSGenericUtils::GetInstance()->ResetDeviceAfterPotraitGame();
    // Popups still waiting in the queue belong to the screen being left and would otherwise open
    // over the machine.
    zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
}

// ---- Daily bonus ---------------------------------------------------------------------------

bool WLGameDelegate::DailyBonusForDay0() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    // All three conditions must hold: the user data is there, a bonus is due and no days have
    // passed since joining. Otherwise false tells the caller that nothing was scheduled.
    if (!users || !users->getDailyBonusDue() || users->getDaysFromJoining() != 0) return false;
    // The screen is opened by the tween's callback and not by a direct call, so true means that it
    // has been scheduled.
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, 1, this,
                              engine::callfunc_selector(&WLGameDelegate::ShowDailyBonusScreen), nullptr, 0);
    return true;
}

// ---- Machine unlock popup ------------------------------------------------------------------

void WLGameDelegate::CheckAndAddMachineUnlockPopup(int64_t oldLevel, int64_t newLevel) {
    // No popup outside a machine; RunBackFlow sets this type when the player leaves one. With
    // suppression on, only slots carry on past the next line.
    if (m_currentMachineType == kMachineTypeNone) return;
    if (m_shouldSuppressMachineUnlock && m_currentMachineType != kMachineTypeSlots) return;
    kestova::KSGameDataManager* data = kestova::KSGame::GetGameDataManager();
    engine::Dictionary* machines = data ? data->getMachineData() : nullptr;
    auto* config =
        machines ? dynamic_cast<engine::Dictionary*>(machines->objectForKey("MachineConfig")) : nullptr;
    auto* rows = config ? dynamic_cast<engine::Array*>(config->objectForKey("machine")) : nullptr;
    if (!rows) return;

    kestova::KSGenericUtils* device = kestova::KSGenericUtils::GetInstance();
    const int platform = device->GetApplicationPlatform();
    const double appVersion = std::atof(device->GetGameVersion().c_str());
    bool unlocks = false;
    engine::Array* records = kestova::KSGameDataManager::GetVOArray<kestova::KSMachineVO>(rows);
    for (engine::Object* object : *records) {
        auto* row = dynamic_cast<kestova::KSMachineVO*>(object);
        if (!row) continue;
        // Each machine row holds a separate minimum app version per platform. Any platform id
        // other than the two tested uses the iOS field.
        const float required = platform == 1003   ? row->machine_androidVersion
                               : platform == 1004 ? row->machine_amazonVersion
                                                  : row->machine_iOSVersion;
        // The old level is excluded and the new one included, so a level-up from 9 to 12 looks for
        // machines at 10, 11 or 12. Jumps over several levels are covered, and a machine at 9 is
        // not announced again.
        if (oldLevel < row->machine_levelRequired && row->machine_levelRequired <= newLevel &&
            required <= appVersion) {
            // One match is enough, because the popup is given the two levels and not the matching
            // row.
            unlocks = true;
            break;
        }
    }
    if (!unlocks) return;

    std::vector<kestova::KSMachineVO*> next =
        kestova::KSMachineManager::GetInstance()->GetNextSetMachineUnlockAtLevel(static_cast<int>(newLevel));
    // The user attribute is set before the lounge test, so it stays current even when the popup is
    // held back. An empty list leaves the old value in place.
    if (!next.empty())
        kestova::KSPlatformSDKManager::GetInstance()->SetUserAttributeNextSlotToBeUnlocked(
            next.front()->machine_displayName);
    kestova::KSGameDelegate* installed = kestova::KSGame::GetKSGameDelegate();
    // While the jackpot lounge is active the popup is dropped, not postponed.
    if (installed && installed->getIsJackpotLoungeActive()) return;
    zobrin::KSPopupManager::GetInstance()->AddPopup(
        new kestova::KSMachineUnlockPopup(oldLevel, newLevel, "MachineUnlockFontConfig.json"), false);
}

// ---- HUD positions, DoD exit, bingo data ---------------------------------------------------

std::vector<engine::Point> WLGameDelegate::GetHudPositions() {
    std::map<std::string, engine::Point> positions;
    if (kestova::KSGenericHud* hud = Hud()) positions = hud->GetHUDCurrencyPos();
    std::vector<engine::Point> result;
    // The result has three points in this fixed order, so callers may rely on the index. A
    // currency the HUD doesn't show, or a missing HUD, gives 0, 0 in its place.
    for (const char* name : {"primary", "secondary", "tertiary"}) {
        auto found = positions.find(name);
        result.push_back(found == positions.end() ? engine::Point{0, 0} : found->second);
    }
    return result;
}

// The second half of the confirmed exit. RunBackFlow asked the page to end its game and returned;
// this call runs the same back flow again and completes it.
void WLGameDelegate::ExitGameFromDoDMachine() {
    // Must be set before the back button is replayed. Otherwise, with the game marked as loaded,
    // RunBackFlow would ask the page to end the game once more instead of leaving.
    m_exitGameFromConfirmationPopup = true;
    WLUtility::GetInstance()->setNotifyResultAfterDoD(true);
    HandleHudButtons("BackButton");
}

void WLGameDelegate::SendBingoDataToMachine() {
    // The message is an event dictionary with only a name, passed through the loader's usual event
    // entry point as if the machine had sent it.
    engine::Dictionary* event = engine::Dictionary::create();
    event->setObject(zobrin::ZBRString::createWithString("send_bingo_data_to_content"), "event");
    MachineLoader::getInstance()->HandleMachineEvent(event);
}

void WLGameDelegate::SaveAfterLevelUP() {
    // Only screens with "B_" in their name are told. On others the method returns before removing
    // the observer, so the delegate goes on listening for a completed save.
    if (getActiveScreenName().find("B_") == std::string::npos) return;
    fennics::FennicManager::PostMessageToKSMachines("PURCHASE_SUCESS_DATA", "result updated",
                                                    PrefixedUserId(), "BINGO");
    // The observer is removed after the message is posted, so one registration leads to one
    // message to the page.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, kestova::KSGameEvents::SaveOffsetDataCallCompleted);
}

// ---- Purchase-cancelled feedback -------------------------------------------------------------

void WLGameDelegate::TrackPurchaseCancelledFeedback(engine::Dictionary* parameters, const char* answer) {
    auto* package = parameters
                        ? dynamic_cast<kestova::KSCoinPackageVO*>(parameters->objectForKey("currentInAppVO"))
                        : nullptr;
    // Without a package there is nothing to describe, so no event is sent. Null parameters end
    // here too.
    if (!package) return;
    std::string analyticsName = package->analyticsName;
    // A sale stored under the package's id takes precedence, so the event names the sale the
    // player saw and not the plain package.
    if (engine::Dictionary* sales = kestova::KSInAppManager::GetInstance()->getSaleVOs())
        if (auto* sale = dynamic_cast<kestova::KSSaleVO*>(sales->objectForKey(package->id)))
            analyticsName = sale->analyticsName;
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    // The origin and the product share one field. Started from "store" with the name "pack1", it
    // reads "open_from_store|pack1".
    kestova::KestovaAnalyticsManager::GetInstance()->TrackAnalyticsEvent(
        "player_action", "having_trouble", answer,
        "open_from_" + package->purchaseInitiatedFrom + "|" + analyticsName, "", "",
        Decimal(casino->GetPrimaryCurrency()), Decimal(casino->GetXP()),
        Decimal(casino->GetSecondaryCurrency()), 3);
}

void WLGameDelegate::PurchaseCancelledFeedbackHappyBtnPressed(engine::Object* value) {
    // The popup is closed first, so it goes away even when the tracking finds no package and
    // returns.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        "FeedbackQuestionPopup::ClosePopup");
    TrackPurchaseCancelledFeedback(dynamic_cast<engine::Dictionary*>(value), "happy");
}

void WLGameDelegate::PurchaseCancelledFeedbackSadBtnPressed(engine::Object* value) {
    auto* parameters = dynamic_cast<engine::Dictionary*>(value);
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        "FeedbackQuestionPopup::ClosePopup");
    TrackPurchaseCancelledFeedback(parameters, "sad");
    // Uses the same condition as the tracking: the follow-up popup opens only if the purchase is
    // known.
    if (!parameters || !dynamic_cast<kestova::KSCoinPackageVO*>(parameters->objectForKey("currentInAppVO")))
        return;
    // The same dictionary is passed on, so the next popup can find the package under
    // "currentInAppVO" as well.
    kestova::KSGame::GetInstance()->LoadPopup("PurchaseCancelledFeedback", true, true, parameters);
}

void WLGameDelegate::CloseFeedbackThanksPopup() {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        "FeedbackThanksPopup::ClosePopup");
}

void WLGameDelegate::CloseLeaderboardWeeklyReward() {
    if (!m_leaderboardRewardPending) return;
    // Cleared before the amount is added, so a second tap on the button stops at the test above
    // and the reward is not added twice.
    m_leaderboardRewardPending = false;
    // The HUD is refreshed before the reward is added for display, so the addition starts from
    // current figures.
    if (kestova::KSGenericHud* hud = Hud()) hud->RefreshHUD(true);
    kestova::KSCasinoManager::GetInstance()->AddPrimaryCurrencyForDisplay(m_leaderboardRewardAmount);
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        "KSLeaderboardCongratulationsPopup::ClosePopup");
}

}  // namespace whitelabel
