// The gifting system's sends, requests and answers to friends' requests, the
// push notice to receivers, and their outcomes.
#include "gifting/KSGiftingSystem.h"

#include "account/KSFacebookAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "gifting/LocalGiftData.h"

#include <functional>

namespace kestova {

namespace {

constexpr int kTrackInhouse = 3;

// Gives 0 when there is no user data manager, so a send can still go out, with 0 as its time.
int64_t ServerNow() {
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    return users ? users->GetCurrentServerTime() : 0;
}

std::string ObjectText(engine::Object* object) {
    return object ? zobrin::ZBRJSONParser::GetJsonString(object) : std::string("null");
}

// Put in front of each receiver id for the push notice; with prefix "p", friend "42" becomes
// "p42". Without a delegate the bare id is used.
std::string UserIdPrefix() {
    KSGameDelegate* delegate = KSGame::GetKSGameDelegate();
    return delegate ? delegate->UserIDPrefix() : std::string();
}

}  // namespace

// ---- Selection -----------------------------------------------------------------------------------

void KSGiftingSystem::AddToSelectedFriendList(KSGiftingUserDetails* user) {
    // The selection is keyed by user id, so adding the same friend twice leaves one entry and one
    // receiver.
    if (user) selectedFriends->setObject(user, user->id);
}

void KSGiftingSystem::RemoveFromSelectedFriendList(KSGiftingUserDetails* user) {
    if (user) selectedFriends->removeObjectForKey(user->id);
}

void KSGiftingSystem::ClearSelectedFriendList() {
    selectedFriends->removeAllObjects();
}

// Copies the keys into a new array, so clearing the selection later does not change the ids
// already handed to Facebook.
engine::Array* KSGiftingSystem::SelectedIds() const {
    engine::Array* ids = engine::Array::create();
    for (const auto& entry : *selectedFriends) ids->addObject(zobrin::ZBRString::createWithString(entry.key));
    return ids;
}

void KSGiftingSystem::SetCurrentGift(KSGiftingDataVO* gift) {
    // The new gift is retained before the old one is released, so setting the gift that is already
    // current cannot destroy it. Passing null just drops the reference.
    if (gift) gift->retain();
    engine::safeRelease(currentGift);
    currentGift = gift;
}

void KSGiftingSystem::SetCurrentAppRequest(FBAppRequestDetailsVO* request) {
    // Same order as for the gift: retain first, then release, because the new request may be the
    // one already held.
    if (request) request->retain();
    engine::safeRelease(currentAppRequest);
    currentAppRequest = request;
}

// ---- Starting ------------------------------------------------------------------------------------

void KSGiftingSystem::SendGift(KSGiftingDataVO* gift, KSGiftingUserDetails* user) {
    // The overload called last reads its receivers from the selection, so the selection must be
    // reset to this one friend first. A null user leaves it empty. Clearing isSendAll makes
    // SendGiftSuccess report a single send.
    ClearSelectedFriendList();
    AddToSelectedFriendList(user);
    isSendAll = false;
    SendGift(gift);
}

void KSGiftingSystem::SendGift(KSGiftingDataVO* gift) {
    if (!gift || !IsSendableType(gift->type)) {
        // No row says what such a gift is worth or how often it may go.
        engine::log("[KSGiftingSystem] a gift of type \"%s\" is not configured and not sent",
                    gift ? gift->type.c_str() : "");
        // The handler belongs to the refused send; left in place, it would be called for the
        // outcome of some later send.
        dataRefreshHandler = nullptr;
        return;
    }
    // Needs the type check above: config is read below without a null test.
    KSGiftingConfig* config = giftConfigs[gift->type];
    // With no current request, SendGiftSuccess treats the outcome as a plain send, which is
    // recorded, announced and tracked, and not as an answer.
    SetCurrentAppRequest(nullptr);
    SetCurrentGift(gift);
    // Set before Facebook is called, since the outcome methods ignore a result that arrives while
    // this is false.
    m_sendStarted = true;
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    facebook->SendGift(gift->GetAsString(), config->sTitle,
                       UpdateText(gift, config, facebook->GetFirstName(), true), SelectedIds(), ServerNow());
}

void KSGiftingSystem::SendGiftToAllUsers(KSGiftingDataVO* gift) {
    isSendAll = true;
    ClearSelectedFriendList();
    if (!gift) return;
    int64_t selected = 0;
    for (const auto& entry : friends) {
        KSGiftingUserDetails* user = entry.second;
        // Passes over friends without an id and those GetSendStatus already reports for this gift.
        if (!user || user->id.empty() || GetSendStatus(gift, user)) continue;
        // Sends are recorded only in SendGiftSuccess, so the remaining count does not drop during
        // this loop and the friends picked so far are subtracted by hand. With 3 sends left and 5
        // eligible friends, the fourth check gives 3 - 3 = 0 and the loop stops with 3 selected.
        if (GetRemainingSendCount(gift->type, gift->value) - selected <= 0) break;
        AddToSelectedFriendList(user);
        ++selected;
    }
    // Nobody is eligible or no sends are left, so no dialog is opened for an empty list.
    if (selected == 0) return;
    SendGift(gift);
}

void KSGiftingSystem::SendRequestedGift(FBAppRequestDetailsVO* request) {
    if (!request) return;
    auto sender = friends.find(request->id);
    if (sender == friends.end()) {
        // Gifts go to friends only: a request from anyone else is not answered.
        engine::log("[KSGiftingSystem] request %s comes from no loaded friend and is not answered",
                    request->request_id.c_str());
        return;
    }
    KSGiftingDataVO* gift = request->appRequest->giftData;
    if (!IsSendableType(gift->type)) {
        engine::log("[KSGiftingSystem] a gift of type \"%s\" is not configured and not sent",
                    gift->type.c_str());
        return;
    }
    // This marks the send as an answer: on success the request is deleted, and no send is recorded
    // and no push notice goes out.
    SetCurrentAppRequest(request);
    ClearSelectedFriendList();
    // The only receiver is the friend who asked, taken from the friends table and not from the
    // request itself.
    AddToSelectedFriendList(sender->second);
    SetCurrentGift(gift);
    m_sendStarted = true;
    KSGiftingConfig* config = giftConfigs[gift->type];
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    facebook->SendGift(gift->GetAsString(), config->sTitle,
                       UpdateText(gift, config, facebook->GetFirstName(), true), SelectedIds(), ServerNow());
}

// Uses whatever friends are selected at the time of the call, so the caller must fill the
// selection first. It leaves m_sendStarted alone, because the request outcomes go by currentGift
// instead.
void KSGiftingSystem::RequestGift(KSGiftingDataVO* gift) {
    if (!gift || !IsSendableType(gift->type)) {
        engine::log("[KSGiftingSystem] a gift of type \"%s\" is not configured and not asked for",
                    gift ? gift->type.c_str() : "");
        return;
    }
    KSGiftingConfig* config = giftConfigs[gift->type];
    SetCurrentAppRequest(nullptr);
    SetCurrentGift(gift);
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    facebook->RequestGift(gift->GetAsString(), config->rTitle,
                          UpdateText(gift, config, facebook->GetFirstName(), false), SelectedIds(),
                          ServerNow());
}

std::string KSGiftingSystem::UpdateText(KSGiftingDataVO* gift, KSGiftingConfig* config, std::string name,
                                        bool collectMessage) {
    // A missing gift or config gives an empty text instead of a message with unfilled
    // placeholders.
    if (!gift || !config) return std::string();
    // The flag picks the text that goes with a sent gift; otherwise the text for asking is used.
    std::string text = collectMessage ? config->cMessage : config->rMessage;
    using zobrin::ZBRString;
    // For example, "{name} sent you {value}" with the name Ann and the value 500 becomes "Ann sent
    // you 500". Both {value} and {powerup} take the gift's value.
    text = ZBRString::replaceString(text, "{collectible_name}", gift->name);
    text = ZBRString::replaceString(text, "{value}", gift->value);
    text = ZBRString::replaceString(text, "{type}", gift->type);
    text = ZBRString::replaceString(text, "{powerup}", gift->value);
    // The player's name goes in last, so a name that happens to contain "{value}" is not expanded
    // by the replacements above.
    return ZBRString::replaceString(text, "{name}", name);
}

// ---- Push notice ---------------------------------------------------------------------------------

void KSGiftingSystem::SendPushMesssageUsingPlatformServices(engine::Array* receivers) {
    KSGameDataManager* data = KSGame::GetGameDataManager();
    const std::string token = data ? data->getPlatformAPIToken() : std::string();
    // Without a token this notice is dropped, not queued: the token is asked for, and only a later
    // call can use it.
    if (token.empty()) {
        engine::log("[KSPlatformEventManager] api token not received. need to retry .....");
        if (data) data->FetchKSPlatformAPITokenFromServer();
        return;
    }
    // A client registered before the token arrived would send without it.
    if (std::hash<std::string>()(token) != m_pushTokenDigest) RegisterPushService();
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    engine::Dictionary* body = engine::Dictionary::create();
    body->setObject(zobrin::ZBRString::createWithString(users ? users->GetKSID() : std::string()),
                    "senderId");
    body->setObject(zobrin::ZBRString::createWithString(facebook->GetUserName()), "senderName");
    // A null list becomes an empty array, so the body has the receivers key in either case.
    body->setObject(receivers ? receivers : engine::Array::create(), "recieverIds");
    // The sender's name is outside text: escaped, so that it cannot break the body.
    zobrin::KSCommunicationManager::GetManager()->SendData(kPushService, kPushName,
                                                           zobrin::ZBRJSONParser::GetEscapedJsonString(body));
}

void KSGiftingSystem::SendPushMesssageUsingPlatformServicesSucess(engine::Dictionary* reply) {
    engine::log("SendPushMesssageUsingPlatformServicesSucess %s", ObjectText(reply).c_str());
}

// A failed notice changes nothing here, because the gift itself has been recorded before the
// notice goes out.
void KSGiftingSystem::SendPushMesssageUsingPlatformServicesFail(engine::Dictionary*) {}

// ---- Outcomes ------------------------------------------------------------------------------------

void KSGiftingSystem::EndSend() {
    // Returns the system to its idle state and drops the references to the gift and the request.
    // uiRefreshHandler is kept, as it belongs to the open screen and not to one send.
    m_sendStarted = false;
    SetCurrentGift(nullptr);
    SetCurrentAppRequest(nullptr);
    ClearSelectedFriendList();
    dataRefreshHandler = nullptr;
    isSendAll = false;
}

void KSGiftingSystem::SendGiftSuccess(engine::Object* object) {
    engine::log("response:SendGiftSuccess: %s", ObjectText(object).c_str());
    // Another manager's dialog, or a send that already ended: not ours to count.
    if (!m_sendStarted) return;
    // Cleared before any handler runs. A second success for the same send is then ignored, and the
    // check near the end can tell whether a handler has started a new send.
    m_sendStarted = false;
    if (!currentGift) {
        EndSend();
        return;
    }
    KSGiftingDataVO* gift = currentGift;
    KSGiftUserBlob* record = GetGiftBlobData("send", gift->type);
    if (currentAppRequest) {
        // The id is copied out because the request may be destroyed once the table and
        // currentAppRequest have both released it.
        const std::string answered = currentAppRequest->request_id;
        DeleteAppRequest(answered);
        SetCurrentAppRequest(nullptr);
        if (dataRefreshHandler) dataRefreshHandler->HandleGiftingSendData();
        dataRefreshHandler = nullptr;
        if (uiRefreshHandler) uiRefreshHandler->RefreshGiftUIData();
    } else {
        LocalGiftData sent;
        engine::Array* receivers = engine::Array::create();
        bool limitReached = false;
        const std::string prefix = UserIdPrefix();
        for (const auto& entry : *selectedFriends) {
            receivers->addObject(zobrin::ZBRString::createWithString(prefix + entry.key));
            // Collectibles are recorded per item, under the gift's value, and other gifts per
            // type. A collectible with value "c7" sent to two friends puts both ids in the "c7"
            // record. Only the other gifts are added to sent, so the tracked total and count leave
            // collectibles out.
            if (gift->type == "collectibles") {
                GetGiftBlobData("send", gift->value)->UpdateData(entry.key);
            } else {
                sent.AddValue(zobrin::ZBRString::createWithString(gift->value)->longLongValue());
                record->UpdateData(entry.key);
            }
            // Checked after the record is updated, so this send is included: with 1 send left,
            // sending to one friend gives 0 and sets the flag.
            if (GetRemainingSendCount(gift->type, gift->value) == 0) limitReached = true;
        }
        // Runs before the selection is cleared, but works from its own list of prefixed ids.
        if (receivers->count() > 0) SendPushMesssageUsingPlatformServices(receivers);
        std::string action;
        // A send to everyone does not call the data handler, only drops it; the screen's own
        // refresh covers that case.
        if (isSendAll) {
            action = "send_all";
            if (uiRefreshHandler) uiRefreshHandler->RefreshUIAfterSendAll();
            dataRefreshHandler = nullptr;
        } else {
            action = "send";
            if (dataRefreshHandler) dataRefreshHandler->HandleGiftingSendData();
            dataRefreshHandler = nullptr;
            if (uiRefreshHandler) {
                // When the last allowed send is used up, a single send refreshes the screen the
                // same way as a send to everyone.
                if (limitReached)
                    uiRefreshHandler->RefreshUIAfterSendAll();
                else
                    uiRefreshHandler->RefreshGiftUIData();
            }
        }
        ClearSelectedFriendList();
        KSCasinoManager* casino = KSCasinoManager::GetInstance();
        KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(
            "giftcenter", "send_" + GetCurrentSentType(), action, std::to_string(sent.total),
            std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()),
            std::to_string(casino->GetSecondaryCurrency()), kTrackInhouse, std::to_string(sent.count));
    }
    // A send that the handlers told above started is left to its own outcome.
    if (!m_sendStarted) EndSend();
    // Reached by answers and plain sends alike, after the records above have been updated.
    SaveSendListUserBlob();
}

void KSGiftingSystem::SendGiftFailed(engine::Object* object) {
    engine::log("response:SendGiftFailed: %s", ObjectText(object).c_str());
    // Nothing has to be undone on failure, since the send records change only on success; the
    // pending request being answered also stays in the table.
    if (!m_sendStarted) return;
    EndSend();
}

void KSGiftingSystem::SendGiftCancelled(engine::Object*) {
    // A cancelled dialog ends the send just as a failure does, so no gift, selection or handler
    // carries over into the next one.
    if (!m_sendStarted) return;
    EndSend();
}

void KSGiftingSystem::RequestGiftSuccess(engine::Object*) {
    // Without a current gift there is no type to record the requests under.
    if (!currentGift) return;
    KSGiftingDataVO* gift = currentGift;
    KSGiftUserBlob* record = GetGiftBlobData("request", gift->type);
    // Goes through the friends asked one by one, so asking three friends for a gift that is not a
    // collectible updates the request record three times.
    for (const auto& entry : *selectedFriends) {
        if (gift->type == "collectibles")
            GetGiftBlobData("send", gift->value)->UpdateData(entry.key);
        else
            record->UpdateData();
    }
    // Emptying the selection also means that a repeated success finds no friends and records
    // nothing more.
    ClearSelectedFriendList();
    SaveRequestListUserBlob();
}

void KSGiftingSystem::RequestGiftFailed(engine::Object*) {
    // The gift and the selected friends stay set, and no request is recorded.
    engine::log("RequestGiftFailed");
}

// As with a failure, the selection stays as it was and no request is counted.
void KSGiftingSystem::RequestGiftCancelled(engine::Object*) {}

}  // namespace kestova
