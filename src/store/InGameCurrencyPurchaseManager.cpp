#include "store/InGameCurrencyPurchaseManager.h"

#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSGenericUtils.h"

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

}  // namespace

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
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    m_items[zobrin::ServerOutbox::GetInstance()->SendSigned(
        kUpdateDaubKind, kUpdateDaubMethod, users->getFBSecretKey(), users->GetCurrentServerTime(),
        users->GetUserIdWithPrefix(), id, utils->GetPlatform(), utils->GetGameVersion(),
        zobrin::JSONRPCClient::kParamsEnd)] = id;
}

void InGameCurrencyPurchaseManager::TakeSettledItem() {
    // The answer is told with the item its purchase was for, not the last one tapped.
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    auto item = entry ? m_items.find(entry->key) : m_items.end();
    if (item == m_items.end()) return;
    m_itemId = item->second;
    m_items.erase(item);
}

void InGameCurrencyPurchaseManager::HideSpinnerOnce() {
    if (!m_spinnerShown) return;
    m_spinnerShown = false;
    HideSpinner();
}

void InGameCurrencyPurchaseManager::PurchaseDauberSuccess(engine::Object* answer) {
    TakeSettledItem();
    engine::log("GetMetaGamePackageSuccess data : %s", zobrin::ZBRJSONParser::GetJsonString(answer).c_str());
    engine::safeRelease(m_answer);
    auto* dictionary = dynamic_cast<engine::Dictionary*>(answer);
    m_answer = dictionary ? dictionary : engine::Dictionary::create();
    m_answer->retain();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&InGameCurrencyPurchaseManager::PurchaseDauberRefreshed),
        KSUserDataManager::kRefreshUserDataSuccessNotification, nullptr);
    RefreshRecord();
}

void InGameCurrencyPurchaseManager::PurchaseDauberFailed(engine::Object*) {
    TakeSettledItem();
    HideSpinnerOnce();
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

void InGameCurrencyPurchaseManager::PurchaseDauberRefreshed(engine::Object* outcome) {
    auto* text = dynamic_cast<engine::String*>(outcome);
    if (!text || !text->boolValue()) {
        RefreshRecord();
        return;
    }
    HideSpinnerOnce();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, KSUserDataManager::kRefreshUserDataSuccessNotification);
    engine::Dictionary* answer = m_answer;
    m_answer = nullptr;
    if (!answer) return;
    answer->setObject(zobrin::ZBRString::createWithString(m_itemId), "inGameItemId");
    if (m_purchaseDelegate) m_purchaseDelegate->OnInGamePurchaseSuccess(answer);
    answer->release();
}

}  // namespace kestova
