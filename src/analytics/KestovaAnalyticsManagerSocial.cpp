// The facade's social, interface, first-use, VIP, video and meta-game events,
// the bingo card selection with its round id, the forced reload and the
// AppsFlyer event with the player's parameters.
#include "account/KSFacebookAdapter.h"
#include "analytics/KSAdvanceAnalyticsManager.h"
#include "analytics/KSInHouseAnalytics.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRTimerPool.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"

namespace kestova {

namespace {

// Time from the timer pool, cut to a whole number. The round id and the machine loading start both
// come from here, so they are on the same clock.
int64_t Now() {
    return static_cast<int64_t>(zobrin::ZBRTimerPool::GetCurrentTime());
}

}  // namespace

// The virality events share one shape. TrackInHouseEvent takes nine texts: the first is
// "virality", the second names the channel, and a value the event does not have goes as an empty
// text so that the later ones keep their positions. Here positions five and six are empty and t3
// to t5 close the list.
void KestovaAnalyticsManager::TrackFacebookOGPost(const std::string& t1, const std::string& t2,
                                                  const std::string& t3, const std::string& t4,
                                                  const std::string& t5) {
    TrackInHouseEvent("virality", "fb_og", t1, t2, "", "", t3, t4, t5);
}

// Type 0 is sent with the label "manual" and type 1 with "og". Another type still goes out, with
// an empty label. The stream name travels in position four for each type that is sent.
void KestovaAnalyticsManager::TrackScreenShotShare(ScreenShotType type, const std::string& streamName,
                                                   const std::string& t2, const std::string& t3,
                                                   const std::string& t4) {
    std::string label;
    if (type == 0) {
        label = "manual";
    } else if (type == 1) {
        // Only the "og" type insists on a stream name: without one the event is logged as an error
        // and dropped. A manual screenshot with no stream name is still tracked.
        if (streamName.empty()) {
            engine::log(
                "ERROR : The stream name must not be an empty string in OG screenshot type,Analytics will "
                "not "
                "triggered..");
            return;
        }
        label = "og";
    }
    TrackInHouseEvent("virality", "screenshot", label, streamName, "1", "", t2, t3, t4);
}

void KestovaAnalyticsManager::TrackFacebookShare(const std::string& t1, const std::string& t2,
                                                 const std::string& t3, const std::string& t4,
                                                 const std::string& t5) {
    TrackInHouseEvent("virality", "fb_feed", t1, t2, "", "", t3, t4, t5);
}

// The count goes as decimal text in position five, where the gift events also put theirs, so 12
// invited friends are sent as "12".
void KestovaAnalyticsManager::TrackFacebookInvite(int count, const std::string& t1, const std::string& t2,
                                                  const std::string& t3) {
    TrackInHouseEvent("virality", "fb_invite", "", "", std::to_string(count), "", t1, t2, t3);
}

// The kind gets the prefix "gift_" before it is sent, so callers pass the bare kind: "coins"
// arrives as "gift_coins". TrackFacebookGiftRequest builds the same event with "gift_request" in
// position three, so a change to one layout belongs in both.
void KestovaAnalyticsManager::TrackFacebookGiftSent(const std::string& kind, int count, const std::string& t2,
                                                    const std::string& t3, const std::string& t4) {
    TrackInHouseEvent("virality", "gift", "gift_sent", "gift_" + kind, std::to_string(count), "", t2, t3, t4);
}

void KestovaAnalyticsManager::TrackFacebookGiftRequest(const std::string& kind, int count,
                                                       const std::string& t2, const std::string& t3,
                                                       const std::string& t4) {
    TrackInHouseEvent("virality", "gift", "gift_request", "gift_" + kind, std::to_string(count), "", t2, t3,
                      t4);
}

// A share over several channels is tracked in two steps that differ only in position three:
// "click" here and "success" in TrackMultipleChannelSuccess. Both must keep the same order of
// arguments for the two to be matched.
void KestovaAnalyticsManager::TrackMultipleChannelShare(const std::string& t1, const std::string& t2,
                                                        const std::string& t3, const std::string& t4,
                                                        const std::string& t5) {
    TrackInHouseEvent("virality", "multi_sharing", "click", t1, t2, "", t3, t4, t5);
}

void KestovaAnalyticsManager::TrackMultipleChannelSuccess(const std::string& t1, const std::string& t2,
                                                          const std::string& t3, const std::string& t4,
                                                          const std::string& t5) {
    TrackInHouseEvent("virality", "multi_sharing", "success", t1, t2, "", t3, t4, t5);
}

// The general form, in which the caller names the action itself. The second parameter is accepted
// but not sent.
void KestovaAnalyticsManager::TrackVirality(const std::string& action, const std::string&,
                                            const std::string& t3, const std::string& t4,
                                            const std::string& t5) {
    TrackInHouseEvent("virality", action, "", "", "", "", t3, t4, t5);
}

// The order changes on the way: t7 and t8 move ahead of t4, t5 and t6. Callers pass the three
// amounts as t4 to t6, and these end up as the last three texts before the target.
void KestovaAnalyticsManager::TrackGUI(const std::string& t1, const std::string& t2, const std::string& t3,
                                       const std::string& t4, const std::string& t5, const std::string& t6,
                                       TrackingTarget target, const std::string& t7, const std::string& t8) {
    TrackAnalyticsEvent("gui", t1, t2, t3, t7, t8, t4, t5, t6, target);
}

// The source is sent with a prefix, so "lobby" becomes "open_from_lobby". TrackCloseGUI uses the
// same prefix and differs only in the action, which lets an opening and its closing be paired by
// screen and source.
void KestovaAnalyticsManager::TrackOpenGUI(const std::string& screen, const std::string& source,
                                           int64_t amount1, int64_t amount2, int64_t amount3) {
    TrackGUI(screen, "open", "open_from_" + source, std::to_string(amount1), std::to_string(amount2),
             std::to_string(amount3), 3, "", "");
}

void KestovaAnalyticsManager::TrackCloseGUI(const std::string& screen, const std::string& source,
                                            int64_t amount1, int64_t amount2, int64_t amount3) {
    TrackGUI(screen, "close", "open_from_" + source, std::to_string(amount1), std::to_string(amount2),
             std::to_string(amount3), 3, "", "");
}

// Goes to Facebook alone and does nothing when there is no Facebook adapter. The item count is
// stored as text, not as a number.
void KestovaAnalyticsManager::TrackTutorialComplete(int items) {
    if (!m_facebook) return;
    engine::Dictionary* parameters = engine::Dictionary::create();
    parameters->setObject(zobrin::ZBRString::createWithString(std::to_string(items)), "fb_num_items");
    m_facebook->FbLogEvent("fb_mobile_tutorial_completion", 0, parameters);
}

void KestovaAnalyticsManager::TrackFUETrigger(const std::string& t1, const std::string& t2,
                                              const std::string& t3, const std::string& t4) {
    TrackInHouseEvent("sysops", "fue_triggered", "", "", t1, "", t2, t3, t4);
}

// The flag decides position three: "forced" when true, "natural" when false. As in
// TrackFUETrigger, t1 goes in position five.
void KestovaAnalyticsManager::TrackFUEDisabled(const std::string& t1, bool forced, const std::string& t2,
                                               const std::string& t3, const std::string& t4) {
    TrackInHouseEvent("sysops", "fue_disabled", forced ? "forced" : "natural", "", t1, "", t2, t3, t4);
}

// The arguments are not sent in the order given: t2 and t3 come first, then t1. This keeps t1 in
// position five, where the other two first-use events have it, while t4 fills position six, which
// they leave empty.
void KestovaAnalyticsManager::TrackFUEWin(const std::string& t1, const std::string& t2, const std::string& t3,
                                          const std::string& t4, const std::string& t5, const std::string& t6,
                                          const std::string& t7) {
    TrackInHouseEvent("sysops", "fue_win", t2, t3, t1, t4, t5, t6, t7);
}

// Sends nothing. It only keeps the three VIP values as text for later events, so it has to run
// before an event that should carry them: TrackAppsFlyerEventWithParams reads m_vipTier from here.
void KestovaAnalyticsManager::TrackVIPEvent(const std::string&, int tier, int64_t statusPoints,
                                            int64_t rewardPoints, const std::string&, const std::string&,
                                            const std::string&) {
    m_vipTier = std::to_string(tier);
    m_vipStatusPoints = std::to_string(statusPoints);
    m_vipRewardPoints = std::to_string(rewardPoints);
}

// The new tier becomes part of the event name, so tier 3 gives "vip_tierup_3". The stored
// m_vipTier is not touched; it changes only when TrackVIPEvent is called. The unnamed parameters
// are not sent.
void KestovaAnalyticsManager::TrackVIPTierUp(int tier, const std::string&, int64_t, int64_t,
                                             const std::string& t2, const std::string& t3,
                                             const std::string& t4) {
    TrackAnalyticsEvent("game_action", "vip_tierup", "vip_tierup_" + std::to_string(tier), "", "", "", t2, t3,
                        t4, 3);
}

void KestovaAnalyticsManager::TrackVideoBonus(const std::string& t1, const std::string& t2,
                                              const std::string& t3, const std::string& t4,
                                              const std::string& t5, const std::string& t6,
                                              const std::string& t7, const std::string& t8) {
    TrackInHouseEvent("video_bonus", t1, t2, t3, t4, t5, t6, t7, t8);
}

// Seven texts fill eight positions: the sixth is left empty so that t5 to t7 stay in the last
// three.
void KestovaAnalyticsManager::TrackMetaGameEvent(const std::string& t1, const std::string& t2,
                                                 const std::string& t3, const std::string& t4,
                                                 const std::string& t5, const std::string& t6,
                                                 const std::string& t7) {
    TrackInHouseEvent("ticket_metagame", t1, t2, t3, t4, "", t5, t6, t7);
}

// Each card selection starts a new round id, made of the in-house session id and the current time:
// session "abc" at time 1700 gives "abc_1700". Two selections in one session that read the same
// time get the same id.
void KestovaAnalyticsManager::TrackCardSelect(const std::string& t1, const std::string& t2,
                                              const std::string& t3, const std::string& t4,
                                              const std::string& t5, const std::string& t6,
                                              TrackingTarget target) {
    // Set before the action is tracked, so that the new id is already in place when the selection
    // is sent.
    m_roundId = GetInhouseSessionId() + "_" + std::to_string(Now());
    TrackInhousePlayerAction(card_select, t1, t2, t3, t4, t5, t6, target, "");
}

// Sent only when the in-house tracker exists. The elapsed loading time is worked out at the moment
// of the call.
void KestovaAnalyticsManager::TrackForceReload() {
    if (m_inHouse) SendSysRecord("sysops", "loading", "force_reload", ElapsedLoadingText());
}

void KestovaAnalyticsManager::TrackKSIDGenerated() {
    if (m_inHouse) SendSysRecord("game_action", "ks_id generated", "");
}

// Collects the player's values at the moment of the call. Level, VIP tier, joining date and the
// near property come from members that other calls fill, so the event carries whatever was last
// stored there.
void KestovaAnalyticsManager::TrackAppsFlyerEventWithParams(const std::string& name) {
    if (!m_appsFlyer) return;
    // Stays empty unless every step below succeeds: a user manager, a user, a parameter dictionary
    // and a text under "monetization_factor". A value of another type fails the cast and also
    // leaves it empty; the event is sent either way.
    std::string monetization;
    if (KSUserDataManager* users = KSUserDataManager::GetInstance()) {
        if (KSUserData* user = users->getKSUserObject()) {
            if (engine::Dictionary* parameters = user->getParameters()) {
                if (auto* value =
                        dynamic_cast<engine::String*>(parameters->objectForKey("monetization_factor")))
                    monetization = value->getString();
            }
        }
    }
    // The casino manager must exist by now, since its currency is read with no null check. The
    // in-house tracker may be absent, in which case the user id is sent as an empty text.
    m_appsFlyer->TrackEventWithName(name, m_level, monetization, m_vipTier,
                                    std::to_string(KSCasinoManager::GetInstance()->GetPrimaryCurrency()),
                                    std::to_string(m_joiningDateForSKAAN), GetInhouseSessionId(),
                                    m_propertyIsNear, m_inHouse ? m_inHouse->getUserID() : std::string());
}

// The number is ignored. Only the text is passed on, and it goes to the tracker held in
// m_appsFlyer.
void KestovaAnalyticsManager::UpdateAdjustConversionValue(int, const std::string& text) {
    if (m_appsFlyer) m_appsFlyer->UpdatePostBackConversionValue(text);
}

void KestovaAnalyticsManager::TrackAAMEvent(const std::string& name) {
    if (m_advanced) m_advanced->TrackStandardEvent(name);
}

// Overwrites the earlier start, so a time measured from it counts from the latest call.
void KestovaAnalyticsManager::SetMachineLoadingStartTime() {
    m_machineLoadingStart = Now();
}

}  // namespace kestova
