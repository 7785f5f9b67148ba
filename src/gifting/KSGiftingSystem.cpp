// The gifting system's life cycle, configurations, gift records, limits and
// gift object.
#include "gifting/KSGiftingSystem.h"

#include "account/KSFacebookAdapter.h"
#include "engine/Log.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "gifting/GiftingRecords.h"
#include "gifting/KSGiftingDataDelegate.h"
#include "net/http/KSPlatformEventServiceAPI.h"
#include "platform/sdk/KSFacebookEvents.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace kestova {

namespace {

// Without a user manager the clock reads 0, so a cool-down that is not negative never looks over
// and no count is reset.
int64_t ServerNow() {
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    return users ? users->GetCurrentServerTime() : 0;
}

using gifting_records::ReleaseAll;

// Pairs the function that gives an event's name with its handler. One table serves both
// registering and removing, so a row added to it is covered on both sides.
struct Observed {
    const char* (*name)();
    void (KSGiftingSystem::*handler)(engine::Object*);
};

// The fourteen Facebook outcomes the system follows.
const Observed kObserved[] = {
    {&KSFacebookEvents::FBSessionLoginSuccess, &KSGiftingSystem::OnFacebookLogin},
    {&KSFacebookEvents::FBSessionLogoutSuccess, &KSGiftingSystem::OnFacebookLogout},
    {&KSFacebookEvents::FBSendGiftSuccessNotification, &KSGiftingSystem::SendGiftSuccess},
    {&KSFacebookEvents::FBSendGiftFailedNotification, &KSGiftingSystem::SendGiftFailed},
    {&KSFacebookEvents::FBSendGiftCancelledNotification, &KSGiftingSystem::SendGiftCancelled},
    {&KSFacebookEvents::FBRequestGiftSuccessNotification, &KSGiftingSystem::RequestGiftSuccess},
    {&KSFacebookEvents::FBRequestGiftFailedNotification, &KSGiftingSystem::RequestGiftFailed},
    {&KSFacebookEvents::FBRequestGiftCancelledNotification, &KSGiftingSystem::RequestGiftCancelled},
    {&KSFacebookEvents::FBAppRequestsLoadedNotification, &KSGiftingSystem::RefreshGiftData},
    {&KSFacebookEvents::FBAppRequestsFailedNotification, &KSGiftingSystem::RefreshGiftDataAfterFailedLoad},
    {&KSFacebookEvents::FBDeleteAppRequestSuccessNotification, &KSGiftingSystem::OnDeleteAppRequestSuccess},
    {&KSFacebookEvents::FBDeleteAppRequestFailedNotification, &KSGiftingSystem::OnDeleteAppRequestFailed},
    {&KSFacebookEvents::FBFriendsDataReceivedNotification, &KSGiftingSystem::OnFriendsDataFetchSuccess},
    {&KSFacebookEvents::FBFriendsDataFailedNotification, &KSGiftingSystem::OnFriendsDataFetchFailed},
};

}  // namespace

// The dictionary's first reference belongs to the system, and the destructor gives it back.
KSGiftingSystem::KSGiftingSystem() : selectedFriends(new engine::Dictionary()) {
    RegisterWithOutbox();
}

KSGiftingSystem::~KSGiftingSystem() {
    // Observers go first, so that no Facebook outcome reaches a system whose lists are already
    // released.
    RemoveObservers();
    // The registry must not hand a later push to a client that goes with us.
    if (zobrin::KSCommunicationManager* registry = zobrin::KSCommunicationManager::GetManager()) {
        // The registry slot is emptied only while it holds one of this system's clients; a handler
        // that somebody else registered since then stays.
        for (const auto& client : m_pushClients)
            if (registry->GetHandler(kPushService, kPushName) == client.get())
                registry->RegisterService(kPushService, kPushName, nullptr);
    }
    engine::safeRelease(selectedFriends);
    SetCurrentGift(nullptr);
    SetCurrentAppRequest(nullptr);
    ReleaseAll(sendList);
    ReleaseAll(requestList);
    ReleaseAll(claimList);
    ReleaseAll(giftCollectData);
    ReleaseAll(giftConfigs);
    ReleaseAll(friends);
    ReleaseAll(appRequests);
    ReleaseAll(expiredAppRequests);
}

// ---- Life cycle ----------------------------------------------------------------------------------

void KSGiftingSystem::InitManagerFromKSGame() {
    ++m_starts;
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    const std::string facebookUser = facebook->IsLoggedIn() ? facebook->GetSessionUserId() : std::string();
    // A reload of the player and Facebook account the collect in flight was
    // made for (the connection back, a sign-in to the same account) leaves
    // its reply theirs: taken as another account's, the credit would be
    // shown only by the next read of the record.
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    // Must be worked out before DropAddresseeData raises m_addressee and before m_facebookUserId
    // is overwritten; after either step the comparison would be with the new loading instead of
    // the one the collect was made for.
    const bool collectStaysAddressed = IsCollecting() && m_collectAddressee == m_addressee &&
                                       facebookUser == m_facebookUserId && users &&
                                       users->GetUserIdWithPrefix() == m_collectPlayer;
    // A new loading may be another player: nothing loaded for the last one
    // is offered, sent to or collected for this one.
    DropAddresseeData();
    // Moves the collect on to the new number: made under 4, with the drop raising m_addressee to
    // 5, it is now marked 5 and still counts as current.
    if (collectStaysAddressed) m_collectAddressee = m_addressee;
    ForgetCollectOfAnotherPlayer();
    m_facebookUserId = facebookUser;
    KSUserData* record = KSGame::GetUserData();
    // Without a player record the lists are replaced from null and the save targets become null,
    // so a later save cannot write into the previous player's dictionaries.
    if (record)
        RefreshGiftDataBlob(record->GetGiftSendList(), record->GetGiftRequestList(),
                            record->GetGiftClaimList());
    else
        RefreshGiftDataBlob(nullptr, nullptr, nullptr);
    // Comes last because it resets claim counts in the lists just loaded and writes them to the
    // claim dictionary just set.
    InitManager();
}

void KSGiftingSystem::RefreshGiftDataBlob(engine::Dictionary* sendDictionary,
                                          engine::Dictionary* requestDictionary,
                                          engine::Dictionary* claimDictionary) {
    ReplaceList(sendList, sendDictionary);
    ReplaceList(requestList, requestDictionary);
    ReplaceList(claimList, claimDictionary);
    // The dictionaries are remembered as the targets of later saves. Lists and targets must change
    // together, otherwise one player's records would be saved into another's.
    sendListDictionary = sendDictionary;
    requestListDictionary = requestDictionary;
    claimListDictionary = claimDictionary;
}

void KSGiftingSystem::ReplaceList(std::map<std::string, KSGiftUserBlob*>& list, engine::Dictionary* source) {
    // The new records are built before the old ones are released, and the swap hands them to the
    // list, which from then on owes each one a release.
    std::map<std::string, KSGiftUserBlob*> loaded = KSBasicVO::GetVOMapWithOutKey<KSGiftUserBlob>(source);
    ReleaseAll(list);
    list.swap(loaded);
}

void KSGiftingSystem::InitManager() {
    RegisterPushService();

    // A sheet without a default row leaves no default from an earlier one.
    defaultGiftType.clear();
    // Reading the rows is also what sets the default type, through
    // KSGiftingConfig::SetVOVariables, so the default has to be cleared before this call and not
    // after it.
    std::map<std::string, KSGiftingConfig*> configs =
        KSGameDataManager::GetVOMap<KSGiftingConfig>(KSGiftingConfig::kSheetName, "type");
    ReleaseAll(giftConfigs);
    giftConfigs.swap(configs);

    const int64_t now = ServerNow();
    for (const auto& entry : giftConfigs) {
        auto record = claimList.find(entry.first);
        if (record == claimList.end()) continue;
        const int64_t coolDown = entry.second->cCoolDownTime;
        // A cool-down of -1 means the claim count never resets. Otherwise it resets once the
        // cool-down has fully passed: stamped at 1000 with 86400, it still stands at 87400 and
        // becomes 0 at 87401.
        if (coolDown != -1 && record->second->time + coolDown < now) record->second->count = 0;
    }
    // Puts the reset counts into the player's dictionary, but asks for no save here, unlike
    // SaveClaimListUserBlob.
    if (claimListDictionary)
        for (const auto& entry : claimList)
            claimListDictionary->setObject(entry.second->GetAsDictionary(), entry.first);

    ObserveFacebook();

    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    if (facebook->IsUserFriendsPermissionGranted()) {
        RefreshFriendData();
        UpdateAppRequests(true);
    }

    // Parents stand before their subfolders, so "Assets" and "Download" have had their turn before
    // anything is created inside them.
    for (const char* folder : {"Assets", "Download", "Assets/KSGifting", "Download/KSGifting"}) {
        const std::string path = zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(folder);
        if (!zobrin::ZBRFileSaverAdapter::FileExistAtPath(path))
            zobrin::ZBRFileSaverAdapter::CreateFolderInPath(path);
    }
}

void KSGiftingSystem::RegisterPushService() {
    KSGameDataManager* data = KSGame::GetGameDataManager();
    const std::string url = (data ? data->getPlatformAPIURL() : std::string()) + "/" + kPushName;
    const std::string token = data ? data->getPlatformAPIToken() : std::string();
    // Address and token are fixed when the client is made, so each call builds a new client from
    // the current values instead of changing the old one.
    auto client = std::make_unique<zobrin::KSPlatformEventServiceAPI>(
        url, &m_pushResponder, zobrin::response_selector(&PushResponder::Succeeded),
        zobrin::response_selector(&PushResponder::Failed), "Authorization: Bearer " + token);
    zobrin::KSCommunicationManager::GetManager()->RegisterService(kPushService, kPushName, client.get());
    // The registry was given a raw pointer, so this list has to keep the client alive; the
    // destructor goes through the same list to unregister it.
    m_pushClients.push_back(std::move(client));
    // Only a digest is kept, to tell a later token from this one.
    m_pushTokenDigest = std::hash<std::string>()(token);
}

void KSGiftingSystem::ObserveFacebook() {
    // InitManager runs again with each loading; without the flag the handlers would be registered
    // a second time.
    if (m_observing) return;
    m_observing = true;
    gifting_records::ObserveAll(this, kObserved);
}

void KSGiftingSystem::RemoveObservers() {
    gifting_records::ForgetAll(this, kObserved);
    m_observing = false;
}

void KSGiftingSystem::DropAddresseeData() {
    // Raising the number is how work begun for the previous account is told apart: a collect that
    // noted the old number no longer matches.
    ++m_addressee;
    ReleaseAll(appRequests);
    ReleaseAll(expiredAppRequests);
    ReleaseAll(friends);
    ClearSelectedFriendList();
    // The current request belongs to the account being dropped, so it goes together with the
    // request lists.
    SetCurrentAppRequest(nullptr);
}

// ---- Configurations ------------------------------------------------------------------------------

KSGiftingConfig* KSGiftingSystem::GetGiftConfig(std::string type) {
    // An empty type stands for the default one. The row returned is borrowed: the next InitManager
    // releases the rows, so a caller must not keep the pointer across a reload.
    if (type.empty()) type = defaultGiftType;
    auto it = giftConfigs.find(type);
    return it == giftConfigs.end() ? nullptr : it->second;
}

void KSGiftingSystem::SetGiftConfig(const std::string& type, KSGiftingConfig* config) {
    KSGiftingConfig*& slot = giftConfigs[type];
    if (slot == config) return;
    // The map holds one reference to each row, so the new row is retained and the replaced one
    // released.
    if (config) config->retain();
    if (slot) slot->release();
    if (config)
        slot = config;
    else
        giftConfigs.erase(type);
}

int64_t KSGiftingSystem::SendCoolDownTime(std::string type) {
    KSGiftingConfig* config = GetGiftConfig(type);
    // A type without a row has no cool-down: with 0, a count stamped at 500 is already reset at
    // 501.
    return config ? config->sCoolDownTime : 0;
}

int64_t KSGiftingSystem::RequestCoolDownTime(std::string type) {
    KSGiftingConfig* config = GetGiftConfig(type);
    return config ? config->rCoolDownTime : 0;
}

int64_t KSGiftingSystem::ClaimCoolDownTime(std::string type) {
    KSGiftingConfig* config = GetGiftConfig(type);
    return config ? config->cCoolDownTime : 0;
}

int64_t KSGiftingSystem::ClaimExpiryTime(std::string type) {
    KSGiftingConfig* config = GetGiftConfig(type);
    return config ? config->cExpiryTime : 0;
}

bool KSGiftingSystem::IsSendableType(const std::string& type) const {
    // Unlike GetGiftConfig, an empty type is refused here and not replaced by the default.
    return !type.empty() && giftConfigs.count(type) != 0;
}

// ---- Gift records --------------------------------------------------------------------------------

std::map<std::string, KSGiftUserBlob*>* KSGiftingSystem::ListOf(const std::string& kind) {
    if (kind == "send") return &sendList;
    if (kind == "request") return &requestList;
    // The claim records go by the kind "collect"; "claim" would give null.
    if (kind == "collect") return &claimList;
    return nullptr;
}

KSGiftUserBlob* KSGiftingSystem::GetGiftBlobData(std::string kind, std::string key) {
    std::map<std::string, KSGiftUserBlob*>* list = ListOf(kind);
    if (!list) return nullptr;
    // Asking for a missing record creates it, with count 0 and the time now, and the next save of
    // that list writes it. The counting methods use find instead, so reading a count adds nothing.
    KSGiftUserBlob*& record = (*list)[key];
    if (!record) {
        record = new KSGiftUserBlob();
        // This is the list's own reference, given back when ReleaseAll empties the list.
        record->retain();
    }
    return record;
}

void KSGiftingSystem::SaveList(std::map<std::string, KSGiftUserBlob*>& list, engine::Dictionary* target) {
    // Entries are set one by one, so keys the dictionary has but the list lacks stay in it.
    if (target)
        for (const auto& entry : list) target->setObject(entry.second->GetAsDictionary(), entry.first);
    // The save is asked for even when there is no target dictionary.
    if (KSUserDataManager* users = KSUserDataManager::GetInstance()) users->SaveModifiedUserData();
}

void KSGiftingSystem::SaveSendListUserBlob() {
    SaveList(sendList, sendListDictionary);
}

void KSGiftingSystem::SaveRequestListUserBlob() {
    SaveList(requestList, requestListDictionary);
}

void KSGiftingSystem::SaveClaimListUserBlob() {
    SaveList(claimList, claimListDictionary);
}

std::string KSGiftingSystem::RecordKey(const std::string& type, const std::string& value) {
    // Collectibles are counted item by item, other gifts by type: "collectibles" with "17" gives
    // "17", "coins" with "50" gives "coins".
    return type == "collectibles" ? value : type;
}

int64_t KSGiftingSystem::CountWithReset(std::map<std::string, KSGiftUserBlob*>& list, int64_t coolDown,
                                        bool neverResets, const std::string& type, const std::string& value) {
    auto it = list.find(RecordKey(type, value));
    if (it == list.end()) return 0;
    KSGiftUserBlob* record = it->second;
    // UpdateData moves the time on, so the cool-down runs from the last update, not the first:
    // with 86400, updates at 1000, 2000 and 3000 all count until 89400 and drop to 0 at 89401. The
    // reset changes the record in memory only and reaches the player's dictionary with the next
    // save.
    if (!neverResets && record->time + coolDown < ServerNow()) record->count = 0;
    return record->count;
}

int64_t KSGiftingSystem::GetSendCountForGift(std::string type, std::string value) {
    // For sends and requests -1 has no special meaning; only claims treat it as "never resets".
    return CountWithReset(sendList, SendCoolDownTime(type), false, type, value);
}

int64_t KSGiftingSystem::GetRequestCountForGift(std::string type, std::string value) {
    return CountWithReset(requestList, RequestCoolDownTime(type), false, type, value);
}

int64_t KSGiftingSystem::GetClaimCountForGift(std::string type, std::string value) {
    const int64_t coolDown = ClaimCoolDownTime(type);
    // With -1 the cool-down is passed on but not used, since neverResets is tested first.
    return CountWithReset(claimList, coolDown, coolDown == -1, type, value);
}

// ---- Limits --------------------------------------------------------------------------------------

bool KSGiftingSystem::GetSendStatus(KSGiftingDataVO* gift, KSGiftingUserDetails* user) {
    // True means the friend is still on cool-down and cannot be sent this gift yet; missing
    // arguments, a missing record or a friend never stamped give false.
    if (!gift || !user) return false;
    auto it = sendList.find(RecordKey(gift->type, gift->value));
    if (it == sendList.end()) return false;
    const int64_t stamped = it->second->GetUserTime(user->id);
    if (stamped == 0) return false;
    // The limit matches CountWithReset: stamped at 1000 with a cool-down of 86400, the friend is
    // blocked up to and including 87400.
    return stamped + SendCoolDownTime(gift->type) >= ServerNow();
}

KSGiftingUserDetails* KSGiftingSystem::FirstFriendOnSendCoolDown(KSGiftingDataVO* gift) {
    if (!gift) return nullptr;
    auto it = sendList.find(RecordKey(gift->type, gift->value));
    if (it == sendList.end() || !it->second->users) return nullptr;
    // The record stamps the few friends who got the gift; walking those finds
    // the answer without testing every friend.
    KSGiftingUserDetails* first = nullptr;
    for (const auto& stamp : *it->second->users) {
        // Keeps the smallest id, so the answer does not depend on the dictionary's order; a stamp
        // that cannot beat the one found is skipped before the costlier checks.
        if (first && stamp.key >= first->id) continue;
        auto known = friends.find(stamp.key);
        // Somebody stamped earlier may not be among the loaded friends and is then passed over.
        if (known == friends.end() || !known->second) continue;
        if (GetSendStatus(gift, known->second)) first = known->second;
    }
    return first;
}

int64_t KSGiftingSystem::GetRemainingSendCount(std::string type, std::string value) {
    // With two or more configurations the arguments are replaced by the gift currently being sent.
    // GetGiftObject may draw that gift's type at this point, so even asking for the count can
    // settle it.
    if (giftConfigs.size() >= 2) {
        KSGiftingDataVO* gift = GetGiftObject(std::string());
        type = gift->type;
        value = gift->type;
    }
    KSGiftingConfig* config = GetGiftConfig(type);
    if (!config) return 0;
    // There is no use in offering more sends than there are friends: a limit of 10 with 4 friends
    // gives 4, and after 3 sends 1 remains.
    const int64_t limit = std::min<int64_t>(config->sLimit, static_cast<int64_t>(friends.size()));
    return std::max<int64_t>(0, limit - GetSendCountForGift(type, value));
}

int64_t KSGiftingSystem::GetRemainingAvailableSendCount(std::string type, std::string value) {
    if (giftConfigs.size() >= 2) {
        KSGiftingDataVO* gift = GetGiftObject(std::string());
        type = gift->type;
        value = gift->type;
    }
    KSGiftingConfig* config = GetGiftConfig(type);
    if (!config) return 0;
    // The number of friends plays no part here: a limit of 10 with 3 sent leaves 7, however few
    // friends are loaded.
    return std::max<int64_t>(0, config->sLimit - GetSendCountForGift(type, value));
}

int64_t KSGiftingSystem::GetRemainingClaimCount(std::string, std::string) {
    int64_t pending = 0;
    int64_t available = 0;
    for (const auto& entry : giftConfigs) {
        KSGiftingConfig* config = entry.second;
        // Shares are left out of both sums, as they are in GetRemainingAvailableClaimCount.
        if (config->type == "share") continue;
        pending += GetAppRequestCountFor("send", RecordKey(config->type, config->value));
        available += config->cLimit - GetClaimCountForGift(config->type, config->value);
    }
    // The smaller of the two totals, taken over all types together: with 2 and 1 gifts waiting and
    // 5 and -1 claims left, it is min(3, 4), which is 3. A type over its limit lowers the total,
    // and the result never falls below 0.
    return std::max<int64_t>(0, std::min(pending, available));
}

int64_t KSGiftingSystem::GetRemainingAvailableClaimCount(std::string, std::string) {
    int64_t available = 0;
    for (const auto& entry : giftConfigs) {
        KSGiftingConfig* config = entry.second;
        if (config->type == "share") continue;
        // Counts what the limits still allow, whether or not any gift is waiting to be claimed.
        available += config->cLimit - GetClaimCountForGift(config->type, config->value);
    }
    return std::max<int64_t>(0, available);
}

int64_t KSGiftingSystem::GetTotalClaimCountForDefaultGift() {
    if (!GetGiftConfig(defaultGiftType) || defaultGiftType.empty()) return 0;
    // Counts waiting gifts of the default type without applying its claim limit.
    return GetAppRequestCountFor("send", defaultGiftType);
}

// ---- Gift object ---------------------------------------------------------------------------------

KSGiftingDataVO* KSGiftingSystem::GetGiftObject(std::string type) {
    // For an empty type, the type already being sent wins; failing that, two or more
    // configurations lead to a draw, and otherwise the default stands.
    if (type.empty()) {
        type = defaultGiftType;
        if (!currentSentType.empty()) {
            type = currentSentType;
        } else if (giftConfigs.size() >= 2) {
            // With three configurations the draw is 0 to 2: 0 gives "coins", 1 "energy" and 2
            // "powerup".
            const int drawn = std::rand() % static_cast<int>(giftConfigs.size());
            type = drawn == 1 ? "energy" : drawn == 2 ? "powerup" : "coins";
            // Remembering the draw keeps later calls with an empty type on the same gift, so the
            // counts and the gift shown agree.
            currentSentType = type;
        }
    }
    auto* gift = new KSGiftingDataVO();  // autoreleased
    KSGiftingConfig* config = GetGiftConfig(type);
    gift->type = type;
    gift->value = config && !type.empty() ? config->value : std::string();
    // These three types take their name and icon from the configuration row; for other types the
    // product's delegate, if there is one, completes the gift.
    if (type == "coins" || type == "energy" || type == "powerup") {
        if (config && !type.empty()) {
            gift->name = config->name;
            gift->iconPath = config->iconAsset;
        }
    } else if (auto* product = KSGame::GetCustomeGameDelegate<KSGiftingDataDelegate>()) {
        product->UpdateGiftObject(gift);
    }
    // Called for its effect, as the result is not used: the fields go into the gift's parameters,
    // so it must follow the last change to them, the delegate's included.
    gift->GetAsDictionary();
    return gift;
}

}  // namespace kestova
