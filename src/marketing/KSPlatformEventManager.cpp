/*
 * Moments enter through the Trigger methods, which record them, set up the sales and popup flags
 * and pass an event type and name to the common trigger. That step counts the moment unless a
 * cool-down runs, then walks the records kept under "type_name" and performs at most one action.
 * Per-record counts and marks live in the events table itself, trigger counts in a separate
 * dictionary, and day counts in the settings store, where they outlast the process. Counting has
 * to come before the walk, because trigger conditions compare against the count that already
 * includes the current moment.
 */
#include "marketing/KSPlatformEventManager.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "marketing/KSPlatformEventValues.h"
#include "marketing/KSPlatformEvents.h"
#include "marketing/ads/GADAdEvents.h"
#include "marketing/ads/GADRewardVideoAdapter.h"
#include "sales/KSSalesManager.h"

#include <algorithm>
#include <ctime>

namespace kestova {

namespace {

constexpr int kSecondsPerDay = 86400;
// The frames a delayed action waits (half a second at 60 frames per second).
constexpr int kDelayedActionFrames = 30;

std::string Json(engine::Object* object) {
    return zobrin::ZBRJSONParser::GetJsonString(object);
}

// The text under the key without a copy; empty when missing or not a text.
const std::string& TextOf(engine::Dictionary* dictionary, const std::string& key) {
    // Static because the function returns a reference: the empty text has to outlive the call when
    // the key has no text.
    static const std::string empty;
    auto* text = dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey(key)) : nullptr;
    return text ? text->getString() : empty;
}

}  // namespace

namespace {

// Stays null until GetInstance is first called. The reset entry below relies on this to tell
// whether there is anything to reset.
KSPlatformEventManager* g_manager = nullptr;

// The callback looks at g_manager when it runs, not when it is registered, so a reset before the
// first use does not create a manager.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "KSPlatformEventManager", [] {
    if (g_manager) g_manager->ResetForTesting();
});

}  // namespace

KSPlatformEventManager* KSPlatformEventManager::GetInstance() {
    if (!g_manager) g_manager = new KSPlatformEventManager();  // lives for the process
    return g_manager;
}

KSPlatformEventManager::KSPlatformEventManager() {
    // The containers are held by the reference that new gives, and the destructor drops it. The
    // other methods use all three without a null check, so they are emptied but not replaced by
    // null.
    m_events = new engine::Dictionary();
    _eventTriggerCount = new engine::Dictionary();
    m_pendingPopups = new engine::Array();
    // Each row pairs a notification name with a handler taking an engine::Object*, so a further
    // subscription needs just one more row here.
    const struct {
        const char* name;
        void (KSPlatformEventManager::*handler)(engine::Object*);
    } kObservers[] = {
        {kGetAllUserEventsSuccess, &KSPlatformEventManager::HandleServerResponseOnMainThread},
        {kCheckAndResetEventCount, &KSPlatformEventManager::CheckAndResetEventCountForTheDay},
        {GADRewardVideoEvents::RewardBasedVideoAdOpened(), &KSPlatformEventManager::HandleRewardVideoAdOpen},
        {GADRewardVideoEvents::RewardBasedVideoAdClosed(), &KSPlatformEventManager::HandleRewardVideoAdClose},
        {GADRewardVideoEvents::RewardBasedVideoAdClosedWithReward(),
         &KSPlatformEventManager::HandleRewardVideoAdClosedWithReward},
    };
    auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    for (const auto& observer : kObservers) {
        center->addObserver(this, engine::callfuncO_selector(observer.handler), observer.name, nullptr);
    }
}

// Drops the references the manager holds. The ad delegate is missing on purpose, since it is
// stored without being retained.
KSPlatformEventManager::~KSPlatformEventManager() {
    engine::safeRelease(m_eventReward);
    engine::safeRelease(m_rewardPriority);
    ClearOwedReward();
    engine::safeRelease(m_actionToTrigger);
    engine::safeRelease(m_currentEventDetails);
    engine::safeRelease(m_eventStatus);
    ClearRecordRules();
    engine::safeRelease(m_events);
    engine::safeRelease(_eventTriggerCount);
    engine::safeRelease(m_pendingPopups);
}

void KSPlatformEventManager::Report(const std::string& moment) {
    // Drops the oldest entry before adding, so the list never grows past kMaxReportedMoments: with
    // 256 entries kept, the 257th moment pushes out the first.
    if (m_reportedMoments.size() >= kMaxReportedMoments) m_reportedMoments.erase(m_reportedMoments.begin());
    m_reportedMoments.push_back(moment);
}

// ---- Moments -------------------------------------------------------------------

bool KSPlatformEventManager::TriggerEvent(std::string eventType, std::string eventName, bool showNoAdPopup,
                                          bool overlay) {
    Report("Event|" + eventType + "|" + eventName);
    // The click is tracked before the event is checked, so it is reported even when no action
    // follows.
    if (eventType == KSPlatformEvents::EventType::EARN_COINS_AD) {
        KSCasinoManager* casino = KSCasinoManager::GetInstance();
        KestovaAnalyticsManager::GetInstance()->TrackVideoBonus(
            "ad", "rewarded", "click", eventName, GADRewardVideoAdapter::GetInstance()->GetAdNetWorkName(),
            std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()), "");
    }
    // Set before the trigger so that the action performed inside it finds the values of this
    // moment. They are members and keep their values afterwards, also for moments that go straight
    // to TriggerGameEvent.
    m_showNoAdPopup = showNoAdPopup;
    m_overlay = overlay;
    return TriggerGameEvent(eventType, eventName, false);
}

bool KSPlatformEventManager::TriggerGameEvent(std::string eventType, std::string eventName, bool delayed) {
    // Without events the moment is dropped: a refetch is requested, but this moment is neither
    // counted nor replayed when the table arrives.
    if (m_events->count() == 0) {
        RefetchEvents();
        return false;
    }
    m_skipPendingActions = false;
    m_delayedAction = delayed;
    // Moments during a cool-down do not count towards trigger conditions, nor do moments without a
    // name. Counting precedes the check, so a record with "isEqualTo" 1 is met by the very first
    // moment.
    if (CooldownTimeExpired() && !eventName.empty()) UpdateEventLocally(eventType, eventName);

    const bool performed = CheckAndPerformActionForEvent(eventType, eventName);
    // Remembers what was performed inside a game, so that leaving the game can clear its trigger
    // counts and marks. A delayed action reports false and is therefore not remembered. The type
    // list may hold duplicates, which is harmless as it only names keys to remove; the key list
    // holds each key once.
    if (performed && m_inGame) {
        m_gameSessionEventTypes.push_back(eventType);
        const std::string key = eventType + "_" + eventName;
        if (std::find(m_gameSessionEventKeys.begin(), m_gameSessionEventKeys.end(), key) ==
            m_gameSessionEventKeys.end())
            m_gameSessionEventKeys.push_back(key);
    }
    // When nothing was performed, the sales flag raised for this moment is taken back. Left set,
    // it would make TriggerOOC return early for every later out-of-coins moment.
    if (!performed) {
        KSSalesManager* sales = KSSalesManager::GetInstance();
        if (sales->getIsLOCMoment() && eventType == KSPlatformEvents::EventType::LOC_MOMENT)
            sales->setIsLOCMoment(false);
        if (sales->getIsOOCMoment() && eventType == KSPlatformEvents::EventType::OOC_MOMENT)
            sales->setIsOOCMoment(false);
    }
    // The delay applies to this one moment. HandleEventResponseForEvent enters the walk without
    // setting the flag and would otherwise inherit it.
    m_delayedAction = false;
    return performed;
}

void KSPlatformEventManager::TriggerGameEnter(std::string gameType) {
    Report("GameEnter|" + gameType);
    // Triggered before m_inGame is set, so on entering from outside a game the enter event itself
    // does not join the lists of in-game events.
    TriggerGameEvent(KSPlatformEvents::EventType::GAME_ENTER, gameType, false);
    m_inGame = true;
}

void KSPlatformEventManager::TriggerGameExit(std::string gameType) {
    Report("GameExit|" + gameType);
    // Cleared before the exit event is triggered at the end, which keeps that event out of the
    // in-game lists.
    m_inGame = false;
    // Drops the trigger counts first, then the performed marks, so the record chains of the game's
    // events can start again in the next game.
    ClearGameSessionEvents();
    for (const std::string& key : m_gameSessionEventKeys) {
        if (m_events->objectForKey(key)) ClearActionPerformedFlagForEvent(key);
    }
    // Ends a running cool-down before the exit moment is triggered; otherwise that moment would be
    // neither counted nor allowed to perform.
    DisableCooldownTimer();
    TriggerGameEvent(KSPlatformEvents::EventType::GAME_EXIT, gameType, false);
}

void KSPlatformEventManager::TriggerBonusCollect(std::string bonusType) {
    m_bonusEvents.push_back(bonusType);
    TriggerGameEvent(KSPlatformEvents::EventType::BONUS_COLLECT, bonusType, false);
}

void KSPlatformEventManager::TriggerSpinComplete() {
    Report("SpinComplete");
    // The records for spins are looked up under "SlotSpin_SpinCount". A "MOD" condition with count
    // 10 there is met on the 10th, 20th and 30th spin, as long as the count is not cleared in
    // between.
    TriggerGameEvent("SlotSpin", "SpinCount", false);
}

void KSPlatformEventManager::TriggerPokerDeal() {
    Report("PokerDeal");
    TriggerGameEvent("PokerHand", "HandsPlayed", false);
}

void KSPlatformEventManager::TriggerBlackjackDeal() {
    Report("BlackjackDeal");
    TriggerGameEvent("BlackjackHand", "HandsPlayed", false);
}

void KSPlatformEventManager::TriggerBingoRoundOver(bool delayed) {
    Report(std::string("BingoRound|") + (delayed ? "1" : "0"));
    TriggerGameEvent("BingoRound", "RoundsPlayed", delayed);
}

void KSPlatformEventManager::TriggerKenoDraw() {
    Report("KenoDraw");
    TriggerGameEvent("KenoDraw", "RoundsPlayed", false);
}

void KSPlatformEventManager::TriggerGameLaunch() {
    TriggerEvent(KSPlatformEvents::EventType::GAME_LAUNCH, "", false, false);
}

void KSPlatformEventManager::TriggerGameComplete(std::string gameType) {
    TriggerGameEvent(KSPlatformEvents::EventType::GAME_COMPLETE, gameType, false);
}

void KSPlatformEventManager::TriggerOOC(std::string source) {
    Report("OOC|" + source);
    if (m_events->count() == 0) return;
    KSSalesManager* sales = KSSalesManager::GetInstance();
    // A new moment is ignored while an earlier one is still flagged in the sales manager, so the
    // two flows do not overlap. It still appears in the record of moments, which is written first.
    if (sales->getIsLOCMoment() || sales->getIsOOCMoment()) return;
    // Separate from the sales flag set next: this one stays set when TriggerGameEvent takes the
    // sales flag back, and HandleGameSink depends on it.
    m_oocMoment = true;
    sales->setIsOOCMoment(true);
    setOOCEventAnalyticsName(source);
    m_showNoAdPopup = false;
    m_overlay = false;
    // The first flow is used until HandleGameSink has seen coins spent after an out-of-coins
    // moment; from then on the subsequent flow is named instead.
    TriggerGameEvent(KSPlatformEvents::EventType::OOC_MOMENT,
                     m_subsequentOOC ? KSPlatformEvents::PopupName::SALE_SUBSEQUENT_FLOW
                                     : KSPlatformEvents::PopupName::OOC_FIRST_FLOW,
                     false);
}

void KSPlatformEventManager::TriggerLOC(std::string source) {
    Report("LOC|" + source);
    if (m_events->count() == 0) return;
    // Raised before the trigger, which lowers it again if no action is performed. Unlike
    // TriggerOOC, this method does not check whether a moment is already open.
    KSSalesManager::GetInstance()->setIsLOCMoment(true);
    setOOCEventAnalyticsName(source);
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(
        "loe", "", source, "energy", std::to_string(casino->GetPrimaryCurrency()),
        std::to_string(casino->GetXP()), std::to_string(casino->GetCurrentLevel()),
        static_cast<TrackingTarget>(3), "");
    m_showNoAdPopup = false;
    m_overlay = false;
    TriggerGameEvent(KSPlatformEvents::EventType::LOC_MOMENT, KSPlatformEvents::PopupName::LOC_FIRST_FLOW,
                     false);
}

void KSPlatformEventManager::HandleGameSink(int64_t amount) {
    Report("GameSink|" + std::to_string(amount));
    if (m_events->count() == 0) return;
    // Just the first sink after an out-of-coins moment has an effect. A sink of 200 before any
    // such moment changes nothing; the same sink after one switches later moments to the
    // subsequent flow. The amount itself is merely recorded.
    if (m_subsequentOOC || !m_oocMoment) return;
    m_subsequentOOC = true;
    KSSalesManager::GetInstance()->setSubsequentOOCFlowEnabled(true);
}

void KSPlatformEventManager::MainLobbyRevealed() {
    ++m_lobbyReveals;
    auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    for (engine::Object* popup : *m_pendingPopups)
        center->postNotification(KSGame::kAddPopupNotification, popup);
    // Emptied after posting so that the next reveal does not show the same offers again.
    m_pendingPopups->removeAllObjects();
    m_mainLobbyRevealed = true;
}

void KSPlatformEventManager::HandleEventResponseForEvent(std::string eventType, engine::Dictionary* reply) {
    // Replies that arrive before the game has finished loading are dropped, as is a null reply.
    if (!KSGame::GetInstance()->getGameLoadingCompleted() || !reply) return;
    auto* events = dynamic_cast<engine::Array*>(reply->objectForKey("events"));
    if (!events) return;
    // Declared outside the loop: an element without "triggerEvent" is checked under the name of
    // the element before it, or under an empty name if there was none.
    std::string name;
    for (engine::Object* entry : *events) {
        auto* element = dynamic_cast<engine::Dictionary*>(entry);
        if (element && element->objectForKey("triggerEvent")) name = TextValue(element, "triggerEvent");
        // Goes straight to the walk, so the server's events do not raise the local trigger counts.
        // The first event that performs an action ends the loop.
        if (CheckAndPerformActionForEvent(eventType, name)) return;
    }
}

void KSPlatformEventManager::ClearAllEvents() {
    // Must run before the type list is cleared, because it reads that list to know which trigger
    // counts to remove.
    ClearGameSessionEvents();
    m_gameSessionEventTypes.clear();
    m_gameSessionEventKeys.clear();
    m_pendingPopups->removeAllObjects();
    m_events->removeAllObjects();
    // The kept rules retain the record arrays, so without this the arrays just removed from the
    // table would stay alive.
    ClearRecordRules();
    m_bonusEvents.clear();
}

bool KSPlatformEventManager::GetEventStatus(const std::string& eventType,
                                            const std::string& eventName) const {
    // No status, an unknown type and an unknown name all read as switched off.
    if (!m_eventStatus) return false;
    auto* names = dynamic_cast<engine::Dictionary*>(m_eventStatus->objectForKey(eventType));
    return names && BoolValue(names, eventName);
}

void KSPlatformEventManager::SetEventStatus(const std::string& eventType, const std::string& eventName,
                                            bool on) {
    // Both levels are copied before the change, so the dictionaries currently held are not edited
    // and other entries carry over. A missing level starts out empty.
    auto* status =
        m_eventStatus ? static_cast<engine::Dictionary*>(m_eventStatus->copy()) : new engine::Dictionary();
    auto* names = dynamic_cast<engine::Dictionary*>(status->objectForKey(eventType));
    auto* updated = names ? static_cast<engine::Dictionary*>(names->copy()) : new engine::Dictionary();
    updated->setObject(zobrin::ZBRString::createWithBool(on), eventName);
    status->setObject(updated, eventType);
    // The outer dictionary holds its own reference after setObject, so the one from creation is
    // given up here; the same goes for the status after setEventStatus.
    updated->release();
    setEventStatus(status);
    status->release();
}

void KSPlatformEventManager::ResumeAfterReload() {
    // Raised before the events call is registered again, so the new responder carries the new
    // number and those registered earlier no longer match.
    ++m_fetchGeneration;
    if (m_servicesRegistered) RegisterEventsCall();
    // Lets the next fetch go out, as the answer to the earlier one will no longer be heard.
    m_fetchInFlight = false;
    ClearOwedReward();
    m_questAdRewardPending = false;
}

void KSPlatformEventManager::ResetForTesting() {
    ClearAllEvents();
    // ClearAllEvents removes just the trigger counts of types performed in a game; this drops the
    // rest as well.
    _eventTriggerCount->removeAllObjects();
    setEventReward(nullptr);
    setRewardPriority(nullptr);
    ClearOwedReward();
    setActionToTrigger(nullptr);
    setCurrentEventDetails(nullptr);
    setEventStatus(nullptr);
    m_adDelegate = nullptr;
    m_eventAnalyticsName.clear();
    m_currentEventName.clear();
    m_oocEventAnalyticsName.clear();
    // The instance, its observers and its service handlers survive the reset, so state is put back
    // member by member. A new state member needs its own line here to return to its starting
    // value.
    m_gameReloaded = false;
    m_cooldownEndTime = 0;
    m_cooldownLength = 0;
    m_inGame = m_showNoAdPopup = m_overlay = m_delayedAction = false;
    m_mainLobbyRevealed = m_skipPendingActions = m_questAdRewardPending = false;
    m_oocMoment = m_subsequentOOC = false;
    m_rewardedVideoCap = m_surveyLimit = 0;
    m_fetchInFlight = m_servicesRegistered = m_retryLimitReported = false;
    m_fetchCount = m_fetchCycles = m_statusReplies = 0;
    m_reportedMoments.clear();
    m_bonusEvents.clear();
    m_lobbyReveals = 0;
}

// ---- Cool-down ---------------------------------------------------------------------

void KSPlatformEventManager::EnableCooldownTimer() {
    // With server time 1000 and a length of 60, the end is 1060: a check at 1059 finds the
    // cool-down running, one at 1060 finds it over. A length of 0 gives no cool-down at all.
    const int64_t now = PlatformEventServerNow();
    m_cooldownEndTime = now + m_cooldownLength;
    engine::log("[KSPlatformEventManager] server time: %ld", static_cast<long>(now));
    engine::log("[KSPlatformEventManager] _cooldownEndTime: %ld", static_cast<long>(m_cooldownEndTime));
}

void KSPlatformEventManager::DisableCooldownTimer() {
    // Setting the end to the present is enough, because CooldownTimeExpired counts the end second
    // itself as expired.
    m_cooldownEndTime = PlatformEventServerNow();
}

bool KSPlatformEventManager::CooldownTimeExpired() {
    const bool expired = PlatformEventServerNow() >= m_cooldownEndTime;
    PlatformEventDebugLog("[KSPlatformEventManager] CooldownTimeExpired: %d", expired ? 1 : 0);
    return expired;
}

// ---- Counting and checking ---------------------------------------------------------------

void KSPlatformEventManager::UpdateEventLocally(const std::string& eventType, const std::string& eventName) {
    // The counts of a type form an array of small dictionaries, one per event name, with each
    // count stored as text. Two spins, for example, give SlotSpin: [{SpinCount: "2"}].
    auto* counts = dynamic_cast<engine::Array*>(_eventTriggerCount->objectForKey(eventType));
    if (!counts) {
        counts = new engine::Array();
        _eventTriggerCount->setObject(counts, eventType);
        counts->release();
    }
    bool found = false;
    for (engine::Object* entry : *counts) {
        auto* count = dynamic_cast<engine::Dictionary*>(entry);
        if (count && count->objectForKey(eventName)) {
            // Replaces the value inside the entry; the array being iterated keeps its elements, so
            // the loop is not disturbed.
            count->setObject(zobrin::ZBRString::createWithInt(IntValue(count, eventName) + 1), eventName);
            found = true;
            break;
        }
    }
    if (!found) {
        auto* count = new engine::Dictionary();
        count->setObject(zobrin::ZBRString::createWithInt(1), eventName);
        counts->addObject(count);
        count->release();
    }
    engine::log("[KSPlatformEventManager] _eventTriggerCount: %s", Json(_eventTriggerCount).c_str());
}

// Takes the event name first and the type second, the reverse of most methods here. Both are
// strings, so swapped arguments compile and simply give 0.
int KSPlatformEventManager::GetTriggerCount(const std::string& eventName,
                                            const std::string& eventType) const {
    auto* counts = dynamic_cast<engine::Array*>(_eventTriggerCount->objectForKey(eventType));
    if (!counts) return 0;
    for (engine::Object* entry : *counts) {
        auto* count = dynamic_cast<engine::Dictionary*>(entry);
        if (count && count->objectForKey(eventName)) return IntValue(count, eventName);
    }
    return 0;
}

namespace {

// The record keys the walk reads for every record, made once.
const std::string kTriggerEventKey = "triggerEvent";
const std::string kTriggerActionKey = "triggerAction";
const std::string kTriggerConditionKey = "triggerCondition";
const std::string kRepeatCountPerDayKey = "repeatCountPerDay";
const std::string kRepeatCountPerSessionKey = "repeatCountPerSession";
const std::string kActionTriggerCountKey = "actionTriggerCount";
const std::string kActionPerformedKey = "actionPerformed";
const std::string kActionKey = "action";
const std::string kCountKey = "count";
const std::string kConditionKey = "condition";

}  // namespace

// Walks the records of one event in order and performs the first one that its caps, the cool-down
// and its condition allow. Returns what PerformAction returned, and false when nothing was
// performed or the action was put off.
bool KSPlatformEventManager::CheckAndPerformActionForEvent(const std::string& eventType,
                                                           const std::string& eventName) {
    PlatformEventDebugLog("[KSPlatformEventManager] events data : %s", DebugJson(m_events).c_str());
    const std::string key = eventType + "_" + eventName;
    auto* records = dynamic_cast<engine::Array*>(m_events->objectForKey(key));
    if (!records || records->count() == 0) return false;
    // The walk may clear flags on the same array; it is held for the walk.
    records->retain();
    bool result = false;
    // What every record is checked against changes only when an action is
    // performed, which ends the walk: the day's count of the key, the moment's
    // trigger count and the cool-down are read once, when first needed.
    int dayCount = -1;
    // In these three, -1 means not read yet; they hold 0 or more once read.
    int triggerCount = -1;
    int cooldown = -1;
    const std::string none;
    // The record and condition pointers in the rules are not retained by themselves. They stay
    // valid through the array, which is held until the end of the walk.
    const std::shared_ptr<const std::vector<RecordRule>> held = RulesFor(key, records);
    const std::vector<RecordRule>& rules = *held;
    const size_t total = rules.size();
    for (size_t index = 0; index < total; ++index) {
        const RecordRule& rule = rules[index];
        engine::Dictionary* record = rule.record;
        if (!record) continue;
        // Last by position in the array, whatever trigger the record has.
        const bool last = index + 1 == total;
        const std::string& trigger = rule.trigger;
        if (trigger != eventName) continue;

        const int dayCap = rule.dayCap;
        // The settings store is read just once, and just for a record with a day cap. Without a
        // cap the -1 is never compared, as the check below tests the cap first.
        if (dayCount < 0 && dayCap >= 1) dayCount = GetEventTriggerCountForDay(key);
        PlatformEventDebugLog("[KSPlatformEventManager] repeatCountPerDay: %d, actionTriggerCount: %d",
                              dayCap, dayCount);
        bool performs = false;
        const int sessionCap = rule.sessionCap;
        // The record's own count matters only under a session cap.
        const int actionCount = sessionCap >= 1 ? IntValue(record, kActionTriggerCountKey) : 0;
        // A cap below 1 means no limit. With a day cap of 3, day counts 0 to 2 let the record
        // through and 3 blocks it.
        const bool blocked = (dayCap >= 1 && dayCount >= dayCap) ||
                             RewardedVideoCapReachedFor(rule.rewardedVideo) ||
                             SessionLimitReached(sessionCap, actionCount);
        // Read before the record is marked below, so it tells whether an earlier moment performed
        // it. It decides both whether the record may repeat and whether the walk may go on to the
        // next one.
        const bool alreadyPerformed = CheckForActionAlreadyPerformed(record);
        if (blocked) {
            // The player is told about the limit when the dashboard has this event switched on;
            // otherwise a blocked record stays silent.
            if (GetEventStatus(eventType, trigger)) ShowMaxLimitReachedPopup();
        } else {
            // The session limit was just found unreached, so only the cool-down is left.
            if (cooldown < 0) cooldown = CooldownTimeExpired() ? 1 : 0;
            if (cooldown == 1) {
                engine::Dictionary* condition = rule.condition;
                if (!condition) {
                    // A record without a condition performs whenever it is not blocked and no
                    // cool-down runs, even if it was performed before.
                    performs = true;
                } else {
                    if (triggerCount < 0) triggerCount = GetTriggerCount(trigger, eventType);
                    if (TriggerCountSatisfies(condition, triggerCount)) {
                        if (!alreadyPerformed) {
                            performs = true;
                        } else {
                            // A performed record may repeat if its session cap is negative, or if
                            // the cap is at least 1 and not used up: cap 3 with count 1 repeats.
                            // With a cap of 0 it waits until its mark is cleared.
                            performs = sessionCap < 0 || (sessionCap >= 1 && actionCount != sessionCap);
                        }
                    }
                }
            }
        }
        PlatformEventDebugLog("[KSPlatformEventManager] TriggerConditionSatisfied status: %d",
                              performs ? 1 : 0);

        if (performs) {
            // Count and mark are written before the action runs, so whatever the action sets off
            // already sees the record as performed. HandleActionCancelled takes them back if the
            // action falls through.
            const int count = GetActionTriggerCountForEvent(record);
            record->setObject(zobrin::ZBRString::createWithInt(count + 1), kActionTriggerCountKey);
            record->setObject(zobrin::ZBRString::createWithBool(true), kActionPerformedKey);
            PlatformEventDebugLog("[KSPlatformEventManager]  events data on about to perform event : %s",
                                  DebugJson(m_events).c_str());
            const int cap = GetRepeatCountPerSessionForEvent(record);
            // Once the final record has no repeats left, all marks of the event are cleared and
            // the chain starts over: cap 2 with count 1 makes this the second and last perform.
            // The counts stay, so a used-up session cap still blocks.
            if (last && (cap == 0 || cap == count + 1)) ClearActionPerformedFlagForEvent(key);
            // Restarts the trigger counts of the types listed so far. The current type is among
            // them only if an earlier in-game moment performed it, since TriggerGameEvent adds it
            // after this method returns.
            ClearGameSessionEvents();
            setCurrentEventDetails(record);
            setCurrentEventName(key);
            // PerformAction prefers a waiting action over the one passed in, so a leftover from an
            // earlier moment has to go first.
            setActionToTrigger(nullptr);
            auto* performed = dynamic_cast<engine::Dictionary*>(record->objectForKey(kTriggerActionKey));
            if (m_delayedAction) {
                engine::log("[KSPlatformEventManager] perform delayed action");
                // Kept in a retained member because the tween finishes after this call has
                // returned and its callback gets no action.
                setActionToTrigger(performed);
                zobrin::Tweener::AddTween(
                    zobrin::kTweenEaseNone, 0, 1, kDelayedActionFrames, this,
                    engine::callfunc_selector(&KSPlatformEventManager::PerformDelayedAction), nullptr, 0);
                // The action is still to come, so the caller sees false although the record
                // already carries its count and mark.
                result = false;
            } else {
                result = PerformAction(performed);
            }
            PlatformEventDebugLog("[KSPlatformEventManager] events data after perform event : %s",
                                  DebugJson(m_events).c_str());
            // One moment performs at most one action; the shared values read above would be out of
            // date after it.
            break;
        }
        // Records sharing a trigger form a sequence: one not performed yet holds back those after
        // it. With records A and B that perform once each, the first matching moment performs A,
        // and a later one passes the marked A and reaches B.
        if (!alreadyPerformed) break;
    }
    // Balances the retain taken before the walk; the array may be freed here if the action
    // replaced the table.
    records->release();
    return result;
}

bool KSPlatformEventManager::TriggerConditionSatisfied(engine::Dictionary* condition,
                                                       const std::string& eventName,
                                                       const std::string& eventType) {
    return TriggerCountSatisfies(condition, GetTriggerCount(eventName, eventType));
}

bool KSPlatformEventManager::TriggerCountSatisfies(engine::Dictionary* condition, int triggerCount) {
    PlatformEventDebugLog("[KSPlatformEventManager] condition: %s", DebugJson(condition).c_str());
    const int count = IntValue(condition, kCountKey);
    PlatformEventDebugLog("[KSPlatformEventManager] triggerCount: %d", triggerCount);
    const std::string& kind = TextOf(condition, kConditionKey);
    // The comparisons are strict: with count 3, "isGreaterThan" first holds at 4 and "isLessThan"
    // no longer holds at 3. An unknown kind is never satisfied, so such a record does not perform.
    if (kind == "isEqualTo") return triggerCount == count;
    if (kind == "isGreaterThan") return triggerCount > count;
    if (kind == "isLessThan") return triggerCount < count;
    // True on every multiple: with count 5, a trigger count of 10 passes and 12 leaves 2 and
    // fails. A trigger count of 0 passes too. Count 0 is handled apart because the remainder by
    // zero is undefined.
    if (kind == "MOD") return count == 0 ? triggerCount == 0 : triggerCount % count == 0;
    return false;
}

std::shared_ptr<const std::vector<KSPlatformEventManager::RecordRule>> KSPlatformEventManager::RulesFor(
    const std::string& key, engine::Array* records) {
    KeyRules& kept = m_recordRules[key];
    // The kept rules are reused while the array and its length are the same. A trigger, cap or
    // condition edited in place does not show up here, so such a change also needs
    // ClearRecordRules.
    if (kept.rules && kept.records == records && kept.count == records->count()) return kept.rules;
    engine::assignRetained(kept.records, records);
    kept.count = records->count();
    // A new vector is built instead of refilling the old one, since a walk in progress may still
    // be reading that.
    auto rules = std::make_shared<std::vector<RecordRule>>();
    rules->reserve(kept.count);
    for (engine::Object* element : *records) {
        RecordRule rule;
        rule.record = dynamic_cast<engine::Dictionary*>(element);
        if (rule.record) {
            rule.trigger = TextOf(rule.record, kTriggerEventKey);
            rule.condition =
                dynamic_cast<engine::Dictionary*>(rule.record->objectForKey(kTriggerConditionKey));
            auto* action = dynamic_cast<engine::Dictionary*>(rule.record->objectForKey(kTriggerActionKey));
            rule.dayCap = IntValue(action, kRepeatCountPerDayKey);
            rule.sessionCap = IntValue(action, kRepeatCountPerSessionKey);
            rule.rewardedVideo = TextOf(action, kActionKey) == "reward video ad";
        }
        // Elements that are no record are added too, with a null record, so positions match the
        // array and the walk can tell which one is last.
        rules->push_back(std::move(rule));
    }
    kept.rules = rules;
    return kept.rules;
}

void KSPlatformEventManager::ClearRecordRules() {
    // KeyRules has no destructor that releases its array, so clearing the map alone would leak the
    // references.
    for (auto& entry : m_recordRules) engine::safeRelease(entry.second.records);
    m_recordRules.clear();
}

int KSPlatformEventManager::GetEventTriggerCountForDay(const std::string& key) {
    // Reads the count that UpdateCurrentEventTriggerCount stores. Performing a record in the walk
    // does not raise it by itself.
    auto* counter = dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRUserDefaults::standardUserDefaults()->getEngineObject(kPlatformEventCounter));
    const int count = counter ? IntValue(counter, key) : 0;
    PlatformEventDebugLog("[KSPlatformEventManager] triggerCount for the day: %d for event: %s", count,
                          key.c_str());
    return count;
}

int KSPlatformEventManager::GetMaxCountPerDayForEvent(engine::Dictionary* record) {
    return IntValue(dynamic_cast<engine::Dictionary*>(record->objectForKey("triggerAction")),
                    "repeatCountPerDay");
}

bool KSPlatformEventManager::CheckForEventPerDayCount(engine::Dictionary* record, const std::string& key) {
    const int cap = GetMaxCountPerDayForEvent(record);
    const int count = GetEventTriggerCountForDay(key);
    PlatformEventDebugLog("[KSPlatformEventManager] repeatCountPerDay: %d, actionTriggerCount: %d", cap,
                          count);
    return cap >= 1 && count >= cap;
}

bool KSPlatformEventManager::CheckForRewardedVideoPerDayMaxLimit(engine::Dictionary* record) {
    return RewardedVideoCapReached(
        dynamic_cast<engine::Dictionary*>(record->objectForKey(kTriggerActionKey)));
}

bool KSPlatformEventManager::RewardedVideoCapReached(engine::Dictionary* action) {
    return RewardedVideoCapReachedFor(TextOf(action, kActionKey) == "reward video ad");
}

bool KSPlatformEventManager::RewardedVideoCapReachedFor(bool rewardedVideo) {
    // Without a cap nothing is reached, whatever the action.
    if (!rewardedVideo || m_rewardedVideoCap < 1) return false;
    // One play count serves all rewarded-video records, whatever their event, and starts again
    // from 0 with the day reset.
    const int played = zobrin::ZBRUserDefaults::standardUserDefaults()->getInt(kRewardedVideoPlayCount, 0);
    return m_rewardedVideoCap >= 1 && played >= m_rewardedVideoCap;
}

int KSPlatformEventManager::GetRepeatCountPerSessionForEvent(engine::Dictionary* record) {
    return IntValue(dynamic_cast<engine::Dictionary*>(record->objectForKey("triggerAction")),
                    "repeatCountPerSession");
}

int KSPlatformEventManager::GetActionTriggerCountForEvent(engine::Dictionary* record) {
    return IntValue(record, "actionTriggerCount");
}

bool KSPlatformEventManager::CheckForActionAlreadyPerformed(engine::Dictionary* record) {
    return BoolValue(record, "actionPerformed");
}

bool KSPlatformEventManager::CheckSessionLimitReachedForEvent(engine::Dictionary* record) {
    return SessionLimitReached(GetRepeatCountPerSessionForEvent(record),
                               GetActionTriggerCountForEvent(record));
}

bool KSPlatformEventManager::SessionLimitReached(int cap, int count) {
    PlatformEventDebugLog("[KSPlatformEventManager] repeatCountPerSession: %d, actionTriggerCount: %d", cap,
                          count);
    // With a cap of 2, counts 0 and 1 pass and 2 is refused. The message below logs count + 1, the
    // number the refused perform would have had.
    const bool reached = cap >= 1 && count >= cap;
    if (reached) {
        engine::log(
            "[KSPlatformEventManager] Session limit reached! repeatCountPerSession: %d, actionTriggerCount: "
            "%d",
            cap, count + 1);
    }
    return reached;
}

bool KSPlatformEventManager::CheckForCoolDownTimeAndSessionCount(engine::Dictionary* record) {
    // The cool-down is asked first, so the session-limit message is not logged while one is
    // running.
    return CooldownTimeExpired() && !CheckSessionLimitReachedForEvent(record);
}

void KSPlatformEventManager::ClearActionPerformedFlagForEvent(const std::string& key) {
    auto* records = dynamic_cast<engine::Array*>(m_events->objectForKey(key));
    if (!records) return;
    for (engine::Object* entry : *records) {
        auto* record = dynamic_cast<engine::Dictionary*>(entry);
        // Clears the mark alone. The record's actionTriggerCount stays, so session caps keep
        // counting across a restarted chain.
        if (record) record->setObject(zobrin::ZBRString::createWithBool(false), "actionPerformed");
    }
}

void KSPlatformEventManager::ClearGameSessionEvents() {
    // Removes whole types, so the counts of all names under a type go together and GetTriggerCount
    // gives 0 for them. The list of types itself is left as it is.
    for (const std::string& type : m_gameSessionEventTypes) _eventTriggerCount->removeObjectForKey(type);
    engine::log("[KSPlatformEventManager] updated _eventTriggerCount: %s", Json(_eventTriggerCount).c_str());
}

// ---- Day counters -----------------------------------------------------------------------

void KSPlatformEventManager::CheckAndResetEventCountForTheDay(engine::Object*) {
    // Runs as a notification handler, hence the unused object parameter.
    const int64_t now = PlatformEventServerNow();
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    auto* counter = dynamic_cast<engine::Dictionary*>(settings->getEngineObject(kPlatformEventCounter));
    // Without a stored counter, a fresh one is always started.
    bool reset = counter == nullptr;
    if (counter && counter->objectForKey(kEventInitializationTime)) {
        const int64_t initTime = Int64Value(counter, kEventInitializationTime);
        const int64_t days = (now - initTime) / kSecondsPerDay;
        engine::log("Time check: current time: %ld", static_cast<long>(now));
        engine::log("Time check: init time: %ld", static_cast<long>(initTime));
        engine::log("Time check: day diff: %d", static_cast<int>(days));
        // The day runs from the stored start time, not from midnight: a start at 1000 resets from
        // 87400 on. A start in the future means the clock has gone back, and without the second
        // test the old counts would stay until it caught up.
        reset = now - initTime >= kSecondsPerDay || initTime > now;
    }
    if (!reset) return;
    settings->setEngineObject(nullptr, kPlatformEventCounter);
    auto* fresh = new engine::Dictionary();
    // The fresh dictionary holds nothing but the start time, which drops the day counts of every
    // event at once.
    fresh->setObject(zobrin::ZBRString::createWithLongLong(now), kEventInitializationTime);
    settings->setEngineObject(fresh, kPlatformEventCounter);
    fresh->release();
    // Reset together with the event counts, so the rewarded-video cap covers the same day as the
    // per-event caps.
    settings->setInt(0, kRewardedVideoPlayCount);
    zobrin::ZBRUserDefaults::safeSynchronize();
    KSGame::GetInstance()->HandleEvent("RESET_SURVEY_COUNT");
}

void KSPlatformEventManager::UpdateCurrentEventTriggerCount() {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    auto* counter = dynamic_cast<engine::Dictionary*>(settings->getEngineObject(kPlatformEventCounter));
    // Nothing is counted until CheckAndResetEventCountForTheDay has created the counter, as a
    // count without a start time could not be aged.
    if (!counter) return;
    // Works on a copy and stores that back, so the dictionary handed out by the settings store is
    // not changed in place.
    auto* updated = static_cast<engine::Dictionary*>(counter->copy());
    // The key is the one the walk set for the last performed record, so the count goes to that
    // event even if other moments without an action came in between.
    const std::string key = getCurrentEventName();
    updated->setObject(zobrin::ZBRString::createWithInt(IntValue(counter, key) + 1), key);
    settings->setEngineObject(updated, kPlatformEventCounter);
    updated->release();
    zobrin::ZBRUserDefaults::safeSynchronize();
}

}  // namespace kestova
