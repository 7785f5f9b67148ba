/*
 * Notes each request to buy a sale's pack as one joined text, held until ClearSalePurchasesAsked
 * empties the list.
 */
#include "engine/Log.h"
#include "store/KSInAppManager.h"

namespace kestova {

void KSInAppManager::BuyProductWithSale(const std::string& packId, const std::string& saleId,
                                        const std::string& trackingId, const std::string&, const std::string&,
                                        const std::string&, bool) {
    engine::log("[KSInAppManager] sale purchase asked for pack %s of sale %s", packId.c_str(),
                saleId.c_str());
    // Ids "p1", "s2" and "t3" give "p1|s2|t3".
    m_salePurchasesAsked.push_back(packId + "|" + saleId + "|" + trackingId);
}

}  // namespace kestova
