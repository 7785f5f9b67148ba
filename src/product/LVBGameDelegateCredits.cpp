// Granted currencies made visible: sprites fly from the tapped point into the
// HUD, the record is fetched again and the HUD numbers are redrawn later; and
// the end of the rewarded-ad, tracker, welcome, daily and level-up bonuses.
// Only the rewarded ad's energy and power-ups are credited here (when its
// reward is reported, not when its popup is tapped); the callers credit the rest.
#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "bingo/data/RewardVO.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "lobby/HUDCoinFlyAnim.h"
#include "lobby/KSGenericHud.h"
#include "lobby/LVBMainLobbyView.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/ZBRAdsManager.h"
#include "product/LVBGameDelegate.h"
#include "support/tutorials/KSTutorialManager.h"
#include "webgames/service/FennicManager.h"

#include <algorithm>

namespace lvb {

namespace {

// One-shot delay between asking the server for the record and the follow-up callback.
// RefreshRecordSoon and WelcomeBonusCollected both use it, each with its own callback.
constexpr double kRecordRefreshSeconds = 3.5;
// Counted in frames, unlike the seconds above, because it is a tween length: 100 frames are about
// 1.7 seconds at 60 frames per second.
constexpr int kHudRefreshFrames = 100;
// Handed to the fly widget together with the delegate. The tutorial and level-up flights pass
// their own tags instead.
constexpr const char* kAdsTag = "AdsPopup";

// Gives null both when there is no HUD and when the current one is not a KSGenericHud, so every
// caller tests the result before drawing.
kestova::KSGenericHud* Hud() {
    return dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
}

// Reads a text without failing on gaps: a null dictionary, a missing key and a value that is not a
// String all come back as an empty string, so callers can compare straight away.
std::string TextAt(engine::Dictionary* rewards, const char* key) {
    auto* text = rewards ? dynamic_cast<engine::String*>(rewards->objectForKey(key)) : nullptr;
    return text ? text->getCString() : std::string();
}

}  // namespace

// Makes the one fly widget the overlay may hold at a time and hands it back for the caller to load
// with flights. Null means a flight is still registered; the currency change itself does not
// depend on it, so callers just skip the animation.
HUDCoinFlyAnim* LVBGameDelegate::AddCoinFly() {
    zobrin::ZBROverlayScreen* overlay = zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay();
    // The overlay keeps the first "coinFly" until its flight is over; a later
    // widget would be neither taken nor freed, so none is made.
    if (overlay->GetZBRUpdatable(HUDCoinFlyAnim::kOverlayName)) return nullptr;
    auto* fly = new HUDCoinFlyAnim(HUDCoinFlyAnim::kOverlayName);
    // Registered under the same name that the lookup above checks; with a different name the
    // one-at-a-time rule would stop working. The overlay has the widget from here on, so callers
    // use the returned pointer at once and do not keep it.
    overlay->AddZBRUpdatable(fly, HUDCoinFlyAnim::kOverlayName, false);
    return fly;
}

// Asks the server for the record now and books a second step 3.5 seconds later. Calls may overlap:
// each adds its own timer handle instead of replacing the last one, so two quick rewards give two
// callbacks.
void LVBGameDelegate::RefreshRecordSoon() {
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->UserDataRefreshServer(std::string());
    // Timers that have fired are done with; the rest keep their own schedule.
    m_recordRefreshes.erase(std::remove_if(m_recordRefreshes.begin(), m_recordRefreshes.end(),
                                           [](const zobrin::ZBRTimerHandle& timer) {
                                               // Empty handles go too. Pruning happens only here,
                                               // so the handle that WelcomeBonusCollected adds
                                               // stays in the list until the next call of this
                                               // method.
                                               return !timer || timer.get()->getCanInvalidate();
                                           }),
                            m_recordRefreshes.end());
    // The handle is stored so that the timer can still be reached through this delegate while it
    // is pending. The last argument makes it fire once.
    m_recordRefreshes.emplace_back(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        kRecordRefreshSeconds, this, engine::callfunc_selector(&LVBGameDelegate::RefreshUserDataAfterSaving),
        false));
}

// Flies a single currency named by text. The flags exclude each other: "coins" and "energy" must
// match exactly, while any other text containing "powerup" counts, so "powerups" and
// "free_powerup" both start the power-up flight.
void LVBGameDelegate::UpdateCurrencyInHudWith(const std::string& kind, int x, int y) {
    // Comes before the early returns, so the record is fetched again even when the kind is unknown
    // or another flight still holds the overlay.
    RefreshRecordSoon();
    const engine::Point from{static_cast<float>(x), static_cast<float>(y)};
    const bool coins = kind == "coins";
    const bool energy = !coins && kind == "energy";
    const bool powerups = !coins && !energy && kind.find("powerup") != std::string::npos;
    // A kind that names no currency gets no widget: it would only sit in the
    // overlay and hold back the next flight.
    if (!coins && !energy && !powerups) return;
    HUDCoinFlyAnim* fly = AddCoinFly();
    if (!fly) return;
    if (coins) fly->CollectCoinsFrom(from, this, kAdsTag);
    if (energy) fly->CollectEnergyFrom(from, this, kAdsTag);
    if (powerups) fly->CollectPowerupFrom(from, this, kAdsTag);
}

// Unlike the text overload, this one can fly several currencies at once, all from the same point
// and in one widget. A currency counts only when its value repeats its key: {"coins": "coins",
// "energy": "energy"} starts two flights, while {"coins": "500"} starts none.
void LVBGameDelegate::UpdateCurrencyInHudWith(engine::Dictionary* rewards, int x, int y) {
    RefreshRecordSoon();
    const engine::Point from{static_cast<float>(x), static_cast<float>(y)};
    const bool coins = TextAt(rewards, "coins") == "coins";
    const bool energy = TextAt(rewards, "energy") == "energy";
    const bool powerups = TextAt(rewards, "powerup") == "powerup";
    // Also the way out for a null dictionary, since TextAt then returns empty text for all three
    // keys. As in the other overload, the record refresh has already been requested.
    if (!coins && !energy && !powerups) return;
    HUDCoinFlyAnim* fly = AddCoinFly();
    if (!fly) return;
    if (coins) fly->CollectCoinsFrom(from, this, kAdsTag);
    if (energy) fly->CollectEnergyFrom(from, this, kAdsTag);
    if (powerups) fly->CollectPowerupFrom(from, this, kAdsTag);
}

// Tutorial collection: coins and energy leave from the same point in one widget. The lobby's touch
// is switched off first, and nothing in this method switches it on again.
void LVBGameDelegate::CollectCoinsFrom(engine::Point point) {
    if (m_mainLobbyView) m_mainLobbyView->DisableTouch();
    if (HUDCoinFlyAnim* fly = AddCoinFly()) {
        fly->CollectCoinsFrom(point, this, "TutorialCoin");
        fly->CollectEnergyFrom(point, this, "TutorialEnergy");
    }
    // The tween serves as a delay: it runs from 0 to 1 with no easing, and its callback redraws
    // the HUD. It is added even when no widget could be made, so the numbers still catch up.
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0.0f, 1.0f, kHudRefreshFrames, this,
                              engine::callfunc_selector(&LVBGameDelegate::DelayedHudRefresh), nullptr, 0);
}

// Copies the three balances from the local record into the HUD without asking the server. A
// missing HUD or record skips only the drawing; surfacing is still switched on, and the setter is
// left alone when the flag is already set.
void LVBGameDelegate::DailyBonusGameOver() {
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    if (kestova::KSGenericHud* hud = Hud()) {
        if (record) {
            hud->SetPrimaryCurrencyInHUD(record->GetPrimaryCurrency());
            hud->SetSecondaryCurrencyInHUD(record->GetSecondaryCurrency());
            hud->UpdateHudLabel("PowerupsCount", record->GetUserPowerUpCount(), true);
        }
    }
    if (!getShowSurfacing()) setShowSurfacing(true);
}

// ---- Bonus and reward collection ----

namespace {

// First argument of the tracking calls for rewarded ads; the welcome and level-up calls pass 0
// there.
constexpr int kPaidSource = 1;
constexpr int kRewardTarget = 3;

// Takes the getter as a member pointer so that one helper can turn any of the manager's int64
// balances into the text the tracking calls want. The value is read at the moment of the call, so
// a credit made earlier is already included.
std::string Balance(int64_t (kestova::KSCasinoManager::*read)()) {
    return std::to_string((kestova::KSCasinoManager::GetInstance()->*read)());
}

}  // namespace

// Walks the "rewards" dictionary and credits each entry. With {"coin": 500, "powerups": {...}} the
// first entry calls CreditAdReward(500, "coin"); the second adds the power-ups to the record,
// tracks them, and then calls CreditAdReward(0, "powerups"). Missing or wrongly typed rewards end
// the method before anything is credited or saved.
void LVBGameDelegate::OnRewardedAdBonusEarned(engine::Dictionary* data) {
    auto* rewards = data ? dynamic_cast<engine::Dictionary*>(data->objectForKey("rewards")) : nullptr;
    if (!rewards) return;
    // Keys first: the steps below may change what the dictionary holds.
    std::vector<std::string> kinds;
    for (const auto& entry : *rewards) kinds.push_back(entry.key);
    for (const std::string& kind : kinds) {
        engine::Object* value = rewards->objectForKey(kind);
        auto* powerUps = dynamic_cast<engine::Dictionary*>(value);
        // A nested dictionary has no single number, so its amount is 0; its contents are credited
        // through the power-up branch instead.
        const int64_t amount = powerUps ? 0 : zobrin::IntegerOf(value);
        if (kind.find("powerups") != std::string::npos && powerUps) {
            auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>();
            // Credited before tracking. Without a record nothing is added, but the event is still
            // sent, with an empty power-up list.
            if (record) record->AddPowerUpsToBlob(powerUps, false);
            kestova::KestovaAnalyticsManager::GetInstance()->TrackEconomySource(
                kPaidSource, "powerups", "video_bonus",
                kestova::KSPlatformEventManager::GetInstance()->getEventAnalyticsName(),
                kestova::ZBRAdsManager::GetInstance()->GetAdNetworkName(),
                record ? record->GetPowerAnalyticsList(powerUps, true) : std::string(),
                Balance(&kestova::KSCasinoManager::GetPrimaryCurrency),
                Balance(&kestova::KSCasinoManager::GetXP), "", kRewardTarget);
        }
        // Runs for power-ups as well: their kind matches neither currency branch, so for them the
        // call only saves the record and waits for the save to finish.
        CreditAdReward(amount, kind);
    }
}

// The tap on the reward popup: it closes the popup and starts the flights, and credits nothing
// because OnRewardedAdBonusEarned has that job. The lobby is told about the closing before the
// data is checked, so a popup without rewards is closed too.
void LVBGameDelegate::OnRewardedAdBonusCollect(engine::Dictionary* data, engine::Point point) {
    if (m_mainLobbyView) m_mainLobbyView->HandleRewardPopupClose();
    auto* rewards = data ? dynamic_cast<engine::Dictionary*>(data->objectForKey("rewards")) : nullptr;
    if (!rewards) return;
    std::vector<std::string> kinds;
    for (const auto& entry : *rewards) kinds.push_back(entry.key);
    for (const std::string& kind : kinds) FlyAdReward(kind, point);
}

// Here the key is "coin", not the "coins" used by the HUD methods above. Coins are added only to
// the record's paid coins, while energy goes both to the casino balance and to the record's paid
// energy.
void LVBGameDelegate::CreditAdReward(int64_t amount, const std::string& kind) {
    auto* record = dynamic_cast<whitelabel::WLUserData*>(kestova::KSGame::GetUserData());
    if (kind == "coin") {
        if (record) record->AddPaidCoins(amount);
    } else if (kind == "energy") {
        // The balance changes before the event is sent. The event itself reports primary currency
        // and XP, and carries the energy only as the amount earned.
        kestova::KSCasinoManager::GetInstance()->AddSecondaryCurrency(amount);
        kestova::KestovaAnalyticsManager::GetInstance()->TrackEconomySource(
            kPaidSource, "energy", "video_bonus",
            kestova::KSPlatformEventManager::GetInstance()->getEventAnalyticsName(),
            kestova::ZBRAdsManager::GetInstance()->GetAdNetworkName(), std::to_string(amount),
            Balance(&kestova::KSCasinoManager::GetPrimaryCurrency), Balance(&kestova::KSCasinoManager::GetXP),
            "", kRewardTarget);
        if (record) record->AddPaidEnergy(amount);
    }
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->SaveOffsetUserData();
    // The HUD is redrawn only after the save reports completion, through RefreshContentData, which
    // also ends the subscription.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&LVBGameDelegate::RefreshContentData),
        kestova::KSGameEvents::SaveOffsetDataCallCompleted, nullptr);
}

// Picks the flight by the same kinds that the crediting side uses. An unknown kind matches no
// branch and therefore makes no widget, which would otherwise occupy the overlay without a flight.
void LVBGameDelegate::FlyAdReward(const std::string& kind, engine::Point point) {
    if (kind == "coin") {
        if (HUDCoinFlyAnim* fly = AddCoinFly()) fly->CollectCoinsFrom(point, this, kAdsTag);
    } else if (kind == "energy") {
        if (HUDCoinFlyAnim* fly = AddCoinFly()) fly->CollectEnergyFrom(point, this, kAdsTag);
    } else if (kind.find("powerups") != std::string::npos) {
        if (HUDCoinFlyAnim* fly = AddCoinFly()) fly->CollectPowerupFrom(point, this, kAdsTag);
    }
}

// Follow-up to a finished save: redraws the HUD, passes the bingo data to the machine and then
// unsubscribes, so later saves started elsewhere do not come here. The notification's object is
// not used.
void LVBGameDelegate::RefreshContentData(engine::Object*) {
    if (kestova::KSGenericHud* hud = Hud()) hud->RefreshHUD(true);
    SendBingoDataToMachine();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, kestova::KSGameEvents::SaveOffsetDataCallCompleted);
}

// Shows the popup for a reward that arrived with a link. The result tells whether the pending data
// was used up, not whether a popup appeared: an unknown type loads nothing but still clears the
// data and returns true.
bool LVBGameDelegate::ShowTrackerReward() {
    // The welcome popup goes first. A waiting reward is only noted in m_trackerRewardShown, and
    // WelcomeBonusCollected calls this method again once that popup has been collected.
    if (m_welcomePopupShown) {
        if (m_urlRewardDataDict && m_urlRewardDataDict->count() > 0) m_trackerRewardShown = true;
        return false;
    }
    if (!m_urlRewardDataDict || m_urlRewardDataDict->count() == 0) return false;
    auto* popupData = dynamic_cast<engine::Dictionary*>(m_urlRewardDataDict->objectForKey("popupData"));
    const std::string type = TextAt(popupData, "type");
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    if (type == "Claimed") {
        hub->LoadPopup("PromoRewardClaimed", false, false, nullptr);
    } else if (type == "Expired") {
        hub->LoadPopup("PromoRewardExpired", false, false, nullptr);
    } else if (type == "Available") {
        m_urlRewardDataDict->removeObjectForKey("type");
        hub->LoadPopup("PromoRewardAvailable", false, false, nullptr);
    }
    // Dropped only after the popup has been loaded, and dropped for every type, so the same reward
    // cannot be shown twice.
    setUrlRewardDataDict(nullptr);
    m_trackerRewardShown = false;
    return true;
}

// Only records that the bonus was taken; the amount and position are ignored.
void LVBGameDelegate::DailyBonusCollected(int64_t, float, float) {
    zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(true, "dailyBonusCollected");
}

void LVBGameDelegate::WelcomeBonusCollected(int64_t coins, int64_t energy, int64_t tertiary,
                                            bool alreadyCredited, const std::string&, int64_t, bool) {
    // The base class receives the amounts and the credited flag, but fixed values in place of the
    // last three arguments.
    KSGameDelegate::WelcomeBonusCollected(coins, energy, tertiary, alreadyCredited, "", 0, false);
    engine::AudioEngine::getInstance().playBackgroundMusic("gamebg.mp3", true);

    const std::map<std::string, whitelabel::RewardVO*> sheet = GetRewardSheetWithName();
    const auto row = sheet.find("WelcomeBonus");
    // Stays null when the sheet has no "WelcomeBonus" row or the row is empty. The event below is
    // then still sent, with an empty list.
    engine::Dictionary* powerUps = row != sheet.end() && row->second ? row->second->powerup : nullptr;
    auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackEconomySource(
        0, "powerups", "welcome_bonus", "onetime_bonus", "",
        record && powerUps ? record->GetPowerAnalyticsList(powerUps, true) : std::string(),
        Balance(&kestova::KSCasinoManager::GetPrimaryCurrency), Balance(&kestova::KSCasinoManager::GetXP),
        Balance(&kestova::KSCasinoManager::GetSecondaryCurrency), 1);

    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->UserDataRefreshServer(std::string());
    // Same delay as RefreshRecordSoon but a different callback, which only redraws the HUD.
    m_recordRefreshes.emplace_back(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        kRecordRefreshSeconds, this,
        engine::callfunc_selector(&LVBGameDelegate::RefreshUserDataAfterWelcomeBonusSaving), false));

    kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
    if (tutorials) tutorials->setPulsateAnimation(true);
    if (m_welcomePopupShown && m_trackerRewardShown) {
        // Must be cleared before the call below: while it is set, ShowTrackerReward only notes the
        // reward and returns without a popup. The tutorial is marked as pending here instead of
        // being started over the reward popup.
        m_welcomePopupShown = false;
        m_tutorialPending = true;
        ShowTrackerReward();
    } else if (tutorials) {
        tutorials->StartTutorial(true, false, 0, nullptr);
    }
    DownloadCasinoAssets();
    if (kestova::KSGenericHud* hud = Hud()) hud->RefreshHUD(true);
}

// Runs from the welcome timer, when the record requested 3.5 seconds earlier has had time to
// arrive.
void LVBGameDelegate::RefreshUserDataAfterWelcomeBonusSaving() {
    if (kestova::KSGenericHud* hud = Hud()) hud->RefreshHUD(true);
}

// Shows and reports a level-up bonus without crediting it. The first amount and the first point
// are ignored; the coin and power-up flights each start from their own position.
void LVBGameDelegate::OnLevelUpBonusCollect(int64_t, int64_t coins, int64_t powerUps, int64_t level,
                                            engine::Point, engine::Point coinPosition,
                                            engine::Point powerUpPosition) {
    kestova::KSLevelManager* levels = kestova::KSLevelManager::GetInstance();
    kestova::KSGenericHud* hud = Hud();
    if (hud) {
        // Counts on from the number on display, not from the record: a HUD showing 1200 with a
        // bonus of 300 goes to 1500. The same holds for the power-ups in the next call.
        hud->SetPrimaryCurrencyInHUD("PrimaryCurrency", hud->GetPrimaryCurrencyInHUD() + coins, true);
        hud->UpdateHudLabel("PowerupsCount", hud->GetPowerupsCountInHUD() + powerUps, true);
        hud->UpdateHudLabel("Level", level, false);
        hud->SetMetreProgression("XPMeter", levels->GetLevelBarProgress());
    }

    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    const std::string levelText = std::to_string(level);
    analytics->TrackEconomySource(0, "coins", "level_up", "level_up", levelText, std::to_string(coins),
                                  Balance(&kestova::KSCasinoManager::GetPrimaryCurrency),
                                  Balance(&kestova::KSCasinoManager::GetXP),
                                  Balance(&kestova::KSCasinoManager::GetSecondaryCurrency), kRewardTarget);
    // The bingo loader keeps the power-ups of the last level-up here.
    auto* levelUpPowerUps = dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRUserDefaults::standardUserDefaults()->getEngineObject("LEVELUPPOWERUPLIST"));
    auto* record = dynamic_cast<whitelabel::WLUserData*>(kestova::KSGame::GetUserData());
    // A second event for the same level, since coins and power-ups are tracked apart. It lists the
    // stored power-ups, not the powerUps count, and the list is empty if the record or the stored
    // dictionary is missing.
    analytics->TrackEconomySource(
        0, "powerups", "level_up", "level_up", levelText,
        record && levelUpPowerUps ? record->GetPowerAnalyticsList(levelUpPowerUps, true) : std::string(),
        Balance(&kestova::KSCasinoManager::GetPrimaryCurrency), Balance(&kestova::KSCasinoManager::GetXP), "",
        kRewardTarget);

    // Only with an active machine is there a web game to inform. It gets the full balance, not the
    // bonus, so it can replace its number rather than add to it.
    if (kestova::KSMachineVO* machine = getActiveMachine()) {
        kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
        fennics::FennicManager::PostCoinUpdateToKSMachines(
            kestova::KSCasinoManager::GetInstance()->GetPrimaryCurrency(), machine->machine_name,
            users ? users->GetUserIdWithPrefix() : std::string());
    }
    if (hud) hud->RefreshHUD(false);
    // Both flights share one widget, because a second one would be refused while the first is
    // registered.
    if (HUDCoinFlyAnim* fly = AddCoinFly()) {
        fly->CollectCoinsFrom(coinPosition, this, "Levelup");
        fly->CollectPowerupFrom(powerUpPosition, this, "Levelup");
    }
    if (hud) hud->SetXPInHUD(static_cast<int64_t>(levels->GetLevelBarProgress()));
}

}  // namespace lvb
