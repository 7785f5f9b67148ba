// The product's store and inventory popups at their least: the tabbed
// inventory popup and the store popup for a sale (a kind of it), the new
// balance after a purchase and the purchases-disabled notice. They keep what
// they were opened with; the tabbed popup asks its delegate for the page of
// its tab when it loads. Their layouts and buttons arrive with the store.
#pragma once

#include "framework/ui/KSPopupScreen.h"
#include "store/InventoryPopupBase.h"

#include <string>

namespace engine {
class Dictionary;
}  // namespace engine
namespace whitelabel {
class InventoryKSWidgetView;
}  // namespace whitelabel

namespace kestova {

class InventoryBasePopupDelegate;
class KSSalesVO;

class InventoryBasePopup : public zobrin::KSPopupScreen, public whitelabel::InventoryPopupBase {
public:
    // The delegate is not owned and must outlive the popup.
    InventoryBasePopup(InventoryBasePopupDelegate* delegate, const std::string& name);
    ~InventoryBasePopup() override;

    const std::string& GetName() const { return m_name; }
    // The tab it opens on (or shows now, once switched).
    void SetDefaultTab(const std::string& tab) { m_tab = tab; }
    const std::string& GetCurrentTab() const { return m_tab; }
    // Shows that tab; once loaded its page is asked for again.
    void SwitchTab(const std::string& tab);
    // The page of the current tab while loaded, else null.
    whitelabel::InventoryKSWidgetView* GetPage() const { return m_page; }
    // Between its LoadContent and its UnloadContent.
    bool IsShown() const { return m_loaded; }

    void LoadContent() override;
    void UnloadContent() override;
    void CloseBasePopup() override { ClosePopUp(); }

private:
    void AskPage();
    void DropPage();

    InventoryBasePopupDelegate* m_delegate;
    std::string m_name;
    std::string m_tab;
    whitelabel::InventoryKSWidgetView* m_page = nullptr;  // one reference
    bool m_loaded = false;
};

// The store popup: the inventory popup's tabs for the sale being bought.
class PurchaseCartBaseWidgetPopup : public InventoryBasePopup {
public:
    // The sale (retained) may be null: the store then shows its packages.
    PurchaseCartBaseWidgetPopup(InventoryBasePopupDelegate* delegate, KSSalesVO* sale);
    ~PurchaseCartBaseWidgetPopup() override;
    KSSalesVO* GetSale() const { return m_sale; }
    // A purchase made from the store has been validated and credited; the
    // store's pages react once they arrive, so far the purchases are counted.
    void OnPurchaseSuccess() { ++m_purchaseSuccesses; }
    int GetPurchaseSuccessCount() const { return m_purchaseSuccesses; }

private:
    KSSalesVO* m_sale;
    int m_purchaseSuccesses = 0;
};

class GenericNewBalancePopup : public zobrin::KSPopupScreen {
public:
    // The purchase's data is retained (may be null).
    GenericNewBalancePopup(engine::Dictionary* purchaseData, bool inGame);
    ~GenericNewBalancePopup() override;
    engine::Dictionary* GetPurchaseData() const { return m_purchaseData; }
    bool GetIsInGame() const { return m_inGame; }
    // The store purchase's popup (not the in-game one) tells the product
    // delegate that it closed.
    void UnloadContent() override;

private:
    engine::Dictionary* m_purchaseData;
    bool m_inGame;
};

class PurchaseDisablePopup : public zobrin::KSPopupScreen {
public:
    PurchaseDisablePopup(const std::string& message, const std::string& screenName,
                         const std::string& cartType);
    const std::string& GetMessage() const { return m_message; }
    const std::string& GetScreenName() const { return m_screenName; }
    const std::string& GetCartType() const { return m_cartType; }

private:
    std::string m_message;
    std::string m_screenName;
    std::string m_cartType;
};

}  // namespace kestova
