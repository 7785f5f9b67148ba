// Purchases paid with in-game currency: the items on offer, the delegate
// that hands out their rewards, and the dauber purchase with the one delegate
// told of its outcome. A singleton created on first use, never destroyed.
// Main thread only.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "framework/core/ZBRTimer.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "store/InGameCurrencyPurchaseManagerDelegate.h"
#include "store/InGameCurrencyRewardDelegate.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kestova {

class InGameCurrencyPurchaseManager : public engine::Object {
public:
    static constexpr const char* kPurchaseDauberTag = "PurchaseDauber";
    static constexpr const char* kUpdateDaubMethod = "InGamePurchase.updateDaub";

    static constexpr const char* kUpdateDaubKind = "store.daubPurchase";

    // Made on first use with its outbox handlers registered (the product's
    // start makes it, so a purchase read back after a restart is settled).
    static InGameCurrencyPurchaseManager* GetInstance();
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

    // Buys the dauber with coins on the server through the outbox, behind the
    // spinner; once the record has been read again by a read sent after the
    // confirmation (so the coins and the owned daubers are the server's) the
    // delegate gets the answer with "inGameItemId" added, unless another
    // player has signed in since; the confirmation itself is told at once
    // with the item id. A refusal reads the record again and hides the
    // spinner. A try that settles nothing hides the spinner (the
    // screen goes on) and the outbox sends the purchase again; its confirmation,
    // when it comes, is told as above. An item whose purchase of this player
    // still waits in the outbox is not bought again: the spinner shows until
    // that entry's next outcome, whose try the outbox brings forward.
    void PurchaseDauber(const std::string& id);
    // The outbox's handlers: confirmed, refused, and a try that settled nothing.
    void PurchaseDauberSuccess(engine::Object* answer);
    void PurchaseDauberFailed(engine::Object* refusal);
    void PurchaseDauberNotSettled(engine::Object* failure);
    // The record's refresh after a purchase: a failed one hides the spinner
    // and is asked again after 2 s, doubling, a few times.
    void PurchaseDauberRefreshed(engine::Object* outcome);

    const std::string& GetItemBeingBought() const { return m_itemId; }
    // Whether the item's purchase was confirmed since the record was last
    // read: it is owned whatever the older record says.
    // Another player signed in since owns none of them.
    bool IsBoughtSinceRecordRead(const std::string& id) const;

    // A fresh process: no purchase waited on, nothing bought since a record
    // read, no delegates (the outbox keeps the handlers registered).
    void ResetForTesting();

private:
    InGameCurrencyPurchaseManager() = default;
    void RegisterWithOutbox();
    bool PurchaseWaits(const std::string& id) const;
    std::string ItemOf(const zobrin::ServerOutbox::Entry& entry) const;
    void RefreshRecord();
    void RefreshRecordAgain();
    void HideSpinnerOnce();
    void TakeSettledItem();

    InGameCurrencyRewardDelegate* m_delegate = nullptr;
    int m_setUps = 0;
    InGameCurrencyPurchaseManagerDelegate* m_purchaseDelegate = nullptr;
    std::string m_itemId;
    bool m_spinnerShown = false;
    // The item of each purchase sent in this process, by its request key.
    std::map<std::string, std::string> m_items;
    // The items confirmed since the record was last read.
    std::set<std::string> m_boughtUnread;
    // The player they were bought by.
    std::string m_boughtUnreadPlayer;
    // The answer of a purchase confirmed since the refresh last succeeded.
    struct Answer {
        std::string item;
        std::string player;          // who bought it
        engine::Dictionary* answer;  // retained
    };
    // Oldest first: those of the player signed in are told once the record
    // shows them.
    std::vector<Answer> m_answers;
    // The refresh asked again after a failed one.
    zobrin::ZBRTimerHandle m_refreshRetry;
    bool m_refreshWaiting = false;
    int m_refreshTries = 0;
    // The outbox's settled count at the last confirmation: only a record read
    // sent since shows that purchase.
    uint64_t m_confirmedAt = 0;
};

}  // namespace kestova
