// The gifting system's collects: received gifts summed within the claim
// limit, credited by the game server, then counted, deleted on Facebook and
// applied to the player record.
#include "gifting/KSGiftingSystem.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "gifting/CollectedGiftRequests.h"
#include "gifting/LocalGiftData.h"
#include "lobby/KSGenericHud.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSGenericUtils.h"
#include "quests/CollectibleVO.h"

namespace kestova {

namespace {

constexpr int kTrackInhouse = 3;

std::string ObjectText(engine::Object* object) {
    return object ? zobrin::ZBRJSONParser::GetJsonString(object) : std::string("null");
}

int64_t NumberOf(engine::Object* object) {
    auto* text = dynamic_cast<engine::String*>(object);
    if (!text) return 0;
    return zobrin::ZBRString::createWithString(text->getString())->longLongValue();
}

int64_t NumberOf(const std::string& text) {
    return zobrin::ZBRString::createWithString(text)->longLongValue();
}

// A JSON object held as text, or none.
engine::Dictionary* ObjectInText(engine::Object* object) {
    auto* text = dynamic_cast<engine::String*>(object);
    return text ? dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(text->getString()))
                : nullptr;
}

bool IsAmountType(const std::string& type) {
    return type == "coins" || type == "energy" || type == "powerup" || type == "giftBox";
}

bool IsCollectibleType(const std::string& type) {
    return type == "collectibles" || type == "randomCollectibles";
}

void SetSpinner(bool shown) {
    KSGameDelegate* delegate = KSGame::GetKSGameDelegate();
    if (!delegate) return;
    if (shown)
        delegate->ShowLoadSpinner(KSGiftingSystem::kCollectSpinner);
    else
        delegate->HideLoadSpinner(KSGiftingSystem::kCollectSpinner);
}

}  // namespace

// ---- Starting ------------------------------------------------------------------------------------

void KSGiftingSystem::CollectAppRequest(FBAppRequestDetailsVO* request) {
    if (!request) return;
    if (IsCollecting()) {
        // One collect at a time: its reply must land on its own requests only.
        engine::log("[KSGiftingSystem] a collect is in flight; request %s waits",
                    request->request_id.c_str());
        return;
    }
    auto pending = appRequests.find(request->request_id);
    if (pending == appRequests.end()) return;
    isCollectAll = false;
    RequestTable one{{pending->first, pending->second}};
    CollectAppRequests(one);
}

void KSGiftingSystem::CollectAllGifts() {
    if (IsCollecting()) {
        engine::log("[KSGiftingSystem] a collect is in flight; collect all waits");
        return;
    }
    isCollectAll = true;
    const RequestTable all = appRequests;
    CollectAppRequests(all);
}

bool KSGiftingSystem::IsCollectible(FBAppRequestDetailsVO* request) const {
    const KSGiftingDataVO* gift = request->appRequest->giftData;
    // What a gift is worth is this game's to say: an unconfigured type
    // carries nothing that can be credited.
    if (!IsSendableType(gift->type)) return false;
    if (!IsCollectibleType(gift->type)) return true;
    if (gift->value.empty()) return false;
    KSGameDataManager* data = KSGame::GetGameDataManager();
    engine::Array* rows = data ? data->getSheetData(lvb::CollectibleVO::kSheetName) : nullptr;
    if (!rows) return false;
    for (engine::Object* row : *rows) {
        auto* dictionary = dynamic_cast<engine::Dictionary*>(row);
        auto* id = dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey("id")) : nullptr;
        if (id && id->getString() == gift->value) return true;
    }
    return false;
}

int64_t KSGiftingSystem::CollectedAmount(KSGiftingDataVO* gift) const {
    auto config = giftConfigs.find(gift->type);
    return config == giftConfigs.end() ? 0 : NumberOf(config->second->value);
}

void KSGiftingSystem::CollectAppRequests(const std::map<std::string, FBAppRequestDetailsVO*>& requests) {
    if (IsCollecting()) return;
    const int64_t remaining = GetRemainingClaimCount();
    const std::set<std::string> collected = GetCollectedRequestIds();
    // A collect waiting in the outbox (its reply lost, or sent again after a
    // restart) has its gifts on the way: a second tap adds nothing.
    const std::set<std::string> onTheWay = CollectedGiftRequests::BeingCollected();
    int64_t sums[4] = {0, 0, 0, 0};  // coins, energy, powerup, giftBox
    engine::Array* collectibles = engine::Array::create();
    KSGameDelegate* delegate = KSGame::GetKSGameDelegate();
    const std::string prefix = delegate ? delegate->UserIDPrefix() : std::string();
    ClearCollectedGift();
    for (const auto& entry : requests) {
        FBAppRequestDetailsVO* request = entry.second;
        if (!request || request->appRequest->action_type != "send") continue;
        if (static_cast<int64_t>(giftCollectData.size()) >= remaining) break;
        if (collected.count(entry.first) || onTheWay.count(entry.first) || !IsCollectible(request)) continue;
        request->retain();
        giftCollectData[entry.first] = request;
        KSGiftingDataVO* gift = request->appRequest->giftData;
        const std::string& type = gift->type;
        if (type == "coins") sums[0] += CollectedAmount(gift);
        if (type == "energy") sums[1] += CollectedAmount(gift);
        if (type == "powerup") sums[2] += CollectedAmount(gift);
        if (type == "giftBox") sums[3] += CollectedAmount(gift);
        if (type == "collectibles") {
            engine::Dictionary* item = engine::Dictionary::create();
            item->setObject(zobrin::ZBRString::createWithString(gift->value), "value");
            item->setObject(zobrin::ZBRString::createWithString(prefix + request->id), "user");
            collectibles->addObject(item);
        } else if (type == "randomCollectibles") {
            collectibles->addObject(zobrin::ZBRString::createWithString(gift->value));
        }
    }
    if (giftCollectData.empty()) {
        isCollectAll = false;
        return;
    }
    engine::Dictionary* collect = engine::Dictionary::create();
    collect->setObject(zobrin::ZBRString::createWithLongLong(sums[0]), "coins");
    collect->setObject(zobrin::ZBRString::createWithLongLong(sums[2]), "powerup");
    collect->setObject(zobrin::ZBRString::createWithLongLong(sums[1]), "energy");
    collect->setObject(collectibles, "collectibles");
    collect->setObject(collectibles, "randomCollectible");
    collect->setObject(zobrin::ZBRString::createWithLongLong(sums[3]), "giftBox");
    std::vector<std::string> ids;
    for (const auto& entry : giftCollectData) ids.push_back(entry.first);
    collect->setObject(CollectedGiftRequests::RequestIdList(ids), CollectedGiftRequests::kRequestIdsMember);
    // Collectible ids and sender ids come from outside: escaped.
    const std::string text = zobrin::ZBRJSONParser::GetEscapedJsonString(collect);
    engine::log("data %s", text.c_str());
    SetSpinner(true);
    m_collectAddressee = m_addressee;
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    m_collectPlayer = users ? users->GetUserIdWithPrefix() : std::string();
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    // The outbox keeps the collect until the server settles it; its request
    // key tells its reply from that of any other collect.
    m_collectTag = zobrin::ServerOutbox::GetInstance()->Send(
        kCollectKind, kCollectMethodString, m_collectPlayer, text, utils->GetPlatform(),
        utils->GetGameVersion(), zobrin::JSONRPCClient::kParamsEnd);
}

void KSGiftingSystem::RegisterWithOutbox() {
    // The handlers find the system when they run: the game may have made a
    // new one since the collect was sent.
    auto settled = [](bool confirmed, engine::Object* reply) {
        if (KSGiftingSystem* gifting = KSGame::GetGiftingSystem()) {
            gifting->CollectSettled(confirmed, reply);
        } else if (KSUserDataManager* users = KSUserDataManager::GetInstance()) {
            users->UserDataRefreshServer("");
        }
    };
    zobrin::ServerOutbox::GetInstance()->RegisterKind(
        kCollectKind, {[settled](engine::Object* reply) { settled(true, reply); },
                       [settled](engine::Object* reply) { settled(false, reply); },
                       [](engine::Object* failure) {
                           if (KSGiftingSystem* gifting = KSGame::GetGiftingSystem())
                               gifting->CollectNotSettled(failure);
                       }});
}

bool KSGiftingSystem::TakeCollectReply(const std::string& key) {
    if (m_collectTag.empty() || key != m_collectTag) return false;
    m_collectTag.clear();
    SetSpinner(false);
    return true;
}

void KSGiftingSystem::ForgetCollectOfAnotherPlayer() {
    // Sent again only once its player is back: until then every collect of
    // the player now signed in would wait behind it. Settled later, it is a
    // collect no screen waits for.
    if (m_collectTag.empty() || !zobrin::ServerOutbox::GetInstance()->IsHeldForAnotherPlayer(m_collectTag))
        return;
    engine::log("[KSGiftingSystem] the collect in flight waits for its own player");
    m_collectTag.clear();
    ClearCollectedGift();
    isCollectAll = false;
}

// ---- Replies -------------------------------------------------------------------------------------

void KSGiftingSystem::CollectSettled(bool confirmed, engine::Object* reply) {
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    if (!entry) return;
    // The screen still waits for this collect only while its first try is out.
    const bool awaited = TakeCollectReply(entry->key);
    if (!confirmed) {
        std::vector<std::string> credited;
        if (CollectedGiftRequests::IsAlreadyCollected(reply, &credited)) {
            CollectRefusedAsCredited(credited, awaited);
            return;
        }
        // Refused for good: nothing was credited and the gifts stay claimable.
        engine::log("response:CollectGiftRefused: %s", ObjectText(reply).c_str());
        if (awaited) {
            ClearCollectedGift();
            isCollectAll = false;
        }
        return;
    }
    if (awaited && m_collectAddressee != m_addressee) {
        // Credited by the server to the player the collect was made for; the
        // player now loaded gets nothing of it, and it is never collected again.
        engine::log("[KSGiftingSystem] the account changed during the collect; its reply is not applied");
        RememberCollected(giftCollectData);
        ClearCollectedGift();
        isCollectAll = false;
        return;
    }
    if (!awaited) {
        // No screen waits for it (read back after a restart, or the screen
        // went on after a try that did not settle): the gifts it named that
        // are listed here are credited as collected, the reply's balances
        // are the server's.
        RequestTable named;
        for (const std::string& id : CollectedGiftRequests::NamedIn(entry->body)) {
            auto listed = appRequests.find(id);
            if (listed != appRequests.end()) named[id] = listed->second;
        }
        CollectedGiftRequests::Add(CollectedGiftRequests::NamedIn(entry->body));
        CreditCollected(dynamic_cast<engine::Dictionary*>(reply), named, false, false);
        return;
    }
    const bool collectAll = isCollectAll;
    // Kept before anything else: a relaunch from here on finds the gifts
    // credited, whatever became of their deletion on Facebook.
    RememberCollected(giftCollectData);
    CreditCollected(dynamic_cast<engine::Dictionary*>(reply), giftCollectData, collectAll, true);
    ClearCollectedGift();
}

void KSGiftingSystem::CreditCollected(engine::Dictionary* reply, RequestTable requests, bool collectAll,
                                      bool awaited) {
    // The requests are held while their deletions drop the listed ones.
    for (auto& entry : requests) entry.second->retain();
    std::map<std::string, int64_t> totals;
    std::map<std::string, int64_t> counts;
    std::map<std::string, LocalGiftData> sums;
    bool limitReached = false;
    for (const auto& entry : requests) {
        FBAppRequestDetailsVO* request = entry.second;
        KSGiftingDataVO* gift = request->appRequest->giftData;
        GetGiftBlobData("collect", gift->type)->UpdateData();
        if (request->appRequest->action_type == "send") {
            sums[gift->type].AddValue(IsAmountType(gift->type) ? CollectedAmount(gift) : 0);
            DeleteAppRequest(request->request_id);
        }
        if (GetRemainingClaimCount() == 0) limitReached = true;
    }
    for (const auto& entry : sums) {
        totals[entry.first] = entry.second.total;
        counts[entry.first] = entry.second.count;
    }

    if (!awaited) {
        if (uiRefreshHandler) uiRefreshHandler->RefreshGiftUIData();
    } else if (!collectAll) {
        if (dataRefreshHandler) dataRefreshHandler->HandleGiftingCollection();
        dataRefreshHandler = nullptr;
        if (uiRefreshHandler) {
            if (limitReached)
                uiRefreshHandler->RefreshUIAfterSendAll();
            else
                uiRefreshHandler->RefreshGiftUIData();
        }
    } else {
        if (uiRefreshHandler) {
            engine::Dictionary* summary = engine::Dictionary::create();
            for (const char* type : {"coins", "energy", "powerup"}) {
                auto total = totals.find(type);
                if (total != totals.end() && total->second != 0)
                    summary->setObject(zobrin::ZBRString::createWithString(type), type);
            }
            uiRefreshHandler->RefreshUIAfterClaimAll(summary);
        }
        dataRefreshHandler = nullptr;
    }

    ApplyCollectReply(reply, totals, counts, collectAll);

    if (auto* hud = dynamic_cast<KSGenericHud*>(KSCasinoManager::GetInstance()->getHUD()))
        hud->RefreshHUD(true);
    for (auto& entry : requests) entry.second->release();
    SaveClaimListUserBlob();
    RaiseGiftUpdate();
}

void KSGiftingSystem::ApplyCollectReply(engine::Dictionary* reply,
                                        const std::map<std::string, int64_t>& totals,
                                        const std::map<std::string, int64_t>& counts, bool collectAll) {
    auto totalOf = [&](const char* type) {
        auto it = totals.find(type);
        return it == totals.end() ? int64_t(0) : it->second;
    };
    auto countOf = [&](const char* type) {
        auto it = counts.find(type);
        return it == counts.end() ? int64_t(0) : it->second;
    };
    KSUserData* record = KSGame::GetUserData();
    auto* casinoRecord = dynamic_cast<whitelabel::WLUserData*>(record);
    engine::Dictionary* changes = engine::Dictionary::create();
    // The reply's totals are the server's before the offset saves still
    // waiting in the outbox: those were made after the collect was sent (one
    // call is in flight at a time) and never tried, so their amounts go on
    // top. Taken bare, the shown balance and the baseline would drop by them
    // and stay low once the server has counted them.
    std::map<std::string, long long> waiting;
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) waiting = users->WaitingOffsetAmounts();
    auto withWaiting = [&waiting](int64_t total, const char* key) {
        auto it = waiting.find(key);
        if (it == waiting.end()) return total;
        // Sums wrap as the server's fixed-width numbers do.
        return static_cast<int64_t>(static_cast<uint64_t>(total) + static_cast<uint64_t>(it->second));
    };
    // The shown balance moves by what the server's total moved from the last
    // one taken, so a change made on the device and not yet in any offset save
    // stays shown and is still sent by the next one.
    engine::Dictionary* baseline = record ? record->getParameters() : nullptr;
    auto movedBy = [baseline](int64_t total, const char* key, int64_t shown) {
        engine::Object* before = baseline ? baseline->objectForKey(key) : nullptr;
        if (!before) return static_cast<int64_t>(static_cast<uint64_t>(total) - static_cast<uint64_t>(shown));
        return static_cast<int64_t>(static_cast<uint64_t>(total) - static_cast<uint64_t>(NumberOf(before)));
    };
    const int64_t replyCoins = reply ? NumberOf(reply->objectForKey("coins")) : 0;
    if (replyCoins != 0) {
        const int64_t coins = withWaiting(replyCoins, "coins");
        if (casinoRecord) casinoRecord->AddCoins(movedBy(coins, "coins", casinoRecord->GetPrimaryCurrency()));
        changes->setObject(zobrin::ZBRString::createWithLongLong(coins), "coins");
        if (totalOf("coins") != 0)
            ReportCollected("coins", "collect_coins", std::to_string(totalOf("coins")), countOf("coins"),
                            collectAll);
    }
    const int64_t replyEnergy = reply ? NumberOf(reply->objectForKey("energy")) : 0;
    if (replyEnergy != 0) {
        const int64_t energy = withWaiting(replyEnergy, "energy");
        if (casinoRecord)
            casinoRecord->AddEnergy(movedBy(energy, "energy", casinoRecord->GetSecondaryCurrency()));
        changes->setObject(zobrin::ZBRString::createWithLongLong(energy), "energy");
        if (totalOf("energy") != 0)
            ReportCollected("energy", "collect_energy", std::to_string(totalOf("energy")), countOf("energy"),
                            collectAll);
    }
    if (auto* powerUps =
            reply ? dynamic_cast<engine::Dictionary*>(reply->objectForKey("powerUps_")) : nullptr) {
        if (casinoRecord && casinoRecord->GetPowerUps())
            KSUserData::UpdateDictionary(powerUps, casinoRecord->GetPowerUps());
        changes->setObject(powerUps, "powerUps");
        auto* offset = dynamic_cast<engine::Dictionary*>(reply->objectForKey("userOffset"));
        auto* offsets =
            offset ? dynamic_cast<engine::Dictionary*>(offset->objectForKey("powerUpsOffset")) : nullptr;
        if (totalOf("powerup") != 0) {
            // Without offsets there is nothing to list: an empty list is reported.
            const std::string amount = casinoRecord && offsets
                                           ? casinoRecord->GetPowerAnalyticsList(offsets, true)
                                           : std::string("{}");
            ReportCollected("powerups", "collect_powerups", amount, countOf("powerup"), collectAll);
        }
    }
    if (engine::Dictionary* collectibles =
            reply ? ObjectInText(reply->objectForKey("collectibles_")) : nullptr) {
        if (casinoRecord && casinoRecord->GetCollectibleDictionary())
            KSUserData::UpdateDictionary(collectibles, casinoRecord->GetCollectibleDictionary());
        changes->setObject(collectibles, "collectibles");
    }
    if (engine::Dictionary* sent = reply ? ObjectInText(reply->objectForKey("giftSendList_")) : nullptr) {
        if (sendListDictionary) KSUserData::UpdateDictionary(sent, sendListDictionary);
        changes->setObject(sent, "giftSendList");
    }
    if (record) record->UpdateParameterDict(changes);
}

void KSGiftingSystem::ReportCollected(const std::string& currency, const std::string& event,
                                      const std::string& amount, int64_t count, bool collectAll) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    const std::string coins = std::to_string(casino->GetPrimaryCurrency());
    const std::string xp = std::to_string(casino->GetXP());
    const std::string energy = std::to_string(casino->GetSecondaryCurrency());
    KestovaAnalyticsManager* analytics = KestovaAnalyticsManager::GetInstance();
    analytics->TrackEconomySource(0, currency, collectAll ? "gift_collect_all_reward" : "gift_collect_reward",
                                  "", "", amount, coins, xp, energy, kTrackInhouse);
    analytics->TrackInhousePlayerAction("giftcenter", event, collectAll ? "collect_all" : "collect", amount,
                                        coins, xp, energy, kTrackInhouse, std::to_string(count));
}

void KSGiftingSystem::CollectRefusedAsCredited(const std::vector<std::string>& credited, bool awaited) {
    // An earlier collect of these requests was credited although its reply
    // never arrived: they are done with, and the rest stay claimable.
    engine::log("[KSGiftingSystem] %u requests were collected before; nothing credited again",
                static_cast<unsigned>(credited.size()));
    CollectedGiftRequests::Add(credited);
    for (const std::string& id : credited)
        if (appRequests.count(id)) DeleteAppRequest(id);
    if (awaited) {
        ClearCollectedGift();
        isCollectAll = false;
        // The tile and the gift center show the gift collected, as it is.
        if (dataRefreshHandler) dataRefreshHandler->HandleGiftingCollection();
        dataRefreshHandler = nullptr;
    }
    if (uiRefreshHandler) uiRefreshHandler->RefreshGiftUIData();
    // The earlier credit is the server's: the refreshed record shows it.
    if (KSUserDataManager* users = KSUserDataManager::GetInstance()) users->UserDataRefreshServer("");
    RaiseGiftUpdate();
}

void KSGiftingSystem::CollectNotSettled(engine::Object* failure) {
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    // The outbox sends the collect again until the server settles it; the
    // screen does not wait for that: it goes on after this first try, and
    // the gifts stay marked as on their way while the entry waits.
    if (!entry || !TakeCollectReply(entry->key)) return;
    engine::log("response:CollectGiftNotSettled: %s", ObjectText(failure).c_str());
    // The requests are still pending in appRequests: only this collect's
    // references go.
    ClearCollectedGift();
}

void KSGiftingSystem::ClearCollectedGift() {
    for (auto& entry : giftCollectData) entry.second->release();
    giftCollectData.clear();
}

}  // namespace kestova
