// The weekly leaderboard on the client: the player's level bucket, the
// player's standing, win reports, the period countdown and the end-of-period
// reward status, and the flags through which the lobbies, buttons, screens
// and animations surface the board. The hub creates the one manager and holds
// its reference; the manager owns its standing records and the last reply.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "leaderboards/KSUserLeaderboardData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kestova {

enum LeaderBoardWinType { HIGHEST_WIN = 0, CUMMULATIVE_WIN = 1 };

class KSLeaderboardManager : public engine::Object {
public:
    static constexpr const char* kWeeklyType = "weekly";
    static constexpr const char* kLevelBucketSheet = "levelBucketList";
    static constexpr const char* kSpinnerName = "ProgressSpinner";
    static constexpr const char* kCloseDummyNotification = "CLOSE_DUMMYLEADERBOARD_POPUP";
    static constexpr const char* kCloseLeaderboardNotification = "CLOSE_LEADERBOARD_POPUP";
    static constexpr const char* kCloseInfoNotification = "CLOSE_INFO_POPUP";
    static constexpr const char* kNotifyCloseNotification = "KSLeaderboardNotifyPopup::ClosePopup";
    static constexpr const char* kFontConfig = "LeaderboardFontConfig.json";
    static constexpr int kStatusInterval = 60;
    // The reward status travels through the server outbox under this kind.
    static constexpr const char* kRewardStatusKind = "leaderboard.rewardStatus";
    // So does every win report: the board's score, and the period's reward
    // with it, count a win once the server has it.
    static constexpr const char* kWinReportKind = "leaderboard.winReport";

    KSLeaderboardManager();
    ~KSLeaderboardManager() override;

    // Buckets first, then the player's standing.
    void InitializeLeaderboard();

    int GetCurrentLevelBucket();
    void UpdateLeaderboardBuckets();
    void UpdateLeaderboardBucket(const std::string& type);

    void GetLeaderboardData(bool showSpinner);
    void GetLeaderboardDataSuccess(engine::Object* reply);
    void GetLeaderboardDataFailed(engine::Object* reply);
    void GetUserLeaderboardData();
    void GetUserLeaderboardDataSuccess(engine::Object* reply);
    void GetUserLeaderboardDataFailed(engine::Object* reply);
    void SetUserLeaderboard(long long amount);
    // The outbox settled a win report: the server counted it, or refused it
    // for good (a JSON-RPC error refuses it too: the server answers one it
    // cannot count so). A try that did not settle is sent again under its key.
    void SetUserLeaderboardDataSuccess(engine::Object* reply);
    void SetUserLeaderboardDataFailed(engine::Object* reply);
    void SetUserLeaderboardDataNotSettled(engine::Object* failure);
    // A reload dropped the server calls in flight: a board call among them
    // no longer owns the loader and ends without a board to show (the outbox
    // sends a win report again itself).
    void CallsBlocked();
    // Registers the reward status's and the win reports' handlers; they find
    // the hub's manager when they run.
    static void RegisterWithOutbox();
    void OnLeaderBoardTimeOut();
    void OnLeaderBoardTimeOutSuccess(engine::Object* reply);
    void OnLeaderBoardTimeOutFailed(engine::Object* reply);

    void ShowLeaderboard(bool afterRankUp);
    void ShowLoaderWhenResponseInProgress();
    void ShowLeaderboardResponseFailPopup();
    void ShowLeaderboardInfoPopup();
    void CloseLeaderboardInfoPopup();
    void CloseLeaderboardInfoPopupFromButton(engine::Object* unused);
    void TriggerNotifyPopup(engine::Dictionary* reply);

    void UpdateStatus();
    // The type whose stored score the amount would replace, or empty. The
    // stored scores change only when the server accepts the report.
    std::string GetLeaderboardTimeRange(long long amount);
    KSUserLeaderboardData* GetPrevLeaderboardData() { return m_prevData.get(); }
    // The player's standing of the type at the index (null outside the list).
    KSUserLeaderboardData* GetUserLeaderboardRecord(size_t index);

    virtual int64_t getLeaderboardEndTime() { return m_endTime; }
    virtual int64_t getLeaderboardRemainingTime() { return m_remainingTime; }
    virtual int64_t getLeaderboardEndTimeAtInitialisation() { return m_endTimeAtInit; }
    virtual std::string getUserRank() { return m_userRank; }
    virtual std::string getPicFolderName() { return m_picFolderName; }
    virtual void setPicFolderName(const std::string& name) { m_picFolderName = name; }
    virtual std::vector<std::string> getLeaderboardTypes() { return m_types; }
    virtual bool getShowRankUpAnimation() { return m_showRankUpAnimation; }
    virtual void setShowRankUpAnimation(bool show) { m_showRankUpAnimation = show; }
    virtual bool getRankUpTriggered() { return m_rankUpTriggered; }
    virtual void setRankUpTriggered(bool triggered) { m_rankUpTriggered = triggered; }
    virtual bool getTriggeredWithClick() { return m_triggeredWithClick; }
    virtual void setTriggeredWithClick(bool click) { m_triggeredWithClick = click; }
    virtual bool getShowWeeklyWinner() { return m_showWeeklyWinner; }
    virtual void setShowWeeklyWinner(bool show) { m_showWeeklyWinner = show; }
    virtual bool getIsLeaderboardOpen() { return m_leaderboardOpen; }
    virtual void setIsLeaderboardOpen(bool open) { m_leaderboardOpen = open; }
    virtual bool getLeaderboardAfterRankUp() { return m_afterRankUp; }
    virtual void setLeaderboardAfterRankUp(bool after) { m_afterRankUp = after; }
    virtual bool getLeaderboardResponseFailed() { return m_responseFailed; }
    virtual void setLeaderboardResponseFailed(bool failed) { m_responseFailed = failed; }
    virtual bool getRefreshBtnClicked() { return m_refreshClicked; }
    virtual void setRefreshBtnClicked(bool clicked) { m_refreshClicked = clicked; }
    virtual engine::Dictionary* getResponseDic() { return m_responseDic; }
    // Retains the new dictionary, then releases the old one.
    virtual void setResponseDic(engine::Dictionary* reply);
    virtual LeaderBoardWinType getLeaderboardWinType() { return m_winType; }
    virtual void setLeaderboardWinType(LeaderBoardWinType type) { m_winType = type; }

    // What reached the manager so far, for the callers' own checks: the
    // start-ups, the wins handed in, the per-frame calls and the board
    // requests.
    int GetStartCount() const { return m_starts; }
    const std::vector<int64_t>& GetReportedWins() const { return m_receivedWins; }
    void ClearReportedWins() { m_receivedWins.clear(); }
    int GetStatusUpdateCount() const { return m_statusUpdates; }
    int GetShowRequestCount() const { return m_showRequests; }
    bool IsBoardRequestInProgress() const { return m_boardRequestInProgress; }
    bool IsWinPending() const { return m_winPending; }
    bool IsPeriodActive() const { return m_periodActive; }

private:
    engine::Dictionary* LevelBuckets();
    std::string LevelBucketsJson();
    bool PeriodRunning();
    // A refreshed standing gets one chance: after it the win is dropped with
    // an error report when still no period runs.
    void ReportWin(int64_t amount, bool afterRefresh);
    void SendReport(long long amount, const std::string& type);
    // Whether a report of the type at least this high waits in the outbox
    // for the player signed in.
    bool HigherReportWaits(int64_t amount, const std::string& type) const;
    void ShowScreen(engine::Dictionary* reply, bool exitAtOnce);
    void TrackInfoPopup(const std::string& action);

    std::vector<std::unique_ptr<KSUserLeaderboardData>> m_records;
    std::unique_ptr<KSUserLeaderboardData> m_prevData;
    bool m_winPending = false;
    int64_t m_pendingWinAmount = 0;
    bool m_boardRequestInProgress = false;
    // The board call in flight put the custom loader up; its answer puts it away.
    bool m_boardLoaderShown = false;
    // A rank-up's end waits for the board call in flight; the board its answer
    // opens hands over to the lobby when it is closed.
    bool m_boardEndsRankUp = false;
    int m_statusCountdown = kStatusInterval;
    bool m_periodActive = false;
    int64_t m_endTime = 0;
    int64_t m_remainingTime = 0;
    int64_t m_endTimeAtInit = 0;
    std::string m_userRank;
    std::string m_picFolderName;
    std::vector<std::string> m_types;
    bool m_showRankUpAnimation = false;
    bool m_rankUpTriggered = false;
    bool m_triggeredWithClick = false;
    bool m_showWeeklyWinner = false;
    bool m_leaderboardOpen = false;
    bool m_afterRankUp = false;
    bool m_responseFailed = false;
    bool m_refreshClicked = false;
    engine::Dictionary* m_responseDic = nullptr;
    LeaderBoardWinType m_winType = HIGHEST_WIN;

    // The reports this process put in the outbox, by request key, until they
    // settle; the outbox sends them one at a time, in order.
    struct SentReport {
        int64_t amount = 0;
        std::string type;
    };
    std::map<std::string, SentReport> m_sentReports;
    // Takes the report of the entry settling now; false for one this process
    // did not send (read back after a restart: the standing read at start
    // holds what it counted).
    bool TakeSettlingReport(SentReport& taken);

    int m_starts = 0;
    std::vector<int64_t> m_receivedWins;
    int m_statusUpdates = 0;
    int m_showRequests = 0;
};

}  // namespace kestova
