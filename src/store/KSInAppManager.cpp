/*
 * Keeps the state of real-money purchases: the package prefix, the products, the sale packages and
 * the package being bought. Initialize stores the prefix that product lookup later puts before a
 * short id. BuyProduct and ValidatePurchase append what was asked to lists, and BuyProduct also
 * posts an outcome notification when one is set.
 */
#include "store/KSInAppManager.h"

#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSGameDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/InAppBillingJni.h"
#include "platform/KSGenericUtils.h"
#include "rewards/club/KestoRewardsClubManager.h"
#include "store/KSCoinPackageVO.h"

namespace kestova {

namespace {

KSInAppManager* g_manager = nullptr;

const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "KSInAppManager", &KSInAppManager::Purge);

}  // namespace

KSInAppManager* KSInAppManager::GetInstance() {
    if (!g_manager) g_manager = new KSInAppManager();  // lives until the process-state reset
    return g_manager;
}

// Pointers got earlier from GetInstance dangle after this; the next GetInstance builds a fresh
// manager.
void KSInAppManager::Purge() {
    delete g_manager;
    g_manager = nullptr;
}

KSInAppManager::~KSInAppManager() {
    engine::safeRelease(m_saleVOs);
    engine::safeRelease(m_products);
    engine::safeRelease(m_currentInAppVO);
}

void KSInAppManager::setCurrentInAppVO(KSCoinPackageVO* package) {
    engine::assignRetained(m_currentInAppVO, package);
}

void KSInAppManager::Initialize(const std::string& packageId) {
    // Any code but 1002 and 1004 ends up as 1.
    switch (KSGenericUtils::GetInstance()->GetApplicationPlatform()) {
        case 1002:
            m_platform = 0;
            break;
        case 1004:
            m_platform = 2;
            break;
        default:
            m_platform = 1;
            break;
    }
    m_packagePrefix = packageId;
    zobrin::JSONRPCClient::SetPackageName(packageId);
}

void KSInAppManager::ReconnectInappBilling() {
    ReconnectInappBillingJNI();
}

void KSInAppManager::LoadProducts() {
    ++m_productLoads;
    engine::log("[KSInAppManager] LoadProducts: no store products yet");
}

// Takes an id with or without the prefix: with prefix "a.", both "b" and "a.b" find the row "a.b".
// Loaded products win over the configuration rows. The caller gets no reference of its own, and
// null when nothing matches.
KSCoinPackageVO* KSInAppManager::GetInAppVOWithOutPackName(const std::string& productId) const {
    if (productId.empty()) return nullptr;
    const std::string fullId = m_packagePrefix + productId;
    if (m_products) {
        if (auto* package = dynamic_cast<KSCoinPackageVO*>(m_products->objectForKey(productId)))
            return package;
        if (auto* package = dynamic_cast<KSCoinPackageVO*>(m_products->objectForKey(fullId))) return package;
    }
    for (engine::Object* row : *KSGameDataManager::GetVOArray<KSCoinPackageVO>(KSCoinPackageVO::kSheetName)) {
        auto* package = dynamic_cast<KSCoinPackageVO*>(row);
        if (package && (package->id == productId || package->id == fullId)) return package;
    }
    return nullptr;
}

void KSInAppManager::BuyProduct(KSCoinPackageVO* package, const std::string& placement) {
    if (!package) return;
    // An empty placement is written out: id "b" gives "b|not_set". Recorded before the post below,
    // so observers find the request already listed.
    m_purchasesAsked.push_back(package->id + "|" + (placement.empty() ? "not_set" : placement));
    if (!m_purchaseOutcome.empty())
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
            m_purchaseOutcome.c_str());
}

void KSInAppManager::ValidatePurchase(KSCoinPackageVO* package) {
    if (!package) return;
    engine::Dictionary* members = engine::Dictionary::create();
    // The tier goes in only along with a bundle, as "tier3" for tier 3; otherwise the recorded
    // JSON comes from an empty dictionary.
    if (package->bundle && package->bundle->count() > 0) {  // a row without one reads as empty
        const std::string tier = "tier" + std::to_string(KestoRewardsClubManager::GetInstance()->GetTier());
        members->setObject(zobrin::ZBRString::createWithString(tier), "tier");
        members->setObject(package->bundle, "bundle");
    }
    m_validationsAsked.push_back(zobrin::ZBRJSONParser::GetJsonString(members));
}

// Built on first call, so never null. The manager's own reference lasts until its destructor;
// callers must retain the dictionary to keep it longer.
engine::Dictionary* KSInAppManager::getSaleVOs() {
    if (!m_saleVOs) {
        m_saleVOs = engine::Dictionary::create();
        m_saleVOs->retain();
    }
    return m_saleVOs;
}

}  // namespace kestova
