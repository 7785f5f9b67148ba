// The platform event manager: turns the moments the game reports (an event
// type and an event name) into the marketing actions the platform-event
// service configured for the player, within day, session and rewarded-video
// caps, a cool-down and trigger conditions. It owns the events table (the
// service's records, extended in place with per-session counts), the trigger
// counts, the dashboard status and the cool-down; the day counts live in the
// settings store ("PlatformEventCounter", "rewardedVideoPlayCount").
// A singleton created on first use, never destroyed. Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "net/http/KSCommunicationManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestova {

class KSRewardedAdResponseDelegate;

class KSPlatformEventManager : public engine::Object {
public:
    // Posted by every fetch; runs the day-counter reset at the next frame.
    static constexpr const char* kCheckAndResetEventCount = "KSPlatformEventManager::CheckAndResetEventCount";
    // Posted with the events reply so that the table is rebuilt on the main loop.
    static constexpr const char* kGetAllUserEventsSuccess = "GetAllUserEventsSuccess";
    // Settings-store keys of the day counters.
    static constexpr const char* kPlatformEventCounter = "PlatformEventCounter";
    static constexpr const char* kEventInitializationTime = "eventInitializationTime";
    static constexpr const char* kRewardedVideoPlayCount = "rewardedVideoPlayCount";

    static KSPlatformEventManager* GetInstance();

    // ---- Properties ----------------------------------------------------------
    // The "rewards" (and "rewardPriority") of the last rewarded action, which
    // its intro offer shows; null when it had none.
    virtual engine::Dictionary* getEventReward() const { return m_eventReward; }
    virtual void setEventReward(engine::Dictionary* reward) { engine::assignRetained(m_eventReward, reward); }
    virtual engine::Object* getRewardPriority() const { return m_rewardPriority; }
    virtual void setRewardPriority(engine::Object* priority) {
        engine::assignRetained(m_rewardPriority, priority);
    }
    // The answerer of a watched rewarded ad (not owned): the product delegate.
    virtual KSRewardedAdResponseDelegate* getRewardedAdResponseDelegate() const { return m_adDelegate; }
    virtual void setRewardedAdResponseDelegate(KSRewardedAdResponseDelegate* delegate) {
        m_adDelegate = delegate;
    }
    // The last action's "analyticsName": the name ads are shown and reported under.
    virtual std::string getEventAnalyticsName() const { return m_eventAnalyticsName; }
    virtual void setEventAnalyticsName(const std::string& name) { m_eventAnalyticsName = name; }
    // The event key of the last performed record.
    virtual std::string getCurrentEventName() const { return m_currentEventName; }
    virtual void setCurrentEventName(const std::string& name) { m_currentEventName = name; }
    // The action waiting for a delayed perform.
    virtual engine::Dictionary* getActionToTrigger() const { return m_actionToTrigger; }
    virtual void setActionToTrigger(engine::Dictionary* action) {
        engine::assignRetained(m_actionToTrigger, action);
    }
    virtual bool getGameReloaded() const { return m_gameReloaded; }
    virtual void setGameReloaded(bool reloaded) { m_gameReloaded = reloaded; }
    // The last performed record.
    virtual engine::Dictionary* getCurrentEventDetails() const { return m_currentEventDetails; }
    virtual void setCurrentEventDetails(engine::Dictionary* details) {
        engine::assignRetained(m_currentEventDetails, details);
    }
    // The dashboard status: event type to {event name: boolean}.
    virtual engine::Dictionary* getEventStatus() const { return m_eventStatus; }
    virtual void setEventStatus(engine::Dictionary* status) { engine::assignRetained(m_eventStatus, status); }
    // The source of the last out-of-coins or low-on-coins moment.
    virtual std::string getOOCEventAnalyticsName() const { return m_oocEventAnalyticsName; }
    virtual void setOOCEventAnalyticsName(const std::string& name) { m_oocEventAnalyticsName = name; }

    // ---- Moments ---------------------------------------------------------------
    // True when an action was performed.
    bool TriggerEvent(std::string eventType, std::string eventName, bool showNoAdPopup, bool overlay);
    bool TriggerGameEvent(std::string eventType, std::string eventName, bool delayed);
    void TriggerGameEnter(std::string gameType);
    void TriggerGameExit(std::string gameType);
    void TriggerBonusCollect(std::string bonusType);
    void TriggerSpinComplete();
    void TriggerPokerDeal();
    void TriggerBlackjackDeal();
    void TriggerBingoRoundOver(bool delayed);
    void TriggerKenoDraw();
    void TriggerOOC(std::string source);
    void TriggerLOC(std::string source);
    void HandleGameSink(int64_t amount);
    void MainLobbyRevealed();
    // Not called by the game.
    void TriggerGameLaunch();
    void TriggerGameComplete(std::string gameType);
    void SkipPendingActions() { m_skipPendingActions = true; }
    void HandleEventResponseForEvent(std::string eventType, engine::Dictionary* reply);

    // Drops the game-session counts and lists, the pending popups and the events.
    void ClearAllEvents();
    bool GetEventStatus(const std::string& eventType, const std::string& eventName) const;
    int GetSurveyMaxLimit() const { return m_surveyLimit; }
    int GetRewardedVideoCap() const { return m_rewardedVideoCap; }

    void EnableCooldownTimer();
    void DisableCooldownTimer();
    bool CooldownTimeExpired();
    int64_t GetCooldownEndTime() const { return m_cooldownEndTime; }
    // Counts a shown ad of the current event key for the day.
    void UpdateCurrentEventTriggerCount();
    void CheckAndResetEventCountForTheDay(engine::Object* object);

    // The events table (event key to records) and the trigger counts.
    engine::Dictionary* GetEvents() const { return m_events; }
    engine::Dictionary* GetEventTriggerCount() const { return _eventTriggerCount; }
    int GetTriggerCount(const std::string& eventName, const std::string& eventType) const;
    // The intro offer popups waiting for the main lobby.
    engine::Array* GetPendingPopups() const { return m_pendingPopups; }
    void AddPendingPopup(engine::Object* popup) { m_pendingPopups->addObject(popup); }
    bool getMainLobbyRevealed() const { return m_mainLobbyRevealed; }
    bool getShowNoAdPopup() const { return m_showNoAdPopup; }
    bool getOverlay() const { return m_overlay; }
    bool getInGame() const { return m_inGame; }

    // ---- Platform-event service ------------------------------------------------
    void FetchEventsFromServer();
    void RegisterServiceAPICalls();
    void GetAllUserEvents();
    // The client answers on the main loop.
    void GetAllUserEventsSuccess(engine::Dictionary* reply);
    void GetAllUserEventsFailed(engine::Dictionary* reply);
    void HandleServerResponseOnMainThread(engine::Object* reply);
    void GetEventStatusFromDashboard();
    void GetEventStatusSuccess(engine::Dictionary* reply);
    void GetEventStatusFailed(engine::Dictionary* reply);
    void TriggerGameEventToServer(std::string event, std::string parameter);
    void TriggerGameEventToServerSuccess(engine::Dictionary* reply);
    void TriggerGameEventToServerFailed(engine::Dictionary* reply);
    void SetUserAttribute(engine::Dictionary* attributes);
    void SetUserAttributesSuccess(engine::Dictionary* reply);
    void SetUserAttributesFailed(engine::Dictionary* reply);
    bool IsFetchInFlight() const { return m_fetchInFlight; }
    // A reload dropped the notification queue, which may have held the
    // answer of the fetch on its way: the next fetch goes, and an answer to
    // a fetch sent before the reload that still comes is let pass, so it
    // cannot replace the list with what it read before the reload's fetch.
    // What an ad shown before the reload still owes goes with it.
    void ResumeAfterReload();
    // Event requests in the current fetch cycle.
    int GetEventRequestCount() const { return m_fetchCount; }
    // Fetch cycles started (FetchEventsFromServer calls).
    int GetEventFetchCount() const { return m_fetchCycles; }
    // Dashboard-status replies handled, failed ones included.
    int GetEventStatusReplyCount() const { return m_statusReplies; }

    // ---- Actions ---------------------------------------------------------------
    // Performs a record's "triggerAction"; takes ActionToTrigger instead when set.
    bool PerformAction(engine::Dictionary* action);
    // The tween completion of a delayed perform.
    void PerformDelayedAction();
    void HandleRewardVideoAdOpen(engine::Object* object);
    void HandleRewardVideoAdClose(engine::Object* object);
    void HandleRewardVideoAdClosedWithReward(engine::Object* object);
    // What the next reward report pays, set as a rewarded ad is shown: the
    // shown offer's or action's rewards (either may be null). A report with
    // nothing owed pays nothing: the SDK may report one video twice.
    void OweReward(engine::Dictionary* rewards, engine::Object* priority);
    bool IsRewardOwed() const { return m_rewardOwed; }
    void ShowNoAdsToShowPopup();
    void ShowMaxLimitReachedPopup();
    // Undoes the last performed record's count and mark.
    void HandleActionCancelled();
    bool getQuestAdRewardPending() const { return m_questAdRewardPending; }
    // The texts of a popup type's "KSRewardedAdPopupConfig" row; empty texts without one.
    struct PopupTexts {
        std::string title;
        std::string subTitle;
        std::string preTimerText;
    };
    PopupTexts GetPopupVOStrings(const std::string& popupType);
    // Not called by the game: queues an intro offer built from the action.
    void ShowTestTrigger(engine::Dictionary* action);
    void HandleSurveyOpen(engine::Object* object) { HandleRewardVideoAdOpen(object); }
    void HandleSurveyComplete(engine::Object*) {}
    void HandleSurveyClose(engine::Object*) { m_questAdRewardPending = false; }

    // ---- The record of reported moments -------------------------------------------
    // The moments reported, oldest first, as "GameEnter|Slots", "SpinComplete",
    // "Event|PopupClose|Settings", "GameSink|200", "LOC|lobby", ... (the latest
    // kMaxReportedMoments are kept), and the bonus types collected.
    static constexpr size_t kMaxReportedMoments = 256;
    const std::vector<std::string>& GetGameEvents() const { return m_reportedMoments; }
    void ClearGameEvents() { m_reportedMoments.clear(); }
    const std::vector<std::string>& GetBonusEvents() const { return m_bonusEvents; }
    int GetMainLobbyRevealCount() const { return m_lobbyReveals; }
    // Switches one dashboard entry, as a status reply would.
    void SetEventStatus(const std::string& eventType, const std::string& eventName, bool on);
    void ClearEventStatus() { setEventStatus(nullptr); }
    // Back to the state of a fresh start (tests): no events, counts, status,
    // caps, cool-down, flags, service state or record.
    void ResetForTesting();

private:
    KSPlatformEventManager();
    ~KSPlatformEventManager() override;

    void Report(const std::string& moment);
    void UpdateEventLocally(const std::string& eventType, const std::string& eventName);
    bool CheckAndPerformActionForEvent(const std::string& eventType, const std::string& eventName);
    // What a walk reads of a record that only the service's reply sets, read
    // once per records array: its trigger, caps and condition. The counts the
    // walk writes (actionTriggerCount, actionPerformed) are read from the
    // record itself every time.
    struct RecordRule {
        engine::Dictionary* record = nullptr;  // null for an element that is no record
        std::string trigger;
        engine::Dictionary* condition = nullptr;
        int dayCap = 0;
        int sessionCap = 0;
        bool rewardedVideo = false;
    };
    struct KeyRules {
        engine::Array* records = nullptr;  // retained, so that its address stays its own
        size_t count = 0;
        // Shared with a walk in progress, which an action may outlive the table under.
        std::shared_ptr<const std::vector<RecordRule>> rules;
    };
    std::shared_ptr<const std::vector<RecordRule>> RulesFor(const std::string& key, engine::Array* records);
    void ClearRecordRules();
    bool TriggerConditionSatisfied(engine::Dictionary* condition, const std::string& eventName,
                                   const std::string& eventType);
    // The same with the moment's trigger count already read.
    bool TriggerCountSatisfies(engine::Dictionary* condition, int triggerCount);
    bool CheckForEventPerDayCount(engine::Dictionary* record, const std::string& key);
    int GetEventTriggerCountForDay(const std::string& key);
    int GetMaxCountPerDayForEvent(engine::Dictionary* record);
    bool CheckForRewardedVideoPerDayMaxLimit(engine::Dictionary* record);
    bool RewardedVideoCapReached(engine::Dictionary* action);
    bool CheckSessionLimitReachedForEvent(engine::Dictionary* record);
    bool SessionLimitReached(int cap, int count);
    bool RewardedVideoCapReachedFor(bool rewardedVideo);
    bool CheckForCoolDownTimeAndSessionCount(engine::Dictionary* record);
    int GetRepeatCountPerSessionForEvent(engine::Dictionary* record);
    int GetActionTriggerCountForEvent(engine::Dictionary* record);
    bool CheckForActionAlreadyPerformed(engine::Dictionary* record);
    void ClearActionPerformedFlagForEvent(const std::string& key);
    void ClearGameSessionEvents();
    void RefetchEvents();
    void RegisterCall(const std::string& name, const std::string& path, zobrin::KSResponseHandler* responder,
                      zobrin::SEL_ResponseCallback success, zobrin::SEL_ResponseCallback failure);
    // Registers the events call anew, answering for the current generation.
    void RegisterEventsCall();
    void OpenSale(const std::string& kind);
    bool ShowRewardedAction(engine::Dictionary* action, const std::string& kind);
    void QueueOfferPopup(engine::Dictionary* action, const std::string& kind);
    engine::Dictionary* OfferPopupData(engine::Dictionary* action);

    void ClearOwedReward();

    engine::Dictionary* m_eventReward = nullptr;
    engine::Object* m_rewardPriority = nullptr;
    // The reward owed for the ad last shown; with the quest mark set, the
    // quest's outcome is owed instead.
    bool m_rewardOwed = false;
    engine::Dictionary* m_owedReward = nullptr;
    engine::Object* m_owedRewardPriority = nullptr;
    KSRewardedAdResponseDelegate* m_adDelegate = nullptr;
    std::string m_eventAnalyticsName;
    std::string m_currentEventName;
    engine::Dictionary* m_actionToTrigger = nullptr;
    bool m_gameReloaded = false;
    engine::Dictionary* m_currentEventDetails = nullptr;
    engine::Dictionary* m_eventStatus = nullptr;
    std::string m_oocEventAnalyticsName;

    engine::Dictionary* m_events = nullptr;
    engine::Dictionary* _eventTriggerCount = nullptr;
    std::vector<std::string> m_gameSessionEventTypes;
    std::vector<std::string> m_gameSessionEventKeys;
    engine::Array* m_pendingPopups = nullptr;
    int64_t m_cooldownEndTime = 0;
    int m_cooldownLength = 0;
    bool m_inGame = false;
    bool m_showNoAdPopup = false;
    bool m_overlay = false;
    bool m_delayedAction = false;
    bool m_mainLobbyRevealed = false;
    bool m_skipPendingActions = false;
    int m_rewardedVideoCap = 0;
    int m_surveyLimit = 0;
    bool m_questAdRewardPending = false;
    bool m_oocMoment = false;
    bool m_subsequentOOC = false;

    bool m_fetchInFlight = false;
    int m_fetchCount = 0;
    bool m_servicesRegistered = false;
    bool m_retryLimitReported = false;
    int m_fetchCycles = 0;
    int m_statusReplies = 0;
    // The registry does not own its handlers and an earlier request may still
    // answer through a replaced one: every handler made is kept.
    std::vector<std::unique_ptr<zobrin::KSCommunicationHandler>> m_serviceClients;
    // The service clients call their answers on a plain response handler:
    // this one forwards each to the manager, so every callback runs on an
    // object of exactly the handler's type.
    class ServiceResponder : public zobrin::KSResponseHandler {
    public:
        explicit ServiceResponder(KSPlatformEventManager* owner) : m_owner(owner) {}
        void EventStatusSuccess(engine::Dictionary* reply) { m_owner->GetEventStatusSuccess(reply); }
        void EventStatusFailed(engine::Dictionary* reply) { m_owner->GetEventStatusFailed(reply); }
        void TriggerSuccess(engine::Dictionary* reply) { m_owner->TriggerGameEventToServerSuccess(reply); }
        void TriggerFailed(engine::Dictionary* reply) { m_owner->TriggerGameEventToServerFailed(reply); }
        void AttributesSuccess(engine::Dictionary* reply) { m_owner->SetUserAttributesSuccess(reply); }
        void AttributesFailed(engine::Dictionary* reply) { m_owner->SetUserAttributesFailed(reply); }

    private:
        KSPlatformEventManager* m_owner;
    };
    ServiceResponder m_serviceResponder{this};
    // The service does not name the request in its answer: each events call
    // answers through a responder of the generation it was registered in,
    // which a reload bumps, and a responder of an earlier one is not heard.
    int m_fetchGeneration = 0;
    class EventsResponder : public zobrin::KSResponseHandler {
    public:
        EventsResponder(KSPlatformEventManager* owner, int generation)
            : m_owner(owner), m_generation(generation) {}
        void Succeeded(engine::Dictionary* reply) {
            if (m_generation == m_owner->m_fetchGeneration) m_owner->GetAllUserEventsSuccess(reply);
        }
        void Failed(engine::Dictionary* reply) {
            if (m_generation == m_owner->m_fetchGeneration) m_owner->GetAllUserEventsFailed(reply);
        }

    private:
        KSPlatformEventManager* m_owner;
        int m_generation;
    };
    // Kept with the handlers that answer through them.
    std::vector<std::unique_ptr<EventsResponder>> m_eventsResponders;

    std::vector<std::string> m_reportedMoments;
    std::unordered_map<std::string, KeyRules> m_recordRules;
    std::vector<std::string> m_bonusEvents;
    int m_lobbyReveals = 0;
};

}  // namespace kestova
