#include "store/KSInAppManager.h"

#include "engine/Log.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/InAppBillingJni.h"
#include "platform/KSGenericUtils.h"

namespace kestova {

KSInAppManager* KSInAppManager::GetInstance() {
    static KSInAppManager* manager = new KSInAppManager();  // lives for the process
    return manager;
}

void KSInAppManager::Initialize(const std::string& packageId) {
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

engine::Dictionary* KSInAppManager::getSaleVOs() {
    if (!m_saleVOs) {
        m_saleVOs = engine::Dictionary::create();
        m_saleVOs->retain();
    }
    return m_saleVOs;
}

}  // namespace kestova
