// The product's own gifting service behind its gift center: the
// "giftingConfig" rows, the player's Facebook friends and pending app
// requests, sends and requests through the Facebook facade with their
// counts, and collects through the game server. One instance for the
// process (GetInstance); its maps hold one reference to each record. Main
// thread only.
#pragma once

#include "engine/Dictionary.h"
#include "gifting/FBAppRequestDetailVO.h"
#include "gifting/FBDetailVO.h"
#include "gifting/FBGiftBlobData.h"
#include "gifting/FBGiftDataVO.h"
#include "gifting/FBUserDetailVO.h"
#include "net/jsonrpc/ZBRDataConnectionTarget.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lvb {

class NBGiftingManager : public zobrin::ZBRDataConnectionTarget {
public:
    static constexpr const char* kUpdateUI = "NBGiftingManager::UPDATE_UI";
    static constexpr const char* kCollectMethod = "Gifting.collectGifts";
    static constexpr const char* kCollectSpinner = "GiftCollect";
    // The outbox kind of a collect and the method string it is sent under.
    static constexpr const char* kCollectKind = "gifting.nbCollect";
    static constexpr const char* kCollectMethodString = "Gifting.collectGifts|nb";
    // Registers the collect's outbox handlers; run at start-up, so that a
    // collect read back after a restart is settled here.
    static void RegisterWithOutbox();

    using RequestMap = std::map<std::string, FBAppRequestDetailVO*>;
    using BlobMap = std::map<std::string, FBGiftBlobData*>;

    static NBGiftingManager* GetInstance();
    // Drops the instance and everything it holds (tests; a new player's process).
    static void Purge();

    NBGiftingManager();
    ~NBGiftingManager() override;
    NBGiftingManager(const NBGiftingManager&) = delete;
    NBGiftingManager& operator=(const NBGiftingManager&) = delete;

    virtual bool getSaveGiftData() const { return saveGiftData; }
    virtual void setSaveGiftData(bool save) { saveGiftData = save; }

    // ---- Start-up and loading ---------------------------------------------------------
    // The configuration rows, the Facebook observers and, with the friends
    // permission, friends and requests. The gift center and the collect
    // popup run it when they open; running it again reloads.
    void InitManager();
    void RefreshGiftDataBlob(engine::Dictionary* sendList, engine::Dictionary* requestList);
    void RefreshFriendData();
    void UpdateAppRequests();
    void GetFBPermissions() { UpdateAppRequests(); }
    // The facade's loaded requests replace the held ones; expired ones of
    // this manager's gift types are deleted.
    void RefreshGiftData(engine::Object* = nullptr);

    // ---- Configuration and records ---------------------------------------------------
    void SetDefaultGiftType(const std::string& type) { defaultGiftType = type; }
    const std::string& GetDefaultGiftType() const { return defaultGiftType; }
    // The row of the type, or null.
    FBDetailVO* GetGiftConfig(const std::string& type) const;
    // The type's "coolDownTime"; 0 for a type without a row.
    int64_t CoolDownTime(std::string type) const;
    // kind "send" or "request": the record of the key, made (count 0, stamped
    // now) and kept when missing; null for any other kind.
    FBGiftBlobData* GetGiftBlobData(std::string kind, std::string key);
    int64_t GetSendCountForGift(std::string type, std::string value);
    int64_t GetRequestCountForGift(std::string type, std::string value);
    void SaveSendListUserBlob();
    void SaveRequestListUserBlob();
    // Listed while requests load; the refresh deletes them.
    void AddExpiredAppRequest(FBAppRequestDetailVO* request);

    // ---- Friends and selection -------------------------------------------------------
    void AddToSelectedFriendList(FBUserDetailVO* user);
    void RemoveFromSelectedFriendList(FBUserDetailVO* user);
    void ClearSelectedFriendList();

    // ---- Sending and requesting --------------------------------------------------------
    // The message of the row for a send (isSend) or a request, with its first
    // placeholder filled.
    std::string UpdateText(FBGiftDataVO* gift, FBDetailVO* config, bool isSend) const;
    void SendGift(std::string type, std::string value, std::string extra);
    void RequestGift(std::string type, std::string value, std::string extra);
    void SendRequestedGift(std::string requestId);
    void DeleteAppRequest(std::string requestId);

    // ---- Collecting ---------------------------------------------------------------------
    void CollectAppRequest(std::string requestId);
    void CollectAllGifts();
    void CollectAppRequests(const RequestMap& requests);
    bool IsCollecting() const { return !m_collectTag.empty(); }
    engine::Dictionary* GetCollectResponse() const { return collectResponse; }
    // A copy; the manager keeps its references.
    RequestMap GetGiftCollectData() const { return giftCollectData; }
    void CompleteGiftCollect();

    // ---- Facebook outcomes and server replies -------------------------------------------
    void SendGiftSuccess(engine::Object* reply);
    void SendGiftFailed(engine::Object* reply);
    void SendGiftCancelled(engine::Object* = nullptr);
    void RequestGiftSuccess(engine::Object* = nullptr);
    void RequestGiftFailed(engine::Object* = nullptr);
    void RequestGiftCancelled(engine::Object* = nullptr);
    void OnDeleteAppRequestSuccess(engine::Object* object);
    void OnDeleteAppRequestFailed(engine::Object* object);
    void OnFriendsDataFetchSuccess(engine::Object* object);
    void OnFriendsDataFetchFailed(engine::Object* object);
    void OnAppRequestsFailed(engine::Object* object);
    void OnFacebookLogin(engine::Object* object);
    void OnFacebookLogout(engine::Object* object);
    // The outbox's handlers of a collect: settled (confirmed, or refused for
    // good), and a try that ended without settling.
    void CollectSettled(bool confirmed, engine::Object* reply);
    void CollectNotSettled(engine::Object* failure);

    // ---- What the gift center reads ------------------------------------------------------
    const std::map<std::string, FBDetailVO*>& GetGiftConfigs() const { return giftConfigs; }
    const std::map<std::string, FBUserDetailVO*>& GetFriends() const { return friends; }
    const RequestMap& GetAppRequests() const { return appRequests; }
    engine::Dictionary* GetSelectedFriends() const { return selectedFriends; }
    const BlobMap& GetSendList() const { return sendList; }
    const BlobMap& GetRequestList() const { return requestList; }
    FBGiftDataVO* GetCurrentGift() const { return currentGift; }
    FBAppRequestDetailVO* GetCurrentAppRequest() const { return currentAppRequest; }

private:
    void ObserveFacebook();
    void RemoveObservers();
    // A logout or another Facebook user: the requests, friends and selection
    // were the earlier user's.
    void DropAddresseeData();
    void RefreshGiftDataFromFacade(bool loaded);
    // The gift of the send or request; null (logged) without a gift object or row.
    FBDetailVO* ConfigForSend(FBGiftDataVO* gift, const char* what) const;
    void StartSend(FBDetailVO* config);
    void StartRequest(FBDetailVO* config);
    // What one received gift adds to a collect: true when it is this
    // manager's to collect.
    bool AddToCollect(FBAppRequestDetailVO* request, int64_t& coins, int64_t& giftBoxes,
                      engine::Array* collectibles) const;
    // True (and the spinner closed) when the screen waits for the collect of the key.
    bool TakeCollectReply(const std::string& key);
    // Stops waiting for a collect the outbox holds back for a player no longer signed in.
    void ForgetCollectOfAnotherPlayer();
    // The server credited nothing: the named requests were collected before.
    void CollectRefusedAsCredited(const std::vector<std::string>& credited);
    void EndCollect();
    void SaveBlobList(const BlobMap& records, engine::Dictionary* stored);
    // The record's count, reset to 0 once the type's cool-down has passed
    // since its last stamp; 0 (and no record made) without one.
    int64_t CountWithinCoolDown(BlobMap& records, const std::string& type, const std::string& value) const;
    void PostUpdate();

    std::string defaultGiftType;
    BlobMap sendList;
    BlobMap requestList;
    RequestMap giftCollectData;
    FBGiftDataVO* currentGift = nullptr;                // the delegate's or a request's
    FBAppRequestDetailVO* currentAppRequest = nullptr;  // held while in use
    engine::Dictionary* sendListDictionary = nullptr;   // the player record's
    engine::Dictionary* requestListDictionary = nullptr;
    engine::Dictionary* collectResponse = nullptr;  // one reference
    bool saveGiftData = false;
    std::map<std::string, FBDetailVO*> giftConfigs;
    std::map<std::string, FBUserDetailVO*> friends;
    RequestMap appRequests;
    RequestMap expiredAppRequests;
    engine::Dictionary* selectedFriends = nullptr;  // owned

    // Facebook answers every listener; only operations started here are acted on.
    bool m_sendStarted = false;
    bool m_requestStarted = false;
    int m_loadsStarted = 0;
    int m_friendFetchesStarted = 0;
    bool m_observing = false;
    std::string m_facebookUserId;
    // The collect the screen waits for: its outbox key, the requests that went into it (one
    // reference each) and the player it was made for.
    std::string m_collectTag;
    RequestMap m_collecting;
    uint64_t m_addressee = 0;
    uint64_t m_collectAddressee = 0;
};

}  // namespace lvb
