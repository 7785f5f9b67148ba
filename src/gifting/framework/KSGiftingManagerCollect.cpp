// The framework gifting manager's collects through the game server: one
// received gift, several at once, and the bot gift.
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "game/user/KSUserDataManager.h"
#include "gifting/framework/KSGiftingManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/KSGenericUtils.h"

#include <set>

namespace zobrin {

namespace {

constexpr const char* kCollectGift = "Gifting.collectGift";
constexpr const char* kCollectAllGift = "Gifting.collectAllGift";
constexpr const char* kCollectBotGift = "Gifting.collectBotGift";

ZBRNotificationCenter* Center() {
    return ZBRNotificationCenter::sharedNotificationCenter();
}

std::string UserId() {
    kestova::KSUserDataManager* users = kestova::KSUserDataManager::GetInstance();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

std::string TextIn(engine::Dictionary* dictionary, const char* key) {
    auto* text = dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey(key)) : nullptr;
    return text ? text->getString() : std::string();
}

bool Holds(engine::Dictionary* dictionary, const char* key) {
    return dictionary && dictionary->objectForKey(key);
}

std::string ReplyText(engine::Object* reply) {
    return reply ? ZBRJSONParser::GetJsonString(reply) : std::string();
}

// The gift's "data" text as engine collections; the text itself when it is no JSON.
engine::Object* ParsedData(engine::Dictionary* gift) {
    const std::string text = TextIn(gift, "data");
    if (engine::Object* parsed = ZBRJSONParser::ParseData(text)) return parsed;
    return ZBRString::createWithString(text);
}

}  // namespace

// ---- One gift
// ----------------------------------------------------------------------------------------------

void KSGiftingManager::CollectGift(engine::Dictionary* gift, int64_t amount, bool isBotGift) {
    // The client sends no second call of a method still waiting: showing the
    // wait screen for it would leave the screen up for good.
    if (Waiting(kCollectGift)) {
        engine::log("[KSGiftingManager] a collect is still waiting for its answer");
        return;
    }
    ShowLoadingPopup();
    collectGiftUserList->removeAllObjects();
    std::string request;
    if (gift) {
        engine::Dictionary* collect = engine::Dictionary::create();
        if (engine::Object* sender = gift->objectForKey("id")) collect->setObject(sender, "id");
        if (engine::Object* requestId = gift->objectForKey("request_id"))
            collect->setObject(requestId, "request_id");
        collect->setObject(ParsedData(gift), "data");
        // Ids and data come from other players: escaped.
        request = ZBRJSONParser::GetEscapedJsonString(collect);
        collectGiftUserList->addObject(ZBRString::createWithString(TextIn(gift, "id")));
    }
    kestova::KSGenericUtils* utils = kestova::KSGenericUtils::GetInstance();
    JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSGiftingManager::CollectGiftSuccess), this,
        engine::callfuncO_selector(&KSGiftingManager::CollectGiftFailed), kCollectGift, UserId(),
        utils->GetPlatform(), utils->GetGameVersion(), request,
        std::to_string(static_cast<long long>(amount)), isBotGift ? "1" : "0", JSONRPCClient::kParamsEnd);
}

void KSGiftingManager::CollectGiftSuccess(engine::Object* object) {
    auto* reply = dynamic_cast<engine::Dictionary*>(object);
    bool accepted = !(Holds(reply, "status") && TextIn(reply, "status") == "failure");
    const int64_t collected = ZBRString(TextIn(reply, "giftCollected")).longLongValue();
    if (collected > 0) ApplyCollectedCount(collected);
    if (Holds(reply, "botCollected") && ZBRString(TextIn(reply, "botCollected")).boolValue()) {
        isBotCollectible = false;
        accepted = true;
    }
    engine::log("[KSGiftingManager] response:CollectGiftSuccess: %s", ReplyText(object).c_str());
    if (accepted) {
        Center()->postNotification(GIFTING_COLLECT_SUCCESS, object);
        UpdateAppRequests();
    }
    RemoveLoadingPopup(false);
}

void KSGiftingManager::CollectGiftFailed(engine::Object* object) {
    // A failed collect-all lands here too.
    engine::log("[KSGiftingManager] response:CollectGiftFailed: %s", ReplyText(object).c_str());
    RemoveLoadingPopup(false);
}

// ---- Several gifts
// -----------------------------------------------------------------------------------------

void KSGiftingManager::AcceptAllGifts(engine::Array* requestIds, int64_t amount, bool isBotGift) {
    if (Waiting(kCollectAllGift)) {
        engine::log("[KSGiftingManager] a collect of all gifts is still waiting for its answer");
        return;
    }
    ShowLoadingPopup();
    collectGiftUserList->removeAllObjects();
    std::string request;
    if (requestIds) {
        std::set<std::string> wanted;
        for (engine::Object* id : *requestIds)
            if (auto* text = dynamic_cast<engine::String*>(id)) wanted.insert(text->getString());
        engine::Array* collects = engine::Array::create();
        for (engine::Object* object : *giftArray) {
            auto* gift = dynamic_cast<engine::Dictionary*>(object);
            if (!gift || wanted.count(TextIn(gift, "request_id")) == 0) continue;
            engine::Dictionary* collect = engine::Dictionary::create();
            if (engine::Object* requestId = gift->objectForKey("request_id"))
                collect->setObject(requestId, "request_id");
            collect->setObject(ParsedData(gift), "data");
            collects->addObject(collect);
            collectGiftUserList->addObject(ZBRString::createWithString(TextIn(gift, "id")));
        }
        request = ZBRJSONParser::GetEscapedJsonString(collects);
    }
    kestova::KSGenericUtils* utils = kestova::KSGenericUtils::GetInstance();
    JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSGiftingManager::CollectAllGiftsSuccess), this,
        engine::callfuncO_selector(&KSGiftingManager::CollectGiftFailed), kCollectAllGift, UserId(),
        utils->GetPlatform(), utils->GetGameVersion(), request,
        std::to_string(static_cast<long long>(amount)), isBotGift ? "1" : "0", JSONRPCClient::kParamsEnd);
}

void KSGiftingManager::CollectAllGiftsSuccess(engine::Object* object) {
    auto* reply = dynamic_cast<engine::Dictionary*>(object);
    engine::log("[KSGiftingManager] response:CollectAllGiftsSuccess: %s", ReplyText(object).c_str());
    if (Holds(reply, "botCollected") && ZBRString(TextIn(reply, "botCollected")).boolValue())
        isBotCollectible = false;
    const int64_t collected = ZBRString(TextIn(reply, "giftCollected")).longLongValue();
    if (collected > 0) ApplyCollectedCount(collected);
    Center()->postNotification(GIFTING_COLLECTALL_SUCCESS, object);
    UpdateAppRequests();
    RemoveLoadingPopup(false);
}

// ---- The bot gift
// ------------------------------------------------------------------------------------------

void KSGiftingManager::CollectBotGift(bool) {
    // The same call waiting is not sent again: nothing is raised for it.
    if (Waiting(kCollectBotGift)) return;
    m_botRetryMarker = 0;
    // Once per logical call, however often it is re-sent.
    ShowLoadingPopup();
    SendBotGiftCall();
}

void KSGiftingManager::SendBotGiftCall() {
    kestova::KSGenericUtils* utils = kestova::KSGenericUtils::GetInstance();
    JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSGiftingManager::CollectBotGiftSuccess), this,
        engine::callfuncO_selector(&KSGiftingManager::CollectBotGiftFailed), kCollectBotGift, UserId(),
        utils->GetPlatform(), utils->GetGameVersion(), JSONRPCClient::kParamsEnd);
}

void KSGiftingManager::CollectBotGiftSuccess(engine::Object* object) {
    isBotCollectible = false;
    auto* reply = dynamic_cast<engine::Dictionary*>(object);
    auto* data = reply ? dynamic_cast<engine::Dictionary*>(reply->objectForKey("data")) : nullptr;
    if (data) {
        m_botRetryMarker = 0;
        if (Holds(data, "giftCollected"))
            ApplyCollectedCount(ZBRString(TextIn(data, "giftCollected")).longLongValue());
        RemoveLoadingPopup(false);
    } else {
        CollectBotGiftFailed(object);
    }
    Center()->postNotification(COLLECT_BOT_SUCCESS, data);
}

void KSGiftingManager::CollectBotGiftFailed(engine::Object* object) {
    isBotCollectible = false;
    // Every failure counts, so the re-sends end whatever the server answers.
    if (m_botRetryMarker < kMaxResends) {
        ++m_botRetryMarker;
        SendBotGiftCall();
        return;
    }
    m_botRetryMarker = 0;
    Center()->postNotification(COLLECT_BOT_FAILED, object);
    RemoveLoadingPopup(false);
}

}  // namespace zobrin
