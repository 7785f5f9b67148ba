/*
 * Keeps the active packs and a map from pack name to sale, holding a reference to each. Lookups of
 * unknown packs give null.
 */
#include "sales/SubscriptionSaleManager.h"

#include "engine/Log.h"
#include "sales/KSSalesVO.h"

namespace kestova {

void SubscriptionSaleManager::SetActiveSubscriptionPacksFromData(engine::Dictionary* data) {
    // Null data, a missing key and a value that is not an array all end in the same early return.
    auto* packs = data ? dynamic_cast<engine::Array*>(data->objectForKey("subscriptionArray")) : nullptr;
    if (!packs) {
        engine::log("[SubscriptionSaleManager] no \"subscriptionArray\" in the purchase data");
        return;
    }
    engine::assignRetained(m_activePacks, packs);
}

KSSalesVO* SubscriptionSaleManager::getSaleVOFromPackName(const std::string& packName) const {
    auto found = m_salesByPack.find(packName);
    return found == m_salesByPack.end() ? nullptr : found->second;
}

void SubscriptionSaleManager::SetSaleVOForPackName(const std::string& packName, KSSalesVO* sale) {
    // Retained first so that setting the same sale again cannot destroy it.
    if (sale) sale->retain();
    auto found = m_salesByPack.find(packName);
    if (found != m_salesByPack.end()) {
        found->second->release();
        m_salesByPack.erase(found);
    }
    if (sale) m_salesByPack[packName] = sale;
}

void SubscriptionSaleManager::Reset() {
    m_setUps = 0;
    m_downloads = 0;
    m_collectPopupAsks.clear();
    m_claimable = false;
    engine::safeRelease(m_activePacks);
    // The map holds raw pointers, so clearing it without these releases would leak the sales.
    for (auto& entry : m_salesByPack) entry.second->release();
    m_salesByPack.clear();
}

}  // namespace kestova
