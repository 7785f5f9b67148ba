// The casino interface's machine events, music and native HUD animations.
#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoManager.h"
#include "casino/WLCasinoInterface.h"
#include "casino/bets/WLUtility.h"
#include "casino/delegate/WLGameDelegate.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "lobby/KSGenericHud.h"
#include "marketing/KSPlacementManager.h"
#include "marketing/KSPlacementObject.h"
#include "marketing/KSPlatformEventManager.h"
#include "platform/NativeHUDBridge.h"
#include "webgames/service/FennicManager.h"

#include <cstdlib>
#include <ctime>

namespace whitelabel {

namespace {

constexpr int kTarget = 3;

WLUserData* Record() {
    return kestova::KSGame::GetCustomeUserData<WLUserData>();
}

WLGameDelegate* Delegate() {
    return dynamic_cast<WLGameDelegate*>(kestova::KSGame::GetKSGameDelegate());
}

// Null without a HUD and also for a HUD of another class; callers then leave out the refresh and
// still send their analytics.
kestova::KSGenericHud* GenericHud() {
    return dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
}

// Empty when there is no user manager; the volume message is posted all the same.
std::string PrefixedUserId() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

kestova::KSMachineVO* ActiveMachine() {
    WLGameDelegate* delegate = Delegate();
    return delegate ? delegate->getActiveMachine() : nullptr;
}

// The coin balance as analytics take it, in decimal. Without a record the text is "0", not empty.
std::string CoinText() {
    WLUserData* record = Record();
    return std::to_string(static_cast<long long>(record ? record->GetPrimaryCurrency() : 0));
}

std::string XPText() {
    WLUserData* record = Record();
    return std::to_string(static_cast<long long>(record ? record->GetXp() : 0));
}

// Counters are stored as strings. A null dictionary, a missing key, a value of another class and
// text that does not start with a number all read as 0, so callers cannot tell these from a stored
// 0.
int64_t NumberIn(engine::Dictionary* dictionary, const std::string& key) {
    auto* text = dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey(key)) : nullptr;
    return text ? std::atoll(text->getCString()) : 0;
}

// Replaces whatever the key held. Unlike NumberIn it does not check the dictionary, so the caller
// must.
void SetNumber(engine::Dictionary* dictionary, const std::string& key, long long value) {
    dictionary->setObject(zobrin::ZBRString::createWithLongLong(value), key);
}

// The per-room counter dictionary inside a statistics dictionary, created when missing.
engine::Dictionary* RoomCounters(engine::Dictionary* stats, const std::string& key) {
    // A value of another class counts as missing as well and is replaced by an empty dictionary,
    // which starts that group of counters again.
    auto* counters = dynamic_cast<engine::Dictionary*>(stats->objectForKey(key));
    if (!counters) {
        counters = engine::Dictionary::create();
        stats->setObject(counters, key);
    }
    return counters;
}

// Counts one play of one room: the first stores 1 under the machine's identifier, and a stored "4"
// becomes "5". The other rooms under the same counter key are left alone.
void CountRoomPlay(engine::Dictionary* stats, const char* counterKey, const std::string& machineId) {
    engine::Dictionary* counters = RoomCounters(stats, counterKey);
    SetNumber(counters, machineId, counters->objectForKey(machineId) ? NumberIn(counters, machineId) + 1 : 1);
}

// Writes the machine under its genre and under the shared "lastPlayed" key. After poker room A and
// then keno room B, "poker" still names A while "keno" and "lastPlayed" name B.
void SetLastPlayed(WLUserData* record, const char* genre, const std::string& machineId) {
    engine::Dictionary* last = record->GetLastPlayedMachineDetails();
    if (!last) return;
    last->setObject(zobrin::ZBRString::createWithString(machineId), genre);
    last->setObject(zobrin::ZBRString::createWithString(machineId), "lastPlayed");
}

// A player who has never touched the setting counts as having music on.
bool MusicOn() {
    return zobrin::ZBRUserDefaults::standardUserDefaults()->getBool("AudioMusic", true);
}

bool EffectsOn() {
    return zobrin::ZBRUserDefaults::standardUserDefaults()->getBool("AudioEffects", true);
}

// Sends both switches to the web game of the active machine. The machine name is empty when none
// is active, so the callers below check for a machine first.
void TellGameVolume(bool music, bool effects) {
    kestova::KSMachineVO* machine = ActiveMachine();
    fennics::FennicManager::PostVolumeUpdateToKSMachines(music, effects, PrefixedUserId(),
                                                         machine ? machine->machine_name : std::string());
}

}  // namespace

// Sorts events by name: the sale popup pair hides and shows the web game, FENNIC_XP_INC books a
// wager, and a win updates records and leaderboards. Other names do nothing. The value is the
// wager or the win, and the third argument is not used.
void WLCasinoInterface::TriggerMachineEvent(const std::string& name, int64_t value, int64_t) {
    if (name == "KS_SALE_MANAGER_POPUP_OPEN") {
        SetVisibleHTMLViews(false);
        return;
    }
    if (name == "KS_SALE_MANAGER_POPUP_CLOSE") {
        SetVisibleHTMLViews(true);
        return;
    }
    WLGameDelegate* delegate = Delegate();
    const int type = delegate ? delegate->getCurrentMachineType() : kMachineTypeNone;
    if (name == "FENNIC_XP_INC") {
        // Sent through the manager and not straight to this object's own method, so that the HUD
        // is refreshed along with the XP.
        kestova::KSCasinoManager::GetInstance()->AddXPForCoinAmount(value);
        if (delegate) delegate->RoomActionStarted();
        const bool lounge = delegate && delegate->getIsJackpotLoungeActive();
        // Slots, and machines of any type while the jackpot lounge is active, are counted by the
        // delegate's spin statistics further down. A keno draw inside the lounge therefore adds
        // nothing to "kenoroom_draws".
        if (type != kMachineTypeSlots && !lounge) {
            WLUserData* record = Record();
            kestova::KSMachineVO* machine = ActiveMachine();
            if (!record || !machine) return;
            if (type == kMachineTypeKeno) {
                engine::Dictionary* stats = record->GetKenoStats();
                if (!stats) return;
                // Written on the first counted draw and then kept, since a stored time is no
                // longer 0. Keno takes the device clock, while poker below takes the server time.
                if (NumberIn(stats, "first_played") == 0)
                    SetNumber(stats, "first_played", static_cast<long long>(std::time(nullptr)));
                SetLastPlayed(record, "keno", machine->machine_identifier);
                CountRoomPlay(stats, "kenoroom_draws", machine->machine_identifier);
            } else if (type == kMachineTypeDoD) {
                engine::Dictionary* stats = record->GetPokerStats();
                if (!stats) return;
                if (NumberIn(stats, "first_played") == 0) {
                    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
                    // Without a user manager the time is stored as 0, which reads as not set, so a
                    // later deal tries again.
                    const int64_t now = users ? users->GetCurrentServerTime() : 0;
                    stats->setObject(zobrin::ZBRString::createWithDouble(static_cast<double>(now)),
                                     "first_played");
                }
                SetLastPlayed(record, "poker", machine->machine_identifier);
                CountRoomPlay(stats, "pokerroom_deals", machine->machine_identifier);
            }
            return;
        }
        if (delegate) delegate->UpdateSlotMachineSpinStats();
        return;
    }
    // Matches any name that contains the text, unlike the exact comparisons above, so a prefix or
    // suffix in the event name does not matter.
    if (name.find("FENNIC_WIN_AMOUNT") != std::string::npos) {
        WLUserData* record = Record();
        engine::Dictionary* stats = nullptr;
        if (record) {
            if (type == kMachineTypeSlots)
                stats = record->GetSlotsStats();
            else if (type == kMachineTypeKeno)
                stats = record->GetKenoStats();
            else if (type == kMachineTypeDoD)
                stats = record->GetPokerStats();
        }
        // Only a strictly higher win is stored: with 500 on record, another 500 changes nothing
        // and 700 replaces it. A missing entry counts as 0.
        if (stats && value > NumberIn(stats, "highest_win")) SetNumber(stats, "highest_win", value);
        // The leaderboards get the win whatever the machine type and whether or not it beat the
        // record.
        if (kestova::KSLeaderboardManager* boards = kestova::KSGame::GetLeaderboardManager())
            boards->SetUserLeaderboard(value);
    }
}

// Reports a spend and divides it between bought and free coins, using up the bought ones first.
// The coin balance itself is not lowered here; only the count of paid coins is.
void WLCasinoInterface::TriggerMachineEventCoinSink(const std::string& origin, int64_t amount,
                                                    const std::string& detail, const std::string& lounge) {
    kestova::KSPlatformEventManager::GetInstance()->HandleGameSink(amount);
    auto* sink = new kestova::KSPlacementObject("SinkEvent");
    sink->value = amount;
    kestova::KSPlacementManager::GetInstance()->NotifyEventTriggerToPlacementManager(sink);
    sink->release();
    // Both texts are taken once, before the paid coins change, so the two reports of a divided
    // spend carry the same balances.
    const std::string coins = CoinText();
    const std::string xp = XPText();
    // NotifyResultToCasino later compares the balance with this amount to decide whether the
    // player can still afford the last bet.
    WLUtility::GetInstance()->setLastBet(amount);
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    WLUserData* record = Record();
    const int64_t paid = record ? record->GetPaidCoins() : 0;
    // A missing record also gives 0 and ends up here, which is why the two branches below can use
    // the record without a check.
    if (paid == 0) {
        analytics->TrackPrimarySink(origin, amount, detail, coins, xp, "", kestova::kSourceFree, lounge);
        if (kestova::KSGenericHud* hud = GenericHud())
            hud->SetPrimaryCurrencyInHUD("PrimaryCurrency", record ? record->GetPrimaryCurrency() : 0, true);
    } else if (paid < amount) {
        // With 30 paid coins and a spend of 100, the paid count drops to 0 and two reports go out:
        // 30 as paid and 70 as free.
        record->AddPaidCoins(-paid);
        analytics->TrackPrimarySink(origin, paid, detail, coins, xp, "", kestova::kSourcePaid, lounge);
        if (amount - paid > 0)
            analytics->TrackPrimarySink(origin, amount - paid, detail, coins, xp, "", kestova::kSourceFree,
                                        lounge);
    } else {
        // With 150 paid coins and a spend of 100, 50 stay paid and a single paid report covers the
        // whole amount. An exact match also comes here and leaves 0.
        record->AddPaidCoins(-amount);
        analytics->TrackPrimarySink(origin, amount, detail, coins, xp, "", kestova::kSourcePaid, lounge);
    }
}

void WLCasinoInterface::TriggerMachineEventCoinSource(kestova::SourceType type, const std::string& origin,
                                                      int64_t amount, const std::string& detail,
                                                      const std::string& lounge) {
    // The amount is reported but not credited, so crediting it is up to the caller. The balance in
    // the report and in the HUD is whatever the record holds at this moment.
    kestova::KestovaAnalyticsManager::GetInstance()->TrackEconomySource(
        type, "coins", origin, detail, lounge, std::to_string(static_cast<long long>(amount)), CoinText(),
        XPText(), "", kTarget);
    if (kestova::KSGenericHud* hud = GenericHud()) {
        WLUserData* record = Record();
        hud->SetPrimaryCurrencyInHUD("PrimaryCurrency", record ? record->GetPrimaryCurrency() : 0, true);
    }
}

void WLCasinoInterface::TriggerMachineEventCurrencySource(kestova::SourceType type, const std::string& kind,
                                                          const std::string& origin, int64_t amount,
                                                          const std::string& detail,
                                                          const std::string& lounge) {
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    WLUserData* record = Record();
    const int64_t coins = record ? record->GetPrimaryCurrency() : 0;
    // Read from the record because GetSecondaryCurrency of this class answers 0.
    const int64_t energy = record ? record->GetSecondaryCurrency() : 0;
    std::string currency;
    // The kind picks the currency name used in both the report and the HUD. An unknown kind
    // returns before anything is reported.
    if (kind == "primary")
        currency = analytics->GetPrimaryCurrencyName();
    else if (kind == "secondary")
        currency = analytics->GetSecondaryCurrencyName();
    else if (kind == "tertiary")
        currency = analytics->GetTertiaryCurrencyName();
    else
        return;
    analytics->TrackEconomySource(type, currency, origin, detail, lounge,
                                  std::to_string(static_cast<long long>(amount)), CoinText(), XPText(),
                                  std::to_string(static_cast<long long>(energy)), kTarget);
    kestova::KSGenericHud* hud = GenericHud();
    if (!hud) return;
    // A tertiary currency is reported above but has no HUD refresh here.
    if (kind == "primary")
        hud->SetPrimaryCurrencyInHUD(currency, coins, true);
    else if (kind == "secondary")
        hud->SetSecondaryCurrencyInHUD(currency, energy, true);
}

void WLCasinoInterface::TriggerMachineEventSlotButtonAction(kestova::SlotButtonType button,
                                                            const std::string& origin, int64_t amount,
                                                            const std::string&) {
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    // A spin is reported just as slots play, auto spin adds origin and balances, and max bet also
    // carries the amount. Other buttons are not reported.
    switch (button) {
        case kestova::kSlotButtonSpin:
            analytics->TrackGamePlayBehavior(kestova::kGenreSlots);
            break;
        case kestova::kSlotButtonAutoSpin:
            analytics->TrackSlotsGameAction("autospin", "", origin, CoinText(), XPText(), "", kTarget, "");
            break;
        case kestova::kSlotButtonMaxBet:
            analytics->TrackSlotsGameAction("update_max_bet", "", origin, CoinText(), XPText(), "", kTarget,
                                            std::to_string(static_cast<long long>(amount)));
            break;
        default:
            break;
    }
}

void WLCasinoInterface::TriggerMachineEventKenoMaxBetButtonAction(const std::string& origin, int64_t amount) {
    kestova::KestovaAnalyticsManager::GetInstance()->TrackKenoGameAction(
        "update_max_bet", "", origin, CoinText(), XPText(), "", kTarget,
        std::to_string(static_cast<long long>(amount)));
}

void WLCasinoInterface::TriggerMachineEventBonusGameStart(const std::string& bonusGame) {
    // The balances come through the manager, so an interface derived from this one can answer with
    // its own values; CoinText and XPText read the record directly.
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(
        "bonus_game", "round_start", "", bonusGame,
        std::to_string(static_cast<long long>(casino->GetPrimaryCurrency())),
        std::to_string(static_cast<long long>(casino->GetXP())), "", kTarget, "");
}

// ---- Music ------------------------------------------------------------------------------------

void WLCasinoInterface::PauseBackgroundMusic() {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // The saved setting counts as well as the actual playback, so a second pause while nothing is
    // playing keeps the flag set as long as the setting is on. With neither, the whole pause is
    // skipped, effects included.
    m_musicWasOn = audio.isBackgroundMusicPlaying() || MusicOn();
    if (!m_musicWasOn) return;
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
    // The web game plays its own sound, which pausing the audio engine does not reach, so it is
    // told separately.
    if (ActiveMachine()) {
        fennics::FennicManager::SetVolume(false);
        TellGameVolume(false, false);
    }
}

void WLCasinoInterface::ResumeBackgroundMusic() {
    // Does nothing when the latest pause found nothing to silence, or when there has been no pause
    // yet.
    if (!m_musicWasOn) return;
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    const bool machine = ActiveMachine() != nullptr;
    // While a machine is active the native background music stays paused and the web game gets the
    // music setting instead. Effects resume in both cases, if their setting is on.
    if (MusicOn() && !machine) audio.resumeBackgroundMusic();
    if (EffectsOn()) audio.resumeAllEffects();
    if (machine) {
        fennics::FennicManager::SetVolume(EffectsOn());
        TellGameVolume(MusicOn(), EffectsOn());
    }
}

void WLCasinoInterface::PauseHtmlBackgroundMusic() {
    // The same flag serves the native pause, so the latest pause of either kind decides what both
    // resumes do. It is set before the machine check, and so also changes when no machine is
    // active. The native audio engine is left alone here.
    m_musicWasOn = MusicOn() || EffectsOn();
    if (m_musicWasOn && ActiveMachine()) {
        fennics::FennicManager::SetVolume(false);
        TellGameVolume(false, false);
    }
}

void WLCasinoInterface::ResumeHtmlBackgroundMusic() {
    if (!m_musicWasOn || !ActiveMachine()) return;
    // The game's volume is switched on as a whole, and the message after it carries the player's
    // separate music and effects settings, so a part the player turned off is still sent as off.
    fennics::FennicManager::SetVolume(true);
    TellGameVolume(MusicOn(), EffectsOn());
}

void WLCasinoInterface::InitializeNativeHUDAnimations() {
    // Each row pairs a native view with its frame count. The names go to the bridge exactly as
    // written, and their capitals differ, as in LevelUpCoin and LevelupAnim.
    static const struct {
        const char* view;
        int frames;
    } kAnimations[] = {{"LevelUpCoin", 42},       {"PiggyCoin", 42},          {"LevelupAnim", 39},
                       {"PiggyWinAnim", 52},      {"PiggyCollectedAnim", 40}, {"PiggyMaxBetAnim", 29},
                       {"PiggySmallBetsAnim", 29}};
    kestova::NativeHUDBridge* bridge = kestova::NativeHUDBridge::getInstance();
    for (const auto& animation : kAnimations)
        bridge->InitializeViewAnimation(animation.view, animation.frames);
    // The broken piggy bank has no row in the table; it just starts out hidden.
    bridge->SetViewVisiblity("PiggyBroken", false);
}

}  // namespace whitelabel
