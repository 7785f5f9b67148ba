#include "store/InGameCurrencyPurchaseManager.h"

#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRTimer.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/CompactJson.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSGenericUtils.h"

#include <json/json.h>

namespace kestova {

namespace {

void ShowSpinner() {
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate())
        delegate->ShowLoadSpinner(InGameCurrencyPurchaseManager::kPurchaseDauberTag);
}

void HideSpinner() {
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate())
        delegate->HideLoadSpinner(InGameCurrencyPurchaseManager::kPurchaseDauberTag);
}

// The item of a purchase's request text (params: the user id, the item id,
// ...), for an entry read back after a restart; "" when it has none.
std::string ItemInRequest(const std::string& body) {
    Json::Value request;
    if (!Json::Rpc::ParseLenient(body, request) || !request.isObject()) return std::string();
    const Json::Value& params = request["params"];
    if (!params.isArray() || params.size() < 2 || !params[1].isString()) return std::string();
    return params[1].asString();
}

// The record's refresh after a confirmed purchase is asked again after 2 s,
// doubling, this many times.
constexpr double kFirstRefreshWait = 2;
constexpr int kMostRefreshTries = 4;

InGameCurrencyPurchaseManager* g_manager = nullptr;  // process-lived once made

const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "InGameCurrencyPurchaseManager", [] {
    if (g_manager) g_manager->ResetForTesting();
});

}  // namespace

InGameCurrencyPurchaseManager* InGameCurrencyPurchaseManager::GetInstance() {
    if (!g_manager) {
        g_manager = new InGameCurrencyPurchaseManager();
        g_manager->RegisterWithOutbox();
    }
    return g_manager;
}

void InGameCurrencyPurchaseManager::RegisterWithOutbox() {
    zobrin::ServerOutbox::GetInstance()->RegisterKind(
        kUpdateDaubKind, {[this](engine::Object* answer) { PurchaseDauberSuccess(answer); },
                          [this](engine::Object* refusal) { PurchaseDauberFailed(refusal); },
                          [this](engine::Object* failure) { PurchaseDauberNotSettled(failure); }});
}

void InGameCurrencyPurchaseManager::PurchaseDauber(const std::string& id) {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (!users) return;
    m_itemId = id;
    ShowSpinner();
    m_spinnerShown = true;
    // A purchase of the item still waiting (its reply lost, say) may have
    // been applied: another would charge twice. The spinner waits for that
    // entry's next outcome instead, its try brought forward from a long wait.
    if (PurchaseWaits(id)) {
        zobrin::ServerOutbox::GetInstance()->BringRetryForward();
        return;
    }
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    m_items[zobrin::ServerOutbox::GetInstance()->SendSigned(
        kUpdateDaubKind, kUpdateDaubMethod, users->getFBSecretKey(), users->GetCurrentServerTime(),
        users->GetUserIdWithPrefix(), id, utils->GetPlatform(), utils->GetGameVersion(),
        zobrin::JSONRPCClient::kParamsEnd)] = id;
}

bool InGameCurrencyPurchaseManager::PurchaseWaits(const std::string& id) const {
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    for (const zobrin::ServerOutbox::Entry& entry : outbox->GetEntries()) {
        if (entry.kind != kUpdateDaubKind) continue;
        // Another player's entry waits unsent while this one is signed in.
        if (!entry.player.empty() && entry.player != outbox->GetPlayer()) continue;
        if (ItemOf(entry) == id) return true;
    }
    return false;
}

bool InGameCurrencyPurchaseManager::IsBoughtSinceRecordRead(const std::string& id) const {
    return m_boughtUnreadPlayer == zobrin::ServerOutbox::GetInstance()->GetPlayer() &&
           m_boughtUnread.count(id) > 0;
}

std::string InGameCurrencyPurchaseManager::ItemOf(const zobrin::ServerOutbox::Entry& entry) const {
    const auto sent = m_items.find(entry.key);
    return sent != m_items.end() ? sent->second : ItemInRequest(entry.body);
}

void InGameCurrencyPurchaseManager::TakeSettledItem() {
    // The answer is told with the item its purchase was for, not the last one
    // tapped: the entry's own request names it when this process did not send
    // it (one read back after a restart).
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    if (!entry) return;
    const std::string item = ItemOf(*entry);
    m_items.erase(entry->key);
    if (!item.empty()) m_itemId = item;
}

void InGameCurrencyPurchaseManager::ResetForTesting() {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, KSUserDataManager::kRefreshUserDataSuccessNotification);
    m_refreshRetry.invalidate();
    m_refreshWaiting = false;
    m_refreshTries = 0;
    for (Answer& told : m_answers) told.answer->release();
    m_answers.clear();
    m_delegate = nullptr;
    m_setUps = 0;
    m_purchaseDelegate = nullptr;
    m_itemId.clear();
    m_spinnerShown = false;
    m_items.clear();
    m_boughtUnread.clear();
    m_boughtUnreadPlayer.clear();
    m_confirmedAt = 0;
}

void InGameCurrencyPurchaseManager::HideSpinnerOnce() {
    if (!m_spinnerShown) return;
    m_spinnerShown = false;
    HideSpinner();
}

void InGameCurrencyPurchaseManager::PurchaseDauberSuccess(engine::Object* answer) {
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    const std::string bought = entry ? ItemOf(*entry) : std::string();
    TakeSettledItem();
    // The server owns the item now: shown as owned even while the record
    // read before the purchase is all there is (its refresh may keep failing),
    // so that it is not offered, and charged, again.
    if (!bought.empty()) {
        const std::string& player = zobrin::ServerOutbox::GetInstance()->GetPlayer();
        if (player != m_boughtUnreadPlayer) m_boughtUnread.clear();
        m_boughtUnreadPlayer = player;
        m_boughtUnread.insert(bought);
        if (m_purchaseDelegate) m_purchaseDelegate->OnInGamePurchaseConfirmed(bought);
    }
    engine::log("GetMetaGamePackageSuccess data : %s", zobrin::ZBRJSONParser::GetJsonString(answer).c_str());
    // Kept beside the answers of earlier purchases still waiting for the
    // refresh: each is told, with its own item, once the record shows them.
    auto* dictionary = dynamic_cast<engine::Dictionary*>(answer);
    if (!dictionary) dictionary = engine::Dictionary::create();
    dictionary->retain();
    m_answers.push_back({m_itemId, zobrin::ServerOutbox::GetInstance()->GetPlayer(), dictionary});
    m_refreshRetry.invalidate();
    m_refreshWaiting = false;
    m_refreshTries = 0;
    m_confirmedAt = zobrin::ServerOutbox::GetInstance()->GetSettledCount();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&InGameCurrencyPurchaseManager::PurchaseDauberRefreshed),
        KSUserDataManager::kRefreshUserDataSuccessNotification, nullptr);
    RefreshRecord();
}

void InGameCurrencyPurchaseManager::PurchaseDauberFailed(engine::Object*) {
    TakeSettledItem();
    HideSpinnerOnce();
    // The tile hears of the refusal with the item it was for.
    if (m_purchaseDelegate) {
        engine::Dictionary* refusal = engine::Dictionary::create();
        refusal->setObject(zobrin::ZBRString::createWithString("failed"), "status");
        refusal->setObject(zobrin::ZBRString::createWithString(m_itemId), "inGameItemId");
        m_purchaseDelegate->OnInGamePurchaseFailed(refusal);
    }
    // Nothing was charged: the record shows the server's balance again.
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->UserDataRefreshServer("");
}

void InGameCurrencyPurchaseManager::PurchaseDauberNotSettled(engine::Object*) {
    HideSpinnerOnce();
}

void InGameCurrencyPurchaseManager::RefreshRecord() {
    if (KSUserDataManager* users = KSGame::GetUserDataManager())
        users->UserDataRefreshServer(kPurchaseDauberTag);
}

void InGameCurrencyPurchaseManager::RefreshRecordAgain() {
    m_refreshWaiting = false;
    RefreshRecord();
}

void InGameCurrencyPurchaseManager::PurchaseDauberRefreshed(engine::Object* outcome) {
    auto* text = dynamic_cast<engine::String*>(outcome);
    if (!text || !text->boolValue()) {
        // The purchase itself is settled: the screen goes on while the record
        // is asked for again after a wait. Once the tries are spent the tile
        // shows the item owned and the coins shown stay the old ones until the
        // record is next read (any refresh that succeeds tells the tile then).
        HideSpinnerOnce();
        if (m_refreshWaiting || m_refreshTries >= kMostRefreshTries) return;
        const double wait = kFirstRefreshWait * (1 << m_refreshTries);
        ++m_refreshTries;
        m_refreshWaiting = true;
        m_refreshRetry = zobrin::ZBRTimerHandle(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
            wait, this, engine::callfunc_selector(&InGameCurrencyPurchaseManager::RefreshRecordAgain),
            false));
        return;
    }
    // A record read sent before the confirmation may not show the purchase:
    // it neither ends the wait nor takes the item's owned mark away. The
    // record is read again after such a read (a call settled while it was
    // out), and that read's outcome comes here in turn.
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (!users || users->GetRecordSettledCount() < m_confirmedAt) return;
    m_refreshRetry.invalidate();
    m_refreshWaiting = false;
    // The record read now says what the player owns.
    m_boughtUnread.clear();
    HideSpinnerOnce();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, KSUserDataManager::kRefreshUserDataSuccessNotification);
    std::vector<Answer> answers;
    answers.swap(m_answers);
    const std::string player = zobrin::ServerOutbox::GetInstance()->GetPlayer();
    for (Answer& told : answers) {
        // Another player signed in since: their tab would show the item
        // bought and offer it for use. The buyer's own record shows it.
        if (told.player == player) {
            told.answer->setObject(zobrin::ZBRString::createWithString(told.item), "inGameItemId");
            if (m_purchaseDelegate) m_purchaseDelegate->OnInGamePurchaseSuccess(told.answer);
        }
        told.answer->release();
    }
}

}  // namespace kestova
