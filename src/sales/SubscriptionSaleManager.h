// The subscription sales: their packs, assets and collect popups. A singleton
// created on first use, never destroyed. So far it counts its set-ups and
// asset downloads; the subscriptions arrive with the sales subsystem.
#pragma once

namespace kestova {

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

private:
    SubscriptionSaleManager() = default;
    int m_setUps = 0;
    int m_downloads = 0;
};

}  // namespace kestova
