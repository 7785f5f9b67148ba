// The analytics facade: the one object through which every subsystem reports
// what happens in the game. It owns the in-house tracker (records stamped,
// queued on disk and posted in batches), holds the attribution adapter and
// the Facebook app events, and feeds the marketing-automation facade. A
// singleton created on first use, never destroyed while the program runs.
// Every operation may come before the services behind it exist: an absent
// service is skipped, and nothing is queued for it. Main thread only.
// The event families live in the files named after them:
// KestovaAnalyticsManager{Loading,Game,Purchase,Economy,Social}.cpp.
#pragma once

#include "analytics/KSAppsFlyerAdapter.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <cstdint>
#include <string>

namespace kestova {

// Used here only through pointers, so declarations are enough. Code that calls into these classes
// has to include their own headers, as the source file does.
class KSAdvanceAnalyticsManager;
class KSFacebookAdapter;
class KSInHouseAnalytics;

// The numbers are fixed explicitly so that callers may pass them as plain integers after a cast. A
// new platform also needs a case in GetPlatform; without one its name is the empty string.
enum PlatForm : int { kPlatFormIOS = 0, kPlatFormAndroid = 1, kPlatFormAmazon = 2, kPlatFormWindows = 3 };
// Note 4 is trivia and 5 is keno.
enum GenreType : int {
    // GetGenreType turns these into lower-case texts, for example 3 into "blackjack". A genre
    // added here needs a case there as well, or it yields an empty text.
    kGenreSlots = 0,
    kGenrePoker = 1,
    kGenreBingo = 2,
    kGenreBlackjack = 3,
    kGenreTrivia = 4,
    kGenreKeno = 5,
};
// Chosen by the caller of an event: 1 and 3 reach the in-house tracker, any
// other value reaches nothing.
using TrackingTarget = int;
using AnalyticsSDKMode = int;
// 0 free currency, 1 paid currency, 2 neither.
using SourceType = int;
using SinkType = int;
// 0 "manual", 1 "og" (needs a stream name).
using ScreenShotType = int;

// Construction and destruction are private: instances come from GetInstance and end through
// release in Purge, so neither a local object nor a delete from outside compiles. The string
// parameters are passed by position and mostly share one type, so a swapped pair compiles without
// a word; check the order at each call.
class KestovaAnalyticsManager : public engine::Object {
public:
    // ---- The vocabulary: actions, labels and values callers pass -------------
    static constexpr const char* popup = "popup";
    // The constants are plain character pointers. Compare them by their text, not with ==, which
    // compares addresses and may differ for equal texts.
    static constexpr const char* leaderboard = "leaderboard";
    static constexpr const char* ooc = "ooc";
    static constexpr const char* loc = "loc";
    static constexpr const char* purchase_cart = "purchase_cart";
    static constexpr const char* ooe = "ooe";
    static constexpr const char* loe = "loe";
    static constexpr const char* hands_won = "hands_won";
    static constexpr const char* button_press = "button_press";
    static constexpr const char* don = "don";
    static constexpr const char* max_bet = "max_bet";
    // Not the same text as don_won further down. Both reach the tracker as written, so the two are
    // separate values in the records.
    static constexpr const char* don_win = "don_win";
    static constexpr const char* don_lost = "don_lost";
    static constexpr const char* autospin = "autospin";
    static constexpr const char* blackjack_win = "blackjack_win";
    static constexpr const char* bingo_win = "bingo_win";
    static constexpr const char* bingo_coins = "bingo_coins";
    static constexpr const char* bingo_win_coins = "bingo_win_coins";
    static constexpr const char* bingo_bad = "bingo_bad";
    static constexpr const char* powerup_activated = "powerup_activated";
    static constexpr const char* unclaimed_bingo = "unclaimed_bingo";
    static constexpr const char* bingo_powerups = "bingo_powerups";
    static constexpr const char* bingo_collectibles = "bingo_collectibles";
    static constexpr const char* room_selected = "room_selected";
    static constexpr const char* daub_correct = "daub_correct";
    static constexpr const char* daub_incorrect = "daub_incorrect";
    static constexpr const char* connection_lost = "connection_lost";
    static constexpr const char* cards_selected_lobby = "cards_selected_lobby";
    static constexpr const char* no_bingo = "no_bingo";
    static constexpr const char* game_session_end = "game_session_end";
    static constexpr const char* game_session_started = "game_session_started";
    // These are only texts for records. Using one does not open or close a session; StartSession
    // and StopSession do that.
    static constexpr const char* session_start = "session_start";
    static constexpr const char* session_quit = "session_quit";
    static constexpr const char* machine_unlock = "machine_unlock";
    static constexpr const char* feed_share = "feed_share";
    static constexpr const char* og_explicit = "og_explicit";
    // Inside this class the bare name means this text and hides a global function of the same
    // name. The same goes for close, select and send; a member function that needs the system call
    // has to write ::open.
    static constexpr const char* open = "open";
    static constexpr const char* close = "close";
    static constexpr const char* purchased = "purchased";
    static constexpr const char* click = "click";
    static constexpr const char* select = "select";
    static constexpr const char* trigger = "trigger";
    static constexpr const char* bet_up_button = "bet_up_button";
    static constexpr const char* bet_down_button = "bet_down_button";
    static constexpr const char* spin_button = "spin_button";
    static constexpr const char* betmax_button = "betmax_button";
    static constexpr const char* deal_button = "deal_button";
    static constexpr const char* lost = "lost";
    static constexpr const char* win = "win";
    static constexpr const char* welcome_bonus = "welcome_bonus";
    static constexpr const char* fb_login = "fb_login";
    static constexpr const char* daily_bonus = "daily_bonus";
    static constexpr const char* retention_bonus = "retention_bonus";
    static constexpr const char* vip_bonus = "vip_bonus";
    static constexpr const char* friend_bonus = "friend_bonus";
    static constexpr const char* bihourly_bonus = "bihourly_bonus";
    static constexpr const char* tap_blast = "tap_blast";
    static constexpr const char* spinwheel_bonus = "spinwheel_bonus";
    static constexpr const char* level_up = "level_up";
    static constexpr const char* achievement = "achievement";
    static constexpr const char* collectible_set = "collectible_set";
    static constexpr const char* collectibles = "collectibles";
    static constexpr const char* line_win = "line_win";
    static constexpr const char* free_spins = "free_spins";
    static constexpr const char* bonus_game = "bonus_game";
    static constexpr const char* gamble = "gamble";
    static constexpr const char* spin = "spin";
    static constexpr const char* free_ride = "free_ride";
    static constexpr const char* don_won = "don_won";
    static constexpr const char* new_hand = "new_hand";
    static constexpr const char* scratcher_bet = "scratcher_bet";
    static constexpr const char* treasure_coins = "treasure_coins";
    static constexpr const char* card_select = "card_select";
    static constexpr const char* powerup_with_coins = "powerup_with_coins";
    static constexpr const char* custom_daub = "custom_daub";
    static constexpr const char* deal_hands = "deal_hands";
    static constexpr const char* double_down = "double_down";
    static constexpr const char* insurance_action = "insurance_action";
    static constexpr const char* split_hands = "split_hands";
    static constexpr const char* keno_win = "keno_win";
    static constexpr const char* draw_hands = "draw_hands";
    static constexpr const char* onetime_bonus = "onetime_bonus";
    static constexpr const char* metagame = "metagame";
    static constexpr const char* gifting = "gifting";
    static constexpr const char* daily = "daily";
    static constexpr const char* weekly = "weekly";
    static constexpr const char* all_time = "all_time";
    static constexpr const char* lobby = "lobby";
    // Differs from popup at the top of the list, which has no underscore. The choice between them
    // decides which value the record carries.
    static constexpr const char* pop_up = "pop_up";
    static constexpr const char* purchase = "purchase";
    static constexpr const char* purchase_status = "purchase_status";
    static constexpr const char* purchase_with_coins = "purchase_with_coins";
    static constexpr const char* purchase_restore = "purchase_restore";
    static constexpr const char* sales_popup = "sales_popup";
    static constexpr const char* nps_popup = "nps_popup";
    static constexpr const char* daily_scratcher = "daily_scratcher";
    static constexpr const char* weekly_champion = "weekly_champion";
    static constexpr const char* fb_invite = "fb_invite";
    static constexpr const char* screenshot = "screenshot";
    // The text has no underscore although the name has one, so a search for "big_win" does not
    // find what is sent.
    static constexpr const char* big_win = "bigwin";
    // The prefix is part of the name only: this one sends "reject", and the next sends "sent".
    static constexpr const char* post_reject = "reject";
    static constexpr const char* post_sent = "sent";
    static constexpr const char* game_launch = "game_launch";
    static constexpr const char* game_resume = "game_resume";
    static constexpr const char* initiate = "initiate";
    static constexpr const char* pending = "pending";
    // The text is all lower case, unlike the name.
    static constexpr const char* open_URL = "open_url";
    static constexpr const char* push_notification = "push_notification";
    static constexpr const char* force_update_reward = "force_update_reward";
    static constexpr const char* campaign_reward = "campaign_reward";
    static constexpr const char* main_lobby = "main_lobby";
    static constexpr const char* slots_lobby = "slots_lobby";
    static constexpr const char* kenobingo_lobby = "kenobingo_lobby";
    static constexpr const char* tablegames_lobby = "tablegames_lobby";
    static constexpr const char* poker_lobby = "poker_lobby";
    static constexpr const char* bingo_lobby = "bingo_lobby";
    static constexpr const char* blackjack_lobby = "blackjack_lobby";
    static constexpr const char* keno_lobby = "keno_lobby";
    static constexpr const char* tournament_lobby = "tournament_lobby";
    static constexpr const char* vip_lobby = "vip_lobby";
    static constexpr const char* bingo_sublobby = "bingo_sublobby";
    static constexpr const char* scratcher_lobby = "scratcher_lobby";
    static constexpr const char* trivia_lobby = "trivia_lobby";
    static constexpr const char* trivia_bet = "trivia_bet";
    static constexpr const char* play_again = "play_again";
    static constexpr const char* new_category = "new_category";
    static constexpr const char* bet_selection = "bet_selection";
    static constexpr const char* ticket_reward = "ticket_reward";
    static constexpr const char* ticket_won = "ticket_won";
    static constexpr const char* ticket_failure = "ticket_failure";
    static constexpr const char* losing_streak = "losing_streak";
    static constexpr const char* fb_share = "fb_share";
    static constexpr const char* lobby_entry = "lobby_entry";
    static constexpr const char* bonus_lobby = "bonus_lobby";
    static constexpr const char* user_sync = "user_sync";
    static constexpr const char* bonus_popup = "bonus_popup";
    static constexpr const char* earn_coins = "earn_coins";
    static constexpr const char* giftcenter = "giftcenter";
    static constexpr const char* collect = "collect";
    static constexpr const char* collect_coins = "collect_coins";
    static constexpr const char* collect_powerups = "collect_powerups";
    static constexpr const char* collect_energy = "collect_energy";
    static constexpr const char* request = "request";
    static constexpr const char* send = "send";
    static constexpr const char* send_coins = "send_coins";
    static constexpr const char* send_powerups = "send_powerups";
    static constexpr const char* send_energy = "send_energy";
    static constexpr const char* invite = "invite";
    static constexpr const char* help = "help";
    static constexpr const char* collect_all = "collect_all";
    static constexpr const char* help_all = "help_all";
    static constexpr const char* invite_all = "invite_all";
    static constexpr const char* send_all = "send_all";
    static constexpr const char* shake_it_up_win = "shake_it_up_win";
    static constexpr const char* bet = "bet";
    static constexpr const char* piggy_bank = "piggy_bank";

    // ---- Attribution event names (the first ten are looked up in the tokens) --
    static constexpr const char* kAdjustInstall = "install";
    // These texts serve as keys of the dictionary given to SetAdjustTokens, so their spelling has
    // to match the keys in it exactly, case included.
    static constexpr const char* kAdjustFTD = "userFTD";
    static constexpr const char* kAdjustLevelUp = "levelUp";
    static constexpr const char* kAdjustMaxBet = "maxBet";
    static constexpr const char* kAdjustEvent1 = "event1";
    static constexpr const char* kAdjustEvent2 = "event2";
    static constexpr const char* kAdjustEvent3 = "event3";
    static constexpr const char* kAdjustEvent4 = "event4";
    static constexpr const char* kAdjustEvent5 = "event5";
    static constexpr const char* kAdjustEvent6 = "event6";
    // This family differs from the one above only in the case of the first letter: "LevelUp" here,
    // "levelUp" there. They are different strings, so a name from one family does not stand in for
    // the other.
    static constexpr const char* kAppsFlyerInstall = "Install";
    static constexpr const char* kAppsFlyerFTD = "UserFTD";
    static constexpr const char* kAppsFlyerLevelUp = "LevelUp";
    static constexpr const char* kAppsFlyerMaxBet = "MaxBet";
    static constexpr const char* kAppsFlyerEvent1 = "Event1";
    static constexpr const char* kAppsFlyerEvent2 = "Event2";
    static constexpr const char* kAppsFlyerEvent3 = "Event3";
    static constexpr const char* kAppsFlyerEvent4 = "Event4";
    static constexpr const char* kAppsFlyerEvent5 = "Event5";
    static constexpr const char* kAppsFlyerEvent6 = "Event6";

    // ---- Settings-store keys and deployment settings ---------------------------
    static constexpr const char* kLevelKey = "CURRENT_LEVEL_FOR_ANALYTICS";
    // Written when the in-house tracker gets a different user. As with the other keys, changing
    // the text would leave the values of installed games behind under the old one.
    static constexpr const char* kInHouseUserKey = "IHA_User";
    // Written by ReinitializeAAMWithUser and read back by InitializeAAM, which is how the advanced
    // analytics know their user before anyone has logged in.
    static constexpr const char* kAdvancedUserKey = "AAM_User";
    static constexpr const char* kInstallKey = "game_action_install";
    static constexpr const char* kTransactionsKey = "KSTransactionsIds";
    // The stored text differs from the constant's name, so look for the text when inspecting a
    // settings store.
    static constexpr const char* kParkedSinksKey = "SINK_COUNT_TILL_DAY_4";
    // The owner address of the facade's own error reports.
    static constexpr const char* kErrorOwnerSetting = "analyticsErrorOwner";
    // Signed and 64 bits wide like the time stamps below, so a difference of two stamps compares
    // with it without conversion, also when the clock went back and the difference is negative.
    static constexpr int64_t kLongestPlausibleLoad = 3600;
    // Unsigned, so compare sizes with it instead of subtracting it: for a list of 3, 3 - 10 wraps
    // round to a huge number rather than giving -7.
    static constexpr size_t kRecordedTransactions = 10;

    // Creates the manager on the first call. The pointer is borrowed: callers do not release it
    // and should not keep it across Purge.
    static KestovaAnalyticsManager* GetInstance();
    // Drops the instance with its tracker (tests: a fresh start of the process).
    static void Purge();
    // After a reload dropped the notification queue: the in-house tracker
    // and the advanced analytics make up for what they waited for there.
    // Nothing when no manager was made.
    static void ResumeAfterReload();

    // Static and dependent on nothing but the argument, so it can be called without bringing a
    // manager into being. The same holds for GetGenreType.
    static std::string GetPlatform(PlatForm platform);
    static std::string GetGenreType(GenreType genre);

    // ---- Set-up and identity ----------------------------------------------------
    void SetVersion(const std::string& version) { m_version = version; }
    // Call it after SetVersion and before the identity calls below, which have no effect while
    // there is no tracker. The platform is passed on as its text, for example "Android".
    void InitializeInHouseAnalytics(const std::string& appId, PlatForm platform, const std::string& url);
    // Passes the id on and keeps no copy. Called before InitializeInHouseAnalytics, it loses the
    // id, so the caller has to give it again, here or through
    // ReinitializeInHouseAnalyticsWithUser.
    void InitializeInHouseAnalyticsWithFBID(const std::string& facebookId);
    // Same rule as for the Facebook id: without a tracker the value is dropped, not kept for
    // later.
    void InitializeInHouseAnalyticsWithBlobId(const std::string& blobId);
    // Gives the tracker its user and replays the loading events waiting for it.
    bool ReinitializeInHouseAnalyticsWithUser(const std::string& userId, const std::string& facebookId,
                                              int64_t serverTime);
    // Returns the tracker's own answer, or true when there is none, so a missing tracker does not
    // look like a failed update to the caller.
    bool UpdateServerTimeStamp(int64_t serverTime);
    // The app id is ignored. The call only fetches the Facebook adapter's singleton; until then
    // StartSession sends no activation event to Facebook.
    void InitializeFBAnalytics(const std::string& appId);
    // Only the first call has an effect. It does not open a session by itself: that comes with
    // StartSession, or with ReinitializeAAMWithUser if the facade's session is already open.
    void InitializeAAM(const std::string& appId, PlatForm platform, const std::string& version,
                       int syncInterval);
    // Stores the id for the next run as well. Without the advanced analytics it does nothing, so
    // the id is not stored either.
    void ReinitializeAAMWithUser(const std::string& userId);
    // Does nothing with its arguments, and neither does the next method; attribution runs through
    // the AppsFlyer adapter instead.
    void InitializeAdjust(const std::string&, AnalyticsSDKMode) {}
    void ReinitializeAdjust(const std::string&, AnalyticsSDKMode) {}
    AnalyticsSDKMode GetAnalyticsSDKMode() const { return m_analyticsSDKMode; }
    // Keeps the integer as given, without reducing it to 0 or 1, and the getter returns the same
    // number.
    void SetAdjustS2SEnabled(int enabled) { m_adjustS2SEnabled = enabled; }
    int GetAdjustS2SEnabledStatus() const { return m_adjustS2SEnabled; }
    // Answered by the AppsFlyer adapter in spite of the name. Empty until InitialiseAppsFlyerSDK
    // has created the adapter.
    std::string GetAdjustAtributionParameter(zobrin::AdjustAttributeParameters parameter);
    // Goes through the virtual setter, so a subclass that overrides setTokens sees these calls
    // too.
    void SetAdjustTokens(engine::Dictionary* tokens) { setTokens(tokens); }
    // The number comes from the caller and is kept as it is; it does not advance by itself when a
    // day passes, so it has to be set again.
    void SetDaysFromJoining(int64_t days) { m_daysFromJoining = days; }
    int64_t GetDaysFromJoining() const { return m_daysFromJoining; }
    // Replaces all three names at once. An empty argument is taken literally and does not bring
    // back the default, so pass the current name for a currency that should stay.
    void SetInGameCurrencyNames(const std::string& primary, const std::string& secondary,
                                const std::string& tertiary);
    std::string GetPrimaryCurrencyName() const { return m_primaryCurrencyName; }
    std::string GetSecondaryCurrencyName() const { return m_secondaryCurrencyName; }
    std::string GetTertiaryCurrencyName() const { return m_tertiaryCurrencyName; }
    // Changes the level that later records carry and stores it for the next start. Records already
    // handed to the tracker were given the old text.
    void InitializeCurrentLevel(long level);
    // Passed on as text and not remembered here, so a call made before the in-house tracker exists
    // has to be repeated.
    void SetMonetizationFactor(float factor);

    // ---- Sessions and timing ------------------------------------------------------
    void StartSession();
    // Also stops the AppsFlyer session and, during loading, notes the moment from which background
    // time counts.
    void StopSession();
    // Tells whether the facade was asked to open a session, not whether a tracker has one running:
    // it is true after StartSession even if no service exists yet.
    bool IsSessionActive() const { return m_sessionOpen; }
    // Adds the time since the last call (or StartSession) to the player's play time.
    void SetSessionDuration();
    // Asks the in-house tracker to save its queue; without a tracker there is no queue and nothing
    // happens.
    void SaveQueData();
    // Empty without a tracker, so callers that use the id as a key have to allow for an empty
    // text.
    std::string GetInhouseSessionId() const;
    // Only clears the id; it does not choose a new one.
    void ResetRoundID() { m_roundId.clear(); }
    // Goes to the advanced analytics alone, as does the matching end. Before InitializeAAM both
    // are dropped, and an activity begun then is not made up later.
    void TrackCustomActivityStart(const std::string& name);
    void TrackCustomActivityEnd(const std::string& name, long value);

    // ---- Generic dispatch -----------------------------------------------------------
    void TrackInHouseEvent(const std::string& category, const std::string& action, const std::string& label,
                           const std::string& value1, const std::string& value2, const std::string& value3,
                           const std::string& coins, const std::string& xp, const std::string& other);
    // Target 1 or 3 leads to TrackInHouseEvent with the nine texts in the same order; 0 or 2, for
    // example, ends the call at once. Calling TrackInHouseEvent directly skips this test.
    void TrackAnalyticsEvent(const std::string& category, const std::string& action, const std::string& label,
                             const std::string& value1, const std::string& value2, const std::string& value3,
                             const std::string& coins, const std::string& xp, const std::string& other,
                             TrackingTarget target);
    // "game_action" with the action and label; no level and no VIP texts.
    void TrackGameAction(const std::string& label, const std::string& action);

    // ---- Loading and life-cycle ----------------------------------------------------
    void TrackStartGameLoading();
    void TrackInitConfigLoading();
    // Called from ReinitializeInHouseAnalyticsWithUser each time it gets a user, even the same one
    // again, so it has to cope with being run more than once in a process.
    // TrackInitConfigLoadingPrivate, called right after it, is under the same rule.
    void TrackStartGameLoadingPrivate();
    void TrackInitConfigLoadingPrivate();
    // Run from ReinitializeInHouseAnalyticsWithUser while m_loginScreenEventPending is set; the
    // flag is cleared after the call, not inside that condition.
    void TrackLoginScreenLoadingPrivate();
    void TrackFBReconnectScreenLoadingPrivate();
    void TrackGameDataLoading();
    void TrackUserDataLoadingStart();
    void TrackUserDataLoading();
    void TrackLoginScreenLoading();
    void TrackLoginScreenExit();
    void TrackFBReconnectScreenLoading();
    void TrackFBReconnectScreenExit();
    void TrackFBLoginSuccess();
    void TrackFinishGameLoading(const std::string& coins, const std::string& xp, const std::string& other);
    void TrackForceUpdate();
    void TrackMaintenanceMode();
    void TrackBannedUser();

    // ---- Game and player actions -----------------------------------------------------
    void TrackGameLaunch(const std::string& t1, const std::string& t2);
    // Chosen by the number of texts alone: two arguments call the one above, three call this one.
    void TrackGameLaunch(const std::string& t1, const std::string& t2, const std::string& t3);
    void TrackGameUnlock(const std::string& t1, const std::string& t2, const std::string& t3,
                         const std::string& t4, const std::string& t5);
    void TrackGameEnter(const std::string& t1, const std::string& t2, const std::string& t3,
                        const std::string& t4, const std::string& t5, const std::string& t6,
                        const std::string& t7);
    void TrackGameExit(const std::string& t1, const std::string& t2, const std::string& t3,
                       const std::string& t4, const std::string& t5, const std::string& t6,
                       const std::string& t7);
    void TrackGameStop(const std::string& t1, const std::string& t2, const std::string& t3,
                       const std::string& t4, const std::string& t5, const std::string& t6,
                       const std::string& t7);
    void TrackRetention(int day, const std::string& t1, const std::string& t2, const std::string& t3);
    void TrackFbSyncEvent(const std::string& t1, const std::string& t2, const std::string& t3,
                          const std::string& t4, const std::string& t5, TrackingTarget target);
    void TrackMachineUnlock(const std::string& t1, const std::string& t2, const std::string& t3,
                            const std::string& t4);
    // The target stands between the seventh and eighth text, not at the end as in
    // TrackAnalyticsEvent, so an argument list copied from there does not fit.
    void TrackInhousePlayerAction(const std::string& t1, const std::string& t2, const std::string& t3,
                                  const std::string& t4, const std::string& t5, const std::string& t6,
                                  const std::string& t7, TrackingTarget target, const std::string& t8);
    // Takes the genre and does nothing; TrackPlayerEnter below is empty as well. Calls to either
    // leave no record.
    void TrackGamePlayBehavior(GenreType) {}
    void TrackPlayerEnter(GenreType, const std::string&, const std::string&, const std::string&,
                          const std::string&, const std::string&) {}
    void TrackAchievementUnlocked(const std::string& t1);
    // The new level comes first and the previous one second: going from 11 to 12 is (12, 11, ...).
    // Both are plain integers, so the reverse order compiles.
    void TrackLevelUp(int newLevel, int previousLevel, const std::string& t1, const std::string& t2,
                      const std::string& t3);
    void TrackBingoGameAction(const std::string& t1, const std::string& t2, const std::string& t3,
                              const std::string& t4, const std::string& t5, const std::string& t6,
                              TrackingTarget target, const std::string& t7);
    // Has the same parameter list as TrackBingoGameAction, so a call can be switched from one to
    // the other by name alone, and a mistaken choice is not caught by the compiler.
    void TrackBingoGameActionWithRoundID(const std::string& t1, const std::string& t2, const std::string& t3,
                                         const std::string& t4, const std::string& t5, const std::string& t6,
                                         TrackingTarget target, const std::string& t7);
    void TrackTriviaGameAction(const std::string& t1, const std::string& t2, const std::string& t3,
                               const std::string& t4, const std::string& t5, const std::string& t6,
                               TrackingTarget target, const std::string& t7);
    void TrackSlotsGameAction(const std::string& t1, const std::string& t2, const std::string& t3,
                              const std::string& t4, const std::string& t5, const std::string& t6,
                              TrackingTarget target, const std::string& t7);
    void TrackKenoGameAction(const std::string& t1, const std::string& t2, const std::string& t3,
                             const std::string& t4, const std::string& t5, const std::string& t6,
                             TrackingTarget target, const std::string& t7);
    // Eight texts and then the target, whereas the bingo, trivia, slots and keno calls above put
    // the target before their last text.
    void TrackPokerGameAction(const std::string& t1, const std::string& t2, const std::string& t3,
                              const std::string& t4, const std::string& t5, const std::string& t6,
                              const std::string& t7, const std::string& t8, TrackingTarget target);
    // Five texts before the target and one after it, one fewer in front than the slots and keno
    // calls have.
    void TrackBlackJackGameAction(const std::string& t1, const std::string& t2, const std::string& t3,
                                  const std::string& t4, const std::string& t5, TrackingTarget target,
                                  const std::string& t6);
    // Seven texts before the target and one after it; the scratcher call below has the same shape.
    void TrackRouletteGameAction(const std::string& t1, const std::string& t2, const std::string& t3,
                                 const std::string& t4, const std::string& t5, const std::string& t6,
                                 const std::string& t7, TrackingTarget target, const std::string& t8);
    void TrackScratcherGameAction(const std::string& t1, const std::string& t2, const std::string& t3,
                                  const std::string& t4, const std::string& t5, const std::string& t6,
                                  const std::string& t7, TrackingTarget target, const std::string& t8);

    // ---- Purchases and attribution events ----------------------------------------------
    void TrackProductLoadSuccess();
    void TrackProductLoadFailed();
    void TrackPurchaseInitiated(const std::string& t1, const std::string& t2, const std::string& t3,
                                const std::string& t4, const std::string& t5);
    void TrackPurchasePending(const std::string& t1, const std::string& t2, const std::string& t3,
                              const std::string& t4, const std::string& t5);
    // The last argument is a bool, not the text constant of the same name. Passing
    // KestovaAnalyticsManager::ooc still compiles, because a pointer converts to bool, and it
    // counts as true whatever was meant.
    void TrackPurchaseValidationStart(const std::string& t1, const std::string& t2, const std::string& t3,
                                      const std::string& t4, const std::string& t5, const std::string& t6,
                                      const std::string& t7, const std::string& t8, bool ooc);
    // Two bools stand side by side at the end, ooc first and report second. Swapping them
    // compiles, so name them at the call, for instance with constants.
    void TrackPurchaseSuccess(const std::string& t1, const std::string& t2, const std::string& t3,
                              const std::string& t4, const std::string& t5, const std::string& t6,
                              const std::string& t7, const std::string& t8, const std::string& t9,
                              const std::string& t10, bool ooc, bool report);
    void TrackPurchaseCancel(const std::string& t1, const std::string& t2, const std::string& t3,
                             const std::string& t4, const std::string& t5, const std::string& t6,
                             const std::string& t7, bool ooc);
    void TrackPurchaseFail(const std::string& t1, const std::string& t2, const std::string& t3,
                           const std::string& t4, const std::string& t5, const std::string& t6,
                           const std::string& t7, const std::string& t8, const std::string& t9, bool ooc);
    // Takes ten texts like TrackPurchaseSuccess but neither of its bools, so that call's argument
    // list cannot be passed on whole.
    void TrackPurchaseToAdjustFlurryFacebook(const std::string& t1, const std::string& t2,
                                             const std::string& t3, const std::string& t4,
                                             const std::string& t5, const std::string& t6,
                                             const std::string& t7, const std::string& t8,
                                             const std::string& t9, const std::string& t10);
    void TrackCheckoutInitiated(const std::string& contentId, const std::string& price);
    bool CheckTransactionId(const std::string& id);
    void SaveTranactionId(const std::string& id);
    bool FindTransactionId(const std::string& id);
    // Once per player, and only for a name with a token on this platform.
    void TrackAdjustEvent(const std::string& name, const std::string& text);

    // ---- Economy ---------------------------------------------------------------------------
    void TrackEconomySource(SourceType type, const std::string& t1, const std::string& t2,
                            const std::string& t3, const std::string& t4, const std::string& t5,
                            const std::string& t6, const std::string& t7, const std::string& t8,
                            TrackingTarget target);
    // The type comes first and the target last, and both are aliases of int. The compiler does not
    // tell them apart, so exchanged values go through unnoticed.
    void TrackEconomySink(SinkType type, const std::string& t1, const std::string& t2, const std::string& t3,
                          const std::string& t4, const std::string& t5, const std::string& t6,
                          const std::string& t7, const std::string& t8, TrackingTarget target);
    // Total and paid are neighbours of the same type, total first: 500 spent with 200 of it paid
    // is (..., 500, 200, ...). This call has no type argument, unlike TrackEconomySink.
    void TrackEconomySinkWithPaid(const std::string& currency, const std::string& name,
                                  const std::string& detail, int64_t total, int64_t paid,
                                  const std::string& coins, const std::string& xp, const std::string& other,
                                  const std::string& extra, TrackingTarget target);
    // Here the type stands near the end, before the last text, while TrackPrimarySource has it
    // right after the amount.
    void TrackPrimarySink(const std::string& label, int64_t amount, const std::string& t2,
                          const std::string& t3, const std::string& t4, const std::string& t5, SinkType type,
                          const std::string& t6);
    // Amount and type are adjacent integers, amount first: 500 of the free currency is (label,
    // 500, 0, ...). Exchanged, they still compile, with 0 as the amount and 500 as the type.
    void TrackPrimarySource(const std::string& label, int64_t amount, SourceType type, const std::string& t2,
                            const std::string& t3, const std::string& t4, const std::string& t5);
    void TrackSecondarySource(const std::string& label, int64_t amount, SourceType type,
                              const std::string& t2, const std::string& t3, const std::string& t4,
                              const std::string& t5);
    // The type is the last argument here, with no text after it as there is in TrackPrimarySink.
    void TrackSecondarySink(const std::string& label, int64_t amount, const std::string& t2,
                            const std::string& t3, const std::string& t4, const std::string& t5,
                            SinkType type);
    // Shares its parameter list with TrackEconomySource, so only the name of the call separates
    // the two kinds of source.
    void TrackLoyaltyMallEconomySource(SourceType type, const std::string& t1, const std::string& t2,
                                       const std::string& t3, const std::string& t4, const std::string& t5,
                                       const std::string& t6, const std::string& t7, const std::string& t8,
                                       TrackingTarget target);

    // ---- Social, interface, first use, VIP, video ------------------------------------------
    void TrackFacebookOGPost(const std::string& t1, const std::string& t2, const std::string& t3,
                             const std::string& t4, const std::string& t5);
    // The stream name is the second argument for both types, so a manual share has to pass
    // something there too, such as an empty text.
    void TrackScreenShotShare(ScreenShotType type, const std::string& streamName, const std::string& t2,
                              const std::string& t3, const std::string& t4);
    void TrackFacebookShare(const std::string& t1, const std::string& t2, const std::string& t3,
                            const std::string& t4, const std::string& t5);
    void TrackFacebookInvite(int count, const std::string& t1, const std::string& t2, const std::string& t3);
    // The kind comes before the count here and in the gift request, while TrackFacebookInvite
    // starts with its count.
    void TrackFacebookGiftSent(const std::string& kind, int count, const std::string& t2,
                               const std::string& t3, const std::string& t4);
    void TrackFacebookGiftRequest(const std::string& kind, int count, const std::string& t2,
                                  const std::string& t3, const std::string& t4);
    void TrackMultipleChannelShare(const std::string& t1, const std::string& t2, const std::string& t3,
                                   const std::string& t4, const std::string& t5);
    void TrackMultipleChannelSuccess(const std::string& t1, const std::string& t2, const std::string& t3,
                                     const std::string& t4, const std::string& t5);
    void TrackVirality(const std::string& action, const std::string& t2, const std::string& t3,
                       const std::string& t4, const std::string& t5);
    void TrackGUI(const std::string& t1, const std::string& t2, const std::string& t3, const std::string& t4,
                  const std::string& t5, const std::string& t6, TrackingTarget target, const std::string& t7,
                  const std::string& t8);
    // The three amounts are told apart by position only. TrackCloseGUI takes the same list, so the
    // values shown on opening can be passed in the same order on closing.
    void TrackOpenGUI(const std::string& screen, const std::string& source, int64_t amount1, int64_t amount2,
                      int64_t amount3);
    void TrackCloseGUI(const std::string& screen, const std::string& source, int64_t amount1, int64_t amount2,
                       int64_t amount3);
    // Empty, so a call leaves no record; TrackGUI, TrackOpenGUI and TrackCloseGUI are the ones
    // declared with code of their own.
    void TrackGUIEvents(const std::string&, const std::string&, const std::string&, const std::string&,
                        const std::string&, const std::string&) {}
    // Empty like TrackTutorialSkip, so the start and the skipping of a tutorial leave no record
    // through these calls.
    void TrackTutorialStart() {}
    void TrackTutorialSkip(int) {}
    void TrackTutorialComplete(int items);
    void TrackFUETrigger(const std::string& t1, const std::string& t2, const std::string& t3,
                         const std::string& t4);
    // The bool stands between texts. If it is left out, a literal meant for the next text converts
    // to true; the call then fails to compile only because the argument count is short.
    void TrackFUEDisabled(const std::string& t1, bool forced, const std::string& t2, const std::string& t3,
                          const std::string& t4);
    void TrackFUEWin(const std::string& t1, const std::string& t2, const std::string& t3,
                     const std::string& t4, const std::string& t5, const std::string& t6,
                     const std::string& t7);
    // Stores the VIP values every later record carries; records nothing.
    void TrackVIPEvent(const std::string& name, int tier, int64_t statusPoints, int64_t rewardPoints,
                       const std::string& t2, const std::string& t3, const std::string& t4);
    void TrackVIPTierUp(int tier, const std::string& t1, int64_t, int64_t, const std::string& t2,
                        const std::string& t3, const std::string& t4);
    void TrackVideoBonus(const std::string& t1, const std::string& t2, const std::string& t3,
                         const std::string& t4, const std::string& t5, const std::string& t6,
                         const std::string& t7, const std::string& t8);
    void TrackMetaGameEvent(const std::string& t1, const std::string& t2, const std::string& t3,
                            const std::string& t4, const std::string& t5, const std::string& t6,
                            const std::string& t7);
    // Starts a new round id, then sends the "card_select" player action.
    void TrackCardSelect(const std::string& t1, const std::string& t2, const std::string& t3,
                         const std::string& t4, const std::string& t5, const std::string& t6,
                         TrackingTarget target);
    void TrackForceReload();
    void TrackKSIDGenerated();
    void TrackAppsFlyerEventWithParams(const std::string& name);
    void UpdateAdjustConversionValue(int value, const std::string& text);
    void TrackAAMEvent(const std::string& name);
    void SetMachineLoadingStartTime();
    void TrackMachineLoading(const std::string&) {}
    void TrackAttributionEvent(const std::string&, const std::string&, const std::string&) {}
    // User attributes reach the marketing-automation service only through its facade.
    void SetUserAttribute(const std::string&, const std::string&) {}
    // These overloads do nothing, but the choice among them still matters to the compiler: a plain
    // int converts equally well to double, long and bool, so such a call is ambiguous and needs a
    // cast.
    void SetUserAttribute(double, const std::string&) {}
    void SetUserAttributeWithPrecision(double, const std::string&, int) {}
    void SetUserAttribute(long, const std::string&) {}
    // A string literal as first argument picks this overload, not the text one, because pointer to
    // bool is a built-in conversion and ranks above building a std::string.
    void SetUserAttribute(bool, const std::string&) {}

    // ---- Attribution -----------------------------------------------------------------------
    // Creates and sets up the adapter once; later calls change nothing.
    void InitialiseAppsFlyerSDK(AnalyticsSDKMode mode, const std::string& customerId, bool installTrigger);
    // StartSession does not start this adapter, though StopSession stops it, so a caller that
    // resumes the game has to make this call as well.
    void StartAppsFlyerSession();
    // Hands the name to the adapter unchanged, with no check against the constants above; without
    // the adapter the event is dropped.
    void TrackAppsFlyerEvent(const std::string& name);
    // Empty until the adapter exists, so do not store the result as an id without testing it.
    std::string GetAppsFlyerUID();

    // ---- Properties ------------------------------------------------------------------------
    virtual std::string getPropertyIsNear() const { return m_propertyIsNear; }
    virtual void setPropertyIsNear(const std::string& value) { m_propertyIsNear = value; }
    virtual int64_t getJoiningDateForSKAAN() const { return m_joiningDateForSKAAN; }
    virtual void setJoiningDateForSKAAN(int64_t value) { m_joiningDateForSKAAN = value; }
    // Borrowed: the manager keeps its reference, and the pointer is null until tokens are set.
    // Retain it to hold it beyond the next setTokens or Purge.
    virtual engine::Dictionary* getTokens() const { return m_tokens; }
    // Takes a reference of its own, which the destructor gives back, so the caller still has to
    // release the one it holds.
    virtual void setTokens(engine::Dictionary* tokens) { engine::assignRetained(m_tokens, tokens); }

    // The tracker, null until InitializeInHouseAnalytics.
    KSInHouseAnalytics* GetInHouseAnalytics() const { return m_inHouse; }

private:
    // Reads the settings store, so the store has to be usable before the first GetInstance.
    KestovaAnalyticsManager();
    ~KestovaAnalyticsManager() override;

    // The thirteen positions, straight to the tracker when there is one.
    void SendRecord(const std::string& category, const std::string& action, const std::string& label,
                    const std::string& value1, const std::string& value2, const std::string& value3,
                    const std::string& coins, const std::string& xp, const std::string& other,
                    const std::string& level, const std::string& vipTier, const std::string& vipStatus,
                    const std::string& vipReward);
    // The same with empty positions 4 to 13.
    void SendSysRecord(const std::string& category, const std::string& action, const std::string& label,
                       const std::string& value1 = std::string(), const std::string& value2 = std::string(),
                       const std::string& value3 = std::string());
    // Const, so asking for the text does not move any of the loading stamps.
    std::string ElapsedLoadingText() const;
    // Inside the body the parameter hides the text constant ooc; the text has to be written with
    // its class name there.
    static std::string PurchaseAction(const std::string& category, bool ooc);
    // Takes the nine texts and the target in the same order as TrackAnalyticsEvent, with the
    // category fixed by the calling genre method.
    void TrackGenreAction(const char* category, const std::string& action, const std::string& label,
                          const std::string& value1, const std::string& value2, const std::string& value3,
                          const std::string& coins, const std::string& xp, const std::string& other,
                          TrackingTarget target);
    // Takes the amounts as texts, the form in which events carry them, whereas the marketing
    // facade's SetUserAttributesCoinAndXP takes integers and also wants a level.
    void SetMarketingCoinsAndXP(const std::string& coins, const std::string& xp);

    std::string m_roundId;
    std::string m_propertyIsNear;
    int64_t m_joiningDateForSKAAN = 0;
    // Set by StartSession even when no tracker exists, and read when a user arrives later to
    // decide whether the tracker's session should open at once.
    bool m_sessionOpen = false;
    AnalyticsSDKMode m_analyticsSDKMode = 0;
    // Created once, owned here and released in the destructor. Null means the service is not set
    // up, and each use has to test for that; the same goes for the next two pointers.
    KSInHouseAnalytics* m_inHouse = nullptr;
    KSAppsFlyerAdapter* m_appsFlyer = nullptr;
    KSAdvanceAnalyticsManager* m_advanced = nullptr;
    // Borrowed from the adapter's singleton, not retained, and so not released. Releasing it here
    // would take away a reference this class does not hold.
    KSFacebookAdapter* m_facebook = nullptr;
    // Retained by setTokens and released in the destructor.
    engine::Dictionary* m_tokens = nullptr;
    // A request for one replay of the login-screen event, honoured and cleared by
    // ReinitializeInHouseAnalyticsWithUser once there is a user.
    bool m_loginScreenEventPending = false;
    bool m_firstUserDataLoadPending = false;
    int64_t m_userDataLoadStart = 0;
    int64_t m_loginScreenShownAt = 0;
    int64_t m_loginScreenLeftAt = 0;
    int64_t m_fbReconnectShownAt = 0;
    int64_t m_fbReconnectLeftAt = 0;
    // 0 means that no loading is being timed. StartSession and StopSession test for a value above
    // 0 before they do any background accounting.
    int64_t m_loadingStart = 0;
    int64_t m_initConfigLoadedAt = 0;
    int64_t m_machineLoadingStart = 0;
    // Moment of the last StopSession during loading, or 0 when no background stretch is open.
    // StartSession uses it up and sets it back to 0.
    int64_t m_backgroundMoment = 0;
    // Sum over all the background stretches of a loading: stretches of 20 and 5 leave 25. It is
    // added to, not replaced, by StartSession.
    int64_t m_minimizedDuration = 0;
    int m_adjustS2SEnabled = 0;
    int64_t m_daysFromJoining = 0;
    // Start of the interval SetSessionDuration measures. It begins at 0, so StartSession has to
    // run first; otherwise the first interval would be the whole clock value.
    int64_t m_sessionStart = 0;
    // The three defaults stay in force until SetInGameCurrencyNames replaces them, so the getters
    // have a usable name from the start.
    std::string m_primaryCurrencyName = "primary";
    std::string m_secondaryCurrencyName = "secondary";
    std::string m_tertiaryCurrencyName = "tertiary";
    // Read when the in-house tracker is created; a version set after that does not reach the
    // tracker from here.
    std::string m_version;
    // Kept as text because records carry text. Mirrors the value under kLevelKey: the constructor
    // and InitializeCurrentLevel write both together.
    std::string m_level;
    // The three VIP texts are empty in a new manager, and the constructor does not restore them as
    // it does the level. Records sent before TrackVIPEvent therefore have empty VIP positions.
    std::string m_vipTier;
    std::string m_vipStatusPoints;
    std::string m_vipRewardPoints;
};

}  // namespace kestova
