/*
 * Keeps sales in two maps, one by tag and one by cart type, and answers requests to show a sale or
 * open a cart. Both entry points first note the request in one shared list, then check whether it
 * can be met; a sale is only logged and its message stored, while a cart is handed to the
 * installed loader. The maps hold raw pointers with one reference per entry, so the setters and
 * the destructor must keep retain and release in balance.
 */
#include "sales/KSSalesManager.h"

#include "engine/Log.h"
#include "framework/core/ZBRProcessState.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSSequenceController.h"
#include "sales/KSPurchaseCartLoader.h"
#include "sales/KSSalesVO.h"

namespace kestova {

KSSalesManager* KSSalesManager::s_instance = nullptr;

KSSalesManager* KSSalesManager::GetInstance() {
    if (!s_instance) s_instance = new KSSalesManager();
    return s_instance;
}

// Everything set on the instance goes with it, including the installed cart loader and the active
// tag, so they must be set again on the next instance. Pointers kept from GetInstance dangle
// afterwards.
void KSSalesManager::Purge() {
    delete s_instance;
    s_instance = nullptr;
}

void KSSalesManager::InitManager() {
    engine::log("[KSSalesManager] InitManager: no sale list to request yet");
    KSSequenceController::ProcessCompleted(KSGameLoader::LoadingSalesData);
}

// Entries are released without a null check because the setters never store null. The cart loader
// is not owned and is left alone.
KSSalesManager::~KSSalesManager() {
    engine::safeRelease(m_testSale);
    for (auto& entry : m_sales) entry.second->release();
    for (auto& entry : m_purchaseCartSales) entry.second->release();
}

KSSalesVO* KSSalesManager::GetPurchaseCartSale(const std::string& cartType) const {
    auto it = m_purchaseCartSales.find(cartType);
    return it == m_purchaseCartSales.end() ? nullptr : it->second;
}

void KSSalesManager::SetPurchaseCartSale(const std::string& cartType, KSSalesVO* sale) {
    // Retaining before the old entry is released matters when the same sale is set again:
    // releasing first could drop its last reference and destroy it.
    if (sale) sale->retain();
    auto it = m_purchaseCartSales.find(cartType);
    if (it != m_purchaseCartSales.end()) {
        it->second->release();
        m_purchaseCartSales.erase(it);
    }
    if (sale) m_purchaseCartSales[cartType] = sale;
}

KSSalesVO* KSSalesManager::GetTaggedSale(const std::string& tag) const {
    auto it = m_sales.find(tag);
    return it == m_sales.end() ? nullptr : it->second;
}

void KSSalesManager::SetTaggedSale(const std::string& tag, KSSalesVO* sale) {
    if (sale) sale->retain();
    auto it = m_sales.find(tag);
    if (it != m_sales.end()) {
        it->second->release();
        m_sales.erase(it);
    }
    if (sale) m_sales[tag] = sale;
}

// A stored sale is not enough; it must be both available and active, and an unknown tag gives
// false.
bool KSSalesManager::GetTaggedSaleActiveStatus(const std::string& tag) const {
    KSSalesVO* sale = GetTaggedSale(tag);
    return sale && sale->getIsAvailable() && sale->getIsActive();
}

// The status is checked on each call, so the active tag may be set before its sale is stored.
KSSalesVO* KSSalesManager::GetActiveSale() const {
    return GetTaggedSaleActiveStatus(m_activeSaleTag) ? GetTaggedSale(m_activeSaleTag) : nullptr;
}

bool KSSalesManager::ShowSaleWithTag(const std::string& tag, const std::string& placement, int triggerType,
                                     bool outOfCurrency, const std::string& message) {
    // Noted before the check, so refused requests are listed too: tag "nps", placement "lobby" and
    // trigger 3 give "sale nps lobby 3".
    m_offersAsked.push_back("sale " + tag + " " + placement + " " + std::to_string(triggerType));
    if (!GetTaggedSaleActiveStatus(tag)) {
        engine::log("[KSSalesManager] No active sale with the tag \"%s\"", tag.c_str());
        return false;
    }
    engine::log(
        "[KSSalesManager] Showing the sale \"%s\" (placement \"%s\", trigger %d, out of currency %d, "
        "message \"%s\")",
        tag.c_str(), placement.c_str(), triggerType, outOfCurrency ? 1 : 0, message.c_str());
    m_shownSaleMessage = message;
    return true;
}

bool KSSalesManager::ShowPurchaseCart(const std::string& cartType, bool, const std::string& placement,
                                      int triggerType, bool) {
    m_offersAsked.push_back("cart " + cartType + " " + placement + " " + std::to_string(triggerType));
    if (!m_cartLoader) {
        engine::log("[KSSalesManager] Purchase cart \"%s\" asked (placement \"%s\", trigger %d); no cart yet",
                    cartType.c_str(), placement.c_str(), triggerType);
        return false;
    }
    // The loader has to be checked before this, since it is what shows the disabled popup. That
    // popup still counts as no cart opened.
    if (!KSGameDataManager::GetInstance()->isPurchaseEnabled()) {
        m_cartLoader->LoadCartDisabledPopup(placement, cartType);
        return false;
    }
    KSSalesVO* sale = GetPurchaseCartSale(cartType);
    if (!sale) {
        engine::log("[KSSalesManager] No sale for the purchase cart \"%s\" (placement \"%s\", trigger %d)",
                    cartType.c_str(), placement.c_str(), triggerType);
        return false;
    }
    return m_cartLoader->LoadSaleCart(sale, placement, false);
}

void KSSalesManager::InitTestSale(engine::Dictionary* sale) {
    // Null keeps an earlier test sale rather than clearing it.
    if (!sale) return;
    engine::assignRetained(m_testSale, sale);
    engine::log("[KSSalesManager] running a test sale");
}

namespace {

// Made again on next use.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "KSSalesManager", &KSSalesManager::Purge);

}  // namespace

}  // namespace kestova
