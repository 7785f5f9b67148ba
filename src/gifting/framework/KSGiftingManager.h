// The framework's own gifting service behind its gifting screens: sends,
// requests and invitations through the Facebook facade, the player's sent,
// request and invite lists in the player record (entries "<id>_<server
// seconds>"), the friends eligible for each action, the gifting data and
// collects through the game server, and one shared loading screen while any of
// them waits. The screens learn every outcome from the notifications below.
// A singleton created on first use and kept for the process; main thread only.
// The product never creates it.
//
// Ownership: the manager retains its arrays, the gifting-data dictionary, the
// defaults record and the loading screen it holds (the screen stack holds the
// screen's other reference). Friend-list results are new arrays the caller
// releases. `giftedMachines` is stored as given, not retained.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "gifting/framework/KSGiftingDefaultsVO.h"
#include "net/jsonrpc/ZBRDataConnectionTarget.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace zobrin {

class KSGiftingLoadingScreen;

class KSGiftingManager : public ZBRDataConnectionTarget {
public:
    static constexpr const char* GIFT_DEFAULTS_SHEET = "giftDefaults";
    static constexpr const char* GIFT_PROFILEPIC_CLEAR_TIME = "GIFT_PROFILEPIC_RESET_TIME";
    static constexpr int64_t GIFT_PROFILEPIC_CLEAR_DURATION = 2592000;
    static constexpr const char* GIFTING_COLLECT_SUCCESS = "GIFTING_COLLECT_SUCCESS";
    static constexpr const char* GIFTING_COLLECTALL_SUCCESS = "GIFTING_COLLECTALL_SUCCESS";
    static constexpr const char* GET_GIFTING_DATA_FROM_SERVER_SUCCESS =
        "GET_GIFTING_DATA_FROM_SERVER_SUCCESS";
    static constexpr const char* GET_GIFTING_DATA_FROM_SERVER_FAILED = "GET_GIFTING_DATA_FROM_SERVER_FAILED";
    static constexpr const char* COLLECT_BOT_SUCCESS = "COLLECT_BOT_SUCCESS";
    static constexpr const char* COLLECT_BOT_FAILED = "COLLECT_BOT_FAILED";
    static constexpr const char* GIFT_SEND_SUCCESS = "GIFT_SEND_SUCCESS";
    static constexpr const char* GIFTING_DATA_UPDATED = "GIFTING_DATA_UPDATED";
    static constexpr const char* GB_REQUEST_STATUS_UPDATED = "GBRequestStatusUpdated";
    // A failed gifting-data call is sent again at most this often.
    static constexpr int kMaxResends = 2;
    // The outbox kinds of the collects.
    static constexpr const char* kCollectGiftKind = "gifting.frameworkCollect";
    static constexpr const char* kCollectAllKind = "gifting.frameworkCollectAll";
    static constexpr const char* kCollectBotKind = "gifting.frameworkCollectBot";
    // Registers the collects' outbox handlers; run at start-up (and by each
    // manager made), so that a collect read back after a restart is settled.
    static void RegisterWithOutbox();

    static KSGiftingManager* GetInstance();
    // A reload dropped the answers of the calls in flight: the loading screen
    // shown for them goes, as no answer will close it now.
    static void CallsBlocked();
    // Tests only: drops the singleton (observers removed, objects released).
    static void DestroyInstanceForTest();

    // ---- Start-up and gifting data -------------------------------------------------------------
    // Asks for the gifting data, then keeps the six layout names.
    void InitManager(const std::string& popupBaseName, const std::string& playerCellName,
                     const std::string& popupSendName, const std::string& popupCollectName,
                     const std::string& popupInboxName, const std::string& loadingName);
    // "Gifting.getGiftData"; a failure is sent again up to kMaxResends times,
    // then "GET_GIFTING_DATA_FROM_SERVER_FAILED" is posted. Not sent while
    // the same call is still waiting for its answer.
    void GetGiftingDataFromServer(bool flag);
    void GetGiftingDataFromServerSuccess(engine::Object* reply);
    void GetGiftingDataFromServerFailed(engine::Object* reply);
    // Drops sent and request entries older than their cool-downs.
    void CheckAndResetGiftingPlayerBlob();
    // The decimal number after the last "_"; 0 without one.
    static int64_t GetTimeStampFromBlobId(const std::string& entry);
    std::string GetGiftingProfilePicDir() const { return profilePicDir; }
    // One shared screen: every show adds a user, every removal takes one;
    // the screen closes when none is left or when forced.
    void ShowLoadingPopup();
    void RemoveLoadingPopup(bool force);
    void OnFBRequestUpdate(engine::Object* unused);

    // ---- Facebook: app requests, gifts, requests, invitations ------------------------------------
    void UpdateAppRequests();
    // Rebuilds the received requests and gifts, one of each per sender;
    // later duplicates are deleted on Facebook.
    void RefreshGiftData(engine::Object* unused = nullptr);
    void OnDeleteAppRequestSuccess(engine::Object* object);
    void OnDeleteAppRequestFailed(engine::Object* object);
    // To the listed friends and, with a received request, back to its sender.
    void SendGift(engine::Array* friendIds, engine::Dictionary* receivedRequest);
    void SendGiftSuccess(engine::Object* unused);
    void SendGiftFailed(engine::Object* unused);
    void SendGiftCancelled(engine::Object* unused = nullptr);
    void RequestGift(engine::Array* friendIds);
    void RequestGiftSuccess(engine::Object* unused = nullptr);
    void RequestGiftFailed(engine::Object* unused = nullptr);
    void RequestGiftCancelled(engine::Object* unused = nullptr);
    void InviteUser(engine::Array* friendIds);
    void OnInviteSuccess(engine::Object* unused);
    void OnInviteFailed(engine::Object* unused);
    void OnInviteCancelled(engine::Object* unused = nullptr);
    // A gift back to the sender of every received request.
    void FulfillAllRequests();
    // New arrays the caller releases: {"userID", "name"} per friend, or
    // {"index"} per invitable friend.
    engine::Array* GetGiftEligibleFriendList();
    engine::Array* GetRequestableFriendList();
    engine::Array* GetInvitableFriendList();
    bool CanSentGiftToFriend(const std::string& friendId, bool flag);
    // Another Facebook account (or none): nothing received for or pending
    // with the last one stays.
    void OnFacebookLogin(engine::Object* unused);
    void OnFacebookLogout(engine::Object* unused);

    // ---- Collecting through the game server --------------------------------------------------------
    // Each collect goes through the server outbox, one of each method
    // waiting at a time. The loading screen shows while its first try is
    // out and closes when that try ends, settled or not; the outbox sends an
    // unsettled collect again, and its confirmation (or refusal) is told
    // when it comes. The bot gift is not collectible from the first reply on.
    void CollectGift(engine::Dictionary* gift, int64_t amount, bool isBotGift);
    // A single collect waits for the server's answer, so CollectGift adds nothing now.
    bool IsCollectWaiting() const;
    void CollectGiftSuccess(engine::Object* reply);
    void CollectGiftFailed(engine::Object* reply);
    void AcceptAllGifts(engine::Array* requestIds, int64_t amount, bool isBotGift);
    void CollectAllGiftsSuccess(engine::Object* reply);
    void CollectBotGift(bool flag);
    void CollectBotGiftSuccess(engine::Object* reply);
    void CollectBotGiftFailed(engine::Object* reply);
    void CollectNotSettled();

    // ---- Accessors -------------------------------------------------------------------------------------
    virtual int getRequestLeftForUser() { return requestLeftForUser; }
    virtual bool getIsBotCollectible() { return isBotCollectible; }
    virtual int getGiftsLeftForUser() { return giftsLeftForUser; }
    virtual int getInvitesLeftForUser() { return invitesLeftForUser; }
    virtual int getCollectsLeftForUser() { return collectsLeftForUser; }
    virtual int getNumberOfGiftCollected() { return numberOfGiftCollected; }
    virtual engine::Dictionary* getGiftingDataDic() { return giftingDataDic; }
    virtual void setGiftingDataDic(engine::Dictionary* data);
    virtual engine::Array* getRequestsArray() { return requestsArray; }
    virtual engine::Array* getGiftArray() { return giftArray; }
    virtual int getDailyGiftAcceptLimit() { return dailyGiftAcceptLimit; }
    virtual engine::Array* getDeletedRequestUserList() { return deletedRequestUserList; }
    virtual engine::Array* getDeletedInviteUserList() { return deletedInviteUserList; }
    virtual KSGiftingDefaultsVO* getGiftingDefaultsVO() { return giftingDefaultsVO; }
    virtual void setGiftingDefaultsVO(KSGiftingDefaultsVO* defaults);
    virtual engine::Array* getCollectGiftUserList() { return collectGiftUserList; }
    virtual void setCollectGiftUserList(engine::Array* list);
    virtual std::string getGiftLabelFont() { return giftLabelFont; }
    virtual void setGiftLabelFont(const std::string& font) { giftLabelFont = font; }
    virtual float getGiftLabelFontScale() { return giftLabelFontScale; }
    virtual void setGiftLabelFontScale(float scale) { giftLabelFontScale = scale; }
    virtual std::string getGiftAssetsBaseURl() { return giftAssetsBaseURl; }
    virtual void setGiftAssetsBaseURl(const std::string& url) { giftAssetsBaseURl = url; }
    virtual std::string getGiftMessageLabelFont() { return giftMessageLabelFont; }
    virtual void setGiftMessageLabelFont(const std::string& font) { giftMessageLabelFont = font; }
    virtual float getGiftMessageFontScale() { return giftMessageFontScale; }
    virtual void setGiftMessageFontScale(float scale) { giftMessageFontScale = scale; }
    virtual float getGiftNoMessageFontScale() { return giftNoMessageFontScale; }
    virtual void setGiftNoMessageFontScale(float scale) { giftNoMessageFontScale = scale; }
    virtual float getGiftPopupTitleFontScale() { return giftPopupTitleFontScale; }
    virtual void setGiftPopupTitleFontScale(float scale) { giftPopupTitleFontScale = scale; }
    virtual float getGiftPopupSubTitleFontScale() { return giftPopupSubTitleFontScale; }
    virtual void setGiftPopupSubTitleFontScale(float scale) { giftPopupSubTitleFontScale = scale; }
    virtual std::string getPopupBaseName() { return popupBaseName; }
    virtual std::string getPlayerCellName() { return playerCellName; }
    virtual std::string getPopupSendName() { return popupSendName; }
    virtual std::string getPopupCollectName() { return popupCollectName; }
    virtual std::string getPopupInboxName() { return popupInboxName; }
    virtual std::string getLoadingName() { return loadingName; }
    virtual engine::Dictionary* getGiftedMachines() { return giftedMachines; }
    virtual void setGiftedMachines(engine::Dictionary* machines) { giftedMachines = machines; }

    // ---- State the screens and tests read ------------------------------------------------------------
    KSGiftingLoadingScreen* GetLoadingScreen() const { return loadingScreen; }
    engine::Array* GetPendingGiftUserList() const { return pendingGiftUserList; }
    engine::Array* GetPendingInviteUserList() const { return pendingInviteUserList; }
    engine::Array* GetInvitedUserList() const { return invitedUserList; }
    const std::vector<std::string>& GetRequestIdsToDelete() const { return requestIdsToDelete; }
    int GetPendingDeleteCount() const { return pendingDeleteCount; }
    int GetRetryMarker() const { return retryMarker; }
    // The player record's "giftUserList" array ("sent", "request" or
    // "invite"), made when missing; never null.
    engine::Array* GetUserList(const char* name);

    // Which of the ids occur in some entry (followed by "_" when asked):
    // the same answers as testing every id against every entry, found
    // without that walk when the lists are long.
    static std::vector<bool> IdsContainedInEntries(const std::vector<std::string>& ids,
                                                   const std::vector<std::string>& entries,
                                                   bool followedByUnderscore);

private:
    KSGiftingManager();
    ~KSGiftingManager() override;

    void AddObservers();
    void RemoveObservers();
    void UpdateCounts();
    void ResetProfilePicDir();
    void SendGiftingDataCall();
    void SendCollect(const char* kind, const char* method, const std::vector<std::string>& params);
    // Closes the loading screen of the collect a handler hears of, once.
    void EndAwaitedCollect();
    // Stops waiting for the collects the outbox holds back for a player no longer signed in.
    void ForgetCollectsOfAnotherPlayer();
    KSGiftingDefaultsVO* ReadDefaults();
    void ApplyCollectedCount(int64_t collected);
    void DropAddresseeData();
    // The client sends no second call of a method whose first is still
    // unanswered; nothing is shown or counted for such a call.
    static bool Waiting(const char* method);
    std::vector<std::string> FriendsEligibleAgainst(const char* listName, bool withDeletedRequests,
                                                    std::vector<std::string>* names);

    int retryMarker = 0;
    engine::Array* pendingGiftUserList = nullptr;
    engine::Array* pendingInviteUserList = nullptr;
    engine::Array* invitedUserList = nullptr;
    std::vector<std::string> requestIdsToDelete;
    int pendingDeleteCount = 0;
    std::string profilePicDir;
    KSGiftingLoadingScreen* loadingScreen = nullptr;
    int requestLeftForUser = 0;
    bool isBotCollectible = false;
    int giftsLeftForUser = 0;
    int invitesLeftForUser = 0;
    int collectsLeftForUser = 0;
    int numberOfGiftCollected = 0;
    engine::Dictionary* giftingDataDic = nullptr;
    engine::Array* requestsArray = nullptr;
    engine::Array* giftArray = nullptr;
    int dailyGiftAcceptLimit = 0;
    engine::Array* deletedRequestUserList = nullptr;
    engine::Array* deletedInviteUserList = nullptr;
    KSGiftingDefaultsVO* giftingDefaultsVO = nullptr;
    engine::Array* collectGiftUserList = nullptr;
    std::string giftLabelFont = "GothamMedium_50";
    float giftLabelFontScale = 0.4f;
    std::string giftAssetsBaseURl;
    std::string giftMessageLabelFont = "FuturaCondensedMedium_yellow_48";
    float giftMessageFontScale = 0.75f;
    float giftNoMessageFontScale = 1.2f;
    float giftPopupTitleFontScale = 0.6f;
    float giftPopupSubTitleFontScale = 0.5f;
    std::string popupBaseName;
    std::string playerCellName;
    std::string popupSendName;
    std::string popupCollectName;
    std::string popupInboxName;
    std::string loadingName;
    engine::Dictionary* giftedMachines = nullptr;

    // The lists of a player record that has none to hold them (no record
    // loaded): counted and changed like the record's, never saved.
    engine::Dictionary* m_orphanLists = nullptr;
    // The Facebook account the received and pending lists belong to.
    std::string m_facebookUserId;
    // The outbox keys of the collects whose loading screen is still shown.
    std::set<std::string> m_awaitedCollects;
};

}  // namespace zobrin
