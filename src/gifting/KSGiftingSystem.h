// The live gifting system between Facebook friends: the gift configurations,
// the per-type send, request and claim records in the player record with
// their limits and cool-downs, the friends and pending app requests, sending
// and requesting gifts as app requests, the push notice to receivers, and
// collecting received gifts through the game server. The hub creates the one
// system and holds one reference; every table holds one reference on each
// record it keeps. Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "game/user/KSUserDataManager.h"
#include "gifting/FBAppRequestDetailsVO.h"
#include "gifting/KSGiftUserBlob.h"
#include "gifting/KSGiftingConfig.h"
#include "gifting/KSGiftingDataVO.h"
#include "gifting/KSGiftingUserDetails.h"
#include "net/http/KSCommunicationManager.h"
#include "net/jsonrpc/ZBRDataConnectionTarget.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zobrin {
class KSPlatformEventServiceAPI;
}

namespace kestova {

class KSGiftingSystem : public zobrin::ZBRDataConnectionTarget,
                        public zobrin::KSResponseHandler,
                        public KSUserDataManager::KSUserDataUIRefreshDelegate {
public:
    static constexpr const char* kCollectMethod = "Gifting.collectGifts";
    static constexpr const char* kCollectSpinner = "GiftCollect";
    // The outbox kind of a collect and the method string it is sent under.
    static constexpr const char* kCollectKind = "gifting.systemCollect";
    static constexpr const char* kCollectMethodString = "Gifting.collectGifts|system";
    // Registers the collect's outbox handlers (each system made does, so a
    // collect read back after a restart is settled by the game's system).
    static void RegisterWithOutbox();
    static constexpr const char* kGiftUpdateEvent = "GIFT_UPDATE";
    static constexpr const char* kPushService = "api";
    static constexpr const char* kPushName = "giftingNotifierLp";
    static constexpr const char* kFbSyncRewardKey = "SSO_ENABLE_FB_SYNC_REWARD";

    // The gift center view, told when what it shows changed.
    class KSGiftingUIRefreshHandler {
    public:
        virtual ~KSGiftingUIRefreshHandler() = default;
        virtual void RefreshGiftUIData() = 0;
        virtual void RefreshUIAfterSendAll() = 0;
        virtual void RefreshUIAfterClaimAll(engine::Dictionary* summary) = 0;
        virtual void RemoveUI() = 0;
        virtual void RefreshUIAfterSurvey() = 0;
        virtual void ReloadCurrentTab() = 0;
    };

    // The gift tile whose send or collect is in flight.
    class KSGiftingDataRefreshHandler {
    public:
        virtual ~KSGiftingDataRefreshHandler() = default;
        virtual void HandleGiftingCollection() = 0;
        virtual void HandleGiftingSendData() = 0;
        virtual void HandleGiftingRequestData() = 0;
    };

    KSGiftingSystem();
    ~KSGiftingSystem() override;
    KSGiftingSystem(const KSGiftingSystem&) = delete;
    KSGiftingSystem& operator=(const KSGiftingSystem&) = delete;

    // ---- Life cycle ----------------------------------------------------------------
    // At the end of every completed loading: the player's earlier requests,
    // friends and selection are dropped, the records reloaded from the player
    // record, then InitManager.
    void InitManagerFromKSGame();
    void RefreshGiftDataBlob(engine::Dictionary* sendDictionary, engine::Dictionary* requestDictionary,
                             engine::Dictionary* claimDictionary);
    void InitManager();
    void SetUIRefreshHandler(KSGiftingUIRefreshHandler* handler) { uiRefreshHandler = handler; }
    void UnSetUIRefreshHandler() { uiRefreshHandler = nullptr; }
    void SetDataRefreshHandler(KSGiftingDataRefreshHandler* handler) { dataRefreshHandler = handler; }
    KSGiftingUIRefreshHandler* GetUIRefreshHandler() const { return uiRefreshHandler; }
    KSGiftingDataRefreshHandler* GetDataRefreshHandler() const { return dataRefreshHandler; }

    // ---- Configurations --------------------------------------------------------------
    // An empty type is the default type; null without a configuration.
    KSGiftingConfig* GetGiftConfig(std::string type);
    // 0 for a type without configuration.
    int64_t SendCoolDownTime(std::string type);
    int64_t RequestCoolDownTime(std::string type);
    int64_t ClaimCoolDownTime(std::string type);
    int64_t ClaimExpiryTime(std::string type);
    const std::string& GetDefaultGiftType() const { return defaultGiftType; }
    void SetDefaultGiftType(const std::string& type) { defaultGiftType = type; }
    const std::map<std::string, KSGiftingConfig*>& GetGiftConfigs() const { return giftConfigs; }
    // Holds the configuration (one reference) under the type, in place of any there.
    void SetGiftConfig(const std::string& type, KSGiftingConfig* config);

    // ---- Gift records ------------------------------------------------------------------
    // Kind "send", "request" or "collect"; the record is made when missing.
    // Any other kind gives null.
    KSGiftUserBlob* GetGiftBlobData(std::string kind, std::string key);
    void SaveSendListUserBlob();
    void SaveRequestListUserBlob();
    void SaveClaimListUserBlob();
    // The record's count, reset once its cool-down window has passed.
    int64_t GetSendCountForGift(std::string type, std::string value);
    int64_t GetRequestCountForGift(std::string type, std::string value);
    int64_t GetClaimCountForGift(std::string type, std::string value);

    // ---- Limits -------------------------------------------------------------------------
    // True while the friend is on send cool-down for the gift.
    bool GetSendStatus(KSGiftingDataVO* gift, KSGiftingUserDetails* user);
    // The friend of lowest id who is on send cool-down for the gift; null when none is.
    KSGiftingUserDetails* FirstFriendOnSendCoolDown(KSGiftingDataVO* gift);
    int64_t GetRemainingSendCount(std::string type, std::string value);
    int64_t GetRemainingAvailableSendCount(std::string type, std::string value);
    int64_t GetRemainingClaimCount(std::string type = std::string(), std::string value = std::string());
    int64_t GetRemainingAvailableClaimCount(std::string type = std::string(),
                                            std::string value = std::string());
    int64_t GetTotalClaimCountForDefaultGift();

    // ---- Gift object ----------------------------------------------------------------------
    // A new gift of the type (autoreleased: the caller retains what it keeps).
    KSGiftingDataVO* GetGiftObject(std::string type);
    std::string GetCurrentSentType() const { return currentSentType; }
    void SetCurrentSentType(std::string type) { currentSentType = type; }

    // ---- Friends ----------------------------------------------------------------------------
    void RefreshFriendData();
    void OnFriendsDataFetchSuccess(engine::Object* object);
    void OnFriendsDataFetchFailed(engine::Object* object);
    const std::map<std::string, KSGiftingUserDetails*>& GetFriends() const { return friends; }

    // ---- App requests -------------------------------------------------------------------------
    void UpdateAppRequests(bool alsoFriends);
    void GetFBPermissions() { UpdateAppRequests(true); }
    // Rebuilds the pending requests from the facade after a load.
    void RefreshGiftData(engine::Object* object = nullptr);
    // The same after a failed load; the kept collected ids are not pruned.
    void RefreshGiftDataAfterFailedLoad(engine::Object* object = nullptr);
    void DeleteAppRequest(std::string requestId);
    void OnDeleteAppRequestSuccess(engine::Object* object);
    void OnDeleteAppRequestFailed(engine::Object* object);
    // An expired request found while reading; deleted by the next refresh.
    void AddExpiredAppRequest(FBAppRequestDetailsVO* request);
    const std::map<std::string, FBAppRequestDetailsVO*>& GetAppRequests() const { return appRequests; }

    // ---- Queries of the gift center -----------------------------------------------------------
    // No reference is added to what goes into `out`.
    void GetAppRequestsFor(std::map<std::string, FBAppRequestDetailsVO*>& out, std::string actionType);
    int GetAppRequestCountFor(std::string actionType) const;
    int GetAppRequestCountFor(std::string actionType, std::string giftType) const;
    bool GetAppRequestClaimStatus(std::string requestId) const;

    // ---- UI hooks ----------------------------------------------------------------------------------
    void FBRefreshUI(engine::Object* object = nullptr);
    // Observers of the Facebook session: what was loaded for another player
    // is dropped before the gift center reloads.
    void OnFacebookLogin(engine::Object* object);
    void OnFacebookLogout(engine::Object* object);
    void RemoveUI();
    void RefreshAfterSurvey();
    void UpdateUIAfterFetchingData(const std::string& method, bool success,
                                   engine::Object* response) override;

    // ---- Sending and requesting ----------------------------------------------------------------------
    void AddToSelectedFriendList(KSGiftingUserDetails* user);
    void RemoveFromSelectedFriendList(KSGiftingUserDetails* user);
    void ClearSelectedFriendList();
    engine::Dictionary* GetSelectedFriends() const { return selectedFriends; }
    void SendGift(KSGiftingDataVO* gift, KSGiftingUserDetails* user);
    void SendGift(KSGiftingDataVO* gift);
    void SendGiftToAllUsers(KSGiftingDataVO* gift);
    void SendRequestedGift(FBAppRequestDetailsVO* request);
    void RequestGift(KSGiftingDataVO* gift);
    std::string UpdateText(KSGiftingDataVO* gift, KSGiftingConfig* config, std::string name,
                           bool collectMessage);
    void SendPushMesssageUsingPlatformServices(engine::Array* receivers);
    void SendGiftSuccess(engine::Object* object);
    void SendGiftFailed(engine::Object* object);
    void SendGiftCancelled(engine::Object* object = nullptr);
    void RequestGiftSuccess(engine::Object* object = nullptr);
    void RequestGiftFailed(engine::Object* object = nullptr);
    void RequestGiftCancelled(engine::Object* object = nullptr);
    void SendPushMesssageUsingPlatformServicesSucess(engine::Dictionary* reply);
    void SendPushMesssageUsingPlatformServicesFail(engine::Dictionary* reply);
    bool IsSendAll() const { return isSendAll; }
    KSGiftingDataVO* GetCurrentGift() const { return currentGift; }

    // ---- Collecting ----------------------------------------------------------------------------------
    void CollectAppRequest(FBAppRequestDetailsVO* request);
    void CollectAllGifts();
    void CollectAppRequests(const std::map<std::string, FBAppRequestDetailsVO*>& requests);
    // The outbox's handlers of a collect: settled (confirmed, or refused for
    // good), and a try that ended without settling.
    void CollectSettled(bool confirmed, engine::Object* reply);
    void CollectNotSettled(engine::Object* failure);
    void ClearCollectedGift();
    // A copy, without references of its own.
    std::map<std::string, FBAppRequestDetailsVO*> GetGiftCollectData() const { return giftCollectData; }
    bool IsCollecting() const { return !m_collectTag.empty(); }
    bool IsCollectAll() const { return isCollectAll; }
    // The request ids whose gifts were credited and that a load still listed.
    std::set<std::string> GetCollectedRequestIds() const;

    // ---- State, for the hub and diagnostics --------------------------------------------------------
    int GetStartCount() const { return m_starts; }
    int GetSurveyRefreshCount() const { return m_surveyRefreshes; }
    int GetUIRefreshCount() const { return m_uiRefreshes; }
    // Each UpdateAppRequests with its flag, oldest first.
    const std::vector<bool>& GetAppRequestFetches() const { return m_appRequestFetches; }

private:
    using RequestTable = std::map<std::string, FBAppRequestDetailsVO*>;

    std::map<std::string, KSGiftUserBlob*>* ListOf(const std::string& kind);
    int64_t CountWithReset(std::map<std::string, KSGiftUserBlob*>& list, int64_t coolDown, bool neverResets,
                           const std::string& type, const std::string& value);
    static std::string RecordKey(const std::string& type, const std::string& value);
    void SaveList(std::map<std::string, KSGiftUserBlob*>& list, engine::Dictionary* target);
    void ReplaceList(std::map<std::string, KSGiftUserBlob*>& list, engine::Dictionary* source);
    void ObserveFacebook();
    void RemoveObservers();
    void RegisterPushService();
    // What belongs to the Facebook player the data was loaded for: requests,
    // friends, selection and the request being answered.
    void DropAddresseeData();
    void RefreshGiftDataFromFacade(bool loaded);
    void SetCurrentGift(KSGiftingDataVO* gift);
    void SetCurrentAppRequest(FBAppRequestDetailsVO* request);
    // Ends the send in flight, whatever its outcome: nothing of it is left for
    // a later notice to act on.
    void EndSend();
    engine::Array* SelectedIds() const;
    bool IsSendableType(const std::string& type) const;
    bool IsCollectible(FBAppRequestDetailsVO* request) const;
    int64_t CollectedAmount(KSGiftingDataVO* gift) const;
    void RememberCollected(const RequestTable& requests);
    // True (and the spinner closed) when the screen waits for the collect of the key.
    bool TakeCollectReply(const std::string& key);
    // Stops waiting for a collect the outbox holds back for a player no longer signed in.
    void ForgetCollectOfAnotherPlayer();
    // The server credited nothing: the named requests were collected before.
    void CollectRefusedAsCredited(const std::vector<std::string>& credited, bool awaited);
    // A confirmed collect of the requests: counted, deleted, the reply's
    // balances applied and reported; the screens told as a tap expects when
    // `awaited`, otherwise only the gift center refreshed.
    void CreditCollected(engine::Dictionary* reply, RequestTable requests, bool collectAll, bool awaited);
    void ApplyCollectReply(engine::Dictionary* reply, const std::map<std::string, int64_t>& totals,
                           const std::map<std::string, int64_t>& counts, bool collectAll);
    void ReportCollected(const std::string& currency, const std::string& event, const std::string& amount,
                         int64_t count, bool collectAll);
    static void RaiseGiftUpdate();

    // The push client's answers reach the system through a handler of its
    // own: the client calls its members on a plain response handler.
    class PushResponder : public zobrin::KSResponseHandler {
    public:
        explicit PushResponder(KSGiftingSystem* owner) : m_owner(owner) {}
        void Succeeded(engine::Dictionary* reply) {
            m_owner->SendPushMesssageUsingPlatformServicesSucess(reply);
        }
        void Failed(engine::Dictionary* reply) { m_owner->SendPushMesssageUsingPlatformServicesFail(reply); }

    private:
        KSGiftingSystem* m_owner;
    };

    KSGiftingUIRefreshHandler* uiRefreshHandler = nullptr;      // not owned
    KSGiftingDataRefreshHandler* dataRefreshHandler = nullptr;  // not owned
    bool isCollectAll = false;
    bool isSendAll = false;
    std::string defaultGiftType;
    std::map<std::string, KSGiftUserBlob*> sendList;
    std::map<std::string, KSGiftUserBlob*> requestList;
    std::map<std::string, KSGiftUserBlob*> claimList;
    RequestTable giftCollectData;
    // Facebook tells every listener of a send's outcome: only a send started
    // here is counted, stamped and announced.
    bool m_sendStarted = false;
    KSGiftingDataVO* currentGift = nullptr;              // retained while set
    FBAppRequestDetailsVO* currentAppRequest = nullptr;  // retained while set
    std::string currentSentType;
    engine::Dictionary* sendListDictionary = nullptr;  // the player record's
    engine::Dictionary* requestListDictionary = nullptr;
    engine::Dictionary* claimListDictionary = nullptr;
    std::map<std::string, KSGiftingConfig*> giftConfigs;
    std::map<std::string, KSGiftingUserDetails*> friends;
    RequestTable appRequests;
    RequestTable expiredAppRequests;
    engine::Dictionary* selectedFriends = nullptr;  // owned

    // The collect the screen waits for: its outbox key and the account it was made for.
    std::string m_collectTag;
    uint64_t m_collectAddressee = 0;
    std::string m_collectPlayer;  // the user id it credits
    // Raised whenever the addressee's data is dropped.
    uint64_t m_addressee = 0;
    std::string m_facebookUserId;
    // The registry does not own its handlers and an earlier push may still
    // answer through its own: every client made is kept.
    std::vector<std::unique_ptr<zobrin::KSPlatformEventServiceAPI>> m_pushClients;
    size_t m_pushTokenDigest = 0;
    PushResponder m_pushResponder{this};
    bool m_observing = false;

    int m_starts = 0;
    int m_surveyRefreshes = 0;
    int m_uiRefreshes = 0;
    std::vector<bool> m_appRequestFetches;
};

}  // namespace kestova
