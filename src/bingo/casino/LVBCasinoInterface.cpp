/*
 * Credits coins, energy and XP to the player record, answers machine events and turns a finished
 * round into a placement. A delayed check waits two seconds on a timer, then asks the installed
 * interface whether a quest action is pending. If one is, the "CheckAndTriggerLOEMoment" event
 * goes out through the casino manager and packs the round's energy reward and card cost into a
 * result. NotifyMetaGameResultToCasino then weighs that result against the product delegate's
 * flags to pick the placement, the losing-streak popup or the daub-alert sale. The round amounts
 * are consumed by the check, so they must be set before it runs.
 */
#include "bingo/casino/LVBCasinoInterface.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/delegate/WLGameDelegate.h"
#include "engine/Object.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRTimer.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "lobby/KSGenericHud.h"
#include "marketing/KSPlacementManager.h"
#include "marketing/KSPlacementObject.h"
#include "marketing/KSPlatformEventManager.h"
#include "platform/KSNativeTransitionAdapter.h"
#include "product/LVBGameDelegate.h"
#include "quests/KSQuestManager.h"

namespace lvb {

namespace {

constexpr double kLOEDelaySeconds = 2.0;
constexpr int kTarget = 3;
constexpr int32_t kSaleCloseCounterStart = 1;

// Shared by the whole process rather than held per interface, so replacing the interface does not
// restart the count.
int32_t g_saleCloseCounter = kSaleCloseCounterStart;

// Registers the counter with the feature-layer reset, which puts it back to 1. The unnamed
// namespace keeps this kReset apart from the entry of the same name that guards the first session
// message.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "LVBCasinoInterface sale close counter",
                                   [] { g_saleCloseCounter = kSaleCloseCounterStart; });

whitelabel::WLUserData* Record() {
    return kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
}

LVBUserData* ProductRecord() {
    return kestova::KSGame::GetCustomeUserData<LVBUserData>();
}

LVBGameDelegate* Product() {
    return kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
}

// Null when no HUD is installed or the installed one is of another kind, so callers must test the
// result.
kestova::KSGenericHud* GenericHud() {
    return dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
}

std::string Decimal(int64_t value) {
    return std::to_string(static_cast<long long>(value));
}

// The delayed check's timer target. The timer does not retain its target, so
// it is one object for the process; it reaches whichever interface is
// installed when the timer fires (none: nothing happens).
class LOETimerTarget : public engine::Object {
public:
    static LOETimerTarget* Get() {
        static LOETimerTarget* target = new LOETimerTarget();  // lives for the process
        return target;
    }
    // Looks the interface up at firing time instead of keeping a pointer from when the timer was
    // set, because the interface could be replaced during the delay.
    void Fire() {
        auto* installed =
            dynamic_cast<LVBCasinoInterface*>(kestova::KSCasinoManager::GetInstance()->GetCasinoInterface());
        if (installed) installed->CheckAndTriggerLOEMoment();
    }
};

void Place(kestova::KSPlacementObject* placement) {
    kestova::KSPlacementManager::GetInstance()->NotifyEventTriggerToPlacementManager(placement);
}

}  // namespace

int32_t LVBCasinoInterface::GetSaleCloseCounter() {
    return g_saleCloseCounter;
}

void LVBCasinoInterface::ResetSaleCloseCounter() {
    g_saleCloseCounter = kSaleCloseCounterStart;
}

void LVBCasinoInterface::AddPrimaryCurrency(int64_t amount) {
    if (whitelabel::WLUserData* record = Record()) record->AddCoins(amount);
}

// Energy and XP go through the product's record type, coins through the framework's; with no
// record the credit is dropped.
void LVBCasinoInterface::AddSecondaryCurrency(int64_t amount) {
    if (LVBUserData* record = ProductRecord()) record->AddEnergy(amount);
}

void LVBCasinoInterface::AddXP(int64_t xp) {
    if (LVBUserData* record = ProductRecord()) record->AddXp(xp);
}

int64_t LVBCasinoInterface::GetSecondaryCurrency() {
    LVBUserData* record = ProductRecord();
    return record ? record->GetSecondaryCurrency() : 0;
}

void LVBCasinoInterface::NotifyLoadingCompleteToCasino() {
    kestova::KSNativeTransitionAdapter::PushCustomViewToFront();
}

// The framework handles every event before the product's branch is chosen. The product delegate
// can be null, so each branch that uses it tests it first.
void LVBCasinoInterface::TriggerMachineEvent(const std::string& name, int64_t value, int64_t extra) {
    WLCasinoInterface::TriggerMachineEvent(name, value, extra);
    LVBGameDelegate* product = Product();
    if (name == "ExitGamePopup") {
        // Exactly the HUD's home button.
        auto* casinoDelegate = kestova::KSGame::GetCustomeGameDelegate<whitelabel::WLGameDelegate>();
        if (casinoDelegate) casinoDelegate->HandleHudButtons("HomeBtn");
    } else if (name == "KS_SALE_MANAGER_POPUP_CLOSE") {
        // Only a close reported with value 0 goes on to the bubble, the featured game and the
        // count.
        if (value != 0 || !product) return;
        product->ShowRoomReadyToPlayBubble();
        product->ShowFeaturedGamePopup();
        if (!product->getIsLocShown()) return;
        // Counts only while the low-on-coins flag is set. From the start value 1, the first close
        // makes it 2 and the second shows the sale. The counter then restarts at 0, so the next
        // sale takes three closes: 0 to 1, 1 to 2, then the sale.
        if (g_saleCloseCounter < 2) {
            ++g_saleCloseCounter;
        } else {
            product->setIsLocShown(false);
            product->ShowDaubAlertSale();
            g_saleCloseCounter = 0;
        }
    } else if (name == "CheckAndTriggerLOEMomentWithDelay") {
        LOETimerTarget* target = LOETimerTarget::Get();
        zobrin::ZBRTimer::setTimerWithDurationInMainThread(
            kLOEDelaySeconds, target, engine::callfunc_selector(&LOETimerTarget::Fire), false);
    } else if (name == "CheckAndTriggerLOEMoment") {
        // The result takes copies of both amounts, so the members can be zeroed once it has been
        // delivered. Creating it gives this branch one reference, which the release below gives
        // back.
        auto* result = new kestova::KSCasinoMetaGameResult();
        result->winAmount = m_energyRewardWon;
        result->betAmount = m_cardCost;
        kestova::KSCasinoManager::GetInstance()->NotifyMetaGameResultToCasino(result);
        result->release();
        m_cardCost = 0;
        m_energyRewardWon = 0;
        // Clearing the quest status marks the action as handled; otherwise the next check would
        // send a result again, with amounts of 0.
        kestova::KSQuestManager::GetInstance()->setQuestActionStatus(false);
    } else if (name == "DaubAlertSaleStatus") {
        if (product) product->setMissedDaubCount(static_cast<int32_t>(value));
    }
}

void LVBCasinoInterface::CheckAndTriggerLOEMoment() {
    if (kestova::KSQuestManager::GetInstance()->getQuestActionStatus())
        kestova::KSCasinoManager::GetInstance()->TriggerMachineEvent("CheckAndTriggerLOEMoment", 0, 0);
    // The event branch zeroes these as well, but it does not run when no quest action is pending.
    // Clearing here keeps an old round's amounts out of a later result.
    m_cardCost = 0;
    m_energyRewardWon = 0;
}

// Both early returns come before the placement is created, so nothing has to be released on those
// paths.
void LVBCasinoInterface::NotifyMetaGameResultToCasino(kestova::KSCasinoMetaGameResult* result) {
    if (!result) return;
    LVBGameDelegate* product = Product();
    if (!product) return;
    kestova::KSPlacementManager* placements = kestova::KSPlacementManager::GetInstance();
    auto* gameResult = new kestova::KSPlacementObject("GameResult");
    gameResult->secondValue = result->winAmount;
    gameResult->value = result->betAmount;

    // A placement is already marked active: the flag is used up and this result is placed
    // directly, without any losing-streak check or readiness test.
    if (product->getIsLocPlacementActive()) {
        product->setIsLocPlacementActive(false);
        Place(gameResult);
    } else {
        if (product->getLoosingStreakStartTime() > 0) product->SaveLoosingStreakData();
        // The condition is evaluated only while the popup flag is off, and the flag is read again
        // below because the check may have turned it on.
        if (!product->getShowLoosingStreakPopup()) product->CheckLoosingStreakCondition();
        if (product->getShowLoosingStreakPopup()) {
            // The losing-streak popup takes precedence over the placement. Readiness is only
            // remembered here, so if it was ready, the next result takes the direct branch above
            // unless the flag is cleared first.
            product->setIsLocPlacementActive(placements->IsPlacementReady(gameResult));
            product->HandleLoosingStreak();
        } else if (!placements->IsPlacementReady(gameResult)) {
            product->ShowDaubAlertSale();
        } else {
            // Marked before placing, so code that runs during the notification already sees the
            // placement as active.
            product->setIsLocPlacementActive(true);
            Place(gameResult);
        }
    }
    gameResult->release();
}

void LVBCasinoInterface::TriggerMachineEventCoinSink(const std::string&, int64_t amount, const std::string&,
                                                     const std::string&) {
    kestova::KSPlatformEventManager::GetInstance()->HandleGameSink(amount);
    auto* sink = new kestova::KSPlacementObject("SinkEvent");
    sink->value = amount;
    Place(sink);
    sink->release();
}

void LVBCasinoInterface::TriggerMachineEventCurrencySource(kestova::SourceType type,
                                                           const std::string& currencyKind,
                                                           const std::string& origin, int64_t amount,
                                                           const std::string& detail,
                                                           const std::string& lounge) {
    WLCasinoInterface::TriggerMachineEventCurrencySource(type, currencyKind, origin, amount, detail, lounge);
    const bool coins = currencyKind == "coins";
    if (!coins && currencyKind != "energy") return;
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    whitelabel::WLUserData* record = Record();
    // Balances are read after the framework's handling, so changes it made to the record are
    // included. Without a record all three are reported as 0.
    const int64_t coinBalance = record ? record->GetPrimaryCurrency() : 0;
    const int64_t xp = record ? record->GetXp() : 0;
    const int64_t energy = record ? record->GetSecondaryCurrency() : 0;
    const std::string currency =
        coins ? analytics->GetPrimaryCurrencyName() : analytics->GetSecondaryCurrencyName();
    analytics->TrackEconomySource(type, currency, origin, detail, lounge, Decimal(amount),
                                  Decimal(coinBalance), Decimal(xp), Decimal(energy), kTarget);
    kestova::KSGenericHud* hud = GenericHud();
    // Analytics have already been sent by this point; a missing HUD skips only the display update.
    if (!hud) return;
    if (coins)
        hud->SetPrimaryCurrencyInHUD(currency, coinBalance, true);
    else
        hud->SetSecondaryCurrencyInHUD(currency, energy, true);
}

}  // namespace lvb
