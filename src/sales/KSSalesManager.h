// The sales manager: the live sales by tag, and the entry points that show a
// sale or open a purchase cart. A singleton created on first use; Purge
// releases it (and the sales it holds) and the next use creates a new one.
// The sale list and the sale popups arrive with their subsystem: until then
// showing a sale is only logged; a cart goes to the installed cart loader.
#pragma once

#include "engine/Dictionary.h"

#include <map>
#include <string>
#include <vector>

namespace kestova {

class KSPurchaseCartLoader;
class KSSalesVO;

class KSSalesManager {
public:
    static KSSalesManager* GetInstance();
    static void Purge();
    // Whether an instance exists now.
    static bool HasInstance() { return s_instance != nullptr; }

    // The loading step of the sales: the sale list request is not defined yet,
    // so the step ("KSGameLoader::LoadingSalesData") is reported completed and
    // the sequencer moves on in the next frame.
    void InitManager();

    // The live sale stored under the tag, or null.
    KSSalesVO* GetTaggedSale(const std::string& tag) const;
    // Holds the sale under the tag (null forgets it), replacing an earlier one.
    void SetTaggedSale(const std::string& tag, KSSalesVO* sale);
    // A sale with that tag exists, is available and is active.
    bool GetTaggedSaleActiveStatus(const std::string& tag) const;
    // Records the subscription sale's first pack as a sale purchase with the
    // in-app manager; the sale's packs arrive with the sales, so far the
    // requests are counted.
    void UpdateInappManagerWithSubscriptionPack() { ++m_subscriptionPackUpdates; }
    int GetSubscriptionPackUpdateCount() const { return m_subscriptionPackUpdates; }
    // Shows the popup of the active sale under the tag, with the message as
    // the popup's text (empty: the sale's own); false when there is none.
    bool ShowSaleWithTag(const std::string& tag, const std::string& placement, int triggerType,
                         bool outOfCurrency, const std::string& message);
    // The message handed with the last sale shown.
    const std::string& GetShownSaleMessage() const { return m_shownSaleMessage; }
    // Opens the purchase cart of the type ("coin", "energy", ...) through the
    // cart loader with the type's purchase-cart sale; while purchases are
    // disabled the loader shows its purchase-disabled popup for the placement
    // (as screen name) and the type instead. False when no cart was opened.
    bool ShowPurchaseCart(const std::string& cartType, bool flag, const std::string& placement,
                          int triggerType, bool outOfCurrency);

    // ---- Test sales and the cart loader ----------------------------------------
    // With a sale dictionary, the manager runs that test sale (retained; the
    // server's sale list is then not asked for); with none, nothing changes.
    void InitTestSale(engine::Dictionary* sale);
    engine::Dictionary* GetTestSale() const { return m_testSale; }
    // The installed cart loader (not owned), or null.
    KSPurchaseCartLoader* GetCartLoader() const { return m_cartLoader; }
    void SetCartLoader(KSPurchaseCartLoader* loader) { m_cartLoader = loader; }

    // Whether the lose-out-of-coins and out-of-coins carousel placements are
    // active; set by the sales when they arrive.
    bool getLocPlacement() const { return m_locPlacement; }
    void setLocPlacement(bool on) { m_locPlacement = on; }
    bool getOocPlacement() const { return m_oocPlacement; }
    void setOocPlacement(bool on) { m_oocPlacement = on; }

    // ---- Out-of-currency offers ----
    // The sale offered first when the player runs out: the sale under the
    // active tag while it is active, else null.
    KSSalesVO* GetActiveSale() const;
    void setActiveSaleTag(const std::string& tag) { m_activeSaleTag = tag; }
    // Whether an out-of-currency or low-on-currency moment is running.
    bool getIsOOCMoment() const { return m_isOOCMoment; }
    void setIsOOCMoment(bool on) { m_isOOCMoment = on; }
    bool getIsLOCMoment() const { return m_isLOCMoment; }
    void setIsLOCMoment(bool on) { m_isLOCMoment = on; }
    // Whether the player ran out again after an out-of-coins moment.
    bool getSubsequentOOCFlowEnabled() const { return m_subsequentOOCFlow; }
    void setSubsequentOOCFlowEnabled(bool on) { m_subsequentOOCFlow = on; }
    // The offers asked for, oldest first: "sale <tag> <placement> <trigger>"
    // and "cart <type> <placement> <trigger>".
    const std::vector<std::string>& GetOffersAsked() const { return m_offersAsked; }
    void ClearOffersAsked() { m_offersAsked.clear(); }

    // ---- Purchase-cart settings --------------------------------------------------
    // The purchase-cart sale of a cart type ("energy", "powerup"), or null;
    // set by the sales when they arrive (and by tests). Held like the tagged sales.
    KSSalesVO* GetPurchaseCartSale(const std::string& cartType) const;
    void SetPurchaseCartSale(const std::string& cartType, KSSalesVO* sale);
    void setDefaultCartType(const std::string& type) { m_defaultCartType = type; }
    const std::string& getDefaultCartType() const { return m_defaultCartType; }
    void SetFontName(const std::string& font) { m_saleFont = font; }
    const std::string& GetFontName() const { return m_saleFont; }
    void SetPriceLableScale(float scale) { m_priceLabelScale = scale; }
    float GetPriceLableScale() const { return m_priceLabelScale; }
    // The cart type the open sale cart is for.
    void setSaleCartType(const std::string& type) { m_saleCartType = type; }
    const std::string& getSaleCartType() const { return m_saleCartType; }
    // The power-up item the instant-bingo offer of a sale grants.
    void setInstantBingoKey(const std::string& key) { m_instantBingoKey = key; }
    const std::string& getInstantBingoKey() const { return m_instantBingoKey; }
    void setShowPurchaseCartOnSaleExit(bool show) { m_cartOnSaleExit = show; }
    bool getShowPurchaseCartOnSaleExit() const { return m_cartOnSaleExit; }

private:
    engine::Dictionary* m_testSale = nullptr;
    KSPurchaseCartLoader* m_cartLoader = nullptr;

    KSSalesManager() = default;
    ~KSSalesManager();
    static KSSalesManager* s_instance;

    std::map<std::string, KSSalesVO*> m_sales;
    bool m_locPlacement = false;
    bool m_oocPlacement = false;
    std::string m_activeSaleTag;
    bool m_isOOCMoment = false;
    bool m_isLOCMoment = false;
    bool m_subsequentOOCFlow = false;
    std::vector<std::string> m_offersAsked;
    std::string m_shownSaleMessage;

    std::map<std::string, KSSalesVO*> m_purchaseCartSales;
    std::string m_defaultCartType;
    std::string m_saleCartType;
    std::string m_instantBingoKey;
    std::string m_saleFont;
    float m_priceLabelScale = 1;
    bool m_cartOnSaleExit = true;
    int m_subscriptionPackUpdates = 0;
};

}  // namespace kestova
