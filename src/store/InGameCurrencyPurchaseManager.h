// Purchases paid with in-game currency: the items on offer and the delegate
// that hands out their rewards. A singleton created on first use, never
// destroyed. So far it keeps the delegate it was set up with and counts the
// set-ups; the items arrive with the store subsystem.
#pragma once

#include "store/InGameCurrencyRewardDelegate.h"

namespace kestova {

class InGameCurrencyPurchaseManager {
public:
    static InGameCurrencyPurchaseManager* GetInstance() {
        static InGameCurrencyPurchaseManager* manager = new InGameCurrencyPurchaseManager();  // process-lived
        return manager;
    }
    // Loads the items and keeps the delegate (not owned).
    void InitWith(InGameCurrencyRewardDelegate* delegate) {
        m_delegate = delegate;
        ++m_setUps;
    }
    InGameCurrencyRewardDelegate* GetDelegate() const { return m_delegate; }
    int GetSetUpCount() const { return m_setUps; }
    // Forgets the delegate (its owner goes).
    void ForgetDelegate(InGameCurrencyRewardDelegate* delegate) {
        if (m_delegate == delegate) m_delegate = nullptr;
    }

private:
    InGameCurrencyPurchaseManager() = default;
    InGameCurrencyRewardDelegate* m_delegate = nullptr;
    int m_setUps = 0;
};

}  // namespace kestova
