// The user-data manager: who the player is (account, blob and Facebook ids,
// kept across launches), the player's record and its saves, the server clock,
// and the one-shot registry of widgets waiting for a user-data call. The hub
// creates the one manager and owns it; the manager keeps one reference to the
// user object, the two campaign requests and the two arrays, and none to the
// registered delegates. The request key and the push id are never logged.
// Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "framework/core/ZBRTimer.h"
#include "game/data/KSDelegateManager.h"
#include "net/jsonrpc/ZBRDataConnectionTarget.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace zobrin {
class ZBRHTTPClient;
}

namespace kestova {

class KSUserData;

// State of the reward request of the current promotion link.
enum LinkRewardStatus : int32_t {
    kLinkRewardNone = 0,
    kLinkRewardAsked = 1,
    kLinkRewardReceived = 2,
    kLinkRewardFailed = 3,
};

class KSUserDataManager : public zobrin::ZBRDataConnectionTarget {
public:
    // Widgets and systems waiting for a user-data server call; told once.
    class KSUserDataUIRefreshDelegate {
    public:
        virtual void UpdateUIAfterFetchingData(const std::string& key, bool success,
                                               engine::Object* data) = 0;

    protected:
        ~KSUserDataUIRefreshDelegate() = default;
    };

    // The hub's manager (null before the hub's start-up).
    static KSUserDataManager* GetInstance();

    // Sets every field to its start and loads the stored account id.
    KSUserDataManager();
    ~KSUserDataManager() override;

    // ---- Properties ---------------------------------------------------------------
    // The object properties keep one reference to what they hold.
    virtual KSUserData* getKSUserObject() { return m_userObject; }
    virtual void setKSUserObject(KSUserData* user);
    // The user-id prefix of the product.
    virtual std::string getPreFix() { return m_preFix; }
    virtual void setPreFix(const std::string& prefix) { m_preFix = prefix; }
    // The key of hashed requests: handed to the JSON-RPC client only.
    virtual std::string getFBSecretKey() { return m_fbSecretKey; }
    virtual void setFBSecretKey(const std::string& key) { m_fbSecretKey = key; }
    virtual zobrin::ZBRHTTPClient* getSourceCampagine() { return m_sourceCampagine; }
    virtual void setSourceCampagine(zobrin::ZBRHTTPClient* request);
    virtual zobrin::ZBRHTTPClient* getSourceCampagineUpdate() { return m_sourceCampagineUpdate; }
    virtual void setSourceCampagineUpdate(zobrin::ZBRHTTPClient* request);
    virtual LinkRewardStatus getLinkRewardStatus() { return m_linkRewardStatus; }
    virtual void setLinkRewardStatus(LinkRewardStatus status) { m_linkRewardStatus = status; }
    virtual int64_t getHBEndTime() { return m_hbEndTime; }
    virtual void setHBEndTime(int64_t endTime) { m_hbEndTime = endTime; }
    virtual engine::Array* getSweepStakesWinnerArray() { return m_sweepStakesWinnerArray; }
    virtual void setSweepStakesWinnerArray(engine::Array* winners) {
        engine::assignRetained(m_sweepStakesWinnerArray, winners);
    }
    virtual bool getOffsetSaveCalled() { return m_offsetSaveCalled; }
    virtual void setOffsetSaveCalled(bool called) { m_offsetSaveCalled = called; }
    // Also true while an offset save read back after a restart waits in the outbox.
    virtual bool getOffsetServerCallInProgress() {
        return m_offsetServerCallInProgress || OffsetSaveWaiting();
    }
    virtual void setOffsetServerCallInProgress(bool inProgress) { m_offsetServerCallInProgress = inProgress; }
    virtual bool getSetUserDataCalled() { return m_setUserDataCalled; }
    virtual void setSetUserDataCalled(bool called) { m_setUserDataCalled = called; }
    virtual bool getSetUserDataCallInProgress() { return m_setUserDataCallInProgress; }
    virtual void setSetUserDataCallInProgress(bool inProgress) { m_setUserDataCallInProgress = inProgress; }
    virtual int32_t getIsAnyLoginExist() { return m_isAnyLoginExist; }
    virtual void setIsAnyLoginExist(int32_t value) { m_isAnyLoginExist = value; }
    virtual int32_t getVerifyEmailTimer() { return m_verifyEmailTimer; }
    virtual void setVerifyEmailTimer(int32_t value) { m_verifyEmailTimer = value; }
    virtual bool getIsImmediateVerification() { return m_isImmediateVerification; }
    virtual void setIsImmediateVerification(bool value) { m_isImmediateVerification = value; }
    virtual bool getIsVerified() { return m_isVerified; }
    virtual void setIsVerified(bool value) { m_isVerified = value; }
    virtual bool getIsEmailLinked() { return m_isEmailLinked; }
    virtual void setIsEmailLinked(bool value) { m_isEmailLinked = value; }
    virtual std::string getCurrentSessionID() { return m_currentSessionID; }
    virtual void setCurrentSessionID(const std::string& sessionId) { m_currentSessionID = sessionId; }
    virtual engine::Array* getSubscriptionSaleCalendarArray() { return m_subscriptionSaleCalendarArray; }
    virtual void setSubscriptionSaleCalendarArray(engine::Array* calendar) {
        engine::assignRetained(m_subscriptionSaleCalendarArray, calendar);
    }
    virtual bool getRestoreClickedOnce() { return m_restoreClickedOnce; }
    virtual void setRestoreClickedOnce(bool value) { m_restoreClickedOnce = value; }

    // True once a request key is installed (the key itself is never shown).
    bool HasFBSecretKey() const { return !m_fbSecretKey.empty(); }

    // ---- UI-refresh registry ------------------------------------------------------------
    // One delegate per key; a later one replaces it, a null one is ignored.
    void AddUIRefreshDelegate(const std::string& key, KSUserDataUIRefreshDelegate* delegate);
    // Only when the key holds that very delegate.
    void RemoveUIRefreshDelegate(const std::string& key, KSUserDataUIRefreshDelegate* delegate);
    // Takes the entry out, then tells its delegate; nothing without an entry.
    void TriggerUIRefreshDelegate(const std::string& key, bool success, engine::Object* data);

    // ---- Identity ----------------------------------------------------------------------------
    std::string GetKSID() const { return m_ksid; }
    // The Facebook id when there is one, else the account id.
    std::string GetUserId() const;
    // The blob id every server call names the player by.
    std::string GetUserIdWithPrefix() const { return m_blobID; }
    std::string GetBlobID() const { return m_blobID; }
    // The signed-in player; the server outbox follows it, sending only that
    // player's waiting calls.
    void SetBlobID(const std::string& blobId);
    // Forgets the blob and account ids (account deletion).
    void DeleteUserData();
    // The device leaves the signed-in player for another account (the server
    // has moved it): the outbox names nobody, so that player's waiting calls,
    // and those made until the next configuration names the new player
    // (SetBlobID), wait for them. The blob id stays until then.
    void LeavePlayer();
    // Stored without any occurrence of the prefix.
    void SetFacebookID(const std::string& facebookId);
    std::string GetFacebookID() const { return m_facebookID; }
    // The id as it is given, without taking the prefix out.
    std::string getFacebookID() const { return m_facebookID; }
    void setFacebookID(const std::string& id) { m_facebookID = id; }
    // The prefix and the Facebook id, or empty without a Facebook id.
    std::string GetFacebookIDWithPrefix() const;
    std::string GetLastFBUser() const { return m_lastFBUser; }

    // The account id taken back from the device backup, when the feature is on.
    void UpdateUserIDFromBackup();
    // Empty when an id stored by this app version exists (the id set-up is
    // then completed at once); else the JSON text of the device's ids.
    std::string GetKSUserDetails();
    // The account id the initial configuration gave: stored and handed to the services.
    void KSIDAdvancedFetchCompleted(const std::string& ksid);
    // The stand-alone id request; no call when the stored ids still match.
    void GetGameIDFromServer();
    void GetGameIDFromServerSuccess(engine::Object* answer);
    void GetGameIDFromServerFailed(engine::Object* failure);
    void KSIDFetchCompleted();
    // Registers the push id with the server unless it already has it.
    void SetAPNSKeyToServer();
    void SetAPNSKeyToServerSuccess(engine::Object* answer);
    void SetAPNSKeyToServerFailed(engine::Object* failure);
    // Reports the player's level; the answers are ignored.
    void SetCurrentUserLevel(int64_t level);
    void SetCurrentUserLevelAnswered(engine::Object*) {}

    // ---- Server clock ----------------------------------------------------------------------------
    // Asks the server for its time.
    void GetServerTime();
    // The server's time now, counted on from the device clock.
    void SetServerTime(int64_t serverTime);
    int64_t GetCurrentServerTime() const;
    // The server time is counted on from the library's clock (ZBRClock).
    // That clock in milliseconds (whole seconds of a replaced source).
    static int64_t DeviceMilliseconds();

    // ---- Per-login state ---------------------------------------------------------------------------
    // Per-login values back to their start (a reload); ids, clock and registry stay.
    void ResetLocalVariables();
    // -1 before the first retention report and after each reset.
    int getRetentionCount() const { return m_retentionCount; }
    void setRetentionCount(int count) { m_retentionCount = count; }
    int64_t getDaysFromJoining() const { return m_daysFromJoining; }
    // Reward points not yet taken by the server.
    double GetKRCOffsetPoints() const { return m_krcOffsetPoints; }

    // ---- Saves and logins ---------------------------------------------------------------------------
    // The record's pending values (offsets), when it is initialised.
    void SaveModifiedUserData();
    void SaveOffsetUserData();
    // Signs out of every social login, then logs the e-mail login out
    // without a spinner (a null delegate: nobody to tell).
    void RemoveAllLogins(KSUserDataUIRefreshDelegate* refreshDelegate);
    // Logs the e-mail login out ("Web.logout"); told once under "Logout".
    static constexpr const char* kLogoutKey = "Logout";
    void Logout(KSUserDataUIRefreshDelegate* delegate, bool showSpinner);
    void LogoutSuccess(engine::Object* reply);
    void LogoutFailure(engine::Object* reply);
    // Asks the server to clear the account ("User.clearData", with the
    // digest of the prefixed user id and the platform under the request key);
    // told once under "DeleteMyAccount": true for status "200", and for
    // "404" (no such account: already deleted, its reply lost) since the call
    // names the device's own blob id. Local data stays; the hub's
    // DeleteAccount wipes it.
    static constexpr const char* kDeleteMyAccountKey = "DeleteMyAccount";
    void DeleteAccount(KSUserDataUIRefreshDelegate* delegate);
    void DeleteAccountSuccess(engine::Object* reply);
    void DeleteAccountFailed(engine::Object* reply);
    // Grants the loyalty-mall reward of the track id through the rewarding system.
    void GetRewardForLoyaltyMall(const std::string& trackId);

    // ---- Logins ----------------------------------------------------------------------------------------
    // Links a login ("facebook", "apple", "google", "email") to the account
    // ("Game.updateSocialLogin") and follows the server's verdict: linked,
    // offered a switch to the account owning it, or synced with or without a
    // reload. A provider login carries its proof ("loginToken": the Facebook
    // access token, the Apple or Google identity token). The delegate, when
    // given, is told once under "UpdateSocialLogin" after the reply's
    // handling. Each link keeps its own type and listener with its call, so
    // two links out together do not mix.
    static constexpr const char* kUpdateSocialLoginKey = "UpdateSocialLogin";
    void UpdateSocialLogin(const std::string& type, const std::string& email, const std::string& loginId,
                           KSUserDataUIRefreshDelegate* delegate);
    // Reply handlers of the latest link (its type in socialLoginType).
    void UpdateSocialLoginSuccess(engine::Object* reply);
    void UpdateSocialLoginFailure(engine::Object* reply);
    // The one listener of the next social-login update's answer, kept under
    // "CustomUpdateSocialLogin" (a later one replaces it): told once, with
    // success only for a status code of 200, then forgotten.
    static constexpr const char* kCustomUpdateSocialLoginKey = "CustomUpdateSocialLogin";
    void AddUpdateSocialLoginCustomDelegate(KSUserDataUIRefreshDelegate* delegate);
    // Only when that very delegate is registered.
    void RemoveUpdateSocialLoginCustomDelegate(KSUserDataUIRefreshDelegate* delegate);
    // The player switches to the account owning the login ("Game.syncBlobId");
    // told once under "SyncBlobID".
    static constexpr const char* kSyncBlobIDKey = "SyncBlobID";
    void SyncBlobID(const std::string& newBlobId, const std::string& oldBlobId, const std::string& loginId,
                    const std::string& email, const std::string& loginType,
                    KSUserDataUIRefreshDelegate* delegate);
    void SyncBlobIDSuccess(engine::Object* reply);
    void SyncBlobIDFailure(engine::Object* reply);
    // The Facebook profile for the blob id ("User.saveFacebookDetails"); the
    // answer's profile is merged into the player record.
    void SaveFacebookDetails(const std::string& blobId);
    void SaveFacebookDetailsSuccess(engine::Object* reply);
    void SaveFacebookDetailsFailed(engine::Object*) {}
    std::string getSocialLoginType() const { return m_socialLoginType; }
    // After loading: a switch offer stored while loading ran is cleared and
    // opens "SwitchAccountsPopup"; false when none was stored.
    bool ShowStoredSwitchAccountOffer();
    // Installs the link's own type and listener before its reply is handled.
    void PrepareSocialLoginReply(const std::string& type, KSUserDataUIRefreshDelegate* delegate);
    // A listener going away: no link update still in flight reports to it.
    void ForgetSocialLoginDelegate(KSUserDataUIRefreshDelegate* delegate);
    // The player continues with another login: the named one is logged out.
    void RemoveLoginOnContinue(const std::string& login, KSUserDataUIRefreshDelegate* delegate);

    // ---- E-mail account --------------------------------------------------------------------------------
    // Each sends its call and tells the listener under its key once: true with
    // the reply, or false with none when the call failed; the replies are the
    // callers' to read. Passwords go to the server only and are kept nowhere.
    void EmailSignUp(const std::string& email, const std::string& password, const std::string& previousEmail,
                     KSUserDataUIRefreshDelegate* delegate);
    void EmailSignIn(const std::string& email, const std::string& password,
                     KSUserDataUIRefreshDelegate* delegate);
    void IsEmailVerified(const std::string& email, KSUserDataUIRefreshDelegate* delegate);
    void UnlinkExpiredEmail(const std::string& email, KSUserDataUIRefreshDelegate* delegate);
    // For the address stored under "EMAIL_LOGGED_IN".
    void SendEmail(KSUserDataUIRefreshDelegate* delegate);
    void ForgotPassword(const std::string& email, KSUserDataUIRefreshDelegate* delegate);
    // Connects the address for the e-mail reward through the rewarding system.
    void SaveEmail(const std::string& email, const std::string& firstName, const std::string& lastName,
                   bool withoutReward, KSUserDataUIRefreshDelegate* delegate);
    void SignUpSuccess(engine::Object* reply);
    void SignUpFailure(engine::Object* reply);
    void SignInSuccess(engine::Object* reply);
    void SignInFailure(engine::Object* reply);
    void IsEmailVerifiedSuccess(engine::Object* reply);
    void IsEmailVerifiedFailure(engine::Object* reply);
    void UnlinkExpiredEmailSuccess(engine::Object* reply);
    void UnlinkExpiredEmailFailure(engine::Object* reply);
    void SendEmailSuccess(engine::Object* reply);
    void SendEmailFailure(engine::Object* reply);
    void ForgotPasswordSuccess(engine::Object* reply);
    void ForgotPasswordFailure(engine::Object* reply);
    void ValidateEmailConnectSuccess(engine::Dictionary* reply);
    void ValidateEmailConnectFailed(engine::Dictionary* reply);

    // ---- Settings-store keys the manager's sources share ---------------------------------------
    static constexpr const char* kKSIDKey = "KS_ID_KEY";
    static constexpr const char* kFacebookIDKey = "KS_FB_ID_KEY";
    static constexpr const char* kVendorIDKey = "vendorID";
    static constexpr const char* kAdvertiserIDKey = "advertiserID";
    // Rewards-club points not yet accepted by the server.
    static constexpr const char* kKRCOffsetPointsKey = "KRC_OFFSET_POINTS";

    // ---- Daily and hourly bonus status ---------------------------------------------------------
    // Outcome of an hourly-bonus call; its object is a boolean text.
    static constexpr const char* kHourlyBonusCollectNotification = "KSUserDataManager::HourlyBonusCollect";
    // A collect's first try ended without the server settling it: the claim
    // waits in the outbox and is sent again; its outcome comes as above.
    static constexpr const char* kHourlyBonusCollectWaitingNotification =
        "KSUserDataManager::HourlyBonusCollectWaiting";
    // The outbox kind of an hourly-bonus collect.
    static constexpr const char* kHourlyCollectKind = "user.hourlyCollect";
    // Posted after each refresh of the record, with its outcome.
    static constexpr const char* kRefreshUserDataSuccessNotification =
        "KSUserDataManager::RefreshUserDataSucess";
    // The daily-bonus status ("User.getDailyBonusStatus", signed); a loading step.
    void GetDailyBonusStatus();
    void GetDailyBonusStatusCallSuccess(engine::Object* answer);
    void GetDailyBonusStatusCallFailed(engine::Object* answer);
    // The hourly-bonus status, or with `collect` its collection of `amount` in
    // the reward currency; the delegate, when given, is told once under "HourlyBonus".
    // A collect goes through the server outbox; while one waits there, another
    // asks for nothing more (the waiting one claims the same bonus).
    void SetHourlyBonus(bool collect, int64_t amount, int32_t currency,
                        KSUserDataUIRefreshDelegate* delegate);
    // An hourly-bonus collect waits in the outbox to be settled.
    static bool IsHourlyCollectWaiting();
    void HourlyBonusCollectSuccess(engine::Object* answer);
    void HourlyBonusCollectFail(engine::Object* failure = nullptr);
    // A collect's entry settled: confirmed (an answer whose status is not
    // "200" pays nothing and counts as refused), or refused for good.
    void HourlyBonusCollectConfirmed(engine::Object* answer);
    void HourlyBonusCollectRefused(engine::Object* refusal = nullptr);
    // Observer of the user-data refresh that follows a collect without user data.
    void HourlyBonusUserDataRefresh(engine::Object* outcome = nullptr);
    // -1 before the first answer; 0: the daily bonus is due now.
    int64_t getDailyBonusRemainingTime() const { return m_dailyBonusRemainingTime; }
    bool getDailyBonusDue() const { return m_dailyBonusDue; }
    // The daily-bonus screen clears it once the bonus is collected.
    void setDailyBonusDue(bool due) { m_dailyBonusDue = due; }
    int32_t getDailyBonusPickedCount() const { return m_dailyBonusPickedCount; }
    int32_t getDailyBonusMultiplier() const { return m_dailyBonusMultiplier; }

    // ---- Facebook sync and account details --------------------------------------------------------
    // Sends the Facebook profile ("Device.syncToFacebook" the first time from
    // this installation, then "Device.saveFacebookDetails"); a loading step.
    void SyncWithFb();
    void SyncWithFbSuccess(engine::Object* answer);
    void SyncWithFbFailed(engine::Object* failure);
    // Sends the device's ids ("User.updateGameId") unless the server has them.
    void UpdateKSIDDetails();
    void UpdateKSIDDetailsSucess(engine::Object* answer);
    void UpdateKSIDDetailsFailed(engine::Object*) {}

    // ---- Loading and refreshing the record ("User.getData") ------------------------------------
    // The loading step of the start-up flow ("KSGameLoader::LoadingUserData").
    void GetUserDataFromServerInLoading();
    void GetUserDataFromServerInloadingSuccess(engine::Object* answer);
    void GetUserDataFromServerInloadingFailed(engine::Object* failure);
    // A refresh after the server changed the record; the tag names the
    // UI-refresh delegate waiting for it (empty: none). One asked for while
    // the same one is out (the client would drop it) is sent, untagged, once
    // that one is back; so is one after a record read while the outbox
    // settled a call, since that record may predate the call's change.
    void UserDataRefreshServer(const std::string& tag);
    void UserDataRefreshServerSuccess(engine::Object* answer);
    void UserDataRefreshServerFailed(engine::Object* failure);
    // The record's parameters alone (the live values stay).
    void UserDataParameterDictRefresh();
    void UserDataParameterDictRefreshSuccess(engine::Object* answer);
    void UserDataParameterDictRefreshFailed(engine::Object* failure);
    // A plain load. Like a refresh, a load that was out while the outbox
    // settled a call is followed by a refresh.
    void GetUserDataFromServer();
    void GetUserDataFromServerAnswered(engine::Object* answer);
    // The loading step waits to read again after an empty record; the wait
    // can be cut short (tests that step through the loading; nothing when
    // the step is not waiting).
    bool IsWaitingToConfirmNewPlayer() const { return m_newPlayerConfirmationDue; }
    void ConfirmNewPlayerNow();
    // Installs a loaded record; the other success handlers use it. An
    // answer that holds no record of the player (RecordReadInstallable) is
    // not installed: false.
    bool GetUserDataFromServerSuccess(engine::Object* answer);
    // Whether a read's answer may be installed: a record of the player, or a
    // new player's empty one while this device has installed no record of
    // the player (the highest blob version installed is kept per player in
    // the settings store). Any other answer is reported and is a failed read.
    // The loading step installs a new player's empty record only once a
    // second read confirms it; the other reads follow the loading step's
    // install (a record of the player, or a new player's confirmed), so the
    // note decides for them.
    bool RecordReadInstallable(engine::Object* answer, const char* read, bool report = true);
    // Installs the record a read answered unless that read was sent before
    // the read of the record installed last (that one is the fresher);
    // whether it did.
    bool InstallUnlessOlder(const std::string& method, engine::Object* answer);
    void GetUserDataFromServerFailed(engine::Object* failure);
    // After a refresh's reply (installed or failed): sends the one more the
    // rules of UserDataRefreshServer ask for.
    void RefreshAgainIfAsked(const std::string& method, bool installed);
    // The outbox's settled count (GetSettledCount()) when the read of the
    // record last installed by a refresh or a load was sent: that record
    // shows what the calls settled up to it changed.
    uint64_t GetRecordSettledCount() const { return m_recordSettledCount; }
    // Set once a load shows a linked e-mail login; never cleared.
    bool IsUserEmailConnected() const { return m_emailConnected; }

    // ---- Saving the record and the device information ---------------------------------------------
    // Full save ("User.setData") of the dictionary; null or empty: no call.
    void SaveUserDataToServer(engine::Dictionary* dict);
    void SaveUserDataToServerSuccess(engine::Object* answer);
    void SaveUserDataToServerFailed(engine::Object* failure);
    // The full save asked for while another was in flight, made now.
    void SendOwedFullSave();
    // Offset save ("User.setOffsetDataWithHashing", signed), through the
    // server outbox under kOffsetSaveKind. Its amounts count as sent once the
    // entry is made (the baseline takes them then), so a later offset save
    // never sends them again. SaveOffsetDataCallCompleted is posted once per
    // entry: true when the server confirms it, false when it refuses it (its
    // amounts leave the shown balances and the baseline at once, and the
    // record is read again, so the shown balances are the server's) or
    // when its first try does not settle (the entry stays and is resent;
    // whoever waits for the notice goes on).
    static constexpr const char* kOffsetSaveKind = "user.offsetSave";
    void SaveOffsetUserDataToServer(engine::Dictionary* dict);
    void SaveOffsetUserDataToServerSuccess(engine::Object* answer);
    void SaveOffsetUserDataToServerFailed(engine::Object* failure);
    void SaveOffsetUserDataNotSettled(engine::Object* failure);
    // An offset save of this player waits in the outbox.
    bool OffsetSaveWaiting();
    // The amounts of this player's offset saves waiting in the outbox, per
    // record key, summed as the server adds them.
    std::map<std::string, long long> WaitingOffsetAmounts();
    // A record the server answered: the waiting offset saves' amounts are
    // added to its numbers, so that what is shown and the baseline hold them
    // until the server has settled them (they are sent once, by their
    // entries). The record may hold an amount already, when a try was
    // applied but its reply lost: the record is then read again once the
    // last offset save has settled.
    void AddWaitingOffsets(engine::Dictionary* record);
    // The same for a partial answer (what a full save stored, a machine
    // entry's current values): only the numbers it holds take the amounts.
    void AddWaitingOffsetsToPresent(engine::Dictionary* values);
    // The server's record taken as the machine-entry refresh takes it: every
    // change the server made without this device moves the shown balances
    // too, the changes made on the device and not sent yet stay pending.
    void TakeServerRecordKeepingPending(engine::Dictionary* record);
    // The device information a full save carries until one has succeeded.
    void SetPlatform(engine::Dictionary* dict);
    void SetVersion(engine::Dictionary* dict);
    void SetDeviceModel(engine::Dictionary* dict);
    void SetNetworkInfo(engine::Dictionary* dict);
    void SetDeviceInfo(engine::Dictionary* dict);
    // The whole record and the pending reward points into the settings file.
    void SaveUserDataToLocal();

    // ---- Credits waiting for the next offset save ------------------------------------------------
    // A credit the device makes with no call of its own (the tutorial's
    // reward) reaches the server with the record's next offset save. Noted
    // per player before it is made, it survives a kill before that save and
    // a record read that puts the values back at the server's: each time the
    // record's values are set from its baseline, the note goes back on top as
    // a change not sent yet. The first offset save put in the outbox after
    // it carries it (it sends the record's whole change) and clears the note.
    void NoteCreditForNextSave(int64_t coins, int64_t energy);
    // What the signed-in player's note holds (coins, energy).
    std::pair<int64_t, int64_t> GetCreditsForNextSave() const;
    // Called once the record's values are its baseline's again; only the
    // manager's own record takes the note.
    void RestoreCreditsForNextSave(KSUserData* record);
    bool getDeviceInfoSent() const { return m_deviceInfoSent; }
    std::string getDeviceModel() const { return m_deviceModel; }
    std::string getNetworkInfo() const { return m_networkInfo; }

    // ---- Server time answers and the recall ------------------------------------------------------
    void GetServerTimeSucess(engine::Object* answer);
    void GetServerTimeFail(engine::Object* failure);
    // Asks again ("recall"); failures and rejected times ask again later,
    // backing off up to a bound; GetServerTime starts the recalls afresh.
    void UpdateServerTime();
    void UpdateServerTimeSucess(engine::Object* answer);
    void UpdateServerTimeFail(engine::Object* failure);
    int64_t GetCurrentServerTimeInMilliSeconds() const;
    // Recalls asked for since the last accepted time (or the last GetServerTime).
    int getServerTimeRecallCount() const { return m_serverTimeRecalls; }
    static constexpr int kMaxServerTimeRecalls = 6;
    static constexpr double kFirstRecallDelaySeconds = 5;
    static constexpr double kMaxRecallDelaySeconds = 300;

    // ---- Reward points, promotion links and the loyalty mall ---------------------------------
    // A launch link (its parameters are outside input) opens only what the
    // product's factories build, never raises one of the hub's own
    // state-changing events, and starts a test sale only where the deployment
    // setting below is "true" (absent: off). Every link with a new tracking id
    // claims its reward ("type" "URLReward") through the rewarding system.
    static constexpr const char* kTestSaleLinksSetting = "promotionLinkTestSales";
    // Forgets the last link's tracking id and its reward status (a new launch).
    void NewLaunchEvent();
    // A launch link arrived before loading completed and waits for its end.
    void SetNewLinkEventInQueue(bool waiting) { m_newLinkEventInQueue = waiting; }
    bool HaveNewLinkEventInQueue() const { return m_newLinkEventInQueue; }
    // Acts on the current launch parameters and asks for the link's reward.
    void GetRewardFromPromotionLink();
    std::string GetLastPromotionTrackingId() const { return m_lastPromotionTrackingId; }
    // Whether an "event" link may raise the event: the hub's own
    // state-changing events are refused.
    static bool IsLinkEventAllowed(const std::string& name);
    // The rewarding system's answers to a link's or a loyalty-mall reward. The
    // success without reward data is a failure.
    void PromotionLinkUpdateRewardSuccess(engine::Object* rewardData);
    void PromotionLinkUpdateRewardFail(engine::Object* answer);
    // Answers of a request nothing sends any more, kept with their notifications.
    void GetRewardFromPromotionLinkSuccess(engine::Object* answer);
    void GetRewardFromPromotionLinkFailed(engine::Object* answer);
    void ClaimURIReward(const std::string&) {}
    void ClaimURIRewardSuccess(engine::Object*) {}
    void ClaimURIRewardFailed(engine::Object*) {}

    // The outbox kinds of this manager's crediting calls (the reimbursement,
    // the power-up sink and the reward points); registered when a manager is
    // made, settled by whichever manager the game has then.
    static constexpr const char* kReimbursementKind = "user.reimbursement";
    static constexpr const char* kPowerupSinkKind = "user.powerupSink";
    static constexpr const char* kRewardPointsKind = "user.rewardPoints";
    static void RegisterOutboxKinds();
    // The bonus claims' kinds: the hourly-bonus collect, the welcome bonus,
    // the free-coins rewards and the VIP point reports.
    static void RegisterBonusOutboxKinds();
    // Takes an hourly answer's end time, record and analytics; false when its status refuses it.
    bool TakeHourlyAnswer(engine::Object* answer);

    // Rewards-club points: to the club when it runs, else kept pending (in
    // the settings store) and sent ("User.setRewardPoints") through the
    // server outbox, as is the unset ("User.unsetRewardPoints"); a refusal
    // changes nothing.
    void AddKestoRewardPoints(double points);
    double GetKestoRewardPoints() const { return m_totalRewardPoints; }
    // Clears the total and asks the server to unset the points.
    void ResetKestoRewardPoints();
    // A points answer without "data" changes nothing (the points stay pending).
    void AddKestoRewardPointsSuccess(engine::Object* answer);
    void AddKestoRewardPointsFailed(engine::Object*) {}
    void ResetKestoRewardPointsSuccess(engine::Object* answer) { AddKestoRewardPointsSuccess(answer); }
    void ResetKestoRewardPointsFailed(engine::Object*) {}
    void setDaysFromJoining(int64_t days) { m_daysFromJoining = days; }

private:
    // What a link of the type does while the lobby is idle after loading.
    void ActOnPromotionLink(const std::string& type, const std::string& trackingId);
    // The subscription sale, its calendar or its payment-failure popup.
    void ShowSubscriptionSaleFromLink();
    // Asks the rewarding system for the URL reward of the track id.
    void RequestURLReward(const std::string& trackId);
    void StoreRewardPoints();
    // An offset save of the record is in the outbox: the note of credits is carried.
    void CreditsForNextSaveCarried();

    // The caller the rewarding system answers for a URL reward: a separate
    // object, so that the manager's own callbacks keep their single base.
    class URLRewardCaller : public KSCustomDelegate {
    public:
        explicit URLRewardCaller(KSUserDataManager* manager) : m_manager(manager) {}
        void Succeeded(engine::Dictionary* rewardData) {
            m_manager->PromotionLinkUpdateRewardSuccess(rewardData);
        }
        void Failed(engine::Dictionary* answer) { m_manager->PromotionLinkUpdateRewardFail(answer); }

    private:
        KSUserDataManager* m_manager;  // the owner
    };
    URLRewardCaller m_urlRewardCaller{this};
    // The rewarding system's caller for the e-mail connect.
    class EmailConnectCaller : public KSCustomDelegate {
    public:
        explicit EmailConnectCaller(KSUserDataManager* manager) : m_manager(manager) {}
        void Succeeded(engine::Dictionary* reply) { m_manager->ValidateEmailConnectSuccess(reply); }
        void Failed(engine::Dictionary* reply) { m_manager->ValidateEmailConnectFailed(reply); }

    private:
        KSUserDataManager* m_manager;  // the owner
    };
    EmailConnectCaller m_emailConnectCaller{this};
    void EmailCallAnswered(const char* key, engine::Object* reply);
    void EmailCallFailed(const char* key);

    std::string m_lastPromotionTrackingId;
    bool m_newLinkEventInQueue = false;
    double m_totalRewardPoints = 0;

    // Hands the ids to analytics and the error tracker.
    void InitializeTrackersWithIds();
    // Hands the ids to the help desk and the CRM service.
    void SetServiceUserIdentifiers();

    std::map<std::string, KSUserDataUIRefreshDelegate*> m_uiRefreshDelegates;
    KSUserData* m_userObject = nullptr;
    std::string m_preFix;
    std::string m_fbSecretKey;
    zobrin::ZBRHTTPClient* m_sourceCampagine = nullptr;
    zobrin::ZBRHTTPClient* m_sourceCampagineUpdate = nullptr;
    LinkRewardStatus m_linkRewardStatus = kLinkRewardNone;
    int64_t m_hbEndTime = 0;
    engine::Array* m_sweepStakesWinnerArray = nullptr;
    bool m_offsetSaveCalled = false;
    bool m_offsetServerCallInProgress = false;
    bool m_setUserDataCalled = false;
    bool m_setUserDataCallInProgress = false;
    // A full save was asked for while another was in flight.
    bool m_fullSaveOwed = false;
    // The baseline's entries (JSON text) under the keys of the full save in
    // flight, as they were when it was sent.
    std::map<std::string, std::string> m_fullSaveBaseline;
    int32_t m_isAnyLoginExist = 0;
    int32_t m_verifyEmailTimer = 0;
    bool m_isImmediateVerification = false;
    bool m_isVerified = false;
    bool m_isEmailLinked = false;
    std::string m_currentSessionID;
    engine::Array* m_subscriptionSaleCalendarArray = nullptr;
    bool m_restoreClickedOnce = false;
    std::string m_socialLoginType;
    int64_t m_socialLoginRequestTime = 0;
    // The link actions of the login type after a handled link or move.
    void RunLinkActions(const std::string& type, const std::string& blobId, int64_t linkingTime,
                        bool afterLink);
    void TrackLinkEvent(const std::string& type, const std::string& blobId);
    void TrackLinkingTime(const std::string& type, const std::string& blobId, int64_t linkingTime);
    void TrackLinkFailure(const std::string& type, const std::string& message);
    // Out of Facebook, its id forgotten; a loading still running restarts.
    void FacebookSignOut();
    double m_krcOffsetPoints = 0;
    int64_t m_serverTime = 0;
    int64_t m_serverTimeReceivedAt = 0;
    std::string m_ksid;
    std::string m_facebookID;
    std::string m_lastFBUser;
    std::string m_blobID;
    int m_retentionCount = -1;
    int64_t m_dailyBonusRemainingTime = -1;
    bool m_dailyBonusDue = false;
    int32_t m_dailyBonusPickedCount = 0;
    int32_t m_dailyBonusMultiplier = 0;
    // An offset save was made since the last SaveOffsetDataCallCompleted.
    bool m_offsetNoticeOwed = false;
    // A record was taken with waiting offset amounts added: read it again
    // once no offset save waits.
    bool m_offsetRecordUnsure = false;
    int64_t m_daysFromJoining = 0;
    // The record read again after the last waiting offset save settled.
    void AddWaitingOffsetsTo(engine::Dictionary* record, bool presentOnly);
    void OffsetRecheckSuccess(engine::Object* answer);
    void OffsetRecheckFailed(engine::Object* failure);
    // Record reads out (refreshes and loads), by method string, with the
    // outbox's settled count when each was sent and its place among the
    // reads sent; and refreshes asked for again while out.
    struct ReadOut {
        uint64_t settled = 0;
        uint64_t order = 0;
    };
    std::map<std::string, ReadOut> m_refreshesOut;
    std::set<std::string> m_refreshesAgain;
    uint64_t m_recordSettledCount = 0;
    // The reads sent so far, and the place of the one whose record was installed last.
    uint64_t m_readsSent = 0;
    uint64_t m_recordReadOrder = 0;
    void NoteReadSent(const std::string& method);
    // The loading step's second read after an empty one.
    void SendNewPlayerConfirmationRead();
    // The player whose loading read was empty once and waits for the second
    // (empty: none); whether that read waits for its timer.
    std::string m_newPlayerReadFor;
    bool m_newPlayerConfirmationDue = false;
    // Keeps the device's note of the blob version with the device backup of
    // the account (when the feature is on), so a reinstall that restores the
    // account restores the note; and takes a higher note from the backup.
    void BackUpSeenBlobVersion();
    void RestoreSeenBlobVersionFromBackup();
    int64_t m_backedUpBlobVersion = -1;

    // ---- Loading, saving and the server-time recall ----
    // A timer that cannot outlive its target's use of it.
    struct RecallTimer {
        zobrin::ZBRTimerHandle handle;
        ~RecallTimer() { handle.invalidate(); }
    };
    // Installs the answer's time ("time" of "data") and tells analytics; false when rejected.
    bool TakeServerTime(engine::Object* answer, bool withFraction);
    void ScheduleServerTimeRecall();
    bool m_emailConnected = false;
    bool m_deviceInfoSent = false;
    std::string m_deviceModel;
    std::string m_networkInfo;
    int m_serverTimeRecalls = 0;
    RecallTimer m_serverTimeRecall;
    // A read that failed while a call the outbox settled since the installed
    // record was read (a credit the server confirmed, shown only from a
    // record read) waits for one: asked again, the wait doubling from 3 s to
    // 30 s, until a record read after the settling is installed.
    void RereadForSettledCalls();
    void RereadNow();
    double m_settledRereadWait = 0;
    bool m_settledRereadWaiting = false;
    RecallTimer m_settledReread;
    RecallTimer m_newPlayerConfirmation;

    // ==== Attribution reports, subscription-sale calendar, reimbursement, power-up sink ====
public:
    // The campaign service's answers (the body, or "ERROR" when the transfer failed).
    static constexpr const char* kSetSourceAndCampaignResponse = "SetSourceAndCampaignResponse";
    static constexpr const char* kUpdateSourceAndCampaignResponse = "UpdateSourceAndCampaignResponse";
    // Settings-store key: the app version name the campaign service last accepted.
    static constexpr const char* kUserAcquisitionUpdatedAppVersion = "UserAcquisitionUpdatedAppVersion";
    // Deployment setting: the campaign service's base address (no trailing "/").
    static constexpr const char* kCampaignServiceURLSetting = "campaignServiceURL";
    // Reports where the install came from: the first report of an install
    // ("/confirmCampaign.php") and the first after an update ("/updateAttribution.php").
    // A failed transfer is sent again after a wait that doubles up to a bound;
    // a report already in flight or waiting is not sent twice.
    void SetSourceAndCampaign();
    void UpdateSourceAndCampaign();
    void SetSourceAndCampaignListener(engine::Object* text);
    void UpdateSourceAndCampaignListener(engine::Object* text);
    // The foreground: a report not yet accepted whose resends ran out is sent afresh.
    void ResumeSourceAndCampaign();
    // Resends asked for since the report was last started.
    int getAttributionResendCount() const { return m_attributionResends; }

    // The subscription-sale calendar ("Subscription.getCollectedDates").
    void GetCalendarData(KSUserDataUIRefreshDelegate* delegate);
    void GetCalendarDataSuccess(engine::Object* answer);
    void GetCalendarDataFailed(engine::Object* answer);
    void CheckAndGetCalendarData() { GetCalendarData(nullptr); }
    // The calendar of the date; opens the calendar popup unless suppressed.
    void SetCalendarDataForDate(const std::string& date, bool suppressPopup,
                                KSUserDataUIRefreshDelegate* delegate);
    void SetCalendarDataForDateSuccess(engine::Object* answer);
    void SetCalendarDataForDateFailed(engine::Object* answer);
    // Clears the subscription's message flag ("Subscription.unsetMessageFlag").
    void SubscriptionSaleUnsetMessageFlag();
    void SubscriptionSaleUnsetMessageFlagSuccess(engine::Object* answer);
    void SubscriptionSaleUnsetMessageFlagFailed(engine::Object* answer);

    // The credit the server granted ("User.addReimbursement", through the
    // server outbox; one waits at a time). The spinner closes at the first
    // try that does not settle, the entry stays and the popup shows when the
    // server confirms. An answer without "offset" credits nothing and leaves
    // the record's pending flag.
    void AddReimbursement();
    void AddReimbursementSucess(engine::Object* answer);
    void AddReimbursementFail(engine::Object* answer);
    // Reports the power-ups used in a game ("User.sinkPowerups", signed,
    // through the server outbox); the confirmed answer goes to the record. A
    // refusal ({"status": "failed"}) spent nothing on the server: the record
    // is read again so the shown counts are the server's.
    void UpdatePowerup(engine::Dictionary* powerUps);
    void UpdatePowerupSuccess(engine::Object* answer);
    void UpdatePowerupFail(engine::Object* answer);

    // The subscription-sale fields (filled by calendar answers with "status" true).
    bool GetSubscriptionActive() const { return m_subscriptionActive; }
    int64_t GetSubscriptionSaleTimer() const { return m_subscriptionEndTime; }
    int64_t GetSubscriptionAmount() const { return m_subscriptionAmount; }
    std::string GetSubscriptionSaleCurrentDate() const { return m_subscriptionCurrentDate; }
    int32_t GetSubscriptionSaleCurrentDay() const { return m_subscriptionCurrentDay; }
    bool GetSubscriptionSaleClaimedForCurrentDay() const { return m_subscriptionClaimedToday; }
    bool GetSubscriptionSaleEligibleForReward() const { return m_subscriptionEligible; }
    void SetSubscriptionSaleEligibleForReward(bool eligible) { m_subscriptionEligible = eligible; }
    std::string GetSubscriptionSalePackName() const { return m_subscriptionPackName; }
    bool GetSubscriptionSaleTrialPeriod() const { return m_subscriptionTrial; }
    int32_t GetSubscriptionTrialDays() const { return m_subscriptionTrialDays; }
    bool GetSubscriptionNewUserStatus() const { return m_subscriptionNewUser; }
    void SetSubscriptionNewUserStatus(bool newUser) { m_subscriptionNewUser = newUser; }
    int32_t getCalendarRetryCount() const { return m_calendarRetries; }

private:
    // Which attribution report a resend repeats.
    enum class AttributionReport { kNone, kConfirm, kUpdate };
    void StartAttributionReport(AttributionReport report);
    void SendAttributionReport(AttributionReport report);
    void AttributionAnswered(AttributionReport report, engine::Object* text);
    void ResendAttributionReport();
    void ApplyCalendarAnswer(engine::Object* answer);
    // Arms the timer for the next try of a bounded series: the first wait,
    // doubled after each try up to the longest, at most kMaxServerTimeRecalls
    // tries; false (nothing armed) once the series is spent.
    bool ScheduleBackedOffRetry(RecallTimer& timer, int& tries, engine::SEL_CallFunc retry);

    AttributionReport m_attributionReport = AttributionReport::kNone;
    int m_attributionResends = 0;
    RecallTimer m_attributionResend;
    bool m_subscriptionActive = false;
    int64_t m_subscriptionEndTime = 0;
    int64_t m_subscriptionAmount = 0;
    std::string m_subscriptionCurrentDate;
    int32_t m_subscriptionCurrentDay = 0;
    bool m_subscriptionClaimedToday = false;
    bool m_subscriptionEligible = false;
    std::string m_subscriptionPackName;
    bool m_subscriptionTrial = false;
    int32_t m_subscriptionTrialDays = 0;
    bool m_subscriptionNewUser = false;
    bool m_calendarPopupSuppressed = false;
    int32_t m_calendarRetries = 0;
};

}  // namespace kestova
