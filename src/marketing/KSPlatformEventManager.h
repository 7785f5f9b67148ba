// The platform event manager that turns game events into ads, surveys, popups
// and sales; a singleton created on first use, never destroyed. So far it
// keeps the reloaded flag and the bonus events it is told of; the events
// themselves arrive with the marketing triggers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kestova {

class KSRewardedAdResponseDelegate;

class KSPlatformEventManager {
public:
    static KSPlatformEventManager* GetInstance();
    // The running marketing event's name for analytics; empty while none runs
    // (the events' schedule arrives with the campaigns).
    std::string getEventAnalyticsName() const { return m_eventAnalyticsName; }
    void setEventAnalyticsName(const std::string& name) { m_eventAnalyticsName = name; }

    // Clears the configured, pending and game-session events.
    void ClearAllEvents();
    bool getGameReloaded() const { return m_gameReloaded; }
    void setGameReloaded(bool reloaded) { m_gameReloaded = reloaded; }
    void TriggerBonusCollect(const std::string& bonusType) { m_bonusEvents.push_back(bonusType); }
    const std::vector<std::string>& GetBonusEvents() const { return m_bonusEvents; }
    // Asks the platform-event service for the player's events (with the
    // game-data manager's token); counted until the service calls arrive.
    void FetchEventsFromServer() { ++m_eventFetches; }
    int GetEventFetchCount() const { return m_eventFetches; }

    // Game events; until the marketing triggers arrive each is kept as its
    // name ("GameEnter|Slots", "SpinComplete", "GameSink|200", ...).
    void TriggerGameEnter(const std::string& gameType) { m_gameEvents.push_back("GameEnter|" + gameType); }
    void TriggerGameExit(const std::string& gameType) { m_gameEvents.push_back("GameExit|" + gameType); }
    void TriggerSpinComplete() { m_gameEvents.push_back("SpinComplete"); }
    void TriggerBlackjackDeal() { m_gameEvents.push_back("BlackjackDeal"); }
    void TriggerKenoDraw() { m_gameEvents.push_back("KenoDraw"); }
    void TriggerPokerDeal() { m_gameEvents.push_back("PokerDeal"); }
    void HandleGameSink(int64_t amount) { m_gameEvents.push_back("GameSink|" + std::to_string(amount)); }
    // The platform "BingoRound" event with the rounds-played counter.
    void TriggerBingoRoundOver(bool flag) {
        m_gameEvents.push_back(std::string("BingoRound|") + (flag ? "1" : "0"));
    }
    // Answers whether an action ran: none does yet.
    bool TriggerEvent(const std::string& eventType, const std::string& popupName, bool, bool) {
        m_gameEvents.push_back("Event|" + eventType + "|" + popupName);
        return false;
    }
    // The low-on-coins and out-of-coins moments of a screen ("LOC|lobbyScreen").
    void TriggerLOC(const std::string& screenName) { m_gameEvents.push_back("LOC|" + screenName); }
    void TriggerOOC(const std::string& screenName) { m_gameEvents.push_back("OOC|" + screenName); }
    const std::vector<std::string>& GetGameEvents() const { return m_gameEvents; }
    // The answerer of a watched rewarded ad (not owned); kept until the ads arrive.
    void setRewardedAdResponseDelegate(KSRewardedAdResponseDelegate* delegate) { m_adDelegate = delegate; }
    KSRewardedAdResponseDelegate* getRewardedAdResponseDelegate() const { return m_adDelegate; }
    // The popups held back until the main lobby shows arrive with the
    // triggers; so far the reveals are counted.
    void MainLobbyRevealed() { ++m_lobbyReveals; }
    int GetMainLobbyRevealCount() const { return m_lobbyReveals; }
    void ClearGameEvents() { m_gameEvents.clear(); }
    // The status the service reported for a popup under an event type
    // ("ClickToWatchAd" with "HourlyBonus"); false when either is missing.
    // Until the service calls arrive the statuses are set directly.
    bool GetEventStatus(const std::string& eventType, const std::string& popupName) const;
    void SetEventStatus(const std::string& eventType, const std::string& popupName, bool on) {
        m_eventStatus[eventType][popupName] = on;
    }
    void ClearEventStatus() { m_eventStatus.clear(); }

private:
    std::string m_eventAnalyticsName;
    KSPlatformEventManager() = default;
    bool m_gameReloaded = false;
    std::vector<std::string> m_bonusEvents;
    int m_eventFetches = 0;
    std::vector<std::string> m_gameEvents;
    KSRewardedAdResponseDelegate* m_adDelegate = nullptr;
    int m_lobbyReveals = 0;
    std::map<std::string, std::map<std::string, bool>> m_eventStatus;
};

}  // namespace kestova
