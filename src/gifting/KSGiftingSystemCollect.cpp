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
#include "platform/KSGenericUtils.h"
#include "quests/CollectibleVO.h"

#include <ctime>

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
    int64_t sums[4] = {0, 0, 0, 0};  // coins, energy, powerup, giftBox
    engine::Array* collectibles = engine::Array::create();
    KSGameDelegate* delegate = KSGame::GetKSGameDelegate();
    const std::string prefix = delegate ? delegate->UserIDPrefix() : std::string();
    ClearCollectedGift();
    for (const auto& entry : requests) {
        FBAppRequestDetailsVO* request = entry.second;
        if (!request || request->appRequest->action_type != "send") continue;
        if (static_cast<int64_t>(giftCollectData.size()) >= remaining) break;
        if (collected.count(entry.first) || !IsCollectible(request)) continue;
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
    // Each collect carries a tag of its own, so that its reply is told from
    // any other and is applied to its own requests only.
    m_collectTag = std::string(kCollectMethod) + "|" + std::to_string(static_cast<long long>(time(nullptr))) +
                   "-" + std::to_string(++m_callCount);
    m_collectAddressee = m_addressee;
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSGiftingSystem::CollectGiftSuccess), this,
        engine::callfuncO_selector(&KSGiftingSystem::CollectGiftFailed), m_collectTag,
        users ? users->GetUserIdWithPrefix() : std::string(), text, utils->GetPlatform(),
        utils->GetGameVersion(), zobrin::JSONRPCClient::kParamsEnd);
}

bool KSGiftingSystem::TakeCollectReply() {
    const std::string key = GetRefreshKey();
    SetRefreshKey(std::string());
    if (m_collectTag.empty() || key != m_collectTag) {
        engine::log("[KSGiftingSystem] a collect reply of no collect in flight is not applied");
        return false;
    }
    m_collectTag.clear();
    return true;
}

// ---- Replies -------------------------------------------------------------------------------------

void KSGiftingSystem::CollectGiftSuccess(engine::Object* reply) {
    if (!TakeCollectReply()) return;
    SetSpinner(false);
    std::vector<std::string> credited;
    if (CollectedGiftRequests::IsAlreadyCollected(reply, &credited)) {
        CollectRefusedAsCredited(credited);
        return;
    }
    const bool collectAll = isCollectAll;
    if (m_collectAddressee != m_addressee) {
        // Credited by the server to the player the collect was made for; the
        // player now loaded gets nothing of it, and it is never collected again.
        engine::log("[KSGiftingSystem] the account changed during the collect; its reply is not applied");
        RememberCollected(giftCollectData);
        ClearCollectedGift();
        isCollectAll = false;
        return;
    }
    // Kept before anything else: a relaunch from here on finds the gifts
    // credited, whatever became of their deletion on Facebook.
    RememberCollected(giftCollectData);

    std::map<std::string, int64_t> totals;
    std::map<std::string, int64_t> counts;
    std::map<std::string, LocalGiftData> sums;
    bool limitReached = false;
    for (const auto& entry : giftCollectData) {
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

    if (!collectAll) {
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

    ApplyCollectReply(dynamic_cast<engine::Dictionary*>(reply), totals, counts, collectAll);

    if (auto* hud = dynamic_cast<KSGenericHud*>(KSCasinoManager::GetInstance()->getHUD()))
        hud->RefreshHUD(true);
    ClearCollectedGift();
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
    const int64_t coins = reply ? NumberOf(reply->objectForKey("coins")) : 0;
    if (coins != 0) {
        if (casinoRecord) casinoRecord->AddCoins(coins - casinoRecord->GetPrimaryCurrency());
        changes->setObject(zobrin::ZBRString::createWithLongLong(coins), "coins");
        if (totalOf("coins") != 0)
            ReportCollected("coins", "collect_coins", std::to_string(totalOf("coins")), countOf("coins"),
                            collectAll);
    }
    const int64_t energy = reply ? NumberOf(reply->objectForKey("energy")) : 0;
    if (energy != 0) {
        if (casinoRecord) casinoRecord->AddEnergy(energy - casinoRecord->GetSecondaryCurrency());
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

void KSGiftingSystem::CollectRefusedAsCredited(const std::vector<std::string>& credited) {
    // An earlier collect of these requests was credited although its reply
    // never arrived: they are done with, and the rest stay claimable.
    engine::log("[KSGiftingSystem] %u requests were collected before; nothing credited again",
                static_cast<unsigned>(credited.size()));
    CollectedGiftRequests::Add(credited);
    for (const std::string& id : credited)
        if (giftCollectData.count(id)) DeleteAppRequest(id);
    ClearCollectedGift();
    isCollectAll = false;
    // The tile and the gift center show the gift collected, as it is.
    if (dataRefreshHandler) dataRefreshHandler->HandleGiftingCollection();
    dataRefreshHandler = nullptr;
    if (uiRefreshHandler) uiRefreshHandler->RefreshGiftUIData();
    // The earlier credit is the server's: the refreshed record shows it.
    if (KSUserDataManager* users = KSUserDataManager::GetInstance()) users->UserDataRefreshServer("");
    RaiseGiftUpdate();
}

void KSGiftingSystem::CollectGiftFailed(engine::Object* reply) {
    if (!TakeCollectReply()) return;
    SetSpinner(false);
    engine::log("response:CollectGiftFailed: %s", ObjectText(reply).c_str());
    // The requests are still pending in appRequests: only this collect's
    // references go.
    ClearCollectedGift();
}

void KSGiftingSystem::ClearCollectedGift() {
    for (auto& entry : giftCollectData) entry.second->release();
    giftCollectData.clear();
}

}  // namespace kestova
