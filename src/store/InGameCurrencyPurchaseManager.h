// Purchases paid with in-game currency: the items on offer, the delegate
// that hands out their rewards, and the dauber purchase with the one delegate
// told of its outcome. A singleton created on first use, never destroyed.
// Main thread only.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "store/InGameCurrencyPurchaseManagerDelegate.h"
#include "store/InGameCurrencyRewardDelegate.h"

#include <string>

namespace kestova {

class InGameCurrencyPurchaseManager : public engine::Object {
public:
    static constexpr const char* kPurchaseDauberTag = "PurchaseDauber";
    static constexpr const char* kUpdateDaubMethod = "InGamePurchase.updateDaub";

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

    // The one view told of purchase outcomes (not owned; null: nobody).
    void SetInGameCurrencyPurchaseManagerDelegate(InGameCurrencyPurchaseManagerDelegate* delegate) {
        m_purchaseDelegate = delegate;
    }
    InGameCurrencyPurchaseManagerDelegate* GetInGameCurrencyPurchaseManagerDelegate() const {
        return m_purchaseDelegate;
    }

    // Buys the dauber with coins on the server behind the spinner; once the
    // record has been read again (so the coins and the owned daubers are the
    // server's) the delegate gets the answer with "inGameItemId" added. A
    // failed call only hides the spinner.
    void PurchaseDauber(const std::string& id);
    void PurchaseDauberSuccess(engine::Object* answer);
    void PurchaseDauberFailed(engine::Object* failure);
    // The record's refresh after a purchase: asked again until it succeeds.
    void PurchaseDauberRefreshed(engine::Object* outcome);

    const std::string& GetItemBeingBought() const { return m_itemId; }

private:
    InGameCurrencyPurchaseManager() = default;
    void RefreshRecord();

    InGameCurrencyRewardDelegate* m_delegate = nullptr;
    int m_setUps = 0;
    InGameCurrencyPurchaseManagerDelegate* m_purchaseDelegate = nullptr;
    std::string m_itemId;
    // The purchase answer kept until the refresh has succeeded (retained).
    engine::Dictionary* m_answer = nullptr;
};

}  // namespace kestova
