/*
 * Holds a reference to the sale for the model's lifetime and adds the layout for the chosen form.
 */
#include "sales/SaleWidget.h"

#include "sales/KSSalesVO.h"

namespace kestova {

SaleWidgetModel::SaleWidgetModel(KSSalesVO* sale, const std::string& placement, int triggerType)
    : m_placement(placement), m_triggerType(triggerType) {
    engine::assignRetained(m_sale, sale);
}

SaleWidgetModel::~SaleWidgetModel() {
    engine::safeRelease(m_sale);
}

void SaleWidgetModel::InitializeSale(KSSalesVO* sale) {
    m_form = "sale";
    // The form is recorded even for a null sale, which adds no layout. A sale of type "coin" gives
    // "sales/coin/KSSaleWidget".
    if (sale) AddLayout(sale->GetResourcePathForFileGroup("KSSaleWidget"), 1);
}

void SaleWidgetModel::InitializeCart(KSSalesVO* sale) {
    m_form = "cart";
    if (sale) AddLayout(sale->GetResourcePathForFileGroup("KSCartWidget"), 1);
}

void SaleWidgetModel::InitializeTitle(KSSalesVO* sale) {
    m_form = "title";
    if (sale) AddLayout(sale->GetResourcePathForFileGroup("KSCartTitle"), 1);
}

}  // namespace kestova
