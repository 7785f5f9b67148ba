/*
 * Runs the page of the tabbed popup and the references the store popups hold. LoadContent and a
 * later SwitchTab both go through AskPage, which replaces the page with one from the delegate;
 * UnloadContent and the destructor both end in DropPage.
 */
#include "store/StorePopups.h"

#include "engine/Dictionary.h"
#include "game/hub/KSGame.h"
#include "product/LVBGameDelegate.h"
#include "sales/KSSalesVO.h"
#include "store/InventoryBasePopupDelegate.h"
#include "store/InventoryKSWidgetView.h"

namespace kestova {

InventoryBasePopup::InventoryBasePopup(InventoryBasePopupDelegate* delegate, const std::string& name)
    : KSPopupScreen(true, true), m_delegate(delegate), m_name(name) {}

InventoryBasePopup::~InventoryBasePopup() {
    DropPage();
}

// Clearing the pointer makes a second call harmless: the destructor runs this again after
// UnloadContent.
void InventoryBasePopup::DropPage() {
    if (m_page) m_page->Destroy();
    m_page = nullptr;
}

void InventoryBasePopup::SwitchTab(const std::string& tab) {
    m_tab = tab;
    // Before loading only the tab's name is kept, and LoadContent asks for its page.
    if (m_loaded) AskPage();
}

void InventoryBasePopup::LoadContent() {
    KSPopupScreen::LoadContent();
    m_loaded = true;
    AskPage();
}

void InventoryBasePopup::UnloadContent() {
    // Cleared first, so a SwitchTab from here on only stores the tab and makes no page.
    m_loaded = false;
    DropPage();
    KSPopupScreen::UnloadContent();
}

void InventoryBasePopup::AskPage() {
    // The old page goes before the new one is made, so the popup never holds two; naming the
    // current tab again rebuilds its page.
    DropPage();
    m_page = m_delegate ? m_delegate->CreateTabView(m_tab) : nullptr;
    if (m_page) m_page->SetBasePopup(this);
}

PurchaseCartBaseWidgetPopup::PurchaseCartBaseWidgetPopup(InventoryBasePopupDelegate* delegate,
                                                         KSSalesVO* sale)
    : InventoryBasePopup(delegate, ""), m_sale(sale) {
    if (m_sale) m_sale->retain();
}

PurchaseCartBaseWidgetPopup::~PurchaseCartBaseWidgetPopup() {
    engine::safeRelease(m_sale);
}

GenericNewBalancePopup::GenericNewBalancePopup(engine::Dictionary* purchaseData, bool inGame)
    : KSPopupScreen(true, true), m_purchaseData(purchaseData), m_inGame(inGame) {
    if (m_purchaseData) m_purchaseData->retain();
}

GenericNewBalancePopup::~GenericNewBalancePopup() {
    engine::safeRelease(m_purchaseData);
}

void GenericNewBalancePopup::UnloadContent() {
    KSPopupScreen::UnloadContent();
    // A store purchase may have activated subscription packs.
    if (m_inGame) return;
    // Told only after the base class has unloaded; without a delegate of this kind nothing is
    // reported.
    if (auto* product = KSGame::GetCustomeGameDelegate<lvb::LVBGameDelegate>())
        product->OnNewBalacePopupClose();
}

PurchaseDisablePopup::PurchaseDisablePopup(const std::string& message, const std::string& screenName,
                                           const std::string& cartType)
    : KSPopupScreen(true, true), m_message(message), m_screenName(screenName), m_cartType(cartType) {}

}  // namespace kestova
