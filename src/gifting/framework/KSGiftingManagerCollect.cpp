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
#include "net/jsonrpc/ServerOutbox.h"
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

// A collect of the method waits in the outbox (sent, or to be sent again).
bool InOutbox(const char* method) {
    ServerOutbox* outbox = ServerOutbox::GetInstance();
    // One held back for a player who signed out goes only once that player
    // is back: it keeps nothing from the player signed in now.
    for (const ServerOutbox::Entry& entry : outbox->GetEntries())
        if (entry.method == method && !outbox->IsHeldForAnotherPlayer(entry.key)) return true;
    return false;
}

// The key of the entry a handler hears of; "" outside a handler.
std::string SettlingKey() {
    const ServerOutbox::Entry* entry = ServerOutbox::GetInstance()->GetSettlingEntry();
    return entry ? entry->key : std::string();
}

}  // namespace

// ---- Through the outbox
// ------------------------------------------------------------------------------------

void KSGiftingManager::RegisterWithOutbox() {
    // The handlers find the manager when they run: a collect read back after
    // a restart is settled by the one made then.
    ServerOutbox* outbox = ServerOutbox::GetInstance();
    outbox->RegisterKind(
        kCollectGiftKind,
        ServerOutbox::HandlersOf(&GetInstance, &KSGiftingManager::CollectGiftSuccess,
                                 &KSGiftingManager::CollectGiftFailed, &KSGiftingManager::CollectNotSettled));
    outbox->RegisterKind(
        kCollectAllKind,
        ServerOutbox::HandlersOf(&GetInstance, &KSGiftingManager::CollectAllGiftsSuccess,
                                 &KSGiftingManager::CollectGiftFailed, &KSGiftingManager::CollectNotSettled));
    outbox->RegisterKind(kCollectBotKind,
                         ServerOutbox::HandlersOf(&GetInstance, &KSGiftingManager::CollectBotGiftSuccess,
                                                  &KSGiftingManager::CollectBotGiftFailed,
                                                  &KSGiftingManager::CollectNotSettled));
}

void KSGiftingManager::SendCollect(const char* kind, const char* method,
                                   const std::vector<std::string>& params) {
    // The loading screen waits for the first try only; the outbox sends the
    // collect again until the server settles it.
    ShowLoadingPopup();
    m_awaitedCollects.insert(ServerOutbox::GetInstance()->Add(kind, method, params, nullptr, 0));
}

void KSGiftingManager::ForgetCollectsOfAnotherPlayer() {
    // A switch of account dropped their first try: the loading screen would
    // wait for them until their player signs in again.
    ServerOutbox* outbox = ServerOutbox::GetInstance();
    for (auto key = m_awaitedCollects.begin(); key != m_awaitedCollects.end();) {
        if (!outbox->IsHeldForAnotherPlayer(*key)) {
            ++key;
            continue;
        }
        key = m_awaitedCollects.erase(key);
        RemoveLoadingPopup(false);
    }
}

void KSGiftingManager::EndAwaitedCollect() {
    // Once per collect: a confirmation after the screen went on closes nothing more.
    if (m_awaitedCollects.erase(SettlingKey()) > 0) RemoveLoadingPopup(false);
}

void KSGiftingManager::CollectNotSettled() {
    EndAwaitedCollect();
}

// ---- One gift
// ----------------------------------------------------------------------------------------------

void KSGiftingManager::CollectGift(engine::Dictionary* gift, int64_t amount, bool isBotGift) {
    ForgetCollectsOfAnotherPlayer();
    // One collect waits in the outbox at a time: a second tap, also after a
    // lost reply, adds nothing.
    if (InOutbox(kCollectGift)) {
        engine::log("[KSGiftingManager] a collect is still waiting for its answer");
        return;
    }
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
    SendCollect(kCollectGiftKind, kCollectGift,
                {UserId(), utils->GetPlatform(), utils->GetGameVersion(), request,
                 std::to_string(static_cast<long long>(amount)), isBotGift ? "1" : "0"});
}

bool KSGiftingManager::IsCollectWaiting() const {
    return InOutbox(kCollectGift);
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
    EndAwaitedCollect();
}

void KSGiftingManager::CollectGiftFailed(engine::Object* object) {
    // A refused collect-all lands here too.
    engine::log("[KSGiftingManager] response:CollectGiftFailed: %s", ReplyText(object).c_str());
    EndAwaitedCollect();
}

// ---- Several gifts
// -----------------------------------------------------------------------------------------

void KSGiftingManager::AcceptAllGifts(engine::Array* requestIds, int64_t amount, bool isBotGift) {
    ForgetCollectsOfAnotherPlayer();
    if (InOutbox(kCollectAllGift)) {
        engine::log("[KSGiftingManager] a collect of all gifts is still waiting for its answer");
        return;
    }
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
    SendCollect(kCollectAllKind, kCollectAllGift,
                {UserId(), utils->GetPlatform(), utils->GetGameVersion(), request,
                 std::to_string(static_cast<long long>(amount)), isBotGift ? "1" : "0"});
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
    EndAwaitedCollect();
}

// ---- The bot gift
// ------------------------------------------------------------------------------------------

void KSGiftingManager::CollectBotGift(bool) {
    ForgetCollectsOfAnotherPlayer();
    // The same call waiting is not sent again: nothing is raised for it.
    if (InOutbox(kCollectBotGift)) return;
    kestova::KSGenericUtils* utils = kestova::KSGenericUtils::GetInstance();
    SendCollect(kCollectBotKind, kCollectBotGift, {UserId(), utils->GetPlatform(), utils->GetGameVersion()});
}

void KSGiftingManager::CollectBotGiftSuccess(engine::Object* object) {
    isBotCollectible = false;
    auto* reply = dynamic_cast<engine::Dictionary*>(object);
    auto* data = reply ? dynamic_cast<engine::Dictionary*>(reply->objectForKey("data")) : nullptr;
    if (!data) {
        // A settled answer without the gift: the server gave none.
        CollectBotGiftFailed(object);
        return;
    }
    if (Holds(data, "giftCollected"))
        ApplyCollectedCount(ZBRString(TextIn(data, "giftCollected")).longLongValue());
    EndAwaitedCollect();
    Center()->postNotification(COLLECT_BOT_SUCCESS, data);
}

void KSGiftingManager::CollectBotGiftFailed(engine::Object* object) {
    isBotCollectible = false;
    Center()->postNotification(COLLECT_BOT_FAILED, object);
    EndAwaitedCollect();
}

}  // namespace zobrin
