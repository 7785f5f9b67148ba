// The subscription sales: their packs, assets and collect popups. A singleton
// created on first use, never destroyed. So far it counts its set-ups, asset
// downloads and collect-popup asks, keeps the packs a purchase activated and
// the subscription sales by pack name; the subscription requests and the
// collect rules arrive with the sales subsystem. It holds one reference to
// each sale and to the active packs.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"

#include <map>
#include <string>
#include <vector>

namespace kestova {

class KSSalesVO;

class SubscriptionSaleManager {
public:
    static SubscriptionSaleManager* GetInstance() {
        static SubscriptionSaleManager* manager = new SubscriptionSaleManager();  // process-lived
        return manager;
    }
    void InitManager() { ++m_setUps; }
    // Fetches the subscription sales' assets named in the game data.
    void DownloadAllAssetsFromGD() { ++m_downloads; }
    int GetSetUpCount() const { return m_setUps; }
    int GetDownloadCount() const { return m_downloads; }

    // Shows the collect popup of the claimable subscription; the asks are
    // kept (with their flag) until the popup arrives with the sales.
    void ShowSubscriptionCollectPopup(bool flag) { m_collectPopupAsks.push_back(flag); }
    const std::vector<bool>& GetCollectPopupAsks() const { return m_collectPopupAsks; }
    // Whether a subscription can be collected now; set from the
    // active-subscription answer once that request arrives.
    bool ClaimableSubscriptionAvailable() const { return m_claimable; }
    void SetClaimableSubscriptionAvailable(bool claimable) { m_claimable = claimable; }

    // The packs of a purchase's "subscriptionArray" become the active ones;
    // data without that array leaves them as they were.
    void SetActiveSubscriptionPacksFromData(engine::Dictionary* data);
    // The active packs (the purchase's array), or null before any.
    engine::Array* GetActiveSubscriptionPacks() const { return m_activePacks; }
    // The subscription sale that sells the pack, or null.
    KSSalesVO* getSaleVOFromPackName(const std::string& packName) const;
    // Holds the sale under its pack name (null forgets it); the sale list
    // fills this once it arrives.
    void SetSaleVOForPackName(const std::string& packName, KSSalesVO* sale);

    // Back to a manager that has done nothing, its sales and packs let go.
    void Reset();

private:
    SubscriptionSaleManager() = default;
    int m_setUps = 0;
    int m_downloads = 0;
    std::vector<bool> m_collectPopupAsks;
    bool m_claimable = false;
    engine::Array* m_activePacks = nullptr;
    std::map<std::string, KSSalesVO*> m_salesByPack;
};

}  // namespace kestova
