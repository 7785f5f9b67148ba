// The in-app purchase manager; a singleton created on first use, never
// destroyed. So far it keeps the billing platform and the package name the
// hub gives it; products and purchases arrive with the store subsystem.
#pragma once

#include "engine/Dictionary.h"
#include "store/KSInAppEvents.h"

#include <string>
#include <vector>

namespace kestova {

class KSCoinPackageVO;

class KSInAppManager {
public:
    static KSInAppManager* GetInstance();
    // Lets the manager go; the next GetInstance makes one as at library load.
    static void Purge();

    // The billing platform from the store platform code (1002 → 0, 1003 → 1,
    // 1004 → 2), the package-name prefix and the JSON-RPC client's package name.
    void Initialize(const std::string& packageId);
    // 0 iOS, 1 Android, 2 Amazon; -1 before Initialize.
    int getPlatform() const { return m_platform; }
    // Whether prices are shown in the store's local currency (off until the
    // store's product details arrive).
    bool getShowInLocalCurrency() const { return m_showInLocalCurrency; }
    void setShowInLocalCurrency(bool on) { m_showInLocalCurrency = on; }
    std::string getPackagePrefix() const { return m_packagePrefix; }
    // Asks the platform billing to reconnect to the store.
    void ReconnectInappBilling();
    // Loads the store's products from the game data and checks the pending
    // purchases; until the store subsystem arrives it only counts the asks.
    void LoadProducts();
    int GetProductLoadCount() const { return m_productLoads; }
    // Validates one locally saved pending purchase with the server; counted
    // until the store subsystem arrives.
    void ValidatePendingTransaction() { ++m_pendingValidations; }
    int GetPendingValidationCount() const { return m_pendingValidations; }
    // Whether a validation has started and not yet been answered; set by the
    // validation itself once the store's validation call arrives.
    bool getValidateInitiated() const { return m_validateInitiated; }
    void setValidateInitiated(bool started) { m_validateInitiated = started; }
    // Whether a locally saved purchase still waits for its validation; the
    // saved purchases arrive with the store, so far their count is set.
    bool HavePendingTransation() const { return m_pendingTransactions > 0; }
    void setPendingTransactionCount(int count) { m_pendingTransactions = count; }

    // ---- Attribution conditions ------------------------------------------------
    // Looks up the rows of the game-data sheet "SKANConditions" whose
    // "conditions" equals `name` ("level" after a level-up). The conversion
    // events of those rows arrive with the store subsystem; until then the
    // rows found are only logged.
    void CheckAdjustEvent(const std::string& name);

    // ---- Monetisation and sale purchases ---------------------------------------
    // The player's monetisation count and factor from the record.
    void setMonetizationCount(int count) { m_monetizationCount = count; }
    int getMonetizationCount() const { return m_monetizationCount; }
    void setMonetizationFactor(float factor) { m_monetizationFactor = factor; }
    float getMonetizationFactor() const { return m_monetizationFactor; }
    // Starts the purchase of a sale's pack. The purchase itself arrives with
    // the store subsystem; until then the asks are kept as
    // "packId|saleId|trackingId".
    void BuyProductWithSale(const std::string& packId, const std::string& saleId,
                            const std::string& trackingId, const std::string& text1, const std::string& text2,
                            const std::string& text3, bool flag);
    const std::vector<std::string>& GetSalePurchasesAsked() const { return m_salePurchasesAsked; }
    void ClearSalePurchasesAsked() { m_salePurchasesAsked.clear(); }

    // ---- Packages ----------------------------------------------------------------
    // The package of a product id given without the package-name prefix, or
    // null; looked up in the products the store has loaded (id to
    // KSCoinPackageVO), then in the rows of "inAppPurchase" (autoreleased),
    // either under the id itself or with the prefix added.
    KSCoinPackageVO* GetInAppVOWithOutPackName(const std::string& productId) const;
    void setProducts(engine::Dictionary* products) { engine::assignRetained(m_products, products); }
    // Starts the platform purchase of the package; an empty placement counts
    // as "not_set". Until the store's purchase flow arrives the asks are kept
    // as "id|placement".
    void BuyProduct(KSCoinPackageVO* package, const std::string& placement);
    const std::vector<std::string>& GetPurchasesAsked() const { return m_purchasesAsked; }
    void ClearPurchasesAsked() { m_purchasesAsked.clear(); }
    // What the store answers a purchase with until its purchase flow arrives:
    // the notification BuyProduct posts (one of the KSInAppEvents names), or
    // nothing while it is empty. It is the cancelled purchase's at first, so
    // a screen waiting for the outcome of a purchase this build cannot make
    // goes on, with nothing charged or credited.
    void setPurchaseOutcome(const std::string& notificationName) { m_purchaseOutcome = notificationName; }
    std::string getPurchaseOutcome() const { return m_purchaseOutcome; }

    // ---- Validation ----------------------------------------------------------------
    // Validates the package's purchase with the server. Until the store's
    // validation call arrives, the members the package adds to the request
    // are kept as JSON text: for a package with a bundle, "tier" ("tier" and
    // the rewards club's tier, "tier0" while the club is not running) and
    // "bundle"; "{}" for one without.
    void ValidatePurchase(KSCoinPackageVO* package);
    const std::vector<std::string>& GetValidationsAsked() const { return m_validationsAsked; }
    void ClearValidationsAsked() { m_validationsAsked.clear(); }

    // Product id to the KSSaleVO of a purchase in progress; the manager's own
    // dictionary (empty until the store's sale purchases arrive).
    engine::Dictionary* getSaleVOs();

    // The coin package being bought (one reference), or null; the purchase
    // flow sets it when it starts a purchase.
    KSCoinPackageVO* getCurrentInAppVO() const { return m_currentInAppVO; }
    void setCurrentInAppVO(KSCoinPackageVO* package);

private:
    bool m_showInLocalCurrency = false;
    int m_monetizationCount = 0;
    float m_monetizationFactor = 0;
    std::vector<std::string> m_salePurchasesAsked;
    engine::Dictionary* m_saleVOs = nullptr;
    engine::Dictionary* m_products = nullptr;
    KSCoinPackageVO* m_currentInAppVO = nullptr;
    std::vector<std::string> m_purchasesAsked;
    std::string m_purchaseOutcome = KSInAppEvents::PurchaseCancelled();
    std::vector<std::string> m_validationsAsked;

    KSInAppManager() = default;
    ~KSInAppManager();
    int m_platform = -1;
    std::string m_packagePrefix;
    int m_productLoads = 0;
    int m_pendingValidations = 0;
    bool m_validateInitiated = false;
    int m_pendingTransactions = 0;
};

}  // namespace kestova
