// The analytics facade every subsystem calls. A singleton created on first
// use, never destroyed. So far it keeps the app version, the trackers' set-up
// and the session state; the event records and their trackers arrive with the
// analytics subsystem.
#pragma once

#include "engine/Dictionary.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kestova {

class KestovaAnalyticsManager {
public:
    static KestovaAnalyticsManager* GetInstance();

    void SetVersion(const std::string& version) { m_version = version; }
    std::string GetVersion() const { return m_version; }
    // Creates the in-house tracker once; later calls change nothing.
    void InitializeInHouseAnalytics(const std::string& appId, int storeIndex, const std::string& trackerURL);
    bool IsInHouseAnalyticsInitialized() const { return m_inHouseInitialized; }
    int GetStoreIndex() const { return m_storeIndex; }
    // Binds the Facebook app events once.
    void InitializeFBAnalytics(const std::string& appId);
    bool IsFBAnalyticsInitialized() const { return m_fbInitialized; }
    void StartSession();
    void StopSession();
    bool IsSessionActive() const { return m_sessionActive; }
    // Writes the pending event queue to disk.
    void SaveQueData();
    // The advanced analytics follow this user; a new one restarts its session.
    void ReinitializeAAMWithUser(const std::string& user);
    std::string GetAAMUser() const { return m_aamUser; }
    // The game action that marks the creation of a new account id.
    void TrackKSIDGenerated() { Track("ks_id_generated"); }
    // A user-interface event of kind "gui": what happened, a label, a value,
    // the coin, XP and other balances as decimal text, the tracking target
    // and two more values. Only the targets 1 and 3 reach the in-house
    // tracker; until its records exist the event is kept by name, as
    // "gui|" and the eight texts joined by "|".
    void TrackGUI(const std::string& action, const std::string& label, const std::string& value1,
                  const std::string& coins, const std::string& xp, const std::string& other, int target,
                  const std::string& value2, const std::string& value3);

    // ---- Economy events -----------------------------------------------------
    // Power-ups are reported as this currency.
    static constexpr const char* powerup_activated = "powerup_activated";
    std::string GetTertiaryCurrencyName() const { return "tertiary"; }
    // Kind 0 free, 1 paid, anything else plain: the event is named
    // "free_source_", "paid_source_" or "source_" followed by the currency.
    // Only the targets 1 and 3 reach the in-house tracker; until its records
    // exist the event is kept as "economy|", the name and the seven texts
    // joined by "|".
    void TrackEconomySource(int sourceType, const std::string& currency, const std::string& source,
                            const std::string& detail, const std::string& extra1, const std::string& amount,
                            const std::string& balance, const std::string& xp, const std::string& extra2,
                            int target);
    // The same for sinks: "free_sink_", "paid_sink_" or "sink_".
    void TrackEconomySink(int sinkType, const std::string& currency, const std::string& action,
                          const std::string& place, const std::string& counts, const std::string& coins,
                          const std::string& xp, const std::string& energy, const std::string& balance,
                          int target);

    // ---- Loading and configuration (the events are kept by name until the
    // trackers arrive with the analytics subsystem) ---------------------------
    void TrackStartGameLoading() { Track("start_game_loading"); }
    void TrackInitConfigLoading() { Track("init_config_loading"); }
    void TrackGameDataLoading() { Track("game_data_loading"); }
    void TrackForceUpdate() { Track("force_update"); }
    void TrackMaintenanceMode() { Track("maintenance_mode"); }
    void TrackBannedUser() { Track("banned_user"); }
    // The player confirmed a reload the server demanded.
    void TrackForceReload() { Track("force_reload"); }
    void TrackGameLaunch(const std::string& trackingId, const std::string& fbTrackingId,
                         const std::string& type) {
        Track("game_launch|" + trackingId + "|" + fbTrackingId + "|" + type);
    }
    void TrackGameLaunch(const std::string& trackingId, const std::string& type) {
        Track("game_launch|" + trackingId + "|" + type);
    }
    void TrackGameAction(const std::string& action, const std::string& label) {
        Track("game_action|" + action + "|" + label);
    }
    // ---- Levels (kept by name until the trackers arrive) -----------------------
    // A level-up from `oldLevel` to `newLevel`, with the coin, XP and energy
    // balances as decimal text: "level_up|" and the five values joined by "|".
    void TrackLevelUp(int32_t newLevel, int32_t oldLevel, const std::string& coins, const std::string& xp,
                      const std::string& energy) {
        Track("level_up|" + std::to_string(newLevel) + "|" + std::to_string(oldLevel) + "|" + coins + "|" +
              xp + "|" + energy);
    }

    void TrackUserDataLoadingStart() { Track("user_data_loading_start"); }
    void TrackUserDataLoading() { Track("user_data_loading"); }

    // ---- Login and Facebook reconnect panels of the loading screen (kept by
    // name like the loading events) -------------------------------------------
    void TrackLoginScreenLoading() { Track("login_screen_loading"); }
    void TrackLoginScreenExit() { Track("login_screen_exit"); }
    void TrackFBReconnectScreenLoading() { Track("fb_reconnect_screen_loading"); }
    void TrackFBReconnectScreenExit() { Track("fb_reconnect_screen_exit"); }

    // ---- The loading flow's reports (kept by name, like the others) ---------
    // A Facebook sync made during a session: where it started, the balances
    // as decimal text and the tracking target.
    void TrackFbSyncEvent(const std::string& machine, const std::string& popup, const std::string& coins,
                          const std::string& xp, const std::string& level, int target) {
        Track("fb_sync|" + machine + "|" + popup + "|" + coins + "|" + xp + "|" + level + "|" +
              std::to_string(target));
    }
    void TrackFinishGameLoading(const std::string& coins, const std::string& xp, const std::string& energy) {
        Track("finish_game_loading|" + coins + "|" + xp + "|" + energy);
    }
    // The in-house tracker follows the player's Facebook id (with the prefix).
    void InitializeInHouseAnalyticsWithFBID(const std::string& facebookId) {
        m_inHouseFacebookId = facebookId;
    }
    std::string GetInHouseFacebookId() const { return m_inHouseFacebookId; }
    // The server's time for the trackers. Refused (false) only while the
    // in-house tracker runs and the time lies two days and a second or more
    // from the device clock.
    bool UpdateServerTimeStamp(int64_t serverTime);
    int64_t GetServerTimeStamp() const { return m_serverTimeStamp; }
    const std::vector<std::string>& GetTrackedEvents() const { return m_trackedEvents; }
    void ClearTrackedEvents() { m_trackedEvents.clear(); }

    void InitializeInHouseAnalyticsWithBlobId(const std::string& blobId) { m_blobId = blobId; }
    std::string GetInHouseBlobId() const { return m_blobId; }
    // With the in-house tracker running, an empty user id is refused (false);
    // otherwise the user and time are kept and the answer is true.
    bool ReinitializeInHouseAnalyticsWithUser(const std::string& userId, const std::string& facebookId,
                                              int64_t serverTime);
    std::string GetInHouseUser() const { return m_inHouseUser; }
    // Empty while there is no in-house tracker.
    std::string GetInhouseSessionId() const { return m_inHouseSessionId; }
    void SetUserAttribute(const std::string& value, const std::string& name) {
        (void)value;
        (void)name;
    }
    void SetAdjustS2SEnabled(int value) { m_adjustS2SEnabled = value; }
    int GetAdjustS2SEnabled() const { return m_adjustS2SEnabled; }
    void setPropertyIsNear(const std::string& value) { m_propertyIsNear = value; }
    std::string getPropertyIsNear() const { return m_propertyIsNear; }
    void setJoiningDateForSKAAN(int64_t seconds) { m_joiningDate = seconds; }
    int64_t getJoiningDateForSKAAN() const { return m_joiningDate; }
    // The attribution SDK: its mode, user and install trigger, then a session.
    void InitialiseAppsFlyerSDK(int mode, const std::string& userId, bool installTrigger);
    void StartAppsFlyerSession();
    int GetAppsFlyerMode() const { return m_appsFlyerMode; }
    // The attribution value of that number from the attribution SDK (0: the
    // whole attribution data, 5: a fallback tracking id); empty without one.
    std::string GetAdjustAtributionParameter(int number);

    // The VIP values the records carry; the event and the player's totals are
    // not kept.
    void TrackVIPEvent(const std::string& event, int tier, int64_t statusPoints, int64_t rewardPoints,
                       const std::string& coins, const std::string& xp, const std::string& energy) {
        (void)event;
        (void)coins;
        (void)xp;
        (void)energy;
        m_vipTier = std::to_string(tier);
        m_vipStatusPoints = std::to_string(statusPoints);
        m_vipRewardPoints = std::to_string(rewardPoints);
    }
    const std::string& GetVIPTierText() const { return m_vipTier; }
    const std::string& GetVIPStatusPointsText() const { return m_vipStatusPoints; }
    const std::string& GetVIPRewardPointsText() const { return m_vipRewardPoints; }

    // ---- Attribution events and player facts --------------------------------
    // The attribution event tokens, event name to token text (a copy); a null
    // dictionary forgets them. The tokens are never logged.
    void SetAdjustTokens(engine::Dictionary* tokens);
    bool HasAdjustToken(const std::string& name) const { return m_adjustTokens.count(name) != 0; }
    // Reports an attribution event once per player: only when the name has a
    // token and the player's record has not reported it; the record then
    // notes it (also on the device) and, when the hub asks for it, is saved.
    // The reports are kept by name, as "adjust|" name "|" value.
    void TrackAdjustEvent(const std::string& name, const std::string& value);
    // The retention game action: the days and the three balances as decimal texts.
    void TrackRetention(int days, const std::string& coins, const std::string& xp,
                        const std::string& secondCurrency) {
        Track("retention|" + std::to_string(days) + "|" + coins + "|" + xp + "|" + secondCurrency);
    }
    void SetDaysFromJoining(int64_t days) { m_daysFromJoining = days; }
    int64_t GetDaysFromJoining() const { return m_daysFromJoining; }

    // Called by the casino framework
    static constexpr const char* sales_popup = "sales_popup";
    void SetInGameCurrencyNames(const std::string& primary, const std::string& secondary,
                                const std::string& tertiary) {
        m_primaryCurrencyName = primary;
        m_secondaryCurrencyName = secondary;
        m_tertiaryCurrencyName = tertiary;
    }
    std::string GetPrimaryCurrencyName() const { return m_primaryCurrencyName; }
    std::string GetSecondaryCurrencyName() const { return m_secondaryCurrencyName; }
    void InitializeCurrentLevel(long level) { m_currentLevel = std::to_string(level); }
    std::string GetCurrentLevelText() const { return m_currentLevel; }
    void SetSessionDuration() { ++m_sessionDurationUpdates; }
    int GetSessionDurationUpdateCount() const { return m_sessionDurationUpdates; }
    void TrackGamePlayBehavior(int genre) { (void)genre; }
    void TrackPrimarySink(const std::string& label, int64_t amount, const std::string& text2,
                          const std::string& text3, const std::string& text4, const std::string& text5,
                          int sinkType, const std::string& text6) {
        Track("primary_sink|" + std::to_string(sinkType) + "|" + label + "|" + std::to_string(amount) + "|" +
              text2 + "|" + text3 + "|" + text4 + "|" + text5 + "|" + text6);
    }
    void TrackSlotsGameAction(const std::string& t1, const std::string& t2, const std::string& t3,
                              const std::string& t4, const std::string& t5, const std::string& t6, int target,
                              const std::string& t7) {
        (void)t2;
        if (target == 1 || target == 3)
            Track("slot_game_action|" + t1 + "|" + t3 + "|" + t4 + "|" + t5 + "|" + t6 + "|" + t7);
    }
    void TrackKenoGameAction(const std::string& t1, const std::string& t2, const std::string& t3,
                             const std::string& t4, const std::string& t5, const std::string& t6, int target,
                             const std::string& t7) {
        (void)t2;
        if (target == 1 || target == 3)
            Track("keno_game_action|" + t1 + "|" + t3 + "|" + t4 + "|" + t5 + "|" + t6 + "|" + t7);
    }
    void TrackInhousePlayerAction(const std::string& t1, const std::string& t2, const std::string& t3,
                                  const std::string& t4, const std::string& t5, const std::string& t6,
                                  const std::string& t7, int target, const std::string& t8) {
        if (target == 1 || target == 3)
            Track("player_action|" + t1 + "|" + t2 + "|" + t3 + "|" + t4 + "|" + t5 + "|" + t6 + "|" + t7 +
                  "|" + t8);
    }

private:
    std::string m_primaryCurrencyName = "primary";
    std::string m_secondaryCurrencyName = "secondary";
    std::string m_tertiaryCurrencyName = "tertiary";
    std::string m_currentLevel;
    int m_sessionDurationUpdates = 0;
    std::map<std::string, std::string> m_adjustTokens;
    int64_t m_daysFromJoining = 0;

    KestovaAnalyticsManager() = default;
    void Track(const std::string& event) { m_trackedEvents.push_back(event); }
    std::vector<std::string> m_trackedEvents;
    std::string m_blobId;
    std::string m_inHouseUser;
    std::string m_inHouseSessionId;
    int m_adjustS2SEnabled = 0;
    std::string m_propertyIsNear;
    int64_t m_joiningDate = 0;
    int64_t m_serverTimeStamp = 0;
    int m_appsFlyerMode = 0;
    std::string m_vipTier;
    std::string m_vipStatusPoints;
    std::string m_vipRewardPoints;
    std::string m_appsFlyerUser;
    std::string m_version;
    bool m_inHouseInitialized = false;
    bool m_fbInitialized = false;
    int m_storeIndex = -1;
    bool m_sessionActive = false;
    std::string m_aamUser;
    std::string m_inHouseFacebookId;
};

}  // namespace kestova
