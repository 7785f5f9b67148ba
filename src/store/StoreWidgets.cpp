/*
 * Pairs the reference a store page takes on its sale at construction with the release in its
 * destructor.
 */
#include "store/StoreWidgets.h"

#include "sales/KSSalesVO.h"

namespace kestova {

KSStorePageView::KSStorePageView(const std::string& name, KSSalesVO* sale, bool flag)
    : InventoryKSWidgetView(name), m_flag(flag) {
    engine::assignRetained(m_sale, sale);
}

KSStorePageView::~KSStorePageView() {
    engine::safeRelease(m_sale);
}

}  // namespace kestova
