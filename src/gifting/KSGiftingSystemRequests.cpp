// The gifting system's Facebook friends, pending app requests, the gift
// center's queries about them, and the hooks that pass Facebook, survey and
// account events on to the gift center.
#include "gifting/KSGiftingSystem.h"

#include "account/KSFacebookAdapter.h"
#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "gifting/CollectedGiftRequests.h"
#include "gifting/GiftingRecords.h"

namespace kestova {

namespace {

// A null object gives the text "null", so the log lines below always have a string to print and
// the JSON parser is not handed a null pointer.
std::string ObjectText(engine::Object* object) {
    return object ? zobrin::ZBRJSONParser::GetJsonString(object) : std::string("null");
}

}  // namespace

// ---- Friends -------------------------------------------------------------------------------------

void KSGiftingSystem::RefreshFriendData() {
    gifting_records::MergeFacebookFriends(friends);
}

void KSGiftingSystem::OnFriendsDataFetchSuccess(engine::Object*) {
    RefreshFriendData();
}

// A failed fetch leaves the friends table as it was, so friends merged by an earlier fetch can
// still be sent gifts.
void KSGiftingSystem::OnFriendsDataFetchFailed(engine::Object*) {}

// ---- App requests --------------------------------------------------------------------------------

void KSGiftingSystem::UpdateAppRequests(bool alsoFriends) {
    // One entry is added per call, in call order, recording whether that fetch also asked for
    // friends.
    m_appRequestFetches.push_back(alsoFriends);
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    facebook->GetAllRequests();
    if (alsoFriends && !facebook->IsUserFriendsPermissionGranted()) facebook->PopulateFriendsDetails(true);
}

void KSGiftingSystem::RefreshGiftData(engine::Object*) {
    RefreshGiftDataFromFacade(true);
}

void KSGiftingSystem::RefreshGiftDataAfterFailedLoad(engine::Object*) {
    RefreshGiftDataFromFacade(false);
}

void KSGiftingSystem::RefreshGiftDataFromFacade(bool loaded) {
    engine::Array* listed = KSFacebookAdapter::GetInstance()->GetAppRequestsData();
    RequestTable requests = KSBasicVO::GetVOMap<FBAppRequestDetailsVO>(listed, "request_id");
    // The table's entries are released one by one later on, so it holds its own references and the
    // listing array can go now.
    engine::safeRelease(listed);
    // The old entries give up their references before the swap. Afterwards the local table holds
    // only those old pointers, which must not be used again before it goes out of scope.
    for (auto& entry : appRequests) entry.second->release();
    appRequests.swap(requests);

    // A gift already credited is never offered again: while a load still
    // lists its request, the request is deleted once more.
    CollectedGiftRequests::Reconcile([this](const std::string& id) { return appRequests.count(id) > 0; },
                                     loaded, [this](const std::string& id) { DeleteAppRequest(id); });

    // Moving the marks into a local table empties the member first, so each mark is handled once
    // and a request marked during the loop waits for the next refresh. A mark whose request is no
    // longer pending causes no Facebook call, because DeleteAppRequest returns early for unknown
    // ids.
    RequestTable expired;
    expired.swap(expiredAppRequests);
    for (auto& entry : expired) {
        DeleteAppRequest(entry.second->request_id);
        auto it = appRequests.find(entry.first);
        if (it != appRequests.end()) {
            it->second->release();
            appRequests.erase(it);
        }
        // Gives back the reference that AddExpiredAppRequest took.
        entry.second->release();
    }

    // The screen and the hub are told last, once collected and expired requests have left the
    // table, so they do not show a gift that has just been removed.
    if (uiRefreshHandler) uiRefreshHandler->RefreshGiftUIData();
    RaiseGiftUpdate();
}

void KSGiftingSystem::AddExpiredAppRequest(FBAppRequestDetailsVO* request) {
    if (!request) return;
    // Retaining before the old slot is released keeps the object alive when the same request is
    // marked twice. The table ends with one reference per request id.
    request->retain();
    FBAppRequestDetailsVO*& slot = expiredAppRequests[request->request_id];
    if (slot) slot->release();
    slot = request;
}

// The id is a copy, so it stays valid for the Facebook call even if it was read from the request
// released here. Ids that are not pending are ignored, so a repeated call does not send a second
// delete.
void KSGiftingSystem::DeleteAppRequest(std::string requestId) {
    auto it = appRequests.find(requestId);
    if (it == appRequests.end()) return;
    it->second->release();
    appRequests.erase(it);
    KSFacebookAdapter::GetInstance()->DeleteAppRequest(requestId);
}

void KSGiftingSystem::OnDeleteAppRequestSuccess(engine::Object* object) {
    engine::log("OnDeleteAppRequestSuccess: %s", ObjectText(object).c_str());
}

// The entry left the table when the delete was asked for and is not put back here; it can return
// only when a later refresh lists it again.
void KSGiftingSystem::OnDeleteAppRequestFailed(engine::Object* object) {
    engine::log("OnDeleteAppRequestFailed: %s", ObjectText(object).c_str());
}

std::set<std::string> KSGiftingSystem::GetCollectedRequestIds() const {
    return CollectedGiftRequests::Load();
}

void KSGiftingSystem::RememberCollected(const RequestTable& requests) {
    std::vector<std::string> ids;
    for (const auto& entry : requests) ids.push_back(entry.first);
    CollectedGiftRequests::Add(ids);
}

// ---- Queries -------------------------------------------------------------------------------------

void KSGiftingSystem::GetAppRequestsFor(std::map<std::string, FBAppRequestDetailsVO*>& out,
                                        std::string actionType) {
    // The pointers are lent without a retain, so they must not be kept past the next refresh or
    // delete. Entries already in the caller's map stay, except where the same id is overwritten.
    for (const auto& entry : appRequests)
        if (entry.second->appRequest->action_type == actionType) out[entry.first] = entry.second;
}

int KSGiftingSystem::GetAppRequestCountFor(std::string actionType) const {
    int count = 0;
    for (const auto& entry : appRequests)
        if (entry.second->appRequest->action_type == actionType) ++count;
    return count;
}

// Both action and gift type must match. With pending requests (A, x), (A, y) and (B, x), asking
// for A and x gives 1, while the overload above gives 2 for A.
int KSGiftingSystem::GetAppRequestCountFor(std::string actionType, std::string giftType) const {
    int count = 0;
    for (const auto& entry : appRequests) {
        const KSFBAppRequestVO* request = entry.second->appRequest;
        if (request->action_type == actionType && request->giftData->type == giftType) ++count;
    }
    return count;
}

bool KSGiftingSystem::GetAppRequestClaimStatus(std::string requestId) const {
    // True means no longer pending, which also covers an id that was never listed.
    return appRequests.count(requestId) == 0;
}

// ---- UI hooks ------------------------------------------------------------------------------------

void KSGiftingSystem::FBRefreshUI(engine::Object*) {
    ++m_uiRefreshes;
    if (uiRefreshHandler) uiRefreshHandler->ReloadCurrentTab();
}

void KSGiftingSystem::OnFacebookLogin(engine::Object* object) {
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    const std::string user = facebook->GetSessionUserId();
    // A repeated login by the same user keeps the loaded data; a different user id drops it, so
    // one account's friends and requests are not shown to another.
    if (user != m_facebookUserId) {
        DropAddresseeData();
        m_facebookUserId = user;
    }
    FBRefreshUI(object);
}

void KSGiftingSystem::OnFacebookLogout(engine::Object* object) {
    DropAddresseeData();
    m_facebookUserId.clear();
    FBRefreshUI(object);
}

void KSGiftingSystem::RemoveUI() {
    if (uiRefreshHandler) uiRefreshHandler->RemoveUI();
}

void KSGiftingSystem::RefreshAfterSurvey() {
    ++m_surveyRefreshes;
    if (uiRefreshHandler) uiRefreshHandler->RefreshUIAfterSurvey();
}

void KSGiftingSystem::UpdateUIAfterFetchingData(const std::string&, bool success, engine::Object*) {
    if (!success) return;
    KSUserData* record = KSGame::GetUserData();
    // The flag is written only when a user record exists and shows no reward yet. Without a record
    // nothing is stored, but the tab still reloads.
    if (record && !record->GetFBRewardedStatus()) {
        zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
        settings->setBool(true, kFbSyncRewardKey);
        settings->synchronize();
    }
    if (uiRefreshHandler) uiRefreshHandler->ReloadCurrentTab();
}

void KSGiftingSystem::RaiseGiftUpdate() {
    if (KSGame* hub = KSGame::GetInstance()) hub->HandleEvent(kGiftUpdateEvent);
}

}  // namespace kestova
