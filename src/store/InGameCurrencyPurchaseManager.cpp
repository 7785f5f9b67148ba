#include "store/InGameCurrencyPurchaseManager.h"

#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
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

void InGameCurrencyPurchaseManager::PurchaseDauber(const std::string& id) {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (!users) return;
    m_itemId = id;
    ShowSpinner();
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    zobrin::JSONRPCClient::CallServerMethodWithHashing(
        this, engine::callfuncO_selector(&InGameCurrencyPurchaseManager::PurchaseDauberSuccess), this,
        engine::callfuncO_selector(&InGameCurrencyPurchaseManager::PurchaseDauberFailed),
        users->getFBSecretKey(), users->GetCurrentServerTime(), kUpdateDaubMethod,
        users->GetUserIdWithPrefix(), id, utils->GetPlatform(), utils->GetGameVersion(),
        zobrin::JSONRPCClient::kParamsEnd);
}

void InGameCurrencyPurchaseManager::PurchaseDauberSuccess(engine::Object* answer) {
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
    HideSpinner();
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
    HideSpinner();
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
