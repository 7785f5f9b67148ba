/*
 * Sends, requests and collects gifts that travel as Facebook app requests, and keeps the counts of
 * gifts sent and asked for. Sends and requests go to the Facebook adapter, whose notifications
 * come back to the handlers here; flags and counters set before each call tell this manager's
 * answers from those of other services. A collect goes to the server through the outbox instead,
 * and is settled by the key of its entry, possibly after a restart or a change of account. Maps of
 * records hold one reference per entry, so whatever replaces or erases an entry has to release it.
 */
#include "gifting/NBGiftingManager.h"

#include "account/KSFacebookAdapter.h"
#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "gifting/CollectedGiftRequests.h"
#include "gifting/GiftingRecords.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/sdk/KSFacebookEvents.h"
#include "product/LVBGameDelegate.h"

namespace lvb {

namespace {

using kestova::KSFacebookEvents;

NBGiftingManager* s_instance = nullptr;

struct Observed {
    const char* (*name)();
    void (NBGiftingManager::*handler)(engine::Object*);
};

// Registration and removal both walk this table, so a row added here is observed and forgotten
// together. The names are functions, called when the table is used and not when it is built.
const Observed kObserved[] = {
    {&KSFacebookEvents::FBSendGiftSuccessNotification, &NBGiftingManager::SendGiftSuccess},
    {&KSFacebookEvents::FBSendGiftFailedNotification, &NBGiftingManager::SendGiftFailed},
    {&KSFacebookEvents::FBSendGiftCancelledNotification, &NBGiftingManager::SendGiftCancelled},
    {&KSFacebookEvents::FBRequestGiftSuccessNotification, &NBGiftingManager::RequestGiftSuccess},
    {&KSFacebookEvents::FBRequestGiftFailedNotification, &NBGiftingManager::RequestGiftFailed},
    {&KSFacebookEvents::FBRequestGiftCancelledNotification, &NBGiftingManager::RequestGiftCancelled},
    {&KSFacebookEvents::FBAppRequestsLoadedNotification, &NBGiftingManager::RefreshGiftData},
    {&KSFacebookEvents::FBAppRequestsFailedNotification, &NBGiftingManager::OnAppRequestsFailed},
    {&KSFacebookEvents::FBDeleteAppRequestSuccessNotification, &NBGiftingManager::OnDeleteAppRequestSuccess},
    {&KSFacebookEvents::FBDeleteAppRequestFailedNotification, &NBGiftingManager::OnDeleteAppRequestFailed},
    {&KSFacebookEvents::FBFriendsDataReceivedNotification, &NBGiftingManager::OnFriendsDataFetchSuccess},
    {&KSFacebookEvents::FBFriendsDataFailedNotification, &NBGiftingManager::OnFriendsDataFetchFailed},
    {&KSFacebookEvents::FBSessionLoginSuccess, &NBGiftingManager::OnFacebookLogin},
    {&KSFacebookEvents::FBSessionLogoutSuccess, &NBGiftingManager::OnFacebookLogout},
};

std::string ObjectText(engine::Object* object) {
    return object ? zobrin::ZBRJSONParser::GetJsonString(object) : std::string("null");
}

// Decimal text, or a typed number of the reply; 0 for anything else.
int64_t NumberOf(engine::Object* object) {
    auto* text = dynamic_cast<engine::String*>(object);
    return text ? zobrin::ZBRString::createWithString(text->getString())->longLongValue() : 0;
}

int64_t NumberOf(const std::string& text) {
    return zobrin::ZBRString::createWithString(text)->longLongValue();
}

// Some members of the collect reply are JSON written as text inside the JSON. Anything that is not
// a string gives null, which callers have to expect.
engine::Object* ParsedText(engine::Object* object) {
    auto* text = dynamic_cast<engine::String*>(object);
    return text ? zobrin::ZBRJSONParser::ParseData(text->getString()) : nullptr;
}

using kestova::gifting_records::ReleaseAll;

template <class T>
void Hold(T*& slot, T* object) {
    // Holding the object already held changes no count. Otherwise the new object is retained
    // before the old one is released, since the old one may own the last other reference to it. A
    // null object just empties the slot.
    if (object == slot) return;
    if (object) object->retain();
    if (slot) slot->release();
    slot = object;
}

void SetSpinner(bool shown) {
    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    if (!delegate) return;
    if (shown)
        delegate->ShowLoadSpinner(NBGiftingManager::kCollectSpinner);
    else
        delegate->HideLoadSpinner(NBGiftingManager::kCollectSpinner);
}

int64_t ServerNow() {
    kestova::KSUserDataManager* users = kestova::KSUserDataManager::GetInstance();
    return users ? users->GetCurrentServerTime() : 0;
}

// A gift's name comes from outside: the escaping writer keeps its text JSON.
std::string GiftText(FBGiftDataVO* gift) {
    return zobrin::ZBRJSONParser::GetEscapedJsonString(gift->GetAsDictionary());
}

// Collectibles are counted one by one under their id, other gifts per type: ("collectibles", "c7")
// gives "c7", while ("coins", "50") gives "coins". Writers and readers of a count must agree on
// this key, or the cool-down looks at the wrong record.
std::string RecordKey(const std::string& type, const std::string& value) {
    return type == "collectibles" ? value : type;
}

}  // namespace

// ---- Lifetime --------------------------------------------------------------------------------

NBGiftingManager* NBGiftingManager::GetInstance() {
    if (!s_instance) {
        s_instance = new NBGiftingManager();
        // The instance is stored before the handlers are registered, because they call GetInstance
        // themselves: one that ran during registration would otherwise build a second manager.
        RegisterWithOutbox();
    }
    return s_instance;
}

void NBGiftingManager::Purge() {
    NBGiftingManager* instance = s_instance;
    // The pointer is cleared before the release, so code reached from the destructor cannot be
    // handed the object that is being destroyed.
    s_instance = nullptr;
    if (instance) instance->release();
}

NBGiftingManager::NBGiftingManager() : selectedFriends(new engine::Dictionary()) {}

NBGiftingManager::~NBGiftingManager() {
    // Observers go first, so no notification can reach a handler once the maps below are being
    // released.
    RemoveObservers();
    ReleaseAll(sendList);
    ReleaseAll(requestList);
    ReleaseAll(giftCollectData);
    ReleaseAll(m_collecting);
    ReleaseAll(giftConfigs);
    ReleaseAll(friends);
    ReleaseAll(appRequests);
    ReleaseAll(expiredAppRequests);
    engine::safeRelease(currentGift);
    engine::safeRelease(currentAppRequest);
    engine::safeRelease(collectResponse);
    engine::safeRelease(selectedFriends);
}

void NBGiftingManager::ObserveFacebook() {
    // InitManager may run more than once; without this guard a second run would register the
    // handlers twice and each answer would be counted twice.
    if (m_observing) return;
    m_observing = true;
    kestova::gifting_records::ObserveAll(this, kObserved);
}

void NBGiftingManager::RemoveObservers() {
    kestova::gifting_records::ForgetAll(this, kObserved);
    m_observing = false;
}

void NBGiftingManager::PostUpdate() {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kUpdateUI);
}

// ---- Start-up and loading ----------------------------------------------------------------------

void NBGiftingManager::InitManager() {
    ObserveFacebook();
    std::map<std::string, FBDetailVO*> configs =
        kestova::KSGameDataManager::GetVOMap<FBDetailVO>(FBDetailVO::kSheetName, "type");
    // The new configurations are read before the old ones are released, then swapped in, so the
    // map takes over the references that came with them.
    ReleaseAll(giftConfigs);
    giftConfigs.swap(configs);

    kestova::KSFacebookAdapter* facebook = kestova::KSFacebookAdapter::GetInstance();
    // Remembered so that OnFacebookLogin can tell a renewed session of the same user from a change
    // of user.
    m_facebookUserId = facebook->GetSessionUserId();
    if (facebook->IsUserFriendsPermissionGranted()) {
        RefreshFriendData();
        UpdateAppRequests();
    }
}

void NBGiftingManager::RefreshGiftDataBlob(engine::Dictionary* sendListSource,
                                           engine::Dictionary* requestListSource) {
    BlobMap sends = kestova::KSBasicVO::GetVOMapWithOutKey<FBGiftBlobData>(sendListSource);
    BlobMap requests = kestova::KSBasicVO::GetVOMapWithOutKey<FBGiftBlobData>(requestListSource);
    ReleaseAll(sendList);
    ReleaseAll(requestList);
    sendList.swap(sends);
    requestList.swap(requests);
    // The source dictionaries are kept beside the parsed maps because saving goes the other way:
    // SaveBlobList writes the records back into these same dictionaries before the user data is
    // saved.
    sendListDictionary = sendListSource;
    requestListDictionary = requestListSource;
}

void NBGiftingManager::RefreshFriendData() {
    kestova::gifting_records::MergeFacebookFriends(friends);
}

void NBGiftingManager::UpdateAppRequests() {
    kestova::KSFacebookAdapter* facebook = kestova::KSFacebookAdapter::GetInstance();
    // Raised before the call, so that an answer arriving during the call is already expected. The
    // friends are fetched here only without the friends permission; with it, InitManager reads
    // them directly.
    ++m_loadsStarted;
    facebook->GetAllRequests();
    if (!facebook->IsUserFriendsPermissionGranted()) {
        ++m_friendFetchesStarted;
        facebook->PopulateFriendsDetails(true);
    }
}

void NBGiftingManager::RefreshGiftData(engine::Object*) {
    if (m_loadsStarted == 0) return;  // another service's load
    // One answer uses up one started load. With two loads started, two answers, loaded or failed,
    // are taken, and a third is ignored as belonging to someone else.
    --m_loadsStarted;
    RefreshGiftDataFromFacade(true);
}

void NBGiftingManager::OnAppRequestsFailed(engine::Object*) {
    if (m_loadsStarted == 0) return;
    --m_loadsStarted;
    RefreshGiftDataFromFacade(false);
}

// Runs after a failed load too: the map is rebuilt from the adapter's list in both cases, and only
// the flag given to Reconcile differs. The requests must be swapped in before that call, because
// both of its callbacks look them up in appRequests.
void NBGiftingManager::RefreshGiftDataFromFacade(bool loaded) {
    engine::Array* listed = kestova::KSFacebookAdapter::GetInstance()->GetAppRequestsData();
    RequestMap requests = kestova::KSBasicVO::GetVOMap<FBAppRequestDetailVO>(listed, "request_id");
    engine::safeRelease(listed);
    ReleaseAll(appRequests);
    appRequests.swap(requests);

    // A gift already credited is never offered again: while a load still
    // lists its request, the request is deleted once more.
    kestova::CollectedGiftRequests::Reconcile(
        [this](const std::string& id) { return appRequests.count(id) > 0; }, loaded,
        [this](const std::string& id) { DeleteAppRequest(id); });

    // Moved to a local map because DeleteAppRequest posts an update, and a receiver that calls
    // AddExpiredAppRequest would change the map under the loop. Ids no longer in appRequests are
    // passed over by DeleteAppRequest, but their reference is still released here.
    RequestMap expired;
    expired.swap(expiredAppRequests);
    for (auto& entry : expired) {
        DeleteAppRequest(entry.first);
        entry.second->release();
    }
    PostUpdate();
}

// ---- Configuration and records -------------------------------------------------------------------

FBDetailVO* NBGiftingManager::GetGiftConfig(const std::string& type) const {
    auto it = giftConfigs.find(type);
    return it == giftConfigs.end() ? nullptr : it->second;
}

// A type without configuration has no cool-down, so its count lapses as soon as the server clock
// has passed the record's time.
int64_t NBGiftingManager::CoolDownTime(std::string type) const {
    FBDetailVO* config = GetGiftConfig(type);
    return config ? config->coolDownTime : 0;
}

// Creates the record when the key is new, so callers can update the result directly. Null comes
// back only for a kind other than "send" or "request", and the callers here pass just those two.
FBGiftBlobData* NBGiftingManager::GetGiftBlobData(std::string kind, std::string key) {
    BlobMap* records = kind == "send" ? &sendList : kind == "request" ? &requestList : nullptr;
    if (!records) return nullptr;
    FBGiftBlobData*& slot = (*records)[key];
    if (!slot) {
        slot = new FBGiftBlobData();  // autoreleased
        // The autorelease pool will drop the first reference; this one belongs to the map and is
        // what ReleaseAll gives back later.
        slot->retain();
    }
    return slot;
}

int64_t NBGiftingManager::CountWithinCoolDown(BlobMap& records, const std::string& type,
                                              const std::string& value) const {
    auto it = records.find(RecordKey(type, value));
    if (it == records.end()) return 0;
    // The count lapses on reading, with no timer. A record of time 1000 with a cool-down of 600
    // still counts at 1600 and is set to 0 at 1601. Without a user manager the clock reads 0, so a
    // record keeps its count. The reset is made in memory and reaches the stored data with the
    // next save.
    if (it->second->time + CoolDownTime(type) < ServerNow()) it->second->count = 0;
    return it->second->count;
}

int64_t NBGiftingManager::GetSendCountForGift(std::string type, std::string value) {
    return CountWithinCoolDown(sendList, type, value);
}

int64_t NBGiftingManager::GetRequestCountForGift(std::string type, std::string value) {
    return CountWithinCoolDown(requestList, type, value);
}

// Records are written over their keys, and keys that have no record are left alone. The user data
// is saved even when there is no dictionary to write to.
void NBGiftingManager::SaveBlobList(const BlobMap& records, engine::Dictionary* stored) {
    if (stored)
        for (const auto& entry : records) stored->setObject(entry.second->GetAsDictionary(), entry.first);
    if (kestova::KSUserDataManager* users = kestova::KSUserDataManager::GetInstance())
        users->SaveModifiedUserData();
}

void NBGiftingManager::SaveSendListUserBlob() {
    SaveBlobList(sendList, sendListDictionary);
}

void NBGiftingManager::SaveRequestListUserBlob() {
    SaveBlobList(requestList, requestListDictionary);
}

void NBGiftingManager::AddExpiredAppRequest(FBAppRequestDetailVO* request) {
    if (!request) return;
    // Retained before the earlier entry is released, so adding the same request twice does not
    // free it in between.
    request->retain();
    FBAppRequestDetailVO*& slot = expiredAppRequests[request->request_id];
    if (slot) slot->release();
    slot = request;
}

// ---- Friends and selection -------------------------------------------------------------------------

void NBGiftingManager::AddToSelectedFriendList(FBUserDetailVO* user) {
    if (user) selectedFriends->setObject(user, user->id);
}

void NBGiftingManager::RemoveFromSelectedFriendList(FBUserDetailVO* user) {
    if (user) selectedFriends->removeObjectForKey(user->id);
}

void NBGiftingManager::ClearSelectedFriendList() {
    selectedFriends->removeAllObjects();
}

void NBGiftingManager::DropAddresseeData() {
    // The number stands for whoever the loaded requests are addressed to. A collect notes it when
    // it is sent, and CollectSettled compares the two, so a reply that arrives after a login or
    // logout is not credited to the wrong player on the device.
    ++m_addressee;
    ReleaseAll(appRequests);
    ReleaseAll(expiredAppRequests);
    ReleaseAll(friends);
    ClearSelectedFriendList();
    engine::safeRelease(currentAppRequest);
}

void NBGiftingManager::OnFacebookLogin(engine::Object*) {
    const std::string user = kestova::KSFacebookAdapter::GetInstance()->GetSessionUserId();
    // The same user signing in again keeps requests, friends and selection; dropping them would
    // also make a collect in flight look like another player's.
    if (user == m_facebookUserId) return;
    DropAddresseeData();
    m_facebookUserId = user;
    PostUpdate();
}

void NBGiftingManager::OnFacebookLogout(engine::Object*) {
    DropAddresseeData();
    m_facebookUserId.clear();
    PostUpdate();
}

// ---- Sending and requesting ---------------------------------------------------------------------

std::string NBGiftingManager::UpdateText(FBGiftDataVO* gift, FBDetailVO* config, bool isSend) const {
    if (!config) return std::string();
    const std::string giftValue = gift ? gift->value : std::string();
    const std::string fillIn = config->value.empty() ? giftValue : config->value;
    const std::string& message = isSend ? config->sMessage : config->rMessage;
    using zobrin::ZBRString;
    if (message.find("{collectible_name}") != std::string::npos)
        return ZBRString::replaceString(message, "{collectible_name}", gift ? gift->name : std::string());
    if (message.find("{value}") != std::string::npos)
        return ZBRString::replaceString(message, "{value}", fillIn);
    if (message.find("{powerup}") != std::string::npos)
        return ZBRString::replaceString(message, "{powerup}", fillIn);
    return message;
}

FBDetailVO* NBGiftingManager::ConfigForSend(FBGiftDataVO* gift, const char* what) const {
    if (!gift) {
        engine::log("[NBGiftingManager] no gift object to %s", what);
        return nullptr;
    }
    FBDetailVO* config = GetGiftConfig(gift->type);
    if (!config)
        engine::log("[NBGiftingManager] the gift type %s has no configuration to %s", gift->type.c_str(),
                    what);
    return config;
}

void NBGiftingManager::StartSend(FBDetailVO* config) {
    engine::Array* ids = engine::Array::create();
    for (const auto& entry : *selectedFriends) ids->addObject(zobrin::ZBRString::createWithString(entry.key));
    // Set before the adapter is called, because the outcome handlers ignore a success or failure
    // that finds no send started. The gift must already be in currentGift and the addressees in
    // selectedFriends, since both are read here and again on success.
    m_sendStarted = true;
    kestova::KSFacebookAdapter::GetInstance()->SendGift(
        GiftText(currentGift), config->sTitle, UpdateText(currentGift, config, true), ids, ServerNow());
}

void NBGiftingManager::StartRequest(FBDetailVO* config) {
    engine::Array* ids = engine::Array::create();
    for (const auto& entry : *selectedFriends) ids->addObject(zobrin::ZBRString::createWithString(entry.key));
    m_requestStarted = true;
    kestova::KSFacebookAdapter::GetInstance()->RequestGift(
        GiftText(currentGift), config->rTitle, UpdateText(currentGift, config, false), ids, ServerNow());
}

namespace {

FBGiftDataVO* DelegateGift(const std::string& type, const std::string& value, const std::string& extra) {
    auto* delegate = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
    return delegate ? dynamic_cast<FBGiftDataVO*>(delegate->GetGiftObject(type, value, extra)) : nullptr;
}

}  // namespace

void NBGiftingManager::SendGift(std::string type, std::string value, std::string extra) {
    if (type.empty()) type = defaultGiftType;
    // A request left from an earlier reply or collect has to go first: SendGiftSuccess takes a
    // held request as the one being answered and would delete it.
    engine::safeRelease(currentAppRequest);
    FBGiftDataVO* gift = DelegateGift(type, value, extra);
    FBDetailVO* config = ConfigForSend(gift, "send");
    if (!config) return;
    Hold(currentGift, gift);
    StartSend(config);
}

void NBGiftingManager::RequestGift(std::string type, std::string value, std::string extra) {
    if (type.empty()) type = defaultGiftType;
    engine::safeRelease(currentAppRequest);
    FBGiftDataVO* gift = DelegateGift(type, value, extra);
    FBDetailVO* config = ConfigForSend(gift, "request");
    if (!config) return;
    Hold(currentGift, gift);
    StartRequest(config);
}

// Answers a friend's request by sending the gift it asked for. All lookups come before the first
// change of state, so an unknown request, a sender who is not among the friends or a type without
// configuration leaves the selection and the current gift untouched.
void NBGiftingManager::SendRequestedGift(std::string requestId) {
    auto request = appRequests.find(requestId);
    if (request == appRequests.end()) return;
    auto sender = friends.find(request->second->id);
    if (sender == friends.end()) return;
    FBGiftDataVO* gift = request->second->requestData->gift;
    FBDetailVO* config = ConfigForSend(gift, "send back");
    if (!config) return;
    // Held so that SendGiftSuccess knows which request to delete; it stays listed until the send
    // has succeeded.
    Hold(currentAppRequest, request->second);
    ClearSelectedFriendList();
    AddToSelectedFriendList(sender->second);
    Hold(currentGift, gift);
    StartSend(config);
}

void NBGiftingManager::SendGiftSuccess(engine::Object* reply) {
    if (!m_sendStarted) return;  // another service's send
    m_sendStarted = false;
    engine::log("response:SendGiftSuccess: %s", ObjectText(reply).c_str());
    // A collectible counts once per friend it went to.
    if (currentGift && currentGift->type == "collectibles")
        for (size_t sent = 0; sent < selectedFriends->count(); ++sent)
            GetGiftBlobData("send", currentGift->value)->UpdateData();
    // Cleared only after the loop above, which takes the number of friends from it. Three friends
    // sent collectible "c7" give three updates of the record "c7".
    ClearSelectedFriendList();
    if (currentAppRequest) {
        // The id is copied because the release may free the request that owns it. Deleting the
        // answered request posts the update itself, so only the other branch posts one here.
        const std::string answered = currentAppRequest->request_id;
        engine::safeRelease(currentAppRequest);
        DeleteAppRequest(answered);
    } else if (currentGift) {
        GetGiftBlobData("send", currentGift->type)->UpdateData();
        PostUpdate();
    }
    SaveSendListUserBlob();
}

// The selection and the gift are kept, so the player can try the same send again.
void NBGiftingManager::SendGiftFailed(engine::Object* reply) {
    if (!m_sendStarted) return;
    m_sendStarted = false;
    engine::log("response:SendGiftFailed: %s", ObjectText(reply).c_str());
}

void NBGiftingManager::SendGiftCancelled(engine::Object*) {
    m_sendStarted = false;
}

void NBGiftingManager::RequestGiftSuccess(engine::Object*) {
    if (!m_requestStarted) return;
    m_requestStarted = false;
    // Unlike a collectible send, a request counts once however many friends were asked, so the
    // selection can be cleared before the count.
    ClearSelectedFriendList();
    // A collectible is counted under its id, where the request count reads it.
    if (currentGift)
        GetGiftBlobData("request", RecordKey(currentGift->type, currentGift->value))->UpdateData();
    PostUpdate();
    SaveRequestListUserBlob();
}

void NBGiftingManager::RequestGiftFailed(engine::Object*) {
    if (!m_requestStarted) return;
    m_requestStarted = false;
    engine::log("RequestGiftFailed");
}

void NBGiftingManager::RequestGiftCancelled(engine::Object*) {
    m_requestStarted = false;
}

// Takes the id by value, because callers may pass a string owned by the entry that is erased here.
// The request leaves the list at once, without waiting for Facebook: both answers to the deletion
// are only logged. An id that is not listed does nothing, so repeated calls do no harm.
void NBGiftingManager::DeleteAppRequest(std::string requestId) {
    auto it = appRequests.find(requestId);
    if (it == appRequests.end()) return;
    it->second->release();
    appRequests.erase(it);
    kestova::KSFacebookAdapter::GetInstance()->DeleteAppRequest(requestId);
    PostUpdate();
}

void NBGiftingManager::OnDeleteAppRequestSuccess(engine::Object* object) {
    engine::log("OnDeleteAppRequestSuccess: %s", ObjectText(object).c_str());
}

void NBGiftingManager::OnDeleteAppRequestFailed(engine::Object* object) {
    engine::log("OnDeleteAppRequestFailed: %s", ObjectText(object).c_str());
}

void NBGiftingManager::OnFriendsDataFetchSuccess(engine::Object* object) {
    // Counted like the request loads: only an answer to a fetch started by UpdateAppRequests is
    // taken, and the others are left to whoever asked for them.
    if (m_friendFetchesStarted == 0) return;
    --m_friendFetchesStarted;
    engine::log("%s", ObjectText(object).c_str());
    RefreshFriendData();
}

void NBGiftingManager::OnFriendsDataFetchFailed(engine::Object* object) {
    if (m_friendFetchesStarted == 0) return;
    --m_friendFetchesStarted;
    engine::log("%s", ObjectText(object).c_str());
}

// ---- Collecting ------------------------------------------------------------------------------------

void NBGiftingManager::CollectAppRequest(std::string requestId) {
    auto it = appRequests.find(requestId);
    if (it == appRequests.end()) return;
    // Comes before the check below, since a collect held for another account would otherwise keep
    // this player's from starting.
    ForgetCollectOfAnotherPlayer();
    if (IsCollecting()) {
        engine::log("[NBGiftingManager] a collect is in flight; request %s waits", requestId.c_str());
        return;
    }
    Hold(currentAppRequest, it->second);
    CollectAppRequests(RequestMap{{it->first, it->second}});
}

void NBGiftingManager::CollectAllGifts() {
    ForgetCollectOfAnotherPlayer();
    if (IsCollecting()) {
        engine::log("[NBGiftingManager] a collect is in flight; collect all waits");
        return;
    }
    engine::safeRelease(currentAppRequest);
    // Copies the map but not the requests in it, so changes to appRequests cannot disturb the
    // walk; CollectAppRequests retains the ones it takes.
    const RequestMap all = appRequests;
    CollectAppRequests(all);
}

// Adds one gift to the totals of a collect and tells whether it was taken. A refused gift changes
// no total and stays in appRequests. With coins configured at "100", three coin gifts bring coins
// to 300, whatever value the requests name.
bool NBGiftingManager::AddToCollect(FBAppRequestDetailVO* request, int64_t& coins, int64_t& giftBoxes,
                                    engine::Array* collectibles) const {
    const FBGiftDataVO* gift = request->requestData->gift;
    const std::string& type = gift->type;
    if (type == "coins" || type == "giftBox") {
        // What a gift is worth is this game's to say, never the sender's.
        FBDetailVO* config = GetGiftConfig(type);
        const int64_t value = config ? NumberOf(config->value) : 0;
        if (value <= 0) return false;
        (type == "coins" ? coins : giftBoxes) += value;
        return true;
    }
    if (type != "collectibles" && type != "randomCollectibles") return false;
    auto* delegate = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
    if (gift->value.empty() || !delegate || !delegate->GetCollectible(gift->value)) return false;
    // Both kinds share one array but differ in shape: a collectible is an object with its value
    // and the prefixed id of its sender, a random collectible just the value as text.
    if (type == "collectibles") {
        engine::Dictionary* item = engine::Dictionary::create();
        item->setObject(zobrin::ZBRString::createWithString(gift->value), "value");
        item->setObject(zobrin::ZBRString::createWithString(delegate->UserIDPrefix() + request->id), "user");
        collectibles->addObject(item);
    } else {
        collectibles->addObject(zobrin::ZBRString::createWithString(gift->value));
    }
    return true;
}

// Turns the eligible requests into a single collect: filter and total them, keep copies for the
// popup, then hand the text to the outbox. Nothing is credited on the device here; that waits for
// CollectSettled. If no request is eligible, nothing is sent and no spinner appears.
void NBGiftingManager::CollectAppRequests(const RequestMap& requests) {
    if (IsCollecting()) return;
    // The collect popup reads what was collected.
    setSaveGiftData(true);
    const std::set<std::string> credited = kestova::CollectedGiftRequests::Load();
    // A collect waiting in the outbox (its reply lost, or sent again after a
    // restart) has its gifts on the way: a second tap adds nothing.
    const std::set<std::string> onTheWay = kestova::CollectedGiftRequests::BeingCollected();
    int64_t coins = 0;
    int64_t giftBoxes = 0;
    engine::Array* collectibles = engine::Array::create();
    ReleaseAll(m_collecting);
    for (const auto& entry : requests) {
        FBAppRequestDetailVO* request = entry.second;
        // Requests that ask for a gift are listed along with those that bring one; only "send" can
        // be collected. The two sets drop gifts already credited and gifts in a collect that is
        // still waiting.
        if (!request || request->requestData->action_type != "send" || credited.count(entry.first) ||
            onTheWay.count(entry.first))
            continue;
        if (!AddToCollect(request, coins, giftBoxes, collectibles)) continue;
        // The collect needs its own reference, as DeleteAppRequest releases the one in appRequests
        // while the reply is handled.
        request->retain();
        m_collecting[entry.first] = request;
    }
    if (m_collecting.empty()) {
        engine::safeRelease(currentAppRequest);
        return;
    }
    if (getSaveGiftData()) {
        // A second set of references for the popup: EndCollect empties m_collecting as soon as the
        // reply is in, while these last until CompleteGiftCollect.
        ReleaseAll(giftCollectData);
        for (const auto& entry : m_collecting) {
            entry.second->retain();
            giftCollectData[entry.first] = entry.second;
        }
    }
    engine::Dictionary* collect = engine::Dictionary::create();
    collect->setObject(zobrin::ZBRString::createWithLongLong(coins), "coins");
    collect->setObject(collectibles, "collectibles");
    collect->setObject(collectibles, "randomCollectible");
    collect->setObject(zobrin::ZBRString::createWithLongLong(giftBoxes), "giftBox");
    std::vector<std::string> ids;
    // The ids travel in the body so that the reply can be matched to its requests from the outbox
    // entry alone, even when this manager has been made anew.
    for (const auto& entry : m_collecting) ids.push_back(entry.first);
    collect->setObject(kestova::CollectedGiftRequests::RequestIdList(ids),
                       kestova::CollectedGiftRequests::kRequestIdsMember);
    // Collectible ids and sender ids come from outside: escaped.
    const std::string text = zobrin::ZBRJSONParser::GetEscapedJsonString(collect);
    engine::log("data %s", text.c_str());
    SetSpinner(true);
    // Noted before the send, so that the reply is compared with the player who was loaded when the
    // collect was made.
    m_collectAddressee = m_addressee;
    kestova::KSUserDataManager* users = kestova::KSUserDataManager::GetInstance();
    // The outbox keeps the collect until the server settles it; its request
    // key tells its reply from that of any other collect.
    m_collectTag = zobrin::ServerOutbox::GetInstance()->Send(
        kCollectKind, kCollectMethodString, users ? users->GetUserIdWithPrefix() : std::string(), text,
        zobrin::JSONRPCClient::kParamsEnd);
}

void NBGiftingManager::RegisterWithOutbox() {
    // The handlers find the manager when they run: it may have been made
    // anew since the collect was sent, or not yet after a restart.
    zobrin::ServerOutbox::GetInstance()->RegisterKind(
        kCollectKind, {[](engine::Object* reply) { GetInstance()->CollectSettled(true, reply); },
                       [](engine::Object* reply) { GetInstance()->CollectSettled(false, reply); },
                       [](engine::Object* failure) { GetInstance()->CollectNotSettled(failure); }});
}

bool NBGiftingManager::TakeCollectReply(const std::string& key) {
    // Only the key of the collect being waited for matches, and it matches once. After an
    // unsettled first try the tag is empty, so the later settlement of the same entry is treated
    // as one that no screen awaits.
    if (m_collectTag.empty() || key != m_collectTag) return false;
    m_collectTag.clear();
    SetSpinner(false);
    return true;
}

void NBGiftingManager::ForgetCollectOfAnotherPlayer() {
    // A switch of account left it to be sent again once its player is back:
    // until then every collect of the player now signed in would wait behind
    // it. Settled later, it is a collect no screen waits for.
    if (m_collectTag.empty() || !zobrin::ServerOutbox::GetInstance()->IsHeldForAnotherPlayer(m_collectTag))
        return;
    engine::log("[NBGiftingManager] the collect in flight waits for its own player");
    m_collectTag.clear();
    ReleaseAll(giftCollectData);
    EndCollect();
}

void NBGiftingManager::EndCollect() {
    ReleaseAll(m_collecting);
    engine::safeRelease(currentAppRequest);
}

// Handles the server's final word on a collect. A refusal is either a sign of an earlier credit or
// leaves the gifts claimable. A confirmation always marks the ids as credited, but changes the
// player's data on the device only if the screen still waits and the same player is loaded.
void NBGiftingManager::CollectSettled(bool confirmed, engine::Object* replyObject) {
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    if (!entry) return;
    // Read from the entry and not from m_collecting, which is empty after a restart and may by now
    // hold a newer collect.
    const std::vector<std::string> ids = kestova::CollectedGiftRequests::NamedIn(entry->body);
    // The screen still waits for this collect only while its first try is out.
    const bool awaited = TakeCollectReply(entry->key);
    if (!confirmed) {
        std::vector<std::string> credited;
        if (kestova::CollectedGiftRequests::IsAlreadyCollected(replyObject, &credited)) {
            CollectRefusedAsCredited(credited);
            return;
        }
        // Refused for good: nothing was credited and the gifts stay claimable.
        engine::log("response:CollectGiftRefused: %s", ObjectText(replyObject).c_str());
        // A refusal that nobody waits for must leave m_collecting alone, as it may belong to a
        // collect started since.
        if (awaited) EndCollect();
        return;
    }
    // Kept before anything else: a relaunch from here on finds the gifts
    // credited, whatever became of their deletion on Facebook.
    kestova::CollectedGiftRequests::Add(ids);
    // After a change of account these ids are not in appRequests, so the calls do nothing.
    for (const std::string& id : ids) DeleteAppRequest(id);
    // Sent while m_addressee was 3 and answered after a login that made it 4, a collect is awaited
    // but no longer this player's.
    if (!awaited || m_collectAddressee != m_addressee) {
        // Credited by the server to the player the collect was made for, with
        // no screen waiting for it (read back after a restart, the screen gone
        // on after an unsettled try, or another account loaded since): the
        // server's record shows it, nothing is added on the device.
        engine::log(
            "[NBGiftingManager] a collect no screen waits for was confirmed: the record is refreshed");
        if (awaited) {
            // Another account: the one now loaded gets nothing of it.
            ReleaseAll(giftCollectData);
            EndCollect();
        } else if (kestova::KSUserDataManager* users = kestova::KSUserDataManager::GetInstance()) {
            // Nothing is added locally on this path, so the server's record has to be fetched for
            // the credited gifts to show.
            users->UserDataRefreshServer("");
        }
        return;
    }
    auto* reply = dynamic_cast<engine::Dictionary*>(replyObject);
    // Kept for the popup until CompleteGiftCollect, hence the reference of its own.
    if (getSaveGiftData() && reply) Hold(collectResponse, reply);
    engine::log("response:CollectGiftSuccess: %s", ObjectText(replyObject).c_str());
    EndCollect();

    // The amounts come from the reply and not from the totals that were sent, so the device
    // follows what the server credited. A reply that is no dictionary gives 0 coins and no
    // collectibles. Energy is passed as 0 and null, as a collect carries none.
    const int64_t coins = reply ? NumberOf(reply->objectForKey("coins")) : 0;
    engine::Object* collected = reply ? ParsedText(reply->objectForKey("collectibles_")) : nullptr;
    if (auto* delegate = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>())
        delegate->UpdateUserBlobGiftData(coins, dynamic_cast<engine::Dictionary*>(collected), 0, nullptr);

    auto* sent =
        reply ? dynamic_cast<engine::Dictionary*>(ParsedText(reply->objectForKey("giftSendList_"))) : nullptr;
    if (sent) {
        // The reply's send list goes to two places: the dictionary that SaveSendListUserBlob
        // writes to, and the user record under its own member name. Either is skipped when it is
        // not there.
        if (sendListDictionary) kestova::KSUserData::UpdateDictionary(sent, sendListDictionary);
        if (kestova::KSUserData* record = kestova::KSGame::GetUserData()) {
            engine::Dictionary* change = engine::Dictionary::create();
            change->setObject(sent, "giftSendList");
            record->UpdateParameterDict(change);
        }
    }
}

void NBGiftingManager::CollectRefusedAsCredited(const std::vector<std::string>& credited) {
    // An earlier collect of these requests was credited although its reply
    // never arrived: they are done with, and the rest stay claimable.
    engine::log("[NBGiftingManager] %u requests were collected before; nothing credited again",
                static_cast<unsigned>(credited.size()));
    kestova::CollectedGiftRequests::Add(credited);
    // Only the ids named by the server are removed. If a collect of r1 and r2 is refused naming
    // r1, then r1 goes and r2 can be collected again.
    for (const std::string& id : credited) DeleteAppRequest(id);
    // The popup has nothing to show, as this collect credited nothing.
    ReleaseAll(giftCollectData);
    EndCollect();
    // The earlier credit is the server's: the refreshed record shows it.
    if (kestova::KSUserDataManager* users = kestova::KSUserDataManager::GetInstance())
        users->UserDataRefreshServer("");
}

void NBGiftingManager::CollectNotSettled(engine::Object* failure) {
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    // The outbox sends the collect again until the server settles it; the
    // screen does not wait for that: it goes on after this first try, and
    // the gifts stay marked as on their way while the entry waits.
    if (!entry || !TakeCollectReply(entry->key)) return;
    engine::log("response:CollectGiftNotSettled: %s", ObjectText(failure).c_str());
    // Frees the screen for another collect but deletes no request and marks none as credited,
    // since the outcome is still open.
    EndCollect();
}

// Ends the life of the data kept for the popup, so it belongs after the last read of the collected
// gifts and the reply. The reply is emptied before its release, so another holder of the same
// dictionary finds nothing left in it. A call with nothing kept does no harm.
void NBGiftingManager::CompleteGiftCollect() {
    ReleaseAll(giftCollectData);
    if (collectResponse) {
        collectResponse->removeAllObjects();
        engine::safeRelease(collectResponse);
    }
}

namespace {

// Built during static initialisation, this entry hands Purge to the reset mechanism. After a
// purge, the next GetInstance makes an empty manager, which observes Facebook again only once
// InitManager or ObserveFacebook is called.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "NBGiftingManager",
                                   &NBGiftingManager::Purge);

}  // namespace

}  // namespace lvb
