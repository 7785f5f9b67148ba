// The facade's game and player action events: launches, entering and leaving
// games, retention, player actions, the per-genre game actions and level-ups.
#include "account/KSFacebookAdapter.h"
#include "analytics/KSAdvanceAnalyticsManager.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Dictionary.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"

namespace kestova {

// Turns the three texts into numbers and passes them to the marketing SDK as user attributes. The
// level is not a parameter: it is read from m_level, so whatever level the object holds at that
// moment goes out with the coins and XP. The enter, exit and stop events call this right after
// their own record.
void KestovaAnalyticsManager::SetMarketingCoinsAndXP(const std::string& coins, const std::string& xp) {
    KSPlatformSDKManager::GetInstance()->SetUserAttributesCoinAndXP(zobrin::StringToNumber<long>(coins),
                                                                    zobrin::StringToNumber<long>(xp),
                                                                    zobrin::StringToNumber<long>(m_level));
}

// The last parameter goes in front of the word "launch" and the first one behind it. A call with
// ("a", "b") sends "game_action", "b", "launch", "a", so swapping the arguments still compiles but
// changes the record.
void KestovaAnalyticsManager::TrackGameLaunch(const std::string& t1, const std::string& t2) {
    SendSysRecord("game_action", t2, "launch", t1);
}

// As in the shorter overload, the last parameter lands in second place. Here that is t3, while t1
// and t2 follow "launch" in their own order. The number of texts passed picks the overload.
void KestovaAnalyticsManager::TrackGameLaunch(const std::string& t1, const std::string& t2,
                                              const std::string& t3) {
    SendSysRecord("game_action", t3, "launch", t1, t2);
}

void KestovaAnalyticsManager::TrackGameUnlock(const std::string& t1, const std::string& t2,
                                              const std::string& t3, const std::string& t4,
                                              const std::string& t5) {
    // The two empty texts hold their places, so that t3, t4 and t5 land in the last three
    // positions. The session events put their coins and XP in the first two of these, and leaving
    // out a placeholder would shift the values under the wrong columns.
    TrackInHouseEvent("player_action", t1, t2, "unlock", "", "", t3, t4, t5);
}

void KestovaAnalyticsManager::TrackGameEnter(const std::string& t1, const std::string& t2,
                                             const std::string& t3, const std::string& t4,
                                             const std::string& t5, const std::string& t6,
                                             const std::string& t7) {
    // The parameters are not sent in their own order: t6 and t7 go in ahead of t3, t4 and t5.
    // After "session_start" the record reads t1, t2, t6, t7, t3, t4, t5.
    TrackInHouseEvent("player_action", "session_start", t1, t2, t6, t7, t3, t4, t5);
    // The texts in the record's coins and XP places also refresh the marketing attributes, so both
    // receivers get the same balance from one call.
    SetMarketingCoinsAndXP(t3, t4);
}

void KestovaAnalyticsManager::TrackGameExit(const std::string& t1, const std::string& t2,
                                            const std::string& t3, const std::string& t4,
                                            const std::string& t5, const std::string& t6,
                                            const std::string& t7) {
    // Same column order as the enter event, with "session_quit" as the action. Keep the enter,
    // exit and stop calls in step, because their records differ in nothing but that word.
    TrackInHouseEvent("player_action", "session_quit", t1, t2, t6, t7, t3, t4, t5);
    SetMarketingCoinsAndXP(t3, t4);
}

void KestovaAnalyticsManager::TrackGameStop(const std::string& t1, const std::string& t2,
                                            const std::string& t3, const std::string& t4,
                                            const std::string& t5, const std::string& t6,
                                            const std::string& t7) {
    // A stop has its own action, "session_stop", and is not folded into "session_quit". The
    // columns and the marketing update after it match the exit event.
    TrackInHouseEvent("player_action", "session_stop", t1, t2, t6, t7, t3, t4, t5);
    SetMarketingCoinsAndXP(t3, t4);
}

void KestovaAnalyticsManager::TrackRetention(int day, const std::string& t1, const std::string& t2,
                                             const std::string& t3) {
    // The day becomes part of the label: 7 is sent as "day7". No range check is made, so 0 gives
    // "day0" and a negative number keeps its sign. The three value places stay empty.
    TrackInHouseEvent("game_action", "retention", "day" + std::to_string(day), "", "", "", t1, t2, t3);
}

void KestovaAnalyticsManager::TrackFbSyncEvent(const std::string& t1, const std::string& t2,
                                               const std::string& t3, const std::string& t4,
                                               const std::string& t5, TrackingTarget target) {
    // This goes through TrackAnalyticsEvent, which takes a target, so the caller decides where the
    // event goes. The empty text fills the third value place and keeps t3, t4 and t5 in the last
    // three.
    TrackAnalyticsEvent("player_action", "user_sync", "facebook", t1, t2, "", t3, t4, t5, target);
}

void KestovaAnalyticsManager::TrackMachineUnlock(const std::string& t1, const std::string& t2,
                                                 const std::string& t3, const std::string& t4) {
    // The label stays empty and t1 goes into the first value place behind it. The action is the
    // named constant machine_unlock, not a literal as in the neighbouring methods.
    TrackInHouseEvent("player_action", machine_unlock, "", t1, "", "", t2, t3, t4);
}

void KestovaAnalyticsManager::TrackInhousePlayerAction(const std::string& t1, const std::string& t2,
                                                       const std::string& t3, const std::string& t4,
                                                       const std::string& t5, const std::string& t6,
                                                       const std::string& t7, TrackingTarget target,
                                                       const std::string& t8) {
    // An empty t8 means "use the current round": with m_roundId "r1", a t8 of "" sends "r1", while
    // a t8 of "r2" sends "r2". A caller therefore can't send an empty third value while m_roundId
    // is set. In the signature t8 stands after the target, but in the event it sits between t4 and
    // t5.
    TrackAnalyticsEvent("player_action", t1, t2, t3, t4, t8.empty() ? m_roundId : t8, t5, t6, t7, target);
}

void KestovaAnalyticsManager::TrackAchievementUnlocked(const std::string& t1) {
    // Facebook is the one receiver of this event, so without an adapter there is nothing to build
    // or send.
    if (!m_facebook) return;
    engine::Dictionary* parameters = engine::Dictionary::create();
    parameters->setObject(zobrin::ZBRString::createWithString(t1), "fb_description");
    m_facebook->FbLogEvent("fb_mobile_achievement_unlocked", 0, parameters);
}

void KestovaAnalyticsManager::TrackLevelUp(int newLevel, int previousLevel, const std::string&,
                                           const std::string&, const std::string&) {
    // The new level must be stored before anything else runs, because the Facebook parameter and
    // the attribution event name below are both built from m_level. Later events that read m_level
    // report the new level too. The three unnamed texts of the signature are not used.
    m_level = std::to_string(newLevel);
    // The level is also kept in the user defaults under kLevelKey, as the same text that m_level
    // holds.
    zobrin::ZBRUserDefaults::standardUserDefaults()->setString(m_level, kLevelKey);
    // The order is turned round here: this method takes the new level first, the advanced manager
    // takes the previous one first. Both are plain int, so the compiler would not notice a swap.
    // Going from 4 to 5 arrives here as (5, 4) and leaves as (4, 5, 0).
    if (m_advanced) m_advanced->TrackLevelUp(previousLevel, newLevel, 0);
    if (m_facebook) {
        engine::Dictionary* parameters = engine::Dictionary::create();
        // Facebook gets the level as text, while the marketing event at the end of the method gets
        // it as an integer object.
        parameters->setObject(zobrin::ZBRString::createWithString(m_level), "fb_level");
        m_facebook->FbLogEvent("fb_mobile_level_achieved", 0, parameters);
    }
    // The level is part of the event name, so every level counts as an event of its own.
    // TrackAdjustEvent drops names that have no token, which means that only levels listed in the
    // token table are sent, and each is sent once per player.
    TrackAdjustEvent(std::string(kAdjustLevelUp) + m_level, "");
    engine::Dictionary* parameters = engine::Dictionary::create();
    parameters->setObject(zobrin::ZBRString::createWithInt(newLevel), "level");
    KSPlatformSDKManager::GetInstance()->LogCustomEvent("levelUp", parameters);
}

// Common exit of the genre methods below, and the place where the column names can be read:
// action, label, three values, coins, XP, other. Those methods differ in their category and in how
// they spread their own parameters over these columns, so check each mapping against this
// signature.
void KestovaAnalyticsManager::TrackGenreAction(const char* category, const std::string& action,
                                               const std::string& label, const std::string& value1,
                                               const std::string& value2, const std::string& value3,
                                               const std::string& coins, const std::string& xp,
                                               const std::string& other, TrackingTarget target) {
    TrackAnalyticsEvent(category, action, label, value1, value2, value3, coins, xp, other, target);
}

void KestovaAnalyticsManager::TrackBingoGameAction(const std::string& t1, const std::string& t2,
                                                   const std::string& t3, const std::string& t4,
                                                   const std::string& t5, const std::string& t6,
                                                   TrackingTarget target, const std::string& t7) {
    // The trailing t7 becomes the first value, ahead of t3, although it comes last in the
    // signature. The third value is left empty, and t4, t5 and t6 are coins, XP and other.
    TrackGenreAction("bingo_game_action", t1, t2, t7, t3, "", t4, t5, t6, target);
}

void KestovaAnalyticsManager::TrackBingoGameActionWithRoundID(const std::string& t1, const std::string& t2,
                                                              const std::string& t3, const std::string& t4,
                                                              const std::string& t5, const std::string& t6,
                                                              TrackingTarget target, const std::string& t7) {
    // Same mapping as the plain bingo action, but m_roundId takes the third value. It is read at
    // the time of the call, so the round must be set before the event is tracked.
    TrackGenreAction("bingo_game_action", t1, t2, t7, t3, m_roundId, t4, t5, t6, target);
}

void KestovaAnalyticsManager::TrackTriviaGameAction(const std::string& t1, const std::string& t2,
                                                    const std::string& t3, const std::string& t4,
                                                    const std::string& t5, const std::string& t6,
                                                    TrackingTarget target, const std::string& t7) {
    // Maps its parameters exactly as TrackBingoGameAction does; only the category differs.
    TrackGenreAction("trivia_game_action", t1, t2, t7, t3, "", t4, t5, t6, target);
}

void KestovaAnalyticsManager::TrackSlotsGameAction(const std::string& t1, const std::string&,
                                                   const std::string& t3, const std::string& t4,
                                                   const std::string& t5, const std::string& t6,
                                                   TrackingTarget target, const std::string& t7) {
    // The second parameter is accepted but not used, and the label is sent empty. A text passed
    // there is lost, so anything that must be reported belongs in t1, t3 or t7.
    TrackGenreAction("slot_game_action", t1, "", t7, t3, "", t4, t5, t6, target);
}

void KestovaAnalyticsManager::TrackKenoGameAction(const std::string& t1, const std::string&,
                                                  const std::string& t3, const std::string& t4,
                                                  const std::string& t5, const std::string& t6,
                                                  TrackingTarget target, const std::string& t7) {
    // Keeps the slots layout: the second parameter is ignored, t7 is the first value and t3 the
    // second.
    TrackGenreAction("keno_game_action", t1, "", t7, t3, "", t4, t5, t6, target);
}

void KestovaAnalyticsManager::TrackPokerGameAction(const std::string& t1, const std::string& t2,
                                                   const std::string& t3, const std::string& t4,
                                                   const std::string& t5, const std::string& t6,
                                                   const std::string& t7, const std::string& t8,
                                                   TrackingTarget target) {
    // Here the eight texts go out in the order they came in, with no gaps and no default: t3, t4
    // and t5 are the three values, t6, t7 and t8 are coins, XP and other.
    TrackGenreAction("poker_game_action", t1, t2, t3, t4, t5, t6, t7, t8, target);
}

void KestovaAnalyticsManager::TrackBlackJackGameAction(const std::string& t1, const std::string& t2,
                                                       const std::string& t3, const std::string& t4,
                                                       const std::string& t5, TrackingTarget target,
                                                       const std::string& t6) {
    // This signature has no label at all, so its numbering is one behind that of slots and keno:
    // t2 is the second value, t3 to t5 are coins, XP and other, and t6 is the first value.
    TrackGenreAction("blackjack_game_action", t1, "", t6, t2, "", t3, t4, t5, target);
}

void KestovaAnalyticsManager::TrackRouletteGameAction(const std::string& t1, const std::string& t2,
                                                      const std::string& t3, const std::string& t4,
                                                      const std::string& t5, const std::string& t6,
                                                      const std::string& t7, TrackingTarget target,
                                                      const std::string& t8) {
    // The trailing t8 fills the third value and so goes in between t4 and t5. Coins, XP and other
    // are t5, t6 and t7.
    TrackGenreAction("roulette_game_action", t1, t2, t3, t4, t8, t5, t6, t7, target);
}

void KestovaAnalyticsManager::TrackScratcherGameAction(const std::string& t1, const std::string& t2,
                                                       const std::string& t3, const std::string& t4,
                                                       const std::string& t5, const std::string& t6,
                                                       const std::string& t7, TrackingTarget target,
                                                       const std::string& t8) {
    // Same mapping as roulette, including t8 as the third value. A change to the columns of one
    // has to be weighed for the other.
    TrackGenreAction("scratcher_game_action", t1, t2, t3, t4, t8, t5, t6, t7, target);
}

}  // namespace kestova
