/*
 * Holds the gift, friend and request behind one gift tile and answers the tile's questions about
 * text, reward and icon, looking up the gift's config where needed. Actions are passed on to the
 * gifting system, with the tile registered as refresh handler first. A model made from a request
 * keeps the original and copies it only when getRequestData is first called.
 */
#include "gifting/KSFBGiftTileModel.h"

#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "game/hub/KSGame.h"
#include "gifting/KSGiftingSystem.h"

namespace kestova {

namespace {

// Retains the new object before releasing the old one, so an object reachable only through the old
// one survives. Either may be null.
template <class T>
void Assign(T*& slot, T* value) {
    if (slot == value) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

// Gives null for a view that is no refresh handler, and that null is then set as the handler.
KSGiftingSystem::KSGiftingDataRefreshHandler* HandlerOf(zobrin::KSWidgetView* tileView) {
    return dynamic_cast<KSGiftingSystem::KSGiftingDataRefreshHandler*>(tileView);
}

}  // namespace

KSFBGiftTileModel::KSFBGiftTileModel(KSGiftingDataVO* gift, KSGiftingUserDetails* user) {
    setGiftData(gift);
    setUserData(user);
}

KSFBGiftTileModel::KSFBGiftTileModel(FBAppRequestDetailsVO* request) {
    if (!request) return;
    setGiftData(request->appRequest->giftData);
    if (KSGiftingSystem* gifting = KSGame::GetGiftingSystem()) {
        // The request's id is looked up among the friends; a sender who is not found leaves the
        // user data null.
        auto sender = gifting->GetFriends().find(request->id);
        if (sender != gifting->GetFriends().end()) setUserData(sender->second);
    }
    // The copy is read once something asks for it: a list of many gifts
    // shows a few tiles, and only those read their requests.
    Assign(m_requestSource, request);
    giftTypeKey = m_giftData ? m_giftData->type : std::string();
}

KSFBGiftTileModel::~KSFBGiftTileModel() {
    setGiftData(nullptr);
    setUserData(nullptr);
    setRequestData(nullptr);
}

// The first call copies the pending request through its dictionary form and releases the original;
// later calls return the same copy.
FBAppRequestDetailsVO* KSFBGiftTileModel::getRequestData() {
    if (m_requestSource) {
        FBAppRequestDetailsVO* source = m_requestSource;
        // The slot is emptied first, and its reference is given up only after the copy is read.
        m_requestSource = nullptr;
        auto* copy = new FBAppRequestDetailsVO();  // autoreleased
        copy->InitWithDictionary(source->GetAsDictionary());
        Assign(m_requestData, copy);
        source->release();
    }
    return m_requestData;
}

void KSFBGiftTileModel::setGiftData(KSGiftingDataVO* gift) {
    Assign(m_giftData, gift);
}

void KSFBGiftTileModel::setUserData(KSGiftingUserDetails* user) {
    Assign(m_userData, user);
}

void KSFBGiftTileModel::setRequestData(FBAppRequestDetailsVO* request) {
    // A request still waiting to be copied is dropped, or the next getRequestData would replace
    // the one set here.
    engine::safeRelease(m_requestSource);
    Assign(m_requestData, request);
}

// A send message comes from the gift's config with the friend's name; a claim message is the
// request's own text, which makes the copy if it is still pending.
std::string KSFBGiftTileModel::GetMessage(KSGiftType_ type) {
    if (type == GIFT_TYPE_FB_SEND) {
        KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
        KSGiftingConfig* config = gifting && m_giftData ? gifting->GetGiftConfig(m_giftData->type) : nullptr;
        return config ? config->GetMessage(0, m_userData ? m_userData->name : std::string()) : std::string();
    }
    if (type == GIFT_TYPE_FB_CLAIM) {
        FBAppRequestDetailsVO* request = getRequestData();
        return request ? request->message : std::string();
    }
    return std::string();
}

std::string KSFBGiftTileModel::GetRewardValue() {
    std::string value = m_giftData ? m_giftData->value : std::string();
    // Both pointers are tested directly, so asking for the reward does not force the copy. For a
    // request, the config's value replaces the gift's: a gift carrying 100 whose config says 2500
    // shows the 2500.
    if (m_requestData || m_requestSource) {
        KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
        const auto& configs = gifting ? gifting->GetGiftConfigs() : std::map<std::string, KSGiftingConfig*>();
        auto config = m_giftData ? configs.find(m_giftData->type) : configs.end();
        value = config == configs.end() ? std::string() : config->second->value;
    }
    return zobrin::ZBRUtils::FormatNumberWithComma(
        zobrin::ZBRString::createWithString(value)->longLongValue());
}

std::string KSFBGiftTileModel::GetRewardIconPath() {
    if (!m_giftData) return std::string();
    // The gift's own icon wins over its config's.
    if (!m_giftData->iconPath.empty()) return m_giftData->iconPath;
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    KSGiftingConfig* config = gifting ? gifting->GetGiftConfig(m_giftData->type) : nullptr;
    return config ? config->iconAsset : std::string();
}

void KSFBGiftTileModel::PerformSendAction(zobrin::KSWidgetView* tileView) {
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    if (!gifting) return;
    gifting->SetDataRefreshHandler(HandlerOf(tileView));
    gifting->SendGift(m_giftData, m_userData);
}

void KSFBGiftTileModel::PerformRequestAction(zobrin::KSWidgetView* tileView) {
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    if (!gifting) return;
    gifting->SetDataRefreshHandler(HandlerOf(tileView));
    gifting->RequestGift(m_giftData);
}

bool KSFBGiftTileModel::PerformClaimAction(zobrin::KSWidgetView* tileView) {
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    if (!gifting) return false;
    gifting->SetDataRefreshHandler(HandlerOf(tileView));
    gifting->CollectAppRequest(getRequestData());
    // True means the request was handed over, not that the gift was collected.
    return true;
}

// The friend's id is preferred, which also avoids copying a pending request.
std::string KSFBGiftTileModel::GetUserID() {
    if (m_userData) return m_userData->id;
    if (FBAppRequestDetailsVO* request = getRequestData()) return request->id;
    return std::string();
}

}  // namespace kestova
