/*
 * Runs the player's leaderboard from start-up to the end of a period. Start-up fills in missing
 * level buckets and asks for the player's standing, whose scores and end time then decide which
 * wins are reported through the outbox. Opening the board is a separate request; its answer shows
 * the screen at once or is kept until a rank-up animation ends, as m_afterRankUp and
 * m_boardEndsRankUp decide. UpdateStatus has to be called regularly, because it notices the
 * period's end and has the reward status requested.
 */
#include "leaderboards/KSLeaderboardManager.h"

#include "account/KSFacebookAdapter.h"
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRString.h"
#include "framework/ui/KSGenericPopup.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "leaderboards/KSLeaderboardNotifyPopupModel.h"
#include "leaderboards/KSLeaderboardNotifyPopupView.h"
#include "leaderboards/LeaderboardScreen.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSGenericUtils.h"
#include "rewards/system/KSRewardingSystem.h"

#include <algorithm>
#include <utility>

namespace kestova {

namespace {

// The two board queries go out as plain calls, and a failed one is not repeated by itself. The win
// report and the reward status go through the outbox, which keeps them until they are settled.
constexpr const char* kGetBoard = "Leaderboard.getLeaderBoard";
constexpr const char* kGetUserBoard = "Leaderboard.getUserLeaderBoard";
constexpr const char* kSetBoard = "Leaderboard.setLeaderBoard";
constexpr const char* kRewardStatus = "Leaderboard.getLeaderBoardRewardStatus";

// Replies carry other players' names and ids: they are logged in debug
// builds only.
void LogReply(const char* format, engine::Object* reply) {
#ifndef NDEBUG
    // The reply is turned into JSON only inside this branch, so release builds don't pay for it;
    // the casts below keep the unused parameters from raising warnings there.
    engine::log(format, zobrin::ZBRJSONParser::GetJsonString(reply).c_str());
#else
    (void)format;
    (void)reply;
#endif
}

// Can be null, so each caller checks it; the two helpers below then answer time 0 and an empty id.
KSUserDataManager* Users() {
    return KSGame::GetUserDataManager();
}

int64_t ServerNow() {
    KSUserDataManager* users = Users();
    return users ? users->GetCurrentServerTime() : 0;
}

std::string UserIdWithPrefix() {
    KSUserDataManager* users = Users();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

int64_t Int64Text(engine::Dictionary* from, const char* key) {
    return zobrin::StringToNumber<long long>(zobrin::TextMember(from, key));
}

void Post(const char* name) {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name);
}

void ReportError(const std::string& title, const std::string& message) {
    KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(title, message,
                                                            KSInhouseErrorTracker::GetFrameworkOwner());
}

}  // namespace

// Each entry of m_types gets a record at the same index, and the methods below pair the two by
// index alone. A type added or moved after construction would need the same change in m_records.
KSLeaderboardManager::KSLeaderboardManager()
    : m_prevData(std::make_unique<KSUserLeaderboardData>()), m_types{kWeeklyType} {
    RegisterWithOutbox();
    for (size_t i = 0; i < m_types.size(); ++i)
        m_records.push_back(std::make_unique<KSUserLeaderboardData>());
    // Stands for a standing not yet received. No rank of 0 or more is below -1, so a win report
    // that settles before the standing arrives starts no rank-up animation.
    m_prevData->rank = -1;
    m_remainingTime = 0 - ServerNow();
    // An empty reply, so that a dictionary is there even before the first board answer. The
    // reference from new is the one that setResponseDic later replaces or the destructor releases.
    m_responseDic = new engine::Dictionary();
}

KSLeaderboardManager::~KSLeaderboardManager() {
    engine::safeRelease(m_responseDic);
}

void KSLeaderboardManager::setResponseDic(engine::Dictionary* reply) {
    engine::assignRetained(m_responseDic, reply);
}

// The record stays owned by the manager; an index past the last type gives null.
KSUserLeaderboardData* KSLeaderboardManager::GetUserLeaderboardRecord(size_t index) {
    return index < m_records.size() ? m_records[index].get() : nullptr;
}

// The buckets come first because the standing request sends them: the other way round, a new
// player's request would go out without a bucket.
void KSLeaderboardManager::InitializeLeaderboard() {
    ++m_starts;
    UpdateLeaderboardBuckets();
    GetUserLeaderboardData();
}

// ---- Level buckets ------------------------------------------------------------

engine::Dictionary* KSLeaderboardManager::LevelBuckets() {
    // The dictionary belongs to the player's record, so what callers write into it changes that
    // record directly. Null means that there is no record or no buckets.
    KSUserData* record = KSGame::GetUserData();
    return record ? record->GetLeaderboardLevelBucket() : nullptr;
}

std::string KSLeaderboardManager::LevelBucketsJson() {
    engine::Dictionary* buckets = LevelBuckets();
    return buckets ? zobrin::ZBRJSONParser::GetJsonString(buckets) : std::string("{}");
}

// The last row in sheet order whose level is not above the player's wins, so the rows have to be
// sorted by rising level. With rows of level 1, 10 and 50 for buckets 1, 2 and 3, level 12 passes
// the first two and gives 2. Without a sheet or a matching row the answer is 0.
int KSLeaderboardManager::GetCurrentLevelBucket() {
    const int64_t level = KSCasinoManager::GetInstance()->GetCurrentLevel();
    int bucket = 0;
    KSGameDataManager* data = KSGameDataManager::GetInstance();
    engine::Array* rows = data ? data->getSheetData(kLevelBucketSheet) : nullptr;
    if (!rows) return bucket;
    for (unsigned int i = 0; i < rows->count(); ++i) {
        auto* row = dynamic_cast<engine::Dictionary*>(rows->objectAtIndex(i));
        if (!row) continue;
        if (Int64Text(row, "level") <= level)
            bucket = zobrin::StringToNumber<int>(zobrin::TextMember(row, "levelBucket"));
    }
    return bucket;
}

void KSLeaderboardManager::UpdateLeaderboardBuckets() {
    engine::Dictionary* buckets = LevelBuckets();
    if (!buckets) return;
    for (const std::string& type : m_types) {
        // A bucket below 1 counts as not yet assigned. One already set is kept here even if the
        // player's level has risen since; only a standing with a score of 0 has it worked out
        // again.
        if (zobrin::StringToNumber<int>(zobrin::TextMember(buckets, type.c_str())) < 1)
            UpdateLeaderboardBucket(type);
    }
}

// Replaces the bucket whatever it was, in memory only. Saving is left to the caller, as
// GetUserLeaderboardDataSuccess does.
void KSLeaderboardManager::UpdateLeaderboardBucket(const std::string& type) {
    engine::Dictionary* buckets = LevelBuckets();
    if (!buckets) return;
    buckets->setObject(zobrin::ZBRString::createWithString(std::to_string(GetCurrentLevelBucket())), type);
}

// ---- The board --------------------------------------------------------------------

void KSLeaderboardManager::GetLeaderboardData(bool showSpinner) {
    // Stays set until an answer, a failure or CallsBlocked clears it.
    // ShowLoaderWhenResponseInProgress reads it to tell a board still on its way from one already
    // stored.
    m_boardRequestInProgress = true;
    // A failure of an earlier request must not keep this board from opening.
    m_responseFailed = false;
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSLeaderboardManager::GetLeaderboardDataSuccess), this,
        engine::callfuncO_selector(&KSLeaderboardManager::GetLeaderboardDataFailed), kGetBoard,
        UserIdWithPrefix(), LevelBucketsJson(), zobrin::JSONRPCClient::kParamsEnd);
    if (showSpinner) {
        // Notes that a loader is up for this board, so a good answer hides the loader only when
        // the board's own request or the rank-up's end showed it.
        m_boardLoaderShown = true;
        KSGenericUtils::GetInstance()->ShowCustomLoader(kSpinnerName);
    }
}

// Stores a usable reply first, then decides whether to show it. With m_afterRankUp set the board
// is only kept, and ShowLoaderWhenResponseInProgress opens it later; otherwise the placeholder is
// closed and the screen opens now.
void KSLeaderboardManager::GetLeaderboardDataSuccess(engine::Object* reply) {
    LogReply("Success Response %s", reply);
    m_boardRequestInProgress = false;
    auto* answer = dynamic_cast<engine::Dictionary*>(reply);
    if (!answer) {
        // A result that is no board (an array, a text) can show nothing:
        // the loader goes and the player is told, as for a failed call.
        GetLeaderboardDataFailed(reply);
        return;
    }
    m_responseFailed = false;
    setResponseDic(answer);
    engine::Dictionary* weekly = zobrin::DictionaryMember(answer, kWeeklyType);
    m_endTime = Int64Text(weekly, "endTime");
    // Lets UpdateStatus act once more when the end time just stored is reached.
    m_periodActive = true;
    m_userRank = zobrin::TextMember(weekly, "userRank");
    // Copied before the flag is cleared, because the hiding below and the rank-up branch both need
    // to know whether a loader was up when the answer came.
    const bool loaderShown = m_boardLoaderShown;
    m_boardLoaderShown = false;
    // The loader goes with the answer, not with the board's screen: the board
    // may wait in the popup queue behind a popup the player has to close.
    if (loaderShown) KSGenericUtils::GetInstance()->HideCustomLoader();
    if (m_afterRankUp) {
        // A rank-up asked for the board after a tap had put the placeholder
        // up: the board waits for the animation's end, the player must not.
        if (loaderShown) Post(kCloseDummyNotification);
        return;
    }
    if (m_boardEndsRankUp) {
        // The rank-up's end waited for this board: its close ends the rank-up.
        m_boardEndsRankUp = false;
        m_afterRankUp = true;
    }
    Post(kCloseDummyNotification);
    ShowScreen(answer, false);
}

// Also takes answers that are no dictionary. m_responseFailed keeps the end of a rank-up from
// showing the board stored by an earlier request; the next GetLeaderboardData clears it.
void KSLeaderboardManager::GetLeaderboardDataFailed(engine::Object* reply) {
    engine::log("Leaderboard Data Failed");
    LogReply("Failed Response %s", reply);
    m_triggeredWithClick = false;
    m_boardRequestInProgress = false;
    m_boardLoaderShown = false;
    m_responseFailed = true;
    ShowLeaderboardResponseFailPopup();
}

void KSLeaderboardManager::ShowScreen(engine::Dictionary* reply, bool exitAtOnce) {
    KSGame::GetInstance()->LoadPopup(new LeaderboardScreen(reply, exitAtOnce), false, false);
}

// Without a rank-up the loader is shown and the answer opens the board. After a rank-up the board
// is fetched without a loader, and its answer waits. Either way a wait left from an earlier
// rank-up is dropped.
void KSLeaderboardManager::ShowLeaderboard(bool afterRankUp) {
    ++m_showRequests;
    m_afterRankUp = afterRankUp;
    m_boardEndsRankUp = false;
    GetLeaderboardData(!afterRankUp);
}

// Brings up the board once a rank-up is over. Nothing is shown when a weekly winner is due or the
// request failed; a board still on its way gets a loader, and one already here is shown from the
// stored reply.
void KSLeaderboardManager::ShowLoaderWhenResponseInProgress() {
    if (m_showWeeklyWinner) return;
    if (m_boardRequestInProgress) {
        // With this flag still set the coming answer would only be stored. Clearing it and setting
        // m_boardEndsRankUp makes GetLeaderboardDataSuccess open the screen itself and then mark
        // it as following a rank-up.
        m_afterRankUp = false;
        m_boardEndsRankUp = true;
        m_boardLoaderShown = true;
        KSGenericUtils::GetInstance()->ShowCustomLoader(kSpinnerName);
        return;
    }
    if (m_responseFailed) return;
    ShowScreen(m_responseDic, true);
}

// The loader and the placeholder go before the popup is loaded; otherwise closing the popup would
// leave the player facing a screen whose buttons do nothing.
void KSLeaderboardManager::ShowLeaderboardResponseFailPopup() {
    KSGenericUtils::GetInstance()->HideCustomLoader();
    Post(kCloseDummyNotification);
    zobrin::KSGenericPopupConfiguration configuration;
    configuration.showCloseButton = true;
    configuration.size = 1;
    configuration.widgetLayoutName = "LeaderboardResponseFailPopup_layout_widget";
    configuration.fontConfigFileName = kFontConfig;
    KSGame::GetInstance()->LoadPopup(new zobrin::KSGenericPopup(&configuration), false, false);
}

// The rank sent is the text of the last board answer, not the number kept from the standing.
void KSLeaderboardManager::TrackInfoPopup(const std::string& action) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(
        "leaderboard_info", action, "open_from_leaderboard", m_userRank,
        std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()),
        std::to_string(casino->GetSecondaryCurrency()), 3, "");
}

// The "GotItBtn" button and the popup's own close action both lead to CloseLeaderboardInfoPopup,
// which tracks the close and posts the notification named in the configuration. The button goes
// through a method of its own because its callback takes an object.
void KSLeaderboardManager::ShowLeaderboardInfoPopup() {
    zobrin::KSGenericPopupConfiguration configuration;
    configuration.showCloseButton = true;
    configuration.size = 1;
    configuration.widgetLayoutName = "KSLeaderboardInfoPopup_layout_widget";
    configuration.fontConfigFileName = kFontConfig;
    configuration.closeNotificationName = kCloseInfoNotification;
    engine::Dictionary* buttons = engine::Dictionary::create();
    auto* gotIt = new zobrin::KSGenericPopupButtonData(
        this, engine::callfuncO_selector(&KSLeaderboardManager::CloseLeaderboardInfoPopupFromButton));
    buttons->setObject(gotIt, "GotItBtn");
    // Gives up the reference from new, leaving the button data to the dictionary.
    gotIt->release();
    configuration.buttons = buttons;
    TrackInfoPopup("click");
    auto* popup = new zobrin::KSGenericPopup(&configuration);
    popup->SetCloseAction(this, engine::callfunc_selector(&KSLeaderboardManager::CloseLeaderboardInfoPopup));
    KSGame::GetInstance()->LoadPopup(popup, true, false);
}

void KSLeaderboardManager::CloseLeaderboardInfoPopupFromButton(engine::Object*) {
    CloseLeaderboardInfoPopup();
}

void KSLeaderboardManager::CloseLeaderboardInfoPopup() {
    TrackInfoPopup("close");
    Post(kCloseInfoNotification);
}

// Told to a player who has the board open when the period ends and whose reward status is off; the
// reply is handed to the popup's model.
void KSLeaderboardManager::TriggerNotifyPopup(engine::Dictionary* reply) {
    zobrin::KSGenericPopupConfiguration configuration;
    configuration.showCloseButton = true;
    configuration.size = 1;
    configuration.widgetLayoutName = "KSLeaderboardNotifyPopup_layout_widget";
    configuration.fontConfigFileName = kFontConfig;
    configuration.useCustomWidget = true;
    configuration.closeNotificationName = kNotifyCloseNotification;
    configuration.customWidgetModel = new KSLeaderboardNotifyPopupModel(&configuration, reply);
    configuration.customWidgetView = new KSLeaderboardNotifyPopupView("KSLeaderboardNotifyPopupView");
    KSGame::GetInstance()->LoadPopup(new zobrin::KSGenericPopup(&configuration), true, false);
}

// ---- The player's standing ----------------------------------------------------------

void KSLeaderboardManager::GetUserLeaderboardData() {
    // No loader: the player does not wait for the standing, so its answer
    // leaves alone a loader another call put up.
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSLeaderboardManager::GetUserLeaderboardDataSuccess), this,
        engine::callfuncO_selector(&KSLeaderboardManager::GetUserLeaderboardDataFailed), kGetUserBoard,
        UserIdWithPrefix(), LevelBucketsJson(), zobrin::JSONRPCClient::kParamsEnd);
}

// Refreshes scores, rank and end time, then retries a win that was waiting for them. The retry
// runs even when the reply is no dictionary; the win is then judged by the values already held.
void KSLeaderboardManager::GetUserLeaderboardDataSuccess(engine::Object* reply) {
    if (auto* answer = dynamic_cast<engine::Dictionary*>(reply)) {
        LogReply("GetUserLeaderboardDataSuccess: %s", answer);
        engine::Dictionary* current = zobrin::DictionaryMember(answer, "currentUserData");
        for (size_t i = 0; i < m_types.size(); ++i) {
            engine::Dictionary* entry = zobrin::DictionaryMember(current, m_types[i].c_str());
            KSUserLeaderboardData* record = m_records[i].get();
            record->score = Int64Text(entry, "coins");
            record->rank = zobrin::StringToNumber<int>(zobrin::TextMember(entry, "userRank"));
            // Kept apart from the records as the standing that a later report's rank is compared
            // with. With several types the last one would remain here.
            m_prevData->score = record->score;
            m_prevData->rank = record->rank;
            // No win counted yet in this period, so the bucket may still follow the player's
            // current level and is saved. With any other score it stays as it is.
            if (record->score == 0) {
                UpdateLeaderboardBucket(m_types[i]);
                if (KSUserDataManager* users = Users()) users->SaveModifiedUserData();
            }
        }
        m_endTime = Int64Text(current, "endTime");
        m_periodActive = true;
        // Only a standing sets this value, while a board answer sets m_endTime alone. The two
        // therefore differ when a board brings a new end time first, and PeriodRunning tells them
        // apart.
        m_endTimeAtInit = m_endTime;
    }
    // The pending state is cleared before the retry, and the true argument keeps ReportWin from
    // asking for another standing, so one win cannot start an endless chain of requests.
    if (m_winPending) {
        m_winPending = false;
        const int64_t amount = m_pendingWinAmount;
        m_pendingWinAmount = 0;
        ReportWin(amount, true);
    }
}

void KSLeaderboardManager::GetUserLeaderboardDataFailed(engine::Object*) {
    engine::log("GetUserLeaderboardDataFailed");
    // Without a waiting win the failure is only logged. A waiting win cannot be judged without the
    // standing, so it is filed as dropped.
    if (!m_winPending) return;
    m_winPending = false;
    ReportError("Leaderboard win dropped", "The standing request failed; pending win " +
                                               std::to_string(m_pendingWinAmount) + " not reported");
    m_pendingWinAmount = 0;
}

// ---- Win reports ------------------------------------------------------------------

std::string KSLeaderboardManager::GetLeaderboardTimeRange(long long amount) {
    // Walks from the last type to the first. CUMMULATIVE_WIN runs to the end and so answers the
    // first type. HIGHEST_WIN stops at the first type met whose stored score is below the win:
    // with one type at 500, a win of 501 gives that type and a win of 500 gives an empty text.
    std::string result;
    for (size_t n = m_types.size(); n-- > 0;) {
        if (m_winType == CUMMULATIVE_WIN) {
            result = m_types[n];
            continue;
        }
        if (m_records[n]->score < amount) {
            result = m_types[n];
            break;
        }
    }
    return result;
}

bool KSLeaderboardManager::PeriodRunning() {
    // With an end of 1000 confirmed by the standing, this holds at 999 and no longer at 1000. If a
    // board answer then moves the end to 2000 it still fails, because the stored scores date from
    // before that change; a fresh standing makes both values 2000.
    return ServerNow() < m_endTime && m_endTime == m_endTimeAtInit;
}

void KSLeaderboardManager::SetUserLeaderboard(long long amount) {
    m_receivedWins.push_back(amount);
    ReportWin(amount, false);
}

void KSLeaderboardManager::ReportWin(int64_t amount, bool afterRefresh) {
    if (!PeriodRunning()) {
        if (afterRefresh) {
            // The fresh standing still shows no running period: one refresh per win.
            ReportError("Leaderboard win dropped",
                        "No running period after a refresh; win " + std::to_string(amount) + " not reported");
            return;
        }
        // The win is held while the standing is fetched, and either of that request's two handlers
        // ends the wait.
        m_winPending = true;
        m_pendingWinAmount = amount;
        GetUserLeaderboardData();
        return;
    }
    const std::string type = GetLeaderboardTimeRange(amount);
    // The win beats no stored score, so there is nothing to send.
    if (type.empty()) return;
    // The stored score moves only when a report settles: a best still on its
    // way already covers a lower win.
    if (m_winType == HIGHEST_WIN && HigherReportWaits(amount, type)) return;
    SendReport(amount, type);
}

void KSLeaderboardManager::SendReport(long long amount, const std::string& type) {
    // The report has the same keys with or without a Facebook login; without one, the name and the
    // id are empty texts.
    engine::Dictionary* report = engine::Dictionary::create();
    report->setObject(zobrin::ZBRString::createWithString(UserIdWithPrefix()), "userId");
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    KSUserDataManager* users = Users();
    if (facebook && facebook->IsLoggedIn()) {
        report->setObject(zobrin::ZBRString::createWithString(facebook->GetFirstName()), "firstName");
        report->setObject(zobrin::ZBRString::createWithString(users ? users->GetUserId() : std::string()),
                          "fbid");
    } else {
        report->setObject(zobrin::ZBRString::createWithString(""), "firstName");
        report->setObject(zobrin::ZBRString::createWithString(""), "fbid");
    }
    report->setObject(zobrin::ZBRString::createWithString(""), "avatarId");
    report->setObject(zobrin::ZBRString::createWithLongLong(amount), "coins");
    engine::Dictionary* buckets = LevelBuckets();
    // The bucket goes out as stored for this type, not worked out from the current level, so it
    // matches what the board requests send.
    engine::Object* bucket = buckets ? buckets->objectForKey(type) : nullptr;
    report->setObject(bucket ? bucket : zobrin::ZBRString::createWithString(""), "levelBucket");
    const std::string winType = m_winType == CUMMULATIVE_WIN ? "CUMMULATIVE_WIN" : "HIGHEST_WIN";

    // A resend carries the same body under the same key: the server counts
    // the win once however many tries reach it.
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    const std::string key = zobrin::ServerOutbox::GetInstance()->SendSigned(
        kWinReportKind, kSetBoard, users ? users->getFBSecretKey() : std::string(), ServerNow(),
        zobrin::ZBRJSONParser::GetJsonString(report), type, utils->GetPlatform(), utils->GetGameVersion(),
        winType, zobrin::JSONRPCClient::kParamsEnd);
    // Remembered under the outbox's key, because the reply is not relied on to name the amount or
    // type; TakeSettlingReport finds them again by this key.
    m_sentReports[key] = {amount, type};
}

bool KSLeaderboardManager::HigherReportWaits(int64_t amount, const std::string& type) const {
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    // With a report of 500 waiting, a win of 300 or of another 500 of the same type is covered and
    // not sent, while 700 is sent.
    for (const auto& sent : m_sentReports) {
        // Another player's best, held until they sign in again, covers nothing of this player's.
        if (sent.second.type != type || sent.second.amount < amount ||
            outbox->IsHeldForAnotherPlayer(sent.first))
            continue;
        return true;
    }
    return false;
}

bool KSLeaderboardManager::TakeSettlingReport(SentReport& taken) {
    // Works only while the outbox is settling an entry, as that entry's key is the link to the
    // report. The report is removed, so it can be taken once per answer. False also covers reports
    // sent before a restart, since m_sentReports is filled only by this run's sends.
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    auto sent = entry ? m_sentReports.find(entry->key) : m_sentReports.end();
    if (sent == m_sentReports.end()) return false;
    taken = sent->second;
    m_sentReports.erase(sent);
    return true;
}

void KSLeaderboardManager::SetUserLeaderboardDataSuccess(engine::Object* reply) {
    // The accepted amount becomes the stored score of the reported type and
    // of every type before it.
    SentReport accepted;
    if (TakeSettlingReport(accepted)) {
        auto at = std::find(m_types.begin(), m_types.end(), accepted.type);
        if (at != m_types.end()) {
            const size_t n = static_cast<size_t>(at - m_types.begin());
            for (size_t i = 0; i <= n; ++i) {
                // Reports may settle after a better one. In HIGHEST_WIN mode a stored 500 stays
                // when 300 is accepted, while CUMMULATIVE_WIN takes the accepted amount as it is.
                if (m_winType == CUMMULATIVE_WIN || m_records[i]->score < accepted.amount)
                    m_records[i]->score = accepted.amount;
            }
        }
    }
    if (auto* answer = dynamic_cast<engine::Dictionary*>(reply)) {
        LogReply("SetUserLeaderboardDataSuccess: %s", answer);
        int64_t rank = 0;
        if (zobrin::HasMember(answer, "userRank")) {
            rank = Int64Text(answer, "userRank");
            KSPlatformSDKManager::GetInstance()->SetUserAttributeLeaderboardRank(rank);
        }
        // A smaller number is a better rank: from 12 to 9 the animation is due, from 12 to 15 it
        // is not. A previous rank of 0 passes as well, since no rank could be below it.
        if (zobrin::FlagMember(answer, "isLeaderBoardEnabledUser") &&
            (rank < m_prevData->rank || m_prevData->rank == 0))
            m_showRankUpAnimation = true;
    }
}

void KSLeaderboardManager::SetUserLeaderboardDataFailed(engine::Object* reply) {
    LogReply("SetUserLeaderboardDataFailed: %s", reply);
    SentReport refused;
    // Taking the report out also stops it from covering lower wins in HigherReportWaits. The
    // stored score is left alone, so a later win is still measured against the last accepted one.
    const bool ours = TakeSettlingReport(refused);
    ReportError("Leaderboard win report failed",
                ours ? "Leaderboard.setLeaderBoard failed for " + refused.type + " win " +
                           std::to_string(refused.amount)
                     : std::string("Leaderboard.setLeaderBoard refused a win sent before a restart"));
}

void KSLeaderboardManager::SetUserLeaderboardDataNotSettled(engine::Object* failure) {
    // Nothing is lost: the outbox keeps the report and sends it again.
    LogReply("SetUserLeaderboardDataNotSettled: %s", failure);
}

void KSLeaderboardManager::CallsBlocked() {
    // The hub puts the loader away; no answer of the dropped board call comes,
    // so a rank-up's end must not wait for it with a loader of its own.
    m_boardLoaderShown = false;
    // Marked as failed, so that ShowLoaderWhenResponseInProgress returns without showing the
    // previously stored board.
    if (m_boardRequestInProgress) {
        m_boardRequestInProgress = false;
        m_responseFailed = true;
    }
}

// ---- The period -------------------------------------------------------------------

void KSLeaderboardManager::UpdateStatus() {
    ++m_statusUpdates;
    // Only the call that brings the countdown to 0 goes on to check the clock; the countdown is
    // then set to kStatusInterval again, so the check runs once in that many calls.
    if (--m_statusCountdown != 0) return;
    m_remainingTime = m_endTime - ServerNow();
    // With an end of 1000 the remaining time at 1000 is 0, which already counts as over. Clearing
    // m_periodActive first makes this happen once, until a board or standing answer sets it again.
    if (m_remainingTime < 1 && m_periodActive) {
        m_periodActive = false;
        OnLeaderBoardTimeOut();
    }
    m_statusCountdown = kStatusInterval;
}

void KSLeaderboardManager::RegisterWithOutbox() {
    // The handlers find the hub's manager when they run; a status read back
    // after a restart, with no manager yet, still lists its reward.
    zobrin::ServerOutbox::GetInstance()->RegisterKind(
        kRewardStatusKind, {[](engine::Object* reply) {
                                // With a manager the reward depends on whether the board is open.
                                // Without one the reward is passed on with false, as the manager
                                // does for a closed board.
                                if (KSLeaderboardManager* boards = KSGame::GetLeaderboardManager())
                                    boards->OnLeaderBoardTimeOutSuccess(reply);
                                else if (KSRewardingSystem* rewards = KSGame::GetRewardingSystem())
                                    if (auto* answer = dynamic_cast<engine::Dictionary*>(reply))
                                        if (zobrin::FlagMember(answer, "status"))
                                            rewards->UpdateRewardWith(answer, false);
                            },
                            [](engine::Object* reply) {
                                if (KSLeaderboardManager* boards = KSGame::GetLeaderboardManager())
                                    boards->OnLeaderBoardTimeOutFailed(reply);
                            },
                            [](engine::Object* failure) {
                                // A try that did not settle is handled like a refusal here, so the
                                // loader goes while the outbox keeps the request.
                                if (KSLeaderboardManager* boards = KSGame::GetLeaderboardManager())
                                    boards->OnLeaderBoardTimeOutFailed(failure);
                            }});
    zobrin::ServerOutbox::Handlers reports = zobrin::ServerOutbox::HandlersOf(
        &KSGame::GetLeaderboardManager, &KSLeaderboardManager::SetUserLeaderboardDataSuccess,
        &KSLeaderboardManager::SetUserLeaderboardDataFailed,
        &KSLeaderboardManager::SetUserLeaderboardDataNotSettled);
    // The server answers a report it cannot count (its digest, its
    // parameters, no period running) with a JSON-RPC error, and would answer
    // every resend so: kept, it would hold every entry behind it, the round's
    // credits among them, for good. It is filed instead.
    reports.rpcError = zobrin::ServerOutbox::RpcError::kRefuses;
    zobrin::ServerOutbox::GetInstance()->RegisterKind(kWinReportKind, std::move(reports));
}

void KSLeaderboardManager::OnLeaderBoardTimeOut() {
    // The outbox keeps the request until the server answers it; the status
    // grants the period's reward, so it is asked once per period.
    zobrin::ServerOutbox::GetInstance()->Send(kRewardStatusKind, kRewardStatus, UserIdWithPrefix(),
                                              LevelBucketsJson(), zobrin::JSONRPCClient::kParamsEnd);
    // Only a player with the board open is made to wait; the success and the failure handler both
    // take the loader down.
    if (m_leaderboardOpen) KSGenericUtils::GetInstance()->ShowCustomLoader(kSpinnerName);
}

void KSLeaderboardManager::OnLeaderBoardTimeOutSuccess(engine::Object* reply) {
    KSGenericUtils::GetInstance()->HideCustomLoader();
    // Done before the reply is checked, so even an answer that is no dictionary leaves no rank-up
    // animation due.
    if (KSLeaderboardManager* hub = KSGame::GetLeaderboardManager()) hub->setShowRankUpAnimation(false);
    LogReply("OnLeaderBoardTimeOutSuccess %s", reply);
    auto* answer = dynamic_cast<engine::Dictionary*>(reply);
    if (!answer) return;
    const bool status = zobrin::FlagMember(answer, "status");
    if (m_leaderboardOpen) {
        // The board and its info popup show the period that has ended, so they are told to close
        // before a reward or a notice is brought up.
        Post(kCloseLeaderboardNotification);
        Post(kCloseInfoNotification);
    }
    KSRewardingSystem* rewards = KSGame::GetRewardingSystem();
    // The status flag and the open board give four cases. A reward with the board open is passed
    // on with true; with the board closed it is passed on with false and m_showWeeklyWinner holds
    // back the board after a rank-up. Without a reward an open board gives the notice, and a
    // closed one gives nothing.
    if (status && m_leaderboardOpen) {
        if (rewards) rewards->UpdateRewardWith(answer, true);
    } else if (status) {
        m_showWeeklyWinner = true;
        if (rewards) rewards->UpdateRewardWith(answer, false);
    } else if (m_leaderboardOpen) {
        TriggerNotifyPopup(answer);
    }
}

void KSLeaderboardManager::OnLeaderBoardTimeOutFailed(engine::Object*) {
    // The player waits for the first try only; a try that did not settle is
    // sent again by the outbox, and a refusal ends it.
    KSGenericUtils::GetInstance()->HideCustomLoader();
    engine::log("OnLeaderBoardTimeOutSuccessFailed");
    m_showRankUpAnimation = false;
}

}  // namespace kestova
