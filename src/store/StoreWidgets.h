// The tabbed store popup's pages at their least: the coin, energy, power-up
// and daub-alert pages, each keeping the cart sale it was built for (one
// reference while it lives; none is a valid sale) and its flag. The pages
// build themselves from the sale once the store arrives; until then they
// show nothing of their own. The store popup owns its pages.
#pragma once

#include "store/InventoryKSWidgetView.h"

#include <string>

namespace kestova {

class KSSalesVO;

class KSStorePageView : public whitelabel::InventoryKSWidgetView {
public:
    KSStorePageView(const std::string& name, KSSalesVO* sale, bool flag);
    ~KSStorePageView() override;
    KSSalesVO* GetSale() const { return m_sale; }
    bool GetFlag() const { return m_flag; }

private:
    KSSalesVO* m_sale = nullptr;
    bool m_flag;
};

class CoinStoreWidget : public KSStorePageView {
public:
    using KSStorePageView::KSStorePageView;
};

class EnergyStoreWidget : public KSStorePageView {
public:
    using KSStorePageView::KSStorePageView;
};

class PowerupStoreWidget : public KSStorePageView {
public:
    using KSStorePageView::KSStorePageView;
};

class DaubAlertStoreWidget : public KSStorePageView {
public:
    using KSStorePageView::KSStorePageView;
};

}  // namespace kestova
